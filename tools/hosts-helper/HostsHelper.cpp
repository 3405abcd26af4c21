/*
 * Checks a request to save or reset the hosts file and, if it passes, hands it on to be written.
 * readInput collects the new text and reports a read error through a flag, which the caller passes
 * to run. There the arguments, the paths and the text are checked in that order, and nothing is
 * written until all have passed. Each refusal or failure becomes an exit code with a message.
 */
#include "HostsHelper.h"

#include "store/HostsText.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace HostsHelper {

namespace {

// Gives an empty text when there is no fault.
QString textFault(const HostsTextCheck &check)
{
    const QString line = QStringLiteral("line %1 ").arg(check.line);
    switch (check.fault) {
    case HostsTextFault::None:
        break;
    case HostsTextFault::TooLarge:
        return QStringLiteral("the new text is larger than %1 bytes").arg(MaxHostsFileBytes);
    case HostsTextFault::NotUtf8:
        return line + QStringLiteral("is not UTF-8 text");
    case HostsTextFault::ControlCharacter:
        return line + QStringLiteral("holds a control character");
    case HostsTextFault::NotAnEntry:
        return line + QStringLiteral("is neither a comment nor an address with a name");
    case HostsTextFault::UnendedLine:
        return line + QStringLiteral("has no line end; the text may be cut");
    }
    return {};
}

} // namespace

QByteArray readInput(int fd, bool *readOk)
{
    QByteArray input;
    char buffer[65536];
    *readOk = true;
    while (input.size() <= MaxHostsFileBytes) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // A signal broke in before any byte came, so the read is simply repeated.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            *readOk = false;
            // The bytes read so far are still returned; the flag is what makes run refuse them.
            break;
        }
        if (got == 0)
            break;
        input.append(buffer, got);
    }
    return input;
}

Outcome run(const QStringList &arguments, const QString &folder, const QByteArray &input,
            bool inputOk, const HostsWriteHooks &hooks)
{
    // The count is tested first, since the indexing after it needs three arguments.
    if (arguments.size() != 3
        || (arguments[0] != QLatin1String("save") && arguments[0] != QLatin1String("reset")))
        return {HostsHelperExit::Usage, QStringLiteral("usage: brindlemar-hosts-helper save|reset BACKUP HOSTS")};

    const HostsChange change =
        arguments[0] == QLatin1String("save") ? HostsChange::Save : HostsChange::Reset;
    const HostsPaths allowed = HostsPaths::in(folder);
    // The backup must fit the change: a save that names the reset backup is refused.
    const QString &backup = change == HostsChange::Save ? allowed.saveBackup : allowed.resetBackup;
    // Compared as plain text, so another spelling of the same path, such as one with a doubled
    // slash, is refused too.
    if (arguments[1] != backup)
        return {HostsHelperExit::PathRefused, QStringLiteral("the backup must be %1").arg(backup)};
    if (arguments[2] != allowed.hosts)
        return {HostsHelperExit::PathRefused, QStringLiteral("the hosts file must be %1").arg(allowed.hosts)};

    if (!inputOk)
        return {HostsHelperExit::InputRefused, QStringLiteral("the new text could not be read")};
    if (const HostsTextCheck check = checkHostsText(input); !check.ok())
        return {HostsHelperExit::InputRefused, textFault(check)};

    const HostsWriteResult written = writeHostsChange(change, backup, allowed.hosts, input, hooks);
    switch (written.fault) {
    case HostsWriteResult::Fault::None:
        // A default Outcome: exit code Done and no message.
        return {};
    case HostsWriteResult::Fault::NotAFile:
        return {HostsHelperExit::NotAFile, QStringLiteral("%1 is not a regular file").arg(written.path)};
    case HostsWriteResult::Fault::NoPermission:
        return {HostsHelperExit::NoPermission, QStringLiteral("%1 may not be written").arg(written.path)};
    case HostsWriteResult::Fault::Failed:
        // Leaves the switch for the general report below, which adds the system's error text.
        break;
    }
    return {HostsHelperExit::WriteFailed, QStringLiteral("%1: %2").arg(written.path,
                                                        QString::fromLocal8Bit(std::strerror(written.error)))};
}

} // namespace HostsHelper
