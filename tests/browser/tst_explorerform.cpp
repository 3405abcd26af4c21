#include "program/Program.h"
#include "browser/BrowserBody.h"
#include "browser/BrowserRoutines.h"
#include "browser/ExplorerForm.h"
#include "browser/NewWindow.h"
#include "controls/CTLSTATUSBAR.h"
#include "controls/CTL_PROGBAR.h"
#include "support/ExplorerFixture.h"
#include "support/FakeWebView.h"
#include "support/RecordingClipboard.h"
#include "support/RecordingExit.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QtTest>

#include <limits>
#include <memory>

namespace {

const QString Home = QStringLiteral("http://home.test/");

// A program over a temporary folder whose windows get fake views, whose
// message boxes are recorded and whose "end at once" is counted.
struct Fixture : ExplorerFixture {
    FakeWebViewFactory views;
    RecordingExit exit;

    Fixture()
    {
        program().setWebViewFactory(views.function());
        program().setDialogs(&dialogs);
        program().setProgramExit(&exit);
        registerExplorerWindows(program());
        setText(QStringLiteral("Homepage"), Home);
        // An empty history, so each test sees only the lines its window adds
        // (a missing file would be created with one empty line).
        QFile history(program().historyFile());
        history.open(QIODevice::WriteOnly);
    }
    ~Fixture() { deleteTopLevelWindows(); }

    static FakeWebView *fakeOf(ExplorerForm *form) { return qobject_cast<FakeWebView *>(form->view()); }
};

// The label's text carries one blank in front of what was written, and the
// read adds one more.
QString shown(const QString &written)
{
    return QStringLiteral("  ") + written;
}

QString statusOf(ExplorerForm *form)
{
    return form->body()->statusBar()->SubCaption();
}

QList<ExplorerForm *> openForms()
{
    QList<ExplorerForm *> forms;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *form = qobject_cast<ExplorerForm *>(w); form && form->isVisible())
            forms.append(form);
    }
    return forms;
}

enum class Event { StatusText, DownloadComplete, DocumentComplete, NavigateComplete, NavigateError, WholeLoad };

} // namespace

Q_DECLARE_METATYPE(Event)

class TestExplorerForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadSteps();
    void requestWindowSkipsHomePage();
    void viewEvents_data();
    void viewEvents();
    void progressChange_data();
    void progressChange();
    void popupRule_data();
    void popupRule();
    void newWindowRequest_data();
    void newWindowRequest();
    void popupNoteOutlastsOpenerLoad();
    void newWindowReloadsClosedPrimary();
    void closeRequestWritesFirstRunAndClosesToolWindows();
    void closeAllEndsAtOnce();
    void pageClosingAsks_data();
    void pageClosingAsks();
    void quitClosesWindow();
    void menuItems_data();
    void menuItems();
    void workingStatusCommands();
    void useMdiWindowAsksForRestart();
    void newBrowserOpensFurtherWindow();
    void toolbarButtons();
    void statusLineCopiesThroughTheProgramsClipboard();
    void controlsFollowTheResizeRules();
};

void TestExplorerForm::loadSteps()
{
    Fixture f;
    {
        QFile history(f.program().historyFile());
        QVERIFY(history.open(QIODevice::WriteOnly));
        history.write("http://a.test/\r\nhttp://b.test/\r\n");
    }
    f.setNumber(QStringLiteral("Online"), 0);
    QPointer<QWidget> mdiChild = new QWidget;
    mdiChild->show();
    f.program().primaryMdiChild = mdiChild;

    ExplorerForm *form = f.primary();
    QVERIFY(form);
    FakeWebView *view = Fixture::fakeOf(form);
    QCOMPARE(form->windowTitle(), QStringLiteral("Brindlemar 8 : Main Menu"));
    QVERIFY(form->isVisible());
    QVERIFY(form->windowState().testFlag(Qt::WindowMaximized));
    QVERIFY(form->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(view->navigations, QStringList {Home});
    QVERIFY(!mdiChild || !mdiChild->isVisible());

    QComboBox *box = form->findChild<QComboBox *>(QStringLiteral("TXT_NAVIGATEURL"));
    QVERIFY(box);
    QCOMPARE(box->count(), 2);
    QCOMPARE(box->itemText(0), QStringLiteral("http://a.test/"));
    QCOMPARE(box->itemText(1), QStringLiteral("http://b.test/"));

    // The view is prepared and the offline mark follows "Online" = 0.
    QVERIFY(!view->addressBar && !view->fullScreen && !view->menuBar);
    QVERIFY(view->silent && !view->registerAsBrowser && view->registerAsDropTarget);
    QVERIFY(form->menus().page.offline->isChecked());
    QVERIFY(!form->menus().page.online->isChecked());
    QCOMPARE(statusOf(form), QStringLiteral(" Loading status : ..."));

    // Showing the primary window again brings up the same one, unchanged.
    QCOMPARE(f.primary(), form);
    QCOMPARE(view->navigations.size(), 1);
}

void TestExplorerForm::requestWindowSkipsHomePage()
{
    Fixture f;
    ExplorerForm *form = openExplorer(f.program(), BrowserStart::Request);
    QVERIFY(Fixture::fakeOf(form)->navigations.isEmpty());
    QCOMPARE(form->windowTitle(), QStringLiteral("Brindlemar 8 : Main Menu"));
    QVERIFY(f.program().primaryExplorer.isNull());
}

void TestExplorerForm::viewEvents_data()
{
    QTest::addColumn<Event>("event");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("history");

    const QString mainMenu = QStringLiteral("Brindlemar 8 : Main Menu");
    const QString url = QStringLiteral("http://site.test/x");
    QTest::newRow("StatusTextChange") << Event::StatusText << mainMenu
                                      << shown(QStringLiteral("Opening page")) << QStringList();
    QTest::newRow("DownloadComplete") << Event::DownloadComplete << QStringLiteral("Site X")
                                      << shown(QStringLiteral("Download completed..")) << QStringList();
    QTest::newRow("DocumentComplete") << Event::DocumentComplete << QStringLiteral("Site X")
                                      << shown(QStringLiteral("Site X - Brindlemar 8")) << QStringList();
    QTest::newRow("NavigateComplete2") << Event::NavigateComplete << QStringLiteral("Site X")
                                       << QStringLiteral(" Loading status : ...") << QStringList {url};
    QTest::newRow("NavigateError") << Event::NavigateError << mainMenu
                                   << shown(QString::fromLatin1(NavigationErrorText)) << QStringList();
    QTest::newRow("whole load") << Event::WholeLoad << QStringLiteral("Site X")
                                << shown(QStringLiteral("Site X - Brindlemar 8")) << QStringList {url};
}

void TestExplorerForm::viewEvents()
{
    QFETCH(Event, event);
    QFETCH(QString, caption);
    QFETCH(QString, status);
    QFETCH(QStringList, history);

    Fixture f;
    ExplorerForm *form = f.primary();
    FakeWebView *view = Fixture::fakeOf(form);
    const QString url = QStringLiteral("http://site.test/x");
    const QString name = QStringLiteral("Site X");
    view->locationUrl = url;
    view->locationName = name;

    switch (event) {
    case Event::StatusText: view->emitStatusText(QStringLiteral("Opening page")); break;
    case Event::DownloadComplete: view->emitDownloadComplete(); break;
    case Event::DocumentComplete: view->emitDocumentComplete(); break;
    case Event::NavigateComplete: view->completeNavigation(url, name); break;
    case Event::NavigateError: view->emitNavigateError(); break;
    case Event::WholeLoad: view->loadPage(url, name); break;
    }

    QCOMPARE(form->windowTitle(), caption);
    QCOMPARE(statusOf(form), status);
    QCOMPARE(f.historyLines(), history);
    if (!history.isEmpty()) {
        QComboBox *box = form->body()->addressBox();
        QCOMPARE(box->itemText(0), url);
        QCOMPARE(box->currentText(), url);
        QVERIFY(f.program().navigationSeen());
    }
    if (event == Event::NavigateError) {
        QCOMPARE(view->stopCount, 1);
        QVERIFY(f.program().errorNotice.isNull()); // "BugOnWeb" is not 1
    }
}

void TestExplorerForm::progressChange_data()
{
    QTest::addColumn<int>("progress");
    QTest::addColumn<int>("progressMax");
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("statusChanges");

    QTest::newRow("1 of 8, half to even") << 1 << 8 << 12 << true;
    QTest::newRow("3 of 8, half to even") << 3 << 8 << 38 << true;
    QTest::newRow("1 of 200") << 1 << 200 << 0 << true;
    QTest::newRow("3 of 200") << 3 << 200 << 2 << true;
    QTest::newRow("25 of 100") << 25 << 100 << 25 << true;
    QTest::newRow("done") << 100 << 100 << 100 << true;
    QTest::newRow("0 of 0") << 0 << 0 << 0 << true;
    QTest::newRow("5 of 0") << 5 << 0 << 0 << true;
    QTest::newRow("overflow") << std::numeric_limits<int>::max() << 1 << 0 << true;
    QTest::newRow("end of load") << -1 << 100 << -1 << false;
}

void TestExplorerForm::progressChange()
{
    QFETCH(int, progress);
    QFETCH(int, progressMax);
    QFETCH(int, percent);
    QFETCH(bool, statusChanges);

    QCOMPARE(BrowserBody::progressPercent(progress, progressMax), percent);

    Fixture f;
    ExplorerForm *form = f.primary();
    CTL_PROGBAR *bar = form->findChild<CTL_PROGBAR *>(QStringLiteral("WEB_PROGRESS1"));
    QVERIFY(bar);
    Fixture::fakeOf(form)->emitStatusText(QStringLiteral("before"));
    Fixture::fakeOf(form)->emitProgress(progress, progressMax);

    const QString expected = statusChanges
        ? shown(QString::number(percent) + QStringLiteral(" % download."))
        : shown(QStringLiteral("before"));
    QCOMPARE(statusOf(form), expected);
    // The bar drew the same percentage.
    const double widthUnits = bar->picture()->width() * 1440.0 / bar->logicalDpiX();
    QCOMPARE(bar->fillBoundary(), progressFillBoundary(percent, widthUnits));
}

void TestExplorerForm::popupRule_data()
{
    QTest::addColumn<QString>("popup"); // empty: absent
    QTest::addColumn<bool>("closes");
    QTest::newRow("absent") << QString() << false;
    QTest::newRow("0 allowed") << QStringLiteral("0") << false;
    QTest::newRow("1 auto close") << QStringLiteral("1") << true;
    QTest::newRow("2 ignore") << QStringLiteral("2") << false;
    QTest::newRow("not a number") << QStringLiteral("one") << false;
}

void TestExplorerForm::popupRule()
{
    QFETCH(QString, popup);
    QFETCH(bool, closes);

    Fixture f;
    if (popup == QLatin1String("one"))
        f.setText(QStringLiteral("Popup"), popup);
    else if (!popup.isEmpty())
        f.setNumber(QStringLiteral("Popup"), popup.toInt());
    QPointer<ExplorerForm> form = f.primary();
    Fixture::fakeOf(form)->emitToolBar(false);
    QCOMPARE(!form || !form->isVisible(), closes);
    QCOMPARE(f.value(QStringLiteral("1stRun")), closes ? QStringLiteral("1") : QString());
}

void TestExplorerForm::newWindowRequest_data()
{
    QTest::addColumn<int>("popup");
    QTest::addColumn<bool>("popupStays");
    QTest::newRow("0 allowed") << 0 << true;
    QTest::newRow("1 auto close") << 1 << false;
    QTest::newRow("2 ignore") << 2 << true;
}

void TestExplorerForm::newWindowRequest()
{
    QFETCH(int, popup);
    QFETCH(bool, popupStays);

    Fixture f;
    f.setNumber(QStringLiteral("Popup"), popup);
    ExplorerForm *opener = f.primary();
    FakeWebView *openerView = Fixture::fakeOf(opener);
    opener->body()->addressBox()->setEditText(QStringLiteral("typed text"));
    const QString target = QStringLiteral("http://site.test/popup");

    FakeNewWindowRequest *request = openerView->requestNewWindow(target, true);
    QVERIFY(openerView->registerAsBrowser);
    // The host (the primary window, this one) came up unchanged and its
    // address text became one line of the history.
    QCOMPARE(f.historyLines(), QStringList {QStringLiteral("typed text")});
    QCOMPARE(openerView->navigations.size(), 1);
    // The request opened in a new window of the program, without Ctrl held,
    // and that window did not go to the home page.
    QCOMPARE(request->openCalls.size(), 1);
    QVERIFY(!request->openCalls[0].ctrlHeld);
    auto *popupView = qobject_cast<FakeWebView *>(request->openCalls[0].target.data());
    QVERIFY(popupView && popupView != openerView);
    QCOMPARE(popupView->adopted, QStringList {target});
    QVERIFY(popupView->navigations.isEmpty());
    QPointer<QWidget> popupWindow = popupView->widget()->window();
    QVERIFY(popupWindow != opener && popupWindow->isVisible());

    // The script popup raises OnToolBar from the event loop.
    QTest::qWait(50);
    QCOMPARE(popupWindow && popupWindow->isVisible(), popupStays);
    QVERIFY(opener->isVisible());
    const QString note = QStringLiteral("Popup closed automatically: ") + target;
    QCOMPARE(statusOf(opener) == shown(note), !popupStays);
}

void TestExplorerForm::popupNoteOutlastsOpenerLoad()
{
    // A page that opens its popup while loading: the end of its own load
    // must not wipe out the word that the popup was closed.
    Fixture f;
    f.setNumber(QStringLiteral("Popup"), 1);
    ExplorerForm *opener = f.primary();
    FakeWebView *view = Fixture::fakeOf(opener);
    const QString target = QStringLiteral("http://site.test/ad");
    const QString note = shown(QStringLiteral("Popup closed automatically: ") + target);

    view->emitProgress(40, 100);
    view->requestNewWindow(target, true);
    QTRY_COMPARE(statusOf(opener), note);
    view->emitProgress(-1, 100);
    view->emitStatusText(QStringLiteral("Done"));
    view->emitDownloadComplete();
    view->emitDocumentComplete();
    QCOMPARE(statusOf(opener), note);

    // The next page's end shows its own text again.
    view->loadPage(QStringLiteral("http://site.test/next"), QStringLiteral("Next"));
    QCOMPARE(statusOf(opener), shown(QStringLiteral("Next - Brindlemar 8")));
}

void TestExplorerForm::newWindowReloadsClosedPrimary()
{
    Fixture f;
    {
        QFile history(f.program().historyFile());
        QVERIFY(history.open(QIODevice::WriteOnly));
        history.write("http://a.test/\r\n");
    }
    QPointer<ExplorerForm> first = f.primary();
    ExplorerForm *further = openExplorer(f.program());
    further->body()->addressBox()->setEditText(QStringLiteral("further text"));
    first->close();
    QVERIFY(f.program().primaryExplorer.isNull());

    Fixture::fakeOf(further)->requestNewWindow(QStringLiteral("http://site.test/new"));
    auto *host = qobject_cast<ExplorerForm *>(f.program().primaryExplorer.data());
    QVERIFY(host && host != first && host != further);
    QVERIFY(host->isVisible());
    QCOMPARE(Fixture::fakeOf(host)->navigations, QStringList {Home});
    // One line, the new host's address text as its load left it.
    const QString hostText = host->body()->addressBox()->currentText();
    QVERIFY(hostText != QLatin1String("further text"));
    QCOMPARE(f.historyLines(), (QStringList {QStringLiteral("http://a.test/"), hostText}));
}

void TestExplorerForm::closeRequestWritesFirstRunAndClosesToolWindows()
{
    Fixture f;
    QPointer<QWidget> configuration = new QWidget;
    QPointer<QWidget> history = new QWidget;
    configuration->show();
    history->show();
    f.program().configurationWindow = configuration;
    f.program().historyWindow = history;

    QPointer<ExplorerForm> form = f.primary();
    form->menus().close->trigger();
    QVERIFY(!form || !form->isVisible());
    QCOMPARE(f.value(QStringLiteral("1stRun")), QStringLiteral("1"));
    QVERIFY(!configuration->isVisible());
    QVERIFY(history->isVisible());
    QCOMPARE(f.exit.calls, 0);
    QTRY_VERIFY(form.isNull());
}

void TestExplorerForm::closeAllEndsAtOnce()
{
    Fixture f;
    QPointer<QWidget> configuration = new QWidget;
    configuration->show();
    f.program().configurationWindow = configuration;

    ExplorerForm *form = f.primary();
    form->menus().closeAll->trigger();
    QCOMPARE(f.exit.calls, 1);
    QVERIFY(form->isVisible());
    QVERIFY(configuration->isVisible());
    QCOMPARE(f.value(QStringLiteral("1stRun")), QString());
}

void TestExplorerForm::pageClosingAsks_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes closes") << true;
    QTest::newRow("no keeps the page") << false;
}

void TestExplorerForm::pageClosingAsks()
{
    QFETCH(bool, yes);
    Fixture f;
    f.dialogs.answers = {yes ? Dialogs::Answer::Yes : Dialogs::Answer::No};
    QPointer<ExplorerForm> form = f.primary();
    FakeWebView *view = Fixture::fakeOf(form);

    const bool cancel = view->requestClose();
    QCOMPARE(f.dialogs.shown.size(), 1);
    const RecordingDialogs::Shown &asked = f.dialogs.shown.first();
    QVERIFY(asked.question);
    QCOMPARE(asked.text, QStringLiteral("This web page trying to close it's,Would you like to ?\n"));
    QCOMPARE(asked.caption, QStringLiteral("Close This Window ?"));
    QCOMPARE(asked.icon, Dialogs::Icon::Question);
    QCOMPARE(cancel, !yes);
    QCOMPARE(form && form->isVisible(), !yes);
    QCOMPARE(f.value(QStringLiteral("1stRun")), yes ? QStringLiteral("1") : QString());
}

void TestExplorerForm::quitClosesWindow()
{
    Fixture f;
    QPointer<ExplorerForm> form = f.primary();
    Fixture::fakeOf(form)->emitQuit();
    QVERIFY(!form || !form->isVisible());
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
    row(file, "MenuBarTGambarLaman", "Snapshot Picture", none, false);
    row(file, "MenuBarBukaLaman", "O&pen File..", QKeySequence(QStringLiteral("Ctrl+O")), false);
    row(file, "MenuBarFileSavePageAs", "&Save Webpage", QKeySequence(QStringLiteral("Ctrl+S")), true);
    row(file, "MenuBarFilePrint", "&Print..", none, true);
    row(file, "MenuBarPPreview", "&Print Preview", none, true);
    row(file, "MenuBarSumber", "Source &Code", QKeySequence(QStringLiteral("Ctrl+F2")), false);
    row(file, "MenuBarProperties", "&Webpage Information", none, true);
    row(QStringLiteral("Sperator"), "ExOffline", "Offline Mode", none, true);
    row(QStringLiteral("Sperator"), "ExOnline", "Online Mode", none, true);
    row(QStringLiteral("MenuBarMod"), "MenuBarGMDI", "Use MDI Window", none, true);
    row(file, "MenuBarTutup", "Close", none, true);
    row(file, "MenuBarTutupsemua", "Close All..", none, true);
    row(tools, "CMD_REVIEWSHOW", "Show WebReview", none, false);
    row(tools, "MenuBarLamanKegemaran", "Web Favorites", QKeySequence(QStringLiteral("Ctrl+G")), false);
    row(tools, "MenuBarKonfigurasi2", "&Configuration", QKeySequence(QStringLiteral("Ctrl+K")), false);
    row(tools, "MenuBarSejarahLaman", "Web History", none, false);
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
    ExplorerForm *form = f.primary();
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
    ExplorerForm *form = f.primary();
    FakeWebView *view = Fixture::fakeOf(form);
    const ExplorerMenus &m = form->menus();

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
    ExplorerForm *form = f.primary();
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
    ExplorerForm *first = f.primary();
    first->menus().newBrowser->trigger();
    first->menus().newBrowser->trigger();
    const QList<ExplorerForm *> forms = openForms();
    QCOMPARE(forms.size(), 3);
    for (ExplorerForm *form : forms) {
        QCOMPARE(Fixture::fakeOf(form)->navigations, QStringList {Home});
        QCOMPARE(form->windowTitle(), QStringLiteral("Brindlemar 8 : Main Menu"));
    }
    QCOMPARE(f.program().primaryExplorer.data(), first);
}

void TestExplorerForm::toolbarButtons()
{
    Fixture f;
    ExplorerForm *form = f.primary();
    FakeWebView *view = Fixture::fakeOf(form);
    auto button = [form](const char *name) {
        return form->findChild<QToolButton *>(QLatin1String(name));
    };
    for (const char *name : {"MNU_BACK", "MNU_FOWARD", "MNU_STOP", "MNU_REFRESH", "MNU_BOOKMARK"}) {
        QToolButton *b = button(name);
        QVERIFY2(b, name);
        QVERIFY(b->autoRaise());
        QVERIFY(!b->icon().isNull());
        // 25 by 25 pixel pictures, drawn at that size rather than scaled.
        QCOMPARE(b->iconSize(), QSize(25, 25));
        QVERIFY2(b->icon().availableSizes().contains(QSize(25, 25)), name);
    }
    button("MNU_BACK")->click();
    button("MNU_FOWARD")->click();
    button("MNU_STOP")->click();
    button("MNU_REFRESH")->click();
    QCOMPARE(view->goBackCalls, 1);
    QCOMPARE(view->goForwardCalls, 1);
    QCOMPARE(view->stopCount, 1);
    QCOMPARE(view->refreshCount, 1);
    QVERIFY(!button("MNU_BOOKMARK")->isEnabled());
    QVERIFY(f.dialogs.shown.isEmpty());
}

void TestExplorerForm::statusLineCopiesThroughTheProgramsClipboard()
{
    Fixture f;
    RecordingClipboard clipboard;
    f.program().setClipboard(&clipboard);
    ExplorerForm *form = f.primary();
    CTLSTATUSBAR *bar = form->body()->statusBar();
    bar->setSubCaption(QStringLiteral("Download completed.."));
    QTest::mouseDClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 2, bar->height() / 2));
    QCOMPARE(clipboard.text, QStringLiteral("Download completed.."));
    QCOMPARE(clipboard.clears, 1);
    f.program().setClipboard(nullptr);
}

void TestExplorerForm::controlsFollowTheResizeRules()
{
    Fixture f;
    ExplorerForm *form = f.primary();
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
