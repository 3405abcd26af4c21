#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

#include <optional>

// Rounds to the nearest whole number, halves to the even neighbour.
double roundHalfEven(double value);

// The fill boundary, in 1/1440 inch, for a share of work done over a bar of
// the given inner width; absent when it does not fit in 16 bits.
std::optional<qint16> progressFillBoundary(qint32 percent, double innerWidthUnits);

// The picture area that shows the progress drawing. What was drawn is kept
// and shown again whenever the area repaints.
class ProgressPicture final : public QWidget
{
public:
    explicit ProgressPicture(QWidget *parent);

    const QImage &drawing() const { return m_drawing; }
    // Erases the area to the colour (the new back colour).
    void erase(const QColor &color);
    void fill(const QRect &pixels, const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitDrawing();

    QImage m_drawing;
    QColor m_backColor;
};

// The page-load progress bar of the browser windows, driven by updateStatus.
class ProgressBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int DesignHeight = 105;
    static constexpr qint32 OverflowError = 6;
    static constexpr qint32 InvalidColorError = 380;

    explicit ProgressBar(QWidget *parent = nullptr);

    // Fills the share done in the fore colour and the rest in the back colour.
    // Returns 0, or the number of the error that stopped the drawing: 6 when
    // the fill boundary does not fit in 16 bits (nothing is drawn), 380 for a
    // colour value that names no colour.
    qint32 updateStatus(qint32 lPercentComplete, quint32 lBackColor = 0x00FFFFFF,
                        quint32 lForeColor = 0x00FF0000);

    // The fill boundary of the last drawing, in 1/1440 inch.
    std::optional<qint16> fillBoundary() const { return m_fillBoundary; }
    const ProgressPicture *picture() const { return m_picture; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void applyLayout();

    ProgressPicture *m_picture = nullptr;
    std::optional<qint16> m_fillBoundary;
};
