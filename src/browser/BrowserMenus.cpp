#include "browser/BrowserMenus.h"

#include "controls/MenuItems.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

using namespace MenuItems;
using namespace BrowserMenuTexts;

QMenu *addFileMenu(QMenuBar *bar, QAction *&newBrowser, int newBrowserKey)
{
    QMenu *file = makeMenu(bar, FileMenu, "MenuBarFail");
    newBrowser = addItem(file, NewBrowser, "MenuBarCmdBaru",
                         QKeySequence(QKeyCombination(Qt::CTRL, Qt::Key(newBrowserKey))));
    return file;
}

QMenu *addToolsMenu(QMenuBar *bar, ToolWindowItems &items)
{
    QMenu *tools = makeMenu(bar, ToolsMenu, "MenuBarMenuBarOptions");
    items.showReview = addItem(tools, ShowWebReview, "CMD_REVIEWSHOW");
    items.favorites = addItem(tools, WebFavorites, "MenuBarLamanKegemaran",
                              QKeySequence(Qt::CTRL | Qt::Key_G));
    items.configuration = addItem(tools, Configuration, "MenuBarKonfigurasi2",
                                  QKeySequence(Qt::CTRL | Qt::Key_K));
    return tools;
}

void addAboutItem(QMenu *help, ToolWindowItems &items)
{
    items.about = addItem(help, About, "MenuBarKrewExplore", QKeySequence(Qt::Key_F1));
}
