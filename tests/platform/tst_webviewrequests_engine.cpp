// The web view over the real engine, against a local server: what a page
// asks of its window (to close it, a popup, full screen, script dialogs)
// and what is dropped on it.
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

// Runs a real engine page from a local test server inside a Host and judges the outcome by the
// host's event log, an ordered list of strings such as "closing:0", "quit" and "document". Each
// test builds its own Host, so only the server is shared. What must happen is waited for by its
// log entry or by polling a condition. What must not happen has no entry to wait for, so those
// checks come after the event loop has been pumped for a fixed time.
class TestWebViewRequests : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void windowClose_data();
    void windowClose();
    void scriptPopup_data();
    void scriptPopup();
    void fullScreenRequest_data();
    void fullScreenRequest();
    void silentAnswersScriptDialogs();
    void drops_data();
    void drops();

private:
    TestHttpServer m_server;
    QString m_closedUrl;
};

void TestWebViewRequests::initTestCase()
{
    QVERIFY(m_server.isListening());
    m_closedUrl = QStringLiteral("http://127.0.0.1:%1/").arg(TestHttpServer::closedPort());
}

void TestWebViewRequests::windowClose_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::newRow("closing goes on") << false;
    QTest::newRow("handler keeps the page") << true;
}

void TestWebViewRequests::windowClose()
{
    QFETCH(bool, cancel);

    Host host;
    host.events.cancelClose = cancel;
    host.view->navigate(m_server.url("/close").toString());
    QVERIFY(host.events.waitFor(QStringLiteral("closing:0")));
    // The pump gives "quit" time to arrive in one row, and in the other gives a wrong one time to
    // show.
    EngineWait::pump(100);
    QCOMPARE(host.events.count(QStringLiteral("quit")), cancel ? 0 : 1);
    // The two entries must be neighbours: if "closing:0" is entry 4, "quit" has to be entry 5,
    // with no other event logged between them.
    if (!cancel)
        QCOMPARE(host.events.log.indexOf(QStringLiteral("quit")),
                 host.events.log.indexOf(QStringLiteral("closing:0")) + 1);
}

void TestWebViewRequests::scriptPopup_data()
{
    QTest::addColumn<bool>("ctrlHeld");
    QTest::addColumn<bool>("targetLoaded");

    QTest::newRow("popup into a fresh view") << false << false;
    QTest::newRow("popup with Ctrl held") << true << false;
    QTest::newRow("popup into a view that has a page") << false << true;
}

void TestWebViewRequests::scriptPopup()
{
    QFETCH(bool, ctrlHeld);
    QFETCH(bool, targetLoaded);

    Host opener;
    Host popup;
    if (targetLoaded)
        QVERIFY(popup.load(m_server.url("/other").toString()));
    // The earlier load of "/other" logs its own "document". Without this clear, the wait below
    // could end on that old entry before the popup's page has arrived.
    popup.events.log.clear();

    QString requested;
    bool scripted = false;
    bool handled = false;
    // The request is served inside the signal handler: the popup's view is handed over with
    // openIn, and isHandled is read straight after, so it shows the effect of that call. The
    // handler must be connected before the navigation, as the page asks without any click.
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
    // A toolbar event may follow the document, so the count waits a little: exactly one is
    // expected normally and none when the request was opened with Ctrl held.
    EngineWait::pump(100);
    QCOMPARE(popup.events.countPrefix(QStringLiteral("toolbar:")), ctrlHeld ? 0 : 1);

    // A window a script opened may close itself, and says it is a child.
    popup.view->page()->runJavaScript(QStringLiteral("window.close()"));
    QVERIFY(popup.events.waitFor(QStringLiteral("closing:1")));
    QVERIFY(popup.events.waitFor(QStringLiteral("quit")));
}

void TestWebViewRequests::fullScreenRequest_data()
{
    QTest::addColumn<bool>("grant");
    QTest::newRow("granted") << true;
    QTest::newRow("refused") << false;
}

void TestWebViewRequests::fullScreenRequest()
{
    QFETCH(bool, grant);
    Host host;
    QVERIFY(QTest::qWaitForWindowExposed(host.window.get()));
    QList<bool> asked;
    // Notes each change the page asks for, true to enter and false to leave, and answers through
    // the pointer while the signal is still being delivered.
    connect(host.view, &WebView::fullScreenRequested, this, [&asked, grant](bool on, bool *granted) {
        asked << on;
        *granted = grant;
    });
    QVERIFY(host.load(m_server.url("/fullscreen").toString()));
    QVERIFY(host.events.waitFor(QStringLiteral("document")));
    // The script's result comes back asynchronously, so this spins the event loop until the
    // callback has filled the optional. No answer in time counts as not full screen.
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
    // The engine view takes its input through the focus proxy widget, so the clicks go there and
    // not to the view around it.
    QVERIFY(input);
    // At most 20 clicks, each given 500 ms to bring a request, so about ten seconds in all. The
    // loop ends at the first request, because a further click could ask again and spoil the exact
    // comparison below.
    for (int tries = 0; asked.isEmpty() && tries < 20; ++tries) {
        QTest::mouseClick(input, Qt::LeftButton, {}, input->rect().center());
        EngineWait::until([&asked] { return !asked.isEmpty(); }, 500);
    }
    QCOMPARE(asked, QList<bool> {true});
    // Granting only starts the change; the page's own state follows later. In the refused row the
    // same pause gives a wrong change time to appear.
    EngineWait::pump(200);
    QCOMPARE(pageIsFullScreen(), grant);
    if (!grant)
        return;

    // Leaving from the window's side sends the same signal a second time, now with false. The page
    // drops its full screen element some time after that, hence the repeated question.
    host.view->exitFullScreen();
    QVERIFY(EngineWait::until([&asked] { return asked.size() == 2; }));
    QCOMPARE(asked.last(), false);
    QVERIFY(EngineWait::until([&] { return !pageIsFullScreen(); }));
}

void TestWebViewRequests::silentAnswersScriptDialogs()
{
    Host host;
    host.view->setSilent(true);
    QVERIFY(host.view->Silent());
    QVERIFY(host.load(m_server.url("/page").toString()));

    // Any dialog that does show is recorded and closed, so a fault fails
    // the test instead of hanging it.
    QStringList shown;
    // The timer also fires inside the nested event loop of a modal dialog, which is what lets it
    // close one that would otherwise block the test.
    QTimer watchdog;
    connect(&watchdog, &QTimer::timeout, this, [&shown] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            shown << modal->metaObject()->className();
            modal->close();
        }
    });
    watchdog.start(50);

    // A start value that the script cannot return tells "no answer yet" apart from an empty
    // result.
    QVariant answer = QStringLiteral("unanswered");
    host.view->page()->runJavaScript(
        QStringLiteral("alert('a'); [confirm('c'), prompt('p', 'default')].join('|')"),
        [&answer](const QVariant &result) { answer = result; });
    EngineWait::until([&answer] { return answer.toString() != QLatin1String("unanswered"); });
    // In silence confirm gives false and prompt gives null, which join writes as nothing: "false"
    // + "|" + "". A prompt that took its default would give "false|default".
    QCOMPARE(answer.toString(), QStringLiteral("false|"));
    QCOMPARE(shown, QStringList());
}

void TestWebViewRequests::drops_data()
{
    QTest::addColumn<bool>("dropTarget");
    QTest::addColumn<bool>("localFile");

    QTest::newRow("link dropped on a drop target") << true << false;
    QTest::newRow("file dropped on a drop target") << true << true;
    QTest::newRow("link refused") << false << false;
}

void TestWebViewRequests::drops()
{
    QFETCH(bool, dropTarget);
    QFETCH(bool, localFile);

    QTemporaryDir dir;
    QUrl url = m_server.url("/other");
    // The file lies in a temporary folder declared before the host, so it is still there while the
    // view loads it. Closing it flushes the text to disk before the drop.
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

    // The drag events hold only a pointer to this data, so it has to outlive both of them.
    QMimeData data;
    data.setUrls({url});
    QWidget *target = host.view->widget();
    const QPoint where = target->rect().center();
    QDragEnterEvent enter(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QCOMPARE(enter.isAccepted(), dropTarget);
    QDropEvent drop(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Cleared between entering and dropping, so that whatever is logged from here on comes from
    // the drop alone.
    host.events.log.clear();
    QApplication::sendEvent(target, &drop);
    QCOMPARE(drop.isAccepted(), dropTarget);

    if (dropTarget) {
        QVERIFY(host.events.waitFor(QStringLiteral("document")));
        QCOMPARE(host.view->LocationURL(), url.toString());
    } else {
        // A refused drop gives no event to wait for; after the pause the log must still be empty
        // and the first page still in place.
        EngineWait::pump(300);
        QCOMPARE(host.events.log, QStringList());
        QCOMPARE(host.view->LocationURL(), m_server.url("/page").toString());
    }
}

QTEST_MAIN(TestWebViewRequests)
#include "tst_webviewrequests_engine.moc"
