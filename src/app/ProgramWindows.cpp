/*
 * Supplies the program with its window openers at start-up, and winds it up when the session ends
 * from outside. Registration has to come before any window is opened through the program. The
 * ending looks at the windows on screen at that moment, so it must run while they still exist.
 */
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
#include "store/Settings.h"
#include "update/UpdateWindows.h"

#include <QApplication>

#include <algorithm>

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

void endAsTheSessionEnds(Program &program)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    const bool browserOpen = std::any_of(windows.begin(), windows.end(), [](const QWidget *window) {
        // Hidden windows do not count, so a run showing only the about window leaves the first-run
        // flag as it was.
        return window->isVisible() && (qobject_cast<const BrowserWindow *>(window) || qobject_cast<const MdiFrame *>(window));
    });
    // Stored before endNow, while the registry can still be written.
    if (browserOpen)
        Settings::write(program.registry(), Settings::FirstRun, 1);
    program.endNow();
}
