/*
 * Turns the stored settings texts into a run's proxy, bypass list and TLS floor, and hands them to
 * the web engine and the downloads. decide() parses and checks the texts into a Choice; apply()
 * puts that in the one shared value behind run() and passes its proxy part to the engine through
 * an environment variable. The download functions read the shared value at each call, so they
 * follow a later apply(), while the engine flags are written at most once. Unusable texts become
 * problem lines and do not stop the other settings from being read.
 */
#include "platform/net/NetworkSettings.h"

#include <QHostAddress>

namespace NetworkSettings {

namespace {

// Longer texts name no proxy anyone types; they are refused before any parsing.
constexpr qsizetype MaxProxyText = 1024;
// The DNS limits for a whole name and for one label between dots; the first also caps a bypass
// pattern.
constexpr qsizetype MaxHostName = 253;
constexpr qsizetype MaxLabel = 63;

// Shortens a text quoted in a problem line: 61 characters or more become the first 60 and three
// dots.
QString shown(const QString &text)
{
    constexpr qsizetype Shown = 60;
    return text.size() <= Shown ? text : text.left(Shown) + QStringLiteral("...");
}

// ASCII only, so blanks, quotes and semicolons cannot get from a host name into the engine's
// flags. The underscore is let through because names on local networks use it.
bool isLabelChar(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
        || c == u'-' || c == u'_';
}

// A host name of dot-separated labels, or an IPv4 address.
bool isHostName(const QString &host)
{
    if (host.isEmpty() || host.size() > MaxHostName)
        return false;
    bool allNumeric = true;
    for (const QString &label : host.split(u'.')) {
        if (label.isEmpty() || label.size() > MaxLabel || label.startsWith(u'-') || label.endsWith(u'-'))
            return false;
        for (const QChar c : label) {
            if (!isLabelChar(c))
                return false;
            allNumeric = allNumeric && c.isDigit();
        }
    }
    // Digits alone must make a real IPv4 address, not 999.1.1.1.
    return !allNumeric || QHostAddress(host).protocol() == QAbstractSocket::IPv4Protocol;
}

// Splits "proxy:8080" or "[::1]:8080" into host and port, dropping the brackets. `problem` must
// not be null: each failure writes its reason there before returning nullopt.
std::optional<ProxyServer> parseServer(const QString &text, QString *problem)
{
    QString host;
    QString port;
    if (text.startsWith(u'[')) {
        const qsizetype close = text.indexOf(u']');
        // mid() past the end gives an empty string, so "[::1]" without a port is refused here too.
        if (close < 0 || text.mid(close + 1, 1) != QStringLiteral(":")) {
            *problem = QStringLiteral("\"%1\" is not of the form [address]:port").arg(shown(text));
            return std::nullopt;
        }
        host = text.mid(1, close - 1);
        port = text.mid(close + 2);
        if (QHostAddress(host).protocol() != QAbstractSocket::IPv6Protocol) {
            *problem = QStringLiteral("\"%1\" is no IPv6 address").arg(shown(host));
            return std::nullopt;
        }
    } else {
        const qsizetype colon = text.indexOf(u':');
        if (colon < 0 || text.indexOf(u':', colon + 1) >= 0) {
            *problem = QStringLiteral("\"%1\" is not of the form host:port").arg(shown(text));
            return std::nullopt;
        }
        host = text.left(colon);
        port = text.mid(colon + 1);
        if (!isHostName(host)) {
            *problem = QStringLiteral("\"%1\" is no host name or address").arg(shown(host));
            return std::nullopt;
        }
    }
    // Checked by hand because toInt() would also take a sign. Five digits always fit an int, and a
    // text that fails here becomes 0, which the range check below refuses along with 65536.
    bool digits = !port.isEmpty() && port.size() <= 5;
    for (const QChar c : port)
        digits = digits && c >= u'0' && c <= u'9';
    const int number = digits ? port.toInt() : 0;
    if (number < 1 || number > 65535) {
        *problem = QStringLiteral("\"%1\" is no port number from 1 to 65535").arg(shown(port));
        return std::nullopt;
    }
    return ProxyServer{host, quint16(number)};
}

QString serverText(const ProxyServer &server)
{
    // Only an IPv6 host holds a colon; its brackets come back so that parseServer() can read the
    // result again.
    const QString host =
        server.host.contains(u':') ? QLatin1Char('[') + server.host + QLatin1Char(']') : server.host;
    return host + u':' + QString::number(server.port);
}

bool isLoopback(const QString &host)
{
    const QString h = host.toLower();
    if (h == QLatin1String("localhost") || h.endsWith(QLatin1String(".localhost")))
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// "*" matches any run of characters, letter case aside.
bool wildcardMatch(QStringView pattern, QStringView text)
{
    const qsizetype star = pattern.indexOf(u'*');
    if (star < 0)
        return pattern.compare(text, Qt::CaseInsensitive) == 0;
    const QStringView head = pattern.left(star);
    if (!text.startsWith(head, Qt::CaseInsensitive))
        return false;
    const QStringView rest = pattern.mid(star + 1);
    for (qsizetype from = head.size(); from <= text.size(); ++from) {
        if (wildcardMatch(rest, text.mid(from)))
            return true;
    }
    return false;
}

bool isPatternChar(QChar c)
{
    return isLabelChar(c) || c == u'.' || c == u'*';
}

// The run's one shared Choice, created on first use. Until apply() fills it, it has no proxy and
// no TLS floor, so the downloads use the system's settings.
Choice &run()
{
    static Choice choice;
    return choice;
}

} // namespace

QString ProxyRules::text() const
{
    // A server for every scheme hides the per-scheme ones; parseProxyServer() never fills both.
    if (all)
        return serverText(*all);
    QStringList parts;
    if (http)
        parts << QStringLiteral("http=") + serverText(*http);
    if (https)
        parts << QStringLiteral("https=") + serverText(*https);
    if (ftp)
        parts << QStringLiteral("ftp=") + serverText(*ftp);
    return parts.join(u';');
}

std::optional<ProxyRules> parseProxyServer(const QString &text, QString *problem)
{
    QString ignored;
    // Gives the code below, and parseServer(), a place to write the reason even when the caller
    // passed no pointer.
    QString &why = problem ? *problem : ignored;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        why = QStringLiteral("no proxy server is given");
        return std::nullopt;
    }
    if (trimmed.size() > MaxProxyText) {
        why = QStringLiteral("the text is %1 characters long").arg(trimmed.size());
        return std::nullopt;
    }
    QStringList parts;
    // Empty parts are dropped, so a trailing semicolon as in "http=a:80;" does no harm.
    for (const QString &part : trimmed.split(u';')) {
        if (!part.trimmed().isEmpty())
            parts << part.trimmed();
    }

    ProxyRules rules;
    if (parts.size() == 1 && !parts.first().contains(u'=')) {
        rules.all = parseServer(parts.first(), &why);
        return rules.all ? std::optional(rules) : std::nullopt;
    }
    for (const QString &part : parts) {
        const qsizetype equals = part.indexOf(u'=');
        if (equals < 0) {
            why = QStringLiteral("\"%1\" names no scheme (http=, https= or ftp=)").arg(shown(part));
            return std::nullopt;
        }
        const QString scheme = part.left(equals).trimmed().toLower();
        // Points at the member the scheme fills, so the duplicate check and the assignment are
        // written once. An unknown scheme such as "socks" has no slot and makes the whole text
        // unusable, not just its own part.
        std::optional<ProxyServer> *slot = scheme == QLatin1String("http")    ? &rules.http
                                           : scheme == QLatin1String("https") ? &rules.https
                                           : scheme == QLatin1String("ftp")   ? &rules.ftp
                                                                              : nullptr;
        if (!slot) {
            why = QStringLiteral("\"%1\" is no scheme a proxy can be given for").arg(shown(scheme));
            return std::nullopt;
        }
        if (slot->has_value()) {
            why = QStringLiteral("%1= is given twice").arg(scheme);
            return std::nullopt;
        }
        *slot = parseServer(part.mid(equals + 1).trimmed(), &why);
        if (!slot->has_value())
            return std::nullopt;
    }
    // Reached with "ftp=a:21" alone, and with a text of nothing but semicolons, for which the loop
    // never ran.
    if (!rules.http && !rules.https) {
        why = QStringLiteral("no proxy is given for http or https");
        return std::nullopt;
    }
    return rules;
}

QString Bypass::text() const
{
    QStringList entries = patterns;
    if (local)
        entries << QStringLiteral("<local>");
    return entries.join(u';');
}

// More lenient than parseProxyServer(): a bad entry is skipped and the others stay. Only a text
// above 8192 characters is dropped whole, which leaves the bypass list empty.
Bypass parseProxyOverride(const QString &text, QStringList *skipped)
{
    Bypass bypass;
    if (text.size() > MaxProxyText * 8) {
        if (skipped)
            *skipped << shown(text);
        return bypass;
    }
    for (QString entry : text.split(u';')) {
        entry = entry.trimmed();
        if (entry.isEmpty())
            continue;
        if (entry.compare(QLatin1String("<local>"), Qt::CaseInsensitive) == 0) {
            bypass.local = true;
            continue;
        }
        // A lone "*" would match every host and so turn the proxy off altogether. Colons are not
        // pattern characters, so an entry with a port or an IPv6 address is skipped as well.
        bool usable = entry.size() <= MaxHostName && entry != QLatin1String("*");
        for (const QChar c : entry)
            usable = usable && isPatternChar(c);
        if (usable)
            bypass.patterns << entry.toLower();
        else if (skipped)
            *skipped << shown(entry);
    }
    return bypass;
}

bool bypasses(const Bypass &bypass, const QString &host)
{
    // A name without a dot; addresses of either kind are no names.
    if (bypass.local && !host.contains(u'.') && !host.contains(u':'))
        return true;
    for (const QString &pattern : bypass.patterns) {
        if (wildcardMatch(pattern, host))
            return true;
    }
    return false;
}

QNetworkProxy proxyFor(const ProxyRules &rules, const Bypass &bypass, const QUrl &url)
{
    const QString host = url.host();
    if (host.isEmpty() || isLoopback(host) || bypasses(bypass, host))
        return QNetworkProxy(QNetworkProxy::NoProxy);
    // The common server wins, then the one for the URL's own scheme. With only "http=a:80" set, an
    // https URL finds no server and goes direct; the ftp rule is not consulted.
    std::optional<ProxyServer> server = rules.all;
    if (!server && url.scheme() == QLatin1String("http"))
        server = rules.http;
    if (!server && url.scheme() == QLatin1String("https"))
        server = rules.https;
    if (!server)
        return QNetworkProxy(QNetworkProxy::NoProxy);
    return QNetworkProxy(QNetworkProxy::HttpProxy, server->host, server->port);
}

QSsl::SslProtocol lowestTls(quint32 secureProtocols)
{
    // Qt still offers the older floors; they are what the bits ask for.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    if (secureProtocols & 0x80u)
        return QSsl::TlsV1_0OrLater;
    // The bits are tested from the oldest version up, and the first one set becomes the floor.
    // Gaps above it are not kept: 0x2080 gives TLS 1.0 or later, with 1.1 and 1.2 included.
    if (secureProtocols & 0x200u)
        return QSsl::TlsV1_1OrLater;
    QT_WARNING_POP
    if (secureProtocols & 0x800u)
        return QSsl::TlsV1_2OrLater;
    return QSsl::TlsV1_3OrLater;
}

// `problems` must not be null. The proxy and TLS parts are independent, but the bypass list is
// read only once the proxy server has parsed, since it means nothing without one.
Choice decide(const Stored &stored, QStringList *problems)
{
    Choice choice;
    if (stored.proxyEnable.trimmed() == QLatin1String("1")) {
        QString why;
        choice.proxy = parseProxyServer(stored.proxyServer, &why);
        if (!choice.proxy) {
            *problems << QStringLiteral("the proxy server \"%1\" is not used: %2; pages and downloads "
                                        "go without it")
                             .arg(shown(stored.proxyServer), why);
        } else {
            QStringList skipped;
            choice.bypass = parseProxyOverride(stored.proxyOverride, &skipped);
            for (const QString &entry : skipped)
                *problems << QStringLiteral("the proxy bypass entry \"%1\" names no host and is left out")
                                 .arg(entry);
        }
    }

    const QString protocols = stored.secureProtocols.trimmed();
    // An empty text leaves minimumTls unset and so keeps Qt's default, whereas "0" is a value with
    // no bits set and asks for TLS 1.3.
    if (!protocols.isEmpty()) {
        bool ok = false;
        // Read as decimal: "2048" is 0x800 and gives TLS 1.2, while "0x800" is reported as a
        // problem. The range is checked before the cast, which would otherwise wrap 4294967296 to
        // 0.
        const qlonglong bits = protocols.toLongLong(&ok);
        if (ok && bits >= 0 && bits <= 0xFFFFFFFFll)
            choice.minimumTls = lowestTls(quint32(bits));
        else
            *problems << QStringLiteral("the secure protocols value \"%1\" is no set of protocol bits; "
                                        "downloads keep the usual TLS versions")
                             .arg(shown(protocols));
    }
    return choice;
}

// A bypass list is passed only together with a proxy. Per-scheme rules give, for example,
// "--proxy-server=http=a:80;https=b:81".
QStringList engineFlags(const Choice &choice)
{
    if (!choice.proxy)
        return {};
    QStringList flags{QStringLiteral("--proxy-server=") + choice.proxy->text()};
    if (!choice.bypass.isEmpty())
        flags << QStringLiteral("--proxy-bypass-list=") + choice.bypass.text();
    return flags;
}

void apply(const Choice &choice)
{
    // Stored before the early return, so downloads follow every call even when the engine gets
    // nothing.
    run() = choice;
    static bool engineGiven = false;
    const QStringList flags = engineFlags(choice);
    // A second set of flags would be appended behind the first. A call without flags does not use
    // up the one turn, so a later choice with a proxy can still be handed over.
    if (engineGiven || flags.isEmpty())
        return;
    engineGiven = true;
    // The engine takes a proxy given on its command line only while Qt
    // leaves proxies to the system's configuration; that is Qt's default,
    // made sure here. The downloads have their own factory and are not
    // touched by it.
    QNetworkProxyFactory::setUseSystemConfiguration(true);
    // Flags in this variable reach the engine whichever way the program
    // was started; the values were checked above and hold no blanks.
    QByteArray all = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").trimmed();
    // Flags already in the variable are kept in front, with one blank between entries.
    for (const QString &flag : flags)
        all += (all.isEmpty() ? "" : " ") + flag.toUtf8();
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", all);
}

// Refers to the shared value itself, so a later apply() changes what the caller sees.
const Choice &current()
{
    return run();
}

std::optional<QSslConfiguration> downloadSslConfiguration()
{
    if (!run().minimumTls)
        return std::nullopt;
    // A copy is changed, so the floor stays out of the application's default configuration.
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setProtocol(*run().minimumTls);
    return configuration;
}

QList<QNetworkProxy> DownloadProxyFactory::queryProxy(const QNetworkProxyQuery &query)
{
    const Choice &choice = run();
    // The static call asks the application-wide factory, not this one, so it does not recurse.
    if (!choice.proxy)
        return QNetworkProxyFactory::proxyForQuery(query);
    return {proxyFor(*choice.proxy, choice.bypass, query.url())};
}

} // namespace NetworkSettings
