#pragma once

#include "platform/desktop/Dialogs.h"
#include "platform/web/WebPermission.h"
#include "platform/web/WebView.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QAuthenticator;
class FileDownload;
class QPrinter;
class QWebEngineCertificateError;
class QWebEngineDownloadRequest;
class QWebEngineLoadingInfo;
class QWebEngineNewWindowRequest;
class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineView;
class WebOfflineInterceptor;
class WebPage;
class WebPageNotice;
class WebViewWidget;

// The web view over Qt WebEngine. The view owns its widget: deleting the
// view deletes the widget wherever a window has placed it, and a widget
// deleted with its window leaves a view that does nothing.
class QtWebView final : public WebView
{
    Q_OBJECT
public:
    // Without a profile the engine's default profile serves the page.
    explicit QtWebView(QObject *owner = nullptr, QWebEngineProfile *profile = nullptr);
    ~QtWebView() override;

    QWidget *widget() override;

    void navigate(const QString &text) override;
    bool goBack() override;
    bool goForward() override;
    void stop() override;
    void refresh() override;
    // The page commands (QtWebViewCommands.cpp).
    bool saveAs() override;
    bool print() override;
    bool printPreview() override;
    bool showProperties() override;
    bool zoomTo(int step) override;
    int zoomStep() const override { return m_zoomLevel; }
    // Find in page (QtWebViewFind.cpp) and the full screen a page asks for
    // (QtWebViewFullScreen.cpp).
    void find(const WebFindRequest &request, QObject *context,
              std::function<void(const WebFindResult &)> done) override;
    void exitFullScreen() override;

    QString LocationName() const override;
    QString LocationURL() const override;
    void fetchDocument(QObject *context, std::function<void(const QString &)> callback) override;

    bool Offline() const override;
    void setOffline(bool offline) override;
    bool Silent() const override;
    void setSilent(bool silent) override;
    bool AddressBar() const override { return m_addressBar; }
    void setAddressBar(bool on) override { m_addressBar = on; }
    bool FullScreen() const override { return m_fullScreen; }
    void setFullScreen(bool on) override { m_fullScreen = on; }
    bool MenuBar() const override { return m_menuBar; }
    void setMenuBar(bool on) override { m_menuBar = on; }
    bool RegisterAsBrowser() const override { return m_registerAsBrowser; }
    void setRegisterAsBrowser(bool on) override { m_registerAsBrowser = on; }
    bool RegisterAsDropTarget() const override;
    void setRegisterAsDropTarget(bool on) override;

    void focus() override;

    // Who answers this view's questions; without one, every question gets
    // its safe answer (no login, no certificate trusted, no permission).
    void setDialogs(DialogsSource dialogs) { m_dialogs = std::move(dialogs); }

    // Beyond the windows' interface: the engine objects, for the commands
    // and the engine tests.
    QWebEngineView *engineView() const;
    QWebEnginePage *page() const;
    // Saves the page as `path`; the format follows the file's extension
    // (.html/.htm the page with a folder of its files, anything else one
    // archive file). False when there is no page to save.
    bool savePage(const QString &path);
    // Prints into `printer`, which must live until the engine's
    // printFinished; false while another print runs.
    bool printInto(QPrinter *printer);

    // A new-window request taken over by this view (see WebNewWindow).
    void adopt(QWebEngineNewWindowRequest &request, bool toolBarOff);

    // The notice shown in place of the page, if any (see WebPageNotice).
    WebPageNotice *notice() const;

private:
    void connectPage();
    void connectFullScreen();
    void onLoadingChanged(const QWebEngineLoadingInfo &info);
    void onUrlChanged();
    void onNewWindowRequested(QWebEngineNewWindowRequest &request);
    void onCloseRequested();
    void applyZoom();
    bool hasPage() const;

    // What the engine leaves to its host (QtWebViewQuestions.cpp).
    void connectQuestions();
    Dialogs *dialogs() const;
    QWidget *questionParent() const;
    void onLoginRequired(const QUrl &url, QAuthenticator *authenticator, bool proxy,
                         const QString &proxyHost);
    void onCertificateError(const QWebEngineCertificateError &error);
    void askCertificate(QWebEngineCertificateError error, const Dialogs::CertificateProblem &problem,
                        const QString &decisionKey);
    void onCertificateRefused();
    void showCertificateNotice();
    void leaveRefusedPage();
    void onPermissionRequested(const WebPermission::Request &request);
    void answerPermissions();
    void onRenderProcessEnded(int status);

    // The files this page downloads, in this view's progress and status
    // (QtWebViewDownloads.cpp).
    void followDownloads();
    void showDownload(FileDownload *download);
    void reportDownloadEnd(FileDownload *download);
    void showDownloadsProgress();
    // Runs `report` once the load in progress has said that it ended, or at
    // once when no load is open. The engine turns a load into a download
    // and ends the load in its own time, before the download is asked about
    // or after it has been declined or even finished; the download's words
    // come after the load's "Done" either way.
    void afterLoadEnds(std::function<void()> report);
    void reportHeldDownloads();
    // Raises openedOnlyForDownload when this view is a page's new window
    // that has shown no document.
    void leaveIfOnlyForDownload();

    QWebEngineProfile *m_profile = nullptr;
    QPointer<WebViewWidget> m_view;
    QPointer<WebPage> m_page;
    WebOfflineInterceptor *m_interceptor = nullptr;

    // The load in progress: whether its document has been committed (the
    // address changed) and whether its failure has been reported.
    bool m_loading = false;
    bool m_committed = false;
    bool m_errorRaised = false;
    bool m_refreshing = false;
    bool m_stopRequested = false; // stop() was called during this load
    QList<std::function<void()>> m_heldDownloadReports; // see afterLoadEnds
    // This page's downloads since none of them ran, and the whole percent of
    // them the progress bar shows: one figure for all that run at once.
    QList<QPointer<FileDownload>> m_followedDownloads;
    int m_downloadsPercent = -1;

    DialogsSource m_dialogs;
    QPointer<WebPageNotice> m_notice;
    // The names given for each place that asked during this load, by host
    // and realm: asked again there, the answer was not accepted.
    QHash<QString, QString> m_loginsGiven;
    // A certificate refused during the load in progress, for the notice.
    struct RefusedCertificate {
        QUrl url;
        Dialogs::CertificateProblem problem;
        // What going on would be kept under (WebSiteDecisions).
        QString decisionKey;
        // The user said go back; with nowhere to go, the notice explains.
        bool goBack = false;
    };
    std::optional<RefusedCertificate> m_refused;
    // Permission requests waiting for their answer, the one being asked first.
    QList<WebPermission::Request> m_permissionQueue;

    QString m_hoveredLink;
    bool m_childWindow = false;
    bool m_shownDocument = false; // a load has ever committed a document here
    int m_zoomLevel = 2;
    QString m_pendingSave;
    QPointer<QWebEngineDownloadRequest> m_pageSave; // the page's save under way, if any
    std::unique_ptr<QPrinter> m_printer;
    bool m_printing = false;
    bool m_pagePrint = false; // a page's print request is being answered

    bool m_addressBar = true;
    bool m_fullScreen = false;
    bool m_pageFullScreen = false; // the page fills the screen at its request
    bool m_pageGone = false;       // its process ended, and no load since
    bool m_menuBar = true;
    bool m_registerAsBrowser = false;
};
