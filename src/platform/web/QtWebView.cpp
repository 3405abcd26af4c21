#include "platform/web/QtWebView.h"

#include "platform/web/WebAddress.h"
#include "platform/web/WebNewWindow.h"
#include "platform/web/WebOfflineInterceptor.h"
#include "platform/web/WebPage.h"
#include "platform/web/WebPageNotice.h"
#include "platform/web/WebViewWidget.h"
#include "platform/web/WebZoom.h"

#include <QPrinter>
#include <QTimer>
#include <QWebEngineDownloadRequest>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>
#include <QWebEngineScript>

WebViewFactory defaultWebViewFactory(DialogsSource dialogs)
{
    return [dialogs = std::move(dialogs)](QObject *owner) -> WebView * {
        auto *view = new QtWebView(owner);
        view->setDialogs(dialogs);
        return view;
    };
}

QtWebView::QtWebView(QObject *owner, QWebEngineProfile *profile)
    : WebView(owner)
    , m_profile(profile ? profile : QWebEngineProfile::defaultProfile())
    , m_view(new WebViewWidget)
    , m_interceptor(new WebOfflineInterceptor(this))
{
    m_page = new WebPage(m_profile, m_view);
    m_page->setUrlRequestInterceptor(m_interceptor);
    m_view->setPage(m_page);
    m_notice = new WebPageNotice(m_view);
    m_view->onDrop = [this](const QUrl &url) {
        if (m_page)
            m_page->load(url);
    };
    // The menu's "Save page" is the Save As command, with its question.
    m_view->onSavePage = [this] { saveAs(); };
    // Esc is the page's first, but while a page loads it stops the load,
    // and in full screen it leaves it, whatever the page would do with it.
    m_view->pageTakesEscape = [this] { return !m_loading && !m_pageFullScreen; };
    // The window may delete the widget before this view; stop listening to
    // the page before it goes, so no event reaches a window being torn down.
    m_view->onDestroying = [this] {
        if (m_page)
            disconnect(m_page, nullptr, this, nullptr);
    };
    connectPage();
    connectQuestions();
    connectFullScreen();

    connect(m_view, &QWebEngineView::printFinished, this, [this] {
        m_printing = false;
        m_printer.reset();
    });
    connect(m_page, &QWebEnginePage::pdfPrintingFinished, this, [this] { m_printing = false; });
    // Saving a page runs as a download that must be accepted; only the save
    // this view asked for is.
    connect(m_profile, &QWebEngineProfile::downloadRequested, this,
            [this](QWebEngineDownloadRequest *download) {
                if (m_pendingSave.isEmpty() || !m_page || download->page() != m_page
                    || !download->isSavePageDownload())
                    return;
                m_pendingSave.clear();
                m_pageSave = download;
                download->accept();
            });
    followDownloads();
}

QtWebView::~QtWebView()
{
    // Deleting the page may still raise load events; the windows listening
    // are being destroyed themselves.
    blockSignals(true);
    if (m_page)
        disconnect(m_page, nullptr, this, nullptr);
    if (m_view) {
        m_view->onDestroying = nullptr;
        m_view->onSavePage = nullptr;
        m_view->pageTakesEscape = nullptr;
    }
    delete m_view.data();
}

void QtWebView::connectPage()
{
    WebPage *page = m_page;
    connect(page, &QWebEnginePage::loadingChanged, this, &QtWebView::onLoadingChanged);
    connect(page, &QWebEnginePage::urlChanged, this, &QtWebView::onUrlChanged);
    connect(page, &QWebEnginePage::loadProgress, this,
            [this](int progress) { Q_EMIT progressChange(progress, 100); });
    // The engine also clears the hovered link at every navigation; only a
    // real change reaches the status line, which would otherwise lose
    // "Opening page ...".
    connect(page, &QWebEnginePage::linkHovered, this, [this](const QString &url) {
        if (url == m_hoveredLink)
            return;
        m_hoveredLink = url;
        Q_EMIT statusTextChange(url);
    });
    connect(page, &QWebEnginePage::newWindowRequested, this, &QtWebView::onNewWindowRequested);
    connect(page, &QWebEnginePage::windowCloseRequested, this, &QtWebView::onCloseRequested);
}

bool QtWebView::hasPage() const
{
    return m_view && m_page;
}

QWidget *QtWebView::widget()
{
    return m_view;
}

QWebEngineView *QtWebView::engineView() const
{
    return m_view;
}

QWebEnginePage *QtWebView::page() const
{
    return m_page;
}

void QtWebView::onLoadingChanged(const QWebEngineLoadingInfo &info)
{
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
        // The load before never said that it ended: what it held back goes
        // now, before this load speaks.
        QPointer<QtWebView> self(this);
        reportHeldDownloads();
        if (!self)
            return;
        if (m_notice)
            m_notice->dismiss();
        m_loading = true;
        m_pageGone = false;
        m_committed = false;
        m_errorRaised = false;
        m_stopRequested = false;
        Q_EMIT statusTextChange(QStringLiteral("Opening page ") + info.url().toString()
                                + QStringLiteral("..."));
        return;
    }

    const bool succeeded = info.status() == QWebEngineLoadingInfo::LoadSucceededStatus;
    const bool failed = info.status() == QWebEngineLoadingInfo::LoadFailedStatus;
    // A load that stayed on the same address (the same page asked for
    // again) commits without an address change; it still completed a
    // navigation, unless it was a refresh.
    const bool completeNow = !m_committed && !m_refreshing && (succeeded || failed);
    // Stopped before it committed and not by stop(): the engine has turned
    // the load into a file download, which says so itself when it completes.
    const bool downloadEnded = succeeded || failed || m_committed || m_stopRequested;
    m_stopRequested = false;
    m_loading = false;
    m_committed = false;
    m_refreshing = false;
    m_loginsGiven.clear();
    const bool certificateRefused =
        failed && info.errorDomain() == QWebEngineLoadingInfo::CertificateErrorDomain;
    if (succeeded)
        m_refused.reset();
    applyZoom();

    // Any handler may close the window and delete this view.
    QPointer<QtWebView> self(this);
    if (completeNow)
        Q_EMIT navigateComplete();
    if (self)
        Q_EMIT progressChange(-1, 100);
    if (self)
        Q_EMIT statusTextChange(QStringLiteral("Done"));
    if (self && downloadEnded)
        Q_EMIT downloadComplete();
    if (!self)
        return;
    if (succeeded) {
        Q_EMIT documentComplete();
    } else if (failed && !m_errorRaised) {
        m_errorRaised = true;
        Q_EMIT navigateError();
    }
    if (self && certificateRefused)
        onCertificateRefused();
    if (self)
        reportHeldDownloads();
}

void QtWebView::onUrlChanged()
{
    // The engine reports a new address once the main frame has committed
    // to it, and for moves within the same document.
    if (m_loading) {
        m_committed = true;
        m_shownDocument = true;
    }
    Q_EMIT navigateComplete();
}

void QtWebView::onNewWindowRequested(QWebEngineNewWindowRequest &request)
{
    WebNewWindow wrapped(request);
    Q_EMIT newWindow(&wrapped);
}

void QtWebView::adopt(QWebEngineNewWindowRequest &request, bool toolBarOff)
{
    if (!hasPage())
        return;
    m_childWindow = true;
    request.openIn(m_page);
    if (toolBarOff) {
        // From the event loop, so that the window that adopted this view has
        // connected to it first.
        QTimer::singleShot(0, this, [this] { Q_EMIT onToolBar(false); });
    }
}

void QtWebView::onCloseRequested()
{
    bool cancel = false;
    QPointer<QtWebView> self(this);
    Q_EMIT windowClosing(m_childWindow, &cancel);
    if (self && !cancel)
        Q_EMIT onQuit();
}

void QtWebView::navigate(const QString &text)
{
    if (!hasPage())
        return;
    const std::optional<QUrl> url = WebAddress::urlForText(text);
    if (!url) {
        QTimer::singleShot(0, this, [this] { Q_EMIT navigateError(); });
        return;
    }
    m_page->load(*url);
}

bool QtWebView::goBack()
{
    if (!hasPage() || !m_page->history()->canGoBack())
        return false;
    m_page->history()->back();
    return true;
}

bool QtWebView::goForward()
{
    if (!hasPage() || !m_page->history()->canGoForward())
        return false;
    m_page->history()->forward();
    return true;
}

void QtWebView::stop()
{
    if (!hasPage())
        return;
    m_stopRequested = m_loading;
    m_page->triggerAction(QWebEnginePage::Stop);
}

void QtWebView::refresh()
{
    if (!hasPage() || m_page->url().isEmpty())
        return;
    m_refreshing = true;
    m_page->triggerAction(QWebEnginePage::Reload);
}

QString QtWebView::LocationName() const
{
    if (!hasPage() || m_page->url().isEmpty())
        return {};
    return WebAddress::locationName(m_page->title(), m_page->url());
}

QString QtWebView::LocationURL() const
{
    return hasPage() ? m_page->url().toString() : QString();
}

void QtWebView::fetchDocument(QObject *context, std::function<void(const QString &)> callback)
{
    if (!hasPage() || m_page->url().isEmpty())
        return;
    QPointer<QObject> guard(context);
    const bool guarded = context != nullptr;
    // The program's own script world, so that the page's scripts cannot
    // stand in for the document.
    m_page->runJavaScript(QStringLiteral("document.documentElement ? "
                                         "document.documentElement.innerHTML : null"),
                          QWebEngineScript::ApplicationWorld,
                          [guard, guarded, callback = std::move(callback)](const QVariant &result) {
                              if ((guarded && !guard) || result.typeId() != QMetaType::QString)
                                  return;
                              callback(result.toString());
                          });
}

bool QtWebView::Offline() const
{
    return m_interceptor->offline();
}

void QtWebView::setOffline(bool offline)
{
    m_interceptor->setOffline(offline);
}

bool QtWebView::Silent() const
{
    return m_page && m_page->isSilent();
}

void QtWebView::setSilent(bool silent)
{
    if (m_page)
        m_page->setSilent(silent);
}

bool QtWebView::RegisterAsDropTarget() const
{
    return m_view && m_view->isDropTarget();
}

void QtWebView::setRegisterAsDropTarget(bool on)
{
    if (m_view)
        m_view->setDropTarget(on);
}

void QtWebView::focus()
{
    if (m_view)
        m_view->setFocus();
}

void QtWebView::applyZoom()
{
    if (m_page)
        m_page->setZoomFactor(WebZoom::factorForLevel(m_zoomLevel).value_or(1.0));
}
