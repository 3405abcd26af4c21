/*
 * Creates the menu items for commands on a browser page, connects them, and carries the commands
 * out. The add functions store each action in a PageCommandItems, and wirePageCommands, called
 * after them, connects whichever of those actions are present. When an item is triggered, its
 * handler asks activePageOf for the current page and passes it to a function in PageCommands, to
 * Snapshot or to SourceWindow. Most of the commands end in exec, which hands a command number to
 * the web view; translation navigates the view instead, and the offline switch also writes a
 * setting and updates the check marks.
 */
#include "pagetools/PageCommands.h"

#include "store/BuildSettings.h"
#include "controls/MenuItems.h"
#include "pagetools/PageHost.h"
#include "pagetools/PageTexts.h"
#include "pagetools/Snapshot.h"
#include "pagetools/SourceWindow.h"
#include "platform/web/WebView.h"
#include "program/Program.h"
#include "store/Settings.h"

#include <QAction>
#include <QComboBox>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>

using namespace MenuItems;

void addPageCommandBlock(QMenu *file, PageCommandItems &items, const char *printCaption)
{
    using namespace PageTexts;
    items.saveWebpage = addItem(file, SaveWebpage, "MenuBarFileSavePageAs",
                                QKeySequence(Qt::CTRL | Qt::Key_S));
    addSeparator(file, "MenuBarNull");
    items.print = addItem(file, printCaption, "MenuBarFilePrint");
    items.printPreview = addItem(file, PrintPreview, "MenuBarPPreview");
    addSeparator(file, "MenuBarNull2");
    items.sourceCode = addItem(file, SourceCode, "MenuBarSumber", QKeySequence(Qt::CTRL | Qt::Key_F2));
    items.webpageInformation = addItem(file, WebpageInformation, "MenuBarProperties");
}

void addSnapshotItem(QMenu *file, PageCommandItems &items)
{
    items.snapshot = addItem(file, PageTexts::SnapshotPicture, "MenuBarTGambarLaman");
}

void addTranslateItem(QMenu *tools, PageCommandItems &items)
{
    items.translate = addItem(tools, PageTexts::Translate, "MenuBarTerjemah",
                              QKeySequence(Qt::CTRL | Qt::Key_T));
}

void addWorkingModeMenu(QMenu *file, const WorkingModeMenu &menu, PageCommandItems &items)
{
    QMenu *working = addSubmenu(file, menu.caption, menu.name);
    // Takes the member pointer by reference, so that the new action is stored in the caller's
    // items and not in a local copy.
    auto add = [working](QAction *&item, const char *text, const char *name) {
        item = addItem(working, text, name);
        item->setCheckable(true);
    };
    // The two tests are opposites, so the online item is added exactly once, either before or
    // after the offline one.
    if (menu.onlineFirst)
        add(items.online, menu.onlineText, "ExOnline");
    add(items.offline, menu.offlineText, "ExOffline");
    if (!menu.onlineFirst)
        add(items.online, menu.onlineText, "ExOnline");
}

void addZoomMenu(QWidget *owner, PageCommandItems &items)
{
    items.zoom = makeMenu(owner, PageTexts::ZoomMenu, "FONT_TLB");
    for (int i = 0; i < int(items.zoomLevels.size()); ++i) {
        const QByteArray name = "WB_SIZE" + QByteArray::number(i);
        // The name is built in a local byte array, and constData() stays valid only while that
        // array lives, here until the end of this pass of the loop.
        items.zoomLevels[i] = addItem(items.zoom, PageTexts::ZoomLevels[i], name.constData());
        // The level travels with the action: wirePageCommands reads this number back and passes it
        // to zoom, so "Normal", at index 2, sends level 2.
        items.zoomLevels[i]->setData(i);
    }
}

// Call this after the add functions, since an item that is still null is skipped and gets no
// connection later. The handlers keep a reference to the program, which must therefore outlive the
// host window.
void wirePageCommands(Program &program, QWidget *host, const PageCommandItems &items)
{
    // The page is looked up when the command runs: in the MDI frame the
    // active child changes under the same menu.
    const QPointer<QWidget> window(host);
    auto connectPage = [host, window](QAction *item, void (*command)(const ActivePage &)) {
        if (!item)
            return;
        // With the host as context object, Qt drops the connection when the host is destroyed.
        QObject::connect(item, &QAction::triggered, host,
                         [window, command] { command(activePageOf(window)); });
    };
    connectPage(items.saveWebpage, PageCommands::save);
    connectPage(items.print, PageCommands::print);
    connectPage(items.printPreview, PageCommands::printPreview);
    connectPage(items.webpageInformation, PageCommands::showProperties);
    connectPage(items.translate, PageCommands::translate);
    for (QAction *level : items.zoomLevels) {
        if (level) {
            QObject::connect(level, &QAction::triggered, host, [window, level] {
                PageCommands::zoom(activePageOf(window), level->data().toInt());
            });
        }
    }
    // One pass for each of the two items. The handler copies the whole items struct, because
    // setWorkingOffline updates both check marks whichever item was chosen, and the caller's
    // struct may be gone by then.
    for (const bool offline : {true, false}) {
        if (QAction *item = offline ? items.offline : items.online) {
            QObject::connect(item, &QAction::triggered, host, [&program, window, offline, items] {
                PageCommands::setWorkingOffline(program, activePageOf(window), offline, items);
            });
        }
    }
    if (items.snapshot) {
        // The whole window the command came from: in the MDI frame, the
        // frame with its children.
        QObject::connect(items.snapshot, &QAction::triggered, host, [&program, window] {
            if (window)
                Snapshot::take(program, window);
        });
    }
    if (items.sourceCode) {
        QObject::connect(items.sourceCode, &QAction::triggered, host, [&program, window] {
            SourceWindow::showSource(program, activePageOf(window));
        });
    }
}

namespace PageCommands {

namespace {

// The one place where a missing view is dealt with, so the commands built on it need no check of
// their own when a frame has no child.
void exec(const ActivePage &page, int command, int option = 0, const QVariant &input = {})
{
    if (page.view)
        page.view->execWB(command, option, input);
}

} // namespace

void save(const ActivePage &page)
{
    exec(page, WebView::CmdSaveAs);
}

void print(const ActivePage &page)
{
    exec(page, WebView::CmdPrint);
}

void printPreview(const ActivePage &page)
{
    exec(page, WebView::CmdPrintPreview);
}

void showProperties(const ActivePage &page)
{
    exec(page, WebView::CmdProperties);
}

// The level is the index of the chosen zoom item, 0 for the smallest to 4 for the biggest.
void zoom(const ActivePage &page, int level)
{
    // Without prompting; the view answers whether it took the level.
    exec(page, WebView::CmdZoom, 2, level);
}

// The address becomes the value of the query's last parameter before the tail: "example.org" gives
// "...&u=example.org&prev=/language_tools".
QString translationAddress(const QString &addressText)
{
    return QStringLiteral("http://") + BuildSettings::translateHost()
        + QLatin1String(PageTexts::TranslatePath) + addressText
        + QLatin1String(PageTexts::TranslateTail);
}

void translate(const ActivePage &page)
{
    // An empty address box names no page to translate.
    if (page.view && page.addressBox && !page.addressBox->currentText().trimmed().isEmpty())
        page.view->navigate(translationAddress(page.addressBox->currentText()));
}

void setWorkingOffline(Program &program, const ActivePage &page, bool offline,
                       const PageCommandItems &items)
{
    // The setting holds the opposite of the argument: offline is stored as 0, online as 1. It is
    // written even when there is no page to switch.
    Settings::write(program.registry(), Settings::Online, offline ? 0 : 1);
    // Only the page's own view changes; other windows keep their mode.
    if (page.view)
        page.view->setOffline(offline);
    // Both marks are set outright because Qt has already flipped the clicked item before its
    // handler runs. Choosing "offline" while it is ticked clears the tick, and setChecked(true)
    // puts it back. setChecked does not emit triggered, so the handler is not entered again.
    if (items.online)
        items.online->setChecked(!offline);
    if (items.offline)
        items.offline->setChecked(offline);
}

} // namespace PageCommands
