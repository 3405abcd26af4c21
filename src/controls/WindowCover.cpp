/*
 * Decides on request whether the active window hides this one, and then watches both windows until
 * that ends. covered() stores the answer and sets the watch; events and focus changes lead to
 * recheck(), which asks again and emits inSight() once the answer turns to no. Becoming covered is
 * not announced: only a call of covered() finds it out.
 */
#include "controls/WindowCover.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

WindowCover::WindowCover(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    // Another window becoming active, or none of ours.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &WindowCover::recheck);
}

QWidget *WindowCover::coverer() const
{
    QWidget *active = QApplication::activeWindow();
    if (!m_window || !active || active == m_window || !active->isVisible()
        || active->isMinimized() || m_window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        return nullptr;
    if (!(active->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return nullptr;
    if (active->screen() != m_window->screen())
        return nullptr;
    return active->frameGeometry().contains(m_window->frameGeometry()) ? active : nullptr;
}

bool WindowCover::covered()
{
    QWidget *over = coverer();
    watch(over);
    m_covered = over != nullptr;
    return m_covered;
}

void WindowCover::watch(QWidget *coverer)
{
    if (m_watched == coverer)
        return;
    if (m_watched)
        m_watched->removeEventFilter(this);
    // The window's own filter goes only when nothing covers it; a change from one coverer to
    // another keeps it.
    if (m_window && !coverer)
        m_window->removeEventFilter(this);
    disconnect(m_gone);
    m_watched = coverer;
    if (!coverer)
        return;
    coverer->installEventFilter(this);
    m_window->installEventFilter(this);
    // Queued, so the check runs after the coverer's destruction instead of in the middle of it.
    m_gone = connect(coverer, &QObject::destroyed, this, &WindowCover::recheck, Qt::QueuedConnection);
}

bool WindowCover::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowStateChange:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Hide:
        recheck();
        break;
    default:
        break;
    }
    return false;
}

void WindowCover::recheck()
{
    // m_covered is tested first because covered() overwrites it.
    if (m_covered && !covered())
        Q_EMIT inSight();
}
