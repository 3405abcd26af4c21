#pragma once

#include <QList>
#include <QPair>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QVariant>
#include <QWidget>

class QLabel;

// A property store that keeps the order of its entries and may hold a key
// twice; a read yields the first entry stored under the key.
using PropertyBag = QList<QPair<QString, QVariant>>;
QVariant propertyValue(const PropertyBag &bag, const QString &key, const QVariant &fallback = {});

// Where the header puts its parts, in 1/1440 inch, for a control of the given
// size. The icon and the caption sit on the band, in the band's coordinates.
struct HeaderLayout
{
    QRect band;
    QRect icon;
    QPoint caption;
    QRect strip; // the dark surface left showing under the band
};

HeaderLayout headerLayout(const QSize &controlUnits);

// The title band at the top of the program's dialogs: an icon and a bold
// caption on a light band over a thin dark strip.
class HeaderBand : public QWidget
{
    Q_OBJECT
public:
    static constexpr int DesignHeight = 555;
    static constexpr int BandHeight = 495;

    explicit HeaderBand(QWidget *parent = nullptr);

    QString caption() const;
    void setCaption(const QString &New_Caption);

    qreal currentX() const { return m_currentX; }
    qreal currentY() const { return m_currentY; }
    void setCurrentX(qreal x) { m_currentX = x; }
    void setCurrentY(qreal y) { m_currentY = y; }
    QPixmap mouseIcon() const { return m_mouseIcon; }
    void setMouseIcon(const QPixmap &icon) { m_mouseIcon = icon; }
    QPixmap image() const { return m_image; }
    void setImage(const QPixmap &image) { m_image = image; }

    // The properties a host window stores with its design. The caption
    // label's font size and font follow the control's own under the same
    // keys "FontSize" and "Font", so a read restores the control's.
    PropertyBag writeProperties();
    void readProperties(const PropertyBag &PropBag);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // Raised before the header saves or reads anything of its own.
    void writingProperties(PropertyBag *PropBag);
    void readingProperties(const PropertyBag &PropBag);
    // A stored property was changed through its setter.
    void propertyChanged(const QString &name);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QFont hostFont() const;
    void setCaptionFontFamily(const QString &family);
    void applyLayout();

    QWidget *m_band = nullptr;
    QLabel *m_icon = nullptr;
    QLabel *m_caption = nullptr;
    qreal m_currentX = 0;
    qreal m_currentY = 0;
    QPixmap m_mouseIcon;
    QPixmap m_image;
};
