#include "platform/pictures/WindowCapture.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

QImage captureWindow(QWidget *widget)
{
    QWidget *window = widget ? widget->window() : nullptr;
    if (!window || !window->isVisible() || window->isMinimized())
        return {};
    // The screen holds the frame, the menus and the engine's page exactly as
    // drawn; the window's own drawing is the way where no screen can be read.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        if (QScreen *screen = window->screen()) {
            // Drawn now, so that a menu that closed a moment ago leaves no
            // stale pixels where it was.
            window->repaint();
            const QRect frame = window->frameGeometry().intersected(screen->geometry());
            const QPoint offset = frame.topLeft() - screen->geometry().topLeft();
            const QPixmap shot =
                screen->grabWindow(0, offset.x(), offset.y(), frame.width(), frame.height());
            if (!shot.isNull())
                return shot.toImage();
        }
    }
    return window->grab().toImage();
}
