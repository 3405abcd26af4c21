#include "lists/ListWindows.h"

#include "lists/FavoritesWindow.h"
#include "lists/HistoryWindow.h"
#include "program/Program.h"

FavoritesWindow *loadFavorites(Program &program)
{
    auto *form = qobject_cast<FavoritesWindow *>(program.favoritesWindow.data());
    if (!form) {
        form = new FavoritesWindow(program);
        program.favoritesWindow = form;
    }
    return form;
}

void addToFavorites(Program &program, const QString &address)
{
    loadFavorites(program)->appendAddress(address);
}

FavoritesWindow *showFavorites(Program &program)
{
    return program.showOrCreate<FavoritesWindow>(program.favoritesWindow,
                                                  [&program] { return new FavoritesWindow(program); });
}

HistoryWindow *showHistory(Program &program)
{
    return program.showOrCreate<HistoryWindow>(
        program.historyWindow, [&program] { return new HistoryWindow(program); });
}

void registerListWindows(Program &program)
{
    program.setWindowOpener(Program::Window::Favorites,
                            [](Program &p, const Program::OpenRequest &) -> QWidget * {
                                return showFavorites(p);
                            });
    program.setWindowOpener(Program::Window::History,
                            [](Program &p, const Program::OpenRequest &) -> QWidget * {
                                return showHistory(p);
                            });
}
