// The favourites and history windows with the real engine and a display:
// Ctrl+G on a fresh program folder, the bookmark button of a loaded page,
// and a history entry opened by a double-click in either start mode.

#include "browser/BrowserBody.h"
#include "browser/BrowserWindow.h"
#include "lists/ListEntries.h"
#include "store/ListFile.h"
#include "lists/ListWindows.h"
#include "lists/SimpleComboBox.h"
#include "lists/FavoritesWindow.h"
#include "lists/HistoryWindow.h"
#include "mdi/MdiBrowserChild.h"
#include "mdi/MdiFrame.h"
#include "platform/web/EngineSetup.h"
#include "platform/web/WebView.h"
#include "support/BrowserFixture.h"
#include "support/FileBytes.h"
#include "support/TestHttpServer.h"

#include <QApplication>
#include <QListView>
#include <QToolButton>
#include <QtTest>

namespace {

// Runs the list windows against a live engine, with pages served by a local test server. Each test
// builds its own Fixture, which makes the server's page the home page, and then calls
// loadedPrimary, so that its keys and clicks reach a window whose page has finished loading. What
// follows is checked through the program's window registry, the list files and the server's hit
// count. The mode given to Fixture and the one given to loadedPrimary have to agree.
enum class Mode { Single, Mdi };

// A program over a fresh folder with the real engine, every window kind of
// this suite registered, and the test server's page as the home page.
struct Fixture : BrowserFixture {
    TestHttpServer server;

    explicit Fixture(Mode mode = Mode::Single)
    {
        // Messages now land in dialogs.shown, where the bookmark test reads their text.
        program().services().dialogs.replace(&dialogs);
        registerExplorerWindows(program());
        registerMdiWindows(program());
        registerListWindows(program());
        setNumber(QStringLiteral("ExplorerMDI"), mode == Mode::Mdi ? 1 : 0);
        setText(QStringLiteral("Homepage"), server.url(QStringLiteral("/page")).toString());
    }
    // A destructor's body runs before members and base are destroyed, so the windows go while the
    // server still exists.
    ~Fixture() { deleteTopLevelWindows(); }

    QString page() const { return server.url(QStringLiteral("/page")).toString(); }

    // The primary window of the mode, once its home page has loaded.
    QWidget *loadedPrimary(Mode mode)
    {
        program().showPrimaryWindow(mode == Mode::Mdi ? Program::StartMode::Mdi
                                                      : Program::StartMode::SingleWindow);
        // In MDI mode this is the child that holds the page, not the frame around it.
        QWidget *window = mode == Mode::Mdi ? program().windows().window(WindowRegistry::Slot::PrimaryMdiChild)
                                            : program().windows().window(WindowRegistry::Slot::PrimaryExplorer);
        BrowserBody *body = window ? window->findChild<BrowserBody *>() : nullptr;
        // Address and title must both match. If they don't before the wait ends, or there is no
        // window or body, the caller gets null.
        const bool loaded = body && EngineWait::until([body, this] {
            return body->view()->LocationURL() == page() && body->view()->LocationName() == "Test Page";
        });
        return loaded ? window : nullptr;
    }
};

void doubleClickEntry(ListWindow *window, int row)
{
    QListView *view = window->list()->list();
    // visualRect answers in viewport coordinates, so the clicks go to the viewport and not to the
    // view. The window must already be exposed.
    const QPoint place = view->visualRect(view->model()->index(row, 0)).center();
    // Qt's item views accept a double-click only on the row that was pressed before it; this click
    // makes it that row.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, place);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, place);
}

} // namespace

class TestListsEngine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ctrlGOnAFreshFolder();
    void bookmarkAddsTheLoadedPage_data();
    void bookmarkAddsTheLoadedPage();
    void historyEntryOpensInTheCurrentMode_data();
    void historyEntryOpensInTheCurrentMode();
};

void TestListsEngine::ctrlGOnAFreshFolder()
{
    Fixture f;
    const QString file = f.program().favoritesFile();
    QVERIFY(!QFile::exists(file));
    QWidget *browser = f.loadedPrimary(Mode::Single);
    QVERIFY(browser);
    // Without the active window the key press might not trigger a shortcut.
    browser->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(browser));

    QTest::keyClick(browser, Qt::Key_G, Qt::ControlModifier);
    auto *form = qobject_cast<FavoritesWindow *>(f.program().windows().window(WindowRegistry::Slot::Favorites));
    QVERIFY(form);
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QCOMPARE(form->windowTitle(), QStringLiteral("Brindlemar 8 - URL Favorites List (0)"));
    // Opening the list created the file with one empty line, which the title's count of 0 leaves
    // out.
    QCOMPARE(readBytes(file), QByteArray("\r\n"));
}

void TestListsEngine::bookmarkAddsTheLoadedPage_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::newRow("single window") << Mode::Single;
    QTest::newRow("MDI child") << Mode::Mdi;
}

void TestListsEngine::bookmarkAddsTheLoadedPage()
{
    QFETCH(Mode, mode);
    Fixture f(mode);
    QWidget *browser = f.loadedPrimary(mode);
    QVERIFY(browser);

    browser->findChild<QToolButton *>(QStringLiteral("MNU_BOOKMARK"))->click();
    QCOMPARE(f.dialogs.shown.size(), 1);
    QCOMPARE(f.dialogs.shown.first().text,
             QStringLiteral("STATUS : This web page had been added to favorites : ") + f.page());
    auto *form = qobject_cast<FavoritesWindow *>(f.program().windows().window(WindowRegistry::Slot::Favorites));
    // Bookmarking loads the list window without showing it.
    QVERIFY(form && !form->isVisible());
    QCOMPARE(form->entries()->text(0), f.page());

    // The browser window's closing steps unload the list into the file.
    QVERIFY(browser->close());
    // Deletions put off with deleteLater wait for the event loop, which the test does not return
    // to here, so they are delivered by hand before the slot is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!f.program().windows().isOpen(WindowRegistry::Slot::Favorites));
    QCOMPARE(readListLines(f.program().favoritesFile()), QStringList {f.page()});
}

void TestListsEngine::historyEntryOpensInTheCurrentMode_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::newRow("single window") << Mode::Single;
    QTest::newRow("MDI child") << Mode::Mdi;
}

void TestListsEngine::historyEntryOpensInTheCurrentMode()
{
    QFETCH(Mode, mode);
    Fixture f(mode);
    const QString other = f.server.url(QStringLiteral("/other")).toString();
    // Written before any window opens, so the entry is the first line of the fresh file and row 0
    // below.
    QVERIFY(appendListLine(f.program().historyFile(), other));
    QVERIFY(f.loadedPrimary(mode));

    auto *history = qobject_cast<HistoryWindow *>(f.program().open(Program::Window::History));
    QVERIFY(history);
    QVERIFY(QTest::qWaitForWindowExposed(history));
    QCOMPARE(history->entries()->text(0), other);
    doubleClickEntry(history, 0);

    // A further window of the mode, showing the entry's page.
    QList<QWidget *> windows;
    if (mode == Mode::Single) {
        // The history window is top-level too, hence the filter by type.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<BrowserWindow *>(w) && w->isVisible())
                windows.append(w);
    } else {
        for (MdiBrowserChild *child : qobject_cast<MdiFrame *>(f.program().windows().window(WindowRegistry::Slot::MdiFrame))->children())
            windows.append(child);
    }
    QCOMPARE(windows.size(), 2);
    // The order of the list is not relied on: with {new, primary} the first fits neither slot and
    // is taken, with {primary, new} the last is.
    QWidget *opened = windows.first() == f.program().windows().window(WindowRegistry::Slot::PrimaryExplorer)
                              || windows.first() == f.program().windows().window(WindowRegistry::Slot::PrimaryMdiChild)
                          ? windows.last()
                          : windows.first();
    WebView *view = opened->findChild<BrowserBody *>()->view();
    QVERIFY(EngineWait::until([view] { return view->LocationName() == QLatin1String("Other Page"); }));
    QCOMPARE(view->LocationURL(), other);
    // One hit shows that the double-click, with the plain click before it, fetched the page just
    // once.
    QCOMPARE(f.server.hits(QStringLiteral("/other")), 1);
    QVERIFY(history->isVisible());
}

int main(int argc, char *argv[])
{
    // Qt attributes such as OpenGL context sharing must be set before the application object
    // exists, so this call stays first.
    prepareWebEngine();
    QApplication app(argc, argv);
    TestListsEngine test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_lists_engine.moc"
