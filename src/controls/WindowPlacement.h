#pragma once

#include <QSize>

class QWidget;

// Readies a top-level window that opens maximised: restored it has `restored`
// as its size, centred on the primary screen's free area; shown, it is
// maximised. The state also reaches every native window that Qt makes for it
// later: the first engine page view to join a window makes Qt replace the
// window's native window with one that would otherwise start restored.
void prepareMaximised(QWidget *window, QSize restored);
