#pragma once

#include "program/Program.h"

class QAction;
class QMenu;
class QMenuBar;

// What the menus of both window modes hold alike, beyond the page commands.
namespace BrowserMenuTexts {

inline constexpr auto FileMenu = "&File";
inline constexpr auto NewBrowser = "&New Browser";
inline constexpr auto NewPrivateWindow = "New Private Window";
inline constexpr auto DownloadsWindow = "&Downloads";
inline constexpr auto BrowserMode = "Brindlemar Mode";
inline constexpr auto ToolsMenu = "&Tools";
inline constexpr auto ShowWebReview = "Show WebReview";
inline constexpr auto WebFavorites = "Web Favorites";
inline constexpr auto Configuration = "&Configuration";
inline constexpr auto About = "About..";
inline constexpr auto FindInPage = "&Find in Page..";

} // namespace BrowserMenuTexts

// The tool windows both modes open from their menus.
struct ToolWindowItems {
    QAction *showReview = nullptr;    // CMD_REVIEWSHOW
    QAction *favorites = nullptr;     // MenuBarLamanKegemaran
    QAction *configuration = nullptr; // MenuBarKonfigurasi2
    QAction *about = nullptr;         // MenuBarKrewExplore
    QAction *privateWindow = nullptr; // MenuBarCmdPrivate
    QAction *downloads = nullptr;     // MenuBarDownloads
};

// "&File" with "&New Browser" (under the mode's own shortcut key).
QMenu *addFileMenu(QMenuBar *bar, QAction *&newBrowser, int newBrowserKey);
// "New Private Window" (Ctrl+Shift+P) and "Downloads" (Ctrl+J), under
// "&New Browser" in the mode's "&File".
void addPrivateAndDownloadItems(QMenu *file, ToolWindowItems &items);
// "&Tools" with the review, favourites and configuration items.
QMenu *addToolsMenu(QMenuBar *bar, ToolWindowItems &items);
// "&Find in Page.." (Ctrl+F): the find bar of the page the window shows.
QAction *addFindItem(QMenu *file);
// "About.." (F1) at the top of the mode's help menu.
void addAboutItem(QMenu *help, ToolWindowItems &items);

// Makes the item open that kind of window through the program, from `host`.
// The item is enabled only while the program can open that kind.
void wireWindowItem(Program &program, QWidget *host, QAction *item, Program::Window kind);
// The review, favourites, configuration, credit, private and downloads
// windows.
void wireToolWindowItems(Program &program, QWidget *host, const ToolWindowItems &items);
