#pragma once

#include <QRect>
#include <QSize>

class QWidget;

// Window designs are measured in 1/1440 inch. These helpers turn design
// values into device pixels for a given logical DPI (15 units to a pixel at
// 96 dpi) and back. Position and size convert separately, so a control keeps
// the pixel size its design asks for wherever it sits.
namespace Twips {

inline constexpr int UnitsPerInch = 1440;

int toPixels(int units, qreal dpi);
QSize toPixels(const QSize &units, qreal dpiX, qreal dpiY);
QRect toPixels(const QRect &units, qreal dpiX, qreal dpiY);

// Measures a pixel extent in units, as a host reads a control's width.
qreal fromPixels(int pixels, qreal dpi);
int fromPixelsRounded(int pixels, qreal dpi);
QSize fromPixels(const QSize &pixels, qreal dpiX, qreal dpiY);

// The same conversions at the widget's own logical DPI.
int toPixelsX(const QWidget *widget, int units);
int toPixelsY(const QWidget *widget, int units);
QSize toPixels(const QWidget *widget, const QSize &units);
QRect toPixels(const QWidget *widget, const QRect &units);
QSize fromPixels(const QWidget *widget, const QSize &pixels);

} // namespace Twips
