#include "platform/desktop/ProgramShortcut.h"

#include "store/Identity.h"
#include "platform/desktop/ShellFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace {

// The installed menu entry's file name.
QString installedEntryName()
{
    return QString::fromUtf8(Identity::DesktopId) + QStringLiteral(".desktop");
}

// What the installed entry opens; the user's entry in its place keeps it,
// so the program stays the desktop's browser.
const QStringList BrowserTypes = {
    QStringLiteral("text/html"),
    QStringLiteral("application/xhtml+xml"),
    QStringLiteral("x-scheme-handler/http"),
    QStringLiteral("x-scheme-handler/https"),
};

// The user's menu folder when `folder` is it or lies below it.
QString menuFolderOf(const QString &folder)
{
    const QString menu = QDir::cleanPath(getShellFolder(2));
    const QString path = QDir::cleanPath(folder);
    if (menu.isEmpty() || path.isEmpty())
        return QString();
    return path == menu || path.startsWith(menu + QLatin1Char('/')) ? menu : QString();
}

// The entry that takes the installed one's place, when `folder` is in the
// menu and a package has installed the program's entry.
QString replacingEntry(const QString &folder)
{
    const QString menu = menuFolderOf(folder);
    if (menu.isEmpty() || installedDesktopEntry(installedEntryName()).isEmpty())
        return QString();
    return menu + QLatin1Char('/') + installedEntryName();
}

QString plainEntry(const QString &folder)
{
    return folder + QLatin1Char('/') + programShortcutFileName();
}

// The desktop entry needs an icon file; the program's own icon is placed
// beside its files.
QString installIcon(const QString &programFolder)
{
    const QString file = programFolder + QStringLiteral("/brindlemar.png");
    const QImage icon(QStringLiteral(":/icons/SETICO-48.png"));
    if (icon.isNull())
        return QString();
    QDir().mkpath(programFolder);
    return icon.save(file, "PNG") ? file : QString();
}

} // namespace

QString programShortcutFileName()
{
    return QString::fromUtf8(Identity::ProductName) + QStringLiteral(".desktop");
}

QString programShortcutFile(const QString &folder)
{
    const QString replacing = replacingEntry(folder);
    return replacing.isEmpty() ? plainEntry(folder) : replacing;
}

bool holdsProgramShortcut(const QString &folder)
{
    if (folder.isEmpty())
        return false;
    return QFileInfo(programShortcutFile(folder)).isFile() || QFileInfo(plainEntry(folder)).isFile();
}

bool writeProgramShortcut(const QString &folder, const QString &programFolder,
                          const QString &executable)
{
    DesktopEntry entry;
    entry.name = QString::fromUtf8(Identity::ProductName);
    entry.exec = executable;
    entry.icon = installIcon(programFolder);
    entry.comment = QString::fromUtf8(Identity::Comments);
    entry.workingDir = programFolder;
    const QString file = programShortcutFile(folder);
    if (file != plainEntry(folder)) {
        entry.mimeTypes = BrowserTypes;
        // One written before the package came would list the program twice.
        QFile::remove(plainEntry(folder));
    }
    return writeDesktopEntry(file, entry);
}

bool removeProgramShortcut(const QString &folder)
{
    QFile::remove(programShortcutFile(folder));
    QFile::remove(plainEntry(folder));
    return !holdsProgramShortcut(folder);
}
