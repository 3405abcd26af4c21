#include "support/FakeDownloads.h"

#include "support/FileBytes.h"

void FakeDownload::deliverProgress(qint64 received, qint64 total)
{
    if (!ended)
        Q_EMIT progress(Receiving, received, total);
}

void FakeDownload::deliverBody(const QByteArray &body)
{
    if (ended)
        return;
    ended = true;
    if (!path.isEmpty())
        writeBytes(path, body);
    Q_EMIT progress(DataEnded, body.size(), body.size());
    Q_EMIT finished(path.isEmpty() ? body : QByteArray());
    deleteLater();
}

void FakeDownload::deliverFailure(const QString &reason, Failure failure)
{
    if (ended)
        return;
    ended = true;
    Q_EMIT failed(reason, failure);
    deleteLater();
}

Download *FakeDownloads::get(const QUrl &url, qint64 maxBytes, QObject *context)
{
    return saveTo(url, {}, maxBytes, context);
}

Download *FakeDownloads::saveTo(const QUrl &url, const QString &path, qint64 maxBytes,
                                QObject *context)
{
    requested.append(url);
    auto *download = new FakeDownload(url, maxBytes, path, context);
    downloads.append(download);
    return download;
}
