#include "update/UpdateConfig.h"

#include "store/BuildSettings.h"
#include "store/FileUtil.h"


bool WriteUpdateConfig(const QString &programFolder, const QString &source, const QString &exe)
{
    const QString folder = programFolder + u'/';
    const QString config = folder + QStringLiteral("UPDATE.CFG");
    DeleteIfPresent(folder + QStringLiteral("TRUB.EXE"));
    DeleteIfPresent(folder + QStringLiteral("UPDATER.EXE"));
    DeleteIfPresent(config);

    const QString target = exe + QStringLiteral(".EXE");
    const QString text = source + u'|' + target + QStringLiteral("\r\n")
        + BuildSettings::httpsDownloadFolder() + target + u'|' + target + QStringLiteral("\r\n");

    // The updater must never find half a file.
    return replaceFileWhole(config, text.toUtf8());
}
