#pragma once

class QWidget;

// Opening places of the informational windows.
namespace Centring {

// Centres the window on the owner's window while that one is on screen,
// else on the screen the owner is on (the primary one without an owner).
void overOwner(QWidget *window, QWidget *owner);
// Centres the window on the free area of the owner's screen, or of the
// primary screen without an owner.
void onScreen(QWidget *window, QWidget *owner);

} // namespace Centring
