#include "support/ItemTexts.h"

#include <QComboBox>
#include <QListWidget>

QStringList itemsOf(const QComboBox &box)
{
    QStringList items;
    for (int row = 0; row < box.count(); ++row)
        items.append(box.itemText(row));
    return items;
}

QStringList itemsOf(const QListWidget &list)
{
    QStringList items;
    for (int row = 0; row < list.count(); ++row)
        items.append(list.item(row)->text());
    return items;
}
