#include "browser/NewWindow.h"

#include "platform/web/WebView.h"
#include "program/Program.h"
#include "store/Settings.h"

#include <QComboBox>

void handleNewWindow(Program &program, const NewWindowHost &host, WebView *requestingView)
{
    if (requestingView)
        requestingView->setRegisterAsBrowser(true);
    if (QComboBox *hostAddress = host.showPrimary ? host.showPrimary(program) : nullptr)
        program.history().append(hostAddress->currentText());
}

bool onToolBarClosesWindow(Program &program)
{
    return Settings::equalsNumber(program.registry(), Settings::Popup, 1);
}
