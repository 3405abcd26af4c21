#include "store/FileUtil.h"

#include "core/FileWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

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
    const FileWriteOutcome outcome = FileWrite::replaceWhole(path, bytes);
    if (!outcome.done() && why)
        *why = writeProblemText(outcome);
    return outcome.done();
}

bool replaceFileWholeNotLinked(const QString &path, const QByteArray &bytes, QString *why)
{
    const FileWriteOutcome outcome = FileWrite::replaceWhole(path, bytes, FileWrite::Links::Replace);
    if (!outcome.done() && why)
        *why = writeProblemText(outcome);
    return outcome.done();
}

bool appendFileWhole(const QString &path, const QByteArray &bytes, bool sync, QString *why)
{
    const FileWriteOutcome outcome = FileWrite::appendWhole(path, bytes, false, sync);
    if (!outcome.done() && why)
        *why = writeProblemText(outcome);
    return outcome.done();
}

bool createFileWhole(const QString &path, const QByteArray &bytes, QString *why)
{
    const FileWriteOutcome outcome = FileWrite::appendWhole(path, bytes, true, false);
    if (!outcome.done() && why)
        *why = writeProblemText(outcome);
    return outcome.done();
}

QString writeProblemText(const FileWriteOutcome &outcome)
{
    const bool inFolder = outcome.place == FileWriteOutcome::Place::Folder;
    switch (outcome.error) {
    case ENOSPC:
        return QStringLiteral("there is no space left on the disk");
    case EDQUOT:
        return QStringLiteral("the disk space allowed to this user is used up");
    case EFBIG:
        return QStringLiteral("the file would grow past the file size limit that ulimit -f sets for this program");
    case EACCES:
    case EPERM:
        return inFolder ? QStringLiteral("there is no permission to write in its folder")
                        : QStringLiteral("there is no permission to write to the file");
    case EROFS:
        return QStringLiteral("the disk that holds it is read-only");
    case ENOENT:
        return QStringLiteral("its folder does not exist");
    case ENOTDIR:
        return QStringLiteral("part of its path is not a folder");
    case EISDIR:
        return QStringLiteral("a folder of that name is in the way");
    case EEXIST:
        return QStringLiteral("a file of that name is in the way");
    case ENAMETOOLONG:
        return QStringLiteral("its name or path is too long");
    case ELOOP:
        return QStringLiteral("its path goes through too many symbolic links");
    case EIO:
        return QStringLiteral("the disk reported a read or write error");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("too many files are open");
    case ENOMEM:
        return QStringLiteral("the system is out of memory");
    case ETXTBSY:
    case EBUSY:
        return QStringLiteral("the file is in use");
    default:
        return QStringLiteral("the system reports: %1").arg(QString::fromLocal8Bit(std::strerror(outcome.error)));
    }
}
