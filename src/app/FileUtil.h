#pragma once

#include <QString>

// Small file routines shared by many windows.

// True when a normal file is at the path: a regular file (read-only counts)
// whose name does not start with "." . Folders, hidden files, devices, pipes
// and sockets are not present.
bool FileIsPresent(const QString &path);

// True when a folder or a normal file is at the path; hidden names are not.
bool PathIsPresent(const QString &path);

// Deletes the file when FileIsPresent holds; a failed delete is ignored.
void DeleteIfPresent(const QString &path);

// Writes "UPDATE.CFG" in the program's folder for the external updater,
// after removing "TRUB.EXE", "UPDATER.EXE" and any former "UPDATE.CFG":
// two CR LF lines, "source|exe.EXE" and the HTTPS download folder + "exe.EXE|exe.EXE".
// False when the file could not be written completely.
bool WriteUpdateConfig(const QString &programFolder, const QString &source, const QString &exe);
