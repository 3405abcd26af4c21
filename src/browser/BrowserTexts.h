#pragma once

// What the browser body shows in every browser window and pane, spelled as
// the user sees it.
namespace BrowserTexts {

inline constexpr auto MainMenuSuffix = " : Main Menu";
inline constexpr auto InitialStatus = "Loading status : ...";
inline constexpr auto DownloadSuffix = " % download.";
inline constexpr auto DownloadCompleted = "Download completed..";
inline constexpr auto PageTitleSeparator = " - ";
inline constexpr auto AddressToolTip = "Type URL here and press ENTER to start navigate..";

inline constexpr auto ClosingQuestion = "This web page trying to close it's,Would you like to ?\n";
inline constexpr auto ClosingTitle = "Close This Window ?";

inline constexpr auto BookmarkAdded = "STATUS : This web page had been added to favorites : ";
// %1 is the favourites file, %2 why it could not be written; the address follows.
inline constexpr auto BookmarkNotAdded =
    "ERROR : Sorry, %1 could not be written (%2). This web page is not among the favorites : ";

// Toolbar tooltips: the buttons show pictures only.
inline constexpr auto BackTip = "Back";
inline constexpr auto ForwardTip = "Forward";
inline constexpr auto StopTip = "Stop";
inline constexpr auto RefreshTip = "Refresh";
inline constexpr auto BookmarkTip = "Add to favorites";

// What the address box is called for assistive technology, whatever address
// it holds.
inline constexpr auto AddressName = "Address";

// The find bar.
inline constexpr auto FindLabel = "Find:";
inline constexpr auto FindFieldName = "Find in page";
inline constexpr auto FindPrevious = "Previous";
inline constexpr auto FindNext = "Next";
inline constexpr auto FindMatchCase = "Match &case";
inline constexpr auto FindClose = "Close the find bar";
// %1 is the match shown, %2 how many the page holds.
inline constexpr auto FindCount = "%1 of %2";
inline constexpr auto FindNone = "No matches";

} // namespace BrowserTexts
