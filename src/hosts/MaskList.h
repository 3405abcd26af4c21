#pragma once

#include "store/HostsText.h"

#include <QList>
#include <QStringList>
#include <QWidget>

class QLineEdit;
class QListWidget;

// A simple combo box: an edit field over a list that is always open. Picking
// an entry puts its text into the field. A printable key typed into the
// field searches the list instead of being typed: the first entry that
// begins with the field's text so far and the key is picked, with the rest
// of its text selected, so the next key goes on with the search.
class MaskList : public QWidget
{
    Q_OBJECT
public:
    explicit MaskList(QWidget *parent = nullptr);

    QLineEdit *edit() const { return m_edit; }
    QListWidget *list() const { return m_list; }

    QStringList entries() const;
    void addEntry(const QString &entry);
    // The entries as the file is to hold them: an entry read from it keeps
    // the bytes it was read from, whatever the list shows.
    QList<HostsLine> lines() const;
    // Adds the lines at the end in one step, each keeping its bytes.
    void addLines(const QList<HostsLine> &lines);
    // Empties the list, its field and its selection.
    void clear();
    // Leaves no entry selected and the field empty, as a cleared list does.
    void clearSelection();
    // The selected entry's row, or -1.
    int selectedRow() const;
    // Removes the selected entry and leaves none selected; false when none was.
    bool removeSelected();

    // What a printable key typed into the field does (see above).
    void typeAhead(const QString &typed);

Q_SIGNALS:
    // A double-click anywhere on the list.
    void doubleClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_edit = nullptr;
    QListWidget *m_list = nullptr;
};
