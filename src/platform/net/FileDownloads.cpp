/*
 * Tracks the state of file downloads and the list that owns them. A download leaves the running
 * state at most once, so ended() is sent once and later reports are ignored.
 */
#include "platform/net/FileDownloads.h"

#include <QFileInfo>

QString FileDownload::fileName() const
{
    return QFileInfo(m_path).fileName();
}

void FileDownload::setProgress(qint64 received, qint64 total)
{
    if (!isRunning() || (received == m_received && total == m_total))
        return;
    m_received = received;
    m_total = total;
    Q_EMIT progressed();
}

void FileDownload::complete(const QString &path)
{
    if (!isRunning())
        return;
    m_path = path;
    m_state = State::Completed;
    // Without an announced size, the bytes received become the total, so a completed download no
    // longer reports -1.
    if (m_total < 0)
        m_total = m_received;
    Q_EMIT ended();
}

void FileDownload::endAs(State state, const QString &failure)
{
    if (!isRunning() || state == State::Running)
        return;
    m_state = state;
    m_failure = failure;
    Q_EMIT ended();
}

QList<FileDownload *> FileDownloadList::downloads() const
{
    QList<FileDownload *> alive;
    for (const QPointer<FileDownload> &download : m_downloads) {
        if (download)
            alive.append(download);
    }
    return alive;
}

bool FileDownloadList::holds(const QString &path) const
{
    // Made absolute so that a relative and a full spelling of one path compare equal.
    const QString wanted = QFileInfo(path).absoluteFilePath();
    for (FileDownload *download : downloads()) {
        if (download->isRunning() && QFileInfo(download->path()).absoluteFilePath() == wanted)
            return true;
    }
    return false;
}

void FileDownloadList::add(FileDownload *download)
{
    if (!download || m_downloads.contains(download))
        return;
    download->setParent(this);
    m_downloads.append(download);
    Q_EMIT added(download);
}

void FileDownloadList::removeEnded()
{
    // downloads() returns a separate list, so m_downloads can shrink inside the loop.
    for (FileDownload *download : downloads()) {
        if (download->isRunning())
            continue;
        m_downloads.removeAll(download);
        Q_EMIT removed(download);
        download->deleteLater();
    }
    // Drops entries whose download was deleted elsewhere, which left a null QPointer.
    m_downloads.removeAll(nullptr);
}
