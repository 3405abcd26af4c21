/*
 * Opens the registry on the first registry() call, and again after a close().
 */
#include "support/TempRegistry.h"

TempRegistry::TempRegistry(const QString &fileName)
    : m_fileName(fileName)
{
}

TempRegistry::~TempRegistry() = default;

RegistryAccess &TempRegistry::registry()
{
    if (!m_registry)
        m_registry = std::make_unique<RegistryAccess>(file());
    return *m_registry;
}
