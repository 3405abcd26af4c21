#include "app/CommandLine.h"
#include "app/PrivateWindow.h"
#include "app/ProgramWindows.h"
#include "store/Identity.h"
#include "program/Program.h"
#include "app/Shortcuts.h"
#include "app/Startup.h"
#include "app/WebData.h"
#include "platform/desktop/EndSignals.h"
#include "platform/web/EngineSetup.h"
#include "core/FileSizeSignal.h"
#include "core/Paths.h"

#include <QApplication>
#include <QPointer>

namespace {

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

    prepareWebEngine();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(Identity::ExeName));
    QApplication::setApplicationVersion(Identity::versionText());
    QApplication::setDesktopFileName(QString::fromUtf8(Identity::DesktopId));
    if (action == EntryAction::PrivateStart)
        markPrivateRun();

    int result = 0;
    {
        Program program(Paths::programFolder(), Paths::registryFile());
        registerProgramWindows(program);
        // Ended by the desktop or a terminal, the program still ends as
        // "end at once" does, with what it keeps written.
        endOnSignals(&program, [&program] { program.endNow(); });
        prepareWebData(program, action == EntryAction::PrivateStart);
        // "/about" and "/vesk" show their window alone; the program ends
        // when it closes, as it does after the last browser window.
        bool opened = false;
        if (action == EntryAction::About)
            opened = program.open(Program::Window::About) != nullptr;
        else if (action == EntryAction::OldCredit)
            opened = program.open(Program::Window::OldCredit) != nullptr;
        else
            opened = normalStart(program, Paths::tempFolder());
        if (opened)
            result = app.exec();
        deleteRemainingWindows();
    }
    return result;
}
