#include "support/FakeWebView.h"

#include <QTimer>
#include <QWidget>

FakeNewWindowRequest::FakeNewWindowRequest(const QString &url, bool scriptPopup, QObject *parent)
    : WebNewWindowRequest(parent)
    , m_url(url)
    , m_scriptPopup(scriptPopup)
{
}

void FakeNewWindowRequest::openIn(WebView *target, bool ctrlHeld)
{
    if (!m_delivering) {
        ++lateOpenCalls;
        return;
    }
    openCalls.append({target, ctrlHeld});
    auto *fake = qobject_cast<FakeWebView *>(target);
    if (!fake)
        return;
    fake->adopted.append(m_url);
    if (m_scriptPopup && !ctrlHeld) {
        // Queued, so that the window adopting the view can connect first.
        QTimer::singleShot(0, fake, [fake] { fake->emitToolBar(false); });
    }
}

FakeWebView::FakeWebView(QObject *owner)
    : WebView(owner)
    , m_widget(new QWidget)
{
    m_widget->setFocusPolicy(Qt::StrongFocus);
}

FakeWebView::~FakeWebView()
{
    // The view owns its widget wherever a window has placed it.
    delete m_widget.data();
}

QWidget *FakeWebView::widget()
{
    return m_widget;
}

bool FakeWebView::goBack()
{
    ++goBackCalls;
    return canGoBack;
}

bool FakeWebView::goForward()
{
    ++goForwardCalls;
    return canGoForward;
}

bool FakeWebView::zoomTo(int step)
{
    const bool taken = record(CmdZoom, 2, step);
    if (taken && step >= 0 && step <= 4)
        zoom = step;
    return taken;
}

void FakeWebView::find(const WebFindRequest &request, QObject *context,
                       std::function<void(const WebFindResult &)> done)
{
    findCalls.append(request);
    if (!answersFind)
        return;
    QPointer<QObject> guard(context);
    const bool guarded = context != nullptr;
    QTimer::singleShot(0, this, [guard, guarded, done = std::move(done), result = findResult] {
        if ((guarded && !guard) || !done)
            return;
        done(result);
    });
}

void FakeWebView::exitFullScreen()
{
    ++exitFullScreenCalls;
    requestFullScreen(false);
}

bool FakeWebView::requestFullScreen(bool on)
{
    bool granted = false;
    Q_EMIT fullScreenRequested(on, &granted);
    return granted;
}

QString FakeWebView::LocationName() const
{
    return locationName.isEmpty() ? locationUrl : locationName;
}

void FakeWebView::fetchDocument(QObject *context, std::function<void(const QString &)> callback)
{
    ++documentRequests;
    if (!hasDocument)
        return;
    QPointer<QObject> guard(context);
    const bool guarded = context != nullptr;
    QTimer::singleShot(0, this, [guard, guarded, callback = std::move(callback), text = document] {
        if (guarded && !guard)
            return;
        callback(text);
    });
}

void FakeWebView::focus()
{
    ++focusCount;
    if (m_widget)
        m_widget->setFocus();
}

void FakeWebView::completeNavigation(const QString &url, const QString &title)
{
    locationUrl = url;
    locationName = title;
    Q_EMIT navigateComplete();
}

void FakeWebView::loadPage(const QString &url, const QString &title)
{
    Q_EMIT statusTextChange(QStringLiteral("Opening page ") + url + QStringLiteral("..."));
    Q_EMIT progressChange(100, 100);
    completeNavigation(url, title);
    Q_EMIT progressChange(-1, 100);
    Q_EMIT statusTextChange(QStringLiteral("Done"));
    Q_EMIT downloadComplete();
    Q_EMIT documentComplete();
}

void FakeWebView::failLoad(const QString &url)
{
    Q_EMIT statusTextChange(QStringLiteral("Opening page ") + url + QStringLiteral("..."));
    completeNavigation(url);
    Q_EMIT progressChange(-1, 100);
    Q_EMIT statusTextChange(QStringLiteral("Done"));
    Q_EMIT downloadComplete();
    Q_EMIT navigateError();
}

FakeNewWindowRequest *FakeWebView::requestNewWindow(const QString &url, bool scriptPopup)
{
    // A handler may close the window, and with it this view and the request.
    QPointer<FakeNewWindowRequest> request = new FakeNewWindowRequest(url, scriptPopup, this);
    newWindowRequests.append(request);
    request->m_delivering = true;
    Q_EMIT newWindow(request);
    if (request)
        request->m_delivering = false;
    return request;
}

bool FakeWebView::requestClose(bool isChildWindow)
{
    bool cancel = false;
    // A handler may close the window, and with it this view.
    QPointer<FakeWebView> self(this);
    Q_EMIT windowClosing(isChildWindow, &cancel);
    if (!cancel && self)
        Q_EMIT onQuit();
    return cancel;
}

FakeWebViewFactory::FakeWebViewFactory()
    : m_views(std::make_shared<QList<QPointer<FakeWebView>>>())
{
}

WebViewFactory FakeWebViewFactory::function() const
{
    return [views = m_views](QObject *owner) -> WebView * {
        auto *view = new FakeWebView(owner);
        views->append(view);
        return view;
    };
}

FakeWebView *FakeWebViewFactory::last() const
{
    return m_views->isEmpty() ? nullptr : m_views->last().data();
}
