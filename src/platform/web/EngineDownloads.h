#pragma once

#include <QObject>
#include <QString>

#include <functional>

class Dialogs;
class EngineDownload;
class FileDownload;
class FileDownloadList;
class QWebEngineDownloadRequest;
class QWebEnginePage;
class QWebEngineProfile;
class QWidget;

// The files a profile's pages download: each asks where to save (the
// desktop's download folder and the server's name made safe, proposed),
// asks before an existing file is replaced, and goes into `list` while the
// engine writes it. Saving a page is not one of them (QtWebView accepts
// those itself).
class EngineDownloads : public QObject
{
    Q_OBJECT
public:
    // Made a child of `profile`; `dialogs` answers the seam in use at the
    // moment of asking.
    EngineDownloads(QWebEngineProfile *profile, FileDownloadList &list,
                    std::function<Dialogs &()> dialogs);

    // The one serving `profile`, if any.
    static EngineDownloads *of(QWebEngineProfile *profile);

Q_SIGNALS:
    // A download asked for from `page` (null: from no page) is under way.
    void started(FileDownload *download, QWebEnginePage *page);
    // The user chose no file for a download `page` asked for.
    void declined(QWebEnginePage *page);

private:
    struct Target {
        QString path;
        bool replace = false;
    };

    void onRequested(QWebEngineDownloadRequest *request);
    // Where the user wants the file; an empty path when they gave up.
    Target askTarget(QWidget *parent, const QString &proposed);
    bool partialTaken(const QString &path) const;
    // The download under way with the engine's number `engineId`.
    EngineDownload *running(quint32 engineId) const;

    FileDownloadList &m_list;
    std::function<Dialogs &()> m_dialogs;
    QString m_lastFolder; // the folder of the last download, proposed next
};
