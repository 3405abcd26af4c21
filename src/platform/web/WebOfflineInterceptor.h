#pragma once

#include <QWebEngineUrlRequestInterceptor>

// Keeps one page off the network while offline: the engine has no
// cache-only mode, so every request that would reach a server is blocked.
class WebOfflineInterceptor final : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    bool offline() const { return m_offline; }
    void setOffline(bool offline) { m_offline = offline; }

    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

    static bool isNetworkScheme(const QString &scheme);

private:
    bool m_offline = false;
};
