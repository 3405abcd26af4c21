#pragma once

#include <QByteArray>
#include <QHttpServer>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QPointer>
#include <QString>
#include <QTcpSocket>

#include <functional>
#include <memory>

// The local servers of the engine tests run on Qt 6.4 and on Qt 6.8, whose
// QHttpServer differ in how a server is put on a port, in how a route hands
// out the responder of an answer that comes later, and in how an answer's
// headers are set. The difference is kept here; the servers themselves read
// the same on both.

namespace HttpServerAdapter {

// Puts `server` on a free port of 127.0.0.1 and answers it; 0 when none.
quint16 listenOnLocalHost(QHttpServer &server);

// Adds a header line to `response` (Qt 6.8 keeps them as QHttpHeaders).
void addHeader(QHttpServerResponse &response, const QByteArray &name, const QByteArray &value);

} // namespace HttpServerAdapter

// The answer to a request that its route did not give before returning: a
// slow page, or pages held back until others are asked for.
class HeldAnswer
{
public:
    explicit HeldAnswer(QHttpServerResponder &&responder);

    // Sends the page, unless the client has gone in the meantime (a
    // stopped load).
    void write(const QByteArray &body, const QByteArray &mimeType);

private:
    QHttpServerResponder m_responder;
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // Qt 6.4 deletes the connection of a client that leaves, responder or
    // not; 6.8 keeps it while its responder lives and refuses the write.
    QPointer<QTcpSocket> m_socket;
#endif
};

// Routes `path` to `onRequest`, which keeps the answer to give it later.
void routeHeld(QHttpServer &server, const QString &path,
               const std::function<void(std::shared_ptr<HeldAnswer>)> &onRequest);
