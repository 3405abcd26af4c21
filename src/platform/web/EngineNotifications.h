#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

class DesktopNotifier;
class QWebEngineNotification;
class QWebEngineProfile;

// What a profile's pages show with `new Notification()`, once their site may
// (the permission question): each note goes to the desktop's notifications;
// a click on it reaches the page as the note's click, and a note the page
// takes back leaves the desktop too.
class EngineNotifications : public QObject
{
    Q_OBJECT
public:
    // Presents for `profile` until it goes; `notifier` answers the seam in
    // use at the moment of showing.
    EngineNotifications(QWebEngineProfile *profile, std::function<DesktopNotifier &()> notifier);
    ~EngineNotifications() override;

private:
    struct Shown
    {
        DesktopNotifier *by;
        quint32 id;
        std::unique_ptr<QWebEngineNotification> note;
    };

    void present(std::unique_ptr<QWebEngineNotification> note);
    void watch(DesktopNotifier *notifier);
    void clickedOnDesktop(DesktopNotifier *by, quint32 id);
    void closedOnDesktop(DesktopNotifier *by, quint32 id);
    // Takes the entry out; the note is deleted once its signals are done.
    void forget(std::vector<Shown>::iterator shown);

    QWebEngineProfile *m_profile;
    std::function<DesktopNotifier &()> m_notifier;
    std::vector<Shown> m_shown;
    std::vector<DesktopNotifier *> m_watched;
};
