#pragma once

#include "platform/Services.h"
#include "platform/web/PageMemory.h"
#include "program/AddressList.h"
#include "program/UpdateState.h"
#include "program/WindowRegistry.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>

class RegistryAccess;

// What the whole program shares for one run: the registry, the flag that a
// navigation has completed, the primary windows, the single-instance tool
// windows and the seams to the platform. Windows receive it by reference;
// tests make a fresh one over a temporary folder and registry file.
class Program : public QObject
{
    Q_OBJECT
public:
    enum class StartMode { SingleWindow, Mdi };

    Program(const QString &programFolder, const QString &registryFile, QObject *parent = nullptr);
    ~Program() override;

    // The program's folder; created when first asked for.
    QString programFolder() const;
    QString historyFile() const { return m_history.file(); }     // programFolder/History.ini
    QString favoritesFile() const { return m_favorites.file(); } // programFolder/Favorites.ini

    // The history and favourites lists: the only writers of their files.
    AddressList &history() { return m_history; }
    AddressList &favorites() { return m_favorites; }
    QString registryFile() const { return m_registryFile; }

    RegistryAccess &registry();

    bool navigationSeen() const { return m_navigationSeen; }
    void setNavigationSeen() { m_navigationSeen = true; }

    // Every way to the platform: message boxes, clipboard, ending at once,
    // starting programs, opening with the desktop, the clock, downloads and
    // the web views. Real by default; a test replaces single seams.
    PlatformServices &services() { return m_services; }
    Dialogs &dialogs() { return *m_services.dialogs; }

    // Every view's ended loads also give the memory they freed back to the
    // system, once loading has gone quiet (PageMemory). A second view ends
    // the start's rule for large blocks.
    WebView *createWebView(QObject *owner);
    const PageMemory &pageMemory() const { return m_pageMemory; }
    // Ends the program at once, without any window's close request; first
    // aboutToEndNow() lets a window save what only it holds.
    void endNow();

    // The windows one window opens from another. Each kind's opener is
    // supplied by the code that builds that kind of window (see
    // registerProgramWindows), so no window includes another's code to open it.
    enum class Window {
        PrimarySingleBrowser, // the primary single browser window, shown or loaded
        PrimaryMdiBrowser,    // the primary MDI child, with its frame
        NewSingleBrowser,     // a further single browser window
        NewMdiBrowser,        // a further MDI child, in the frame (brought up first if needed)
        Favorites,
        History,
        Configuration,
        HostsManager,
        SourceViewer,
        Review,
        Updater,
        UpdaterTool,
        About,
        Credit,
        OldCredit,
        Downloads,      // the pages' file downloads
        PrivateBrowser, // a browser window whose pages keep nothing (its own process)
    };
    struct OpenRequest {
        QWidget *from = nullptr; // the window asking, for placement and ownership
        QString address;         // for a browser window: the page to open; null: the home page
        // For a browser window: made to take a page's new-window request, so
        // it opens no page of its own.
        bool forNewWindowRequest = false;
    };
    // Opens or shows the window; returns it, or null when it could not be had.
    using WindowOpener = std::function<QWidget *(Program &, const OpenRequest &)>;
    void setWindowOpener(Window kind, WindowOpener opener);
    bool canOpen(Window kind) const;
    QWidget *open(Window kind, const OpenRequest &request);
    QWidget *open(Window kind) { return open(kind, OpenRequest()); }

    // The window that start-up opens for its mode.
    bool showPrimaryWindow(StartMode mode);

    // The windows the program keeps one of.
    WindowRegistry &windows() { return m_windows; }
    const WindowRegistry &windows() const { return m_windows; }

    // What the update check found this run.
    UpdateState &update() { return m_update; }

Q_SIGNALS:
    void aboutToEndNow();

private:
    QString m_programFolder;
    QString m_registryFile;
    AddressList m_history;
    AddressList m_favorites;
    std::unique_ptr<RegistryAccess> m_registry;
    bool m_navigationSeen = false;

    PlatformServices m_services;
    PageMemory m_pageMemory;
    int m_viewsMade = 0;
    WindowRegistry m_windows;
    UpdateState m_update;
    std::map<Window, WindowOpener> m_openers;
};
