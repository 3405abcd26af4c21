/*
 * Answers requests over bare TCP with stored bytes: text from a connection gathers in m_pending
 * until the blank line that ends a head, then serve() records the request and writes the response
 * kept in m_answers for its path. Register a path with answer() before the client asks, or the
 * request gets a 404.
 */
#include "support/ScriptedHttpServer.h"

#include <QTcpSocket>

ScriptedHttpServer::ScriptedHttpServer()
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            // The buffer goes with its socket; deleteLater() waits for the event loop, as the
            // socket is still emitting this signal.
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                m_pending.remove(socket);
                socket->deleteLater();
            });
        }
    });
    // No port is named, so the system picks a free one, which url() reads back.
    m_server.listen(QHostAddress::LocalHost);
}

QUrl ScriptedHttpServer::url(const QByteArray &path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2")
                    .arg(m_server.serverPort())
                    .arg(QString::fromLatin1(path)));
}

void ScriptedHttpServer::answer(const QByteArray &path, const QByteArray &response, bool thenClose)
{
    m_answers.insert(path, {response, thenClose});
}

QByteArray ScriptedHttpServer::ok(const QByteArray &body)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

QByteArray ScriptedHttpServer::okUntilClosed(const QByteArray &body)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n\r\n"
        + body;
}

QByteArray ScriptedHttpServer::redirect(const QByteArray &location, int status)
{
    return "HTTP/1.1 " + QByteArray::number(status) + " Moved\r\nLocation: " + location
        + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}

int ScriptedHttpServer::hits(const QByteArray &path) const
{
    int count = 0;
    for (const Request &request : requests)
        count += request.path == path ? 1 : 0;
    return count;
}

void ScriptedHttpServer::serve(QTcpSocket *socket)
{
    QByteArray &pending = m_pending[socket];
    pending += socket->readAll();
    const qsizetype headEnd = pending.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return; // the request's head is not complete yet

    const QList<QByteArray> lines = pending.left(headEnd).split('\n');
    // Bytes that came after the head in the same read go too.
    pending.clear();
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    // value() gives an empty array for a missing part, so a malformed request line is still
    // recorded.
    Request request{requestLine.value(0), requestLine.value(1), {}};
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                   lines[i].mid(colon + 1).trimmed());
    }
    requests.append(request);

    const Answer answer = m_answers.value(
        request.path, {"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n",
                       true});
    socket->write(answer.response);
    // Closes only after the written bytes have been sent.
    if (answer.thenClose)
        socket->disconnectFromHost();
}
