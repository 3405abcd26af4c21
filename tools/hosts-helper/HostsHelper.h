#pragma once

#include "store/HostsWrite.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// brindlemar-hosts-helper: what the browser runs through pkexec to change a
// hosts file it may not write itself.
//
//     brindlemar-hosts-helper save  <folder>/hosts.brndl.bak <folder>/hosts
//     brindlemar-hosts-helper reset <folder>/hosts.bak       <folder>/hosts
//
// The new hosts text comes on standard input. The helper runs as root, so it
// trusts nothing it is given: the two paths must be exactly those above for
// its one folder, the text must be hosts-file text of bounded size (see
// checkHostsText), and the files are written as writeHostsChange writes
// them, refusing anything but regular files in their place.
namespace HostsHelper {

struct Outcome
{
    int exitCode = HostsHelperExit::Done; // see HostsHelperExit
    QString message; // for standard error: what was refused or failed
};

// Reads at most one byte more than a hosts file may hold from the
// descriptor, so an oversized input is told from a full one.
QByteArray readInput(int fd, bool *readOk);

// Checks the arguments and the text, then writes, all in `folder`.
Outcome run(const QStringList &arguments, const QString &folder, const QByteArray &input,
            bool inputOk, const HostsWriteHooks &hooks = {});

} // namespace HostsHelper
