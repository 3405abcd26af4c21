#pragma once

#include <QString>

class QComboBox;
class QListWidget;

// The list files as the windows' list controls use them.

// The longest address a combo box list entry shows (the longest address the
// classic address bar took): a longer line of the file is cut to it in the
// list, so one huge line cannot stall the drop-down. The file keeps it whole.
inline constexpr int MaxAddressEntryLength = 2083;

// Adds the file's entries after the list's own (up to MaxListEntries in all).
// A missing file is created holding one empty line (CR LF) and the list is
// left as it was. A combo box keeps its current item and text, and reads
// nothing when it is full; its entries hold at most MaxAddressEntryLength
// characters. A list widget takes its entries whole, since the windows that
// use one write the file back from it.
bool loadListFile(const QString &path, QComboBox *list);
bool loadListFile(const QString &path, QListWidget *list);

// Appends the box's current text as one line, creating the file when missing.
bool appendListLine(const QString &path, const QComboBox *box);

// Replaces the file by the list's entries (see saveListFile of a text list).
bool saveListFile(const QString &path, const QListWidget *list);
