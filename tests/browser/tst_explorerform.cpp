// What is the single browser window's own: its controls' places as it is
// resized. Its menus are in tst_windowmenus, beside the MDI frame's, and
// the browser body it shares with the MDI child has its own suites,
// tst_browserbody and tst_bodywindows.

#include "program/Program.h"
#include "browser/BrowserBody.h"
#include "browser/BrowserRoutines.h"
#include "browser/BrowserWindow.h"
#include "support/BrowserFixture.h"
#include "support/FakeWebView.h"

#include <QFile>
#include <QtTest>

namespace {

const QString Home = QStringLiteral("http://home.test/");

// A program over a temporary folder whose windows get fake views and whose
// message boxes are recorded.
struct Fixture : BrowserFixture {
    FakeWebViewFactory views;

    Fixture()
    {
        program().services().webViewFactory = views.function();
        program().services().dialogs.replace(&dialogs);
        registerExplorerWindows(program());
        setText(QStringLiteral("Homepage"), Home);
        // An empty history, so each test sees only the lines its window adds
        // (a missing file would be created with one empty line).
        QFile history(program().historyFile());
        history.open(QIODevice::WriteOnly);
    }
    ~Fixture() { deleteTopLevelWindows(); }
};

} // namespace

class TestExplorerForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void controlsFollowTheResizeRules();
};

void TestExplorerForm::controlsFollowTheResizeRules()
{
    Fixture f;
    BrowserWindow *form = f.primary();
    BrowserBody *body = form->body();
    QCOMPARE(body->logicalDpiX(), 96);
    form->setWindowState(Qt::WindowNoState);
    body->resize(1000, 700); // 15000 x 10500 units

    auto at = [body](const char *name) {
        return body->findChild<QWidget *>(QLatin1String(name))->geometry();
    };
    QCOMPARE(at("TLB_NAVIGATE"), QRect(0, 0, 1000, 39));
    QCOMPARE(at("MNU_BOOKMARK"), QRect(136, 8, 25, 25));
    QCOMPARE(at("TXT_NAVIGATEURL"), QRect(174, 8, 817, 22));
    QCOMPARE(at("WEBGUI"), QRect(8, 39, 984, 611));
    QCOMPARE(at("WEB_PROGRESS1"), QRect(8, 654, 984, 7));
    QCOMPARE(at("CTLSTATUSBAR1"), QRect(0, 667, 1000, 33));
    QVERIFY(!body->findChild<QWidget *>(QStringLiteral("CMD_GO"))->isVisible());
}

QTEST_MAIN(TestExplorerForm)
#include "tst_explorerform.moc"
