#pragma once

// The menus of the single browser window, spelled as the user sees them.
namespace BrowserWindowTexts {

// Menus.
inline constexpr auto OpenFile = "O&pen File..";
inline constexpr auto OnlineOffline = "Online/Offline";
inline constexpr auto OfflineMode = "Offline Mode";
inline constexpr auto OnlineMode = "Online Mode";
inline constexpr auto UseMdiWindow = "Use MDI Window";
inline constexpr auto Close = "Close";
inline constexpr auto CloseAll = "Close All..";
inline constexpr auto WebHistory = "Web History";
inline constexpr auto HelpMenu = "Help..";

} // namespace BrowserWindowTexts
