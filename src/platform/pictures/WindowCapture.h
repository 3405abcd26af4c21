#pragma once

#include <QImage>

class QWidget;

// A picture of the top-level window that holds `widget`, as the user sees
// it: on X11 the screen area of the window with its frame, elsewhere the
// window's own drawing. The clipboard is not touched. A null picture when
// the window is not shown.
QImage captureWindow(QWidget *widget);
