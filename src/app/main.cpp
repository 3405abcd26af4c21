#include "app/CommandLine.h"
#include "app/DisplayGuard.h"
#include "app/OpenAddresses.h"
#include "app/PrivateWindow.h"
#include "app/ProgramWindows.h"
#include "store/Identity.h"
#include "program/Program.h"
#include "app/Shortcuts.h"
#include "app/Startup.h"
#include "platform/desktop/InstanceChannel.h"
#include "app/WebData.h"
#include "platform/desktop/EndSignals.h"
#include "platform/desktop/FocusReturn.h"
#include "platform/web/EngineSetup.h"
#include "platform/web/PageMemory.h"
#include "core/FileSizeSignal.h"
#include "core/Paths.h"
#include "controls/PictureStyle.h"

#include <QApplication>
#include <QDir>
#include <QPointer>

#include <cstdio>
#include <memory>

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

void print(FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

} // namespace

int main(int argc, char *argv[])
{
    ignoreFileSizeSignal();
    // Read before anything needs a display: help, the version and the
    // shortcut switches are answered without one.
    const CommandLine early = readCommandLine(commandArguments(argc, argv), QDir::currentPath());
    if (early.kind == CommandLine::Kind::Help) {
        print(stdout, helpText());
        return 0;
    }
    if (early.kind == CommandLine::Kind::Version) {
        print(stdout, versionText());
        return 0;
    }
    const EntryAction action = early.action;
    const bool privateRun = early.privateRun;
    if (action == EntryAction::StartMenuShortcut || action == EntryAction::DesktopShortcut) {
        QCoreApplication core(argc, argv);
        if (action == EntryAction::StartMenuShortcut)
            createStartMenuShortcut(Paths::programFolder(), Paths::executablePath());
        else
            createDesktopShortcut(Paths::programFolder(), Paths::executablePath());
        return 0;
    }

    PageMemory::beginStart();
    prepareWebEngine();
    std::unique_ptr<QApplication> app = openApplication(argc, argv);
    PictureStyle::install();
    FocusReturn::install();
    QApplication::setApplicationName(QString::fromUtf8(Identity::ExeName));
    QApplication::setApplicationVersion(Identity::versionText());
    QApplication::setDesktopFileName(QString::fromUtf8(Identity::DesktopId));
    if (privateRun)
        markPrivateRun();

    // Qt has taken its own options (-platform, -style ...) off the list now.
    const CommandLine line = early.kind == CommandLine::Kind::Switch
        ? early
        : readCommandLine(QCoreApplication::arguments().mid(1), QDir::currentPath());
    if (line.kind == CommandLine::Kind::UnknownOption) {
        print(stderr, unknownOptionText(line.unknownOption));
        return 2;
    }

    int result = 0;
    {
        Program program(Paths::programFolder(), Paths::registryFile());
        registerProgramWindows(program);
        // Ended by the desktop or a terminal, the program ends as its
        // windows' closing would, without a question.
        endOnSignals(&program, [&program] { endAsTheSessionEnds(program); });
        prepareWebData(program, privateRun);
        // A private window keeps nothing: no cookies, and no addresses in the history either.
        if (privateRun)
            program.history().setRecording(false);
        // "/about" and "/vesk" show their window alone; the program ends
        // when it closes, as it does after the last browser window.
        bool opened = false;
        std::unique_ptr<InstanceChannel> channel;
        if (line.action == EntryAction::About) {
            opened = program.open(Program::Window::About) != nullptr;
        } else if (line.action == EntryAction::OldCredit) {
            opened = program.open(Program::Window::OldCredit) != nullptr;
        } else if (privateRun) {
            // A private browser is one of its own: it neither hands its
            // addresses on nor takes a later start's, which belong with
            // the pages that keep what they do.
            opened = normalStart(program, Paths::tempFolder(), line.addresses);
        } else {
            // A browser of these folders already runs: it opens the
            // addresses, and this start has done its work.
            channel = std::make_unique<InstanceChannel>(
                InstanceChannel::keyFor(Paths::programFolder(), Paths::registryFile()), Paths::programFolder());
            if (channel->handOverOrListen(line.addresses) == InstanceChannel::Outcome::HandedOver)
                return 0;
            const StartChoice mode = startChoice(program);
            QObject::connect(channel.get(), &InstanceChannel::addressesArrived, &program,
                             [&program, mode](const QStringList &addresses) {
                                 openAddresses(program, mode, addresses, false);
                             });
            opened = normalStart(program, Paths::tempFolder(), line.addresses);
        }
        if (opened)
            result = app->exec();
        deleteRemainingWindows();
    }
    return result;
}
