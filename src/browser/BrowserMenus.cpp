/*
 * Builds the pieces of the menu bar that the window modes share and ties their items to the
 * program's windows. A mode calls the add functions in the order its items should appear, and they
 * store the created actions in one ToolWindowItems. Once that record is filled,
 * wireToolWindowItems reads it and connects the actions, so it has to run last.
 */
#include "browser/BrowserMenus.h"

#include "browser/BodyKeys.h"
#include "controls/MenuItems.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

using namespace MenuItems;
using namespace BrowserMenuTexts;

// The caller puts the filled menu on the bar, as buildExplorerMenus does with addMenu.
QMenu *addFileMenu(QMenuBar *bar, QAction *&newBrowser, int newBrowserKey)
{
    QMenu *file = makeMenu(bar, FileMenu, "MenuBarFail");
    // The key is joined with Ctrl, so passing Qt::Key_B gives Ctrl+B.
    newBrowser = addItem(file, NewBrowser, "MenuBarCmdBaru",
                         QKeySequence(QKeyCombination(Qt::CTRL, Qt::Key(newBrowserKey))));
    return file;
}

void addPrivateAndDownloadItems(QMenu *file, ToolWindowItems &items)
{
    items.privateWindow = addItem(file, NewPrivateWindow, "MenuBarCmdPrivate",
                                  QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    items.downloads = addItem(file, DownloadsWindow, "MenuBarDownloads", QKeySequence(Qt::CTRL | Qt::Key_J));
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

void wireWindowItem(Program &program, QWidget *host, QAction *item, Program::Window kind)
{
    // An item the mode never created stays null and is skipped, so a partly filled record can be
    // wired.
    if (!item)
        return;
    // Asked once, at wiring: the kind's opener must be registered before this, or the item stays
    // disabled.
    item->setEnabled(program.canOpen(kind));
    // With host as the context object, the connection ends when host is destroyed, so the captured
    // pointer is not used after that.
    QObject::connect(item, &QAction::triggered, host, [&program, host, kind] {
        Program::OpenRequest request;
        request.from = host;
        program.open(kind, request);
    });
}

void wireToolWindowItems(Program &program, QWidget *host, const ToolWindowItems &items)
{
    wireWindowItem(program, host, items.showReview, Program::Window::Review);
    wireWindowItem(program, host, items.favorites, Program::Window::Favorites);
    wireWindowItem(program, host, items.configuration, Program::Window::Configuration);
    // "About.." shows the short credit window.
    wireWindowItem(program, host, items.about, Program::Window::Credit);
    wireWindowItem(program, host, items.privateWindow, Program::Window::PrivateBrowser);
    wireWindowItem(program, host, items.downloads, Program::Window::Downloads);
}

void addAboutItem(QMenu *help, ToolWindowItems &items)
{
    items.about = addItem(help, About, "MenuBarKrewExplore", QKeySequence(Qt::Key_F1));
}

QAction *addFindItem(QMenu *file)
{
    return addItem(file, FindInPage, "MenuBarCari", BodyKeys::findKey());
}
