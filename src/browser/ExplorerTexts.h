#pragma once

// What the single browser window and its twins show, spelled as the user
// sees it.
namespace ExplorerTexts {

inline constexpr auto MainMenuSuffix = " : Main Menu";
inline constexpr auto InitialStatus = "Loading status : ...";
inline constexpr auto DownloadSuffix = " % download.";
inline constexpr auto DownloadCompleted = "Download completed..";
inline constexpr auto PageTitleSeparator = " - ";
inline constexpr auto AddressToolTip = "Type URL here and press ENTER to start navigate..";

inline constexpr auto ClosingQuestion = "This web page trying to close it's,Would you like to ?\n";
inline constexpr auto ClosingTitle = "Close This Window ?";

inline constexpr auto BookmarkAdded = "STATUS : This web page had been added to favorites : ";

// Toolbar tooltips: the buttons show pictures only.
inline constexpr auto BackTip = "Back";
inline constexpr auto ForwardTip = "Forward";
inline constexpr auto StopTip = "Stop";
inline constexpr auto RefreshTip = "Refresh";
inline constexpr auto BookmarkTip = "Add to favorites";

// Menus.
inline constexpr auto FileMenu = "&File";
inline constexpr auto NewBrowser = "&New Browser";
inline constexpr auto SnapshotPicture = "Snapshot Picture";
inline constexpr auto OpenFile = "O&pen File..";
inline constexpr auto SaveWebpage = "&Save Webpage";
inline constexpr auto Print = "&Print..";
inline constexpr auto PrintPreview = "&Print Preview";
inline constexpr auto SourceCode = "Source &Code";
inline constexpr auto WebpageInformation = "&Webpage Information";
inline constexpr auto OnlineOffline = "Online/Offline";
inline constexpr auto OfflineMode = "Offline Mode";
inline constexpr auto OnlineMode = "Online Mode";
inline constexpr auto BrowserMode = "Brindlemar Mode";
inline constexpr auto UseMdiWindow = "Use MDI Window";
inline constexpr auto Close = "Close";
inline constexpr auto CloseAll = "Close All..";
inline constexpr auto ToolsMenu = "&Tools";
inline constexpr auto ShowWebReview = "Show WebReview";
inline constexpr auto WebFavorites = "Web Favorites";
inline constexpr auto Configuration = "&Configuration";
inline constexpr auto WebHistory = "Web History";
inline constexpr auto Translate = "&Translate (Google)";
inline constexpr auto HelpMenu = "Help..";
inline constexpr auto About = "About..";

} // namespace ExplorerTexts
