/*
 * Carries four stored texts to NetworkSettings, which decides what they mean and applies the
 * result. Problems noted on the way are printed afterwards, one line each.
 */
#include "settings/StoredNetwork.h"

#include "store/Identity.h"
#include "store/Settings.h"

#include <QTextStream>

NetworkSettings::Stored readStoredNetworkSettings(RegistryAccess &registry)
{
    NetworkSettings::Stored stored;
    stored.proxyEnable = Settings::readText(registry, Settings::ProxyEnable);
    stored.proxyServer = Settings::readText(registry, Settings::ProxyServer);
    stored.proxyOverride = Settings::readText(registry, Settings::ProxyOverride);
    stored.secureProtocols = Settings::readText(registry, Settings::UserSecureProtocols);
    return stored;
}

void applyStoredNetworkSettings(RegistryAccess &registry)
{
    QStringList problems;
    // The decision fills the problem list before apply runs, so the list is complete when the loop
    // below prints it.
    NetworkSettings::apply(NetworkSettings::decide(readStoredNetworkSettings(registry), &problems));
    QTextStream err(stderr);
    for (const QString &problem : problems)
        err << Identity::ExeName << ": " << problem << ".\n";
}
