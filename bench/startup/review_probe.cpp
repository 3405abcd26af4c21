// The browser with its review window alone, for the review benchmark: the
// program's windows registered as start-up registers them, then the review
// window opened the way "Show WebReview" opens it (through the program's
// opener), with no browser window besides it. It prints "command <seconds>"
// (the monotonic clock) just before that command. Start pages, program
// folder and registry come from the environment, as for the browser.
#include "app/ProgramWindows.h"
#include "platform/web/EngineSetup.h"
#include "core/Paths.h"
#include "program/Program.h"

#include <QApplication>

#include <chrono>
#include <cstdio>

int main(int argc, char *argv[])
{
    prepareWebEngine();
    QApplication app(argc, argv);
    int result = 1;
    {
        Program program(Paths::programFolder(), Paths::registryFile());
        registerProgramWindows(program);
        const double now = std::chrono::duration<double>(
                               std::chrono::steady_clock::now().time_since_epoch()).count();
        std::printf("command %.6f\n", now);
        std::fflush(stdout);
        if (program.open(Program::Window::Review))
            result = app.exec();
        delete program.windows().window(WindowRegistry::Slot::Review);
    }
    return result;
}
