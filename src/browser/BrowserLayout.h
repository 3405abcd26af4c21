#pragma once

#include "browser/BodyGeometry.h"

// The single browser window as designed (client area 11955 x 8310).
BrowserGeometry explorerDesign();

// The resize rules of the top-level and MDI browser windows, over the inner
// width and height of the window. Each rule runs on its own: one that would
// give a negative width or height (a minimised or tiny window) is skipped
// and the control keeps that size, so restoring the window lays it out again.
BrowserGeometry layoutExplorer(BrowserGeometry geometry, int scaleWidth, int scaleHeight);
