/*
 * Saves a picture of a window into a folder under the program's folder and then opens it for the
 * user. take runs the whole sequence: it names the file from the clock, prepares the folder,
 * captures the window and writes the picture. A reason text carries the outcome between these
 * steps, and an empty one means that nothing has failed so far.
 */
#include "pagetools/Snapshot.h"

#include "store/Identity.h"
#include "controls/CompositionPacer.h"
#include "pagetools/PageTexts.h"
#include "platform/desktop/Clock.h"
#include "platform/desktop/DesktopOpener.h"
#include "platform/desktop/Dialogs.h"
#include "platform/pictures/PictureWriter.h"
#include "platform/pictures/WindowCapture.h"
#include "program/Program.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QWidget>

namespace Snapshot {

namespace {

void tell(Program &program, QWidget *window, const QString &text)
{
    program.dialogs().message(window, text, QString::fromLatin1(Identity::Title),
                              Dialogs::Icon::None);
}

// The picture folder is made when nothing of that name is there; a file
// of that name stays, and the picture cannot be saved.
QString preparePhotoFolder(const QString &programFolder)
{
    const QString folder = programFolder + QLatin1Char('/') + QLatin1String(PhotoFolder);
    const QFileInfo info(folder);
    if (!info.exists() && !info.isSymLink())
        QDir().mkdir(folder);
    // The result of mkdir is not looked at; this fresh query covers a failed mkdir as well as a
    // file or a dangling link of that name. The earlier QFileInfo may still hold cached answers
    // from before the folder was made.
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("\"%1\" in the program's folder is not a folder").arg(QLatin1String(PhotoFolder));
    return {};
}

} // namespace

// Time comes before date, so 14:05:09 gives "140509@" followed by day, month and year. Names
// therefore sort by time of day first.
QString timeStamp(const QDateTime &time)
{
    return time.toString(QStringLiteral("HHmmss")) + QLatin1Char('@')
        + time.toString(QStringLiteral("ddMMyyyy"));
}

QString fileName(const QString &programFolder, const QDateTime &time)
{
    return programFolder + QLatin1Char('/') + QLatin1String(PhotoFolder) + QLatin1Char('/')
        + QLatin1String(Identity::ProductName) + QLatin1Char('-') + timeStamp(time)
        + QLatin1String(Extension);
}

QString take(Program &program, QWidget *window)
{
    const QString programFolder = program.programFolder();
    // Made before the folder is checked, because the failure message names the path too.
    const QString path = fileName(programFolder, program.services().clock->now());

    QString reason = preparePhotoFolder(programFolder);
    if (reason.isEmpty()) {
        // The window's latest drawing, not one its pacing still holds back.
        const CompositionPacer::Unpaced unpaced(window ? window->window() : nullptr);
        const QImage picture = captureWindow(window);
        const PictureWriter::Outcome saved = PictureWriter::savePicture(
            picture, path, QLatin1String(Extension), Quality, ColourDepth,
            PictureWriter::CompressionNone);
        reason = saved.reason;
    }
    if (!reason.isEmpty()) {
        tell(program, window, QLatin1String(PageTexts::SnapshotNotSaved) + path
                                  + QStringLiteral(" (") + reason + QLatin1Char(')'));
        // An empty path tells the caller that nothing was saved. A viewer that fails to open is
        // not such a failure: the path is still returned.
        return {};
    }
    // The user must learn where the picture went when no viewer shows it.
    if (!program.services().opener->openFile(path))
        tell(program, window, QLatin1String(PageTexts::SnapshotSaved) + path);
    return path;
}

} // namespace Snapshot
