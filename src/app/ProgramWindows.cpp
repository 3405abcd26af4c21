#include "app/ProgramWindows.h"

#include "about/AboutWindows.h"
#include "app/PrivateWindow.h"
#include "browser/BrowserWindow.h"
#include "downloads/DownloadsAtEnd.h"
#include "downloads/DownloadsWindows.h"
#include "hosts/HostsWindows.h"
#include "lists/ListWindows.h"
#include "mdi/MdiFrame.h"
#include "pagetools/SourceWindow.h"
#include "review/ReviewWindow.h"
#include "settings/ConfigForm.h"
#include "update/UpdateWindows.h"

void registerProgramWindows(Program &program)
{
    registerExplorerWindows(program);
    registerMdiWindows(program);
    registerAboutWindows(program);
    registerHostsWindows(program);
    registerSettingsWindows(program);
    registerListWindows(program);
    registerPageToolWindows(program);
    registerUpdateWindows(program);
    registerReviewWindows(program);
    registerDownloadsWindows(program);
    registerPrivateWindow(program);
    askBeforeTheLastWindowCloses(program);
}
