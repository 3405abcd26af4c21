#include "lists/ListWindows.h"

#include "lists/FavoritesWindow.h"
#include "lists/HistoryWindow.h"
#include "program/Program.h"

FavoritesWindow *loadFavorites(Program &program)
{
    auto *form = qobject_cast<FavoritesWindow *>(program.windows().window(WindowRegistry::Slot::Favorites));
    if (!form) {
        form = new FavoritesWindow(program, FavoritesWindow::Load::ForBookmark);
        program.windows().setWindow(WindowRegistry::Slot::Favorites, form);
    }
    return form;
}

FavoriteAddition addToFavorites(Program &program, const QString &address)
{
    FavoriteAddition addition;
    addition.written = loadFavorites(program)->appendAddress(address, &addition.why);
    return addition;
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
    program.setWindowOpener(Program::Window::Favorites,
                            [](Program &p, const Program::OpenRequest &) -> QWidget * {
                                return showFavorites(p);
                            });
    program.setWindowOpener(Program::Window::History,
                            [](Program &p, const Program::OpenRequest &) -> QWidget * {
                                return showHistory(p);
                            });
}
