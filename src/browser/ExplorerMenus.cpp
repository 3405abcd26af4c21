#include "browser/ExplorerMenus.h"

#include "browser/ExplorerTexts.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace {

QMenu *addMenu(QWidget *owner, const char *caption, const char *name)
{
    auto *menu = new QMenu(QString::fromUtf8(caption), owner);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

QAction *addItem(QMenu *menu, const char *caption, const char *name,
                 const QKeySequence &shortcut = {})
{
    QAction *action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    return action;
}

void addSeparator(QMenu *menu, const char *name)
{
    menu->addSeparator()->setObjectName(QString::fromLatin1(name));
}

} // namespace

ExplorerMenus buildExplorerMenus(QMenuBar *bar)
{
    using namespace ExplorerTexts;
    ExplorerMenus m;

    QMenu *file = addMenu(bar, FileMenu, "MenuBarFail");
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

    QMenu *working = addMenu(file, OnlineOffline, "Sperator");
    m.offline = addItem(working, OfflineMode, "ExOffline");
    m.online = addItem(working, OnlineMode, "ExOnline");
    m.offline->setCheckable(true);
    m.online->setCheckable(true);
    file->addMenu(working);

    QMenu *mode = addMenu(file, BrowserMode, "MenuBarMod");
    m.useMdi = addItem(mode, UseMdiWindow, "MenuBarGMDI");
    file->addMenu(mode);

    m.close = addItem(file, Close, "MenuBarTutup");
    m.closeAll = addItem(file, CloseAll, "MenuBarTutupsemua");
    bar->addMenu(file);

    QMenu *tools = addMenu(bar, ToolsMenu, "MenuBarMenuBarOptions");
    m.showReview = addItem(tools, ShowWebReview, "CMD_REVIEWSHOW");
    m.favorites = addItem(tools, WebFavorites, "MenuBarLamanKegemaran",
                          QKeySequence(Qt::CTRL | Qt::Key_G));
    m.configuration = addItem(tools, Configuration, "MenuBarKonfigurasi2",
                              QKeySequence(Qt::CTRL | Qt::Key_K));
    m.history = addItem(tools, WebHistory, "MenuBarSejarahLaman");
    m.translate = addItem(tools, Translate, "MenuBarTerjemah", QKeySequence(Qt::CTRL | Qt::Key_T));
    bar->addMenu(tools);

    QMenu *help = addMenu(bar, HelpMenu, "MenuBarBantuExplore");
    m.about = addItem(help, About, "MenuBarKrewExplore", QKeySequence(Qt::Key_F1));
    bar->addMenu(help);
    return m;
}
