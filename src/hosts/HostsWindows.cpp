#include "hosts/HostsWindows.h"

#include "hosts/HostsManagerWindow.h"
#include "program/Program.h"

void registerHostsWindows(Program &program)
{
    program.setWindowOpener(Program::Window::HostsManager,
                            [](Program &p, const Program::OpenRequest &request) -> QWidget * {
                                QWidget *owner = request.from ? request.from->window() : nullptr;
                                auto *form = new HostsManagerWindow(p, owner);
                                // The asking window waits until the manager closes;
                                // the manager deletes itself on closing.
                                form->exec();
                                return nullptr;
                            });
}
