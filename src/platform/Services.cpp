#include "platform/Services.h"

#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "platform/DesktopOpener.h"
#include "platform/Dialogs.h"
#include "platform/Downloads.h"
#include "platform/ProcessLauncher.h"
#include "platform/ProgramExit.h"

PlatformServices::PlatformServices()
    : dialogs(std::make_unique<QtDialogs>())
    , clipboard(std::make_unique<QtClipboard>())
    , exit(std::make_unique<QtProgramExit>())
    , launcher(std::make_unique<QtProcessLauncher>())
    , opener(std::make_unique<QtDesktopOpener>())
    , clock(std::make_unique<QtClock>())
    , downloads(std::make_unique<QtDownloads>())
    , webViewFactory(defaultWebViewFactory())
{
}

PlatformServices::~PlatformServices() = default;
