#pragma once

#include <QRect>

#include <array>

// Where the controls of a browser body sit, in units of 1/1440 inch. The
// window keeps this record and applies it to its widgets; the layout rules
// below only compute a new record from the current one.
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

// The single browser window as designed (client area 11955 x 8310).
BrowserGeometry explorerDesign();

// The resize rules of the top-level and MDI browser windows, over the inner
// width and height of the window. Each rule runs on its own: one that would
// give a negative width or height (a minimised or tiny window) is skipped
// and the control keeps that size, so restoring the window lays it out again.
BrowserGeometry layoutExplorer(BrowserGeometry geometry, int scaleWidth, int scaleHeight);
