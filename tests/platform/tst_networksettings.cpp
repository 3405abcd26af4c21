/*
 * Follows proxy and TLS settings from stored text to real downloads. Table-driven tests feed
 * strings and numbers to the parsers, to proxyFor(), lowestTls() and decide(), and compare the
 * results as text or integers. The last two tests hand a decided Choice to apply() and then fetch
 * from local servers, so parsing, decision and network use are covered together. What apply() sets
 * outlives the call, which is why cleanup() applies an empty Choice after each run.
 */
#include "platform/net/Downloads.h"
#include "platform/net/NetworkSettings.h"
#include "support/ScriptedHttpServer.h"
#include "support/TestHttpServer.h"

#include <QProcess>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

using namespace NetworkSettings;

namespace {

// Runs a download to its end: the body, or the reason it failed.
struct Outcome {
    // Both members stay empty when the wait in fetch() runs out before either signal.
    std::optional<QByteArray> body;
    std::optional<QString> failure;
};

// Turns the two signals of a download into a return value by running the event loop until one of
// them has arrived or the wait gives up.
Outcome fetch(Downloads &downloads, const QUrl &url)
{
    Outcome outcome;
    // Declared after the outcome and so destroyed first: that cuts both connections, and a late
    // signal cannot write to an outcome that is gone.
    QObject context;
    Download *download = downloads.get(url, 1 << 20, &context);
    QObject::connect(download, &Download::finished, &context,
                     [&outcome](const QByteArray &body) { outcome.body = body; });
    QObject::connect(download, &Download::failed, &context,
                     [&outcome](const QString &reason) { outcome.failure = reason; });
    EngineWait::until([&outcome] { return outcome.body || outcome.failure; }, 15000);
    return outcome;
}

// An HTTPS server on 127.0.0.1 that speaks only TLS 1.2, with a certificate
// made for the test and trusted by the test's default TLS settings.
class Tls12Server
{
public:
    // Makes the certificate, sets up the server and then the client defaults, and listens last.
    // Returns false when openssl cannot run or fails, when a file cannot be read, or when
    // listening fails. The folder must exist; key and certificate are read into memory here.
    bool start(const QString &folder)
    {
        const QString key = folder + QStringLiteral("/key.pem"), cert = folder + QStringLiteral("/cert.pem");
        const int made = QProcess::execute(
            QStringLiteral("openssl"),
            {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", key,
             "-out", cert, "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
        QFile keyFile(key), certFile(cert);
        if (made != 0 || !keyFile.open(QIODevice::ReadOnly) || !certFile.open(QIODevice::ReadOnly))
            return false;
        const QSslCertificate certificate(certFile.readAll());
        QSslConfiguration server = QSslConfiguration::defaultConfiguration();
        server.setLocalCertificate(certificate);
        // The algorithm has to match the "ec" key requested above, or the key would be null.
        server.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Ec));
        // Exactly 1.2, not "or later": a client that insists on 1.3 finds no common version, and
        // the handshake fails.
        server.setProtocol(QSsl::TlsV1_2);
        m_server.setSslConfiguration(server);
        QObject::connect(&m_server, &QTcpServer::pendingConnectionAvailable, &m_server, [this] {
            // One signal may stand for several waiting connections, so the queue is drained until
            // it gives null.
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    socket->readAll();
                    // The reply goes out on the first bytes received, without reading the request
                    // as HTTP. Content-Length 6 is the length of "secure".
                    socket->write("HTTP/1.1 200 OK\r\nContent-Length: 6\r\nConnection: close\r\n\r\nsecure");
                    socket->disconnectFromHost();
                });
            }
        });

        // Starts from the default again, not from the server's settings, so that clients take over
        // neither the private key nor the limit to TLS 1.2. The change is process-wide, and each
        // start() adds its certificate to those already there.
        QSslConfiguration trusting = QSslConfiguration::defaultConfiguration();
        trusting.addCaCertificate(certificate);
        QSslConfiguration::setDefaultConfiguration(trusting);
        return m_server.listen(QHostAddress::LocalHost);
    }
    // Valid only after start() has succeeded, since listen() lets the system pick the port.
    QUrl url() const { return QUrl(QStringLiteral("https://127.0.0.1:%1/").arg(m_server.serverPort())); }

private:
    QSslServer m_server;
};

} // namespace

class TestNetworkSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after each test function and each data row, even a failed one, so a proxy or TLS
    // minimum cannot reach the next.
    void cleanup() { apply(Choice()); }

    void proxyServerText_data();
    void proxyServerText();
    void bypassList_data();
    void bypassList();
    void proxyForAddress_data();
    void proxyForAddress();
    void lowestTlsFromProtocolBits_data();
    void lowestTlsFromProtocolBits();
    void storedValuesDecideTheRun_data();
    void storedValuesDecideTheRun();
    void engineFlagsCarryRulesAndBypass();
    void downloadsGoThroughTheProxyUnlessBypassed();
    void downloadsKeepTheLowestTlsVersion_data();
    void downloadsKeepTheLowestTlsVersion();
};

void TestNetworkSettings::proxyServerText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("rules"); // empty: refused

    QTest::newRow("host:port") << "127.0.0.1:8080" << "127.0.0.1:8080";
    QTest::newRow("name, blanks") << "  proxy.example:3128 " << "proxy.example:3128";
    QTest::newRow("per scheme") << "http=a.example:1;https=b.example:2" << "http=a.example:1;https=b.example:2";
    // The accepted text is put in one form: lower-case schemes, http before https before ftp, no
    // blanks and no closing semicolon.
    QTest::newRow("per scheme, any order and case") << "HTTPS=b:2; http=a:1;" << "http=a:1;https=b:2";
    QTest::newRow("ftp kept") << "ftp=f:21;http=a:1" << "http=a:1;ftp=f:21";
    QTest::newRow("IPv6") << "[::1]:8080" << "[::1]:8080";
    QTest::newRow("colons only") << "::::" << "";
    QTest::newRow("port too large") << "host:99999" << "";
    QTest::newRow("port zero") << "host:0" << "";
    QTest::newRow("no port") << "host" << "";
    QTest::newRow("port with letters") << "host:80x" << "";
    QTest::newRow("no IPv4 address") << "999.1.1.1:80" << "";
    QTest::newRow("label starting with a dash") << "-bad.example:80" << "";
    QTest::newRow("scheme given twice") << "http=a:1;http=b:2" << "";
    QTest::newRow("unknown scheme") << "socks=s:1080" << "";
    // ftp is kept beside an http server but is not enough by itself.
    QTest::newRow("ftp alone") << "ftp=f:21" << "";
    QTest::newRow("two servers without schemes") << "a:1;b:2" << "";
    QTest::newRow("an address, not a server") << "http://host:80" << "";
    QTest::newRow("blank") << "   " << "";
    QTest::newRow("10 KB") << QString(10240, u'a') + ":80" << "";
}

void TestNetworkSettings::proxyServerText()
{
    QFETCH(QString, text);
    QFETCH(QString, rules);
    QString why;
    const auto parsed = parseProxyServer(text, &why);
    // A refused text compares as an empty string, which is how the rows mark a refusal.
    QCOMPARE(parsed ? parsed->text() : QString(), rules);
    // A refusal always says why; an accepted text reads back as itself.
    QCOMPARE(why.isEmpty(), bool(parsed));
    if (parsed)
        QCOMPARE(parseProxyServer(parsed->text()), parsed);
}

void TestNetworkSettings::bypassList_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("bypassed");

    QTest::newRow("<local>: a name without a dot") << "<local>" << "intranet" << true;
    QTest::newRow("<local>: a dotted name") << "<local>" << "a.example" << false;
    // This host has no dot either, so looking for dots alone would wrongly take it for a local
    // name.
    QTest::newRow("<local>: an IPv6 address") << "<local>" << "fe80::1" << false;
    QTest::newRow("wildcard, subdomain") << "*.example.com" << "www.example.com" << true;
    QTest::newRow("wildcard, not the domain") << "*.example.com" << "example.com" << false;
    QTest::newRow("exact, any case") << "Example.com" << "EXAMPLE.com" << true;
    QTest::newRow("exact, not a suffix") << "example.com" << "myexample.com" << false;
    QTest::newRow("address prefix") << "10.0.0.1; 192.168.*" << "192.168.1.4" << true;
    QTest::newRow("second entry") << "a.example;b.example" << "b.example" << true;
    QTest::newRow("empty list") << "" << "intranet" << false;
    // Both entries have to be dropped: if the lone * were kept, it would match x.example and the
    // row would fail.
    QTest::newRow("an entry naming no host is left out") << "http://x.example;*" << "x.example" << false;
}

void TestNetworkSettings::bypassList()
{
    QFETCH(QString, list);
    QFETCH(QString, host);
    QFETCH(bool, bypassed);
    QCOMPARE(bypasses(parseProxyOverride(list), host), bypassed);
}

void TestNetworkSettings::proxyForAddress_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<QString>("bypass");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("proxy"); // host:port, empty for none

    QTest::newRow("one server, http") << "p.example:1" << "" << "http://a.example/" << "p.example:1";
    QTest::newRow("one server, https") << "p.example:1" << "" << "https://a.example/" << "p.example:1";
    QTest::newRow("per scheme, https") << "http=h:1;https=s:2" << "" << "https://a.example/" << "s:2";
    // An http server is not used for https; such an address goes out directly.
    QTest::newRow("per scheme, no https server") << "http=h:1" << "" << "https://a.example/" << "";
    QTest::newRow("bypassed") << "p.example:1" << "*.example" << "http://a.example/" << "";
    // Addresses of this machine skip the proxy even with an empty bypass list.
    QTest::newRow("this machine") << "p.example:1" << "" << "http://127.0.0.1:9/" << "";
    QTest::newRow("localhost") << "p.example:1" << "" << "http://localhost/" << "";
}

void TestNetworkSettings::proxyForAddress()
{
    QFETCH(QString, rules);
    QFETCH(QString, bypass);
    QFETCH(QString, address);
    QFETCH(QString, proxy);
    // The parsed rules are dereferenced unchecked, so each row must hold rules that
    // parseProxyServer() accepts.
    const QNetworkProxy chosen = proxyFor(*parseProxyServer(rules), parseProxyOverride(bypass), QUrl(address));
    if (proxy.isEmpty()) {
        // NoProxy is a firm direct connection, unlike DefaultProxy, which would fall back to the
        // application's proxy.
        QCOMPARE(chosen.type(), QNetworkProxy::NoProxy);
    } else {
        QCOMPARE(chosen.type(), QNetworkProxy::HttpProxy);
        QCOMPARE(chosen.hostName() + u':' + QString::number(chosen.port()), proxy);
    }
}

// The lowest ticked TLS version becomes the minimum and later ones stay allowed. By the rows, 2048
// is TLS 1.2 and 2560 = 512 + 2048 adds 1.1; 2728 = 8 + 32 + 128 + 512 + 2048 holds the SSL pair
// 40 = 8 + 32 as well, which leaves 128 for TLS 1.0.
void TestNetworkSettings::lowestTlsFromProtocolBits_data()
{
    QTest::addColumn<quint32>("bits");
    QTest::addColumn<int>("protocol");
    // Qt marks the constants for TLS 1.0 and 1.1 as deprecated; the warning is silenced for these
    // rows only.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QTest::newRow("all five ticked") << 2728u << int(QSsl::TlsV1_0OrLater);
    QTest::newRow("TLS 1.1 and 1.2") << 2560u << int(QSsl::TlsV1_1OrLater);
    QTest::newRow("every bit") << 0xFFFFFFFFu << int(QSsl::TlsV1_0OrLater);
    QT_WARNING_POP
    QTest::newRow("TLS 1.2") << 2048u << int(QSsl::TlsV1_2OrLater);
    // With no TLS version ticked the result is the strictest minimum, not the lack of one.
    QTest::newRow("SSL only") << 40u << int(QSsl::TlsV1_3OrLater);
    QTest::newRow("none") << 0u << int(QSsl::TlsV1_3OrLater);
    QTest::newRow("TLS 1.3 bit") << 0x2000u << int(QSsl::TlsV1_3OrLater);
}

void TestNetworkSettings::lowestTlsFromProtocolBits()
{
    QFETCH(quint32, bits);
    QFETCH(int, protocol);
    QCOMPARE(int(lowestTls(bits)), protocol);
}

void TestNetworkSettings::storedValuesDecideTheRun_data()
{
    QTest::addColumn<QString>("enable");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("protocols");
    QTest::addColumn<QString>("rules"); // empty: no proxy of the program's
    // An int rather than the enum, so that -1 can stand for an unset minimum.
    QTest::addColumn<int>("tls");       // -1: Qt's default
    QTest::addColumn<int>("problems");

    QTest::newRow("nothing stored") << "" << "" << "" << "" << -1 << 0;
    // With the proxy off the server is not used, and that is no problem to report.
    QTest::newRow("proxy off") << "0" << "p:1" << "" << "" << -1 << 0;
    QTest::newRow("proxy on") << "1" << "p:1" << "2048" << "p:1" << int(QSsl::TlsV1_2OrLater) << 0;
    QTest::newRow("unusable proxy") << "1" << "::::" << "" << "" << -1 << 1;
    QTest::newRow("proxy on without a server") << "1" << "" << "" << "" << -1 << 1;
    // Reported instead of wrapping round to 0xFFFFFFFF, which would tick every bit.
    QTest::newRow("protocols -1") << "" << "" << "-1" << "" << -1 << 1;
    // The largest 32-bit value is 4294967295; a larger one is refused, not cut down.
    QTest::newRow("protocols beyond 32 bits") << "" << "" << "99999999999" << "" << -1 << 1;
    QTest::newRow("protocols not a number") << "" << "" << "all" << "" << -1 << 1;
    // A stored 0 differs from an empty value: 0 demands TLS 1.3, while empty leaves the minimum
    // unset.
    QTest::newRow("no TLS ticked") << "" << "" << "0" << "" << int(QSsl::TlsV1_3OrLater) << 0;
}

void TestNetworkSettings::storedValuesDecideTheRun()
{
    QFETCH(QString, enable);
    QFETCH(QString, server);
    QFETCH(QString, protocols);
    QFETCH(QString, rules);
    QFETCH(int, tls);
    QFETCH(int, problems);
    QStringList said;
    // An unusable value adds a line to said and leaves its part of the choice unset; decide()
    // still returns a choice.
    const Choice choice = decide({enable, server, QString(), protocols}, &said);
    QCOMPARE(choice.proxy ? choice.proxy->text() : QString(), rules);
    QCOMPARE(choice.minimumTls ? int(*choice.minimumTls) : -1, tls);
    QCOMPARE(said.size(), problems);
}

void TestNetworkSettings::engineFlagsCarryRulesAndBypass()
{
    QStringList problems;
    const Choice choice =
        decide({"1", "http=a.example:1;https=b.example:2", "intranet.example; <local> ;bad/entry", ""}, &problems);
    // Blanks round an entry are trimmed, and the bad entry is left out without losing its
    // neighbours. It is reported once, by name.
    QCOMPARE(engineFlags(choice), (QStringList{"--proxy-server=http=a.example:1;https=b.example:2",
                                               "--proxy-bypass-list=intranet.example;<local>"}));
    QCOMPARE(problems.size(), 1);
    QVERIFY(problems.first().contains(QLatin1String("bad/entry")));
    QVERIFY(engineFlags(Choice()).isEmpty());
}

void TestNetworkSettings::downloadsGoThroughTheProxyUnlessBypassed()
{
    ScriptedHttpServer proxy;
    QVERIFY(proxy.isListening());
    // Registered under the full address, because a client asks an HTTP proxy for the absolute URL
    // and not just the path.
    proxy.answer("http://proxied.test/file", ScriptedHttpServer::ok("through the proxy"));
    QStringList problems;
    apply(decide({"1", QStringLiteral("127.0.0.1:%1").arg(proxy.url("/").port()), "bypassed.test", ""},
                 &problems));
    QVERIFY(problems.isEmpty());

    QtDownloads downloads;
    // Nothing resolves these names: only the proxy can answer.
    const Outcome proxied = fetch(downloads, QUrl(QStringLiteral("http://proxied.test/file")));
    QCOMPARE(proxied.body, std::optional<QByteArray>("through the proxy"));
    QCOMPARE(proxy.hits("http://proxied.test/file"), 1);

    const Outcome bypassed = fetch(downloads, QUrl(QStringLiteral("http://bypassed.test/file")));
    QVERIFY(bypassed.failure);
    // Still the one request from before: the bypassed download failed on its own, without asking
    // the proxy.
    QCOMPARE(proxy.requests.size(), 1);
}

void TestNetworkSettings::downloadsKeepTheLowestTlsVersion_data()
{
    QTest::addColumn<QString>("protocols");
    QTest::addColumn<bool>("fetched");
    QTest::newRow("TLS 1.2 allowed") << "2048" << true;
    // 0 becomes "TLS 1.3 or later", which the 1.2 server cannot meet; 2048 in the row above
    // becomes "TLS 1.2 or later", which it can.
    QTest::newRow("no TLS ticked: only TLS 1.3") << "0" << false;
    QTest::newRow("nothing stored: the system's versions") << "" << true;
}

void TestNetworkSettings::downloadsKeepTheLowestTlsVersion()
{
    QFETCH(QString, protocols);
    QFETCH(bool, fetched);
    QTemporaryDir dir;
    Tls12Server server;
    // Comes before apply(), so the default TLS settings already accept the server's certificate
    // when the choice is applied.
    QVERIFY(server.start(dir.path()));
    QStringList problems;
    apply(decide({"", "", "", protocols}, &problems));

    QtDownloads downloads;
    const Outcome outcome = fetch(downloads, server.url());
    // A refused handshake and a wait that runs out both leave the body empty.
    QCOMPARE(bool(outcome.body), fetched);
    if (fetched)
        QCOMPARE(*outcome.body, QByteArray("secure"));
}

QTEST_GUILESS_MAIN(TestNetworkSettings)
#include "tst_networksettings.moc"
