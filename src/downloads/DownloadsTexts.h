#pragma once

// What the downloads window shows, spelled as the user sees it.
namespace DownloadsTexts {

inline constexpr auto CaptionSuffix = " - Downloads";
inline constexpr auto NameColumn = "Name";
inline constexpr auto SizeColumn = "Size";
inline constexpr auto ProgressColumn = "Progress";
inline constexpr auto Open = "&Open";
inline constexpr auto ShowInFolder = "Show in &Folder";
inline constexpr auto Cancel = "&Cancel";
inline constexpr auto ClearList = "C&lear List";
inline constexpr auto Close = "Close";
// %1 the file.
inline constexpr auto NotOpened = "ERROR : No program of the desktop opened %1.";
// %1 the folder.
inline constexpr auto FolderNotShown = "ERROR : The folder %1 could not be shown.";

// Asked before the program ends while downloads run.
inline constexpr auto EndWithOne =
    "A download is still running. If Brindlemar 8 closes now, it is cancelled and nothing of it is kept.\n"
    "Close Brindlemar 8 anyway?";
inline constexpr auto EndWithSeveral =
    "%1 downloads are still running. If Brindlemar 8 closes now, they are cancelled and nothing of them is "
    "kept.\nClose Brindlemar 8 anyway?";
} // namespace DownloadsTexts
