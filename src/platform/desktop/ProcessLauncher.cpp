#include "platform/desktop/ProcessLauncher.h"

#include <QPointer>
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

void QtProcessLauncher::run(const QString &program, const QStringList &arguments,
                            const QByteArray &input, QObject *context,
                            std::function<void(const RunOutcome &)> done)
{
    // Not a child of context: the process must outlive it.
    auto *process = new QProcess;
    process->setProcessChannelMode(QProcess::SeparateChannels);
    process->setStandardOutputFile(QProcess::nullDevice());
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
