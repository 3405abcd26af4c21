#pragma once

#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QSsl>
#include <QSslConfiguration>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

// The proxy and the lowest TLS version the program's pages and downloads
// follow for a run, taken from the Internet settings the registry holds.
// Start-up decides and applies them once, before the first web view: the
// engine reads its proxy only when it starts.
namespace NetworkSettings {

struct ProxyServer {
    QString host; // a name or an address; an IPv6 address without brackets
    quint16 port = 0;
    friend bool operator==(const ProxyServer &, const ProxyServer &) = default;
};

// A "ProxyServer" value: one server for every scheme ("host:port"), or one
// per scheme ("http=host:port;https=host:port"). ftp= entries are kept but
// nothing of the program fetches ftp.
struct ProxyRules {
    std::optional<ProxyServer> all;
    std::optional<ProxyServer> http;
    std::optional<ProxyServer> https;
    std::optional<ProxyServer> ftp;

    // The well-formed text of the rules, as the registry and the engine read it.
    QString text() const;
    friend bool operator==(const ProxyRules &, const ProxyRules &) = default;
};

// The rules the text gives; nullopt when it gives none, with the reason in
// the program's words in `problem`.
std::optional<ProxyRules> parseProxyServer(const QString &text, QString *problem = nullptr);

// A "ProxyOverride" value: hosts reached without the proxy, ";"-separated;
// "*" stands for any run of characters, "<local>" for every name without a dot.
struct Bypass {
    QStringList patterns;
    bool local = false;

    QString text() const;
    bool isEmpty() const { return patterns.isEmpty() && !local; }
};

// Entries that name no host are left out and listed in `skipped`.
Bypass parseProxyOverride(const QString &text, QStringList *skipped = nullptr);
// Whether a request to `host` goes without the proxy by the list.
bool bypasses(const Bypass &bypass, const QString &host);

// The proxy a request for `url` takes: NoProxy when it goes direct. The
// machine's own addresses never go through a proxy, as in the engine.
QNetworkProxy proxyFor(const ProxyRules &rules, const Bypass &bypass, const QUrl &url);

// The lowest TLS version a "SecureProtocols" bit set allows: the lowest TLS
// bit ticked (TLS 1.0 0x80, 1.1 0x200, 1.2 0x800, 1.3 0x2000); with none of
// them only TLS 1.3. SSL 2.0 and 3.0 are never used, whatever the bits say.
QSsl::SslProtocol lowestTls(quint32 secureProtocols);

// The registry's texts, as start-up reads them.
struct Stored {
    QString proxyEnable;   // "ProxyEnable": 1 turns the proxy on
    QString proxyServer;   // "ProxyServer"
    QString proxyOverride; // "ProxyOverride"
    QString secureProtocols; // "SecureProtocols"; empty when absent
};

// What a run follows.
struct Choice {
    std::optional<ProxyRules> proxy; // none: the desktop's own proxy settings
    Bypass bypass;
    std::optional<QSsl::SslProtocol> minimumTls; // none: Qt's default
};

// Decides what the run follows. A value that cannot be used is left out,
// and `problems` gets a line for it in the program's words.
Choice decide(const Stored &stored, QStringList *problems);

// The engine's command-line flags for the choice: its proxy and bypass list.
QStringList engineFlags(const Choice &choice);

// Makes `choice` the run's. Downloads follow it from then on; the engine
// takes its flags only the first time, and only when no web view exists yet.
void apply(const Choice &choice);
const Choice &current();

// The TLS settings a download uses when the run sets a lowest version: the
// system's with that floor. Without one, none: the system's apply by
// themselves (to a redirect to https too), and a plain http download such
// as the update check never loads the TLS library. Read at each request.
std::optional<QSslConfiguration> downloadSslConfiguration();

// The downloads' proxy: the run's choice when it names a proxy, otherwise
// whatever the application would use (the desktop's settings).
class DownloadProxyFactory final : public QNetworkProxyFactory
{
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override;
};

} // namespace NetworkSettings
