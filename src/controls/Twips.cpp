/*
 * Converts between design units and pixels by plain proportion, rounding to the nearest whole
 * number. The overloads for sizes, rectangles and widgets all end in the two single-value
 * functions, so the rounding rule sits there alone.
 */
#include "controls/Twips.h"

#include <QWidget>

#include <cmath>

namespace Twips {

int toPixels(int units, qreal dpi)
{
    // Halves round away from zero. Going there and back is not exact: at 96 dpi 100 units become 7
    // pixels, which read back as 105.
    return int(std::lround(qreal(units) * dpi / UnitsPerInch));
}

QSize toPixels(const QSize &units, qreal dpiX, qreal dpiY)
{
    return {toPixels(units.width(), dpiX), toPixels(units.height(), dpiY)};
}

QRect toPixels(const QRect &units, qreal dpiX, qreal dpiY)
{
    return {QPoint(toPixels(units.x(), dpiX), toPixels(units.y(), dpiY)),
            toPixels(units.size(), dpiX, dpiY)};
}

qreal fromPixels(int pixels, qreal dpi)
{
    // A DPI of zero or less gives 0 instead of a division by zero.
    return dpi > 0 ? qreal(pixels) * UnitsPerInch / dpi : 0.0;
}

int fromPixelsRounded(int pixels, qreal dpi)
{
    return int(std::lround(fromPixels(pixels, dpi)));
}

QSize fromPixels(const QSize &pixels, qreal dpiX, qreal dpiY)
{
    return {fromPixelsRounded(pixels.width(), dpiX), fromPixelsRounded(pixels.height(), dpiY)};
}

int toPixelsX(const QWidget *widget, int units)
{
    return toPixels(units, widget->logicalDpiX());
}

int toPixelsY(const QWidget *widget, int units)
{
    return toPixels(units, widget->logicalDpiY());
}

QSize toPixels(const QWidget *widget, const QSize &units)
{
    return toPixels(units, widget->logicalDpiX(), widget->logicalDpiY());
}

QRect toPixels(const QWidget *widget, const QRect &units)
{
    return toPixels(units, widget->logicalDpiX(), widget->logicalDpiY());
}

QSize fromPixels(const QWidget *widget, const QSize &pixels)
{
    return fromPixels(pixels, widget->logicalDpiX(), widget->logicalDpiY());
}

} // namespace Twips
