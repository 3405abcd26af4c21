#include "app/CommandLine.h"
#include "app/ProgramWindows.h"
#include "base/Identity.h"
#include "program/Program.h"
#include "app/Shortcuts.h"
#include "app/Startup.h"
#include "platform/EngineSetup.h"
#include "platform/core/FileSizeSignal.h"
#include "platform/core/Paths.h"

#include <QApplication>
#include <QPointer>
#include <QTextStream>

namespace {

int unavailable(const QString &tail)
{
    QTextStream(stderr) << "brindlemar: \"" << tail << "\" is not available in this build.\n";
    return 1;
}

// Windows still open when the program ends at once are deleted without
// their close requests, before the engine shuts down.
void deleteRemainingWindows()
{
    QList<QPointer<QWidget>> windows;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (!w->parent())
            windows.append(w);
    }
    for (const QPointer<QWidget> &w : windows)
        delete w.data();
}

} // namespace

int main(int argc, char *argv[])
{
    ignoreFileSizeSignal();
    const QString tail = commandTail(argc, argv);
    const EntryAction action = entryActionFor(tail);

    // The shortcut switches open no window and need no display.
    if (action == EntryAction::StartMenuShortcut || action == EntryAction::DesktopShortcut) {
        QCoreApplication core(argc, argv);
        if (action == EntryAction::StartMenuShortcut)
            createStartMenuShortcut(Paths::programFolder(), Paths::executablePath());
        else
            createDesktopShortcut(Paths::programFolder(), Paths::executablePath());
        return 0;
    }

    // The about and old credit windows are not part of this build yet.
    if (action != EntryAction::normalStart)
        return unavailable(tail);

    prepareWebEngine();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(Identity::ExeName));
    QApplication::setApplicationVersion(Identity::versionText());
    QApplication::setDesktopFileName(QString::fromUtf8(Identity::DesktopId));

    int result = 0;
    {
        Program program(Paths::programFolder(), Paths::registryFile());
        registerProgramWindows(program);
        if (normalStart(program, Paths::tempFolder()))
            result = app.exec();
        deleteRemainingWindows();
    }
    return result;
}
