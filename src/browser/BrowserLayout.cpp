#include "browser/BrowserLayout.h"

BrowserGeometry explorerDesign()
{
    BrowserGeometry g;
    g.toolbarHeight = 585;
    for (int i = 0; i < int(g.buttons.size()); ++i)
        g.buttons[i] = QRect(120 + 480 * i, 120, 375, 375);
    g.addressBox = QRect(2520, 120, 7935, 330);
    g.goButton = QRect(10680, 120, 375, 330);
    g.webView = QRect(120, 600, 9735, 6495);
    g.progressBar = QRect(0, 7320, 11415, 105);
    g.statusHeight = 495;
    return g;
}

namespace {

void setWidthIfValid(QRect &rect, int width)
{
    if (width >= 0)
        rect.setWidth(width);
}

void setHeightIfValid(QRect &rect, int height)
{
    if (height >= 0)
        rect.setHeight(height);
}

} // namespace

BrowserGeometry layoutExplorer(BrowserGeometry g, int scaleWidth, int scaleHeight)
{
    const QRect &mark = g.bookmark();
    g.addressBox.moveLeft(mark.left() + mark.width() + 200);
    setWidthIfValid(g.addressBox, scaleWidth - mark.left() - 700);

    // The width uses the view's left as it is now, before it is set to 120:
    // a view designed at the left edge reaches the right edge until the next
    // resize.
    setWidthIfValid(g.webView, scaleWidth - (g.webView.left() + 120));
    g.webView.moveLeft(120);
    setHeightIfValid(g.webView, scaleHeight
                     - (g.toolbarHeight + g.statusHeight + g.progressBar.height() + 150));
    g.webView.moveTop(g.toolbarHeight);

    // The toolbar's height, not the status bar's, places the bar: it ends up
    // in the gap between the view and the status bar.
    g.progressBar.moveTop(scaleHeight - (g.toolbarHeight + g.progressBar.height()));
    g.progressBar.moveLeft(g.webView.left());
    setWidthIfValid(g.progressBar, g.webView.width());
    return g;
}
