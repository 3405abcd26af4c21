#pragma once

#include "browser/BrowserMenus.h"
#include "pagetools/PageCommands.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// The menu items of the MDI frame, each named as the rest of the program
// and the tests look it up (objectName).
struct MdiFrameMenus {
    // "&File"
    QAction *newBrowser = nullptr;         // MenuBarCmdBaru
    QAction *openFile = nullptr;           // MenuBarBukaLaman
    QAction *find = nullptr;               // MenuBarCari
    QAction *useSingle = nullptr;          // MenuBarTakGunaMDI
    QAction *closeBrowser = nullptr;       // MenuBarCmdTutup
    QAction *closeProgram = nullptr;       // MenuBarCmdCloseall
    // "&Tools"
    QAction *history = nullptr;            // MenuBarSejarahLaman
    QAction *showToolbar = nullptr;        // MenuBarWujudTol
    QAction *hideToolbar = nullptr;        // MenuBarHilangTol
    // "Help"
    QAction *arrangeNormal = nullptr;      // MenuBarTile
    QAction *arrangeLarge = nullptr;       // MenuBarTile2
    // Snapshot, save, print, preview, source, information, translate, the
    // online/offline pair and the zoom menu popped up from the toolbar.
    PageCommandItems page;
    // Review, favourites, configuration and about.
    ToolWindowItems tools;
};

// Fills `bar` with the File, Tools and Help menus and makes the hidden zoom
// menu, owned by `owner`. Every item starts enabled, except "O&pen File",
// which is hidden and disabled; the frame wires the commands and disables
// those it cannot run.
MdiFrameMenus buildMainExplorerMenus(QMenuBar *bar, QWidget *owner);
