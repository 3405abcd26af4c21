/*
 * Builds menus whose parts can be found by objectName and picks where they pop up; captions are
 * read as UTF-8, names as Latin-1.
 */
#include "controls/MenuItems.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QWidget>

namespace MenuItems {

QMenu *makeMenu(QWidget *owner, const char *caption, const char *name)
{
    auto *menu = new QMenu(QString::fromUtf8(caption), owner);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

QMenu *addSubmenu(QMenu *menu, const char *caption, const char *name)
{
    // The parent menu is made the owner here, since addMenu() does not take ownership.
    QMenu *sub = makeMenu(menu, caption, name);
    menu->addMenu(sub);
    return sub;
}

QAction *addItem(QMenu *menu, const char *caption, const char *name, const QKeySequence &shortcut)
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

QPoint popupPoint(const QWidget *anchor)
{
    const QPoint mouse = QCursor::pos();
    // The global mouse position is mapped into the anchor's coordinates because rect() is in
    // those; without an anchor the mouse position is the answer.
    if (!anchor || anchor->rect().contains(anchor->mapFromGlobal(mouse)))
        return mouse;
    return anchor->mapToGlobal(anchor->rect().bottomLeft());
}

} // namespace MenuItems
