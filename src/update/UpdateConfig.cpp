/*
 * Clears the updater's former files out of the program's folder and writes its configuration anew
 * as UTF-8.
 */
#include "update/UpdateConfig.h"

#include "store/BuildSettings.h"
#include "store/FileUtil.h"


bool writeUpdateConfig(const QString &programFolder, const QString &source, const QString &exe)
{
    const QString folder = programFolder + u'/';
    const QString config = folder + QStringLiteral("UPDATE.CFG");
    // The outcome of the removals is not looked at; the final write alone decides the result.
    deleteIfPresent(folder + QStringLiteral("TRUB.EXE"));
    deleteIfPresent(folder + QStringLiteral("UPDATER.EXE"));
    deleteIfPresent(config);

    const QString target = exe + QStringLiteral(".EXE");
    // For `exe` "ABC" the second line ends in "ABC.EXE|ABC.EXE".
    const QString text = source + u'|' + target + QStringLiteral("\r\n")
        + BuildSettings::httpsDownloadFolder() + target + u'|' + target + QStringLiteral("\r\n");

    // The updater must never find half a file.
    return replaceFileWhole(config, text.toUtf8());
}
