#include "browser/BrowserLayout.h"

#include "controls/ResizeStep.h"

BrowserGeometry explorerDesign()
{
    return {.toolbarHeight = 585,
            .buttons = pictureButtonRow(QPoint(120, 120)),
            .addressBox = QRect(2520, 120, 7935, 330),
            .goButton = QRect(10680, 120, 375, 330),
            .webView = QRect(120, 600, 9735, 6495),
            .progressBar = QRect(0, 7320, 11415, 105),
            .statusHeight = 495};
}

BrowserGeometry layoutExplorer(BrowserGeometry g, int scaleWidth, int scaleHeight)
{
    fitAddressBox(g, scaleWidth);
    fitViewAcross(g, scaleWidth, 120);
    ResizeStep::setHeightIfValid(g.webView, scaleHeight
                                 - (g.toolbarHeight + g.statusHeight + g.progressBar.height() + 150));
    g.webView.moveTop(g.toolbarHeight);

    // The toolbar's height, not the status bar's, places the bar: it ends up
    // in the gap between the view and the status bar.
    g.progressBar.moveTop(scaleHeight - (g.toolbarHeight + g.progressBar.height()));
    alignProgressBarWithView(g);
    return g;
}
