/*
 * Places the program's shortcut in the start menu or on the desktop. The menu path is put together
 * from a shell folder, the brand and a family folder looked up by trademark code. Both routes end
 * in createProgramShortcut, which leaves the writing to writeProgramShortcut.
 */
#include "app/Shortcuts.h"

#include "store/Identity.h"
#include "platform/desktop/ProgramShortcut.h"
#include "platform/desktop/ShellFolders.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString Brand = QStringLiteral("Tallowmere");

} // namespace

QString trademarkCode()
{
    const QString trademark = QString::fromUtf8(Identity::LegalTrademarks);
    const qsizetype colon = trademark.indexOf(QLatin1Char(':'));
    // Only the first colon splits the text: "Mark: BRNDL8" gives "BRNDL8". Without a colon the
    // empty result matches no family.
    return colon < 0 ? QString() : trademark.mid(colon + 1).trimmed();
}

QString productFamilyFolder(const QString &trademarkCode)
{
    // The maker's product list: codes and the family each belongs to.
    static const struct {
        const char *code;
        const char *family;
    } families[] = {
        {"BRNDL8", "Brindlemar"},
        {"BRNDL7", "Brindlemar"},
        {"ZODUZ", "Tools"},
    };
    for (const auto &f : families) {
        // The match is exact and case-sensitive, so "brndl8" finds nothing.
        if (trademarkCode == QLatin1String(f.code))
            return QString::fromLatin1(f.family);
    }
    return QString();
}

void ensureFolder(const QString &path)
{
    QString folder = path;
    // Turns "/a/b//" into "/a/b"; the size check keeps the root "/" whole.
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    // mkdir makes no missing parents, so a caller building a deeper path must go level by level.
    if (!QFileInfo(folder).isDir())
        QDir().mkdir(folder);
}

void createProgramShortcut(const QString &folder, const QString &programFolder,
                           const QString &executable)
{
    writeProgramShortcut(folder, programFolder, executable);
}

void createStartMenuShortcut(const QString &programFolder, const QString &executable)
{
    const QString programs = getShellFolder(2);
    // The menu folder is the system's own; a fresh account may not have it yet.
    if (!programs.isEmpty())
        QDir().mkpath(programs);
    const QString family = productFamilyFolder(trademarkCode());
    QString target = programs + QLatin1Char('/') + Brand;
    ensureFolder(target);
    // Without a family the shortcut goes straight into the brand folder, which has to exist before
    // the family folder is made inside it.
    if (!family.isEmpty()) {
        target += QLatin1Char('/') + family;
        ensureFolder(target);
    }
    createProgramShortcut(target, programFolder, executable);
}

void createDesktopShortcut(const QString &programFolder, const QString &executable)
{
    createProgramShortcut(getShellFolder(16), programFolder, executable);
}
