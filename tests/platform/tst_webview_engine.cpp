// The web view over the real engine, against a local server.
#include "platform/web/EngineVersion.h"
#include "platform/web/QtWebView.h"
#include "platform/web/WebAddress.h"
#include "platform/web/WebPropertiesDialog.h"
#include "support/FakeWebView.h"
#include "support/TestHttpServer.h"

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
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <memory>
#include <optional>

namespace {

constexpr int LoadTimeoutMs = 15000;

// Every event of one view, in order, as short texts.
class Recorder : public QObject
{
public:
    explicit Recorder(WebView *view)
    {
        connect(view, &WebView::statusTextChange, this,
                [this](const QString &text) { log << QStringLiteral("status:") + text; });
        connect(view, &WebView::progressChange, this, [this](int progress, int max) {
            log << QStringLiteral("progress:%1/%2").arg(progress).arg(max);
        });
        connect(view, &WebView::downloadComplete, this, [this] { log << QStringLiteral("download"); });
        connect(view, &WebView::navigateComplete, this, [this, view] {
            log << QStringLiteral("navigate:") + view->LocationURL();
        });
        connect(view, &WebView::documentComplete, this, [this] { log << QStringLiteral("document"); });
        connect(view, &WebView::navigateError, this, [this] { log << QStringLiteral("error"); });
        connect(view, &WebView::onQuit, this, [this] { log << QStringLiteral("quit"); });
        connect(view, &WebView::onToolBar, this,
                [this](bool visible) { log << QStringLiteral("toolbar:%1").arg(visible); });
        connect(view, &WebView::windowClosing, this, [this](bool isChild, bool *cancel) {
            log << QStringLiteral("closing:%1").arg(isChild);
            *cancel = cancelClose;
        });
    }

    int count(const QString &entry) const { return int(log.count(entry)); }
    int countPrefix(const QString &prefix) const
    {
        return int(std::count_if(log.begin(), log.end(),
                                 [prefix](const QString &e) { return e.startsWith(prefix); }));
    }
    bool waitFor(const QString &entry, int timeoutMs = LoadTimeoutMs)
    {
        return EngineWait::until([this, entry] { return log.contains(entry); }, timeoutMs);
    }

    QStringList log;
    bool cancelClose = false;
};

// A shown window holding one view; the window owns the view.
struct Host {
    Host()
        : window(std::make_unique<QWidget>())
        , view(new QtWebView(window.get()))
        , events(view)
    {
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view->widget());
        window->resize(640, 480);
        window->show();
    }

    // Navigates and waits for the end of the load.
    bool load(const QString &text)
    {
        events.log.clear();
        view->navigate(text);
        return events.waitFor(QStringLiteral("download"));
    }

    std::unique_ptr<QWidget> window;
    QtWebView *view;
    Recorder events;
};

} // namespace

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
    void windowClose_data();
    void windowClose();
    void scriptPopup_data();
    void scriptPopup();
    void documentMarkup();
    void offlineBlocksNetwork();
    void zoomLevels_data();
    void zoomLevels();
    void zoomSurvivesNavigation();
    void findScrollsToTheMatch();
    void fullScreenRequest_data();
    void fullScreenRequest();
    void silentAnswersScriptDialogs();
    void drops_data();
    void drops();
    void propertiesDialog();
    void propertiesShowPageTextsAsWritten();
    void describePage_data();
    void describePage();
    void saveAndPrint();
    void commandDialogs_data();
    void commandDialogs();
    void fakeMatchesEngine_data();
    void fakeMatchesEngine();
    void ownership_data();
    void ownership();
    void locationName_data();
    void locationName();
    void engineVersionIsTheRunningOne();

private:
    TestHttpServer m_server;
    QString m_closedUrl;
};

void TestWebViewEngine::initTestCase()
{
    QVERIFY(m_server.isListening());
    m_closedUrl = QStringLiteral("http://127.0.0.1:%1/").arg(TestHttpServer::closedPort());
}

// The versions the about window shows are those of the engine that runs:
// the ones it names itself by to every web server.
void TestWebViewEngine::engineVersionIsTheRunningOne()
{
    const EngineVersion version = runningEngineVersion();
    QCOMPARE(version.qt, QString::fromLatin1(qVersion()));
    const QString agent = QWebEngineProfile::defaultProfile()->httpUserAgent();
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
    QTest::newRow("HTTP 404 with a body") << m_server.url("/missing").toString() << false << "Not Found";
    QTest::newRow("refused connection") << m_closedUrl << false << QString();
    QTest::newRow("built-in start page") << "qrc:/start/index.html" << true << "Brindlemar 8";
}

void TestWebViewEngine::loadEvents()
{
    QFETCH(QString, url);
    QFETCH(bool, succeeds);
    QFETCH(QString, name);

    Host host;
    QVERIFY(host.load(url));
    const QStringList &log = host.events.log;

    QCOMPARE(log.first(), QStringLiteral("status:Opening page ") + url + QStringLiteral("..."));
    // Nothing blanks the status line while the page loads.
    QCOMPARE(host.events.count(QStringLiteral("status:")), 0);
    // Committed once, with the new address already in place, before the end.
    QCOMPARE(host.events.countPrefix(QStringLiteral("navigate:")), 1);
    const qsizetype navigated = log.indexOf(QStringLiteral("navigate:") + url);
    QVERIFY2(navigated > 0, qPrintable(log.join(QLatin1Char('\n'))));
    QVERIFY(navigated < log.indexOf(QStringLiteral("download")));

    QVERIFY(host.events.waitFor(succeeds ? QStringLiteral("document") : QStringLiteral("error")));
    const QStringList tail{QStringLiteral("progress:-1/100"), QStringLiteral("status:Done"),
                           QStringLiteral("download"),
                           succeeds ? QStringLiteral("document") : QStringLiteral("error")};
    QCOMPARE(log.mid(log.size() - 4), tail);
    QCOMPARE(host.events.count(QStringLiteral("document")) + host.events.count(QStringLiteral("error")), 1);

    QCOMPARE(host.view->LocationURL(), url);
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
    host.view->navigate(text);
    if (reached.isEmpty()) {
        QVERIFY(host.events.waitFor(QStringLiteral("error")));
        QCOMPARE(host.events.log, QStringList{QStringLiteral("error")});
        QVERIFY(host.view->LocationURL().isEmpty());
        return;
    }
    QVERIFY(host.events.waitFor(QStringLiteral("document")));
    QCOMPARE(host.view->LocationURL(), reached);
}

void TestWebViewEngine::navigationWithoutLoad_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("address"); // LocationURL afterwards, relative to the server
    QTest::addColumn<int>("navigations");
    QTest::addColumn<int>("documents");

    QTest::newRow("fragment") << "location.hash = 'part'" << "/page#part" << 1 << 0;
    QTest::newRow("history entry") << "history.pushState({}, '', '/pushed')" << "/pushed" << 1 << 0;
    QTest::newRow("same address again") << "navigate" << "/page" << 1 << 1;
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
    host.events.log.clear();

    if (action == QLatin1String("navigate"))
        host.view->navigate(url);
    else if (action == QLatin1String("refresh"))
        host.view->refresh();
    else
        host.view->page()->runJavaScript(action);

    const QString expected = m_server.url(address).toString();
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
    QVERIFY(host.events.waitFor(QStringLiteral("progress:0/100")));
    if (replaced) {
        host.view->navigate(m_server.url("/page").toString());
        QVERIFY(host.events.waitFor(QStringLiteral("document")));
        EngineWait::pump(100);
        QCOMPARE(host.events.count(QStringLiteral("document")), 1);
        QCOMPARE(host.view->LocationName(), QStringLiteral("Test Page"));
    } else {
        host.view->stop();
        QVERIFY(host.events.waitFor(QStringLiteral("download")));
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
    QVERIFY(QTest::qWaitForWindowExposed(host.window.get()));
    QVERIFY(host.load(m_server.url("/link").toString()));
    QWidget *surface = host.view->engineView()->focusProxy();
    QVERIFY(surface);
    host.events.log.clear();

    QTest::mouseMove(surface, QPoint(40, 100));
    QVERIFY(host.events.waitFor(QStringLiteral("status:") + m_server.url("/other").toString()));
    QTest::mouseMove(surface, QPoint(40, 400));
    QVERIFY(host.events.waitFor(QStringLiteral("status:")));
}

void TestWebViewEngine::historyMoves()
{
    Host host;
    QVERIFY(!host.view->goBack());
    QVERIFY(!host.view->goForward());

    const QString first = m_server.url("/page").toString();
    const QString second = m_server.url("/other").toString();
    QVERIFY(host.load(first));
    QVERIFY(!host.view->goBack());
    QVERIFY(host.load(second));
    QVERIFY(!host.view->goForward());

    host.events.log.clear();
    QVERIFY(host.view->goBack());
    QVERIFY(host.events.waitFor(QStringLiteral("navigate:") + first));
    host.events.log.clear();
    QVERIFY(host.view->goForward());
    QVERIFY(host.events.waitFor(QStringLiteral("navigate:") + second));
}

void TestWebViewEngine::windowClose_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::newRow("closing goes on") << false;
    QTest::newRow("handler keeps the page") << true;
}

void TestWebViewEngine::windowClose()
{
    QFETCH(bool, cancel);

    Host host;
    host.events.cancelClose = cancel;
    host.view->navigate(m_server.url("/close").toString());
    QVERIFY(host.events.waitFor(QStringLiteral("closing:0")));
    EngineWait::pump(100);
    QCOMPARE(host.events.count(QStringLiteral("quit")), cancel ? 0 : 1);
    if (!cancel)
        QCOMPARE(host.events.log.indexOf(QStringLiteral("quit")),
                 host.events.log.indexOf(QStringLiteral("closing:0")) + 1);
}

void TestWebViewEngine::scriptPopup_data()
{
    QTest::addColumn<bool>("ctrlHeld");
    QTest::addColumn<bool>("targetLoaded");

    QTest::newRow("popup into a fresh view") << false << false;
    QTest::newRow("popup with Ctrl held") << true << false;
    QTest::newRow("popup into a view that has a page") << false << true;
}

void TestWebViewEngine::scriptPopup()
{
    QFETCH(bool, ctrlHeld);
    QFETCH(bool, targetLoaded);

    Host opener;
    Host popup;
    if (targetLoaded)
        QVERIFY(popup.load(m_server.url("/other").toString()));
    popup.events.log.clear();

    QString requested;
    bool scripted = false;
    bool handled = false;
    connect(opener.view, &WebView::newWindow, this,
            [&requested, &scripted, &handled, &popup, ctrlHeld](WebNewWindowRequest *request) {
                requested = request->requestedUrl();
                scripted = request->isScriptPopup();
                request->openIn(popup.view, ctrlHeld);
                handled = request->isHandled();
            });
    opener.view->navigate(m_server.url("/popup").toString());

    QVERIFY(popup.events.waitFor(QStringLiteral("document")));
    QCOMPARE(requested, m_server.url("/page").toString());
    QVERIFY(scripted);
    QVERIFY(handled);
    QCOMPARE(popup.view->LocationName(), QStringLiteral("Test Page"));
    EngineWait::pump(100);
    QCOMPARE(popup.events.countPrefix(QStringLiteral("toolbar:")), ctrlHeld ? 0 : 1);

    // A window a script opened may close itself, and says it is a child.
    popup.view->page()->runJavaScript(QStringLiteral("window.close()"));
    QVERIFY(popup.events.waitFor(QStringLiteral("closing:1")));
    QVERIFY(popup.events.waitFor(QStringLiteral("quit")));
}

void TestWebViewEngine::documentMarkup()
{
    Host host;
    QObject context;
    int calls = 0;
    host.view->fetchDocument(&context, [&calls](const QString &) { ++calls; });

    QVERIFY(host.load(m_server.url("/page").toString()));
    QString markup;
    host.view->fetchDocument(&context, [&markup](const QString &text) { markup = text; });
    QVERIFY(EngineWait::until([&markup] { return !markup.isEmpty(); }));
    QVERIFY2(markup.contains(QLatin1String("<p id=\"greeting\">Hello</p>")), qPrintable(markup));
    QVERIFY(markup.contains(QLatin1String("<title>Test Page</title>")));
    QVERIFY(!markup.contains(QLatin1String("<html")));

    // A caller gone before the answer hears nothing.
    auto gone = std::make_unique<QObject>();
    host.view->fetchDocument(gone.get(), [&calls](const QString &) { ++calls; });
    gone.reset();
    QString last;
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
    const int before = m_server.hits(QStringLiteral("/other"));
    QVERIFY(host.load(m_server.url("/other").toString()));
    QVERIFY(host.events.waitFor(QStringLiteral("error")));
    QCOMPARE(m_server.hits(QStringLiteral("/other")), before);

    // Built-in pages are no network.
    QVERIFY(host.load(QStringLiteral("qrc:/start/index.html")));
    QVERIFY(host.events.waitFor(QStringLiteral("document")));

    host.view->setOffline(false);
    QVERIFY(host.load(m_server.url("/other").toString()));
    QVERIFY(host.events.waitFor(QStringLiteral("document")));
    QCOMPARE(m_server.hits(QStringLiteral("/other")), before + 1);
}

void TestWebViewEngine::zoomLevels_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<qreal>("factor");

    QTest::newRow("smallest") << 0 << true << 0.5;
    QTest::newRow("small") << 1 << true << 0.75;
    QTest::newRow("normal") << 2 << true << 1.0;
    QTest::newRow("big") << 3 << true << 1.25;
    QTest::newRow("biggest") << 4 << true << 1.5;
    QTest::newRow("below the steps") << -1 << false << 1.25;
    QTest::newRow("above the steps") << 5 << false << 1.25;
}

void TestWebViewEngine::zoomLevels()
{
    QFETCH(int, level);
    QFETCH(bool, accepted);
    QFETCH(qreal, factor);

    Host host;
    QVERIFY(host.load(m_server.url("/page").toString()));
    // A refused level leaves the level before it (here "big").
    QVERIFY(host.view->zoomTo(3));
    QCOMPARE(host.view->zoomTo(level), accepted);
    EngineWait::until([&host, factor] { return qFuzzyCompare(host.view->page()->zoomFactor(), factor); });
    QCOMPARE(host.view->page()->zoomFactor(), factor);
}

void TestWebViewEngine::zoomSurvivesNavigation()
{
    Host host;
    QVERIFY(host.view->zoomTo(4));
    QVERIFY(host.load(m_server.url("/page").toString()));
    QCOMPARE(host.view->page()->zoomFactor(), 1.5);
    // Another host, which the engine keeps no zoom for.
    QVERIFY(host.load(QStringLiteral("http://localhost:%1/other").arg(m_server.url("/").port())));
    QVERIFY(host.events.waitFor(QStringLiteral("document")));
    QCOMPARE(host.view->page()->zoomFactor(), 1.5);
    QVERIFY(host.view->zoomTo(2));
    QCOMPARE(host.view->page()->zoomFactor(), 1.0);
}

void TestWebViewEngine::findScrollsToTheMatch()
{
    Host host;
    QVERIFY(host.load(m_server.url("/long").toString()));
    QVERIFY(host.events.waitFor(QStringLiteral("document")));
    const auto find = [&host](const WebFindRequest &request) {
        std::optional<WebFindResult> found;
        host.view->find(request, host.window.get(), [&found](const WebFindResult &r) { found = r; });
        EngineWait::until([&found] { return found.has_value(); });
        return found.value_or(WebFindResult {-1, -1});
    };
    const auto scrolledY = [&host] { return host.view->page()->scrollPosition().y(); };

    // A new text: its first match, near the top, the page where it was.
    WebFindResult found = find({QStringLiteral("needle"), false, false});
    QCOMPARE(found.activeMatch, 1);
    QCOMPARE(found.numberOfMatches, 3);
    QCOMPARE(scrolledY(), 0.0);
    // The next match lies 4000 pixels down: the page goes there.
    found = find({QStringLiteral("needle"), false, false});
    QCOMPARE(found.activeMatch, 2);
    QVERIFY(EngineWait::until([&] { return scrolledY() > 3000; }));
    // Backward, and back up.
    found = find({QStringLiteral("needle"), true, false});
    QCOMPARE(found.activeMatch, 1);
    QVERIFY(EngineWait::until([&] { return scrolledY() < 100; }));
    // Case counts when asked to.
    found = find({QStringLiteral("Needle"), false, true});
    QCOMPARE(found.numberOfMatches, 1);
    QCOMPARE(find({QStringLiteral("haystack"), false, false}).numberOfMatches, 0);
}

void TestWebViewEngine::fullScreenRequest_data()
{
    QTest::addColumn<bool>("grant");
    QTest::newRow("granted") << true;
    QTest::newRow("refused") << false;
}

void TestWebViewEngine::fullScreenRequest()
{
    QFETCH(bool, grant);
    Host host;
    QVERIFY(QTest::qWaitForWindowExposed(host.window.get()));
    QList<bool> asked;
    connect(host.view, &WebView::fullScreenRequested, this, [&asked, grant](bool on, bool *granted) {
        asked << on;
        *granted = grant;
    });
    QVERIFY(host.load(m_server.url("/fullscreen").toString()));
    QVERIFY(host.events.waitFor(QStringLiteral("document")));
    const auto pageIsFullScreen = [&host] {
        std::optional<bool> answer;
        host.view->page()->runJavaScript(QStringLiteral("document.fullscreenElement !== null"),
                                         [&answer](const QVariant &v) { answer = v.toBool(); });
        EngineWait::until([&answer] { return answer.has_value(); });
        return answer.value_or(false);
    };

    // The page asks from the user's click, as a video's button does. A
    // click before the page is first drawn does not reach it; the user
    // clicks again.
    QWidget *input = host.view->engineView()->focusProxy();
    QVERIFY(input);
    for (int tries = 0; asked.isEmpty() && tries < 20; ++tries) {
        QTest::mouseClick(input, Qt::LeftButton, {}, input->rect().center());
        EngineWait::until([&asked] { return !asked.isEmpty(); }, 500);
    }
    QCOMPARE(asked, QList<bool> {true});
    EngineWait::pump(200);
    QCOMPARE(pageIsFullScreen(), grant);
    if (!grant)
        return;

    host.view->exitFullScreen();
    QVERIFY(EngineWait::until([&asked] { return asked.size() == 2; }));
    QCOMPARE(asked.last(), false);
    QVERIFY(EngineWait::until([&] { return !pageIsFullScreen(); }));
}

void TestWebViewEngine::silentAnswersScriptDialogs()
{
    Host host;
    host.view->setSilent(true);
    QVERIFY(host.view->Silent());
    QVERIFY(host.load(m_server.url("/page").toString()));

    // Any dialog that does show is recorded and closed, so a fault fails
    // the test instead of hanging it.
    QStringList shown;
    QTimer watchdog;
    connect(&watchdog, &QTimer::timeout, this, [&shown] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            shown << modal->metaObject()->className();
            modal->close();
        }
    });
    watchdog.start(50);

    QVariant answer = QStringLiteral("unanswered");
    host.view->page()->runJavaScript(
        QStringLiteral("alert('a'); [confirm('c'), prompt('p', 'default')].join('|')"),
        [&answer](const QVariant &result) { answer = result; });
    EngineWait::until([&answer] { return answer.toString() != QLatin1String("unanswered"); });
    QCOMPARE(answer.toString(), QStringLiteral("false|"));
    QCOMPARE(shown, QStringList());
}

void TestWebViewEngine::drops_data()
{
    QTest::addColumn<bool>("dropTarget");
    QTest::addColumn<bool>("localFile");

    QTest::newRow("link dropped on a drop target") << true << false;
    QTest::newRow("file dropped on a drop target") << true << true;
    QTest::newRow("link refused") << false << false;
}

void TestWebViewEngine::drops()
{
    QFETCH(bool, dropTarget);
    QFETCH(bool, localFile);

    QTemporaryDir dir;
    QUrl url = m_server.url("/other");
    if (localFile) {
        QFile file(dir.filePath(QStringLiteral("dropped.html")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<title>Dropped</title><p>dropped</p>");
        file.close();
        url = QUrl::fromLocalFile(file.fileName());
    }

    Host host;
    QVERIFY(host.load(m_server.url("/page").toString()));
    host.view->setRegisterAsDropTarget(dropTarget);
    QCOMPARE(host.view->RegisterAsDropTarget(), dropTarget);

    QMimeData data;
    data.setUrls({url});
    QWidget *target = host.view->widget();
    const QPoint where = target->rect().center();
    QDragEnterEvent enter(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QCOMPARE(enter.isAccepted(), dropTarget);
    QDropEvent drop(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    host.events.log.clear();
    QApplication::sendEvent(target, &drop);
    QCOMPARE(drop.isAccepted(), dropTarget);

    if (dropTarget) {
        QVERIFY(host.events.waitFor(QStringLiteral("document")));
        QCOMPARE(host.view->LocationURL(), url.toString());
    } else {
        EngineWait::pump(300);
        QCOMPARE(host.events.log, QStringList());
        QCOMPARE(host.view->LocationURL(), m_server.url("/page").toString());
    }
}

void TestWebViewEngine::propertiesDialog()
{
    Host host;
    QVERIFY(!host.view->showProperties()); // nothing loaded yet
    QVERIFY(host.load(m_server.url("/page").toString()));
    QVERIFY(host.view->showProperties());

    QPointer<WebPropertiesDialog> dialog;
    QVERIFY(EngineWait::until([&dialog, &host] {
        return (dialog = host.window->findChild<WebPropertiesDialog *>()) != nullptr;
    }));
    QVERIFY(dialog->isVisible());
    const auto field = [&dialog](const char *name) {
        auto *label = dialog->findChild<QLabel *>(QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("<missing>");
    };
    QCOMPARE(field("title"), QStringLiteral("Test Page"));
    QCOMPARE(field("address"), m_server.url("/page").toString());
    QCOMPARE(field("protocol"), QStringLiteral("HyperText Transfer Protocol"));
    QCOMPARE(field("type"), QStringLiteral("HTML Document"));
    QCOMPARE(field("encoding"), QStringLiteral("UTF-8"));
    QVERIFY2(field("size").endsWith(QLatin1String(" bytes")), qPrintable(field("size")));
    QVERIFY(field("lastModified") != QLatin1String("Not available"));
    dialog->accept();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(dialog.isNull());
}

// Titles, addresses and types come from the page; markup in them is shown
// as the characters it is made of, never rendered.
void TestWebViewEngine::propertiesShowPageTextsAsWritten()
{
    const QString markup = QStringLiteral("<b>Bold</b> <img src=\"x.png\"> &amp;");
    WebPageFacts facts{markup, markup, markup, markup, markup, markup, markup, markup};
    WebPropertiesDialog dialog(facts);
    for (const char *name : {"title", "address", "protocol", "security", "type", "encoding", "size",
                             "lastModified"}) {
        auto *label = dialog.findChild<QLabel *>(QString::fromLatin1(name));
        QVERIFY2(label, name);
        QCOMPARE(label->text(), markup);
        QCOMPARE(label->textFormat(), Qt::PlainText);
    }
}

void TestWebViewEngine::describePage_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<QVariantMap>("document");
    QTest::addColumn<QStringList>("expected"); // protocol, security, type, size

    const QVariantMap html{{QStringLiteral("type"), QStringLiteral("text/html")},
                           {QStringLiteral("bytes"), 1234}};
    QTest::newRow("plain web page")
        << QUrl(QStringLiteral("http://example.org/")) << html
        << QStringList{QStringLiteral("HyperText Transfer Protocol"), QStringLiteral("Not encrypted"),
                       QStringLiteral("HTML Document"), QStringLiteral("%1 bytes").arg(QLocale().toString(1234))};
    QTest::newRow("secure picture")
        << QUrl(QStringLiteral("https://example.org/a.png"))
        << QVariantMap{{QStringLiteral("type"), QStringLiteral("image/png")}, {QStringLiteral("bytes"), 0}}
        << QStringList{QStringLiteral("HyperText Transfer Protocol with Privacy"),
                       QStringLiteral("Encrypted connection"), QStringLiteral("Image (PNG)"),
                       QStringLiteral("Not available")};
    QTest::newRow("local file, script could not run")
        << QUrl(QStringLiteral("file:///tmp/a.html")) << QVariantMap()
        << QStringList{QStringLiteral("File Protocol"), QStringLiteral("Local content, no connection"),
                       QStringLiteral("Not available"), QStringLiteral("Not available")};
}

void TestWebViewEngine::describePage()
{
    QFETCH(QUrl, url);
    QFETCH(QVariantMap, document);
    QFETCH(QStringList, expected);

    const WebPageFacts facts = WebProperties::describe(QStringLiteral("Name"), url, document);
    QCOMPARE((QStringList{facts.protocol, facts.security, facts.type, facts.size}), expected);
    QCOMPARE(facts.address, url.toString());
}

void TestWebViewEngine::saveAndPrint()
{
    QTemporaryDir dir;
    Host host;
    QVERIFY(!host.view->savePage(dir.filePath(QStringLiteral("none.mhtml")))); // nothing loaded
    QVERIFY(host.load(m_server.url("/page").toString()));

    const QString archive = dir.filePath(QStringLiteral("page.mhtml"));
    QVERIFY(host.view->savePage(archive));
    QVERIFY(EngineWait::until([&archive] { return QFileInfo(archive).size() > 0; }));
    QFile saved(archive);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll().contains("Hello"));

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("page.pdf")));
    QSignalSpy finished(host.view->engineView(), &QWebEngineView::printFinished);
    QVERIFY(host.view->printInto(&printer));
    QVERIFY(!host.view->printInto(&printer)); // one print at a time
    QVERIFY(EngineWait::until([&finished] { return !finished.isEmpty(); }));
    EngineWait::pump(50);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toBool(), true);
    QVERIFY(QFileInfo(printer.outputFileName()).size() > 0);
}

void TestWebViewEngine::fakeMatchesEngine_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("succeeds");

    QTest::newRow("load") << m_server.url("/page").toString() << true;
    QTest::newRow("failed load") << m_closedUrl << false;
}

// Window tests drive the scripted fake; its whole loads must raise what the
// engine raises, in the same order (the engine's passing progress aside).
void TestWebViewEngine::fakeMatchesEngine()
{
    QFETCH(QString, url);
    QFETCH(bool, succeeds);

    Host host;
    QVERIFY(host.load(url));
    QVERIFY(host.events.waitFor(succeeds ? QStringLiteral("document") : QStringLiteral("error")));

    FakeWebView fake;
    Recorder fakeEvents(&fake);
    if (succeeds)
        fake.loadPage(url, host.view->LocationName());
    else
        fake.failLoad(url);

    const auto milestones = [](QStringList log) {
        log.removeIf([](const QString &e) {
            return e.startsWith(QLatin1String("progress:")) && e != QLatin1String("progress:-1/100");
        });
        return log;
    };
    QCOMPARE(milestones(fakeEvents.log), milestones(host.events.log));
    QCOMPARE(fake.LocationURL(), host.view->LocationURL());
    if (succeeds)
        QCOMPARE(fake.LocationName(), host.view->LocationName());
}

void TestWebViewEngine::commandDialogs_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("dialogClass");

    QTest::newRow("save") << int(WebView::CmdSaveAs) << QString::fromLatin1(QFileDialog::staticMetaObject.className());
    QTest::newRow("print") << int(WebView::CmdPrint) << QString::fromLatin1(QPrintDialog::staticMetaObject.className());
    QTest::newRow("preview") << int(WebView::CmdPrintPreview)
                             << QString::fromLatin1(QPrintPreviewDialog::staticMetaObject.className());
}

// Each command shows its dialog; here every dialog is dismissed. A preview
// is dismissed only once the engine has printed the page into it.
void TestWebViewEngine::commandDialogs()
{
    QFETCH(int, command);
    QFETCH(QString, dialogClass);
    const auto run = [command](WebView *view) {
        switch (command) {
        case WebView::CmdSaveAs: return view->saveAs();
        case WebView::CmdPrint: return view->print();
        default: return view->printPreview();
        }
    };

    Host host;
    QVERIFY(!run(host.view)); // nothing loaded yet
    QVERIFY(host.load(m_server.url("/page").toString()));

    QString shown;
    int previewPages = 0;
    QTimer dismiss;
    connect(&dismiss, &QTimer::timeout, this, [&shown, &previewPages] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (auto *preview = dialog->findChild<QPrintPreviewWidget *>()) {
            previewPages = preview->pageCount();
            if (previewPages == 0)
                return;
        }
        shown = QString::fromLatin1(dialog->metaObject()->className());
        dialog->reject();
    });
    dismiss.start(50);
    QTimer giveUp; // a dialog that never becomes ready fails the test, not hangs it
    giveUp.setSingleShot(true);
    connect(&giveUp, &QTimer::timeout, this, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    giveUp.start(LoadTimeoutMs);

    QVERIFY(run(host.view));
    QCOMPARE(shown, dialogClass);
    if (command == WebView::CmdPrintPreview)
        QVERIFY(previewPages >= 1);
}

void TestWebViewEngine::ownership_data()
{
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
    QPointer<QtWebView> view = new QtWebView(first == QLatin1String("widget") ? &keeper : window.get());
    QPointer<QWidget> widget = view->widget();
    layout->addWidget(widget);
    window->show();
    view->navigate(m_server.url("/slow").toString()); // still loading when torn down
    EngineWait::pump(100);

    if (first == QLatin1String("window")) {
        window.reset();
        QVERIFY(view.isNull());
        QVERIFY(widget.isNull());
    } else if (first == QLatin1String("view")) {
        delete view.data();
        QVERIFY(widget.isNull());
        EngineWait::pump(50);
    } else {
        window.reset();
        QVERIFY(widget.isNull());
        QVERIFY(!view.isNull());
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

    QTest::newRow("own title") << "News" << "http://example.org/a" << "News";
    QTest::newRow("no title") << "" << "http://example.org/a" << "http://example.org/a";
    QTest::newRow("address without http") << "example.org/a" << "http://example.org/a"
                                          << "http://example.org/a";
    QTest::newRow("bare host") << "example.org" << "http://example.org/" << "http://example.org/";
    QTest::newRow("secure address") << "https://example.org" << "https://example.org/"
                                    << "https://example.org/";
    QTest::newRow("local file name") << "a.html" << "file:///tmp/a.html" << "file:///tmp/a.html";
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
