#include "app/ProgramWindows.h"

#include "browser/ExplorerForm.h"
#include "mdi/MainExplorer.h"
#include "settings/ConfigForm.h"

void registerProgramWindows(Program &program)
{
    registerExplorerWindows(program);
    registerMdiWindows(program);
    registerSettingsWindows(program);
}
