/*
 * Runs the program's normal start in MDI mode against the real web engine, with pages served by a
 * local test server. The fixture stores the settings and registers the windows, normalStart() then
 * opens the frame and its primary child, and the tests look both up in the window registry. Page
 * loads finish asynchronously, so each test waits on the child's status line before it checks what
 * the load left behind. One test follows a plain home page, the other a page whose script opens a
 * popup.
 */
#include "program/Program.h"
#include "app/Startup.h"
#include "browser/BrowserBody.h"
#include "browser/BrowserWindow.h"
#include "controls/StatusBar.h"
#include "mdi/MdiBrowserChild.h"
#include "mdi/MdiFrame.h"
#include "platform/web/WebView.h"
#include "support/BrowserFixture.h"
#include "support/TestHttpServer.h"

#include <QComboBox>
#include <QMdiArea>
#include <QtTest>

namespace {

// A program in the MDI start mode over a temporary folder with the real web
// engine and the test server's page as the home page; the start after the
// first, so the first-run defaults leave the settings alone.
struct Fixture : BrowserFixture {
    TestHttpServer server;

    explicit Fixture(const QString &homePath)
    {
        program().services().dialogs.replace(&dialogs);
        // The single browser window is registered as well, so the start has a real choice and the
        // test can check that the MDI setting decided it.
        registerExplorerWindows(program());
        registerMdiWindows(program());
        setNumber(QStringLiteral("1stRun"), 1);
        setNumber(QStringLiteral("ExplorerMDI"), 1);
        setText(QStringLiteral("Homepage"), server.url(homePath).toString());
    }
    ~Fixture() { deleteTopLevelWindows(); }

    MdiFrame *frame() { return qobject_cast<MdiFrame *>(program().windows().window(WindowRegistry::Slot::MdiFrame)); }
    MdiBrowserChild *primaryChild()
    {
        return qobject_cast<MdiBrowserChild *>(program().windows().window(WindowRegistry::Slot::PrimaryMdiChild));
    }
};

QString statusOf(MdiBrowserChild *child)
{
    return child->body()->statusBar()->subCaption();
}

} // namespace

class TestMdiEngine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startUpOpensFrameWithPrimaryChild();
    void scriptPopupOpensChildThatClosesItself();
};

void TestMdiEngine::startUpOpensFrameWithPrimaryChild()
{
    Fixture f(QStringLiteral("/page"));
    QVERIFY(f.server.isListening());
    QVERIFY(normalStart(f.program(), f.temp.folder()));

    MdiFrame *frame = f.frame();
    MdiBrowserChild *child = f.primaryChild();
    QVERIFY(frame && child);
    QVERIFY(!f.program().windows().isOpen(WindowRegistry::Slot::PrimaryExplorer));
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    QCOMPARE(frame->children(), QList<MdiBrowserChild *> {child});
    QVERIFY(child->isMaximized());

    // This text appears once the page's title is known, so the title, address and history checks
    // below rely on this wait.
    QVERIFY(EngineWait::until([child] { return statusOf(child) == QLatin1String("  Test Page - Brindlemar 8"); }));
    QCOMPARE(child->windowTitle(), QStringLiteral("Test Page"));
    const QString home = f.server.url(QStringLiteral("/page")).toString();
    QCOMPARE(child->body()->addressBox()->currentText(), home);
    QVERIFY(f.historyLines().contains(home));
    QVERIFY(frame->windowTitle().startsWith(QStringLiteral("Brindlemar 8 - ")));
    // The page fills the child below its toolbar.
    QWidget *page = child->view()->widget();
    QVERIFY(page->isVisible());
    QVERIFY(page->width() > child->body()->width() * 9 / 10);
}

void TestMdiEngine::scriptPopupOpensChildThatClosesItself()
{
    Fixture f(QStringLiteral("/popup"));
    f.setNumber(QStringLiteral("Popup"), 1);
    QVERIFY(normalStart(f.program(), f.temp.folder()));
    MdiBrowserChild *opener = f.primaryChild();
    MdiFrame *frame = f.frame();
    QVERIFY(opener && frame);

    // The popup comes up as a further child of the frame and closes itself
    // at once, leaving the word in the opener's status line.
    QList<QPointer<QMdiSubWindow>> activated;
    // The popup may be gone before children() could show it, so its activation is recorded
    // instead. The signal also comes with null when no sub-window is active, which is skipped.
    const QMetaObject::Connection watch = connect(frame->mdiArea(), &QMdiArea::subWindowActivated, this, [&activated](QMdiSubWindow *w) {
        if (w && !activated.contains(w))
            activated.append(w);
    });
    const QString note = QStringLiteral("  Popup closed automatically: ")
        + f.server.url(QStringLiteral("/page")).toString();
    QVERIFY(EngineWait::until([opener, &note] { return statusOf(opener) == note; }));
    QVERIFY(EngineWait::until([frame] { return frame->children().size() == 1; }));
    QCOMPARE(f.server.hits(QStringLiteral("/popup")), 1);
    // A destroyed popup has turned null in the list, and null differs from the opener too, so it
    // still counts.
    QVERIFY(std::any_of(activated.begin(), activated.end(),
                        [opener](const QPointer<QMdiSubWindow> &w) { return w != opener; }));
    // The lambda writes to a local list that is destroyed before the fixture and its frame, so the
    // connection must not outlast this function.
    disconnect(watch);
    QCOMPARE(frame->children(), QList<MdiBrowserChild *> {opener});
    QCOMPARE(f.value(QStringLiteral("1stRun")), QStringLiteral("1"));
    QVERIFY(f.dialogs.shown.isEmpty());
}

QTEST_MAIN(TestMdiEngine)
#include "tst_mdi_engine.moc"
