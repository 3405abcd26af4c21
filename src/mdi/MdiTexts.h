#pragma once

// What the MDI frame and its browser children show, spelled as the user
// sees it.
namespace MdiTexts {

inline constexpr auto CaptionSeparator = " - ";

// Captions under the nine toolbar pictures, by button index.
inline constexpr const char *ToolbarCaptions[9] = {
    "New Instance", "Favorites", "Print", "Save Page", "Settings",
    "History",      "Popup",     "Zoom",  "Sort Window",
};
// The captions' design text, replaced while the frame loads.
inline constexpr auto DesignCaption = "XXXX";

// Menus.
inline constexpr auto OpenFile = "O&pen File";
inline constexpr auto UseSingleWindows = "Use Single Windows";
inline constexpr auto OnlineOffline = "Online/Offline..";
inline constexpr auto OnlineMode = "Online Mode..";
inline constexpr auto OfflineMode = "Offline Mode..";
inline constexpr auto CloseMenu = "Close";
inline constexpr auto CloseBrowser = "&Close Browser";
inline constexpr auto CloseProgram = "Close Brindlemar";
inline constexpr auto WebHistory = "Web History";
inline constexpr auto ToolBarMenu = "ToolBar Menu";
inline constexpr auto ShowToolbar = "Show toolbar";
inline constexpr auto HideToolbar = "Hide toolbar";
inline constexpr auto HelpMenu = "Help";
inline constexpr auto ArrangeWindows = "Arrange Windows";
inline constexpr auto ArrangeNormal = "Normal";
inline constexpr auto ArrangeLarge = "Large";

} // namespace MdiTexts
