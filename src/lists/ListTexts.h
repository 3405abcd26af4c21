#pragma once

// What the favourites and history windows show, spelled as the user sees it.

namespace FavoritesTexts {

inline constexpr auto HeaderCaption = "Web Favorites";
// The caption: the program's title, this, the number of entries, ")".
inline constexpr auto CaptionCount = " - URL Favorites List (";
inline constexpr auto UrlStart = "http://";
inline constexpr auto AddFromUrl = "Add From URL";
inline constexpr auto Add = "&Add";
inline constexpr auto Remove = "&Remove";

inline constexpr auto NothingToRemove = "ERROR : Sorry no favorites item to remove.";
inline constexpr auto NothingChosen = "ERROR : Please click the favorites item to remove first.";
inline constexpr auto ChoosingFailed = "STATUS : An error while choosing MDI window or Single Window";
// Closing, when the list could not be saved: %1 is the file.
inline constexpr auto CloseUnsaved =
    "The favorites list could not be saved to %1.\n"
    "Close it anyway? The favorites added since it was last saved will be lost.";

} // namespace FavoritesTexts

namespace HistoryTexts {

inline constexpr auto DesignCaption = "Web History";
inline constexpr auto HeaderCaption = "WebHistory";
inline constexpr auto CaptionCount = " - URL History List (";
inline constexpr auto RemoveAll = "&Remove All";
inline constexpr auto Remove = "&Remove";

inline constexpr auto NothingToRemove = "ERROR : Sorry no history item to remove.";
inline constexpr auto NothingChosen = "ERROR : Please click the history item to remove first.";
inline constexpr auto RemoveAllFailed = "STATUS : An error had occur when trying to remove all history";
inline constexpr auto ChoosingFailed = "STATUS : An error while choosing MDI window or Single Window";

} // namespace HistoryTexts

namespace ListFileTexts {

// %1 is the file.
inline constexpr auto NotRead = "ERROR : Sorry, %1 could not be read. The list shows none of its entries.";
inline constexpr auto NotSaved = "ERROR : Sorry, %1 could not be saved. The file keeps its former entries.";

} // namespace ListFileTexts
