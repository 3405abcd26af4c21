#pragma once

#include "platform/web/WebView.h"

#include <QPointer>
#include <QString>

#include <memory>

class FileDownload;
class QPrinter;
class QWebEngineLoadingInfo;
class QWebEngineNewWindowRequest;
class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineView;
class WebOfflineInterceptor;
class WebPage;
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
    bool execWB(int commandId, int option, const QVariant &input = {}) override;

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

    // Beyond the windows' interface: the engine objects, for the commands
    // and the engine tests.
    QWebEngineView *engineView() const;
    QWebEnginePage *page() const;
    int zoomLevel() const { return m_zoomLevel; }
    // Saves the page as `path`; the format follows the file's extension
    // (.html/.htm the page with a folder of its files, anything else one
    // archive file). False when there is no page to save.
    bool savePage(const QString &path);
    // Prints into `printer`, which must live until the engine's
    // printFinished; false while another print runs.
    bool printInto(QPrinter *printer);

    // A new-window request taken over by this view (see WebNewWindow).
    void adopt(QWebEngineNewWindowRequest &request, bool toolBarOff);

private:
    void connectPage();
    void onLoadingChanged(const QWebEngineLoadingInfo &info);
    void onUrlChanged();
    void onNewWindowRequested(QWebEngineNewWindowRequest &request);
    void onCloseRequested();
    void applyZoom();
    bool hasPage() const;

    // The files this page downloads, in this view's progress and status
    // (QtWebViewDownloads.cpp).
    void followDownloads();
    void showDownload(FileDownload *download);

    // execWB commands (QtWebViewCommands.cpp).
    bool saveWithDialog();
    bool printWithDialog();
    bool printPreview();
    bool showProperties();
    bool zoomTo(const QVariant &level);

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

    QString m_hoveredLink;
    bool m_childWindow = false;
    int m_zoomLevel = 2;
    QString m_pendingSave;
    std::unique_ptr<QPrinter> m_printer;
    bool m_printing = false;

    bool m_addressBar = true;
    bool m_fullScreen = false;
    bool m_menuBar = true;
    bool m_registerAsBrowser = false;
};
