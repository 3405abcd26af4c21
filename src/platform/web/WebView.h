#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>

class Dialogs;
class QWidget;
class WebView;

// A search of the page's text for find in page.
struct WebFindRequest {
    QString text;
    // Towards the top of the page from the match shown, not towards its end.
    bool backward = false;
    bool caseSensitive = false;
};

// What a search found: how many matches the page holds and which of them,
// counted from 1, is now selected and scrolled into view (0: none).
struct WebFindResult {
    int activeMatch = 0;
    int numberOfMatches = 0;
};

// A page's request for a new window, valid only while the newWindow signal
// is being delivered. Not calling openIn() drops the request.
class WebNewWindowRequest : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QString requestedUrl() const = 0;
    // True for a script popup without a toolbar (window.open with features).
    virtual bool isScriptPopup() const = 0;
    // Opens the request in `target`. When the request is a script popup and
    // `ctrlHeld` is false, the target raises onToolBar(false) once.
    virtual void openIn(WebView *target, bool ctrlHeld) = 0;
    virtual bool isHandled() const = 0;
};

// The embedded browser as the windows see it: exactly the members and events
// they use. QtWebView implements it over Qt WebEngine; tests use a scripted fake.
class WebView : public QObject
{
    Q_OBJECT
public:
    // The page commands' numbers, as the design numbers them; they are kept
    // where commands are recorded and compared.
    enum Command {
        CmdSaveAs = 4,
        CmdPrint = 6,
        CmdPrintPreview = 7,
        CmdProperties = 10,
        CmdZoom = 19,
    };

    using QObject::QObject;
    ~WebView() override = default;

    // The widget a window places in its layout.
    virtual QWidget *widget() = 0;

    virtual void navigate(const QString &text) = 0;
    virtual bool goBack() = 0;
    virtual bool goForward() = 0;
    virtual void stop() = 0;
    virtual void refresh() = 0;
    // The page commands, each with its usual dialog; false when it cannot
    // run (no page yet, a zoom step outside 0 to 4).
    virtual bool saveAs() = 0;
    virtual bool print() = 0;
    virtual bool printPreview() = 0;
    virtual bool showProperties() = 0;
    virtual bool zoomTo(int step) = 0;
    // The text-size step the page shows, 0 to 4 (2 the normal size): the
    // last one zoomTo took.
    virtual int zoomStep() const = 0;

    // Finds the request's text in the page: the next match after the one
    // shown (the first for a new text), or the one before it, selected and
    // scrolled into view. The count comes later, to `done` on the UI
    // thread, unless `context` is gone by then. An empty text clears the
    // marks of the last search.
    virtual void find(const WebFindRequest &request, QObject *context,
                      std::function<void(const WebFindResult &)> done) = 0;
    // Leaves the full screen the page asked for; the view then raises
    // fullScreenRequested(false, ...).
    virtual void exitFullScreen() = 0;

    virtual QString LocationName() const = 0;
    virtual QString LocationURL() const = 0;
    // The inner markup of the document's root element, delivered later on the
    // UI thread. Without a document the callback is not called.
    virtual void fetchDocument(QObject *context, std::function<void(const QString &)> callback) = 0;

    virtual bool Offline() const = 0;
    virtual void setOffline(bool offline) = 0;
    virtual bool Silent() const = 0;
    virtual void setSilent(bool silent) = 0;
    virtual bool AddressBar() const = 0;
    virtual void setAddressBar(bool on) = 0;
    virtual bool FullScreen() const = 0;
    virtual void setFullScreen(bool on) = 0;
    virtual bool MenuBar() const = 0;
    virtual void setMenuBar(bool on) = 0;
    virtual bool RegisterAsBrowser() const = 0;
    virtual void setRegisterAsBrowser(bool on) = 0;
    virtual bool RegisterAsDropTarget() const = 0;
    virtual void setRegisterAsDropTarget(bool on) = 0;

    virtual void focus() = 0;

Q_SIGNALS:
    void statusTextChange(const QString &text);
    void progressChange(int progress, int progressMax);
    void downloadComplete();
    void navigateComplete();
    void documentComplete();
    void newWindow(WebNewWindowRequest *request);
    void onQuit();
    void onToolBar(bool visible);
    // The handler sets *cancel to true to keep the page open.
    void windowClosing(bool isChildWindow, bool *cancel);
    void navigateError();
    // The page asks to fill the screen (a video's full-screen button), or to
    // leave it. A handler that shows the page full screen sets *granted to
    // true; a request nobody grants is refused. Leaving is always granted.
    void fullScreenRequested(bool on, bool *granted);
    // A window a page opened has had nothing to show but a download (a link
    // to a file with a target of its own): the download has been taken or
    // declined, and the empty window may go.
    void openedOnlyForDownload();
    // The process that showed the page has ended: nothing of it can be
    // found or shown until the page loads again.
    void pageProcessEnded();
};

// Windows get their view from a factory, so the same window runs with the
// real engine and with the scripted fake.
using WebViewFactory = std::function<WebView *(QObject *owner)>;

// Where a view finds the program's dialogs when it has a question for the
// user (a login, a certificate, a permission); asked each time, so the one
// in use then answers.
using DialogsSource = std::function<Dialogs *()>;

// The real engine's views (QtWebView); defined beside it.
WebViewFactory defaultWebViewFactory(DialogsSource dialogs);
