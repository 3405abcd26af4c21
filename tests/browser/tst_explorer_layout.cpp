#include "browser/BrowserLayout.h"

#include <QtTest>

class TestExplorerLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void resizeRules_data();
    void resizeRules();
    void restoringAfterMinimiseLaysOutAgain();
    void viewWidthUsesItsCurrentLeft();
    void buttonsAndGoButtonKeepTheirPlaces();
    void findBarTakesTheTopOfThePage_data();
    void findBarTakesTheTopOfThePage();
};

void TestExplorerLayout::resizeRules_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QRect>("addressBox");
    QTest::addColumn<QRect>("webView");
    QTest::addColumn<QRect>("progressBar");

    // Design client area: the view keeps 120 on both sides, ends 750 above
    // the bottom; the bar sits 60 under it and 90 above the status bar.
    QTest::newRow("design size") << 11955 << 8310 << QRect(2615, 120, 9215, 330)
                                 << QRect(120, 585, 11715, 6975)
                                 << QRect(120, 7620, 11715, 105);
    QTest::newRow("wide") << 30000 << 15000 << QRect(2615, 120, 27260, 330)
                          << QRect(120, 585, 29760, 13665) << QRect(120, 14310, 29760, 105);
    // Too small for the address box and the view's height: those rules are
    // skipped, the others still run (the bar's top may go negative).
    QTest::newRow("tiny") << 500 << 300 << QRect(2615, 120, 7935, 330)
                          << QRect(120, 585, 260, 6495) << QRect(120, -390, 260, 105);
    QTest::newRow("minimised") << 0 << 0 << QRect(2615, 120, 7935, 330)
                               << QRect(120, 585, 9735, 6495) << QRect(120, -690, 9735, 105);
    // A rule that gives exactly zero is applied.
    QTest::newRow("zero widths") << 2740 << 1335 << QRect(2615, 120, 0, 330)
                                 << QRect(120, 585, 2500, 0) << QRect(120, 645, 2500, 105);
    QTest::newRow("one below zero") << 2739 << 1334 << QRect(2615, 120, 7935, 330)
                                    << QRect(120, 585, 2499, 6495) << QRect(120, 644, 2499, 105);
    QTest::newRow("view just vanishes") << 239 << 8310 << QRect(2615, 120, 7935, 330)
                                        << QRect(120, 585, 9735, 6975)
                                        << QRect(120, 7620, 9735, 105);
}

void TestExplorerLayout::resizeRules()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QRect, addressBox);
    QFETCH(QRect, webView);
    QFETCH(QRect, progressBar);

    const BrowserGeometry g = layoutExplorer(explorerDesign(), width, height);
    QCOMPARE(g.addressBox, addressBox);
    QCOMPARE(g.webView, webView);
    QCOMPARE(g.progressBar, progressBar);
}

void TestExplorerLayout::restoringAfterMinimiseLaysOutAgain()
{
    const BrowserGeometry direct = layoutExplorer(explorerDesign(), 14000, 9000);
    BrowserGeometry g = layoutExplorer(explorerDesign(), 14000, 9000);
    g = layoutExplorer(g, 0, 0);
    g = layoutExplorer(g, 300, 200);
    g = layoutExplorer(g, 14000, 9000);
    QCOMPARE(g, direct);
}

void TestExplorerLayout::viewWidthUsesItsCurrentLeft()
{
    // A view designed at the left edge (the MDI child's) reaches the right
    // edge on the first resize and keeps 120 on both sides from the next.
    BrowserGeometry g = explorerDesign();
    g.webView = QRect(0, 960, 11655, 7095);
    g = layoutExplorer(g, 12000, 9000);
    QCOMPARE(g.webView, QRect(120, 585, 11880, 7665));
    QCOMPARE(g.progressBar.width(), 11880);
    g = layoutExplorer(g, 12000, 9000);
    QCOMPARE(g.webView, QRect(120, 585, 11760, 7665));
}

void TestExplorerLayout::buttonsAndGoButtonKeepTheirPlaces()
{
    const BrowserGeometry design = explorerDesign();
    const BrowserGeometry g = layoutExplorer(design, 20000, 12000);
    QCOMPARE(g.buttons, design.buttons);
    QCOMPARE(g.goButton, QRect(10680, 120, 375, 330));
    QCOMPARE(g.bookmark(), QRect(2040, 120, 375, 375));
    QCOMPARE(g.toolbarHeight, 585);
    QCOMPARE(g.statusHeight, 495);
}

QTEST_APPLESS_MAIN(TestExplorerLayout)
#include "tst_explorer_layout.moc"

void TestExplorerLayout::findBarTakesTheTopOfThePage_data()
{
    QTest::addColumn<QRect>("webView");
    QTest::addColumn<int>("barHeight");
    QTest::addColumn<QRect>("bar");
    QTest::addColumn<QRect>("viewAfter");

    QTest::newRow("design size") << QRect(120, 585, 11715, 6975) << 420
                                 << QRect(120, 585, 11715, 420) << QRect(120, 1005, 11715, 6555);
    QTest::newRow("exactly the bar") << QRect(120, 585, 2500, 420) << 420
                                     << QRect(120, 585, 2500, 420) << QRect(120, 1005, 2500, 0);
    // A page lower than the bar keeps no height, never a negative one.
    QTest::newRow("lower than the bar") << QRect(120, 585, 2500, 100) << 420
                                        << QRect(120, 585, 2500, 420) << QRect(120, 1005, 2500, 0);
}

void TestExplorerLayout::findBarTakesTheTopOfThePage()
{
    QFETCH(QRect, webView);
    QFETCH(int, barHeight);
    QFETCH(QRect, bar);
    QFETCH(QRect, viewAfter);

    const FindBarPlace place = placeFindBar(webView, barHeight);
    QCOMPARE(place.bar, bar);
    QCOMPARE(place.webView, viewAfter);
}
