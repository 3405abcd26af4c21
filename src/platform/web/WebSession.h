#pragma once

#include <QString>

#include <functional>
#include <memory>

class DesktopNotifier;
class Dialogs;
class EngineNotifications;
class EngineDownloads;
class FileDownloadList;
class QWebEngineProfile;

// The engine profile that every web view of the run shares, with the file
// downloads of its pages. It keeps nothing (the engine's off-the-record
// profile) until it is told where to keep what pages store.
class WebSession
{
public:
    // `dialogs` and `notifier` answer the seam in use at the moment of
    // asking or showing.
    WebSession(FileDownloadList &downloads, std::function<Dialogs &()> dialogs,
               std::function<DesktopNotifier &()> notifier);
    ~WebSession();
    WebSession(const WebSession &) = delete;
    WebSession &operator=(const WebSession &) = delete;

    // From now on cookies and site storage are kept in `dataFolder`, the
    // cache in `cacheFolder`, for the next run too. Only before the first
    // view; both folders must be ready (see ProfileFolder).
    void keepOnDisk(const QString &dataFolder, const QString &cacheFolder);
    bool keepsNothing() const { return m_dataFolder.isEmpty(); }

    // The profile, made on first use.
    QWebEngineProfile *profile();

private:
    FileDownloadList &m_downloads;
    std::function<Dialogs &()> m_dialogs;
    std::function<DesktopNotifier &()> m_notifier;
    QString m_dataFolder;
    QString m_cacheFolder;
    std::unique_ptr<QWebEngineProfile> m_own; // the disk-backed one
    QWebEngineProfile *m_profile = nullptr;
    EngineDownloads *m_engineDownloads = nullptr;
    std::unique_ptr<EngineNotifications> m_notifications;
};
