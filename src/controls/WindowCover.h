#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>

class QWidget;

// Tells whether a top-level window is out of sight under another window of
// the program: the active window is another of ours, maximised or full
// screen on the same screen, and this window lies wholly within it. Such a
// window shows nothing of what it composes. Anything else (no window of
// ours active, the active one restored, moved, hidden or gone, this window
// moved out) counts as in sight, and the change is told with inSight().
class WindowCover final : public QObject
{
    Q_OBJECT
public:
    explicit WindowCover(QWidget *window);

    // Looks now; while the answer is yes, watches what could end it.
    bool covered();

Q_SIGNALS:
    // The window may be in sight again after covered() said it was not.
    void inSight();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *coverer() const;
    void watch(QWidget *coverer);
    void recheck();

    QPointer<QWidget> m_window;
    QPointer<QWidget> m_watched;
    QMetaObject::Connection m_gone;
    bool m_covered = false;
};
