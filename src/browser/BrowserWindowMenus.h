#pragma once

#include "browser/BrowserMenus.h"
#include "pagetools/PageCommands.h"

class QAction;
class QMenuBar;

// The menu items of the single browser window, each named as the rest of
// the program and the tests look it up (objectName).
struct BrowserWindowMenus {
    // "&File"
    QAction *newBrowser = nullptr;         // MenuBarCmdBaru
    QAction *openFile = nullptr;           // MenuBarBukaLaman
    QAction *find = nullptr;               // MenuBarCari
    QAction *useMdi = nullptr;             // MenuBarGMDI
    QAction *close = nullptr;              // MenuBarTutup
    QAction *closeAll = nullptr;           // MenuBarTutupsemua
    // "&Tools"
    QAction *history = nullptr;            // MenuBarSejarahLaman
    // "Help.."
    // Snapshot, save, print, preview, source, information, translate and
    // the online/offline pair.
    PageCommandItems page;
    // Review, favourites, configuration and about.
    ToolWindowItems tools;
};

// Fills `bar` with the File, Tools and Help menus. Every item starts
// enabled, except "O&pen File..", which is hidden and disabled; the window
// wires the commands and disables those it cannot run.
BrowserWindowMenus buildExplorerMenus(QMenuBar *bar);
