#pragma once

#include <QString>

class FileDownload;

// What the program says about the files pages download, spelled as the
// user sees it.
namespace DownloadTexts {

inline constexpr auto SaveCaption = "Save Download";
// %1 the file's name, %2 its folder.
inline constexpr auto ReplaceQuestion = "\"%1\" already exists in %2.\nDo you want to replace it?";
// %1 the path chosen.
inline constexpr auto FolderChosen = "ERROR : %1 is a folder. Choose a name for the file.";
inline constexpr auto InUse = "ERROR : Another download is saving to %1 already. Choose another name.";

// The status line of the page's window. "Download completed.." is the
// words the browser windows use for every finished download.
inline constexpr auto Completed = "Download completed.. Saved as %1";
inline constexpr auto Receiving = "%1 : %2 received";
inline constexpr auto Cancelled = "Download cancelled : %1 was not saved.";
inline constexpr auto Declined = "Download cancelled : nothing was saved.";
inline constexpr auto Failed = "ERROR : %1 was not saved : %2";

// Why a download failed.
inline constexpr auto NoSpace = "the disk is full";
inline constexpr auto NotWritable = "the folder cannot be written to";
inline constexpr auto NameTooLong = "the file name is too long";
inline constexpr auto NotWritten = "the file could not be written";
inline constexpr auto ConnectionLost = "the connection to the server was lost";
inline constexpr auto ServerRefused = "the server did not send the whole file";
inline constexpr auto Stopped = "it was stopped";
inline constexpr auto NotNamed = "the finished file could not be named: %1";

// A number of bytes as people read it: "512 bytes", "1.4 MB".
QString size(qint64 bytes);
// The state of a download in a few words: "12.0 MB of 50.0 MB",
// "Completed", "Cancelled", "Failed: the disk is full".
QString progress(const FileDownload &download);

} // namespace DownloadTexts
