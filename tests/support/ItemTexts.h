#pragma once

#include <QStringList>

class QComboBox;
class QListWidget;

// The texts of a list's items, top to bottom.
QStringList itemsOf(const QComboBox &box);
QStringList itemsOf(const QListWidget &list);
