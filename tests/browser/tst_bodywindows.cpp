// The browser body in each twin and the windows around it: the popup rule,
// a page's new-window requests, the closing steps, a page that closes
// itself and one that quits.

#include "browser/BodyTwins.h"

class TestBodyWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void popupRule_data();
    void popupRule();
    void newWindowRequest_data();
    void newWindowRequest();
    void popupNoteOutlastsOpenerLoad_data() { twinRows(); }
    void popupNoteOutlastsOpenerLoad();
    void newWindowReloadsClosedPrimary_data();
    void newWindowReloadsClosedPrimary();

    void closeRunsClosingSteps_data();
    void closeRunsClosingSteps();
    void pageClosingAsks_data();
    void pageClosingAsks();
    void quit_data();
    void quit();
    void windowOpenedOnlyForDownloadCloses_data();
    void windowOpenedOnlyForDownloadCloses();
};

void TestBodyWindows::popupRule_data()
{
    twinColumn();
    QTest::addColumn<QString>("popup"); // empty: absent
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("blanks");
    const auto add = [](const char *row, const QString &popup, bool applies) {
        addCase(QLatin1String(row), [&](QTestData &data, const TwinKind &kind) {
            data << popup << (applies && !kind.closesInPlace) << (applies && kind.closesInPlace);
        });
    };
    add("absent", QString(), false);
    add("0 allowed", QStringLiteral("0"), false);
    add("1 auto close", QStringLiteral("1"), true);
    add("2 ignore", QStringLiteral("2"), false);
    add("not a number", QStringLiteral("one"), false);
}

void TestBodyWindows::popupRule()
{
    QFETCH(Twin, twin);
    QFETCH(QString, popup);
    QFETCH(bool, closes);
    QFETCH(bool, blanks);

    TwinFixture f(twin);
    if (popup == QLatin1String("one"))
        f.setText(QStringLiteral("Popup"), popup);
    else if (!popup.isEmpty())
        f.setNumber(QStringLiteral("Popup"), popup.toInt());
    QPointer<QWidget> window = f.open();
    QPointer<FakeWebView> view = TwinFixture::viewOf(window);
    view->locationUrl = QStringLiteral("http://site.test/x");
    const QString status = TwinFixture::statusOf(window);
    view->emitToolBar(false);
    QCOMPARE(!isOpen(window), closes);
    QCOMPARE(f.value(QStringLiteral("1stRun")), closes ? QStringLiteral("1") : QString());
    if (closes)
        return;
    QCOMPARE(view->navigations.last() == QLatin1String("about:blank"), blanks);
    QCOMPARE(TwinFixture::statusOf(window),
             blanks ? shown(PageClosedNote + view->locationUrl) : status);
}

void TestBodyWindows::newWindowRequest_data()
{
    twinColumn();
    QTest::addColumn<int>("popup");
    QTest::addColumn<bool>("popupStays");
    QTest::addColumn<bool>("fromPrimary"); // else from a further window
    QTest::addColumn<bool>("opensBesideOpener");
    for (bool fromPrimary : {true, false}) {
        const QString from = fromPrimary ? QStringLiteral(", from the primary")
                                         : QStringLiteral(", from a further window");
        const auto add = [&](const char *row, int popup, bool popupStays) {
            addCase(QLatin1String(row) + from, [&](QTestData &data, const TwinKind &kind) {
                data << popup << popupStays << fromPrimary << kind.framed;
            }, true);
        };
        add("0 allowed", 0, true);
        add("1 auto close", 1, false);
        add("2 ignore", 2, true);
    }
}

void TestBodyWindows::newWindowRequest()
{
    QFETCH(Twin, twin);
    QFETCH(int, popup);
    QFETCH(bool, popupStays);
    QFETCH(bool, fromPrimary);
    QFETCH(bool, opensBesideOpener);

    TwinFixture f(twin);
    f.setNumber(QStringLiteral("Popup"), popup);
    QWidget *primary = f.open();
    TwinFixture::boxOf(primary)->setEditText(QStringLiteral("primary text"));
    QWidget *opener = fromPrimary ? primary : f.openFurther();
    FakeWebView *openerView = TwinFixture::viewOf(opener);
    const QString target = QStringLiteral("http://site.test/popup");

    FakeNewWindowRequest *request = openerView->requestNewWindow(target, true);
    QVERIFY(openerView->registerAsBrowser);
    // The host is the primary window, brought up unchanged: its address text
    // is the history's one line.
    QCOMPARE(f.primarySlot(), primary);
    QCOMPARE(f.historyLines(), QStringList {QStringLiteral("primary text")});
    QCOMPARE(TwinFixture::viewOf(primary)->navigations.size(), 1);
    // The request opened, without Ctrl held, in a new window of the twin's
    // kind, which did not go to the home page.
    QCOMPARE(request->openCalls.size(), 1);
    QVERIFY(!request->openCalls[0].ctrlHeld);
    auto *popupView = qobject_cast<FakeWebView *>(request->openCalls[0].target.data());
    QVERIFY(popupView && popupView != openerView && popupView != TwinFixture::viewOf(primary));
    QCOMPARE(popupView->adopted, QStringList {target});
    QVERIFY(popupView->navigations.isEmpty());
    QPointer<QWidget> popupWindow = TwinFixture::windowOf(popupView);
    QVERIFY(popupWindow && popupWindow != opener && popupWindow->isVisible());
    QCOMPARE(popupWindow->window() == opener->window(), opensBesideOpener);
    QCOMPARE(f.openWindows().size(), fromPrimary ? 2 : 3);
    QVERIFY(f.openWindows().contains(popupWindow));

    // The script popup raises onToolBar from the event loop.
    QTRY_COMPARE(isOpen(popupWindow), popupStays);
    QTest::qWait(20);
    QCOMPARE(isOpen(popupWindow), popupStays);
    QCOMPARE(f.openWindows().size(), (fromPrimary ? 2 : 3) - (popupStays ? 0 : 1));
    QVERIFY(opener->isVisible());
    const QString note = shown(QStringLiteral("Popup closed automatically: ") + target);
    QCOMPARE(TwinFixture::statusOf(opener) == note, !popupStays);
}

void TestBodyWindows::popupNoteOutlastsOpenerLoad()
{
    // A page that opens its popup while loading: the end of its own load
    // must not wipe out the word that the popup was closed.
    QFETCH(Twin, twin);
    TwinFixture f(twin);
    f.setNumber(QStringLiteral("Popup"), 1);
    QWidget *opener = f.open();
    FakeWebView *view = TwinFixture::viewOf(opener);
    const QString target = QStringLiteral("http://site.test/ad");
    const QString note = shown(QStringLiteral("Popup closed automatically: ") + target);

    view->emitProgress(40, 100);
    view->requestNewWindow(target, true);
    QTRY_COMPARE(TwinFixture::statusOf(opener), note);
    view->emitProgress(-1, 100);
    view->emitStatusText(QStringLiteral("Done"));
    view->emitDownloadComplete();
    view->emitDocumentComplete();
    QCOMPARE(TwinFixture::statusOf(opener), note);

    // The next page's end shows its own text again.
    view->loadPage(QStringLiteral("http://site.test/next"), QStringLiteral("Next"));
    QCOMPARE(TwinFixture::statusOf(opener), shown(QStringLiteral("Next - Brindlemar 8")));
}

void TestBodyWindows::newWindowReloadsClosedPrimary_data()
{
    twinColumn();
    QTest::addColumn<bool>("opensBesideOpener");
    addCase(QString(), [](QTestData &row, const TwinKind &kind) { row << kind.framed; }, true);
}

void TestBodyWindows::newWindowReloadsClosedPrimary()
{
    QFETCH(Twin, twin);
    QFETCH(bool, opensBesideOpener);

    TwinFixture f(twin);
    writeHistory(f.program(), "http://a.test/\r\n");
    QPointer<QWidget> first = f.open();
    QWidget *further = f.openFurther();
    TwinFixture::boxOf(further)->setEditText(QStringLiteral("further text"));
    first->close();
    QVERIFY(!f.primarySlot());

    TwinFixture::viewOf(further)->requestNewWindow(QStringLiteral("http://site.test/new"));
    QWidget *host = f.primarySlot();
    QVERIFY(host && host != first && host != further);
    QVERIFY(host->isVisible());
    QCOMPARE(host->window() == further->window(), opensBesideOpener);
    QCOMPARE(TwinFixture::viewOf(host)->navigations, QStringList {Home});
    // One line, the new host's address text as its load left it.
    const QString hostText = TwinFixture::boxOf(host)->currentText();
    QVERIFY(hostText != QLatin1String("further text"));
    QCOMPARE(f.historyLines(), (QStringList {QStringLiteral("http://a.test/"), hostText}));
}

void TestBodyWindows::closeRunsClosingSteps_data()
{
    twinColumn();
    QTest::addColumn<bool>("closingSteps");
    addCase(QString(), [](QTestData &row, const TwinKind &kind) { row << kind.runsClosingSteps; });
}

void TestBodyWindows::closeRunsClosingSteps()
{
    QFETCH(Twin, twin);
    QFETCH(bool, closingSteps);
    TwinFixture f(twin);
    QPointer<QWidget> configuration = new QWidget;
    QPointer<QWidget> history = new QWidget;
    configuration->show();
    history->show();
    f.program().windows().setWindow(WindowRegistry::Slot::Configuration, configuration);
    f.program().windows().setWindow(WindowRegistry::Slot::History, history);

    QPointer<QWidget> window = f.open();
    f.closeByUser(window);
    QVERIFY(!isOpen(window));
    QCOMPARE(f.value(QStringLiteral("1stRun")), closingSteps ? QStringLiteral("1") : QString());
    QCOMPARE(configuration->isVisible(), !closingSteps);
    QVERIFY(history->isVisible());
    // The primary slot is free at once, before the window's deletion runs.
    QVERIFY(!f.primarySlot());
    QCOMPARE(f.exit.calls, 0);
    QTRY_VERIFY(window.isNull());
}

void TestBodyWindows::pageClosingAsks_data()
{
    twinColumn();
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("blanks");
    addCase(QStringLiteral("yes closes"), [](QTestData &row, const TwinKind &kind) {
        row << true << kind.closesInPlace;
    });
    addCase(QStringLiteral("no keeps the page"), [](QTestData &row, const TwinKind &) {
        row << false << false;
    });
}

void TestBodyWindows::pageClosingAsks()
{
    QFETCH(Twin, twin);
    QFETCH(bool, yes);
    QFETCH(bool, blanks);
    const bool closes = yes && !blanks;

    TwinFixture f(twin);
    f.dialogs.answers = {yes ? Dialogs::Answer::Yes : Dialogs::Answer::No};
    QPointer<QWidget> window = f.open();
    QPointer<FakeWebView> view = TwinFixture::viewOf(window);
    view->locationUrl = QStringLiteral("http://site.test/x");

    const bool cancel = view->requestClose();
    QCOMPARE(f.dialogs.shown.size(), 1);
    const RecordingDialogs::Shown &asked = f.dialogs.shown.first();
    QVERIFY(asked.question);
    QCOMPARE(asked.text, QStringLiteral("This web page trying to close it's,Would you like to ?\n"));
    QCOMPARE(asked.caption, QStringLiteral("Close This Window ?"));
    QCOMPARE(asked.icon, Dialogs::Icon::Question);
    QCOMPARE(cancel, !yes);
    QCOMPARE(isOpen(window), !closes);
    QCOMPARE(f.value(QStringLiteral("1stRun")), closes ? QStringLiteral("1") : QString());
    if (closes)
        return;
    QCOMPARE(view->navigations.last() == QLatin1String("about:blank"), blanks);
    if (blanks)
        QCOMPARE(TwinFixture::statusOf(window), shown(PageClosedNote + view->locationUrl));
}

void TestBodyWindows::quit_data()
{
    twinColumn();
    QTest::addColumn<bool>("quitCloses");
    addCase(QString(), [](QTestData &row, const TwinKind &kind) { row << kind.quitCloses; });
}

void TestBodyWindows::quit()
{
    QFETCH(Twin, twin);
    QFETCH(bool, quitCloses);

    TwinFixture f(twin);
    QPointer<QWidget> window = f.open();
    TwinFixture::viewOf(window)->emitQuit();
    QCOMPARE(!isOpen(window), quitCloses);
    QCOMPARE(f.openWindows().size(), quitCloses ? 0 : 1);
    QCOMPARE(f.value(QStringLiteral("1stRun")), quitCloses ? QStringLiteral("1") : QString());
}

void TestBodyWindows::windowOpenedOnlyForDownloadCloses_data()
{
    twinColumn();
    QTest::addColumn<bool>("closes");
    addCase(QString(), [](QTestData &row, const TwinKind &kind) { row << kind.ownWindow; });
}

void TestBodyWindows::windowOpenedOnlyForDownloadCloses()
{
    QFETCH(Twin, twin);
    QFETCH(bool, closes);

    TwinFixture f(twin);
    QPointer<QWidget> window = f.open();
    TwinFixture::viewOf(window)->emitOpenedOnlyForDownload();
    QCOMPARE(!isOpen(window), closes);
    QCOMPARE(f.openWindows().size(), closes ? 0 : 1);
}

QTEST_MAIN(TestBodyWindows)
#include "tst_bodywindows.moc"
