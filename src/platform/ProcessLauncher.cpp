/*
 * Starts outside programs detached from this one and picks, from a list of candidates, a command
 * that the machine can run. findFirst() answers an empty command when no candidate is found, and
 * start() refuses an empty program.
 */
#include "platform/ProcessLauncher.h"

#include <QProcess>
#include <QStandardPaths>

bool QtProcessLauncher::start(const QString &program, const QStringList &arguments,
                              const QString &workingFolder)
{
    if (program.isEmpty())
        return false;
    // The program and argument list overload runs the program directly.
    return QProcess::startDetached(program, arguments, workingFolder);
}

LaunchCommand QtProcessLauncher::findFirst(const QList<LaunchCommand> &candidates) const
{
    for (const LaunchCommand &candidate : candidates) {
        if (!candidate.isEmpty() && !QStandardPaths::findExecutable(candidate.program).isEmpty())
            return candidate;
    }
    return {};
}

// The order is the preference: findFirst() takes the earliest one installed.
QList<LaunchCommand> proxySettingsCommands()
{
    return {
        {QStringLiteral("gnome-control-center"), {QStringLiteral("network")}},
        {QStringLiteral("systemsettings"), {QStringLiteral("kcm_proxy")}},
        {QStringLiteral("kcmshell5"), {QStringLiteral("proxy")}},
    };
}
