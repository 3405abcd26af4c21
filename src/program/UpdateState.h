#pragma once

#include <QObject>
#include <QString>

// What this run has learnt from the update check and chosen for the updater:
// the version and package the server named, and where the updater tool comes
// from. The check's reply is acted on once a run.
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

    QString updaterDownloadUrl() const { return m_updaterDownloadUrl; }
    void setUpdaterDownloadUrl(const QString &address);

Q_SIGNALS:
    void changed();

private:
    QString m_serverVersion;
    QString m_packageUrl;
    QString m_updaterDownloadUrl;
    bool m_replyTaken = false;
};
