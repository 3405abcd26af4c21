/*
 * Turns a path or a typed address into a URL and hands it to the desktop, answering false without
 * trying when the URL is invalid, as it is for empty input.
 */
#include "platform/desktop/DesktopOpener.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace {

bool handOver(const QUrl &url)
{
    return url.isValid() && QDesktopServices::openUrl(url);
}

} // namespace

QUrl desktopUrlForPath(const QString &path)
{
    if (path.isEmpty())
        return {};
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
}

QUrl desktopUrlForAddress(const QString &address)
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        return {};
    return QUrl::fromUserInput(trimmed);
}

bool QtDesktopOpener::openFile(const QString &path)
{
    return handOver(desktopUrlForPath(path));
}

bool QtDesktopOpener::openFolder(const QString &path)
{
    return handOver(desktopUrlForPath(path));
}

bool QtDesktopOpener::openAddress(const QString &address)
{
    return handOver(desktopUrlForAddress(address));
}
