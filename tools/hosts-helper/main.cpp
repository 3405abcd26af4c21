// brindlemar-hosts-helper: changes the system's hosts file for the browser,
// run as root through pkexec. See HostsHelper.h.

#include "HostsHelper.h"

#include "store/HostsText.h"

#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#ifdef BRINDLEMAR_HOSTS_HELPER_TESTING
#include <csignal>
#endif

int main(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));

    QString folder = QString::fromLatin1(SystemHostsFolder);
    HostsWriteHooks hooks;
#ifdef BRINDLEMAR_HOSTS_HELPER_TESTING
    // The tests' own build, never installed: it works in the folder the
    // test names and can stop half way through the file the test names, so
    // that the test can kill it there.
    folder = QString::fromLocal8Bit(std::getenv("BRINDLEMAR_HOSTS_HELPER_FOLDER"));
    const QString pauseAt = QString::fromLocal8Bit(std::getenv("BRINDLEMAR_HOSTS_HELPER_PAUSE"));
    if (!pauseAt.isEmpty()) {
        hooks.halfWritten = [pauseAt](const QString &path) {
            if (QFileInfo(path).fileName() != pauseAt)
                return;
            std::fputs("half written\n", stdout);
            std::fflush(stdout);
            for (;;)
                ::pause();
        };
    }
#endif

    bool inputOk = false;
    const QByteArray input = HostsHelper::readInput(STDIN_FILENO, &inputOk);
    const HostsHelper::Outcome outcome = HostsHelper::run(arguments, folder, input, inputOk, hooks);
    if (!outcome.message.isEmpty())
        std::fprintf(stderr, "brindlemar-hosts-helper: %s\n", outcome.message.toLocal8Bit().constData());
    return outcome.exitCode;
}
