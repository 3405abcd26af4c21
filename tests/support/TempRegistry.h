#pragma once

#include "store/RegistryAccess.h"

#include <QTemporaryDir>

#include <memory>

// A registry file in a fresh temporary folder, opened on first use.
// close() lets a test look at the file as it is on disk, or open it anew.
class TempRegistry
{
public:
    // `fileName` is relative to the folder and may name subfolders, which
    // the registry creates when it first opens the file.
    explicit TempRegistry(const QString &fileName = QStringLiteral("registry.sqlite3"));
    ~TempRegistry();

    bool isValid() const { return m_dir.isValid(); }
    QString file() const { return m_dir.filePath(m_fileName); }
    QString path(const QString &name) const { return m_dir.filePath(name); }

    RegistryAccess &registry();
    void close() { m_registry.reset(); }

private:
    QTemporaryDir m_dir;
    QString m_fileName;
    std::unique_ptr<RegistryAccess> m_registry;
};
