#pragma once

#include "platform/web/WebView.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class FakeWebView;

// A new-window request raised by FakeWebView::requestNewWindow. Like the
// engine's, it can be opened only while newWindow is being delivered; a
// later openIn() is counted in lateOpenCalls and has no effect.
class FakeNewWindowRequest final : public WebNewWindowRequest
{
    Q_OBJECT
public:
    struct OpenCall {
        QPointer<WebView> target;
        bool ctrlHeld;
    };

    FakeNewWindowRequest(const QString &url, bool scriptPopup, QObject *parent);

    QString requestedUrl() const override { return m_url; }
    bool isScriptPopup() const override { return m_scriptPopup; }
    // Records the call. A FakeWebView target records the address in its
    // `adopted` list and, for a script popup without Ctrl, raises
    // onToolBar(false) once from the event loop, as the engine's view does.
    void openIn(WebView *target, bool ctrlHeld) override;
    bool isHandled() const override { return !openCalls.isEmpty(); }

    QList<OpenCall> openCalls;
    int lateOpenCalls = 0;

private:
    friend class FakeWebView;
    QString m_url;
    bool m_scriptPopup;
    bool m_delivering = false;
};

// A scripted web view for window tests: every call is recorded, every
// answer can be set, and each event is raised on demand. The widget is a
// plain QWidget.
class FakeWebView final : public WebView
{
    Q_OBJECT
public:
    // A page command the view was given, by the design's numbers.
    struct ExecCall {
        int commandId;
        int option;
        QVariant input;
    };

    explicit FakeWebView(QObject *owner = nullptr);
    ~FakeWebView() override;

    QWidget *widget() override;

    void navigate(const QString &text) override { navigations.append(text); }
    bool goBack() override;
    bool goForward() override;
    void stop() override { ++stopCount; }
    void refresh() override { ++refreshCount; }
    bool saveAs() override { return record(CmdSaveAs); }
    bool print() override { return record(CmdPrint); }
    bool printPreview() override { return record(CmdPrintPreview); }
    bool showProperties() override { return record(CmdProperties); }
    // Zooming goes without prompting, option 2 in the design's numbering. A
    // step the view takes (0 to 4, while execResult holds) becomes zoomStep.
    bool zoomTo(int step) override;
    int zoomStep() const override { return zoom; }
    // Records the search; findResult answers it from the event loop, unless
    // answersFind is false.
    void find(const WebFindRequest &request, QObject *context,
              std::function<void(const WebFindResult &)> done) override;
    void exitFullScreen() override;

    // The address when no name is set, as the engine's view answers.
    QString LocationName() const override;
    QString LocationURL() const override { return locationUrl; }
    // Delivers `document` from the event loop; nothing when hasDocument is false.
    void fetchDocument(QObject *context, std::function<void(const QString &)> callback) override;

    bool Offline() const override { return offline; }
    void setOffline(bool on) override { offline = on; }
    bool Silent() const override { return silent; }
    void setSilent(bool on) override { silent = on; }
    bool AddressBar() const override { return addressBar; }
    void setAddressBar(bool on) override { addressBar = on; }
    bool FullScreen() const override { return fullScreen; }
    void setFullScreen(bool on) override { fullScreen = on; }
    bool MenuBar() const override { return menuBar; }
    void setMenuBar(bool on) override { menuBar = on; }
    bool RegisterAsBrowser() const override { return registerAsBrowser; }
    void setRegisterAsBrowser(bool on) override { registerAsBrowser = on; }
    bool RegisterAsDropTarget() const override { return registerAsDropTarget; }
    void setRegisterAsDropTarget(bool on) override { registerAsDropTarget = on; }

    void focus() override;

    // --- raising events -------------------------------------------------
    // Sets the location and raises navigateComplete.
    void completeNavigation(const QString &url, const QString &title = {});
    // A whole successful load in the engine's order: status "Opening page
    // url...", progress 100/100, navigateComplete, progress -1/100, status
    // "Done", downloadComplete, documentComplete.
    void loadPage(const QString &url, const QString &title = {});
    // A whole failed load as the engine raises it: status "Opening page
    // url...", navigateComplete (the engine's error page for url commits),
    // progress -1/100, status "Done", downloadComplete, navigateError.
    void failLoad(const QString &url);
    void emitStatusText(const QString &text) { Q_EMIT statusTextChange(text); }
    void emitProgress(int progress, int progressMax) { Q_EMIT progressChange(progress, progressMax); }
    void emitDownloadComplete() { Q_EMIT downloadComplete(); }
    void emitDocumentComplete() { Q_EMIT documentComplete(); }
    void emitNavigateError() { Q_EMIT navigateError(); }
    void emitToolBar(bool visible) { Q_EMIT onToolBar(visible); }
    void emitQuit() { Q_EMIT onQuit(); }
    void emitOpenedOnlyForDownload() { Q_EMIT openedOnlyForDownload(); }
    // Raises fullScreenRequested; answers whether a handler granted it.
    bool requestFullScreen(bool on);
    // Raises newWindow with a request the view keeps for inspection.
    FakeNewWindowRequest *requestNewWindow(const QString &url, bool scriptPopup = false);
    // Raises windowClosing and, when no handler cancelled, onQuit.
    // Returns the cancel value the handlers left.
    bool requestClose(bool isChildWindow = false);

    // --- recorded calls and scripted answers ----------------------------
    QStringList navigations;
    int stopCount = 0;
    int refreshCount = 0;
    int focusCount = 0;
    int goBackCalls = 0;
    int goForwardCalls = 0;
    bool canGoBack = false;    // what goBack() answers
    bool canGoForward = false; // what goForward() answers
    QList<ExecCall> execCalls;
    bool execResult = true;    // what every page command answers
    int zoom = 2;

    QList<WebFindRequest> findCalls;
    WebFindResult findResult;
    bool answersFind = true;
    // exitFullScreen() raises fullScreenRequested(false) as the engine does.
    int exitFullScreenCalls = 0;

    QString locationName;
    QString locationUrl;
    QString document;
    bool hasDocument = true;
    int documentRequests = 0;

    bool offline = false;
    bool silent = false;
    bool addressBar = true;
    bool fullScreen = false;
    bool menuBar = true;
    bool registerAsBrowser = false;
    bool registerAsDropTarget = true;

    // Addresses of the new-window requests opened into this view.
    QStringList adopted;
    QList<QPointer<FakeNewWindowRequest>> newWindowRequests;

private:
    QPointer<QWidget> m_widget;

private:
    bool record(int commandId, int option = 0, const QVariant &input = {})
    {
        execCalls.append({commandId, option, input});
        return execResult;
    }
};

// Makes FakeWebViews and keeps every view it made, in order, so that a
// window test can drive the views its window created:
//     program.services().webViewFactory = factory.function();
//     ... factory.views()[0]->loadPage(...);
// The function stays safe to call after the factory object is gone.
class FakeWebViewFactory
{
public:
    FakeWebViewFactory();

    WebViewFactory function() const;
    // Null entries are views that have been deleted since.
    QList<QPointer<FakeWebView>> views() const { return *m_views; }
    FakeWebView *last() const;

private:
    std::shared_ptr<QList<QPointer<FakeWebView>>> m_views;
};
