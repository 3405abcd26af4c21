#pragma once

#include "platform/net/Downloads.h"

#include <QList>
#include <QPointer>

// A download a test drives by hand, keeping the real one's rules: progress
// while it runs, DataEnded before finished(), one ending, then it deletes
// itself.
class FakeDownload final : public Download
{
    Q_OBJECT
public:
    FakeDownload(const QUrl &url, qint64 maxBytes, const QString &path, QObject *context)
        : Download(url, context), maxBytes(maxBytes), path(path)
    {
    }

    // Reports `received` of `total` bytes as arriving.
    void deliverProgress(qint64 received, qint64 total);
    // Ends with `body`: written to the path for a download saved to a file,
    // which then finishes with an empty body.
    void deliverBody(const QByteArray &body);
    void deliverFailure(const QString &reason);

    const qint64 maxBytes;
    const QString path; // empty for a download kept in memory
    bool ended = false;
};

// Records every download asked for and hands out FakeDownloads. A download
// the test has not ended simply never ends.
class FakeDownloads final : public Downloads
{
public:
    Download *get(const QUrl &url, qint64 maxBytes, QObject *context) override;
    Download *saveTo(const QUrl &url, const QString &path, qint64 maxBytes,
                     QObject *context) override;

    // The latest download; null when none was asked for or it is gone.
    FakeDownload *last() const { return downloads.isEmpty() ? nullptr : downloads.last().data(); }

    // The addresses asked for, in order, and their downloads (null once gone).
    QList<QUrl> requested;
    QList<QPointer<FakeDownload>> downloads;
};
