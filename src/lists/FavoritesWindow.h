#pragma once

#include "lists/ListWindow.h"

class QLineEdit;

// The favourites window: the entries of "Favorites.ini" in WebFavoritesList,
// the address box URL_ADDRESS, and "Add From URL", "&Add" and "&Remove".
// While it is loaded, shown or hidden, its list is the program's only copy
// of the favourites: the bookmark buttons append to it, and it rewrites the
// file after every change made here, when it closes, and before the program
// ends at once.
class FavoritesWindow : public ListWindow
{
    Q_OBJECT
public:
    explicit FavoritesWindow(Program &program);

    QLineEdit *urlAddress() const { return m_urlAddress; }
    QPushButton *addFromUrlButton() const { return m_addFromUrl; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *removeButton() const { return m_remove; }

    // A bookmark button's address, added at the end of the list only; the
    // file gets it with the next rewrite, and the caption keeps its count.
    void appendAddress(const QString &address);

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
