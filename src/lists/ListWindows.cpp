#include "lists/ListWindows.h"

#include "lists/WebFavoritesForm.h"
#include "lists/WebHistoryListForm.h"
#include "program/Program.h"

WebFavoritesForm *loadFavorites(Program &program)
{
    auto *form = qobject_cast<WebFavoritesForm *>(program.favoritesWindow.data());
    if (!form) {
        form = new WebFavoritesForm(program, WebFavoritesForm::Load::ForBookmark);
        program.favoritesWindow = form;
    }
    return form;
}

FavoriteAddition addToFavorites(Program &program, const QString &address)
{
    FavoriteAddition addition;
    addition.written = loadFavorites(program)->appendAddress(address, &addition.why);
    return addition;
}

WebFavoritesForm *showFavorites(Program &program)
{
    return program.showOrCreate<WebFavoritesForm>(program.favoritesWindow,
                                                  [&program] { return new WebFavoritesForm(program); });
}

WebHistoryListForm *showHistory(Program &program)
{
    return program.showOrCreate<WebHistoryListForm>(
        program.historyWindow, [&program] { return new WebHistoryListForm(program); });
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
