#include "app/FileUtil.h"

#include "app/BuildSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// The name's own leading "." hides it; "." and ".." name folders, not
// hidden entries.
bool isHiddenName(const QString &path)
{
    const QString name = QFileInfo(QDir::cleanPath(path)).fileName();
    return name.startsWith(u'.') && name != u"." && name != u"..";
}

} // namespace

bool FileIsPresent(const QString &path)
{
    if (path.isEmpty() || isHiddenName(path))
        return false;
    // isFile() holds only for regular files (and links to them).
    return QFileInfo(path).isFile();
}

bool PathIsPresent(const QString &path)
{
    if (path.isEmpty() || isHiddenName(path))
        return false;
    const QFileInfo info(path);
    return info.isDir() || info.isFile();
}

void DeleteIfPresent(const QString &path)
{
    if (FileIsPresent(path))
        QFile::remove(path);
}

bool WriteUpdateConfig(const QString &programFolder, const QString &source, const QString &exe)
{
    const QString folder = programFolder + u'/';
    const QString config = folder + QStringLiteral("UPDATE.CFG");
    DeleteIfPresent(folder + QStringLiteral("TRUB.EXE"));
    DeleteIfPresent(folder + QStringLiteral("UPDATER.EXE"));
    DeleteIfPresent(config);

    const QString target = exe + QStringLiteral(".EXE");
    const QString text = source + u'|' + target + QStringLiteral("\r\n")
        + BuildSettings::httpsDownloadFolder() + target + u'|' + target + QStringLiteral("\r\n");

    // The updater must never find half a file.
    QSaveFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A short write (a full disk) is no error to QSaveFile; it would commit
    // the cut file.
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size())
        file.cancelWriting();
    return file.commit();
}
