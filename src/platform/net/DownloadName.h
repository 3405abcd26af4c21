#pragma once

#include <QString>

// Names and places for the files that pages download.
namespace DownloadName {

// The longest file name the usual Linux file systems take, in bytes.
inline constexpr int MaxNameBytes = 255;

// The server's name for a file, made safe to save under: only its last
// path part (either separator), controls and invisible format characters
// (the ones that reverse text or hide) shown as "_", without blanks and
// dots at its ends (a leading dot would hide the file), at most
// MaxNameBytes in UTF-8 with its extension kept. "download" when nothing
// is left.
QString safe(const QString &serverName);

// Cuts `name` to at most `maxBytes` of UTF-8, never inside a character,
// keeping a short extension whole.
QString cutToBytes(const QString &name, int maxBytes);

// The desktop's download folder: the XDG user directory DOWNLOAD
// (user-dirs.dirs), else ~/Downloads.
QString desktopFolder();

} // namespace DownloadName
