#pragma once

#include <QStringList>

class QComboBox;

// The box's list, top to bottom.
QStringList comboEntries(const QComboBox &box);
