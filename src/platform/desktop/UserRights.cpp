/*
 * Decides whether the process has administrator rights by gathering its effective user and group
 * names and passing them to a check that works on plain values alone.
 */
#include "platform/desktop/UserRights.h"

#include <cerrno>
#include <grp.h>
#include <unistd.h>

#include <vector>

namespace {

QString groupName(gid_t gid)
{
    std::vector<char> buffer(4096);
    group entry {};
    group *found = nullptr;
    // ERANGE means the group's record did not fit, so the buffer doubles from 4096 bytes and the
    // call is repeated, up to 1 MiB. A group still too large then gets an empty name.
    while (getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) == ERANGE
           && buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    // The name points into the local buffer, so it is copied before returning.
    return found ? QString::fromLocal8Bit(found->gr_name) : QString();
}

// The process's effective group and its supplementary groups, by name; a
// group the system cannot name is left out.
QStringList processGroupNames()
{
    // The effective group goes in first because getgroups need not list it; a repeat is dropped by
    // name below.
    std::vector<gid_t> ids(1, getegid());
    const int count = getgroups(0, nullptr);
    if (count > 0) {
        std::vector<gid_t> extra(static_cast<size_t>(count));
        const int read = getgroups(count, extra.data());
        if (read > 0)
            ids.insert(ids.end(), extra.begin(), extra.begin() + read);
    }
    QStringList names;
    for (const gid_t id : ids) {
        const QString name = groupName(id);
        if (!name.isEmpty() && !names.contains(name))
            names.append(name);
    }
    return names;
}

} // namespace

bool isAdministrator(unsigned effectiveUid, const QStringList &groupNames)
{
    if (effectiveUid == 0)
        return true;
    for (const char *admins : {"sudo", "wheel", "admin"}) {
        if (groupNames.contains(QLatin1String(admins)))
            return true;
    }
    return false;
}

bool isUserAnAdmin()
{
    return isAdministrator(static_cast<unsigned>(geteuid()), processGroupNames());
}
