// What is the single browser window's own: its menus, its layout and its
// further windows. The browser body it shares with the MDI child has its
// own suite, tst_browserbody.

#include "program/Program.h"
#include "browser/BrowserBody.h"
#include "browser/BrowserRoutines.h"
#include "browser/BrowserWindow.h"
#include "lists/ListWindows.h"
#include "support/BrowserFixture.h"
#include "support/FakeWebView.h"
#include "support/RecordingExit.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

namespace {

const QString Home = QStringLiteral("http://home.test/");

// A program over a temporary folder whose windows get fake views, whose
// message boxes are recorded and whose "end at once" is counted.
struct Fixture : BrowserFixture {
    FakeWebViewFactory views;
    RecordingExit exit;

    Fixture()
    {
        program().services().webViewFactory = views.function();
        program().services().dialogs.replace(&dialogs);
        program().services().exit.replace(&exit);
        registerExplorerWindows(program());
        setText(QStringLiteral("Homepage"), Home);
        // An empty history, so each test sees only the lines its window adds
        // (a missing file would be created with one empty line).
        QFile history(program().historyFile());
        history.open(QIODevice::WriteOnly);
    }
    ~Fixture() { deleteTopLevelWindows(); }

    static FakeWebView *fakeOf(BrowserWindow *form) { return qobject_cast<FakeWebView *>(form->view()); }
};

QList<BrowserWindow *> openForms()
{
    QList<BrowserWindow *> forms;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *form = qobject_cast<BrowserWindow *>(w); form && form->isVisible())
            forms.append(form);
    }
    return forms;
}

} // namespace

class TestExplorerForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadMarksOfflineMode();
    void closeAllEndsAtOnce();
    void menuItems_data();
    void menuItems();
    void workingStatusCommands();
    void useMdiWindowAsksForRestart();
    void newBrowserOpensFurtherWindow();
    void toolWindowItemsOpenThroughTheProgram_data();
    void toolWindowItemsOpenThroughTheProgram();
    void controlsFollowTheResizeRules();
};

void TestExplorerForm::toolWindowItemsOpenThroughTheProgram_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("kind");
    QTest::newRow("review") << "CMD_REVIEWSHOW" << int(Program::Window::Review);
    QTest::newRow("favourites") << "MenuBarLamanKegemaran" << int(Program::Window::Favorites);
    QTest::newRow("configuration") << "MenuBarKonfigurasi2" << int(Program::Window::Configuration);
    QTest::newRow("history") << "MenuBarSejarahLaman" << int(Program::Window::History);
    QTest::newRow("about") << "MenuBarKrewExplore" << int(Program::Window::Credit);
    QTest::newRow("private window") << "MenuBarCmdPrivate" << int(Program::Window::PrivateBrowser);
    QTest::newRow("downloads") << "MenuBarDownloads" << int(Program::Window::Downloads);
}

void TestExplorerForm::toolWindowItemsOpenThroughTheProgram()
{
    QFETCH(QString, item);
    QFETCH(int, kind);
    // Without an opener of its kind the item is there but disabled.
    {
        Fixture f;
        QVERIFY(!f.primary()->findChild<QAction *>(item)->isEnabled());
    }
    Fixture f;
    QList<QWidget *> askedFrom;
    f.program().setWindowOpener(Program::Window(kind),
                                [&askedFrom](Program &, const Program::OpenRequest &request) {
                                    askedFrom << request.from;
                                    return static_cast<QWidget *>(nullptr);
                                });
    BrowserWindow *form = f.primary();
    QAction *action = form->findChild<QAction *>(item);
    QVERIFY(action->isEnabled());
    action->trigger();
    QCOMPARE(askedFrom, QList<QWidget *>{form});
}

void TestExplorerForm::loadMarksOfflineMode()
{
    Fixture f;
    f.setNumber(QStringLiteral("Online"), 0);
    BrowserWindow *form = f.primary();
    QVERIFY(form->menus().page.offline->isChecked());
    QVERIFY(!form->menus().page.online->isChecked());
}

void TestExplorerForm::closeAllEndsAtOnce()
{
    Fixture f;
    QPointer<QWidget> configuration = new QWidget;
    configuration->show();
    f.program().windows().setWindow(WindowRegistry::Slot::Configuration, configuration);

    BrowserWindow *form = f.primary();
    form->menus().closeAll->trigger();
    QCOMPARE(f.exit.calls, 1);
    QVERIFY(form->isVisible());
    QVERIFY(configuration->isVisible());
    QCOMPARE(f.value(QStringLiteral("1stRun")), QString());
}

void TestExplorerForm::menuItems_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<bool>("enabled");

    const QString file = QStringLiteral("MenuBarFail");
    const QString tools = QStringLiteral("MenuBarMenuBarOptions");
    const QString help = QStringLiteral("MenuBarBantuExplore");
    const QKeySequence none;
    auto row = [](const QString &menu, const char *name, const char *caption,
                  const QKeySequence &shortcut, bool enabled) {
        QTest::newRow(name) << menu << QString::fromLatin1(name) << QString::fromLatin1(caption)
                            << shortcut << enabled;
    };
    row(file, "MenuBarCmdBaru", "&New Browser", QKeySequence(QStringLiteral("Ctrl+B")), true);
    row(file, "MenuBarCmdPrivate", "New Private Window", QKeySequence(QStringLiteral("Ctrl+Shift+P")), false);
    row(file, "MenuBarDownloads", "Downloads", QKeySequence(QStringLiteral("Ctrl+J")), false);
    row(file, "MenuBarTGambarLaman", "Snapshot Picture", none, true);
    row(file, "MenuBarBukaLaman", "O&pen File..", QKeySequence(QStringLiteral("Ctrl+O")), false);
    row(file, "MenuBarFileSavePageAs", "&Save Webpage", QKeySequence(QStringLiteral("Ctrl+S")), true);
    row(file, "MenuBarFilePrint", "&Print..", none, true);
    row(file, "MenuBarPPreview", "&Print Preview", none, true);
    row(file, "MenuBarSumber", "Source &Code", QKeySequence(QStringLiteral("Ctrl+F2")), true);
    row(file, "MenuBarProperties", "&Webpage Information", none, true);
    row(file, "MenuBarCari", "&Find in Page..", QKeySequence(QStringLiteral("Ctrl+F")), true);
    row(QStringLiteral("Sperator"), "ExOffline", "Offline Mode", none, true);
    row(QStringLiteral("Sperator"), "ExOnline", "Online Mode", none, true);
    row(QStringLiteral("MenuBarMod"), "MenuBarGMDI", "Use MDI Window", none, true);
    row(file, "MenuBarTutup", "Close", none, true);
    row(file, "MenuBarTutupsemua", "Close All..", none, true);
    row(tools, "CMD_REVIEWSHOW", "Show WebReview", none, false);
    row(tools, "MenuBarLamanKegemaran", "Web Favorites", QKeySequence(QStringLiteral("Ctrl+G")), true);
    row(tools, "MenuBarKonfigurasi2", "&Configuration", QKeySequence(QStringLiteral("Ctrl+K")), false);
    row(tools, "MenuBarSejarahLaman", "Web History", none, true);
    row(tools, "MenuBarTerjemah", "&Translate (Google)", QKeySequence(QStringLiteral("Ctrl+T")), true);
    row(help, "MenuBarKrewExplore", "About..", QKeySequence(QStringLiteral("F1")), false);
}

void TestExplorerForm::menuItems()
{
    QFETCH(QString, menu);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QKeySequence, shortcut);
    QFETCH(bool, enabled);

    Fixture f;
    // The windows the program has so far, as it registers them.
    registerListWindows(f.program());
    BrowserWindow *form = f.primary();
    auto *holder = form->findChild<QMenu *>(menu);
    QVERIFY(holder);
    QAction *item = holder->findChild<QAction *>(name, Qt::FindDirectChildrenOnly);
    QVERIFY(item);
    QVERIFY(holder->actions().contains(item));
    QCOMPARE(item->text(), caption);
    QCOMPARE(item->shortcut(), shortcut);
    QCOMPARE(item->isEnabled(), enabled);
    QCOMPARE(item->isVisible(), name != QLatin1String("MenuBarBukaLaman"));
}

void TestExplorerForm::workingStatusCommands()
{
    Fixture f;
    BrowserWindow *form = f.primary();
    FakeWebView *view = Fixture::fakeOf(form);
    const BrowserWindowMenus &m = form->menus();

    m.page.offline->trigger();
    QCOMPARE(f.value(QStringLiteral("Online")), QStringLiteral("0"));
    QVERIFY(view->offline);
    QVERIFY(m.page.offline->isChecked() && !m.page.online->isChecked());

    m.page.online->trigger();
    QCOMPARE(f.value(QStringLiteral("Online")), QStringLiteral("1"));
    QVERIFY(!view->offline);
    QVERIFY(m.page.online->isChecked() && !m.page.offline->isChecked());

    // Picking the mode already marked keeps its mark.
    m.page.online->trigger();
    QVERIFY(m.page.online->isChecked() && !m.page.offline->isChecked());

    // Menu bar titles and the submenus' captions.
    const QStringList titles {QStringLiteral("&File"), QStringLiteral("&Tools"), QStringLiteral("Help..")};
    QStringList shownTitles;
    for (QAction *a : form->menuBar()->actions())
        shownTitles << a->text();
    QCOMPARE(shownTitles, titles);
    QCOMPARE(form->findChild<QMenu *>(QStringLiteral("Sperator"))->title(), QStringLiteral("Online/Offline"));
    QCOMPARE(form->findChild<QMenu *>(QStringLiteral("MenuBarMod"))->title(), QStringLiteral("Brindlemar Mode"));
}

void TestExplorerForm::useMdiWindowAsksForRestart()
{
    Fixture f;
    BrowserWindow *form = f.primary();
    form->menus().useMdi->trigger();
    QCOMPARE(f.value(QStringLiteral("ExplorerMDI")), QStringLiteral("1"));
    QCOMPARE(f.dialogs.shown.size(), 1);
    QCOMPARE(f.dialogs.shown[0].text, QString::fromLatin1(RestartNoticeText));
    QCOMPARE(f.dialogs.shown[0].caption, QStringLiteral("Brindlemar 8"));
    QCOMPARE(f.dialogs.shown[0].icon, Dialogs::Icon::None);
    QVERIFY(form->isVisible());
}

void TestExplorerForm::newBrowserOpensFurtherWindow()
{
    Fixture f;
    BrowserWindow *first = f.primary();
    first->menus().newBrowser->trigger();
    first->menus().newBrowser->trigger();
    const QList<BrowserWindow *> forms = openForms();
    QCOMPARE(forms.size(), 3);
    for (BrowserWindow *form : forms) {
        QCOMPARE(Fixture::fakeOf(form)->navigations, QStringList {Home});
        QCOMPARE(form->windowTitle(), QStringLiteral("Brindlemar 8 : Main Menu"));
    }
    QCOMPARE(f.program().windows().window(WindowRegistry::Slot::PrimaryExplorer), first);
}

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
