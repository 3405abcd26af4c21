/*
 * Moves entries between list files and the Qt controls that show them. Loading works out the free
 * room first, so the file reader is never asked for more than the control may take. A null control
 * gives false before any file is touched.
 */
#include "lists/ListControls.h"

#include "store/ListFile.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>

#include <algorithm>
#include <limits>

namespace {

qsizetype roomIn(int count, int maxCount)
{
    // A box limited to 100 that already holds 120 gets 0, not a negative limit.
    return std::max(0, std::min(MaxListEntries, maxCount) - count);
}

} // namespace

bool loadListFile(const QString &path, QComboBox *list)
{
    if (!list)
        return false;
    const auto entries = loadListEntries(path, roomIn(list->count(), list->maxCount()), MaxAddressEntryLength);
    if (!entries)
        return false;
    if (entries->isEmpty())
        return true;

    // Filling an empty box would make its first entry current and replace
    // the typed text; the box keeps what it showed, and says nothing about
    // the passing change.
    const QSignalBlocker blocker(list);
    const int index = list->currentIndex();
    const QString text = list->currentText();
    list->setUpdatesEnabled(false);
    list->addItems(*entries);
    // With "abc" typed and no item chosen, the index goes from -1 to 0; setting -1 again empties
    // the field, so the text is put back last.
    if (list->currentIndex() != index) {
        list->setCurrentIndex(index);
        if (list->isEditable())
            list->setEditText(text);
    }
    list->setUpdatesEnabled(true);
    return true;
}

bool loadListFile(const QString &path, QListWidget *list)
{
    if (!list)
        return false;
    // A list widget has no limit of its own, which leaves MaxListEntries as the only one.
    const auto entries = loadListEntries(path, roomIn(list->count(), std::numeric_limits<int>::max()));
    if (!entries)
        return false;
    if (entries->isEmpty())
        return true;
    list->setUpdatesEnabled(false);
    list->addItems(*entries);
    list->setUpdatesEnabled(true);
    return true;
}

bool appendListLine(const QString &path, const QComboBox *box)
{
    if (!box)
        return false;
    return appendListLine(path, box->currentText());
}

bool saveListFile(const QString &path, const QListWidget *list)
{
    if (!list)
        return false;
    QStringList entries;
    entries.reserve(list->count());
    for (int row = 0; row < list->count(); ++row)
        entries.append(list->item(row)->text());
    return saveListFile(path, entries);
}
