/*
 * Reads both files in full before writing either, so a refusal at that stage leaves them untouched
 * and the old backup is at hand if it must be restored. readExisting() supplies bytes and
 * ownership, and replaceFile() does each replacement, working through descriptors of the folder
 * and the new file. Errors travel as HostsWriteResult values that carry the path concerned, and a
 * step runs only when the one before it succeeded, except for restoring the backup.
 */
#include "store/HostsWrite.h"

#include "core/Descriptor.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Fault = HostsWriteResult::Fault;

constexpr mode_t NewFileMode = 0644;

// Takes the error number as an argument because later system calls, such as those that clean up,
// may change errno.
HostsWriteResult failure(int error, const QString &path)
{
    const Fault fault = (error == EACCES || error == EPERM) ? Fault::NoPermission : Fault::Failed;
    return {fault, error, path};
}

// Who owns a file and how it may be used; a new file's when none is there.
struct Ownership
{
    uid_t uid = ::geteuid();
    gid_t gid = ::getegid();
    mode_t mode = NewFileMode;
    bool fromFile = false;

    static Ownership of(const struct stat &st)
    {
        // The mask keeps the permission, set-id and sticky bits and drops the file type, which
        // fchmod() does not take.
        return {st.st_uid, st.st_gid, static_cast<mode_t>(st.st_mode & 07777), true};
    }
};

// A file as it stands: absent, or a regular file with its bytes.
struct Existing
{
    bool present = false;
    struct stat st {};
    QByteArray bytes;
};

// Returns a result only for a refusal. Nothing returned means success, and `out->present` then
// tells a file that was read from one that is absent. `out` is filled only after the whole file
// has been read.
std::optional<HostsWriteResult> readExisting(const QString &path, Existing *out)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    // lstat() looks at the name itself, so a symbolic link is refused as no regular file rather
    // than judged by its target.
    if (::lstat(native.constData(), &st) != 0) {
        if (errno == ENOENT)
            return std::nullopt;
        return failure(errno, path);
    }
    if (!S_ISREG(st.st_mode))
        return HostsWriteResult{Fault::NotAFile, 0, path};
    // The name may have been swapped for a link since; never follow one.
    Descriptor fd(::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    // O_NOFOLLOW reports a link as ELOOP. O_NONBLOCK keeps the open from waiting for a writer
    // should the name now be a pipe.
    if (!fd.valid())
        return errno == ELOOP ? HostsWriteResult{Fault::NotAFile, 0, path} : failure(errno, path);
    // Asked again of the open descriptor, so that owner, mode and bytes all belong to the same
    // file.
    if (::fstat(fd.get(), &st) != 0)
        return failure(errno, path);
    if (!S_ISREG(st.st_mode))
        return HostsWriteResult{Fault::NotAFile, 0, path};
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return failure(errno, path);
        if (got == 0)
            break;
        bytes.append(buffer, got);
    }
    out->present = true;
    out->st = st;
    out->bytes = std::move(bytes);
    return std::nullopt;
}

// write() may take fewer bytes than offered, so the rest is offered again until none is left; a
// signal only repeats the call. A size of 0 succeeds without writing.
bool writeAll(int fd, const char *data, qsizetype size)
{
    while (size > 0) {
        const ssize_t put = ::write(fd, data, static_cast<size_t>(size));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        data += put;
        size -= put;
    }
    return true;
}

// For "hosts" this gives ".hosts.new-" and a random number in hex. The leading dot hides the file
// from fileIsPresent() as well.
QByteArray temporaryName(const QByteArray &base)
{
    return '.' + base + ".new-" + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
}

// Gives an unnamed file a hidden name in the folder, so it can be renamed
// over the file it replaces. Without the right to link by descriptor the
// process's own view of it in /proc serves.
bool nameUnnamed(int fd, int folder, const QByteArray &name)
{
    if (::linkat(fd, "", folder, name.constData(), AT_EMPTY_PATH) == 0)
        return true;
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    // linkat() never replaces an existing name; a taken one fails with EEXIST, on which the caller
    // tries another. When both ways fail, errno is that of this second call.
    return ::linkat(AT_FDCWD, self.constData(), folder, name.constData(), AT_SYMLINK_FOLLOW) == 0;
}

HostsWriteResult replaceFile(const QString &path, const QByteArray &bytes, const Ownership &owner,
                             const HostsWriteHooks &hooks)
{
    const QFileInfo info(path);
    const QByteArray folderName = QFile::encodeName(info.absolutePath());
    const QByteArray base = QFile::encodeName(info.fileName());
    // The folder is opened once and names are resolved against it, so the new file and the rename
    // stay in one folder even if its path changes meanwhile.
    Descriptor folder(::open(folderName.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid())
        return failure(errno, path);

    QByteArray name; // the hidden name of a named new file, once it has one
    // Mode 0600 keeps others out of the new file until it is complete and gets its final mode.
    Descriptor file(::openat(folder.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    const bool unnamed = file.valid();
    if (!unnamed) {
        // With these errors a named file could not be created either, so the fallback is not
        // tried.
        if (errno == EACCES || errno == EPERM || errno == EROFS)
            return failure(errno, path);
        // The file system keeps no unnamed files: a hidden one stands in.
        for (int attempt = 0; attempt < 16 && !file.valid(); ++attempt) {
            name = temporaryName(base);
            // O_EXCL makes sure the file is a new one; a name already taken costs one of the 16
            // attempts.
            file.reset(::openat(folder.get(), name.constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
            if (!file.valid() && errno != EEXIST)
                return failure(errno, path);
        }
        if (!file.valid())
            return failure(EEXIST, path);
    }
    // Removes the hidden file, if it has a name by now, before reporting. An unnamed file needs no
    // removal: it goes when its descriptor is closed.
    const auto fail = [&](int error) {
        if (!name.isEmpty())
            ::unlinkat(folder.get(), name.constData(), 0);
        return failure(error, path);
    };

    // Written in two parts so that the hook can run between them: 5 bytes go out as 2 and then 3.
    const qsizetype half = bytes.size() / 2;
    if (!writeAll(file.get(), bytes.constData(), half))
        return fail(errno);
    if (hooks.halfWritten)
        hooks.halfWritten(path);
    if (!writeAll(file.get(), bytes.constData() + half, bytes.size() - half))
        return fail(errno);

    struct stat st {};
    if (::fstat(file.get(), &st) != 0)
        return fail(errno);
    // An owner that cannot be given ends the replacement, so the file does not change hands
    // unnoticed.
    if ((st.st_uid != owner.uid || st.st_gid != owner.gid)
        && ::fchown(file.get(), owner.uid, owner.gid) != 0)
        return fail(errno);
    // The mode follows the owner because changing the owner can clear set-id bits, and fchmod() is
    // not narrowed by the umask. The sync precedes the rename, so the final name does not come to
    // stand for text that is not yet on disk.
    if (::fchmod(file.get(), owner.mode) != 0 || ::fsync(file.get()) != 0)
        return fail(errno);

    if (unnamed) {
        bool named = false;
        for (int attempt = 0; attempt < 16 && !named; ++attempt) {
            name = temporaryName(base);
            named = nameUnnamed(file.get(), folder.get(), name);
            if (!named && errno != EEXIST) {
                // The name tried was not given to this file, so it is forgotten; otherwise fail()
                // could remove a file that belongs to someone else.
                name.clear();
                return fail(errno);
            }
        }
        if (!named) {
            name.clear();
            return fail(EEXIST);
        }
    }
    // Within one folder the rename swaps the files in a single step: a reader opens either the old
    // file or the new one.
    if (::renameat(folder.get(), name.constData(), folder.get(), base.constData()) != 0)
        return fail(errno);
    // The rename itself must reach the disk before the next file is touched.
    ::fsync(folder.get());
    return {};
}

} // namespace

// An absent file is no fault and gives empty bytes. On a refusal `*bytes` keeps what it held.
HostsWriteResult readHostsFileBytes(const QString &path, QByteArray *bytes)
{
    Existing file;
    if (const auto refused = readExisting(path, &file))
        return *refused;
    *bytes = std::move(file.bytes);
    return {};
}

HostsWriteResult writeHostsChange(HostsChange change, const QString &backupPath,
                                  const QString &hostsPath, const QByteArray &hostsText,
                                  const HostsWriteHooks &hooks)
{
    Existing hosts;
    if (const auto refused = readExisting(hostsPath, &hosts))
        return *refused;
    Existing backup;
    if (const auto refused = readExisting(backupPath, &backup))
        return *refused;

    const Ownership hostsOwner = hosts.present ? Ownership::of(hosts.st) : Ownership();
    const Ownership backupOwner = backup.present ? Ownership::of(backup.st) : hostsOwner;

    // A save always writes the backup, even when no hosts file exists yet; a reset does so only
    // when there is one to keep.
    const bool backingUp = change == HostsChange::Save || hosts.present;
    if (backingUp) {
        const QByteArray &kept = change == HostsChange::Save ? hostsText : hosts.bytes;
        const HostsWriteResult written = replaceFile(backupPath, kept, backupOwner, hooks);
        // The hosts file has not been touched at this point, so there is nothing to put back.
        if (!written.ok())
            return written;
    }

    const HostsWriteResult written = replaceFile(hostsPath, hostsText, hostsOwner, hooks);
    // The restore runs without hooks and its own outcome is not reported: the caller gets the
    // hosts file's failure. A backup that did not exist before is removed again.
    if (!written.ok() && backingUp) {
        // Every file as it was: the backup goes back to its former self.
        if (backup.present)
            replaceFile(backupPath, backup.bytes, backupOwner, {});
        else
            ::unlink(QFile::encodeName(backupPath).constData());
    }
    return written;
}
