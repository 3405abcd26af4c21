#pragma once

#include "platform/net/NetworkSettings.h"

class RegistryAccess;

// The Internet settings the engine and the downloads can honour: the proxy
// ("ProxyEnable", "ProxyServer", "ProxyOverride") and the lowest TLS version
// ("SecureProtocols" of the user's Internet settings). The other Internet
// values stay stored only.
NetworkSettings::Stored readStoredNetworkSettings(RegistryAccess &registry);

// Makes the stored choice the run's, for the pages from the engine's start
// and for every download. Start-up calls it before the first window; what
// cannot be used is named on standard error and left out.
void applyStoredNetworkSettings(RegistryAccess &registry);
