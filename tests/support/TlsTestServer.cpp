/*
 * Takes each raw connection itself in incomingConnection(), encrypts it with the one certificate
 * and key, and answers a complete request head with the same page whatever it asks for. The
 * sockets are not put in QTcpServer's queue, so nextPendingConnection() has nothing to give.
 */
#include "support/TlsTestServer.h"

#include "support/TestCertificates.h"

#include <QSslSocket>

TlsTestServer::TlsTestServer()
    : TlsTestServer(TestCertificates::site(), TestCertificates::siteKey())
{
}

TlsTestServer::TlsTestServer(const QByteArray &certificatePem, const QByteArray &keyPem)
    : m_certificate(certificatePem, QSsl::Pem)
    , m_key(keyPem, QSsl::Rsa, QSsl::Pem)
{
    listen(QHostAddress::LocalHost);
}

QUrl TlsTestServer::url(const QString &path) const
{
    return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(serverPort()).arg(path));
}

void TlsTestServer::incomingConnection(qintptr descriptor)
{
    auto *socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    socket->setLocalCertificate(m_certificate);
    socket->setPrivateKey(m_key);
    // A client that refuses the certificate ends the handshake; the socket
    // goes with its connection.
    connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QSslSocket::readyRead, this, [this, socket] {
        // A head may come in several reads; the part so far is kept on the socket itself as a
        // property, so it goes when the socket does.
        const QByteArray received = socket->property("head").toByteArray() + socket->readAll();
        socket->setProperty("head", received);
        if (!received.contains("\r\n\r\n"))
            return;
        socket->setProperty("head", QByteArray());
        ++m_requests;
        const QByteArray body = "<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                                "<title>Secure Page</title></head><body><p>Secret</p></body></html>";
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: "
                      + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    });
    // Last, since the handshake needs the certificate, the key and the handlers in place.
    socket->startServerEncryption();
}
