/*
 * Builds the File, Tools and Help menus of the frame and a separate zoom menu, then returns
 * pointers to the items for the caller to wire. Items that belong to page commands or tool windows
 * are made by helper functions, which store them in the page and tools members. The order of the
 * calls decides the order of the items in a menu, so moving a call moves what the user sees.
 */
#include "mdi/MdiFrameMenus.h"

#include "browser/BrowserMenus.h"
#include "controls/MenuItems.h"
#include "pagetools/PageTexts.h"
#include "mdi/MdiTexts.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

using namespace MenuItems;

MdiFrameMenus buildMainExplorerMenus(QMenuBar *bar, QWidget *owner)
{
    using namespace MdiTexts;
    MdiFrameMenus m;

    QMenu *file = addFileMenu(bar, m.newBrowser, Qt::Key_N);
    addPrivateAndDownloadItems(file, m.tools);
    m.openFile = addItem(file, OpenFile, "MenuBarBukaLaman", QKeySequence(Qt::CTRL | Qt::Key_O));
    // A disabled QAction does not answer its shortcut, so Ctrl+O does nothing here; making the
    // item visible again would not be enough to bring it to life.
    m.openFile->setVisible(false);
    m.openFile->setEnabled(false);
    addSnapshotItem(file, m.page);
    addPageCommandBlock(file, m.page, PageTexts::PrintInFrame);
    m.find = addFindItem(file);

    QMenu *mode = addSubmenu(file, BrowserMenuTexts::BrowserMode, "MenuBarSetmod");
    m.useSingle = addItem(mode, UseSingleWindows, "MenuBarTakGunaMDI");

    // The final true puts the online item above the offline one. Both land in m.page, where
    // wirePageCommands looks for them.
    addWorkingModeMenu(file, {OnlineOffline, "Speretor5", OnlineMode, OfflineMode, true}, m.page);

    QMenu *close = addSubmenu(file, CloseMenu, "MenuBarTutup");
    m.closeBrowser = addItem(close, CloseBrowser, "MenuBarCmdTutup");
    m.closeProgram = addItem(close, CloseProgram, "MenuBarCmdCloseall");
    bar->addMenu(file);

    QMenu *tools = addToolsMenu(bar, m.tools);
    // As in the single window's menu: the toolbar's "History" picture is
    // not the only way to the history.
    m.history = addItem(tools, WebHistory, "MenuBarSejarahLaman");
    addTranslateItem(tools, m.page);
    QMenu *toolbar = addSubmenu(tools, ToolBarMenu, "MenuBarToolBar");
    m.showToolbar = addItem(toolbar, ShowToolbar, "MenuBarWujudTol");
    m.hideToolbar = addItem(toolbar, HideToolbar, "MenuBarHilangTol");
    bar->addMenu(tools);

    QMenu *help = makeMenu(bar, HelpMenu, "MenuBarBantuExplore");
    addAboutItem(help, m.tools);
    QMenu *arrange = addSubmenu(help, ArrangeWindows, "MenuBarSA");
    m.arrangeNormal = addItem(arrange, ArrangeNormal, "MenuBarTile");
    m.arrangeLarge = addItem(arrange, ArrangeLarge, "MenuBarTile2");
    bar->addMenu(help);

    // Never on the menu bar: the toolbar's "Zoom" button pops it up.
    addZoomMenu(owner, m.page);
    // The struct holds plain pointers, so copies of it refer to the same actions.
    return m;
}
