#pragma once

#include <QByteArray>
#include <QString>

// The hosts file as the manager finds it when it fills its list: absent,
// read whole, or not readable, and then why, in the user's words. A file
// read only in part never passes for the whole.
struct HostsFileContent
{
    enum class State { Absent, Read, Unreadable };
    State state = State::Absent;
    QByteArray bytes;
    QString reason;
};

// Reads any regular file of up to MaxHostsFileBytes, through a link too.
HostsFileContent readHostsFileContent(const QString &path);
