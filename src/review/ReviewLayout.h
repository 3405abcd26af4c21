#pragma once

#include "browser/BrowserLayout.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>

// The review window and its panes, in units of 1/1440 inch.

inline constexpr int ReviewPaneCount = 4;
using ReviewPaneRects = std::array<QRect, ReviewPaneCount>;

// The window's client area as designed, shown when it is restored.
inline constexpr QSize ReviewDesignClientArea(13770, 9675);
// LBL_REVIEWNAME on the pane's toolbar; the label takes the size of its text.
inline constexpr QPoint ReviewNamePlace(0, 45);

// The pane as designed: toolbar 345 high with the picture buttons from
// 1560 and the address box at 3960, the view at (0, 840), the progress bar
// at (0, 9720) and the status bar 495 high. The design gives the view's
// place only: its size, like the bar's width, is the pane rule's (a pane of
// 12115 x 10320, the size the designed places imply).
BrowserGeometry reviewPaneDesign();

// The pane's resize rule (reviewResize) over its inner width and height.
// The view's width uses its left as it is before the rule sets it to 120,
// so the first run leaves 100 more to the right than the runs after it.
// Each step runs on its own: one that would give a negative size is skipped
// and that control keeps its size.
BrowserGeometry layoutReviewPane(BrowserGeometry geometry, int scaleWidth, int scaleHeight);

// The window's resize rule over its inner width and height: four panes in
// two rows, each half the width and half the height less 50, the top row 50
// below the top edge and the bottom row 50 below the middle. A height that
// would be negative is not applied: the pane keeps the height in `panes`.
ReviewPaneRects layoutReviewWindow(ReviewPaneRects panes, int scaleWidth, int scaleHeight);

// The name of pane `index` (0 to 3): "    Review : " and index + 1.
QString reviewPaneName(int index);
