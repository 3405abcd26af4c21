#pragma once

#include <QFile>
#include <QString>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// While the object lives, this thread obeys file permissions even when the
// tests run as root: it gives up the rights to override them
// (CAP_DAC_OVERRIDE, and with `reading` CAP_DAC_READ_SEARCH too), and gets
// them back after.
class PermissionsObeyed
{
public:
    explicit PermissionsObeyed(bool reading = false)
    {
        m_capsRead = ::syscall(SYS_capget, &m_header, m_saved) == 0;
        if (m_capsRead) {
            __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
            lowered[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
            if (reading)
                lowered[0].effective &= ~(1u << CAP_DAC_READ_SEARCH);
            ::syscall(SYS_capset, &m_header, lowered);
        }
    }

    ~PermissionsObeyed()
    {
        if (m_capsRead)
            ::syscall(SYS_capset, &m_header, m_saved);
    }

    PermissionsObeyed(const PermissionsObeyed &) = delete;
    PermissionsObeyed &operator=(const PermissionsObeyed &) = delete;

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_capsRead = false;
};

// A folder this thread may not write in while the object lives: the folder
// loses its write bits and the thread its right to override them.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString &path) : m_path(path)
    {
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
                                          | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    }

    ~ReadOnlyFolder()
    {
        QFile::setPermissions(m_path, QFile::permissions(m_path) | QFile::WriteOwner);
    }

    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

private:
    PermissionsObeyed m_obeyed;
    QString m_path;
};
