/*
 * Serves a fixed set of HTML pages and gives engine tests a way to wait for them. The constructor
 * registers the routes first and listens last; addPage() wraps a plain page in a handler that
 * counts the hit before answering, while /login and /slow have handlers of their own that count in
 * the same m_hits. Requests are handled from the event loop, so a test that blocks the thread gets
 * no answer: EngineWait keeps the loop turning meanwhile.
 */
#include "support/TestHttpServer.h"

#include "support/HttpServerAdapter.h"

#include <QEventLoop>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QTcpServer>
#include <QTimer>

namespace {

QByteArray page(const QByteArray &title, const QByteArray &body)
{
    // An empty title leaves the element out altogether, which /untitled needs.
    const QByteArray head = title.isEmpty() ? QByteArray() : "<title>" + title + "</title>";
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\">" + head + "</head><body>" + body
        + "</body></html>";
}

} // namespace

TestHttpServer::TestHttpServer()
{
    addPage(QStringLiteral("/page"), page("Test Page", "<p id=\"greeting\">Hello</p>"));
    addPage(QStringLiteral("/other"), page("Other Page", "<p>Other</p>"));
    addPage(QStringLiteral("/link"),
            page("Link", "<a href=\"/other\" style=\"display:block;height:200px\">Other</a>"));
    addPage(QStringLiteral("/untitled"), page({}, "<p>No title here</p>"));
    addPage(QStringLiteral("/missing"),
            page("Not Found", "<h1>Not Found</h1><p>There is no such page on this server.</p>"),
            404);
    addPage(QStringLiteral("/close"),
            page("Closing", "<script>window.addEventListener('load', () => window.close());</script>"));
    // The popup's address is relative, so it stays on this server.
    addPage(QStringLiteral("/popup"),
            page("Opener", "<script>window.addEventListener('load', () => window.open('/page', "
                           "'pop', 'width=300,height=200,toolbar=no'));</script>"));

    addPage(QStringLiteral("/print"),
            page("Print Me", "<script>window.addEventListener('load', () => window.print());</script>"));
    // A page that asks before it is left, as an editor with unsaved text does.
    addPage(QStringLiteral("/holds"),
            page("Unsaved", "<p>Draft</p><script>window.addEventListener('beforeunload', e => { "
                            "e.preventDefault(); e.returnValue = ''; });</script>"));
    addPage(QStringLiteral("/long"),
            page("Long Page", "<p><a href=\"/page\">A link</a> and the needle near the top.</p><div style=\"height:4000px\"></div>"
                              "<p>A needle far down.</p><p>A Needle at the end.</p>"
                              "<script>addEventListener('scroll', () => "
                              "document.body.dataset.scrolled = Math.round(scrollY));</script>"));
    // Browsers grant full screen only on a user gesture, hence a click target over the whole
    // window.
    addPage(QStringLiteral("/fullscreen"),
            page("Full Screen", "<div style=\"position:fixed;inset:0\" "
                                "onclick=\"this.requestFullscreen()\">Click to fill the screen</div>"));
    m_server.route(QStringLiteral("/login"), [this](const QHttpServerRequest &request) {
        ++m_hits[QStringLiteral("/login")];
        const QByteArray given = request.value("Authorization");
        // Recorded before the check, so refused attempts are kept too, with an empty entry when no
        // header came.
        logins.append(given);
        if (given == "Basic " + QByteArray("user:secret").toBase64())
            return QHttpServerResponse("text/html", page("Signed In", "<p>Welcome</p>"));
        QHttpServerResponse refused("text/html",
                                    page("Not Signed In", "<p>This page needs a login.</p>"),
                                    QHttpServerResponse::StatusCode::Unauthorized);
        // This header is what makes a browser ask for a name and password; a bare 401 would just
        // show the page.
        HttpServerAdapter::addHeader(refused, "WWW-Authenticate", "Basic realm=\"Brindlemar Test\"");
        return refused;
    });


    routeHeld(m_server, QStringLiteral("/slow"), [this](std::shared_ptr<HeldAnswer> answer) {
        ++m_hits[QStringLiteral("/slow")];
        // The delay is read when the request arrives, so a test sets slowDelayMs beforehand. With
        // m_server as context, a timer still pending when the server goes never fires.
        QTimer::singleShot(slowDelayMs, &m_server, [answer] {
            answer->write(page("Slow Page", "<p>At last</p>"), "text/html");
        });
    });

    m_port = HttpServerAdapter::listenOnLocalHost(m_server);
}

TestHttpServer::~TestHttpServer() = default;

void TestHttpServer::addPage(const QString &path, const QByteArray &html, int status)
{
    m_server.route(path, [this, path, html, status] {
        ++m_hits[path];
        return QHttpServerResponse("text/html", html,
                                   static_cast<QHttpServerResponse::StatusCode>(status));
    });
}

QUrl TestHttpServer::url(const QString &path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path));
}

quint16 TestHttpServer::closedPort()
{
    // The port is free only from close() on, and another program may take it later, so use it at
    // once.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

namespace EngineWait {

bool until(const std::function<bool()> &done, int timeoutMs)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&loop, done] {
        if (done())
            loop.quit();
    });
    // Checks every 5 ms, so `done` runs many times and must be cheap and without side effects.
    poll.start(5);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    // Asked once more, so a condition that came true just as time ran out still counts.
    return done();
}

void pump(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace EngineWait
