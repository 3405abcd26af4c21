#pragma once

#include <QHash>
#include <QList>
#include <QHttpServer>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

// A small HTTP server on 127.0.0.1 for engine tests. Routes:
//   /page      "Test Page" with a paragraph <p id="greeting">Hello</p>
//   /other     "Other Page"
//   /link      a link to /other filling the top 200 pixels
//   /untitled  a page without a title
//   /missing   404 with an HTML body
//   /close     a page that calls window.close() when loaded
//   /popup     a page that opens /page as a script popup without a toolbar
//   /slow      "Slow Page", answered after slowDelayMs
//   /login     "Signed In" for the name "user" and password "secret" (HTTP
//              basic login, realm "Brindlemar Test"); else 401 "Not Signed In"
//   /print     a page that asks to be printed when loaded
//   /long      "Long Page": a link and "needle" near the top, 4000 pixels above "needle"
//              and "Needle" at its end; the body notes how far it is scrolled
//              in data-scrolled
//   /fullscreen "Full Screen": a click anywhere asks for the full screen
class TestHttpServer
{
public:
    TestHttpServer();
    ~TestHttpServer();

    bool isListening() const { return m_port != 0; }
    QUrl url(const QString &path) const;
    // How many requests reached `path`.
    int hits(const QString &path) const { return m_hits.value(path); }

    int slowDelayMs = 3000;
    // The Authorization header of each request to /login, in order.
    QList<QByteArray> logins;

    // A local port on which nothing listens (bound, then released).
    static quint16 closedPort();

private:
    void addPage(const QString &path, const QByteArray &html, int status = 200);

    QHttpServer m_server;
    quint16 m_port = 0;
    QHash<QString, int> m_hits;
};

// Waiting in engine tests. QTest's waits sleep between event rounds, and the
// engine does its browser-side work on this thread in many small steps, so
// a page that loads in milliseconds takes seconds under QTRY_* or qWait.
// These run a real event loop instead.
namespace EngineWait {

// Runs the event loop until `done` holds or `timeoutMs` passes; answers `done`.
bool until(const std::function<bool()> &done, int timeoutMs = 15000);
// Runs the event loop for `ms`.
void pump(int ms);

} // namespace EngineWait
