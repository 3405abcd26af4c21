// The browser body's find bar and the full screen a page asks for, in each
// of the three twins, from the keyboard.

#include "browser/BodyKeysFixture.h"

// Qt Test runs each slot over the rows of the slot with the same name and _data after it. The find
// bar tests take one row for each twin, while fullScreen takes a row for each twin and each way of
// leaving. Every row builds its own Fixture, so no focus, count or recorded call passes from one
// row to the next.
class TestFindAndFullScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void findBar_data() { twinRows(); }
    void findBar();
    void findBarLeavesTheDesignPlacesWhenClosed_data() { twinRows(); }
    void findBarLeavesTheDesignPlacesWhenClosed();

    void fullScreen_data();
    void fullScreen();
};

void TestFindAndFullScreen::findBar()
{
    QFETCH(Twin, twin);
    Fixture f(twin);
    QVERIFY(f.open());
    FakeWebView *view = f.view();
    FindBar *bar = f.body->findBar();
    // Reads the list anew at each call, so it gives the newest find. At least one find must have
    // been recorded before it is used.
    const auto last = [view] { return view->findCalls.last(); };

    press(f.page(), Qt::CTRL | Qt::Key_F);
    QVERIFY(bar->isVisible());
    QCOMPARE(QApplication::focusWidget(), bar->field());

    // Finds as the text is typed, without regard to case.
    view->findResult = {1, 3};
    // The keys go in one at a time, so the checks below look at the last search, the one for the
    // whole word. The fake's answer is set beforehand because a search may start with the first
    // letter.
    QTest::keyClicks(bar->field(), QStringLiteral("needle"));
    QCOMPARE(last().text, QStringLiteral("needle"));
    QVERIFY(!last().backward && !last().caseSensitive);
    QTRY_COMPARE(bar->countText(), QStringLiteral("1 of 3"));

    const struct {
        QKeyCombination key;
        bool backward;
        const char *count;
    } steps[] = {
        {QKeyCombination(Qt::Key_Return), false, "2 of 3"},
        {QKeyCombination(Qt::Key_Enter), false, "3 of 3"},
        {Qt::SHIFT | Qt::Key_Return, true, "2 of 3"},
        {QKeyCombination(Qt::Key_F3), false, "3 of 3"},
        {Qt::SHIFT | Qt::Key_F3, true, "2 of 3"},
    };
    // The expected text also supplies the fake's answer: "2 of 3" begins with the digit 2, so the
    // view reports {2, 3}. This works only while the match number has one digit.
    for (const auto &step : steps) {
        const qsizetype calls = view->findCalls.size();
        const QString count = QString::fromLatin1(step.count);
        view->findResult = {count.front().digitValue(), 3};
        press(bar->field(), step.key);
        // Exactly one search for each key: a key handled by both the field and the window would
        // make two.
        QCOMPARE(view->findCalls.size(), calls + 1);
        QCOMPARE(last().text, QStringLiteral("needle"));
        QCOMPARE(last().backward, step.backward);
        QTRY_COMPARE(bar->countText(), count);
    }

    // Set before the box is ticked, because ticking it searches again by itself; no other key is
    // pressed before the checks.
    view->findResult = {0, 0};
    // Alt+C, the box's access key, from the field.
    press(bar->field(), Qt::ALT | Qt::Key_C);
    QTRY_VERIFY(bar->findChild<QCheckBox *>(QStringLiteral("CHK_MATCHCASE"))->isChecked());
    QVERIFY(last().caseSensitive);
    QTRY_COMPARE(bar->countText(), QStringLiteral("No matches"));
    // Another page: the count was the last one's.
    view->loadPage(QStringLiteral("http://site.test/b"));
    // Compared without waiting: the old count must be gone by the time the load call returns.
    QCOMPARE(bar->countText(), QString());
    QVERIFY(bar->isVisible());
    // So too after a load that failed or was stopped half-way.
    view->findResult = {1, 4};
    // A fresh search puts a count back, so that the empty text after the failed load proves
    // something.
    press(bar->field(), QKeyCombination(Qt::Key_Return));
    QTRY_COMPARE(bar->countText(), QStringLiteral("1 of 4"));
    view->failLoad(QStringLiteral("http://gone.test/"));
    QCOMPARE(bar->countText(), QString());
    bar->field()->setFocus();

    // Esc closes the bar, takes the marks off the page and gives it the focus.
    const int stops = view->stopCount;
    // Pressed with the focus in the field, so the focus check below sees it really move to the
    // page.
    press(bar->field(), QKeyCombination(Qt::Key_Escape));
    QVERIFY(!bar->isVisible());
    // The marks are cleared by a search for an empty text, which is therefore the last call
    // recorded.
    QCOMPARE(last().text, QString());
    QCOMPARE(QApplication::focusWidget(), f.page());
    // Esc in the bar must not also stop the page's loading.
    QCOMPARE(view->stopCount, stops);
}

void TestFindAndFullScreen::findBarLeavesTheDesignPlacesWhenClosed()
{
    QFETCH(Twin, twin);
    Fixture f(twin);
    QVERIFY(f.open());
    const QList<QWidget *> others {f.body->toolbarPanel(), f.body->addressBox(),
                                   f.body->progressBar(), f.body->statusBar()};
    // Taken while the bar is still closed; both comparisons at the end depend on that.
    QList<QRect> before;
    for (QWidget *w : others)
        before << w->geometry();
    const QRect page = f.page()->geometry();

    f.body->openFind();
    const QRect bar = f.body->findBar()->geometry();
    // Under the toolbar, across the page, which gives up its top to it.
    QCOMPARE(bar.top(), page.top());
    QCOMPARE(bar.left(), page.left());
    QCOMPARE(bar.width(), page.width());
    // QRect::bottom() is the last row inside the rectangle, hence the 1: a bar with top 39 and
    // height 28 ends at row 66, and the page starts at 67.
    QCOMPARE(f.page()->geometry().top(), bar.bottom() + 1);
    // The bottom stays put, so the page is made lower and not pushed down.
    QCOMPARE(f.page()->geometry().bottom(), page.bottom());
    QVERIFY(f.body->toolbarPanel()->geometry().bottom() < bar.top());

    f.body->findBar()->dismiss();
    QCOMPARE(f.page()->geometry(), page);
    for (int i = 0; i < others.size(); ++i)
        QCOMPARE(others[i]->geometry(), before[i]);
}

void TestFindAndFullScreen::fullScreen_data()
{
    QTest::addColumn<Twin>("twin");
    QTest::addColumn<bool>("byEsc");
    // The twin is the first column, so the function adds only the second one, byEsc.
    addForEachTwin("Esc", [](QTestData &data) { data << true; });
    addForEachTwin("the page leaves", [](QTestData &data) { data << false; });
}

void TestFindAndFullScreen::fullScreen()
{
    QFETCH(Twin, twin);
    QFETCH(bool, byEsc);
    Fixture f(twin);
    QVERIFY(f.open());
    // The window must start maximised, or the check after leaving could not tell a restored state
    // from a plain one.
    QVERIFY(f.window->isMaximized());
    // The open bar has to be hidden and brought back with the other controls, and the page's place
    // is measured below it.
    f.body->openFind();
    f.page()->setFocus();

    // The window's own controls and those beside the page.
    QList<QWidget *> beside {f.body->toolbarPanel(), f.body->progressBar(), f.body->statusBar(),
                             f.body->findBar()};
    if (QMenuBar *bar = f.menuBar())
        beside << bar;
    if (twin == Twin::Mdi)
        beside << f.frameOf()->toolbar();
    if (twin == Twin::Review) {
        for (BrowserBody *pane : f.window->findChildren<BrowserBody *>()) {
            if (pane != f.body)
                beside << pane;
        }
    }
    // Everything must be visible first, otherwise finding it hidden later would prove nothing.
    for (QWidget *w : beside)
        QVERIFY2(w->isVisible(), qPrintable(w->objectName()));
    const QRect page = f.page()->geometry();

    QVERIFY(f.view()->requestFullScreen(true));
    QTRY_VERIFY(isFullScreen(f.window));
    for (QWidget *w : beside)
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    // The page alone, over the whole window.
    QTRY_COMPARE(f.page()->mapTo(f.window, QPoint(0, 0)), QPoint(0, 0));
    QTRY_COMPARE(f.page()->size(), f.window->size());

    if (byEsc) {
        press(f.page(), QKeyCombination(Qt::Key_Escape));
        // Esc asks the view once to leave full screen, and does not count as the key that stops
        // loading.
        QCOMPARE(f.view()->exitFullScreenCalls, 1);
        QCOMPARE(f.view()->stopCount, 0);
    } else {
        f.view()->requestFullScreen(false);
    }
    QTRY_VERIFY(!isFullScreen(f.window));
    QVERIFY(f.window->isMaximized());
    for (QWidget *w : beside)
        QVERIFY2(w->isVisible(), qPrintable(w->objectName()));
    QTRY_COMPARE(f.page()->geometry(), page);
    // In the MDI twin the child inside the frame must be maximised again too, not just the frame.
    if (twin == Twin::Mdi)
        QVERIFY(f.body->parentWidget()->isMaximized());
}

QTEST_MAIN(TestFindAndFullScreen)
#include "tst_findandfullscreen.moc"
