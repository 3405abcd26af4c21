#include "controls/CompositionPacer.h"

#include "controls/WindowCover.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <algorithm>

CompositionPacer *CompositionPacer::attach(QWidget *window)
{
    return new CompositionPacer(window);
}

CompositionPacer::CompositionPacer(QWidget *window)
    : QObject(window)
    , m_window(window)
    , m_cover(new WindowCover(window))
{
    connect(m_cover, &WindowCover::inSight, this, &CompositionPacer::releaseOutOfSight);
    m_clock.start();
    QTimer::singleShot(StartingLimitMs, this, [this] { m_starting = false; });
    m_release.setSingleShot(true);
    m_release.setTimerType(Qt::PreciseTimer);
    connect(&m_release, &QTimer::timeout, this, &CompositionPacer::releaseHeldBack);
    window->installEventFilter(this);
}

bool CompositionPacer::eventFilter(QObject *watched, QEvent *event)
{
    // Sent once the window and its widgets have been shown and have asked
    // for their repaints.
    if (watched == m_window && event->type() == QEvent::ShowToParent) {
        takeInShownAreas();
        return false;
    }
    if (watched != m_window || event->type() != QEvent::UpdateRequest || m_delivering
        || m_unpaced > 0)
        return false;

    if (m_cover->covered()) {
        // Waits, with no timer, until the window may be in sight.
        ++m_heldBack;
        m_outOfSight = true;
        m_holding = false;
        m_release.stop();
        return true;
    }
    m_outOfSight = false;

    const qint64 start = m_clock.nsecsElapsed();
    if (start < m_nextAllowed) {
        // The window's repaint manager still counts this request as sent, so
        // further changes post none until the held-back one is released.
        ++m_heldBack;
        if (!m_holding) {
            m_holding = true;
            const qint64 waitMs = (m_nextAllowed - start + 999'999) / 1'000'000;
            m_release.start(int(std::max<qint64>(waitMs, 1)));
        }
        return true;
    }

    m_holding = false;
    m_release.stop();
    m_delivering = true;
    QCoreApplication::sendEvent(m_window, event);
    m_delivering = false;
    ++m_repaints;
    const qint64 end = m_clock.nsecsElapsed();
    m_nextAllowed = end + std::clamp(end - start, m_starting ? StartingGapNs : MinimumGapNs, MaximumGapNs);
    return true;
}

CompositionPacer::Unpaced::Unpaced(QWidget *window)
    : m_pacer(window ? window->findChild<CompositionPacer *>(QString(), Qt::FindDirectChildrenOnly)
                     : nullptr)
{
    if (m_pacer)
        ++m_pacer->m_unpaced;
}

CompositionPacer::Unpaced::~Unpaced()
{
    if (m_pacer)
        --m_pacer->m_unpaced;
}

void CompositionPacer::firstPageEnded(QWidget *window)
{
    QWidget *top = window ? window->window() : nullptr;
    auto *pacer = top ? top->findChild<CompositionPacer *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!pacer || !pacer->m_starting)
        return;
    pacer->m_starting = false;
    // A repaint held back for the start's spacing comes now.
    if (pacer->m_holding) {
        const qint64 now = pacer->m_clock.nsecsElapsed();
        pacer->m_nextAllowed = std::min(pacer->m_nextAllowed, now);
        pacer->m_release.start(0);
    }
}

void CompositionPacer::takeInShownAreas()
{
    // Only marks areas to repaint: nothing is painted before the window is
    // on screen, and then the first repaint takes them in.
    QCoreApplication::sendPostedEvents(m_window, QEvent::UpdateLater);
    const QList<QWidget *> widgets = m_window->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (!widget->isWindow())
            QCoreApplication::sendPostedEvents(widget, QEvent::UpdateLater);
    }
}

void CompositionPacer::releaseOutOfSight()
{
    if (!m_outOfSight || !m_window)
        return;
    m_outOfSight = false;
    QCoreApplication::postEvent(m_window, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}

void CompositionPacer::releaseHeldBack()
{
    if (!m_holding || !m_window)
        return;
    QCoreApplication::postEvent(m_window, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}
