/*
 * Keeps the menu texts as compile-time constants, inline so that all files including the header
 * share one definition. In a menu, Qt underlines the letter after an ampersand and takes it as the
 * mnemonic.
 */
#pragma once

// The menus of the single browser window, spelled as the user sees them.
namespace ExplorerTexts {

// Menus.
inline constexpr auto FileMenu = "&File";
inline constexpr auto NewBrowser = "&New Browser";
// P is the mnemonic here and N in "&New Browser"; two items of one menu sharing a letter would
// make the key only move between them.
inline constexpr auto OpenFile = "O&pen File..";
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
inline constexpr auto HelpMenu = "Help..";
inline constexpr auto About = "About..";

} // namespace ExplorerTexts
