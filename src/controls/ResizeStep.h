#pragma once

#include <QRect>

// The single steps of a window's resize rules, over 1/1440-inch units. The
// rules run step by step and a step that would give a negative size is
// skipped: the control keeps the size it had, so a minimised or tiny window
// loses nothing, and restoring it lays it out again.
namespace ResizeStep {

void setWidthIfValid(QRect &rect, int width);
void setHeightIfValid(QRect &rect, int height);

} // namespace ResizeStep
