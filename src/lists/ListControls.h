#pragma once

#include <QString>

class QComboBox;
class QListWidget;

// The list files as the windows' list controls use them.

// Adds the file's entries after the list's own (up to MaxListEntries in all).
// A missing file is created holding one empty line (CR LF) and the list is
// left as it was. A combo box keeps its current item and text.
bool LoadListFile(const QString &path, QComboBox *list);
bool LoadListFile(const QString &path, QListWidget *list);

// Appends the box's current text as one line, creating the file when missing.
bool AppendListLine(const QString &path, const QComboBox *box);

// Replaces the file by the list's entries (see SaveListFile of a text list).
bool SaveListFile(const QString &path, const QListWidget *list);
