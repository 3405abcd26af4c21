#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>

class QWidget;
class WebView;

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
    // Command ids of execWB.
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
    // Returns false when the command cannot run (unknown id, bad level).
    virtual bool execWB(int commandId, int option, const QVariant &input = {}) = 0;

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
};

// Windows get their view from a factory, so the same window runs with the
// real engine and with the scripted fake.
using WebViewFactory = std::function<WebView *(QObject *owner)>;

// The real engine's views (QtWebView); defined beside it.
WebViewFactory defaultWebViewFactory();
