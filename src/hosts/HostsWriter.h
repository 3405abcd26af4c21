#pragma once

#include "store/HostsText.h"
#include "store/HostsWrite.h"

#include <QString>

#include <functional>

class ProcessLauncher;
class QObject;

// How a change of the hosts files ended, for the window to tell the user.
struct HostsWriteOutcome
{
    enum class End {
        Written,
        NoRight,         // we may not write, and no helper can ask for the right
        RightCancelled,  // the user cancelled the request for the right
        RightRefused,    // the right was not given
        NotAFile,        // `detail` names what is in the way
        HelperDidNotRun, // the helper (or pkexec) could not be run to its end
        Failed,          // `detail` says what failed, in the system's or the helper's words
    };
    End end = End::Written;
    QString detail;
};

// Changes the hosts file and a backup: in this process when it may write
// them, else, for the system's own hosts file, through the privileged helper
// started with pkexec. Either way a failure leaves every file as it was.
class HostsWriter
{
public:
    using Done = std::function<void(const HostsWriteOutcome &)>;

    // `helper` is the helper program, empty when none is installed; the
    // helper only ever writes the hosts files in `helperFolder`.
    HostsWriter(ProcessLauncher &launcher, const QString &helper,
                const QString &helperFolder = QString::fromLatin1(SystemHostsFolder));

    // The helper installed with this program: <prefix>/libexec/brindlemar/
    // beside its <prefix>/bin; empty when it is not there.
    static QString installedHelper();

    // Replaces the change's backup, then the hosts file, by `hostsText`
    // (see writeHostsChange). `done` runs once it has ended: at once when
    // no helper is needed, else when the helper ends, and never once
    // `context` is gone.
    void write(const HostsPaths &paths, HostsChange change, const QByteArray &hostsText,
               QObject *context, const Done &done) const;

private:
    ProcessLauncher *m_launcher;
    QString m_helper;
    QString m_helperFolder;
};
