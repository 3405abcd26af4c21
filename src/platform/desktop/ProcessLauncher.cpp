#include "platform/desktop/ProcessLauncher.h"

#include <QPointer>
#include <QProcess>
#include <QStandardPaths>

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <vector>

#include <csignal>

#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Run in the child between fork and exec, so that a program started from
// here begins as it would from the desktop: every file this program has
// open beyond the standard three closes at the exec (it holds none of the
// web engine's files and sockets), and every signal has its default action
// and none is blocked (this program ignores some, such as a broken pipe and
// a file grown past its limit, which an exec would pass on). Only calls
// that are safe after a fork.
void prepareChildForExec()
{
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    ::sigemptyset(&standard.sa_mask);
    for (int signal = 1; signal < NSIG; ++signal) {
        if (signal != SIGKILL && signal != SIGSTOP)
            ::sigaction(signal, &standard, nullptr);
    }
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0)
        return;
    const long limit = ::sysconf(_SC_OPEN_MAX);
    const int last = limit > 0 && limit < 65536 ? int(limit) : 65536;
    for (int fd = 3; fd < last; ++fd) {
        const int flags = ::fcntl(fd, F_GETFD);
        if (flags != -1 && !(flags & FD_CLOEXEC))
            ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
    }
}

// Starts the program in a session of its own, not as this program's child,
// so it outlives this one and leaves no process behind for it to wait for:
// a child starts it and ends at once. True once the exec has happened.
// (QProcess::startDetached of Qt 6.4 passes every open file on.)
bool startDetachedClosingFiles(const QByteArray &path, const QList<QByteArray> &arguments,
                               const QByteArray &folder)
{
    // Everything the children need is made before the fork.
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(path.constData()));
    for (const QByteArray &argument : arguments)
        argv.push_back(const_cast<char *>(argument.constData()));
    argv.push_back(nullptr);
    // The exec's outcome: nothing read means it ran, an errno that it failed.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return false;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return false;
    }
    if (child == 0) {
        ::setsid();
        if (::fork() == 0) {
            prepareChildForExec();
            if (folder.isEmpty() || ::chdir(folder.constData()) == 0)
                ::execv(argv[0], argv.data());
            const int error = errno;
            (void)!::write(report[1], &error, sizeof error);
        }
        ::_exit(0);
    }
    ::close(report[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got = 0;
    do {
        got = ::read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    return got == 0;
}

} // namespace

bool QtProcessLauncher::start(const QString &program, const QStringList &arguments,
                              const QString &workingFolder)
{
    if (program.isEmpty())
        return false;
    // The program and its arguments, run directly, through no shell.
    const QString path = program.contains(QLatin1Char('/')) ? QFileInfo(program).absoluteFilePath()
                                                            : QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return false;
    QList<QByteArray> encoded;
    for (const QString &argument : arguments)
        encoded.append(argument.toLocal8Bit());
    return startDetachedClosingFiles(QFile::encodeName(path), encoded, QFile::encodeName(workingFolder));
}

void QtProcessLauncher::run(const QString &program, const QStringList &arguments,
                            const QByteArray &input, QObject *context,
                            std::function<void(const RunOutcome &)> done)
{
    // Not a child of context: the process must outlive it.
    auto *process = new QProcess;
    process->setProcessChannelMode(QProcess::SeparateChannels);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setChildProcessModifier(prepareChildForExec);
    const QPointer<QObject> asker(context);
    const auto finish = [process, asker, done](const RunOutcome &outcome) {
        process->deleteLater();
        if (asker && done)
            done(outcome);
    };
    QObject::connect(process, &QProcess::finished, process,
                     [process, finish](int exitCode, QProcess::ExitStatus status) {
                         finish({true, status == QProcess::CrashExit, exitCode,
                                 process->readAllStandardError()});
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [finish](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart)
                             finish({});
                     });
    process->start(program, arguments);
    if (process->state() == QProcess::NotRunning)
        return; // reported already
    // Written once the program runs; its end of the input closes after it.
    process->write(input);
    process->closeWriteChannel();
}

LaunchCommand QtProcessLauncher::findFirst(const QList<LaunchCommand> &candidates) const
{
    for (const LaunchCommand &candidate : candidates) {
        if (!candidate.isEmpty() && !QStandardPaths::findExecutable(candidate.program).isEmpty())
            return candidate;
    }
    return {};
}

QList<LaunchCommand> proxySettingsCommands()
{
    return {
        {QStringLiteral("gnome-control-center"), {QStringLiteral("network")}},
        {QStringLiteral("systemsettings"), {QStringLiteral("kcm_proxy")}},
        {QStringLiteral("kcmshell5"), {QStringLiteral("proxy")}},
    };
}
