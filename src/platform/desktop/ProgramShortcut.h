#pragma once

#include <QString>

// The program's shortcut: a desktop entry named after the product
// ("Brindlemar 8.desktop") that starts `executable` in `programFolder`, with
// the program's icon, which is placed beside the program's files. The
// command-line switches and the app menu write the same one.
//
// In the user's menu folder (or a folder below it) a package's menu entry
// may be installed already. There the program's shortcut is the user's own
// entry under the installed entry's name instead, which takes the installed
// one's place in the menu, so the program is never listed twice; removing it
// brings back the installed one.
QString programShortcutFileName();
// The file that stands for the program's shortcut in `folder`.
QString programShortcutFile(const QString &folder);
// Whether `folder` holds the program's shortcut.
bool holdsProgramShortcut(const QString &folder);
// Writes it into `folder` (which must exist), replacing an earlier one.
// False when it could not be written.
bool writeProgramShortcut(const QString &folder, const QString &programFolder,
                          const QString &executable);
// Removes it from `folder`; false when one is left.
bool removeProgramShortcut(const QString &folder);
