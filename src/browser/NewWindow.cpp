/*
 * Brings up the host's primary window for a new-window request, and reads the setting that lets a
 * popup close itself.
 */
#include "browser/NewWindow.h"

#include "program/Program.h"
#include "lists/ListControls.h"
#include "store/ListFile.h"
#include "platform/web/WebView.h"
#include "store/Settings.h"

void handleNewWindow(Program &program, const NewWindowHost &host, WebView *requestingView)
{
    if (requestingView)
        requestingView->setRegisterAsBrowser(true);
    // Calling an empty std::function throws, so it is tested first; a null address box adds no
    // history line.
    if (QComboBox *hostAddress = host.showPrimary ? host.showPrimary(program) : nullptr)
        appendListLine(program.historyFile(), hostAddress);
}

bool onToolBarClosesWindow(Program &program)
{
    return Settings::equalsNumber(program.registry(), Settings::Popup, 1);
}
