#include "base/FileUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
