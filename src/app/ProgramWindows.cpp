#include "app/ProgramWindows.h"

#include "browser/ExplorerForm.h"
#include "lists/ListWindows.h"
#include "mdi/MainExplorer.h"

void registerProgramWindows(Program &program)
{
    registerExplorerWindows(program);
    registerMdiWindows(program);
    registerListWindows(program);
}
