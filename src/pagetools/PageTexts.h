#pragma once

// The page commands' menu items, as both window modes show them.
namespace PageTexts {

inline constexpr auto SnapshotPicture = "Snapshot Picture";
inline constexpr auto SaveWebpage = "&Save Webpage";
// The single browser window writes its print item with two dots.
inline constexpr auto PrintInFrame = "&Print";
inline constexpr auto PrintInWindow = "&Print..";
inline constexpr auto PrintPreview = "&Print Preview";
inline constexpr auto SourceCode = "Source &Code";
inline constexpr auto WebpageInformation = "&Webpage Information";
inline constexpr auto Translate = "&Translate (Google)";

inline constexpr auto ZoomMenu = "TLB_BAR";
inline constexpr const char *ZoomLevels[5] = {
    "Zoom Smaller", "Zoom Small", "Normal", "Zoom Big", "Zoom Bigger",
};

// The translation service's page for an address: the host comes from the
// build settings, the rest is fixed.
inline constexpr auto TranslatePath = "/translate_c?hl=en&ie=UTF-8&oe=UTF-8&langpair=%7Cen&u=";
inline constexpr auto TranslateTail = "&prev=/language_tools";

// The snapshot's messages: a picture that could not be written (followed by
// the file and, in brackets, the reason), and one the desktop cannot show.
inline constexpr auto SnapshotNotSaved = "ERROR : The snapshot picture can't be saved on : ";
inline constexpr auto SnapshotSaved = "STATUS : Snapshot picture saved on : ";

} // namespace PageTexts
