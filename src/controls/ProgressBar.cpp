#include "controls/ProgressBar.h"

#include "controls/OleColor.h"
#include "controls/Twips.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

double roundHalfEven(double value)
{
    const double down = std::floor(value);
    const double fraction = value - down;
    if (fraction < 0.5)
        return down;
    if (fraction > 0.5)
        return down + 1.0;
    return std::fmod(down, 2.0) == 0.0 ? down : down + 1.0;
}

std::optional<qint16> progressFillBoundary(qint32 percent, double innerWidthUnits)
{
    const double x = roundHalfEven(double(percent) * innerWidthUnits / 100.0);
    if (!std::isfinite(x) || x < std::numeric_limits<qint16>::min()
        || x > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return qint16(x);
}

ProgressPicture::ProgressPicture(QWidget *parent)
    : QWidget(parent)
    , m_backColor(OleColor::toQColor(OleColor::Silver))
{
    setObjectName(QStringLiteral("PIC_PROGIN"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ProgressPicture::erase(const QColor &color)
{
    fitDrawing();
    m_backColor = color;
    m_drawing.fill(color);
    update();
}

void ProgressPicture::fill(const QRect &pixels, const QColor &color)
{
    fitDrawing();
    if (m_drawing.isNull() || pixels.isEmpty())
        return;
    QPainter painter(&m_drawing);
    painter.fillRect(pixels, color);
    update();
}

void ProgressPicture::paintEvent(QPaintEvent *)
{
    fitDrawing();
    QPainter painter(this);
    painter.drawImage(0, 0, m_drawing);
}

void ProgressPicture::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitDrawing();
}

// Hidden widgets get their resize events late, so every use of the drawing
// first brings it to the area's size. A grown area shows the back colour
// beyond the old drawing.
void ProgressPicture::fitDrawing()
{
    if (m_drawing.size() == size())
        return;
    QImage drawing(size(), QImage::Format_RGB32);
    drawing.fill(m_backColor);
    if (!m_drawing.isNull() && !drawing.isNull()) {
        QPainter painter(&drawing);
        painter.drawImage(0, 0, m_drawing);
    }
    m_drawing = drawing;
}

ProgressBar::ProgressBar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CTL_PROGBAR"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_picture = new ProgressPicture(this);
    applyLayout();
}

qint32 ProgressBar::updateStatus(qint32 lPercentComplete, quint32 lBackColor, quint32 lForeColor)
{
    // The bar may be resized while hidden, before its resize event arrives.
    applyLayout();
    const int width = m_picture->width();
    const int height = m_picture->height();
    const double dpi = m_picture->logicalDpiX();
    const auto boundary = progressFillBoundary(lPercentComplete, Twips::fromPixels(width, dpi));
    if (!boundary)
        return OverflowError;

    const QColor back = OleColor::toQColor(lBackColor, palette());
    if (!back.isValid())
        return InvalidColorError;
    m_picture->erase(back);
    const QColor fore = OleColor::toQColor(lForeColor, palette());
    if (!fore.isValid())
        return InvalidColorError;

    // The fore colour runs up to the boundary. The back colour from one unit
    // past it (the boundary pixel itself) to the end is already there: the
    // erase put it everywhere.
    m_fillBoundary = boundary;
    const int split = std::clamp(Twips::toPixels(*boundary, dpi), 0, width);
    m_picture->fill(QRect(0, 0, split, height), fore);
    return 0;
}

QSize ProgressBar::sizeHint() const
{
    return {Twips::toPixelsX(this, 1500), Twips::toPixelsY(this, DesignHeight)};
}

QSize ProgressBar::minimumSizeHint() const
{
    return {0, Twips::toPixelsY(this, DesignHeight)};
}

void ProgressBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), OleColor::toQColor(OleColor::Silver));
}

void ProgressBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyLayout();
}

void ProgressBar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    applyLayout();
}

void ProgressBar::applyLayout()
{
    m_picture->setGeometry(rect());
}
