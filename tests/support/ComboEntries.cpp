#include "support/ComboEntries.h"

#include <QComboBox>

QStringList comboEntries(const QComboBox &box)
{
    QStringList list;
    for (int i = 0; i < box.count(); ++i)
        list << box.itemText(i);
    return list;
}
