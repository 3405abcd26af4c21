#pragma once

class QAction;
class QMenuBar;

// The menu items of the single browser window, each named as the rest of
// the program and the tests look it up (objectName).
struct ExplorerMenus {
    // "&File"
    QAction *newBrowser = nullptr;         // MenuBarCmdBaru
    QAction *snapshot = nullptr;           // MenuBarTGambarLaman
    QAction *openFile = nullptr;           // MenuBarBukaLaman
    QAction *saveWebpage = nullptr;        // MenuBarFileSavePageAs
    QAction *print = nullptr;              // MenuBarFilePrint
    QAction *printPreview = nullptr;       // MenuBarPPreview
    QAction *sourceCode = nullptr;         // MenuBarSumber
    QAction *webpageInformation = nullptr; // MenuBarProperties
    QAction *offline = nullptr;            // ExOffline
    QAction *online = nullptr;             // ExOnline
    QAction *useMdi = nullptr;             // MenuBarGMDI
    QAction *close = nullptr;              // MenuBarTutup
    QAction *closeAll = nullptr;           // MenuBarTutupsemua
    // "&Tools"
    QAction *showReview = nullptr;         // CMD_REVIEWSHOW
    QAction *favorites = nullptr;          // MenuBarLamanKegemaran
    QAction *configuration = nullptr;      // MenuBarKonfigurasi2
    QAction *history = nullptr;            // MenuBarSejarahLaman
    QAction *translate = nullptr;          // MenuBarTerjemah
    // "Help.."
    QAction *about = nullptr;              // MenuBarKrewExplore
};

// Fills `bar` with the File, Tools and Help menus. Every item starts
// enabled, except "O&pen File..", which is hidden and disabled; the window
// wires the commands and disables those it cannot run.
ExplorerMenus buildExplorerMenus(QMenuBar *bar);
