#include "platform/desktop/ProgramShortcut.h"

#include "store/Identity.h"
#include "platform/desktop/ShellFolders.h"

#include <QDir>
#include <QImage>

namespace {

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

bool writeProgramShortcut(const QString &folder, const QString &programFolder,
                          const QString &executable)
{
    DesktopEntry entry;
    entry.name = QString::fromUtf8(Identity::ProductName);
    entry.exec = executable;
    entry.icon = installIcon(programFolder);
    entry.comment = QString::fromUtf8(Identity::Comments);
    entry.workingDir = programFolder;
    return writeDesktopEntry(folder + QLatin1Char('/') + programShortcutFileName(), entry);
}
