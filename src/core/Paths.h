#pragma once

#include <QString>

// Where the program keeps its files on this system.
namespace Paths {

// $BRINDLEMAR_HOME, else $XDG_DATA_HOME/brindlemar. Not created here.
QString programFolder();
// $BRINDLEMAR_REGISTRY, else $XDG_CONFIG_HOME/brindlemar/registry.sqlite3.
QString registryFile();
// The system's temporary folder.
QString tempFolder();
// The running executable.
QString executablePath();

} // namespace Paths
