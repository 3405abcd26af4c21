#pragma once

#include <QWidget>

class ListEntries;
class QLineEdit;
class QListView;

// A simple combo box: an edit field over a list that is always open.
// Clicking an entry (or choosing it with the keys) puts its text into the
// edit field; the user may also type there. A double-click on an entry, or
// Enter or Space in the list, opens the entry under the list's focus.
class SimpleComboBox : public QWidget
{
    Q_OBJECT
public:
    SimpleComboBox(ListEntries *entries, QWidget *parent);

    QLineEdit *editField() const { return m_edit; }
    QListView *list() const { return m_list; }
    ListEntries *entries() const { return m_entries; }

    // The chosen entry's row, -1 when none is chosen.
    int selectedRow() const;
    void clearSelection();

Q_SIGNALS:
    // An entry is opened, after its text has reached the edit field.
    void entryOpened();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void open(int row);

    ListEntries *m_entries;
    QLineEdit *m_edit = nullptr;
    QListView *m_list = nullptr;
};
