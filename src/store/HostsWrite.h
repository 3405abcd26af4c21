#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Changing the hosts file so that no reader ever sees a cut file and no
// change is lost without its backup. Every file is replaced in one step: the
// new text goes to an unnamed (or, where the file system has none, a hidden)
// file in the same folder, is synced, gets the owner and mode of the file it
// replaces, and is renamed over it. The backup is written first; the hosts
// file only once the backup is complete; when the hosts file then fails,
// the backup is put back as it was. Anything but a regular file in place of
// either (a symbolic link, a folder) is left alone and refused.
//
// The program runs this for a hosts file it may write; the privileged
// helper runs the same for the system's.

enum class HostsChange {
    Save,  // the backup gets the new text too
    Reset, // the backup gets the hosts file as it is now
};

struct HostsWriteResult
{
    enum class Fault {
        None,
        NotAFile,     // something other than a regular file is in the way
        NoPermission, // the folder or a file may not be written by us
        Failed,       // any other failure of the system
    };
    Fault fault = Fault::None;
    int error = 0; // the system's error number
    QString path;  // the file it failed on

    bool ok() const { return fault == Fault::None; }
};

// Lets a test stop a writer half way through a file's new text.
struct HostsWriteHooks
{
    std::function<void(const QString &path)> halfWritten;
};

// Replaces the backup, then the hosts file with `hostsText`. A missing hosts
// file is created (mode 0644); at a reset there is then nothing to back up
// and the backup stays as it was. A missing backup takes the hosts file's
// owner and mode.
HostsWriteResult writeHostsChange(HostsChange change, const QString &backupPath,
                                  const QString &hostsPath, const QByteArray &hostsText,
                                  const HostsWriteHooks &hooks = {});

// How the privileged helper that runs writeHostsChange for the system's
// hosts file ends; pkexec keeps 126 and 127 for itself.
namespace HostsHelperExit {
enum : int {
    Done = 0,
    Usage = 1,        // not one of its two forms
    PathRefused = 2,  // a path other than the folder's hosts file and backup
    InputRefused = 3, // too large, not text, or not in hosts syntax
    NotAFile = 4,     // something other than a regular file in the way
    NoPermission = 5,
    WriteFailed = 6,
};
} // namespace HostsHelperExit
