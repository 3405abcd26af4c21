#pragma once

#include "platform/net/FileDownloads.h"
#include "platform/web/WebSession.h"
#include "platform/web/WebView.h"

#include <memory>

class Clipboard;
class Clock;
class DesktopNotifier;
class DesktopOpener;
class Dialogs;
class Downloads;
class ProcessLauncher;
class ProgramExit;

// One seam to the platform: the real implementation, owned, and whatever
// stands in for it. A test puts its recording fake in with replace() and
// takes it out again with replace(nullptr); the fake is not owned and must
// outlive its use.
template<typename T>
class Seam
{
public:
    explicit Seam(std::unique_ptr<T> real) : m_real(std::move(real)), m_current(m_real.get()) {}
    Seam(const Seam &) = delete;
    Seam &operator=(const Seam &) = delete;

    T &operator*() const { return *m_current; }
    T *operator->() const { return m_current; }
    T *get() const { return m_current; }

    void replace(T *standIn) { m_current = standIn ? standIn : m_real.get(); }
    bool isReal() const { return m_current == m_real.get(); }

private:
    std::unique_ptr<T> m_real;
    T *m_current;
};

// Everything through which the program reaches the platform, one of each
// for the whole run: a Program holds one of these. Made with the real
// implementations, all cheap to make; the costly parts (the network access
// manager) come on first use.
//
//     services.launcher->start(program, arguments);
//     services.dialogs.replace(&recordingDialogs);   // in a test
struct PlatformServices
{
    PlatformServices();
    ~PlatformServices();
    PlatformServices(const PlatformServices &) = delete;
    PlatformServices &operator=(const PlatformServices &) = delete;

    Seam<Dialogs> dialogs;
    Seam<Clipboard> clipboard;
    Seam<ProgramExit> exit;
    Seam<ProcessLauncher> launcher;
    Seam<DesktopOpener> opener;
    Seam<Clock> clock;
    Seam<Downloads> downloads;
    // The desktop's notifications, for what pages show with Notification.
    Seam<DesktopNotifier> notifier;
    // The files the pages download, and the engine profile that every
    // view shares (it keeps nothing until start-up says where to keep it).
    FileDownloadList fileDownloads;
    WebSession web;
    // Windows make their web views with this, over the session's profile;
    // a test assigns the fake's.
    WebViewFactory webViewFactory;
};
