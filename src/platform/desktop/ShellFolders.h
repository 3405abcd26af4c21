#pragma once

#include <QString>
#include <QStringList>

// The shell folders the program asks for by their CSIDL numbers: 2 and 11
// (the menu's programs folder: $XDG_DATA_HOME/applications), 16 (the
// desktop) and 38 (/opt). Without a trailing separator; empty when unknown.
QString getShellFolder(int csidl);

// The desktop entry named `fileName` that a package installed into the
// system's menu folders ($XDG_DATA_DIRS, else /usr/local/share and
// /usr/share, each with "applications"); empty when there is none. The
// user's own menu folder is not one of them.
QString installedDesktopEntry(const QString &fileName);

// Writes a freedesktop desktop entry (the stand-in for a shell shortcut) and
// sets its run bit. Returns false when the file cannot be written. The
// entry starts the program with the addresses or files it is given (%U).
struct DesktopEntry {
    QString name;
    QString exec;       // the target program
    QString icon;       // an icon file
    QString comment;    // the description
    QString workingDir; // Path=
    QStringList mimeTypes;
};
bool writeDesktopEntry(const QString &file, const DesktopEntry &entry);
