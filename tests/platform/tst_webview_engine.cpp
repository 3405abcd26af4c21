// The web view over the real engine, against a local server: loading and
// navigating, what a load tells, the page's markup and name, going offline,
// and who owns the view. What its page asks and its commands have suites
// of their own.
#include "platform/WebViewHost.h"

#include "platform/web/EngineVersion.h"
#include "platform/web/WebAddress.h"
#include "platform/web/WebPropertiesDialog.h"
#include "support/FakeWebView.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QPointer>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <optional>

// Runs a web view over the real engine against pages from a local test server and checks what it
// reports. Most tests create their own Host, start a navigation or command on its view, wait until
// an expected entry appears in the host's event log, then compare the log, the address and the
// page name. Ownership is tested on a bare window and view, and the naming rules and the engine
// version need no view at all. The server and the refused address are shared by the tests, and
// initTestCase() fills in the address before any data function reads it.
class TestWebViewEngine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void loadEvents_data();
    void loadEvents();
    void navigateReadsText_data();
    void navigateReadsText();
    void navigationWithoutLoad_data();
    void navigationWithoutLoad();
    void interruptedLoad_data();
    void interruptedLoad();
    void hoveredLinkInStatus();
    void historyMoves();
    void documentMarkup();
    void offlineBlocksNetwork();
    void ownership_data();
    void ownership();
    void locationName_data();
    void locationName();
    void engineVersionIsTheRunningOne();

private:
    // One server for the whole run, so its hit counters carry over from test to test; compare them
    // with a count taken beforehand, not with zero.
    TestHttpServer m_server;
    // Empty until initTestCase() has run; usable in the data functions because Qt Test calls those
    // later.
    QString m_closedUrl;
};

void TestWebViewEngine::initTestCase()
{
    // A failure here makes Qt Test skip the test functions, so none of them waits on a server that
    // does not answer.
    QVERIFY(m_server.isListening());
    m_closedUrl = QStringLiteral("http://127.0.0.1:%1/").arg(TestHttpServer::closedPort());
}

// The versions the about window shows are those of the engine that runs:
// the ones it names itself by to every web server.
void TestWebViewEngine::engineVersionIsTheRunningOne()
{
    // qVersion() gives the Qt library loaded at run time, not the headers compiled against, so the
    // two can differ and only the running one counts.
    const EngineVersion version = runningEngineVersion();
    QCOMPARE(version.qt, QString::fromLatin1(qVersion()));
    const QString agent = QWebEngineProfile::defaultProfile()->httpUserAgent();
    // The spaces on both sides pin the whole token: a version cut short, such as 6.5 where the
    // agent says 6.5.3, does not match.
    QVERIFY2(!version.webEngine.isEmpty() && agent.contains(QStringLiteral(" QtWebEngine/") + version.webEngine + u' '),
             qPrintable(agent));
    QVERIFY2(!version.chromium.isEmpty() && agent.contains(QStringLiteral(" Chrome/") + version.chromium + u' '),
             qPrintable(agent));
}

void TestWebViewEngine::loadEvents_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<QString>("name"); // empty: the engine's error page names it

    QTest::newRow("page with a title") << m_server.url("/page").toString() << true << "Test Page";
    QTest::newRow("page without a title")
        << m_server.url("/untitled").toString() << true << m_server.url("/untitled").toString();
    // The server's error page still has a title, so this load fails and yet has a name to check.
    QTest::newRow("HTTP 404 with a body") << m_server.url("/missing").toString() << false << "Not Found";
    QTest::newRow("refused connection") << m_closedUrl << false << QString();
    // Loaded from the program's resources, so it raises the same events without the server taking
    // part.
    QTest::newRow("built-in start page") << "qrc:/start/index.html" << true << "Brindlemar 8";
}

void TestWebViewEngine::loadEvents()
{
    QFETCH(QString, url);
    QFETCH(bool, succeeds);
    QFETCH(QString, name);

    Host host;
    QVERIFY(host.load(url));
    // A reference, not a copy: entries that arrive during the later waits show up in it too.
    const QStringList &log = host.events.log;

    QCOMPARE(log.first(), QStringLiteral("status:Opening page ") + url + QStringLiteral("..."));
    // Nothing blanks the status line while the page loads.
    QCOMPARE(host.events.count(QStringLiteral("status:")), 0);
    // Committed once, with the new address already in place, before the end.
    QCOMPARE(host.events.countPrefix(QStringLiteral("navigate:")), 1);
    // Index 0 belongs to the opening status checked above, so a valid position is at least 1; a
    // missing entry gives -1 and fails as well.
    const qsizetype navigated = log.indexOf(QStringLiteral("navigate:") + url);
    QVERIFY2(navigated > 0, qPrintable(log.join(QLatin1Char('\n'))));
    // A missing "download" would give -1 and fail here, so this also proves that the entry was
    // logged by the time load() returned.
    QVERIFY(navigated < log.indexOf(QStringLiteral("download")));

    QVERIFY(host.events.waitFor(succeeds ? QStringLiteral("document") : QStringLiteral("error")));
    // The closing sequence is the same for good and bad loads except for its last entry. The -1
    // marks the end of progress.
    const QStringList tail{QStringLiteral("progress:-1/100"), QStringLiteral("status:Done"),
                           QStringLiteral("download"),
                           succeeds ? QStringLiteral("document") : QStringLiteral("error")};
    QCOMPARE(log.mid(log.size() - 4), tail);
    // Together with the tail above, a sum of one means the opposite outcome was not raised at any
    // point in the load.
    QCOMPARE(host.events.count(QStringLiteral("document")) + host.events.count(QStringLiteral("error")), 1);

    QCOMPARE(host.view->LocationURL(), url);
    // The address stays the requested one even when an error page is shown, but the name of that
    // page is left unchecked.
    if (!name.isEmpty())
        QCOMPARE(host.view->LocationName(), name);
}

void TestWebViewEngine::navigateReadsText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reached"); // empty: a navigation error and no load

    QTest::newRow("empty text") << QString() << "about:blank";
    QTest::newRow("blank text") << "   " << "about:blank";
    QTest::newRow("address without scheme")
        << QStringLiteral("127.0.0.1:%1/other").arg(m_server.url("/").port())
        << m_server.url("/other").toString();
    QTest::newRow("text that is no address") << "two words" << QString();
}

void TestWebViewEngine::navigateReadsText()
{
    QFETCH(QString, text);
    QFETCH(QString, reached);

    Host host;
    // Calls the view directly because one row starts no load, and the text differs from the
    // address that is reached.
    host.view->navigate(text);
    if (reached.isEmpty()) {
        QVERIFY(host.events.waitFor(QStringLiteral("error")));
        // The whole log is compared, so a status, progress or navigate entry before the error
        // would fail the test.
        QCOMPARE(host.events.log, QStringList{QStringLiteral("error")});
        QVERIFY(host.view->LocationURL().isEmpty());
        return;
    }
    QVERIFY(host.events.waitFor(QStringLiteral("document")));
    QCOMPARE(host.view->LocationURL(), reached);
}

void TestWebViewEngine::navigationWithoutLoad_data()
{
    // Either one of the words "navigate" and "refresh", which call the view, or a script to run in
    // the page.
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("address"); // LocationURL afterwards, relative to the server
    QTest::addColumn<int>("navigations");
    QTest::addColumn<int>("documents");

    // Moving within a document, or pushing a history entry, changes the address without loading:
    // one navigation, no document.
    QTest::newRow("fragment") << "location.hash = 'part'" << "/page#part" << 1 << 0;
    QTest::newRow("history entry") << "history.pushState({}, '', '/pushed')" << "/pushed" << 1 << 0;
    QTest::newRow("same address again") << "navigate" << "/page" << 1 << 1;
    // The reverse of the fragment case: the document is loaded again, but the address is not
    // announced anew.
    QTest::newRow("refresh") << "refresh" << "/page" << 0 << 1;
}

void TestWebViewEngine::navigationWithoutLoad()
{
    QFETCH(QString, action);
    QFETCH(QString, address);
    QFETCH(int, navigations);
    QFETCH(int, documents);

    Host host;
    const QString url = m_server.url("/page").toString();
    QVERIFY(host.load(url));
    // Drops the entries of the first load, so the counts below belong to the action alone.
    host.events.log.clear();

    if (action == QLatin1String("navigate"))
        host.view->navigate(url);
    else if (action == QLatin1String("refresh"))
        host.view->refresh();
    else
        host.view->page()->runJavaScript(action);

    const QString expected = m_server.url(address).toString();
    // Waits for the last event the row expects. Where a document is due, the navigation has been
    // logged before it, so both counts can be read afterwards.
    if (documents > 0)
        QVERIFY(host.events.waitFor(QStringLiteral("document")));
    else
        QVERIFY(host.events.waitFor(QStringLiteral("navigate:") + expected));
    QCOMPARE(host.events.countPrefix(QStringLiteral("navigate:")), navigations);
    QCOMPARE(host.events.count(QStringLiteral("document")), documents);
    QCOMPARE(host.view->LocationURL(), expected);
}

void TestWebViewEngine::interruptedLoad_data()
{
    QTest::addColumn<bool>("replaced"); // by another navigation, else stopped

    QTest::newRow("stopped") << false;
    QTest::newRow("replaced by another navigation") << true;
}

// A load that does not end on its own is neither a document nor an error.
void TestWebViewEngine::interruptedLoad()
{
    QFETCH(bool, replaced);

    Host host;
    host.view->navigate(m_server.url("/slow").toString());
    // The first progress entry shows that the load is under way; interrupting earlier might find
    // nothing to interrupt.
    QVERIFY(host.events.waitFor(QStringLiteral("progress:0/100")));
    if (replaced) {
        host.view->navigate(m_server.url("/page").toString());
        QVERIFY(host.events.waitFor(QStringLiteral("document")));
        // Leaves time for a late event of the abandoned load, which would raise the document count
        // to two or add an error.
        EngineWait::pump(100);
        QCOMPARE(host.events.count(QStringLiteral("document")), 1);
        QCOMPARE(host.view->LocationName(), QStringLiteral("Test Page"));
    } else {
        host.view->stop();
        QVERIFY(host.events.waitFor(QStringLiteral("download")));
        // A stopped load closes with the same three entries as a finished one; only the outcome
        // entry that would follow them is absent.
        QCOMPARE(host.events.log.mid(host.events.log.size() - 3),
                 (QStringList{QStringLiteral("progress:-1/100"), QStringLiteral("status:Done"),
                              QStringLiteral("download")}));
        QCOMPARE(host.events.count(QStringLiteral("document")), 0);
    }
    QCOMPARE(host.events.count(QStringLiteral("error")), 0);
}

void TestWebViewEngine::hoveredLinkInStatus()
{
    Host host;
    // Synthetic mouse moves need a window that is on screen, so wait for that before using the
    // surface.
    QVERIFY(QTest::qWaitForWindowExposed(host.window.get()));
    QVERIFY(host.load(m_server.url("/link").toString()));
    // The engine takes its input in an inner widget, reached as the focus proxy; events sent to
    // the outer view would not get to the page.
    QWidget *surface = host.view->engineView()->focusProxy();
    QVERIFY(surface);
    // Loading writes status entries of its own; clearing them leaves those caused by the pointer.
    host.events.log.clear();

    // This point lies on the page's link, whose full address becomes the status text. The second
    // point lies below it, where the status goes blank.
    QTest::mouseMove(surface, QPoint(40, 100));
    QVERIFY(host.events.waitFor(QStringLiteral("status:") + m_server.url("/other").toString()));
    QTest::mouseMove(surface, QPoint(40, 400));
    QVERIFY(host.events.waitFor(QStringLiteral("status:")));
}

void TestWebViewEngine::historyMoves()
{
    Host host;
    // With no history both moves are refused through the return value, before anything has been
    // loaded.
    QVERIFY(!host.view->goBack());
    QVERIFY(!host.view->goForward());

    const QString first = m_server.url("/page").toString();
    const QString second = m_server.url("/other").toString();
    QVERIFY(host.load(first));
    // One loaded page is still no history: there must be an earlier entry to go back to.
    QVERIFY(!host.view->goBack());
    QVERIFY(host.load(second));
    QVERIFY(!host.view->goForward());

    // Both addresses were already logged by the loads above; without clearing, an old entry could
    // satisfy the wait before the move has happened.
    host.events.log.clear();
    QVERIFY(host.view->goBack());
    QVERIFY(host.events.waitFor(QStringLiteral("navigate:") + first));
    host.events.log.clear();
    QVERIFY(host.view->goForward());
    QVERIFY(host.events.waitFor(QStringLiteral("navigate:") + second));
}

void TestWebViewEngine::documentMarkup()
{
    Host host;
    QObject context;
    // Counts the answers of two requests that must stay silent, one made before a page exists and
    // one whose context dies. It is checked once, at the end.
    int calls = 0;
    host.view->fetchDocument(&context, [&calls](const QString &) { ++calls; });

    QVERIFY(host.load(m_server.url("/page").toString()));
    QString markup;
    host.view->fetchDocument(&context, [&markup](const QString &text) { markup = text; });
    QVERIFY(EngineWait::until([&markup] { return !markup.isEmpty(); }));
    // The text is the content of the html element, head and body, without the element's own tag.
    QVERIFY2(markup.contains(QLatin1String("<p id=\"greeting\">Hello</p>")), qPrintable(markup));
    QVERIFY(markup.contains(QLatin1String("<title>Test Page</title>")));
    QVERIFY(!markup.contains(QLatin1String("<html")));

    // A caller gone before the answer hears nothing.
    auto gone = std::make_unique<QObject>();
    host.view->fetchDocument(gone.get(), [&calls](const QString &) { ++calls; });
    gone.reset();
    QString last;
    // A second request with a living context is waited for, which gives the abandoned one above
    // time to answer if it were going to.
    host.view->fetchDocument(&context, [&last](const QString &text) { last = text; });
    QVERIFY(EngineWait::until([&last] { return !last.isEmpty(); }));
    QCOMPARE(calls, 0);
}

void TestWebViewEngine::offlineBlocksNetwork()
{
    Host host;
    QVERIFY(!host.view->Offline());
    host.view->setOffline(true);
    QVERIFY(host.view->Offline());
    // Taken before the blocked load, because other tests may have asked the shared server for this
    // page.
    const int before = m_server.hits(QStringLiteral("/other"));
    QVERIFY(host.load(m_server.url("/other").toString()));
    // Offline, the load still runs its course and ends as an error; the unchanged hit count shows
    // that no request left the program.
    QVERIFY(host.events.waitFor(QStringLiteral("error")));
    QCOMPARE(m_server.hits(QStringLiteral("/other")), before);

    // Built-in pages are no network.
    QVERIFY(host.load(QStringLiteral("qrc:/start/index.html")));
    QVERIFY(host.events.waitFor(QStringLiteral("document")));

    host.view->setOffline(false);
    QVERIFY(host.load(m_server.url("/other").toString()));
    QVERIFY(host.events.waitFor(QStringLiteral("document")));
    // Exactly one more hit: the blocked attempt was not kept and sent later.
    QCOMPARE(m_server.hits(QStringLiteral("/other")), before + 1);
}

void TestWebViewEngine::ownership_data()
{
    // Names the object that is destroyed first; the others must then either go with it or survive.
    QTest::addColumn<QString>("first");
    QTest::newRow("window deleted") << "window";
    QTest::newRow("view deleted, window stays") << "view";
    QTest::newRow("widget deleted, view stays") << "widget";
}

void TestWebViewEngine::ownership()
{
    QFETCH(QString, first);

    auto window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(window.get());
    QObject keeper; // outlives the window when the view must
    // The parent decides how long the view lives: with the window as parent it dies with the
    // window, with the keeper it outlasts it.
    QPointer<QtWebView> view = new QtWebView(first == QLatin1String("widget") ? &keeper : window.get());
    QPointer<QWidget> widget = view->widget();
    // The layout makes the window the widget's parent, so deleting the window deletes the widget
    // even when the view belongs to the keeper.
    layout->addWidget(widget);
    window->show();
    view->navigate(m_server.url("/slow").toString()); // still loading when torn down
    EngineWait::pump(100);

    if (first == QLatin1String("window")) {
        window.reset();
        QVERIFY(view.isNull());
        QVERIFY(widget.isNull());
    } else if (first == QLatin1String("view")) {
        // The view takes its widget along out of a window that lives on; the events pumped
        // afterwards let any leftover work of the engine run against that window.
        delete view.data();
        QVERIFY(widget.isNull());
        EngineWait::pump(50);
    } else {
        window.reset();
        QVERIFY(widget.isNull());
        QVERIFY(!view.isNull());
        // A view that has lost its widget reports null and takes further calls: navigating leaves
        // the address empty, and going back or asking for properties returns false.
        QVERIFY(view->widget() == nullptr);
        view->navigate(m_server.url("/page").toString());
        QVERIFY(!view->goBack());
        QCOMPARE(view->LocationURL(), QString());
        QVERIFY(!view->showProperties());
    }
}

void TestWebViewEngine::locationName_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("name");

    // A real title wins; an empty one, or one that merely repeats the page's address, gives way to
    // the full address.
    QTest::newRow("own title") << "News" << "http://example.org/a" << "News";
    QTest::newRow("no title") << "" << "http://example.org/a" << "http://example.org/a";
    QTest::newRow("address without http") << "example.org/a" << "http://example.org/a"
                                          << "http://example.org/a";
    // Here both the scheme and the final slash are missing from the title, and it is still
    // recognised as the address.
    QTest::newRow("bare host") << "example.org" << "http://example.org/" << "http://example.org/";
    QTest::newRow("secure address") << "https://example.org" << "https://example.org/"
                                    << "https://example.org/";
    QTest::newRow("local file name") << "a.html" << "file:///tmp/a.html" << "file:///tmp/a.html";
    // Looks like an address but is not this page's: /b against /a, so it is kept as a title.
    QTest::newRow("title that names another page") << "example.org/b" << "http://example.org/a"
                                                   << "example.org/b";
}

void TestWebViewEngine::locationName()
{
    QFETCH(QString, title);
    QFETCH(QString, url);
    QFETCH(QString, name);
    QCOMPARE(WebAddress::locationName(title, QUrl(url)), name);
}

QTEST_MAIN(TestWebViewEngine)
#include "tst_webview_engine.moc"
