/*
 * Works out the paths on each call, caching and creating nothing. The program's own variable wins
 * where there is one, then the XDG base folder, then its fallback under the home folder.
 */
#include "core/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace Paths {

namespace {

QString xdgFolder(const char *variable, const char *fallbackUnderHome)
{
    // A variable set to nothing reads as empty here, so it takes the fallback just like an unset
    // one.
    QString base = qEnvironmentVariable(variable);
    if (base.isEmpty())
        base = QDir::homePath() + QLatin1Char('/') + QLatin1String(fallbackUnderHome);
    return base;
}

} // namespace

QString programFolder()
{
    const QString home = qEnvironmentVariable("BRINDLEMAR_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(home);
    return xdgFolder("XDG_DATA_HOME", ".local/share") + QStringLiteral("/brindlemar");
}

QString registryFile()
{
    const QString file = qEnvironmentVariable("BRINDLEMAR_REGISTRY");
    if (!file.isEmpty())
        return file;
    return xdgFolder("XDG_CONFIG_HOME", ".config") + QStringLiteral("/brindlemar/registry.sqlite3");
}

QString engineDataFolder()
{
    return xdgFolder("XDG_DATA_HOME", ".local/share") + QStringLiteral("/brindlemar/engine");
}

QString engineCacheFolder()
{
    return xdgFolder("XDG_CACHE_HOME", ".cache") + QStringLiteral("/brindlemar/engine");
}

QString tempFolder()
{
    return QDir::tempPath();
}

QString executablePath()
{
    // Needs the QCoreApplication object to exist already.
    return QCoreApplication::applicationFilePath();
}

} // namespace Paths
