/*
 * Opens a browser window in one of three ways, clicks its page until the page takes the full
 * screen, then presses Esc and checks that the earlier state is back. The data rows carry
 * functions that open a window and return the body to click, so one test body serves the single
 * window, the MDI child and the review pane. Window states are read from the X server through
 * xprop and, in places, compared with what Qt believes. Both sides change asynchronously, so most
 * checks poll through waitFor instead of looking once.
 */
#include "program/Program.h"
#include "browser/BrowserBody.h"
#include "browser/BrowserWindow.h"
#include "mdi/MdiBrowserChild.h"
#include "mdi/MdiFrame.h"
#include "platform/web/EngineSetup.h"
#include "platform/web/WebView.h"
#include "review/ReviewWindow.h"
#include "support/BrowserFixture.h"
#include "support/TestHttpServer.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QtTest>

#include <functional>

// Runs under a window manager (tests/wm/run-under-wm.sh) with the real web
// engine: a page that asks for the full screen gets it from the window
// manager, and Esc gives the window back in the state it was in.

namespace {

constexpr int WmTimeout = 10000;

// A program over a temporary folder with the real engine, whose pages, the
// review panes' too, are the test server's full-screen page.
struct Fixture : BrowserFixture {
    // Being a member of the derived struct, the server outlives the destructor's body, so it is
    // still there while the windows are deleted.
    TestHttpServer server;

    Fixture()
    {
        program().services().dialogs.replace(&dialogs);
        registerExplorerWindows(program());
        registerMdiWindows(program());
        registerReviewWindows(program());
        const QByteArray page = server.url(QStringLiteral("/fullscreen")).toEncoded();
        // Set again for each fixture, since the address comes from this fixture's own server. It
        // must be in place before a test opens a window.
        qputenv("BRINDLEMAR_REVIEW_START_PAGES", page + ';' + page + ';' + page + ';' + page);
        setNumber(QStringLiteral("1stRun"), 1);
        setText(QStringLiteral("Homepage"), QString::fromLatin1(page));
    }
    ~Fixture() { deleteTopLevelWindows(); }
};

// Opens a window of one twin and gives the body whose page is clicked.
using Opener = std::function<BrowserBody *(Program &)>;

QString wmState(QWidget *window)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(window->winId()),
                 QStringLiteral("_NET_WM_STATE")});
    // A failed run gives a text that holds no state atom, so wmHas then answers false; the text
    // itself turns up in the failure messages.
    if (!xprop.waitForFinished() || xprop.exitCode() != 0)
        return QStringLiteral("(xprop failed)");
    return QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
}

bool wmHas(QWidget *window, const char *state)
{
    return wmState(window).contains(QLatin1String(state));
}

bool wmMaximised(QWidget *window)
{
    // The two directions are separate atoms, so a window stretched in one direction only does not
    // count as maximised.
    return wmHas(window, "_NET_WM_STATE_MAXIMIZED_VERT") && wmHas(window, "_NET_WM_STATE_MAXIMIZED_HORZ");
}

bool waitFor(const std::function<bool()> &done)
{
    return EngineWait::until(done, WmTimeout);
}

} // namespace

// Lets QtTest store the function in a data column. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Opener)

class TestFullScreenWm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void pageFillsTheScreenUntilEsc_data();
    void pageFillsTheScreenUntilEsc();
};

void TestFullScreenWm::initTestCase()
{
    // When initTestCase fails, QtTest skips the test functions, so a run on another platform stops
    // here with this message.
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"),
             "the suite runs on X11 under a window manager (tests/wm/run-under-wm.sh)");
}

void TestFullScreenWm::pageFillsTheScreenUntilEsc_data()
{
    QTest::addColumn<Opener>("open");
    QTest::addColumn<bool>("maximised");

    const Opener single = [](Program &p) { return showPrimaryExplorer(p)->body(); };
    const Opener mdi = [](Program &p) { return showPrimaryMdiChild(p)->body(); };
    const Opener review = [](Program &p) {
        QWidget *window = p.open(Program::Window::Review);
        // Found by object name; if the window or the pane is missing the result is null, and the
        // test stops at its check of the body.
        return window ? window->findChild<BrowserBody *>(QStringLiteral("CTL_REVIEW1(2)")) : nullptr;
    };
    // Two states times three openers make six rows.
    for (bool maximised : {true, false}) {
        const char *state = maximised ? "maximised" : "restored";
        QTest::addRow("single window, %s", state) << single << maximised;
        QTest::addRow("MDI child, %s", state) << mdi << maximised;
        QTest::addRow("review pane, %s", state) << review << maximised;
    }
}

void TestFullScreenWm::pageFillsTheScreenUntilEsc()
{
    QFETCH(Opener, open);
    QFETCH(bool, maximised);

    Fixture f;
    BrowserBody *body = open(f.program());
    QVERIFY(body);
    // The body is a child widget; the window manager knows only the top-level window around it.
    QWidget *window = body->window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The window is expected to open maximised in both kinds of row; the restored rows start from
    // there with showNormal.
    QVERIFY2(waitFor([window] { return wmMaximised(window); }), qPrintable(wmState(window)));
    if (!maximised) {
        window->showNormal();
        QVERIFY2(waitFor([window] { return !wmMaximised(window) && !window->isMaximized(); }),
                 qPrintable(wmState(window)));
        // Lets late geometry changes from the restore arrive, because the rectangle taken next is
        // compared exactly at the end.
        EngineWait::pump(300);
    }
    const QRect before = window->geometry();
    // The page's title shows that it has loaded, so clicks are not spent on an earlier page.
    QVERIFY(waitFor([body] { return body->view()->LocationName() == QLatin1String("Full Screen"); }));

    // The user's click makes the page ask; a click before the page is first
    // drawn does not reach it, and the user clicks again.
    QWidget *page = body->view()->widget();
    // The view may pass its input to a child widget through the focus proxy; a click sent to the
    // outer widget would then miss the page.
    QWidget *input = page->focusProxy() ? page->focusProxy() : page;
    // Twenty tries of up to 500 add up to 10000, as much as WmTimeout. The loop ends as soon as
    // the page has the screen, so no further click reaches it.
    for (int tries = 0; !body->isPageOnly() && tries < 20; ++tries) {
        QTest::mouseClick(input, Qt::LeftButton, {}, input->rect().center());
        EngineWait::until([body] { return body->isPageOnly(); }, 500);
    }
    QVERIFY(body->isPageOnly());
    QVERIFY2(waitFor([window] { return wmHas(window, "_NET_WM_STATE_FULLSCREEN"); }),
             qPrintable(wmState(window)));
    // The whole screen, not availableGeometry, which leaves out panels and docks.
    const QRect screen = window->screen()->geometry();
    QVERIFY(waitFor([window, screen] { return window->geometry() == screen; }));
    // Only the page shows, over all of it.
    QVERIFY(waitFor([page, window] {
        return page->mapTo(window, QPoint(0, 0)) == QPoint(0, 0) && page->size() == window->size();
    }));

    // The key goes where a user's would, to the focused widget; the click target stands in when no
    // widget has the focus.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : input, Qt::Key_Escape);
    // The window manager's state and the body's own flag are waited for separately, as they need
    // not change at the same moment.
    QVERIFY2(waitFor([window] { return !wmHas(window, "_NET_WM_STATE_FULLSCREEN"); }),
             qPrintable(wmState(window)));
    QVERIFY(waitFor([body] { return !body->isPageOnly(); }));
    if (maximised) {
        // Both the window manager and Qt must say maximised, or a later restore could start from
        // the wrong state.
        QVERIFY2(waitFor([window] { return wmMaximised(window) && window->isMaximized(); }),
                 qPrintable(wmState(window)));
    } else {
        // Position and size must both match the rectangle from before the click.
        QVERIFY2(waitFor([window, before] { return window->geometry() == before; }),
                 qPrintable(QStringLiteral("%1,%2 %3x%4, was %5,%6 %7x%8")
                                .arg(window->x()).arg(window->y()).arg(window->width())
                                .arg(window->height()).arg(before.x()).arg(before.y())
                                .arg(before.width()).arg(before.height())));
        QVERIFY(!wmMaximised(window));
    }
    // The bars were hidden while only the page showed, so their return is checked too. The review
    // and MDI cases reach the menu check only if their window is a QMainWindow.
    QVERIFY(body->toolbarPanel()->isVisible());
    if (auto *main = qobject_cast<QMainWindow *>(window))
        QVERIFY(main->menuBar()->isVisible());
}

int main(int argc, char *argv[])
{
    // Runs before the QApplication exists, for which QTEST_MAIN would leave no room.
    prepareWebEngine();
    QApplication app(argc, argv);
    TestFullScreenWm test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fullscreen_wm.moc"
