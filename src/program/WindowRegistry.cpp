/*
 * Fills and empties the places; a window that is destroyed empties its own without windowChanged
 * being emitted.
 */
#include "program/WindowRegistry.h"

void WindowRegistry::setWindow(Slot slot, QWidget *window)
{
    QPointer<QWidget> &place = m_windows[index(slot)];
    if (place == window)
        return;
    place = window;
    Q_EMIT windowChanged(slot);
}

void WindowRegistry::release(Slot slot, const QWidget *window)
{
    if (window && m_windows[index(slot)] == window)
        setWindow(slot, nullptr);
}
