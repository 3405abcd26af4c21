/*
 * Builds the file paths and web addresses of the updates by joining text, without checking that a
 * file or an address exists.
 */
#include "update/UpdateFiles.h"

#include "store/BuildSettings.h"

#include <QFileInfo>

namespace UpdateFiles {

QString packageFile(const QString &programFolder)
{
    return programFolder + QStringLiteral("/Brindlemar.update.exe");
}

QString toolFile(const QString &programFolder)
{
    return programFolder + QStringLiteral("/ZOduzodo.exe");
}

QString fileName(const QString &path)
{
    return QFileInfo(path).fileName();
}

QString defaultUpdaterDownloadUrl()
{
    QString server = BuildSettings::downloadServer();
    // A server ending in "//" loses both slashes, so a single one stands before "download".
    while (server.endsWith(u'/'))
        server.chop(1);
    return server + QStringLiteral("/download/ZODUZODO.EXE");
}

QUrl signatureUrl(const QString &address)
{
    QUrl url(address);
    // startVerified takes the empty address as a reason to refuse the file.
    if (address.isEmpty() || !url.isValid())
        return {};
    url.setFragment({});
    // "/a.exe?x=1" becomes "/a.exe.minisig?x=1".
    url.setPath(url.path() + QStringLiteral(".minisig"));
    return url;
}

} // namespace UpdateFiles
