#include "support/HttpServerAdapter.h"

#include <QHttpServerRequest>
#include <QTcpServer>

namespace HttpServerAdapter {

quint16 listenOnLocalHost(QHttpServer &server)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // The server takes the listening socket as its child.
    auto *tcp = new QTcpServer(&server);
    if (!tcp->listen(QHostAddress::LocalHost) || !server.bind(tcp))
        return 0;
    return tcp->serverPort();
#else
    return server.listen(QHostAddress::LocalHost);
#endif
}

void addHeader(QHttpServerResponse &response, const QByteArray &name, const QByteArray &value)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QHttpHeaders headers = response.headers();
    headers.append(name, value);
    response.setHeaders(std::move(headers));
#else
    response.addHeader(name, value);
#endif
}

} // namespace HttpServerAdapter

HeldAnswer::HeldAnswer(QHttpServerResponder &&responder)
    : m_responder(std::move(responder))
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    , m_socket(m_responder.socket())
#endif
{
}

void HeldAnswer::write(const QByteArray &body, const QByteArray &mimeType)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    if (!m_socket)
        return;
#endif
    m_responder.write(body, mimeType);
}

void routeHeld(QHttpServer &server, const QString &path,
               const std::function<void(std::shared_ptr<HeldAnswer>)> &onRequest)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    server.route(path, [onRequest](const QHttpServerRequest &, QHttpServerResponder &responder) {
        onRequest(std::make_shared<HeldAnswer>(std::move(responder)));
    });
#else
    server.route(path, [onRequest](const QHttpServerRequest &, QHttpServerResponder &&responder) {
        onRequest(std::make_shared<HeldAnswer>(std::move(responder)));
    });
#endif
}
