#pragma once

#include <QString>

// The program's shortcut: a desktop entry named after the product
// ("Brindlemar 8.desktop") that starts `executable` in `programFolder`, with
// the program's icon, which is placed beside the program's files. The
// command-line switches and the app menu write the same one.
QString programShortcutFileName();
// Writes it into `folder` (which must exist), replacing an earlier one.
// False when it could not be written.
bool writeProgramShortcut(const QString &folder, const QString &programFolder,
                          const QString &executable);
