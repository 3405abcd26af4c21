#pragma once

#include <QString>

// Where the program keeps its files on this system.
namespace Paths {

// $BRINDLEMAR_HOME, else $XDG_DATA_HOME/brindlemar. Not created here.
QString programFolder();
// $BRINDLEMAR_REGISTRY, else $XDG_CONFIG_HOME/brindlemar/registry.sqlite3.
QString registryFile();
// Where the web engine keeps what pages store (cookies, site storage):
// $XDG_DATA_HOME/brindlemar/engine. Not created here.
QString engineDataFolder();
// Where the web engine keeps its cache: $XDG_CACHE_HOME/brindlemar/engine.
QString engineCacheFolder();
// The system's temporary folder.
QString tempFolder();
// The running executable.
QString executablePath();

} // namespace Paths
