#pragma once

#include <QString>

#include <array>

class Program;
class QAction;
class QMenu;
class QWidget;
struct ActivePage;

// The menu items of the page commands. Both window modes hold one set; an
// item a mode does not have stays null.
struct PageCommandItems {
    QAction *snapshot = nullptr;           // MenuBarTGambarLaman
    QAction *saveWebpage = nullptr;        // MenuBarFileSavePageAs
    QAction *print = nullptr;              // MenuBarFilePrint
    QAction *printPreview = nullptr;       // MenuBarPPreview
    QAction *sourceCode = nullptr;         // MenuBarSumber
    QAction *webpageInformation = nullptr; // MenuBarProperties
    QAction *translate = nullptr;          // MenuBarTerjemah
    QAction *online = nullptr;             // ExOnline
    QAction *offline = nullptr;            // ExOffline
    // The zoom levels, popped up from the MDI frame's toolbar (FONT_TLB).
    QMenu *zoom = nullptr;
    std::array<QAction *, 5> zoomLevels {}; // WB_SIZE0 .. WB_SIZE4
};

// The part of the File menu both modes share: save, print, preview, source
// and page information, with their two separators.
void addPageCommandBlock(QMenu *file, PageCommandItems &items, const char *printCaption);
void addSnapshotItem(QMenu *file, PageCommandItems &items);
void addTranslateItem(QMenu *tools, PageCommandItems &items);
// The online/offline submenu; its captions and order differ between modes.
struct WorkingModeMenu {
    const char *caption;
    const char *name;
    const char *onlineText;
    const char *offlineText;
    bool onlineFirst;
};
void addWorkingModeMenu(QMenu *file, const WorkingModeMenu &menu, PageCommandItems &items);
// The zoom menu, never on a menu bar; owned by `owner`.
void addZoomMenu(QWidget *owner, PageCommandItems &items);

// Connects every item present to its command on the active page of `host`
// (a window that is a PageHost).
void wirePageCommands(Program &program, QWidget *host, const PageCommandItems &items);

// The commands themselves. Each acts on the page given and ignores what
// fails: no page, no document, or the view refusing.
namespace PageCommands {

void save(const ActivePage &page);
void print(const ActivePage &page);
void printPreview(const ActivePage &page);
void showProperties(const ActivePage &page);
void zoom(const ActivePage &page, int level);
// Sends the page named in the address box, as typed, to the translation service.
void translate(const ActivePage &page);
QString translationAddress(const QString &addressText);
// Writes "Online", switches the page's view and moves the check mark.
void setWorkingOffline(Program &program, const ActivePage &page, bool offline,
                       const PageCommandItems &items);

} // namespace PageCommands
