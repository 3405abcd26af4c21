/*
 * Builds the File, Tools and Help menus on the bar it is given and hands the resulting actions
 * back in one struct. Items used only here are made one by one, while shared helpers add the
 * snapshot, page-command and translate items and are given `m.page` for them. Nothing is connected
 * here, so a click has no effect on the program until the window wires the actions.
 */
#include "browser/ExplorerMenus.h"

#include "browser/ExplorerTexts.h"
#include "controls/MenuItems.h"
#include "pagetools/PageTexts.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

using namespace MenuItems;

ExplorerMenus buildExplorerMenus(QMenuBar *bar)
{
    using namespace ExplorerTexts;
    // Holds plain pointers and owns none of the actions, so copying it is harmless.
    ExplorerMenus m;

    QMenu *file = makeMenu(bar, FileMenu, "MenuBarFail");
    m.newBrowser = addItem(file, NewBrowser, "MenuBarCmdBaru", QKeySequence(Qt::CTRL | Qt::Key_B));
    addSnapshotItem(file, m.page);
    m.openFile = addItem(file, OpenFile, "MenuBarBukaLaman", QKeySequence(Qt::CTRL | Qt::Key_O));
    // Disabled as well as hidden, so that Ctrl+O stays dead even if the item is made visible
    // again.
    m.openFile->setVisible(false);
    m.openFile->setEnabled(false);
    addPageCommandBlock(file, m.page, PageTexts::PrintInWindow);

    QMenu *working = addSubmenu(file, OnlineOffline, "Sperator");
    m.page.offline = addItem(working, OfflineMode, "ExOffline");
    m.page.online = addItem(working, OnlineMode, "ExOnline");
    // No action group is set here, and a click toggles only the clicked item: code that checks one
    // must clear the other.
    m.page.offline->setCheckable(true);
    m.page.online->setCheckable(true);

    QMenu *mode = addSubmenu(file, BrowserMode, "MenuBarMod");
    m.useMdi = addItem(mode, UseMdiWindow, "MenuBarGMDI");

    m.close = addItem(file, Close, "MenuBarTutup");
    m.closeAll = addItem(file, CloseAll, "MenuBarTutupsemua");
    bar->addMenu(file);

    QMenu *tools = makeMenu(bar, ToolsMenu, "MenuBarMenuBarOptions");
    m.showReview = addItem(tools, ShowWebReview, "CMD_REVIEWSHOW");
    m.favorites = addItem(tools, WebFavorites, "MenuBarLamanKegemaran",
                          QKeySequence(Qt::CTRL | Qt::Key_G));
    m.configuration = addItem(tools, Configuration, "MenuBarKonfigurasi2",
                              QKeySequence(Qt::CTRL | Qt::Key_K));
    m.history = addItem(tools, WebHistory, "MenuBarSejarahLaman");
    addTranslateItem(tools, m.page);
    bar->addMenu(tools);

    QMenu *help = makeMenu(bar, HelpMenu, "MenuBarBantuExplore");
    m.about = addItem(help, About, "MenuBarKrewExplore", QKeySequence(Qt::Key_F1));
    bar->addMenu(help);
    return m;
}
