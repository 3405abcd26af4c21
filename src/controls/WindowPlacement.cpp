/*
 * Gives a window its restored geometry first and the maximised state second, so that leaving that
 * state has a size and place to return to. An event filter owned by the window then repeats the
 * state on each native window it gets.
 */
#include "controls/WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

namespace {

// Hands each new native window of the watched window the state the widget
// holds, before the window manager sees that native window.
class NativeStateKeeper : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WinIdChange) {
            auto *window = static_cast<QWidget *>(watched);
            // WindowActive is a state of the widget only; QWindow does not take it as a window
            // state.
            const Qt::WindowStates state = window->windowState() & ~Qt::WindowActive;
            QWindow *native = window->windowHandle();
            if (native && native->handle() && native->windowStates() != state)
                native->setWindowStates(state);
        }
        return false;
    }
};

} // namespace

void prepareMaximised(QWidget *window, QSize restored)
{
    // Sized first, because the centring below reads window->size().
    window->resize(restored);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window->size(),
                                                screen->availableGeometry()));
    window->installEventFilter(new NativeStateKeeper(window));
    window->setWindowState(window->windowState() | Qt::WindowMaximized);
}
