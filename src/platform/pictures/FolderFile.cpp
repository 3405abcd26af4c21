#include "platform/pictures/FolderFile.h"

#include "core/Descriptor.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace FolderFile {

namespace {

// A new file's permissions before the user's umask, as other programs make them.
constexpr mode_t NewFileMode = 0666;
constexpr int TriesForAHiddenName = 100;

QString systemReason(int error)
{
    return qt_error_string(error);
}

QString linkRefusal(const QString &name)
{
    return QStringLiteral("\"%1\" is a link, and nothing is written through a link").arg(name);
}

// The folder itself: a link in its place is not followed.
Descriptor openFolder(const QString &folder, QString *why)
{
    const QByteArray native = QFile::encodeName(folder);
    Descriptor fd(::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.valid()) {
        const int error = errno;
        struct stat st {};
        if (::lstat(native.constData(), &st) == 0 && S_ISLNK(st.st_mode))
            *why = linkRefusal(QFileInfo(folder).fileName());
        else
            *why = systemReason(error);
    }
    return fd;
}

// The hidden file the bytes go to before they take their name; it goes
// again unless it got one.
class PendingFile
{
public:
    explicit PendingFile(int folder) : m_folder(folder) {}
    ~PendingFile()
    {
        if (!m_name.isEmpty())
            ::unlinkat(m_folder, m_name.constData(), 0);
    }
    PendingFile(const PendingFile &) = delete;
    PendingFile &operator=(const PendingFile &) = delete;

    // Makes the file, fills it and syncs it; answers why that failed.
    QString write(const Fill &fill, std::optional<mode_t> mode);
    const char *name() const { return m_name.constData(); }
    void named() { m_name.clear(); }

private:
    int m_folder;
    QByteArray m_name;
};

QString PendingFile::write(const Fill &fill, std::optional<mode_t> mode)
{
    Descriptor fd;
    for (int i = 0; i < TriesForAHiddenName && !fd.valid(); ++i) {
        const QByteArray name = ".brindlemar-"
            + QByteArray::number(QRandomGenerator::global()->generate64(), 16) + ".part";
        fd.reset(::openat(m_folder, name.constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, NewFileMode));
        if (fd.valid())
            m_name = name;
        else if (errno != EEXIST)
            return systemReason(errno);
    }
    if (!fd.valid())
        return systemReason(EEXIST);
    if (mode && ::fchmod(fd.get(), *mode) != 0)
        return systemReason(errno);

    QFile file;
    if (!file.open(fd.get(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
        return file.errorString();
    QString why = fill(file);
    // What is still buffered is written now; a full disk shows here.
    if (why.isEmpty() && !file.flush())
        why = file.errorString();
    file.close();
    if (!why.isEmpty())
        return why;
    if (::fsync(fd.get()) != 0)
        return systemReason(errno);
    if (::close(fd.release()) != 0)
        return systemReason(errno);
    return {};
}

// Gives the written file `to` unless something holds that name: 0, or the
// reason (EEXIST for a name that is held).
int takeName(int folder, const char *from, const char *to)
{
    if (::renameat2(folder, from, folder, to, RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return errno;
    // A file system that cannot rename without replacing: a second name,
    // which a link takes only while it is free, then the hidden one goes.
    if (::linkat(folder, from, folder, to, 0) != 0)
        return errno;
    ::unlinkat(folder, from, 0);
    return 0;
}

QString pathIn(const QString &folder, const QString &name)
{
    return folder + QLatin1Char('/') + name;
}

} // namespace

Result replace(const QString &folder, const QString &name, const Fill &fill)
{
    Result result;
    const Descriptor dir = openFolder(folder, &result.why);
    if (!dir.valid())
        return result;
    const QByteArray native = QFile::encodeName(name);
    std::optional<mode_t> mode;
    struct stat st {};
    if (::fstatat(dir.get(), native.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(st.st_mode)) {
            result.why = linkRefusal(name);
            return result;
        }
        if (S_ISREG(st.st_mode))
            mode = st.st_mode & 07777;
    }
    PendingFile pending(dir.get());
    result.why = pending.write(fill, mode);
    if (!result.why.isEmpty())
        return result;
    if (::renameat(dir.get(), pending.name(), dir.get(), native.constData()) != 0) {
        result.why = systemReason(errno);
        return result;
    }
    pending.named();
    result.written = true;
    result.path = pathIn(folder, name);
    return result;
}

Result createNew(const QString &folder, const NameFor &nameFor, const Fill &fill)
{
    Result result;
    const Descriptor dir = openFolder(folder, &result.why);
    if (!dir.valid())
        return result;
    PendingFile pending(dir.get());
    result.why = pending.write(fill, std::nullopt);
    if (!result.why.isEmpty())
        return result;
    for (int turn = 1;; ++turn) {
        const QString name = nameFor(turn);
        if (name.isEmpty()) {
            result.why = QStringLiteral("every name the file may have is taken");
            return result;
        }
        const int error = takeName(dir.get(), pending.name(), QFile::encodeName(name).constData());
        if (error == 0) {
            pending.named();
            result.written = true;
            result.path = pathIn(folder, name);
            return result;
        }
        if (error != EEXIST) {
            result.why = systemReason(error);
            return result;
        }
    }
}

} // namespace FolderFile
