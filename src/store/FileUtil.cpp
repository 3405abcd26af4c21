#include "store/FileUtil.h"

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

bool fileIsPresent(const QString &path)
{
    if (path.isEmpty() || isHiddenName(path))
        return false;
    // isFile() holds only for regular files (and links to them).
    return QFileInfo(path).isFile();
}

bool pathIsPresent(const QString &path)
{
    if (path.isEmpty() || isHiddenName(path))
        return false;
    const QFileInfo info(path);
    return info.isDir() || info.isFile();
}

void deleteIfPresent(const QString &path)
{
    if (fileIsPresent(path))
        QFile::remove(path);
}

bool replaceFileWhole(const QString &path, const QByteArray &bytes, QString *why)
{
    QSaveFile file(path);
    // A short write is no error to QSaveFile, nor is a failed flush of what
    // it buffered (a full disk under a small file): either way it would
    // commit the cut file.
    const bool done = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()
        && file.flush() && file.commit();
    if (!done && why)
        *why = file.errorString();
    return done;
}
