/*
 * Words a download's size and state for the user; a running download is described by its byte
 * counts, the other states by fixed words or the failure's reason.
 */
#include "platform/net/DownloadTexts.h"

#include "platform/net/FileDownloads.h"

#include <QLocale>

#include <algorithm>

namespace DownloadTexts {

QString size(qint64 bytes)
{
    // Negative counts show as zero. Units step by 1024 with one decimal, so 1536 bytes reads as
    // 1.5 kB in an English locale.
    return QLocale::system().formattedDataSize(std::max<qint64>(bytes, 0), 1,
                                               QLocale::DataSizeTraditionalFormat);
}

QString progress(const FileDownload &download)
{
    switch (download.state()) {
    case FileDownload::State::Completed:
        return QStringLiteral("Completed");
    case FileDownload::State::Cancelled:
        return QStringLiteral("Cancelled");
    case FileDownload::State::Failed:
        return QStringLiteral("Failed: ") + download.failure();
    // Only a running download leaves the switch and reaches the size texts below.
    case FileDownload::State::Running:
        break;
    }
    // The engine gives 0 (and a server without a length -1) for a size it
    // does not know.
    if (download.totalBytes() <= 0)
        return size(download.receivedBytes());
    return QStringLiteral("%1 of %2").arg(size(download.receivedBytes()), size(download.totalBytes()));
}

} // namespace DownloadTexts
