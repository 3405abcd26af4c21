#pragma once

#include <QStringList>

// Whether the signed-in user holds the machine's administrator rights: the
// effective user is root, or the process belongs to one of the groups whose
// members may act as root (sudo, wheel, admin). Group names compare exactly.
bool isAdministrator(unsigned effectiveUid, const QStringList &groupNames);

// The same for this process: its effective user and the names of its groups.
bool isUserAnAdmin();
