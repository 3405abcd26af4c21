#pragma once

#include <QString>

#include <functional>

class QIODevice;

// A file written whole into a folder without going through a symbolic link,
// neither one in place of the folder nor one in place of the file. The bytes
// go to a new hidden file made in the folder itself (opened as the folder,
// never as a link to one), are synced, and only then take the file's name,
// in one step; a failure leaves nothing of them behind.
namespace FolderFile {

struct Result {
    bool written = false;
    // The file written.
    QString path;
    // Why nothing was written, in words the user can be shown.
    QString why;
};

// Writes the file's bytes into the device; answers why it could not, or
// nothing when it could.
using Fill = std::function<QString(QIODevice &device)>;
// The name to try at the given turn (1, 2, ...); empty when there is no
// other name to try.
using NameFor = std::function<QString(int turn)>;

// Replaces what is named `name` in `folder` with the file, keeping an old
// file's permissions. A link in place of the file is refused; the last step
// replaces a name, so a link planted there meanwhile is replaced too, never
// followed.
Result replace(const QString &folder, const QString &name, const Fill &fill);

// Gives the file the first of the names `nameFor` offers that nothing in
// `folder` holds (no file, folder or link), taking the name in the same step
// as it checks it, so that two writers never take one name. Nothing is ever
// replaced.
Result createNew(const QString &folder, const NameFor &nameFor, const Fill &fill);

} // namespace FolderFile
