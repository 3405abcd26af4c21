/*
 * Computes the places of a body's controls as plain rectangles, each fit function changing the
 * given record in place without touching a widget.
 */
#include "browser/BodyGeometry.h"

#include "controls/ResizeStep.h"

#include <algorithm>

using ResizeStep::setWidthIfValid;

std::array<QRect, 5> pictureButtonRow(QPoint first)
{
    std::array<QRect, 5> row;
    for (int i = 0; i < int(row.size()); ++i)
        row[std::size_t(i)] = QRect(first + QPoint(480 * i, 0), QSize(375, 375));
    return row;
}

void fitAddressBox(BrowserGeometry &g, int scaleWidth)
{
    const QRect &mark = g.bookmark();
    // With the bookmark at 2040 and 375 wide, the box starts at 2615 and is scaleWidth - 2740
    // wide, so it ends at scaleWidth - 125.
    g.addressBox.moveLeft(mark.left() + mark.width() + 200);
    setWidthIfValid(g.addressBox, scaleWidth - mark.left() - 700);
}

void fitViewAcross(BrowserGeometry &g, int scaleWidth, int rightMargin)
{
    setWidthIfValid(g.webView, scaleWidth - (g.webView.left() + rightMargin));
    g.webView.moveLeft(120);
}

void alignProgressBarWithView(BrowserGeometry &g)
{
    g.progressBar.moveLeft(g.webView.left());
    setWidthIfValid(g.progressBar, g.webView.width());
}

FindBarPlace placeFindBar(const QRect &webView, int barHeight)
{
    const QRect bar(webView.left(), webView.top(), webView.width(), barHeight);
    QRect view = webView;
    view.setTop(webView.top() + barHeight);
    // A 400-high bar over a 300-high view leaves height 0, not -100.
    view.setHeight(std::max(0, webView.height() - barHeight));
    return {bar, view};
}
