// The review window and its panes with scripted views: the window's and the
// pane's layout rules, the load, and the panes the window lays out.

#include "review/ReviewFixture.h"

class TestReviewLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void windowLayout_data();
    void windowLayout();
    void paneLayout_data();
    void paneLayout();

    void loadSteps();
    void windowLaysOutItsPanes();
};

void TestReviewLayout::windowLayout_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<ReviewPaneRects>("panes");

    QTest::newRow("1000 x 800")
        << 1000 << 800
        << ReviewPaneRects {QRect(0, 50, 500, 350), QRect(500, 50, 500, 350),
                            QRect(0, 450, 500, 350), QRect(500, 450, 500, 350)};
    QTest::newRow("odd sizes round down")
        << 1001 << 801
        << ReviewPaneRects {QRect(0, 50, 500, 350), QRect(500, 50, 500, 350),
                            QRect(0, 450, 500, 350), QRect(500, 450, 500, 350)};
    // Half of 60 less 50 would be negative: the panes keep their height of
    // 70 and still move and take their width.
    QTest::newRow("too low for a height")
        << 1000 << 60
        << ReviewPaneRects {QRect(0, 50, 500, 70), QRect(500, 50, 500, 70),
                            QRect(0, 80, 500, 70), QRect(500, 80, 500, 70)};
    QTest::newRow("minimised")
        << 0 << 0
        << ReviewPaneRects {QRect(0, 50, 0, 70), QRect(0, 50, 0, 70), QRect(0, 50, 0, 70),
                            QRect(0, 50, 0, 70)};
}

void TestReviewLayout::windowLayout()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(ReviewPaneRects, panes);
    const QRect before(7, 7, 70, 70);
    QCOMPARE(layoutReviewWindow({before, before, before, before}, width, height), panes);
}

void TestReviewLayout::paneLayout_data()
{
    QTest::addColumn<int>("runs");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QRect>("addressBox");
    QTest::addColumn<QRect>("webView");
    QTest::addColumn<QRect>("progressBar");

    // The view starts at the left edge: its first width leaves 100 to the
    // right of where it then ends, from the second on it keeps 100 free.
    QTest::newRow("first run") << 1 << 6000 << 4000 << QRect(4055, 0, 1820, 330)
                               << QRect(120, 345, 5900, 3060) << QRect(120, 3400, 5900, 105);
    QTest::newRow("later runs") << 3 << 6000 << 4000 << QRect(4055, 0, 1820, 330)
                                << QRect(120, 345, 5780, 3060) << QRect(120, 3400, 5780, 105);
    // Too narrow for the box and too low for the view: those keep their size.
    QTest::newRow("tiny pane") << 1 << 3000 << 500 << QRect(4055, 0, 7935, 330)
                               << QRect(120, 345, 2900, 9380) << QRect(120, -100, 2900, 105);
}

void TestReviewLayout::paneLayout()
{
    QFETCH(int, runs);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QRect, addressBox);
    QFETCH(QRect, webView);
    QFETCH(QRect, progressBar);

    BrowserGeometry g = reviewPaneDesign();
    const BrowserGeometry design = g;
    for (int i = 0; i < runs; ++i)
        g = layoutReviewPane(g, width, height);
    QCOMPARE(g.addressBox, addressBox);
    QCOMPARE(g.webView, webView);
    QCOMPARE(g.progressBar, progressBar);
    // The view ends 595 above the pane's bottom, the bar on the status bar.
    if (webView.height() != design.webView.height())
        QCOMPARE(height - (g.webView.top() + g.webView.height()), 595);
    QCOMPARE(g.progressBar.top() + g.progressBar.height(), height - g.statusHeight);
    QCOMPARE(g.buttons, design.buttons);
    QCOMPARE(g.toolbarHeight, 345);
}

void TestReviewLayout::loadSteps()
{
    ReviewFixture f;
    writeHistory(f.program(), "http://a.test/\r\nhttp://b.test/\r\n");
    ReviewWindow *window = f.open();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), caption);
    QVERIFY(window->isVisible());
    QVERIFY(window->isMaximized());
    QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(!window->windowIcon().isNull());
    QVERIFY(!window->parentWidget());

    for (int i = 0; i < ReviewPaneCount; ++i) {
        ReviewPane *pane = window->pane(i);
        QCOMPARE(pane->objectName(), QStringLiteral("CTL_REVIEW1(%1)").arg(i));
        QCOMPARE(window->findChild<ReviewPane *>(pane->objectName()), pane);
        FakeWebView *view = viewOf(pane);
        // Each pane asked for its own start page, and the box holds it.
        QCOMPARE(view->navigations, QStringList {StartPages[i]});
        QCOMPARE(pane->SetNavURL(), StartPages[i]);
        // The history file is not read as the pane loads.
        QVERIFY(itemsOf(*pane->addressBox()).isEmpty());
        QVERIFY(!view->addressBar && !view->fullScreen && !view->menuBar);
        QVERIFY(view->silent && !view->registerAsBrowser && !view->registerAsDropTarget);
        QCOMPARE(statusOf(pane), QStringLiteral(" Loading status : ..."));
        QCOMPARE(pane->findChild<QLabel *>(QStringLiteral("LBL_REVIEWNAME"))->parentWidget(),
                 pane->toolbarPanel());
    }
    // Start pages reach neither the history file nor the program's flag.
    QCOMPARE(f.historyLines().size(), 2);
    QVERIFY(!f.program().navigationSeen());
    QVERIFY(!f.program().windows().isOpen(WindowRegistry::Slot::PrimaryExplorer) && !f.program().windows().isOpen(WindowRegistry::Slot::PrimaryMdiChild));

    // One window for the program: showing it again brings up the same one.
    QCOMPARE(f.open(), window);
    QCOMPARE(viewOf(window->pane(0))->navigations.size(), 1);
}

void TestReviewLayout::windowLaysOutItsPanes()
{
    ReviewFixture f;
    ReviewWindow *window = f.openActive();
    QVERIFY(window);
    window->showNormal();
    window->resize(1000, 760);
    QTRY_COMPARE(window->size(), QSize(1000, 760));

    const QSize inner = Twips::fromPixels(window, window->size());
    const ReviewPaneRects units = layoutReviewWindow({}, inner.width(), inner.height());
    for (int i = 0; i < ReviewPaneCount; ++i) {
        ReviewPane *pane = window->pane(i);
        QCOMPARE(pane->geometry(), Twips::toPixels(window, units[std::size_t(i)]));
        QCOMPARE(pane->SetReviewName(), QStringLiteral("    Review : %1").arg(i + 1));
        QLabel *name = pane->nameLabel();
        QCOMPARE(name->text(), pane->SetReviewName());
        QCOMPARE(name->pos(), QPoint(0, Twips::toPixelsY(pane, 45)));
        QCOMPARE(name->size(), name->sizeHint());
        QVERIFY(name->font().bold());
        QCOMPARE(name->palette().color(QPalette::WindowText), QColor(0, 192, 192));
        // Laid out for its size: a further reviewResize changes nothing.
        const BrowserGeometry laidOut = pane->geometryUnits();
        QCOMPARE(laidOut.webView.left(), 120);
        pane->reviewResize();
        QCOMPARE(pane->geometryUnits(), laidOut);
    }
}

QTEST_MAIN(TestReviewLayout)
#include "tst_reviewlayout.moc"
