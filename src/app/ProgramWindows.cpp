#include "app/ProgramWindows.h"

#include "browser/ExplorerForm.h"
#include "hosts/HostsWindows.h"
#include "mdi/MainExplorer.h"

void registerProgramWindows(Program &program)
{
    registerExplorerWindows(program);
    registerMdiWindows(program);
    registerHostsWindows(program);
}
