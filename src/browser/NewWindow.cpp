#include "browser/NewWindow.h"

#include "program/Program.h"
#include "browser/BrowserBody.h"
#include "lists/ListControls.h"
#include "lists/ListFile.h"
#include "platform/WebView.h"
#include "settings/Settings.h"

void HandleNewWindow(Program &program, const NewWindowHost &host, WebView *requestingView)
{
    if (requestingView)
        requestingView->setRegisterAsBrowser(true);
    BrowserBody *hostBody = host.showPrimary ? host.showPrimary(program) : nullptr;
    if (hostBody)
        AppendListLine(program.historyFile(), hostBody->addressBox());
}

bool onToolBarClosesWindow(Program &program)
{
    return Settings::equalsNumber(program.registry(), Settings::Popup, 1);
}
