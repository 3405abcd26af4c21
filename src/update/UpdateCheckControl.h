#pragma once

#include <QString>
#include <QWidget>

class Program;

// The invisible update-check control a browser frame places on itself: it
// asks the update server for its reply, keeps the reply's three fields and
// reports each reply, on the user-interface thread, with getSyncFromServer.
class UpdateCheckControl : public QWidget
{
    Q_OBJECT
public:
    UpdateCheckControl(Program &program, QWidget *host);

    // Starts fetching `GetURL` afresh from the server and returns at once.
    // A request that cannot start, or fails, reports an empty reply.
    void getSync(const QString &GetURL);

    static QString splitDataUpdater(const QString &SourceData, const QString &DataToSplit);

    // The three fields of the last reply; empty until one arrives.
    QString setVersionAvail() const { return m_version; }
    void setVersionAvail(const QString &PropVal) { m_version = PropVal; }
    QString setUpdateAvail() const { return m_update; }
    void setUpdateAvail(const QString &PropVal) { m_update = PropVal; }
    QString setDownloadAvail() const { return m_download; }
    void setDownloadAvail(const QString &PropVal) { m_download = PropVal; }

    QString getVersionOnServer() const { return setVersionAvail(); }
    QString getUpdateOnServer() const { return setUpdateAvail(); }
    QString getNewDownloadOnServer() const { return setDownloadAvail(); }

Q_SIGNALS:
    // Once for every request, after the fields are set, with the whole
    // reply text (empty when the request failed).
    void getSyncFromServer(const QString &StatusStr);

private:
    void complete(const QString &text);

    Program &m_program;
    QString m_version;
    QString m_update;
    QString m_download;
};
