#pragma once

#include <QString>

class Program;
class FavoritesWindow;
class HistoryWindow;

// The favourites and history windows as the rest of the program reaches
// them: through the program's openers (Program::Window::Favorites and
// History), and the bookmark buttons through addToFavorites.

// Adds the address at the end of the favourites list, loading the
// favourites window hidden first when it is not loaded (its load reads
// "Favorites.ini"). The file gets the entry when the window next rewrites
// it: at its next change, when it closes, or before the program ends at once.
void addToFavorites(Program &program, const QString &address);

// The one favourites window, loaded hidden when it is not loaded.
FavoritesWindow *loadFavorites(Program &program);
// Shows the one favourites or history window, loading it when needed.
FavoritesWindow *showFavorites(Program &program);
HistoryWindow *showHistory(Program &program);

void registerListWindows(Program &program);
