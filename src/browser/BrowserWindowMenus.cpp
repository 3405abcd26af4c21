/*
 * Assembles the menu bar of the single browser window from the shared menu pieces and the items
 * particular to this window. Items appear in the order of the calls, so moving a call moves its
 * item. The returned record holds the action pointers, which the window connects afterwards;
 * nothing is connected here.
 */
#include "browser/BrowserWindowMenus.h"

#include "browser/BrowserMenus.h"
#include "browser/BrowserWindowTexts.h"
#include "controls/MenuItems.h"
#include "pagetools/PageTexts.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

using namespace MenuItems;

BrowserWindowMenus buildExplorerMenus(QMenuBar *bar)
{
    using namespace BrowserWindowTexts;
    BrowserWindowMenus m;

    QMenu *file = addFileMenu(bar, m.newBrowser, Qt::Key_B);
    addPrivateAndDownloadItems(file, m.tools);
    addSnapshotItem(file, m.page);
    m.openFile = addItem(file, OpenFile, "MenuBarBukaLaman", QKeySequence(Qt::CTRL | Qt::Key_O));
    m.openFile->setVisible(false);
    // A disabled action does not answer its shortcut, so Ctrl+O does not trigger it either.
    m.openFile->setEnabled(false);
    addPageCommandBlock(file, m.page, PageTexts::PrintInWindow);
    m.find = addFindItem(file);

    addWorkingModeMenu(file, {OnlineOffline, "Sperator", OnlineMode, OfflineMode, false}, m.page);

    QMenu *mode = addSubmenu(file, BrowserMenuTexts::BrowserMode, "MenuBarMod");
    m.useMdi = addItem(mode, UseMdiWindow, "MenuBarGMDI");

    m.close = addItem(file, Close, "MenuBarTutup");
    m.closeAll = addItem(file, CloseAll, "MenuBarTutupsemua");
    bar->addMenu(file);

    QMenu *tools = addToolsMenu(bar, m.tools);
    m.history = addItem(tools, WebHistory, "MenuBarSejarahLaman");
    addTranslateItem(tools, m.page);
    bar->addMenu(tools);

    QMenu *help = makeMenu(bar, HelpMenu, "MenuBarBantuExplore");
    // Stored in the same record as the Tools items, so one wireToolWindowItems call covers both
    // menus.
    addAboutItem(help, m.tools);
    bar->addMenu(help);
    return m;
}
