/*
 * Carries web notifications from a profile to the desktop and the user's reactions back to the
 * page. The profile hands each note to present(), which shows it on the desktop and keeps it in
 * m_shown under the notifier and the id that notifier returned. Signals from either side look the
 * entry up there, pass the click or the closing on to the other side, and a closing also drops the
 * entry. watch() must precede show(), so that no signal about the new note is missed.
 */
#include "platform/web/EngineNotifications.h"

#include "platform/desktop/DesktopNotifier.h"

#include <QPointer>
#include <QWebEngineNotification>
#include <QWebEngineProfile>

#include <algorithm>

EngineNotifications::EngineNotifications(QWebEngineProfile *profile, std::function<DesktopNotifier &()> notifier)
    : m_profile(profile)
    , m_notifier(std::move(notifier))
{
    // The profile keeps this function, so it holds a guarded pointer and drops the note if the
    // presenter is gone.
    QPointer<EngineNotifications> self(this);
    m_profile->setNotificationPresenter([self](std::unique_ptr<QWebEngineNotification> note) {
        if (self)
            self->present(std::move(note));
    });
}

// The profile must still exist here, as m_profile is a plain pointer.
EngineNotifications::~EngineNotifications()
{
    // The profile may outlive this presenter (the shared default profile).
    m_profile->setNotificationPresenter({});
    for (Shown &shown : m_shown)
        shown.by->close(shown.id);
}

void EngineNotifications::present(std::unique_ptr<QWebEngineNotification> note)
{
    DesktopNotifier &notifier = m_notifier();
    watch(&notifier);
    const quint32 id = notifier.show({note->title(), note->message(), note->origin().host()});
    // Nothing on this desktop shows notes: the page's note goes unseen, and
    // the page is not told it was shown.
    if (id == 0)
        return;
    note->show();
    // Taken before the note moves into m_shown; the address stays valid as a key while entries
    // shift inside the vector.
    QWebEngineNotification *raw = note.get();
    DesktopNotifier *by = &notifier;
    connect(raw, &QWebEngineNotification::closed, this, [this, raw] {
        const auto shown = std::find_if(m_shown.begin(), m_shown.end(),
                                        [raw](const Shown &s) { return s.note.get() == raw; });
        if (shown == m_shown.end())
            return;
        shown->by->close(shown->id);
        forget(shown);
    });
    m_shown.push_back({by, id, std::move(note)});
}

// Connects to each notifier once; a second connection would handle every click and closing twice.
void EngineNotifications::watch(DesktopNotifier *notifier)
{
    if (std::find(m_watched.begin(), m_watched.end(), notifier) != m_watched.end())
        return;
    m_watched.push_back(notifier);
    connect(notifier, &DesktopNotifier::clicked, this,
            [this, notifier](quint32 id) { clickedOnDesktop(notifier, id); });
    connect(notifier, &DesktopNotifier::closed, this,
            [this, notifier](quint32 id) { closedOnDesktop(notifier, id); });
    // Entries of a destroyed notifier would hold a dangling `by`. It also leaves m_watched, so
    // that a later notifier at the same address is connected anew.
    connect(notifier, &QObject::destroyed, this, [this, notifier] {
        m_watched.erase(std::remove(m_watched.begin(), m_watched.end(), notifier), m_watched.end());
        m_shown.erase(std::remove_if(m_shown.begin(), m_shown.end(),
                                     [notifier](const Shown &s) { return s.by == notifier; }),
                      m_shown.end());
    });
}

// Ids are matched together with their notifier, since two notifiers may both hand out, say, 7.
void EngineNotifications::clickedOnDesktop(DesktopNotifier *by, quint32 id)
{
    const auto shown = std::find_if(m_shown.begin(), m_shown.end(),
                                    [by, id](const Shown &s) { return s.by == by && s.id == id; });
    if (shown != m_shown.end())
        shown->note->click();
}

void EngineNotifications::closedOnDesktop(DesktopNotifier *by, quint32 id)
{
    const auto shown = std::find_if(m_shown.begin(), m_shown.end(),
                                    [by, id](const Shown &s) { return s.by == by && s.id == id; });
    if (shown == m_shown.end())
        return;
    shown->note->close();
    forget(shown);
}

void EngineNotifications::forget(std::vector<Shown>::iterator shown)
{
    // Released first, because erasing the entry would otherwise delete the note while its own
    // signal may still be running.
    QWebEngineNotification *note = shown->note.release();
    m_shown.erase(shown);
    note->deleteLater();
}
