/*
 * Opens the two updater windows through the program's window registry, each in its own slot. The
 * command given to both openers asks first, writes the updater's configuration and then shows the
 * tool window, while showMainUpdater goes straight to the package downloader.
 */
#include "update/UpdateWindows.h"

#include "store/BuildSettings.h"
#include "store/Identity.h"
#include "platform/desktop/Dialogs.h"
#include "program/Program.h"
#include "update/UpdaterToolWindow.h"
#include "update/UpdateDownloadWindow.h"
#include "update/UpdateConfig.h"
#include "update/UpdateTexts.h"

void registerUpdateWindows(Program &program)
{
    // Captures nothing and takes the program from its argument, so the openers can keep it after
    // this function has returned.
    const auto command = [](Program &p, const Program::OpenRequest &request) {
        return runUpdateCommand(p, request.from);
    };
    program.setWindowOpener(Program::Window::Updater, command);
    program.setWindowOpener(Program::Window::UpdaterTool, command);
}

QWidget *runUpdateCommand(Program &program, QWidget *from)
{
    const QString caption = QLatin1String(Identity::Title) + QLatin1String(UpdateTexts::ProceedCaption);
    // Without a Yes nothing is written, and an existing "UPDATE.CFG" stays as it was.
    if (program.dialogs().ask(from, QLatin1String(UpdateTexts::ProceedQuestion), caption,
                              Dialogs::Icon::None)
        != Dialogs::Answer::Yes)
        return nullptr;
    // The tool reads what to fetch from this file; a failure to write it
    // does not keep the window shut.
    writeUpdateConfig(program.programFolder(), BuildSettings::shortLink(),
                      QLatin1String(Identity::ExeName));
    // `from` matters only to a window built here, whose constructor centres it there.
    return program.windows().showOrCreate<UpdaterToolWindow>(WindowRegistry::Slot::UpdaterTool,
                                            [&program, from] { return new UpdaterToolWindow(program, from); });
}

QWidget *showMainUpdater(Program &program, QWidget *from)
{
    // Asks no question of its own: compareVersions calls this after the user's Yes.
    return program.windows().showOrCreate<UpdateDownloadWindow>(WindowRegistry::Slot::Updater,
                                             [&program, from] { return new UpdateDownloadWindow(program, from); });
}
