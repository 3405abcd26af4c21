#include "core/FileWrite.h"

#include "core/Descriptor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int NameMax = NAME_MAX;
constexpr int LinkDepth = 40;
constexpr int NameTries = 100;
const char TagLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
const QByteArray PartSuffix = QByteArrayLiteral(".part");

FileWriteOutcome failed(int error, FileWriteOutcome::Place place = FileWriteOutcome::Place::File)
{
    return {error != 0 ? error : EIO, place};
}

int openRetrying(const QByteArray &path, int flags, mode_t mode = 0)
{
    int fd;
    do {
        fd = ::open(path.constData(), flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// 0, or the errno of the failed write.
int writeAll(int fd, QByteArrayView bytes)
{
    const char *at = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, at, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        // The next write then gives the reason (a full disk, the size limit).
        at += written;
        left -= written;
    }
    return 0;
}

// 0, or the errno of a failed sync of the file's bytes (and its size). A
// file system that cannot sync at all has nothing more to give.
int syncFile(int fd)
{
    int result;
    do {
        result = ::fdatasync(fd);
    } while (result != 0 && errno == EINTR);
    if (result == 0 || errno == EINVAL || errno == ENOTSUP)
        return 0;
    return errno;
}

// The path a write of `path` must replace: the final target of a chain of
// symbolic links, so that the link itself stays.
QString finalTarget(const QString &path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < LinkDepth && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.filePath();
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The folder's entry of the temporary file: "." + name + "." + tag +
// ".part", the name cut (never inside a character) so that the whole stays
// within the longest name a folder takes.
QByteArray partialName(const QByteArray &name)
{
    QByteArray tag(6, Qt::Uninitialized);
    for (char &c : tag)
        c = TagLetters[QRandomGenerator::global()->bounded(int(sizeof(TagLetters) - 1))];
    const qsizetype room = NameMax - 1 - 1 - tag.size() - PartSuffix.size();
    qsizetype keep = std::min(name.size(), room);
    while (keep > 0 && keep < name.size() && (uchar(name.at(keep)) & 0xC0) == 0x80)
        --keep;
    return '.' + name.left(keep) + '.' + tag + PartSuffix;
}

// Makes the temporary file beside `target` and takes its lock. A file that
// another run is about to remove as stale (its lock is taken, or its name
// no longer leads to it) is left to that run, and another name is tried.
int makePartial(const QByteArray &folder, const QByteArray &name, mode_t mode, QByteArray &partial,
                FileWriteOutcome &outcome)
{
    for (int tries = 0; tries < NameTries; ++tries) {
        partial = folder + '/' + partialName(name);
        const int fd = openRetrying(partial, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            outcome = failed(errno, FileWriteOutcome::Place::Folder);
            return -1;
        }
        struct stat opened {}, named {};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0
            && ::lstat(partial.constData(), &named) == 0 && sameFile(opened, named))
            return fd;
        ::close(fd);
    }
    outcome = failed(EEXIST, FileWriteOutcome::Place::Folder);
    return -1;
}

} // namespace

namespace FileWrite {

FileWriteOutcome replaceWhole(const QString &path, QByteArrayView bytes, Links links)
{
    const QString target = links == Links::Follow ? finalTarget(path) : path;
    const QFileInfo info(target);
    const QByteArray targetName = QFile::encodeName(target);
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    const QByteArray name = QFile::encodeName(info.fileName());

    struct stat existing {};
    // A link that is to be replaced is looked at itself, not its target.
    const bool exists = (links == Links::Follow ? ::stat(targetName.constData(), &existing)
                                                : ::lstat(targetName.constData(), &existing))
        == 0;
    if (exists && S_ISDIR(existing.st_mode))
        return failed(EISDIR);
    if (exists && S_ISREG(existing.st_mode)) {
        // A file the user made read-only stays as it is, though its folder
        // would let it be replaced.
        if (::faccessat(AT_FDCWD, targetName.constData(), W_OK, AT_EACCESS) != 0)
            return failed(errno);
    }

    // Until it takes the old file's permissions, nobody else may read it.
    FileWriteOutcome outcome;
    QByteArray partial;
    Descriptor fd(makePartial(folder, name, exists ? 0600 : 0666, partial, outcome));
    if (fd.get() < 0)
        return outcome;

    int error = writeAll(fd.get(), bytes);
    if (error == 0)
        error = syncFile(fd.get());
    if (error == 0 && exists && S_ISREG(existing.st_mode))
        ::fchmod(fd.get(), existing.st_mode & 07777);
    if (error == 0 && ::rename(partial.constData(), targetName.constData()) != 0)
        outcome = failed(errno, FileWriteOutcome::Place::Folder);
    else if (error != 0)
        outcome = failed(error);
    if (!outcome.done()) {
        ::unlink(partial.constData());
        return outcome;
    }
    // The lock on the file goes with the descriptor, after the rename. The
    // folder is not synced: the rename reaches the disk with the file
    // system's next commit, and until then the old file is there, whole.
    return outcome;
}

FileWriteOutcome appendWhole(const QString &path, QByteArrayView bytes, bool createOnly, bool sync)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat before {};
    const bool existed = ::stat(name.constData(), &before) == 0;
    const int flags = O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_CLOEXEC | (createOnly ? O_EXCL : 0);
    Descriptor fd(openRetrying(name, flags, 0666));
    if (fd.get() < 0) {
        // Making a file is the folder's business; opening one, the file's.
        const bool making = !existed && errno != EEXIST && errno != EISDIR;
        return failed(errno, making ? FileWriteOutcome::Place::Folder : FileWriteOutcome::Place::File);
    }
    struct stat opened {};
    if (::fstat(fd.get(), &opened) != 0)
        return failed(errno);
    const bool made = createOnly || !existed;
    int error = writeAll(fd.get(), bytes);
    if (error == 0 && sync)
        error = syncFile(fd.get());
    if (error == 0)
        return {};
    // Never a cut line for the next reader, nor a new file holding one.
    if (made && opened.st_size == 0)
        ::unlink(name.constData());
    else
        ::ftruncate(fd.get(), opened.st_size);
    return failed(error);
}

bool isPartialWriteName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^\\..+\\.[A-Za-z0-9]{6}\\.part$"),
                                            QRegularExpression::DotMatchesEverythingOption);
    return pattern.match(name).hasMatch();
}

int removeStalePartialWrites(const QString &folder)
{
    int removed = 0;
    const QStringList names =
        QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        if (!isPartialWriteName(name))
            continue;
        const QByteArray path = QFile::encodeName(QDir(folder).filePath(name));
        struct stat seen {};
        if (::lstat(path.constData(), &seen) != 0 || !S_ISREG(seen.st_mode) || seen.st_uid != ::geteuid())
            continue;
        Descriptor fd(openRetrying(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat opened {};
        if (fd.get() < 0 || ::fstat(fd.get(), &opened) != 0 || !sameFile(seen, opened))
            continue;
        // A writer that still runs holds the lock until its rename.
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        struct stat named {};
        if (::lstat(path.constData(), &named) == 0 && sameFile(named, opened) && ::unlink(path.constData()) == 0)
            ++removed;
    }
    return removed;
}

} // namespace FileWrite
