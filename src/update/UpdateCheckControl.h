#pragma once

#include <QString>
#include <QWidget>

class Program;

// The invisible update-check control a browser frame places on itself: it
// asks the update server for its reply, keeps the reply's three fields and
// reports each reply, on the user-interface thread, with GetSyncFromServer.
class UpdateCheckControl : public QWidget
{
    Q_OBJECT
public:
    UpdateCheckControl(Program &program, QWidget *host);

    // Starts fetching `GetURL` afresh from the server and returns at once.
    // A request that cannot start, or fails, reports an empty reply.
    void GetSync(const QString &GetURL);

    static QString SplitDataUpdater(const QString &SourceData, const QString &DataToSplit);

    // The three fields of the last reply; empty until one arrives.
    QString SetVersionAvail() const { return m_version; }
    void SetVersionAvail(const QString &PropVal) { m_version = PropVal; }
    QString SetUpdateAvail() const { return m_update; }
    void SetUpdateAvail(const QString &PropVal) { m_update = PropVal; }
    QString SetDownloadAvail() const { return m_download; }
    void SetDownloadAvail(const QString &PropVal) { m_download = PropVal; }

    QString GetVersionOnServer() const { return SetVersionAvail(); }
    QString GetUpdateOnServer() const { return SetUpdateAvail(); }
    QString GetNewDownloadOnServer() const { return SetDownloadAvail(); }

Q_SIGNALS:
    // Once for every request, after the fields are set, with the whole
    // reply text (empty when the request failed).
    void GetSyncFromServer(const QString &StatusStr);

private:
    void complete(const QString &text);

    Program &m_program;
    QString m_version;
    QString m_update;
    QString m_download;
};
