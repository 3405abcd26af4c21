#include "support/TempRegistry.h"

TempRegistry::TempRegistry(const QString &fileName)
    : m_fileName(fileName)
{
}

TempRegistry::~TempRegistry() = default;

SDK_REGEDIT &TempRegistry::registry()
{
    if (!m_registry)
        m_registry = std::make_unique<SDK_REGEDIT>(file());
    return *m_registry;
}
