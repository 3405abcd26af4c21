#pragma once

class QScrollArea;
class QWidget;

// Keeps the program's tool windows on their screen. A window opens at its
// design size, centred; where the framed design does not fit the screen's
// free area at the user's scale and font size, the window is made as large
// as fits, placed inside the area with its title bar on the screen, and its
// content scrolls. Once the window manager has framed the window, the
// placement is checked again with the frame it really has.
namespace ScreenFit {

enum class Centre {
    // On the free area of the owner's screen (the primary screen without one).
    Screen,
    // On the owner's window while that one is on screen, else as Screen.
    Owner,
};

// For a window of a fixed design size, called once its controls are built
// at that size: they move into a scroll area that fills the window, which
// shows scroll bars only when the window is smaller than its design. A
// window that does not fit may be enlarged up to its design size.
QScrollArea *fixedWindow(QWidget *window, const QWidget *owner = nullptr,
                         Centre centre = Centre::Screen);

// For a window that lays its controls out at any size, called once it has
// its design size: it only takes the size and place that fit.
void resizableWindow(QWidget *window, const QWidget *owner = nullptr,
                     Centre centre = Centre::Screen);

} // namespace ScreenFit
