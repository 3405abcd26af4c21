#include "app/ProgramWindows.h"

#include "browser/ExplorerForm.h"
#include "mdi/MainExplorer.h"
#include "pagetools/WebSourceCodeForm.h"

void registerProgramWindows(Program &program)
{
    registerExplorerWindows(program);
    registerMdiWindows(program);
    registerPageToolWindows(program);
}
