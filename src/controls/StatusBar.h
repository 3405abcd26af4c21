#pragma once

#include <QSize>
#include <QVariantMap>
#include <QWidget>

#include <memory>
#include <optional>

class Clipboard;
class QLabel;

// Where the status bar puts its parts, in 1/1440 inch, for a bar and a
// label of the given sizes.
struct StatusBarLayout
{
    int labelLeft = 0;
    int labelTop = 0;
    // Absent when the bar is too narrow to give the label a width; the
    // label then keeps the width it has.
    std::optional<int> labelWidth;
    int lineEnd = 0; // right end of the dotted top line
};

StatusBarLayout statusBarLayout(const QSize &barUnits, const QSize &labelUnits);

// The one-line status bar at the bottom of every browser window. Windows show
// status text only through subCaption; a double-click copies the text shown.
class StatusBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int DesignHeight = 495;

    explicit StatusBar(QWidget *parent = nullptr);
    ~StatusBar() override;

    // Reads and writes carry one leading space each, so a written text shows
    // with one space in front and reads back with two.
    QString subCaption() const;
    void setSubCaption(const QString &New_Caption);

    // A colour value of the window designs (see OleColor). A value that names
    // no colour is refused and the bar keeps its colour.
    quint32 backColor() const { return m_backColor; }
    void setBackColor(quint32 New_BackColor);

    // The clipboard a double-click copies to; not owned. nullptr returns to
    // the system clipboard.
    void setClipboard(Clipboard *clipboard);

    // The properties a host window stores with its design: "SubCaption"
    // (text shown, exactly as stored) and "BackColor". Defaults are left out
    // when writing.
    void readProperties(const QVariantMap &bag);
    QVariantMap writeProperties() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // A stored property was changed through its setter.
    void propertyChanged(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void setLabelText(const QString &text);
    void applyLayout();
    void copyText();

    QLabel *m_label = nullptr;
    QWidget *m_line = nullptr;
    quint32 m_backColor;
    std::unique_ptr<Clipboard> m_systemClipboard;
    Clipboard *m_clipboard = nullptr;
};
