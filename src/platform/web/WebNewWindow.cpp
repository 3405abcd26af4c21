/*
 * Passes the engine's request for a new window on to at most one view, and holds it by reference,
 * so it must not outlive that request.
 */
#include "platform/web/WebNewWindow.h"

#include "platform/web/QtWebView.h"

#include <QWebEngineNewWindowRequest>

WebNewWindow::WebNewWindow(QWebEngineNewWindowRequest &request, QObject *parent)
    : WebNewWindowRequest(parent)
    , m_request(request)
{
}

QString WebNewWindow::requestedUrl() const
{
    return m_request.requestedUrl().toString();
}

bool WebNewWindow::isScriptPopup() const
{
    return m_request.destination() == QWebEngineNewWindowRequest::InNewDialog;
}

void WebNewWindow::openIn(WebView *target, bool ctrlHeld)
{
    auto *view = qobject_cast<QtWebView *>(target);
    if (!view || m_handled)
        return;
    m_handled = true;
    // With Ctrl held the flag is false even for a script popup.
    view->adopt(m_request, isScriptPopup() && !ctrlHeld);
}
