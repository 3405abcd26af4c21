/*
 * Gives the program one favourites and one history window, each kept in its own slot of the window
 * registry. Callers ask for a window directly or go through the openers, which registerListWindows
 * must have set first. Adding an address uses the same favourites window without showing it.
 */
#include "lists/ListWindows.h"

#include "lists/FavoritesWindow.h"
#include "lists/HistoryWindow.h"
#include "program/Program.h"

FavoritesWindow *loadFavorites(Program &program)
{
    auto *form = qobject_cast<FavoritesWindow *>(program.windows().window(WindowRegistry::Slot::Favorites));
    if (!form) {
        form = new FavoritesWindow(program);
        // Filed at once, so that the next call finds this window instead of loading a second one.
        program.windows().setWindow(WindowRegistry::Slot::Favorites, form);
    }
    return form;
}

void addToFavorites(Program &program, const QString &address)
{
    loadFavorites(program)->appendAddress(address);
}

FavoritesWindow *showFavorites(Program &program)
{
    return program.windows().showOrCreate<FavoritesWindow>(WindowRegistry::Slot::Favorites,
                                                  [&program] { return new FavoritesWindow(program); });
}

HistoryWindow *showHistory(Program &program)
{
    return program.windows().showOrCreate<HistoryWindow>(WindowRegistry::Slot::History, [&program] { return new HistoryWindow(program); });
}

void registerListWindows(Program &program)
{
    // Both openers leave the request unused: its address and asking window have no effect here.
    program.setWindowOpener(Program::Window::Favorites,
                            [](Program &p, const Program::OpenRequest &) -> QWidget * {
                                return showFavorites(p);
                            });
    program.setWindowOpener(Program::Window::History,
                            [](Program &p, const Program::OpenRequest &) -> QWidget * {
                                return showHistory(p);
                            });
}
