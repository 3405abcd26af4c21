#include "app/ProgramWindows.h"

#include "browser/ExplorerForm.h"
#include "mdi/MainExplorer.h"
#include "review/ExplorerReView.h"

void registerProgramWindows(Program &program)
{
    registerExplorerWindows(program);
    registerMdiWindows(program);
    registerReviewWindows(program);
}
