#include "update/UpdateWindows.h"

#include "base/BuildSettings.h"
#include "base/Identity.h"
#include "program/Program.h"
#include "update/KX_UPDATER.h"
#include "update/MainUpdater.h"
#include "update/UpdateConfig.h"

void registerUpdateWindows(Program &program)
{
    program.setWindowOpener(Program::Window::Updater,
                            [](Program &p, const Program::OpenRequest &request) -> QWidget * {
                                return p.showOrCreate<MainUpdater>(p.updaterWindow, [&p, &request] {
                                    return new MainUpdater(p, request.from);
                                });
                            });
    program.setWindowOpener(Program::Window::UpdaterTool,
                            [](Program &p, const Program::OpenRequest &request) -> QWidget * {
                                // The tool reads what to fetch from this file; a
                                // failure to write it does not keep the window shut.
                                WriteUpdateConfig(p.programFolder(), BuildSettings::shortLink(),
                                                  QLatin1String(Identity::ExeName));
                                return p.showOrCreate<KX_UPDATER>(p.updaterToolWindow, [&p, &request] {
                                    return new KX_UPDATER(p, request.from);
                                });
                            });
}
