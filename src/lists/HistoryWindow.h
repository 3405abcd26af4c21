#pragma once

#include "lists/ListWindow.h"

// The history window: the entries of "History.ini" in WebHistoryList, with
// "&Remove All" and "&Remove"; a double-click opens the entry in a new
// browser window of the current start mode. The browser windows go on
// appending to the file while it is open; each rewrite takes those lines in.
class HistoryWindow : public ListWindow
{
    Q_OBJECT
public:
    explicit HistoryWindow(Program &program);

    QPushButton *removeAllButton() const { return m_removeAll; }
    QPushButton *removeButton() const { return m_remove; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void removeAll();
    void openEntry();

    QPushButton *m_removeAll = nullptr;
    QPushButton *m_remove = nullptr;
};
