#pragma once

#include <QString>

// Small file routines shared by many windows.

// True when a normal file is at the path: a regular file (read-only counts)
// whose name does not start with "." . Folders, hidden files, devices, pipes
// and sockets are not present.
bool fileIsPresent(const QString &path);

// True when a folder or a normal file is at the path; hidden names are not.
bool pathIsPresent(const QString &path);

// Deletes the file when fileIsPresent holds; a failed delete is ignored.
void deleteIfPresent(const QString &path);

// Replaces the file by the bytes in one step: written beside the old one,
// synced and renamed over it, so a crash or a full disk leaves the old file
// or the new one whole, never a cut one. False when it could not be done,
// with the system's reason in `why` when one is asked for.
bool replaceFileWhole(const QString &path, const QByteArray &bytes, QString *why = nullptr);
