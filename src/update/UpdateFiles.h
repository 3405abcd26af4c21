#pragma once

#include <QString>
#include <QUrl>

// Where the updates come from and go to.
namespace UpdateFiles {

// The update reply is small; a signature file is a few lines.
inline constexpr qint64 ReplyMaxBytes = 64 * 1024;
inline constexpr qint64 SignatureMaxBytes = 16 * 1024;

// The update package and the updater tool in the program's folder; the
// names are what the updater and the maker's servers expect.
QString packageFile(const QString &programFolder); // "Brindlemar.update.exe"
QString toolFile(const QString &programFolder);    // "ZOduzodo.exe"
QString fileName(const QString &path);

// The updater download address until the about window chooses another:
// "/download/ZODUZODO.EXE" on the maker's download server.
QString defaultUpdaterDownloadUrl();

// Where a file's signature is published: its address with ".minisig"
// added to the path (a query stays a query).
QUrl signatureUrl(const QString &address);

} // namespace UpdateFiles
