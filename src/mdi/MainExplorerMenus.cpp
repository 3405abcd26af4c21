/*
 * Builds the MDI frame's menus in one pass and hands back pointers to their items. Nothing is
 * connected here: the frame's constructor stores the result and then runs wireMenus(), which
 * attaches the commands, so this has to come first. Items that act on a page are gathered in the
 * `page` member, which the frame passes on as a whole to wirePageCommands().
 */
#include "mdi/MainExplorerMenus.h"

#include "controls/MenuItems.h"
#include "pagetools/PageTexts.h"
#include "mdi/MdiTexts.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

using namespace MenuItems;

MainExplorerMenus buildMainExplorerMenus(QMenuBar *bar, QWidget *owner)
{
    using namespace MdiTexts;
    MainExplorerMenus m;

    QMenu *file = makeMenu(bar, FileMenu, "MenuBarFail");
    m.newBrowser = addItem(file, NewBrowser, "MenuBarCmdBaru", QKeySequence(Qt::CTRL | Qt::Key_N));
    m.openFile = addItem(file, OpenFile, "MenuBarBukaLaman", QKeySequence(Qt::CTRL | Qt::Key_O));
    // Qt ignores the shortcut of a disabled action, so Ctrl+O does nothing either.
    m.openFile->setVisible(false);
    m.openFile->setEnabled(false);
    addSnapshotItem(file, m.page);
    addPageCommandBlock(file, m.page, PageTexts::PrintInFrame);

    QMenu *mode = addSubmenu(file, BrowserMode, "MenuBarSetmod");
    m.useSingle = addItem(mode, UseSingleWindows, "MenuBarTakGunaMDI");

    QMenu *working = addSubmenu(file, OnlineOffline, "Speretor5");
    m.page.online = addItem(working, OnlineMode, "ExOnline");
    m.page.offline = addItem(working, OfflineMode, "ExOffline");
    // No action group ties these two together here, so checking one does not uncheck the other;
    // the frame hands both to showOnlineMarks() as it loads.
    m.page.online->setCheckable(true);
    m.page.offline->setCheckable(true);

    QMenu *close = addSubmenu(file, CloseMenu, "MenuBarTutup");
    // The frame wires this to closeChildren(), which goes on to further children until one refuses
    // to close.
    m.closeBrowser = addItem(close, CloseBrowser, "MenuBarCmdTutup");
    m.closeProgram = addItem(close, CloseProgram, "MenuBarCmdCloseall");
    bar->addMenu(file);

    QMenu *tools = makeMenu(bar, ToolsMenu, "MenuBarMenuBarOptions");
    m.showReview = addItem(tools, ShowWebReview, "CMD_REVIEWSHOW");
    m.favorites = addItem(tools, WebFavorites, "MenuBarLamanKegemaran",
                          QKeySequence(Qt::CTRL | Qt::Key_G));
    m.configuration = addItem(tools, Configuration, "MenuBarKonfigurasi2",
                              QKeySequence(Qt::CTRL | Qt::Key_K));
    addTranslateItem(tools, m.page);
    QMenu *toolbar = addSubmenu(tools, ToolBarMenu, "MenuBarToolBar");
    m.showToolbar = addItem(toolbar, ShowToolbar, "MenuBarWujudTol");
    m.hideToolbar = addItem(toolbar, HideToolbar, "MenuBarHilangTol");
    bar->addMenu(tools);

    QMenu *help = makeMenu(bar, HelpMenu, "MenuBarBantuExplore");
    m.about = addItem(help, About, "MenuBarKrewExplore", QKeySequence(Qt::Key_F1));
    QMenu *arrange = addSubmenu(help, ArrangeWindows, "MenuBarSA");
    // Normal cascades the children; large tiles them horizontally.
    m.arrangeNormal = addItem(arrange, ArrangeNormal, "MenuBarTile");
    m.arrangeLarge = addItem(arrange, ArrangeLarge, "MenuBarTile2");
    bar->addMenu(help);

    // Never on the menu bar: the toolbar's "Zoom" button pops it up.
    addZoomMenu(owner, m.page);
    return m;
}
