#pragma once

#include <QString>

class QWidget;

// Gives the window the icon ":/icons/<resourceName>-{16,32,48}.png". With
// withOwner the window's top owner (the end of its parent chain) and the
// application get it as well, so the task bar shows it. When any size is
// missing nothing changes.
void applyWindowIcon(QWidget *window, const QString &resourceName, bool withOwner);
