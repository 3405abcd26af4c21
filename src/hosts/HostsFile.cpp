/*
 * Reads a whole hosts file into a HostsFileContent, turning each obstacle it checks for into a
 * reason in the user's words. The path is examined before it is opened, and the size is tested
 * again on the bytes read.
 */
#include "hosts/HostsFile.h"

#include "store/HostsText.h"
#include "hosts/HostsTexts.h"

#include <QFile>
#include <QFileInfo>

namespace {

HostsFileContent unreadable(const QString &reason)
{
    return {HostsFileContent::State::Unreadable, {}, reason};
}

QString tooLarge()
{
    return QString::fromLatin1(HostsTexts::TooLargeToRead).arg(MaxHostsFileBytes / (1024 * 1024));
}

} // namespace

HostsFileContent readHostsFileContent(const QString &path)
{
    const QFileInfo info(path);
    // exists() follows links, so it is false for a link whose target is gone. isSymLink() keeps
    // such a link from counting as Absent: it goes on to open(), whose failure gives the reason.
    if (!info.exists() && !info.isSymLink())
        return {};
    if (info.exists() && !info.isFile())
        return unreadable(QString::fromLatin1(HostsTexts::NotARegularFile));
    if (info.size() > MaxHostsFileBytes)
        return unreadable(tooLarge());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return unreadable(file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return unreadable(file.errorString());
    // It may have grown since it was measured.
    if (bytes.size() > MaxHostsFileBytes)
        return unreadable(tooLarge());
    return {HostsFileContent::State::Read, bytes, {}};
}
