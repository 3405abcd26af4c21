#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

// What this run has learnt from the update check and chosen for the updater:
// the version and package the server named, and where the updater tool comes
// from. The check's reply is acted on once a run, so the server is asked
// once a run too.
class UpdateState : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    QString serverVersion() const { return m_serverVersion; }
    QString packageUrl() const { return m_packageUrl; }
    bool replyTaken() const { return m_replyTaken; }
    // Records the server's reply; false when the run has taken one already.
    bool takeReply(const QString &serverVersion, const QString &packageUrl);

    // Whether a window that loads now is to ask the server: not once a
    // reply has been taken, nor while a check is under way. A check whose
    // window closes before its reply arrives ends with it, and the next
    // window to load asks again.
    bool checkWanted() const { return !m_replyTaken && !m_check; }
    // The check under way, held by the object that owns its request.
    void setCheck(QObject *check) { m_check = check; }

    QString updaterDownloadUrl() const { return m_updaterDownloadUrl; }
    void setUpdaterDownloadUrl(const QString &address);

Q_SIGNALS:
    void changed();

private:
    QString m_serverVersion;
    QString m_packageUrl;
    QString m_updaterDownloadUrl;
    bool m_replyTaken = false;
    QPointer<QObject> m_check;
};
