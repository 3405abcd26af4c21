// How the MDI frame arranges its children: the tiling and cascading rules,
// the "Sort Window" toggle and the arrange menu's items.

#include "MdiFixture.h"

#include "mdi/MdiLayout.h"
#include "mdi/MdiToolbar.h"

#include <QAction>
#include <QCheckBox>
#include <QMdiSubWindow>
#include <QToolButton>
#include <QtTest>

namespace {

// Every child the area's full width, stacked top to bottom, equal heights.
void verifyTiled(MdiFrame *frame)
{
    const QList<MdiBrowserChild *> children = frame->children();
    const QRect area = frame->mdiArea()->viewport()->rect();
    const int height = area.height() / int(children.size());
    QVERIFY(height > 0);
    for (int i = 0; i < int(children.size()); ++i) {
        QVERIFY(!children[i]->isMaximized());
        QCOMPARE(children[i]->geometry(), QRect(0, i * height, area.width(), height));
    }
}

// Cascaded as a desktop does: from the bottom of the stack up, each child one
// caption lower and further right than the one under it, each large enough to
// show its page and wholly inside the area, the active one in front.
void verifyCascaded(MdiFrame *frame)
{
    const QList<QMdiSubWindow *> stacked = frame->mdiArea()->subWindowList(QMdiArea::StackingOrder);
    const QRect area = frame->mdiArea()->viewport()->rect();
    QVERIFY(stacked.size() > 1);
    QCOMPARE(stacked.last(), frame->mdiArea()->activeSubWindow());
    for (int i = 0; i < int(stacked.size()); ++i) {
        const QRect place = stacked[i]->geometry();
        QVERIFY(!stacked[i]->isMaximized() && !stacked[i]->isMinimized());
        QVERIFY2(area.contains(place) && place.width() * 2 >= area.width()
                     && place.height() * 2 >= area.height(),
                 qPrintable(QStringLiteral("child %1 at %2,%3 %4x%5 in %6x%7").arg(i)
                                .arg(place.x()).arg(place.y()).arg(place.width())
                                .arg(place.height()).arg(area.width()).arg(area.height())));
        if (i == 0)
            continue;
        // The page starts under the caption the child draws.
        const int caption = stacked[i - 1]->widget()->y();
        QVERIFY(caption > 0);
        QCOMPARE(place.topLeft() - stacked[i - 1]->pos(), QPoint(caption, caption));
    }
}

} // namespace

class TestMdiArrange : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tileHorizontallyRule();
    void cascadeRule_data();
    void cascadeRule();
    void sortWindowToggles();
    void arrangeItems_data();
    void arrangeItems();
};

void TestMdiArrange::tileHorizontallyRule()
{
    QCOMPARE(tileHorizontally(QRect(0, 0, 800, 600), 3),
             (QList<QRect> {QRect(0, 0, 800, 200), QRect(0, 200, 800, 200), QRect(0, 400, 800, 200)}));
    // What does not divide evenly stays free at the bottom.
    QCOMPARE(tileHorizontally(QRect(0, 0, 800, 601), 2),
             (QList<QRect> {QRect(0, 0, 800, 300), QRect(0, 300, 800, 300)}));
    QVERIFY(tileHorizontally(QRect(0, 0, 800, 600), 0).isEmpty());
}

void TestMdiArrange::cascadeRule_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("step");
    QTest::addColumn<QList<QRect>>("places");

    QTest::newRow("three, two thirds each, one step apart")
        << QRect(0, 0, 900, 600) << 3 << 20
        << QList<QRect> {QRect(0, 0, 600, 400), QRect(20, 20, 600, 400), QRect(40, 40, 600, 400)};
    QTest::newRow("from the area's own corner")
        << QRect(10, 30, 901, 602) << 2 << 22
        << QList<QRect> {QRect(10, 30, 600, 401), QRect(32, 52, 600, 401)};
    QTest::newRow("one")
        << QRect(0, 0, 300, 300) << 1 << 25 << QList<QRect> {QRect(0, 0, 200, 200)};
    // 100 pixels of room: the fifth ends exactly on the edges, the sixth
    // would leave the area and starts again at the top-left.
    QTest::newRow("wraps past the bottom-right")
        << QRect(0, 0, 300, 300) << 7 << 25
        << QList<QRect> {QRect(0, 0, 200, 200),   QRect(25, 25, 200, 200), QRect(50, 50, 200, 200),
                         QRect(75, 75, 200, 200), QRect(100, 100, 200, 200), QRect(0, 0, 200, 200),
                         QRect(25, 25, 200, 200)};
    QTest::newRow("wraps at the nearer edge")
        << QRect(0, 0, 900, 300) << 4 << 50
        << QList<QRect> {QRect(0, 0, 600, 200), QRect(50, 50, 600, 200), QRect(100, 100, 600, 200),
                         QRect(0, 0, 600, 200)};
    QTest::newRow("a step larger than the room")
        << QRect(0, 0, 300, 300) << 2 << 150
        << QList<QRect> {QRect(0, 0, 200, 200), QRect(0, 0, 200, 200)};
    QTest::newRow("no step")
        << QRect(0, 0, 300, 300) << 2 << 0
        << QList<QRect> {QRect(0, 0, 200, 200), QRect(0, 0, 200, 200)};
    QTest::newRow("none") << QRect(0, 0, 900, 600) << 0 << 20 << QList<QRect> {};
    QTest::newRow("no area") << QRect(0, 0, 0, 600) << 2 << 20 << QList<QRect> {};
}

void TestMdiArrange::cascadeRule()
{
    QFETCH(QRect, area);
    QFETCH(int, count);
    QFETCH(int, step);
    QFETCH(QList<QRect>, places);
    QCOMPARE(cascade(area, count, step), places);
}

void TestMdiArrange::sortWindowToggles()
{
    MdiFixture f;
    f.primaryChild();
    MdiFrame *frame = f.frame();
    frame->menus().newBrowser->trigger();
    frame->menus().newBrowser->trigger();
    QCOMPARE(frame->children().size(), 3);
    QToolButton *sort = frame->toolbar()->button(8);
    QCheckBox *state = frame->toolbar()->arrangeState();

    sort->click();
    QVERIFY(state->isChecked());
    verifyTiled(frame);
    sort->click();
    QVERIFY(!state->isChecked());
    verifyCascaded(frame);
    sort->click();
    QVERIFY(state->isChecked());
    verifyTiled(frame);
}

void TestMdiArrange::arrangeItems_data()
{
    QTest::addColumn<int>("child");
    QTest::addColumn<Qt::WindowState>("state");
    QTest::newRow("the first minimised") << 0 << Qt::WindowMinimized;
    QTest::newRow("the last maximised") << 2 << Qt::WindowMaximized;
    QTest::newRow("the middle maximised") << 1 << Qt::WindowMaximized;
}

void TestMdiArrange::arrangeItems()
{
    QFETCH(int, child);
    QFETCH(Qt::WindowState, state);
    MdiFixture f;
    f.primaryChild();
    MdiFrame *frame = f.frame();
    frame->menus().newBrowser->trigger();
    frame->menus().newBrowser->trigger();
    // A minimised or maximised child takes part restored. The children open
    // maximised, and while one is the area keeps the active one so; each
    // state is set from an arrangement, with every child restored.
    frame->menus().arrangeLarge->trigger();
    MdiBrowserChild *odd = frame->children()[child];
    const auto putInState = [odd, state] {
        if (state == Qt::WindowMinimized)
            odd->showMinimized();
        else
            odd->showMaximized();
        return odd->windowState().testFlag(state);
    };
    QVERIFY(putInState());
    frame->menus().arrangeNormal->trigger();
    verifyCascaded(frame);
    QVERIFY(putInState());
    frame->menus().arrangeLarge->trigger();
    verifyTiled(frame);
    // The menu items leave the toggle's state alone.
    QVERIFY(!frame->toolbar()->arrangeState()->isChecked());
}

QTEST_MAIN(TestMdiArrange)
#include "tst_mdiarrange.moc"
