#include "lists/ListWindows.h"

#include "lists/WebFavoritesForm.h"
#include "lists/WebHistoryListForm.h"
#include "program/Program.h"

WebFavoritesForm *loadFavorites(Program &program)
{
    auto *form = qobject_cast<WebFavoritesForm *>(program.windows().window(WindowRegistry::Slot::Favorites));
    if (!form) {
        form = new WebFavoritesForm(program);
        program.windows().setWindow(WindowRegistry::Slot::Favorites, form);
    }
    return form;
}

void addToFavorites(Program &program, const QString &address)
{
    loadFavorites(program)->appendAddress(address);
}

WebFavoritesForm *showFavorites(Program &program)
{
    return program.windows().showOrCreate<WebFavoritesForm>(WindowRegistry::Slot::Favorites,
                                                  [&program] { return new WebFavoritesForm(program); });
}

WebHistoryListForm *showHistory(Program &program)
{
    return program.windows().showOrCreate<WebHistoryListForm>(WindowRegistry::Slot::History, [&program] { return new WebHistoryListForm(program); });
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
