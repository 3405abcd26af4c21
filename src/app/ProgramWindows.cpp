#include "app/ProgramWindows.h"

#include "browser/ExplorerForm.h"
#include "mdi/MainExplorer.h"
#include "update/UpdateWindows.h"

void registerProgramWindows(Program &program)
{
    registerExplorerWindows(program);
    registerMdiWindows(program);
    registerUpdateWindows(program);
}
