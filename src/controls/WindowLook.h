#pragma once

class QWidget;

// The look the program's windows are designed in: Arial 8.25 pt on white.
namespace WindowLook {

// Gives the window (or panel) the design font and a white background; the
// program's windows share their keys too (see WindowKeys).
void apply(QWidget *widget);
// A white background only, painted by the widget itself (panels and bands
// whose parent may have another colour).
void paintWhite(QWidget *widget);

} // namespace WindowLook
