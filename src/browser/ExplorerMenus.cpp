#include "browser/ExplorerMenus.h"

#include "browser/ExplorerTexts.h"
#include "controls/MenuItems.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

using namespace MenuItems;

ExplorerMenus buildExplorerMenus(QMenuBar *bar)
{
    using namespace ExplorerTexts;
    ExplorerMenus m;

    QMenu *file = makeMenu(bar, FileMenu, "MenuBarFail");
    m.newBrowser = addItem(file, NewBrowser, "MenuBarCmdBaru", QKeySequence(Qt::CTRL | Qt::Key_B));
    m.snapshot = addItem(file, SnapshotPicture, "MenuBarTGambarLaman");
    m.openFile = addItem(file, OpenFile, "MenuBarBukaLaman", QKeySequence(Qt::CTRL | Qt::Key_O));
    m.openFile->setVisible(false);
    m.openFile->setEnabled(false);
    m.saveWebpage = addItem(file, SaveWebpage, "MenuBarFileSavePageAs",
                            QKeySequence(Qt::CTRL | Qt::Key_S));
    addSeparator(file, "MenuBarNull");
    m.print = addItem(file, Print, "MenuBarFilePrint");
    m.printPreview = addItem(file, PrintPreview, "MenuBarPPreview");
    addSeparator(file, "MenuBarNull2");
    m.sourceCode = addItem(file, SourceCode, "MenuBarSumber", QKeySequence(Qt::CTRL | Qt::Key_F2));
    m.webpageInformation = addItem(file, WebpageInformation, "MenuBarProperties");

    QMenu *working = addSubmenu(file, OnlineOffline, "Sperator");
    m.offline = addItem(working, OfflineMode, "ExOffline");
    m.online = addItem(working, OnlineMode, "ExOnline");
    m.offline->setCheckable(true);
    m.online->setCheckable(true);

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
    m.translate = addItem(tools, Translate, "MenuBarTerjemah", QKeySequence(Qt::CTRL | Qt::Key_T));
    bar->addMenu(tools);

    QMenu *help = makeMenu(bar, HelpMenu, "MenuBarBantuExplore");
    m.about = addItem(help, About, "MenuBarKrewExplore", QKeySequence(Qt::Key_F1));
    bar->addMenu(help);
    return m;
}
