#include "app/PrivateWindow.h"

#include "app/CommandLine.h"
#include "core/Paths.h"
#include "platform/desktop/Dialogs.h"
#include "platform/desktop/ProcessLauncher.h"
#include "program/Program.h"
#include "store/Identity.h"

#include <QGuiApplication>

namespace {

constexpr auto NotStartedText = "ERROR : A private window could not be opened.";
constexpr auto PrivateMark = "Private Window";

} // namespace

void registerPrivateWindow(Program &program)
{
    program.setWindowOpener(Program::Window::PrivateBrowser,
                            [](Program &p, const Program::OpenRequest &request) -> QWidget * {
                                // Its own engine, so that nothing of this run's
                                // profile reaches it and nothing of it stays.
                                if (!p.services().launcher->start(Paths::executablePath(),
                                                                   {QLatin1String(PrivateSwitch)}))
                                    p.dialogs().message(request.from, QLatin1String(NotStartedText),
                                                        QLatin1String(Identity::Title));
                                return nullptr;
                            });
}

void markPrivateRun()
{
    // Qt adds the display name to every window's title on the desktop.
    QGuiApplication::setApplicationDisplayName(QLatin1String(PrivateMark));
}
