#pragma once

#include <QKeySequence>
#include <QPoint>

class QAction;
class QMenu;
class QWidget;

// Building named menus: every menu, item and separator carries its name as
// its objectName, so the windows' menu tables can be checked by name.
namespace MenuItems {

QMenu *makeMenu(QWidget *owner, const char *caption, const char *name);
// A submenu shown inside `menu`.
QMenu *addSubmenu(QMenu *menu, const char *caption, const char *name);
QAction *addItem(QMenu *menu, const char *caption, const char *name,
                 const QKeySequence &shortcut = {});
void addSeparator(QMenu *menu, const char *name);

// Where a menu that `anchor` opens pops up: at the mouse while the mouse is
// over it (it was clicked), else under it (it was started from the keyboard).
QPoint popupPoint(const QWidget *anchor);

} // namespace MenuItems
