#pragma once

#include <QFile>
#include <QString>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// A folder this thread may not write in while the object lives: the folder
// loses its write bits and, when the tests run as root, the thread its right
// to override file permissions (CAP_DAC_OVERRIDE), which it gets back after.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString &path) : m_path(path)
    {
        m_capsRead = ::syscall(SYS_capget, &m_header, m_saved) == 0;
        if (m_capsRead) {
            __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
            lowered[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
            ::syscall(SYS_capset, &m_header, lowered);
        }
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
                                          | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    }

    ~ReadOnlyFolder()
    {
        QFile::setPermissions(m_path, QFile::permissions(m_path) | QFile::WriteOwner);
        if (m_capsRead)
            ::syscall(SYS_capset, &m_header, m_saved);
    }

    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

private:
    QString m_path;
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_capsRead = false;
};
