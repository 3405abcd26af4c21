#pragma once

#include "platform/net/FileDownloads.h"

#include <QPointer>

class QWebEngineDownloadRequest;

// A file download the engine writes: under its partial name until it is
// whole, then under the name the user chose. A download that is cancelled
// or fails leaves no file behind.
class EngineDownload final : public FileDownload
{
    Q_OBJECT
public:
    // `request` has been pointed at `partialPath` and accepted. `replace`:
    // the user agreed to replace a file named `finalPath`.
    EngineDownload(QWebEngineDownloadRequest *request, const QString &finalPath,
                   const QString &partialPath, bool replace);
    ~EngineDownload() override;

    QString partialPath() const { return m_partial; }
    // The engine's number for the download, kept when it starts it again.
    quint32 engineId() const { return m_engineId; }
    // The engine starts a download again after a network failure with a
    // request of its own, the old one no longer told anything; the
    // download follows the new one, already pointed at its partial file
    // and accepted.
    void resumeWith(QWebEngineDownloadRequest *request);

    void cancel() override;

private:
    void follow();
    void onStateChanged();
    void finishWhole();
    void removePartial();
    QString interruptText() const;

    QPointer<QWebEngineDownloadRequest> m_request;
    quint32 m_engineId = 0;
    QString m_partial;
    bool m_replace = false;
};
