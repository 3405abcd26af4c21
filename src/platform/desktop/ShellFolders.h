#pragma once

#include <QString>

// The shell folders the program asks for by their CSIDL numbers: 2 and 11
// (the menu's programs folder: $XDG_DATA_HOME/applications), 16 (the
// desktop) and 38 (/opt). Without a trailing separator; empty when unknown.
QString getShellFolder(int csidl);

// Writes a freedesktop desktop entry (the stand-in for a shell shortcut) and
// sets its run bit. Returns false when the file cannot be written.
struct DesktopEntry {
    QString name;
    QString exec;       // the target program
    QString icon;       // an icon file
    QString comment;    // the description
    QString workingDir; // Path=
};
bool writeDesktopEntry(const QString &file, const DesktopEntry &entry);
