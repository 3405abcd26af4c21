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

struct FileWriteOutcome;

// Replaces the file by the bytes in one step: written beside the old one,
// synced and renamed over it, so a crash or a full disk leaves the old file
// or the new one whole, never a cut one. False when it could not be done,
// with the reason in `why` (writeProblemText) when one is asked for.
bool replaceFileWhole(const QString &path, const QByteArray &bytes, QString *why = nullptr);
// The same for a file that must never be a link: a link planted in its place
// is replaced by the file, not written through.
bool replaceFileWholeNotLinked(const QString &path, const QByteArray &bytes, QString *why = nullptr);

// Appends the bytes to the file, creating it when missing: all of them or
// none. With `sync` they are on the disk when it answers true.
bool appendFileWhole(const QString &path, const QByteArray &bytes, bool sync, QString *why = nullptr);

// Makes the missing file with the bytes in it; false when a file is there
// already or the new one could not be written whole (then it is gone again).
bool createFileWhole(const QString &path, const QByteArray &bytes, QString *why = nullptr);

// Why a write failed, in the program's words, to stand in a message after
// the file's name: "there is no space left on the disk".
QString writeProblemText(const FileWriteOutcome &outcome);
