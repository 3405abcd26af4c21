#include "controls/HeaderBand.h"

#include "controls/OleColor.h"
#include "controls/Twips.h"

#include <QGuiApplication>
#include <QIcon>
#include <QLabel>

namespace {

const QString DesignCaption = QStringLiteral("Show Function");
const QString IconResource = QStringLiteral(":/pictures/header.png");
constexpr qreal DefaultFontSize = 20;
constexpr qreal CaptionPointSize = 9.75;
constexpr int IconLeft = 120;
constexpr int IconSide = 480;
constexpr int CaptionLeft = 720;
constexpr int CaptionTop = 120;

void setBackground(QWidget *widget, quint32 color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, OleColor::toQColor(color));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QFont fontFrom(const QVariant &value, const QFont &fallback)
{
    if (value.typeId() == QMetaType::QFont)
        return value.value<QFont>();
    if (value.typeId() == QMetaType::QString) {
        QFont font = fallback;
        font.setFamily(value.toString());
        return font;
    }
    return fallback;
}

QFont captionFont(const QString &family)
{
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(CaptionPointSize);
    font.setBold(true);
    // Whatever font the control itself gets, the caption keeps this one.
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

QPixmap headerIcon()
{
    QPixmap pixmap(IconResource);
    if (pixmap.isNull())
        pixmap = QGuiApplication::windowIcon().pixmap(QSize(32, 32));
    return pixmap;
}

} // namespace

QVariant propertyValue(const PropertyBag &bag, const QString &key, const QVariant &fallback)
{
    for (const auto &[name, value] : bag) {
        if (name == key)
            return value;
    }
    return fallback;
}

HeaderLayout headerLayout(const QSize &controlUnits)
{
    HeaderLayout layout;
    layout.band = QRect(0, 0, controlUnits.width(), HeaderBand::BandHeight);
    layout.icon = QRect(IconLeft, 0, IconSide, IconSide);
    layout.caption = QPoint(CaptionLeft, CaptionTop);
    layout.strip = QRect(0, HeaderBand::BandHeight, controlUnits.width(),
                         std::max(0, controlUnits.height() - HeaderBand::BandHeight));
    return layout;
}

HeaderBand::HeaderBand(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HEADER"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setBackground(this, OleColor::DarkGrey);

    m_band = new QWidget(this);
    m_band->setObjectName(QStringLiteral("PIC1"));
    setBackground(m_band, OleColor::LightGrey);

    m_icon = new QLabel(m_band);
    m_icon->setObjectName(QStringLiteral("Image1"));
    m_icon->setScaledContents(true);
    m_icon->setPixmap(headerIcon());

    m_caption = new QLabel(m_band);
    m_caption->setObjectName(QStringLiteral("LBL_NAME"));
    m_caption->setTextFormat(Qt::PlainText);
    m_caption->setFont(captionFont(QStringLiteral("Arial")));
    m_caption->setText(DesignCaption);
    m_caption->adjustSize();

    applyLayout();
}

QString HeaderBand::caption() const
{
    return m_caption->text();
}

void HeaderBand::setCaption(const QString &New_Caption)
{
    m_caption->setText(New_Caption);
    m_caption->adjustSize();
    emit propertyChanged(QStringLiteral("Caption"));
}

PropertyBag HeaderBand::writeProperties()
{
    PropertyBag bag;
    emit writingProperties(&bag);

    const QFont host = hostFont();
    const QFont own = font();
    const auto put = [&bag](const char *key, const QVariant &value, bool isDefault) {
        if (!isDefault)
            bag.append({QString::fromLatin1(key), value});
    };
    const bool enabled = !testAttribute(Qt::WA_ForceDisabled);
    put("Enabled", enabled, enabled);
    put("Font", own, own == host);
    put("CurrentX", m_currentX, m_currentX == 0);
    put("CurrentY", m_currentY, m_currentY == 0);
    put("FontBold", own.bold(), false);
    put("FontItalic", own.italic(), !own.italic());
    put("FontSize", own.pointSizeF(), own.pointSizeF() == DefaultFontSize);
    put("MouseIcon", m_mouseIcon, m_mouseIcon.isNull());
    put("Image", m_image, m_image.isNull());
    put("Caption", caption(), caption().isEmpty());
    const QFont label = m_caption->font();
    put("FontSize", label.pointSizeF(), label.pointSizeF() == host.pointSizeF());
    put("Font", label, label == host);
    return bag;
}

void HeaderBand::readProperties(const PropertyBag &PropBag)
{
    emit readingProperties(PropBag);

    setEnabled(propertyValue(PropBag, QStringLiteral("Enabled"), true).toBool());
    QFont own = fontFrom(propertyValue(PropBag, QStringLiteral("Font")), hostFont());
    const QString family = own.family();
    // A store without "FontBold" leaves the weight the stored font has.
    own.setBold(propertyValue(PropBag, QStringLiteral("FontBold"), own.bold()).toBool());
    own.setItalic(propertyValue(PropBag, QStringLiteral("FontItalic"), false).toBool());
    const qreal size = propertyValue(PropBag, QStringLiteral("FontSize"), DefaultFontSize).toReal();
    if (size > 0)
        own.setPointSizeF(size);
    setFont(own);
    setCaptionFontFamily(family);
    m_currentX = propertyValue(PropBag, QStringLiteral("CurrentX"), 0).toReal();
    m_currentY = propertyValue(PropBag, QStringLiteral("CurrentY"), 0).toReal();
    m_caption->setText(propertyValue(PropBag, QStringLiteral("Caption"), QString()).toString());
    m_caption->adjustSize();
    m_mouseIcon = propertyValue(PropBag, QStringLiteral("MouseIcon")).value<QPixmap>();
}

QSize HeaderBand::sizeHint() const
{
    return {m_caption->x() + m_caption->width() + Twips::toPixelsX(this, IconLeft),
            Twips::toPixelsY(this, DesignHeight)};
}

QSize HeaderBand::minimumSizeHint() const
{
    return {0, Twips::toPixelsY(this, DesignHeight)};
}

void HeaderBand::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyLayout();
}

void HeaderBand::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    applyLayout();
}

QFont HeaderBand::hostFont() const
{
    return parentWidget() ? parentWidget()->font() : QGuiApplication::font();
}

void HeaderBand::setCaptionFontFamily(const QString &family)
{
    m_caption->setFont(captionFont(family));
    m_caption->adjustSize();
}

void HeaderBand::applyLayout()
{
    const HeaderLayout layout = headerLayout(Twips::fromPixels(this, size()));
    m_band->setGeometry(Twips::toPixels(this, layout.band));
    m_icon->setGeometry(Twips::toPixels(this, layout.icon));
    m_caption->move(Twips::toPixelsX(this, layout.caption.x()),
                    Twips::toPixelsY(this, layout.caption.y()));
}
