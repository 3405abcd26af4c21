#pragma once

#include <QRect>

#include <array>

// Where the controls of a browser body sit, in units of 1/1440 inch. The
// body keeps this record and applies it to its widgets; the layout rules
// only compute a new record from the current one.
struct BrowserGeometry {
    int toolbarHeight = 0;            // TLB_NAVIGATE, aligned to the top
    std::array<QRect, 5> buttons;     // back, forward, stop, refresh, bookmark
    QRect addressBox;                 // TXT_NAVIGATEURL
    QRect goButton;                   // CMD_GO (hidden)
    QRect webView;                    // WEBGUI
    QRect progressBar;                // WEB_PROGRESS1
    int statusHeight = 0;             // CTLSTATUSBAR1, aligned to the bottom

    const QRect &bookmark() const { return buttons[4]; }
    bool operator==(const BrowserGeometry &) const = default;
};

// The five picture buttons in a row from `first`, each 375 square and 480
// after the one before, as every twin's design has them.
std::array<QRect, 5> pictureButtonRow(QPoint first);

// The steps the resize rules of every twin share, over the body's inner
// width in units; each skips a size that would be negative.

// The address box starts 200 after the bookmark button and ends 125 before
// the right edge (its width is the width less the button's left and 700).
void fitAddressBox(BrowserGeometry &geometry, int scaleWidth);
// The view's width leaves `rightMargin` free after it, measured from the
// view's left as it stands; only then does its left move to 120. A view
// designed at the left edge so reaches further on the first run than after.
void fitViewAcross(BrowserGeometry &geometry, int scaleWidth, int rightMargin);
// The progress bar takes the view's left and width.
void alignProgressBarWithView(BrowserGeometry &geometry);

// Where the find bar sits while it is open: across the top of the page's
// place, which gives up the bar's height to it (down to nothing). Closed,
// the bar takes nothing and the design's places stand.
struct FindBarPlace {
    QRect bar;
    QRect webView;
};
FindBarPlace placeFindBar(const QRect &webView, int barHeight);
