#include "MdiFixture.h"

#include "browser/BrowserRoutines.h"
#include "browser/ExplorerForm.h"

#include <QComboBox>
#include <QtTest>

namespace {

// The status label shows one blank in front of what was written, and the
// read adds one more.
QString shown(const QString &written)
{
    return QStringLiteral("  ") + written;
}

enum class Event { DownloadComplete, WholeLoad, NavigateError };

} // namespace

Q_DECLARE_METATYPE(Event)

class TestExplorerMDIForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadSteps();
    void requestChildSkipsHomePage();
    void viewEvents_data();
    void viewEvents();
    void navigationChangesOnlyItsChild();
    void quitIsNotHandled();
    void popupRule_data();
    void popupRule();
    void newWindowRequest_data();
    void newWindowRequest();
    void newWindowReloadsClosedPrimary();
    void pageClosingAsks_data();
    void pageClosingAsks();
    void closeBoxRunsClosingSteps();
};

void TestExplorerMDIForm::loadSteps()
{
    MdiFixture f;
    {
        QFile history(f.program().historyFile());
        QVERIFY(history.open(QIODevice::WriteOnly));
        history.write("http://a.test/\r\nhttp://b.test/\r\n");
    }
    f.setNumber(QStringLiteral("Online"), 0);
    // The single window mode's primary window gives way.
    registerExplorerWindows(f.program());
    QPointer<ExplorerForm> single = f.primary();
    QVERIFY(single && single->isVisible());

    ExplorerMDIForm *child = f.primaryChild();
    QVERIFY(child);
    FakeWebView *view = MdiFixture::fakeOf(child);
    QVERIFY(!single || !single->isVisible());
    QCOMPARE(child->windowTitle(), QStringLiteral("Brindlemar 8 : Main Menu"));
    QCOMPARE(child->mdiArea(), f.frame()->mdiArea());
    QVERIFY(child->isMaximized());
    QVERIFY(child->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(view->navigations, QStringList {MdiFixture::home()});
    QCOMPARE(itemsOf(*child->body()->addressBox()),
             (QStringList {QStringLiteral("http://a.test/"), QStringLiteral("http://b.test/")}));
    QVERIFY(!view->addressBar && !view->fullScreen && !view->menuBar);
    QVERIFY(view->silent && !view->registerAsBrowser && view->registerAsDropTarget);
    // The page stays online whatever the marks say.
    QVERIFY(!view->offline);
    QCOMPARE(MdiFixture::statusOf(child), QStringLiteral(" Loading status : ..."));
}

void TestExplorerMDIForm::requestChildSkipsHomePage()
{
    MdiFixture f;
    f.primaryChild();
    ExplorerMDIForm *child = openMdiChild(f.program(), BrowserStart::Request);
    QVERIFY(MdiFixture::fakeOf(child)->navigations.isEmpty());
    QCOMPARE(child->windowTitle(), QStringLiteral("Brindlemar 8 : Main Menu"));
    QVERIFY(f.program().primaryMdiChild != child);
    QCOMPARE(f.frame()->activeChild(), child);
}

void TestExplorerMDIForm::viewEvents_data()
{
    QTest::addColumn<Event>("event");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("history");

    const QString url = QStringLiteral("http://site.test/x");
    QTest::newRow("DownloadComplete") << Event::DownloadComplete << QStringLiteral("Site X")
                                      << shown(QStringLiteral("Download completed..")) << QStringList();
    QTest::newRow("whole load") << Event::WholeLoad << QStringLiteral("Site X")
                                << shown(QStringLiteral("Site X - Brindlemar 8")) << QStringList {url};
    QTest::newRow("NavigateError") << Event::NavigateError << QStringLiteral("Brindlemar 8 : Main Menu")
                                   << shown(QString::fromLatin1(NavigationErrorText)) << QStringList();
}

void TestExplorerMDIForm::viewEvents()
{
    QFETCH(Event, event);
    QFETCH(QString, caption);
    QFETCH(QString, status);
    QFETCH(QStringList, history);

    MdiFixture f;
    ExplorerMDIForm *child = f.primaryChild();
    FakeWebView *view = MdiFixture::fakeOf(child);
    const QString url = QStringLiteral("http://site.test/x");
    view->locationUrl = url;
    view->locationName = QStringLiteral("Site X");
    switch (event) {
    case Event::DownloadComplete: view->emitDownloadComplete(); break;
    case Event::WholeLoad: view->loadPage(url, QStringLiteral("Site X")); break;
    case Event::NavigateError: view->emitNavigateError(); break;
    }
    QCOMPARE(child->windowTitle(), caption);
    QCOMPARE(MdiFixture::statusOf(child), status);
    QCOMPARE(f.historyLines(), history);
    QCOMPARE(view->stopCount, event == Event::NavigateError ? 1 : 0);
}

void TestExplorerMDIForm::navigationChangesOnlyItsChild()
{
    MdiFixture f;
    ExplorerMDIForm *first = f.primaryChild();
    ExplorerMDIForm *second = openMdiChild(f.program());
    const QString url = QStringLiteral("http://second.test/");
    MdiFixture::fakeOf(second)->loadPage(url, QStringLiteral("Second"));

    QCOMPARE(second->windowTitle(), QStringLiteral("Second"));
    QCOMPARE(second->body()->addressBox()->currentText(), url);
    QCOMPARE(first->windowTitle(), QStringLiteral("Brindlemar 8 : Main Menu"));
    QVERIFY(!itemsOf(*first->body()->addressBox()).contains(url));
    QCOMPARE(MdiFixture::statusOf(first), QStringLiteral(" Loading status : ..."));
}

void TestExplorerMDIForm::quitIsNotHandled()
{
    MdiFixture f;
    ExplorerMDIForm *child = f.primaryChild();
    MdiFixture::fakeOf(child)->emitQuit();
    QVERIFY(child->isVisible());
    QCOMPARE(f.frame()->children().size(), 1);
    QCOMPARE(f.value(QStringLiteral("1stRun")), QString());
}

void TestExplorerMDIForm::popupRule_data()
{
    QTest::addColumn<int>("popup");
    QTest::addColumn<bool>("closes");
    QTest::newRow("0 allowed") << 0 << false;
    QTest::newRow("1 auto close") << 1 << true;
    QTest::newRow("2 ignore") << 2 << false;
}

void TestExplorerMDIForm::popupRule()
{
    QFETCH(int, popup);
    QFETCH(bool, closes);
    MdiFixture f;
    f.setNumber(QStringLiteral("Popup"), popup);
    ExplorerMDIForm *child = f.primaryChild();
    MdiFixture::fakeOf(child)->emitToolBar(false);
    QCOMPARE(f.frame()->children().isEmpty(), closes);
    QCOMPARE(f.value(QStringLiteral("1stRun")), closes ? QStringLiteral("1") : QString());
    QVERIFY(f.frame()->isVisible());
}

void TestExplorerMDIForm::newWindowRequest_data()
{
    QTest::addColumn<int>("popup");
    QTest::addColumn<bool>("popupStays");
    QTest::newRow("0 allowed") << 0 << true;
    QTest::newRow("1 auto close") << 1 << false;
}

void TestExplorerMDIForm::newWindowRequest()
{
    QFETCH(int, popup);
    QFETCH(bool, popupStays);

    MdiFixture f;
    f.setNumber(QStringLiteral("Popup"), popup);
    ExplorerMDIForm *primary = f.primaryChild();
    primary->body()->addressBox()->setEditText(QStringLiteral("primary text"));
    ExplorerMDIForm *opener = openMdiChild(f.program());
    FakeWebView *openerView = MdiFixture::fakeOf(opener);
    const QString target = QStringLiteral("http://site.test/popup");

    FakeNewWindowRequest *request = openerView->requestNewWindow(target, true);
    QVERIFY(openerView->registerAsBrowser);
    // The host is the primary child, brought up unchanged: its address text
    // is the history's one line.
    QCOMPARE(f.historyLines(), QStringList {QStringLiteral("primary text")});
    QCOMPARE(MdiFixture::fakeOf(primary)->navigations.size(), 1);
    // The request opened in a new child of the frame, which skipped the home page.
    QCOMPARE(request->openCalls.size(), 1);
    auto *popupView = qobject_cast<FakeWebView *>(request->openCalls[0].target.data());
    QVERIFY(popupView && popupView != openerView && popupView != MdiFixture::fakeOf(primary));
    QCOMPARE(popupView->adopted, QStringList {target});
    QVERIFY(popupView->navigations.isEmpty());
    const QList<ExplorerMDIForm *> children = f.frame()->children();
    QCOMPARE(children.size(), 3);
    QCOMPARE(children.last()->view(), popupView);
    QCOMPARE(f.frame()->activeChild(), children.last());

    // The script popup raises OnToolBar from the event loop.
    QTRY_COMPARE(f.frame()->children().size(), popupStays ? 3 : 2);
    QTest::qWait(20);
    QCOMPARE(f.frame()->children().size(), popupStays ? 3 : 2);
    const QString note = shown(QStringLiteral("Popup closed automatically: ") + target);
    QCOMPARE(MdiFixture::statusOf(opener) == note, !popupStays);
}

void TestExplorerMDIForm::newWindowReloadsClosedPrimary()
{
    MdiFixture f;
    QPointer<ExplorerMDIForm> first = f.primaryChild();
    ExplorerMDIForm *further = openMdiChild(f.program());
    first->close();
    QVERIFY(f.program().primaryMdiChild.isNull());

    MdiFixture::fakeOf(further)->requestNewWindow(QStringLiteral("http://site.test/new"));
    auto *host = qobject_cast<ExplorerMDIForm *>(f.program().primaryMdiChild.data());
    QVERIFY(host && host != first && host != further);
    QCOMPARE(MdiFixture::fakeOf(host)->navigations, QStringList {MdiFixture::home()});
    QCOMPARE(host->mdiArea(), f.frame()->mdiArea());
}

void TestExplorerMDIForm::pageClosingAsks_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes closes") << true;
    QTest::newRow("no keeps the page") << false;
}

void TestExplorerMDIForm::pageClosingAsks()
{
    QFETCH(bool, yes);
    MdiFixture f;
    f.dialogs.answers = {yes ? Dialogs::Answer::Yes : Dialogs::Answer::No};
    ExplorerMDIForm *child = f.primaryChild();

    const bool cancel = MdiFixture::fakeOf(child)->requestClose();
    QCOMPARE(f.dialogs.shown.size(), 1);
    QVERIFY(f.dialogs.shown[0].question);
    QCOMPARE(f.dialogs.shown[0].text, QStringLiteral("This web page trying to close it's,Would you like to ?\n"));
    QCOMPARE(f.dialogs.shown[0].caption, QStringLiteral("Close This Window ?"));
    QCOMPARE(cancel, !yes);
    QCOMPARE(f.frame()->children().isEmpty(), yes);
    QCOMPARE(f.value(QStringLiteral("1stRun")), yes ? QStringLiteral("1") : QString());
}

void TestExplorerMDIForm::closeBoxRunsClosingSteps()
{
    MdiFixture f;
    QPointer<QWidget> configuration = new QWidget;
    QPointer<QWidget> history = new QWidget;
    configuration->show();
    history->show();
    f.program().configurationWindow = configuration;
    f.program().historyWindow = history;
    QPointer<ExplorerMDIForm> child = f.primaryChild();

    // The sub-window's own close, as its close box and system menu run it.
    QVERIFY(child->close());
    QCOMPARE(f.value(QStringLiteral("1stRun")), QStringLiteral("1"));
    QVERIFY(!configuration->isVisible());
    QVERIFY(history->isVisible());
    QVERIFY(f.program().primaryMdiChild.isNull());
    QVERIFY(f.frame()->isVisible() && f.frame()->children().isEmpty());
    QCOMPARE(f.exit.calls, 0);
    QTRY_VERIFY(child.isNull());
}

QTEST_MAIN(TestExplorerMDIForm)
#include "tst_explorermdiform.moc"
