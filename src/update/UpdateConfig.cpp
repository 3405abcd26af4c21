#include "update/UpdateConfig.h"

#include "base/BuildSettings.h"
#include "base/FileUtil.h"

#include <QSaveFile>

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
    QSaveFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A short write is no error to QSaveFile, nor is a failed flush of what
    // it buffered (a full disk under a small file): either way it would
    // commit the cut file.
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size() || !file.flush())
        file.cancelWriting();
    return file.commit();
}
