#pragma once

#include <array>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// The menu items of the MDI frame, each named as the rest of the program
// and the tests look it up (objectName).
struct MainExplorerMenus {
    // "&File"
    QAction *newBrowser = nullptr;         // MenuBarCmdBaru
    QAction *openFile = nullptr;           // MenuBarBukaLaman
    QAction *snapshot = nullptr;           // MenuBarTGambarLaman
    QAction *saveWebpage = nullptr;        // MenuBarFileSavePageAs
    QAction *print = nullptr;              // MenuBarFilePrint
    QAction *printPreview = nullptr;       // MenuBarPPreview
    QAction *sourceCode = nullptr;         // MenuBarSumber
    QAction *webpageInformation = nullptr; // MenuBarProperties
    QAction *useSingle = nullptr;          // MenuBarTakGunaMDI
    QAction *online = nullptr;             // ExOnline
    QAction *offline = nullptr;            // ExOffline
    QAction *closeBrowser = nullptr;       // MenuBarCmdTutup
    QAction *closeProgram = nullptr;       // MenuBarCmdCloseall
    // "&Tools"
    QAction *showReview = nullptr;         // CMD_REVIEWSHOW
    QAction *favorites = nullptr;          // MenuBarLamanKegemaran
    QAction *configuration = nullptr;      // MenuBarKonfigurasi2
    QAction *translate = nullptr;          // MenuBarTerjemah
    QAction *showToolbar = nullptr;        // MenuBarWujudTol
    QAction *hideToolbar = nullptr;        // MenuBarHilangTol
    // "Help"
    QAction *about = nullptr;              // MenuBarKrewExplore
    QAction *arrangeNormal = nullptr;      // MenuBarTile
    QAction *arrangeLarge = nullptr;       // MenuBarTile2
    // The zoom levels, popped up from the toolbar only (FONT_TLB).
    QMenu *zoom = nullptr;
    std::array<QAction *, 5> zoomLevels {}; // WB_SIZE0 .. WB_SIZE4
};

// Fills `bar` with the File, Tools and Help menus and makes the hidden zoom
// menu, owned by `owner`. Every item starts enabled, except "O&pen File",
// which is hidden and disabled; the frame wires the commands and disables
// those it cannot run.
MainExplorerMenus buildMainExplorerMenus(QMenuBar *bar, QWidget *owner);
