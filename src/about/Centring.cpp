/*
 * Moves a window to the middle of its owner's frame or of a screen's free area. The window's
 * current size is used, so it must be sized first; without a valid area it stays put.
 */
#include "about/Centring.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace Centring {

namespace {

void centreIn(QWidget *window, const QRect &area)
{
    // In a 1000 by 800 area at the origin, a 400 by 300 window goes to (300, 250).
    if (area.isValid())
        window->move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window->size(), area).topLeft());
}

} // namespace

void overOwner(QWidget *window, QWidget *owner)
{
    QWidget *ownerWindow = owner ? owner->window() : nullptr;
    if (ownerWindow && ownerWindow->isVisible())
        centreIn(window, ownerWindow->frameGeometry());
    else
        onScreen(window, owner);
}

void onScreen(QWidget *window, QWidget *owner)
{
    const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen)
        centreIn(window, screen->availableGeometry());
}

} // namespace Centring
