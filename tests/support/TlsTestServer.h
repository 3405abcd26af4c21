#pragma once

#include <QByteArray>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>
#include <QUrl>

// An HTTPS server on 127.0.0.1 with a certificate the engine does not trust
// (TestCertificates::site() unless given another). Every path answers the
// page "Secure Page"; what reached it is counted.
class TlsTestServer : public QTcpServer
{
    Q_OBJECT
public:
    TlsTestServer();
    TlsTestServer(const QByteArray &certificatePem, const QByteArray &keyPem);

    QUrl url(const QString &path = QStringLiteral("/")) const;
    // Requests that came through the encryption, whatever their path.
    int requests() const { return m_requests; }

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    QSslCertificate m_certificate;
    QSslKey m_key;
    int m_requests = 0;
};
