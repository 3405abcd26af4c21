#pragma once

#include "lists/ListWindow.h"

class QLineEdit;

// The favourites window: the entries of "Favorites.ini" in WebFavoritesList,
// the address box URL_ADDRESS, and "Add From URL", "&Add" and "&Remove"; a
// double-click, or Enter or Space in the list, opens the entry in a new
// browser window of the current start mode.
// While it is loaded, shown or hidden, its list is the program's working
// copy of the favourites: a bookmark button's address goes to the file and
// then to the list, and the window rewrites the file after every change made
// here, when it closes, and before the program ends at once.
class FavoritesWindow : public ListWindow
{
    Q_OBJECT
public:
    // Loaded to be shown, or hidden for a bookmark button.
    enum class Load { Shown, ForBookmark };
    explicit FavoritesWindow(Program &program, Load how = Load::Shown);

    QLineEdit *urlAddress() const { return m_urlAddress; }
    QPushButton *addFromUrlButton() const { return m_addFromUrl; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *removeButton() const { return m_remove; }

    // A bookmark button's address: appended to the file, on the disk, then
    // added at the end of the list; the caption keeps its count. False, with
    // the reason in `why`, when the file could not take it; the list then
    // lacks it too.
    bool appendAddress(const QString &address, QString *why = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void addFromUrl();
    void addOnly();

    QLineEdit *m_urlAddress = nullptr;
    QPushButton *m_addFromUrl = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_remove = nullptr;
    // Entries that the file does not hold yet.
    bool m_unsaved = false;
};
