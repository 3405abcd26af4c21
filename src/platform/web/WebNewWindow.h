#pragma once

#include "platform/web/WebView.h"

class QWebEngineNewWindowRequest;

// The engine's request for a new window, as the windows see it while
// newWindow is being delivered.
class WebNewWindow final : public WebNewWindowRequest
{
    Q_OBJECT
public:
    explicit WebNewWindow(QWebEngineNewWindowRequest &request, QObject *parent = nullptr);

    QString requestedUrl() const override;
    bool isScriptPopup() const override;
    // Only a QtWebView can take the request; it is opened at most once.
    void openIn(WebView *target, bool ctrlHeld) override;
    bool isHandled() const override { return m_handled; }

private:
    QWebEngineNewWindowRequest &m_request;
    bool m_handled = false;
};
