/*
 * Blocks a request while the page is offline if its scheme is one of a fixed list of network
 * schemes; others, such as "file" or "data", pass.
 */
#include "platform/web/WebOfflineInterceptor.h"

#include <QWebEngineUrlRequestInfo>

void WebOfflineInterceptor::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    if (m_offline && isNetworkScheme(info.requestUrl().scheme()))
        info.block(true);
}

bool WebOfflineInterceptor::isNetworkScheme(const QString &scheme)
{
    static const QStringList schemes{QStringLiteral("http"), QStringLiteral("https"),
                                     QStringLiteral("ws"), QStringLiteral("wss"),
                                     QStringLiteral("ftp")};
    return schemes.contains(scheme, Qt::CaseInsensitive);
}
