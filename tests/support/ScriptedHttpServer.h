#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QTcpServer>
#include <QUrl>

// An HTTP server on 127.0.0.1 that answers each path with bytes written
// exactly as the test gives them, status line and headers included, so a
// test can send what a well-behaved server would not: a wrong or missing
// Content-Length, or headers without the body. Unknown paths get a 404.
class ScriptedHttpServer : public QObject
{
    Q_OBJECT
public:
    struct Request {
        QByteArray method;
        QByteArray path;
        QHash<QByteArray, QByteArray> headers; // names in lower case
    };

    ScriptedHttpServer();

    bool isListening() const { return m_server.isListening(); }
    QUrl url(const QByteArray &path) const;

    // Answers `path` with `response`, then closes the connection; or keeps
    // it open, for a body that never ends.
    void answer(const QByteArray &path, const QByteArray &response, bool thenClose = true);

    // A 200 answer with `body` and its Content-Length.
    static QByteArray ok(const QByteArray &body);
    // A 200 answer with `body` and no Content-Length: it ends with the
    // connection.
    static QByteArray okUntilClosed(const QByteArray &body);
    // A redirect answer to `location`.
    static QByteArray redirect(const QByteArray &location, int status = 302);

    // Every request received, in order.
    QList<Request> requests;
    int hits(const QByteArray &path) const;

private:
    struct Answer {
        QByteArray response;
        bool thenClose = true;
    };
    void serve(QTcpSocket *socket);

    QHash<QByteArray, Answer> m_answers;
    QHash<QTcpSocket *, QByteArray> m_pending;
    // Last, so it goes first: its sockets still report their disconnection
    // as they go, and that handler uses the members above.
    QTcpServer m_server;
};
