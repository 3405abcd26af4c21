/*
 * Opens the sidecar and waits in flock until the lock is granted; a failure of either leaves
 * isLocked() false, which the caller must check. Each object opens the sidecar anew, so two in one
 * process exclude each other as two processes do.
 */
#include "core/FileLock.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

QString FileLock::sidecarPath(const QString &path)
{
    const QFileInfo info(path);
    return info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".lock");
}

FileLock::FileLock(const QString &path, Mode mode, bool createSidecar)
{
    const QByteArray sidecar = QFile::encodeName(sidecarPath(path));
    // O_CLOEXEC keeps a started program from inheriting the descriptor and holding the lock on.
    const int flags = O_RDWR | O_CLOEXEC | (createSidecar ? O_CREAT : 0);
    int fd;
    do {
        fd = ::open(sidecar.constData(), flags, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return;

    const int operation = mode == Mode::Exclusive ? LOCK_EX : LOCK_SH;
    int result;
    do {
        result = ::flock(fd, operation);
    } while (result < 0 && errno == EINTR);
    if (result < 0) {
        ::close(fd);
        return;
    }
    m_fd = fd;
}

FileLock::~FileLock()
{
    if (m_fd >= 0)
        ::close(m_fd); // closing the descriptor releases the lock
}
