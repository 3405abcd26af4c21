#pragma once

#include "browser/BrowserLayout.h"

#include <QList>
#include <QRect>

#include <array>

// Where the frame's toolbar pictures and their captions sit, in 1/1440 inch,
// by button index. The buttons run left to right in the order 0, 3, 2, 1,
// 5, 4, 6, 7, 8.
struct ToolbarPlace {
    QRect picture; // PIC_TOOLBAR(i): 32 x 32 pixels
    QRect caption; // LBL_STATUS(i)
};
inline constexpr int ToolbarBandHeight = 855; // MENU_TOOLBAR1
std::array<ToolbarPlace, 9> toolbarPlaces();

// The MDI frame's window and its child's window as designed.
inline constexpr int FrameDesignWidth = 15765, FrameDesignHeight = 7425;
inline constexpr int ChildDesignWidth = 13845, ChildDesignHeight = 9255;

// The browser body of an MDI child as designed: the single window's, with
// the web view at (0, 960) and the progress bar below it; the resize rules
// are the single window's too.
BrowserGeometry mdiChildDesign();

// Tiling horizontally: `count` windows, each the area's full width, stacked
// top to bottom with equal heights (what does not divide evenly stays free
// at the bottom). The area is in pixels, as the MDI area measures it.
QList<QRect> tileHorizontally(const QRect &area, int count);

// Cascading: `count` windows, each two thirds of the area's width and
// height, the first at the area's top-left and each next one `step` pixels
// further right and down, so that every caption above it stays in view. One
// that would reach past the area's right or bottom edge starts the cascade
// again at the top-left. The area and the step are in pixels; a step below 1
// stacks every window at the top-left.
QList<QRect> cascade(const QRect &area, int count, int step);
