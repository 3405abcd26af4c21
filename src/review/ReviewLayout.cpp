#include "review/ReviewLayout.h"

#include "review/ReviewTexts.h"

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

BrowserGeometry reviewPaneDesign()
{
    BrowserGeometry g;
    g.toolbarHeight = 345;
    for (int i = 0; i < int(g.buttons.size()); ++i)
        g.buttons[i] = QRect(1560 + 480 * i, 0, 375, 375);
    g.addressBox = QRect(3960, 0, 7935, 330);
    g.goButton = QRect(12000, 0, 375, 330);
    g.webView = QRect(0, 840, 12015, 9380);
    g.progressBar = QRect(0, 9720, 12015, 105);
    g.statusHeight = 495;
    return g;
}

BrowserGeometry layoutReviewPane(BrowserGeometry g, int scaleWidth, int scaleHeight)
{
    const QRect &mark = g.bookmark();
    g.addressBox.moveLeft(mark.left() + mark.width() + 200);
    setWidthIfValid(g.addressBox, scaleWidth - mark.left() - 700);

    setWidthIfValid(g.webView, scaleWidth - (g.webView.left() + 100));
    setHeightIfValid(g.webView, scaleHeight - (g.toolbarHeight + g.statusHeight + 100));
    g.webView.moveTop(g.toolbarHeight);
    g.webView.moveLeft(120);

    // The bar lies on the status bar, over the view's last 5 units.
    g.progressBar.moveLeft(g.webView.left());
    setWidthIfValid(g.progressBar, g.webView.width());
    g.progressBar.moveTop(scaleHeight - (g.toolbarHeight + g.progressBar.height() + 150));
    return g;
}

ReviewPaneRects layoutReviewWindow(ReviewPaneRects panes, int scaleWidth, int scaleHeight)
{
    const int width = scaleWidth / 2;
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
