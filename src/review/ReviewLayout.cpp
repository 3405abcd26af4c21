/*
 * Works out the rectangles of the review panes and of the controls inside a pane, as arithmetic
 * that touches no widget. Both layout functions change the rectangles passed in and return them,
 * so a skipped size keeps the value it came with.
 */
#include "review/ReviewLayout.h"

#include "controls/ResizeStep.h"
#include "review/ReviewTexts.h"

using ResizeStep::setHeightIfValid;
using ResizeStep::setWidthIfValid;

BrowserGeometry reviewPaneDesign()
{
    return {.toolbarHeight = 345,
            .buttons = pictureButtonRow(QPoint(1560, 0)),
            .addressBox = QRect(3960, 0, 7935, 330),
            .goButton = QRect(12000, 0, 375, 330),
            .webView = QRect(0, 840, 12015, 9380),
            .progressBar = QRect(0, 9720, 12015, 105),
            .statusHeight = 495};
}

BrowserGeometry layoutReviewPane(BrowserGeometry g, int scaleWidth, int scaleHeight)
{
    fitAddressBox(g, scaleWidth);
    fitViewAcross(g, scaleWidth, 100);
    // At a height of 10320 the view gets 10320 - (345 + 495 + 100) = 9380, and the bar's top comes
    // to 10320 - 600 = 9720.
    setHeightIfValid(g.webView, scaleHeight - (g.toolbarHeight + g.statusHeight + 100));
    g.webView.moveTop(g.toolbarHeight);

    // The bar lies on the status bar, over the view's last 5 units.
    alignProgressBarWithView(g);
    g.progressBar.moveTop(scaleHeight - (g.toolbarHeight + g.progressBar.height() + 150));
    return g;
}

ReviewPaneRects layoutReviewWindow(ReviewPaneRects panes, int scaleWidth, int scaleHeight)
{
    const int width = scaleWidth / 2;
    // A height of 9675 gives 4837 - 50 = 4787: the top row ends at 4837 and the bottom row starts
    // at 4887.
    const int height = scaleHeight / 2 - 50;
    for (int i = 0; i < ReviewPaneCount; ++i) {
        QRect &pane = panes[std::size_t(i)];
        const bool top = i < 2;
        const bool right = i % 2 == 1;
        // Left, top and width first, each keeping the pane's height.
        pane.moveTo(right ? width : 0, top ? 50 : scaleHeight / 2 + 50);
        setWidthIfValid(pane, width);
        setHeightIfValid(pane, height);
    }
    return panes;
}

QString reviewPaneName(int index)
{
    return QLatin1String(ReviewTexts::PaneNamePrefix) + QString::number(index + 1);
}
