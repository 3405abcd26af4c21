#pragma once

#include <QString>

class Program;
class FavoritesWindow;
class HistoryWindow;

// The favourites and history windows as the rest of the program reaches
// them: through the program's openers (Program::Window::Favorites and
// History), and the bookmark buttons through addToFavorites.

// What became of a bookmark button's address.
struct FavoriteAddition {
    bool written = false; // in "Favorites.ini", on the disk
    QString why;          // else why not (writeProblemText)
};

// Adds the address at the end of "Favorites.ini" and of the favourites
// list, loading the favourites window hidden first when it is not loaded
// (its load reads the file). Answers once the file holds it, or could not.
FavoriteAddition addToFavorites(Program &program, const QString &address);

// The one favourites window, loaded hidden when it is not loaded.
FavoritesWindow *loadFavorites(Program &program);
// Shows the one favourites or history window, loading it when needed.
FavoritesWindow *showFavorites(Program &program);
HistoryWindow *showHistory(Program &program);

void registerListWindows(Program &program);
