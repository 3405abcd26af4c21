/*
 * Computes rectangles for the MDI mode: the toolbar's pictures and captions, the child windows
 * when tiled or cascaded, and the body of a browser child. The functions keep no state and touch
 * no widget; callers convert and apply the results.
 */
#include "mdi/MdiLayout.h"

#include <algorithm>

std::array<ToolbarPlace, 9> toolbarPlaces()
{
    // Index: picture left, caption left.
    constexpr int lefts[9][2] = {
        {480, 120},    // 0 New Instance
        {4080, 3720},  // 1 Favorites
        {2880, 2520},  // 2 Print
        {1680, 1320},  // 3 Save Page
        {6480, 6090},  // 4 Settings
        {5280, 4920},  // 5 History
        {7680, 7320},  // 6 Popup
        {8880, 8520},  // 7 Zoom
        {10080, 9720}, // 8 Sort Window
    };
    std::array<ToolbarPlace, 9> places;
    for (int i = 0; i < 9; ++i) {
        places[i].picture = QRect(lefts[i][0], 120, 480, 480);
        // A caption starts where its picture ends (120 + 480 = 600) and shares its centre: for
        // button 0, 480 + 240 and 120 + 600 both give 720. Settings alone sits 30 units further
        // left.
        places[i].caption = QRect(lefts[i][1], 600, 1200, 225);
    }
    return places;
}

QList<QRect> tileHorizontally(const QRect &area, int count)
{
    QList<QRect> rects;
    // Also keeps the division below from meeting a zero count.
    if (count <= 0 || area.isEmpty())
        return rects;
    // Whole pixels: a height of 500 for three windows gives 166 each, at 0, 166 and 332, with 2
    // left over.
    const int height = area.height() / count;
    for (int i = 0; i < count; ++i)
        rects.append(QRect(area.left(), area.top() + i * height, area.width(), height));
    return rects;
}

QList<QRect> cascade(const QRect &area, int count, int step)
{
    QList<QRect> rects;
    if (count <= 0 || area.isEmpty())
        return rects;
    const QSize size(area.width() * 2 / 3, area.height() * 2 / 3);
    // How many windows one round of the cascade holds before the next would
    // leave the area.
    int perRound = count;
    if (step > 0) {
        const int room = std::min(area.width() - size.width(), area.height() - size.height());
        // For a 900 x 600 area the windows are 600 x 400 and room is min(300, 200) = 200; a step
        // of 30 gives 200 / 30 + 1 = 7 per round. Window 6 is offset by 180 and window 7 starts
        // again at 0. The + 1 counts the window at offset 0 and keeps the modulus below from being
        // zero.
        perRound = room / step + 1;
    } else {
        step = 0;
    }
    for (int i = 0; i < count; ++i) {
        const int offset = (i % perRound) * step;
        rects.append(QRect(area.topLeft() + QPoint(offset, offset), size));
    }
    return rects;
}

BrowserGeometry mdiChildDesign()
{
    BrowserGeometry g = explorerDesign();
    g.webView = QRect(0, 960, 11655, 7095);
    g.progressBar = QRect(0, 8280, 11415, 105);
    return g;
}
