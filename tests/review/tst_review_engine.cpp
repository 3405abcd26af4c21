// The review window on the real engine, its start pages on local servers.

#include "browser/BrowserBody.h"
#include "controls/StatusBar.h"
#include "platform/web/EngineSetup.h"
#include "platform/web/WebView.h"
#include "program/Program.h"
#include "review/ReviewPane.h"
#include "review/ReviewWindow.h"
#include "support/BrowserFixture.h"
#include "support/HttpServerAdapter.h"
#include "support/TestHttpServer.h"

#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHttpServer>
#include <QMimeData>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Runs the review window on the real web engine, with its pages coming from HTTP servers inside
// the test process. A test builds its server first, then a Fixture that puts the start pages in
// the environment, and only then opens the window. It follows the panes through their status
// lines, polled with EngineWait::until, since loading goes on while the event loop runs.
// GateServer turns loading at the same time into something a test can see: no pane gets a page
// until all four have asked.
constexpr int LoadTimeout = 20000;

// Serves "/pane0" to "/pane3" (titles "Pane 1" to "Pane 4"), but answers
// none of them before all four have been asked for: four panes that load
// one after the other never get a page.
class GateServer
{
public:
    GateServer()
    {
        for (int i = 0; i < 4; ++i) {
            // The handler keeps the answer instead of writing it, so the request stays open. The
            // pane number is captured by value because the loop goes on changing i.
            routeHeld(m_server, QStringLiteral("/pane%1").arg(i),
                      [this, i](std::shared_ptr<HeldAnswer> answer) {
                          // A set, so a pane that asks twice still counts once, while both of its
                          // answers are held. Once the gate has opened the size stays 4, and a
                          // later request is answered as soon as it arrives.
                          m_asked.insert(i);
                          m_held.append({i, answer});
                          if (m_asked.size() == 4)
                              release();
                      });
        }
        m_port = HttpServerAdapter::listenOnLocalHost(m_server);
    }

    QString url(int pane) const
    {
        return QStringLiteral("http://127.0.0.1:%1/pane%2").arg(m_port).arg(pane);
    }
    bool allAsked() const { return m_asked.size() == 4; }

private:
    struct Held {
        int pane;
        std::shared_ptr<HeldAnswer> answer;
    };

    void release()
    {
        // The list is emptied before the first write, so each held answer is written once and a
        // request that arrives later starts a fresh list.
        for (const Held &h : std::exchange(m_held, {})) {
            // Panes count from 0 and titles from 1: "/pane0" is titled "Pane 1".
            const QByteArray title = "Pane " + QByteArray::number(h.pane + 1);
            h.answer->write("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title
                                + "</title></head><body style=\"background:#eef\"><h1>" + title
                                + "</h1><p>A local start page.</p></body></html>",
                            "text/html");
        }
    }

    QHttpServer m_server;
    quint16 m_port = 0;
    QSet<int> m_asked;
    QList<Held> m_held;
};

// The real engine, message boxes recorded, the review window registered and
// its start pages set by the environment.
struct Fixture : BrowserFixture {
    explicit Fixture(const QStringList &startPages)
    {
        // The variable belongs to the whole process and outlives the fixture, so each fixture sets
        // its own list, joined with semicolons, before the window is registered and opened.
        qputenv("BRINDLEMAR_REVIEW_START_PAGES", startPages.join(u';').toUtf8());
        program().services().dialogs.replace(&dialogs);
        registerReviewWindows(program());
    }
    // Runs before the base class is torn down, so the windows go while the program and the
    // recorded dialogs they use still exist.
    ~Fixture() { deleteTopLevelWindows(); }

    ReviewWindow *open()
    {
        // Gives null when the program opened nothing or a window of another class.
        return qobject_cast<ReviewWindow *>(program().open(Program::Window::Review));
    }
};

QString statusOf(ReviewPane *pane)
{
    return pane->statusBar()->subCaption();
}

QString loadedStatus(int pane)
{
    // The two leading spaces belong to the text the pane shows: pane 0 is loaded at "  Pane 1 -
    // Brindlemar 8".
    return QStringLiteral("  Pane %1 - Brindlemar 8").arg(pane + 1);
}

QStringList gatePages(const GateServer &gate)
{
    return {gate.url(0), gate.url(1), gate.url(2), gate.url(3)};
}

} // namespace

class TestReviewEngine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fourStartPagesLoadTogether();
    void droppedLinkIsRefused();
    void pageThatClosesItselfLeavesABlankPane();
    void screenshot();
};

void TestReviewEngine::fourStartPagesLoadTogether()
{
    GateServer gate;
    Fixture f(gatePages(gate));
    ReviewWindow *window = f.open();
    QVERIFY(window);
    QList<std::shared_ptr<QSignalSpy>> progress;
    // The spies are in place before the wait below, so they catch the reports that arrive while it
    // runs. They are held by pointer because a QSignalSpy is a QObject and cannot be copied into
    // the list.
    for (int i = 0; i < 4; ++i)
        progress.append(std::make_shared<QSignalSpy>(window->pane(i)->view(), &WebView::progressChange));

    // If this times out, the message tells two failures apart: a gate that never opened because
    // some pane had not asked, and pages that were answered but did not show.
    QVERIFY2(EngineWait::until([&] {
                 for (int i = 0; i < 4; ++i) {
                     if (statusOf(window->pane(i)) != loadedStatus(i))
                         return false;
                 }
                 return true;
             }, LoadTimeout),
             qPrintable(QStringLiteral("asked for all four: %1; %2 | %3 | %4 | %5")
                            .arg(gate.allAsked())
                            .arg(statusOf(window->pane(0)), statusOf(window->pane(1)),
                                 statusOf(window->pane(2)), statusOf(window->pane(3)))));

    for (int i = 0; i < 4; ++i) {
        ReviewPane *pane = window->pane(i);
        QCOMPARE(pane->view()->LocationName(), QStringLiteral("Pane %1").arg(i + 1));
        // Called without an argument, SetNavURL gives the pane's address, whatever its name
        // suggests.
        QCOMPARE(pane->SetNavURL(), gate.url(i));
        // Its own progress: reports of its load, the last one its end.
        QVERIFY(!progress[i]->isEmpty());
        QVERIFY(progress[i]->first().at(0).toInt() >= 0);
        QCOMPARE(progress[i]->last().at(0).toInt(), -1);
    }
    QCOMPARE(window->windowTitle(), QStringLiteral("Brindlemar 8 - WebReview"));
    // Start pages do not count as browsing: the program's flag stays off and the history gets no
    // line.
    QVERIFY(!f.program().navigationSeen());
    QVERIFY(f.historyLines().isEmpty());
}

void TestReviewEngine::droppedLinkIsRefused()
{
    TestHttpServer server;
    const QString start = server.url(QStringLiteral("/page")).toString();
    Fixture f({start, start, start, start});
    ReviewWindow *window = f.open();
    ReviewPane *pane = window->pane(2);
    // The pane must have finished loading first, or the address check at the end could see a load
    // still under way.
    QVERIFY(EngineWait::until([pane] { return statusOf(pane) == QLatin1String("  Test Page - Brindlemar 8"); },
                              LoadTimeout));
    QVERIFY(QTest::qWaitForWindowExposed(window));

    QMimeData data;
    data.setUrls({server.url(QStringLiteral("/other"))});
    QWidget *target = pane->view()->widget();
    const QPointF where = QRectF(target->rect()).center();
    QDragEnterEvent enter(where.toPoint(), Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    // Sent through QApplication, the event is also offered to parent widgets that take drops, so
    // an accept further up the window would show here too.
    QApplication::sendEvent(target, &enter);
    QVERIFY(!enter.isAccepted());
    QDropEvent drop(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QVERIFY(!drop.isAccepted());

    // Nothing was asked of the server: the page stays as it was.
    EngineWait::pump(300);
    // The hit count catches a request for the dropped link, the address a pane that moved away
    // without one.
    QCOMPARE(server.hits(QStringLiteral("/other")), 0);
    QCOMPARE(pane->view()->LocationURL(), start);
}

void TestReviewEngine::pageThatClosesItselfLeavesABlankPane()
{
    TestHttpServer server;
    const QString page = server.url(QStringLiteral("/page")).toString();
    const QString closing = server.url(QStringLiteral("/close")).toString();
    Fixture f({page, closing, page, page});
    // Set before the window opens, because the page may ask to close as soon as it has loaded.
    f.dialogs.answers = {Dialogs::Answer::Yes};
    ReviewWindow *window = f.open();
    ReviewPane *pane = window->pane(1);

    const QString note = QStringLiteral("  Page closed, this pane shows a blank page: ") + closing;
    // Both conditions are awaited together, as the note and the move to the blank page need not
    // come at the same moment.
    QVERIFY2(EngineWait::until([pane, note] { return statusOf(pane) == note
                                                  && pane->view()->LocationURL() == QLatin1String("about:blank"); },
                               LoadTimeout),
             qPrintable(statusOf(pane) + QStringLiteral(" at ") + pane->view()->LocationURL()));
    QCOMPARE(f.dialogs.shown.size(), 1);
    QCOMPARE(f.dialogs.shown[0].caption, QStringLiteral("Close This Window ?"));
    // The blank page's end leaves the word in place.
    EngineWait::pump(300);
    QCOMPARE(statusOf(pane), note);
    QVERIFY(window->isVisible() && pane->isVisible());
    // Only the page was closed: the program still has the same review window registered.
    QCOMPARE(f.program().windows().window(WindowRegistry::Slot::Review), window);
}

// Saves a picture of the window with four local pages to
// $BRINDLEMAR_SCREENSHOT for a person to look at; without the variable there
// is nothing to check.
void TestReviewEngine::screenshot()
{
    const QString target = qEnvironmentVariable("BRINDLEMAR_SCREENSHOT");
    if (target.isEmpty())
        QSKIP("BRINDLEMAR_SCREENSHOT is not set");
    GateServer gate;
    Fixture f(gatePages(gate));
    ReviewWindow *window = f.open();
    QVERIFY(EngineWait::until([window] {
        for (int i = 0; i < 4; ++i) {
            if (statusOf(window->pane(i)) != loadedStatus(i))
                return false;
        }
        return true;
    }, LoadTimeout));
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // A loaded page may not be painted yet, so the engine gets a second to draw before the picture
    // is taken.
    EngineWait::pump(1000);
    // Window 0 means the whole screen, so whatever else is on it gets into the picture. The ending
    // of the target's name chooses the image format.
    QVERIFY(window->screen()->grabWindow(0).save(target));
}

int main(int argc, char *argv[])
{
    // Has to come before the application object exists. QTEST_MAIN creates that object itself and
    // leaves no room for this call, hence the hand-written main.
    prepareWebEngine();
    QApplication app(argc, argv);
    TestReviewEngine test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_review_engine.moc"
