/*
 * Tries a hosts change in this process first and turns to the helper under pkexec only when that
 * attempt ends in NoPermission. Both ways meet in the two outcomeOf overloads, which turn a write
 * result or a finished process into the one HostsWriteOutcome that goes to done. The object keeps
 * no state between calls.
 */
#include "hosts/HostsWriter.h"

#include "platform/desktop/ProcessLauncher.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstring>

namespace {

constexpr int PkexecCancelled = 126; // the user dismissed the request
constexpr int PkexecRefused = 127;   // not authorised, or pkexec failed

const QString Pkexec = QStringLiteral("pkexec");

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

HostsWriteOutcome outcomeOf(const HostsWriteResult &result)
{
    switch (result.fault) {
    case HostsWriteResult::Fault::None:
        return {};
    case HostsWriteResult::Fault::NotAFile:
        return {HostsWriteOutcome::End::NotAFile, result.path};
    case HostsWriteResult::Fault::NoPermission:
        return {HostsWriteOutcome::End::NoRight, {}};
    case HostsWriteResult::Fault::Failed:
        break;
    }
    // Error 28 on Linux, for example, gives the path followed by ": No space left on device".
    return {HostsWriteOutcome::End::Failed, result.path + QStringLiteral(": ") + systemError(result.error)};
}

// What the helper says on standard error, without its name.
QString helperMessage(const QByteArray &errorOutput)
{
    // Only the first line is kept, since the text becomes the detail of a single message.
    QString message = QString::fromLocal8Bit(errorOutput).section(u'\n', 0, 0).trimmed();
    const QString prefix = QStringLiteral("brindlemar-hosts-helper: ");
    if (message.startsWith(prefix))
        message.remove(0, prefix.size());
    return message.left(300);
}

HostsWriteOutcome outcomeOf(const RunOutcome &run)
{
    using End = HostsWriteOutcome::End;
    // This comes before the switch because an exit code means nothing for a process that never
    // started or crashed.
    if (!run.started || run.crashed)
        return {End::HelperDidNotRun, {}};
    switch (run.exitCode) {
    case 0:
        return {};
    case PkexecCancelled:
        return {End::RightCancelled, {}};
    case PkexecRefused:
        return {End::RightRefused, {}};
    // pkexec passes on the helper's own exit code, so the helper must keep 126 and 127 free for
    // pkexec.
    default:
        return {End::Failed, helperMessage(run.errorOutput)};
    }
}

} // namespace

HostsWriter::HostsWriter(ProcessLauncher &launcher, const QString &helper,
                         const QString &helperFolder)
    : m_launcher(&launcher)
    , m_helper(helper)
    , m_helperFolder(helperFolder)
{
}

QString HostsWriter::installedHelper()
{
    // A program in /usr/bin looks in /usr/libexec/brindlemar.
    const QFileInfo helper(QCoreApplication::applicationDirPath()
                           + QStringLiteral("/../libexec/brindlemar/brindlemar-hosts-helper"));
    // pkexec finds the helper's rule by its real path.
    return helper.isFile() && helper.isExecutable() ? helper.canonicalFilePath() : QString();
}

void HostsWriter::write(const HostsPaths &paths, HostsChange change, const QByteArray &hostsText,
                        QObject *context, const Done &done) const
{
    const QString &backup = change == HostsChange::Save ? paths.saveBackup : paths.resetBackup;
    const HostsWriteResult result = writeHostsChange(change, backup, paths.hosts, hostsText);
    // Success and every other fault are final here, so done runs before write returns.
    if (result.fault != HostsWriteResult::Fault::NoPermission) {
        done(outcomeOf(result));
        return;
    }

    // The helper writes the system's hosts file only, and needs pkexec.
    const bool helped = !m_helper.isEmpty() && paths == HostsPaths::in(m_helperFolder)
        && !m_launcher->findFirst({{Pkexec, {}}}).isEmpty();
    if (!helped) {
        done({HostsWriteOutcome::End::NoRight, {}});
        return;
    }
    // The order matters: pkexec reads its own options up to the program's path and hands the rest
    // to that program.
    const QStringList arguments{
        // Only the desktop's own agent may ask: the browser has no terminal.
        QStringLiteral("--disable-internal-agent"),
        m_helper,
        change == HostsChange::Save ? QStringLiteral("save") : QStringLiteral("reset"),
        backup,
        paths.hosts,
    };
    // The lambda holds its own copy of done, because the caller's may be gone when the helper
    // ends.
    m_launcher->run(Pkexec, arguments, hostsText, context,
                   [done](const RunOutcome &run) { done(outcomeOf(run)); });
}
