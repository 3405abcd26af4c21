/*
 * Creates the real services and wires the web parts to them through functions. Those look the seam
 * up when called, so a replace() made later still reaches the session and views already made.
 */
#include "platform/Services.h"

#include "platform/desktop/Clipboard.h"
#include "platform/desktop/Clock.h"
#include "platform/desktop/DesktopNotifier.h"
#include "platform/desktop/DesktopOpener.h"
#include "platform/desktop/Dialogs.h"
#include "platform/net/Downloads.h"
#include "platform/desktop/ProcessLauncher.h"
#include "platform/desktop/ProgramExit.h"
#include "platform/web/QtWebView.h"

PlatformServices::PlatformServices()
    : dialogs(std::make_unique<QtDialogs>())
    , clipboard(std::make_unique<QtClipboard>())
    , exit(std::make_unique<QtProgramExit>())
    , launcher(std::make_unique<QtProcessLauncher>())
    , opener(std::make_unique<QtDesktopOpener>())
    , clock(std::make_unique<QtClock>())
    , downloads(std::make_unique<QtDownloads>())
    , notifier(std::make_unique<DBusDesktopNotifier>())
    , web(fileDownloads, [this]() -> Dialogs & { return *dialogs; },
          [this]() -> DesktopNotifier & { return *notifier; })
    , webViewFactory([this](QObject *owner) -> WebView * {
        auto *view = new QtWebView(owner, web.profile());
        view->setDialogs([this] { return dialogs.get(); });
        return view;
    })
{
}

// Defaulted here, where the included headers complete the types that the seams' unique_ptrs
// delete.
PlatformServices::~PlatformServices() = default;
