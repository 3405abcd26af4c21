/*
 * Applies single resize steps; zero is accepted, and the rectangle's top-left corner stays put.
 */
#include "controls/ResizeStep.h"

namespace ResizeStep {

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

} // namespace ResizeStep
