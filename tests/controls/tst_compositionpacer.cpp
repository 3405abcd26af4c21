#include "controls/CompositionPacer.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <map>
#include <memory>
#include <vector>

namespace {

// A child whose painting costs a fixed time, as composing page pictures does
// on a machine without a GPU; it notes when each paint ran and which change
// it showed.
class SlowPaint final : public QWidget
{
public:
    SlowPaint(QWidget *parent, const QElapsedTimer &clock, int costMs)
        : QWidget(parent)
        , m_clock(clock)
        , m_costMs(costMs)
    {
    }

    struct Paint {
        qint64 startMs;
        qint64 endMs;
        int change;
    };

    void change()
    {
        ++m_change;
        update();
    }
    int lastChange() const { return m_change; }
    const std::vector<Paint> &paints() const { return m_paints; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const qint64 start = m_clock.elapsed();
        QPainter(this).fillRect(rect(), m_change % 2 ? Qt::black : Qt::white);
        while (m_clock.elapsed() - start < m_costMs)
            QThread::usleep(200);
        m_paints.push_back({start, m_clock.elapsed(), m_change});
    }

private:
    const QElapsedTimer &m_clock;
    int m_costMs;
    int m_change = 0;
    std::vector<Paint> m_paints;
};

// Counts the repaint requests each watched widget receives from its showing.
class UpdateLaterCounter final : public QObject
{
public:
    std::map<QObject *, int> received;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::UpdateLater)
            ++received[watched];
        return false;
    }
};

struct PacedWindow {
    QElapsedTimer clock;
    QWidget window;
    SlowPaint *child = nullptr;
    CompositionPacer *pacer = nullptr;

    // starting: the window's first page is still loading; else it has
    // loaded, and the usual pacing holds.
    PacedWindow(int costMs, bool paced, bool starting = false)
    {
        clock.start();
        window.resize(200, 150);
        child = new SlowPaint(&window, clock, costMs);
        child->setGeometry(0, 0, 200, 150);
        if (paced) {
            pacer = CompositionPacer::attach(&window);
            if (!starting)
                CompositionPacer::firstPageEnded(child);
        }
        window.show();
    }

    qint64 shortestGapSince(std::size_t first) const
    {
        const auto &all = child->paints();
        qint64 shortest = std::numeric_limits<qint64>::max();
        for (std::size_t i = first + 1; i < all.size(); ++i)
            shortest = std::min(shortest, all[i].startMs - all[i - 1].endMs);
        return shortest;
    }

    // Changes the child every 2 ms for the given time, as loading pages do.
    void changeFor(int ms)
    {
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        QObject::connect(&ticker, &QTimer::timeout, child, &SlowPaint::change);
        ticker.start(2);
        QTest::qWait(ms);
        ticker.stop();
    }
};

// A paced window at the back and another top-level window of the program,
// both maximised; the front one active, as it is when it has just opened
// over the other.
struct TwoWindows {
    PacedWindow back{0, true};
    std::unique_ptr<QWidget> front = std::make_unique<QWidget>();

    bool open(Qt::WindowState frontState)
    {
        back.window.showMaximized();
        if (!QTest::qWaitForWindowExposed(&back.window))
            return false;
        front->setWindowState(frontState);
        front->show();
        front->activateWindow();
        return QTest::qWaitForWindowActive(front.get());
    }
};

enum class Ending { FrontRestored, FrontHidden, FrontGone, BackActivated };

} // namespace

Q_DECLARE_METATYPE(Ending)
Q_DECLARE_METATYPE(Qt::WindowState)

class TestCompositionPacer : public QObject
{
    Q_OBJECT

private slots:
    void costlyRepaintsLeaveTheWindowIdleAsLong();
    void theLastChangeIsPainted();
    void aRepaintAfterIdleIsNotHeldBack();
    void unpacedRepaintsAtOnce();
    void shownWidgetsTakeInTheirRepaintsAtOnce();
    void aWindowOutOfSightComposesOnceInSight_data();
    void aWindowOutOfSightComposesOnceInSight();
    void aWindowInSightIsNotHeld_data();
    void aWindowInSightIsNotHeld();
    void whileTheFirstPageLoadsRepaintsAreSpacedOut();
    void theStartEndsByItself();
};

// Each repaint costs 20 ms: the next one starts no sooner than 20 ms after
// it ended, so that the window spends at most half its time repainting.
// Unpaced, the same changes repaint back to back.
void TestCompositionPacer::costlyRepaintsLeaveTheWindowIdleAsLong()
{
    for (bool paced : {false, true}) {
        PacedWindow fixture(20, paced);
        QVERIFY(QTest::qWaitForWindowExposed(&fixture.window));
        QTest::qWait(150);
        const std::size_t before = fixture.child->paints().size();
        fixture.changeFor(400);
        const auto &paints = fixture.child->paints();
        QVERIFY(paints.size() > before + 2);
        qint64 shortest = std::numeric_limits<qint64>::max();
        for (std::size_t i = before + 1; i < paints.size(); ++i)
            shortest = std::min(shortest, paints[i].startMs - paints[i - 1].endMs);
        if (paced) {
            QVERIFY2(shortest >= 19, qPrintable(QString::number(shortest)));
            QVERIFY(fixture.pacer->heldBack() > 0);
        } else {
            QVERIFY2(shortest < 10, qPrintable(QString::number(shortest)));
        }
    }
}

// While the window's first page loads, cheap repaints are still at least a
// thirtieth of a second apart; the page's end lets the held-back one through
// at once, and the usual spacing holds from then on.
void TestCompositionPacer::whileTheFirstPageLoadsRepaintsAreSpacedOut()
{
    PacedWindow fixture(1, true, true);
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.window));
    QVERIFY(fixture.pacer->starting());
    std::size_t before = fixture.child->paints().size();
    fixture.changeFor(300);
    QVERIFY(fixture.child->paints().size() > before + 2);
    const qint64 startingGap = fixture.shortestGapSince(before);
    QVERIFY2(startingGap >= CompositionPacer::StartingGapNs / 1'000'000 - 1,
             qPrintable(QString::number(startingGap)));

    // A change held back for the spacing is painted as soon as the page ends.
    fixture.child->change();
    QCoreApplication::processEvents();
    CompositionPacer::firstPageEnded(fixture.child);
    QVERIFY(!fixture.pacer->starting());
    QTRY_COMPARE_WITH_TIMEOUT(fixture.child->paints().back().change, fixture.child->lastChange(),
                              CompositionPacer::StartingGapNs / 2'000'000);

    before = fixture.child->paints().size();
    fixture.changeFor(300);
    const qint64 usualGap = fixture.shortestGapSince(before);
    QVERIFY2(usualGap < CompositionPacer::StartingGapNs / 2'000'000, qPrintable(QString::number(usualGap)));
}

// A first page that never ends does not hold the window's pacing for good.
void TestCompositionPacer::theStartEndsByItself()
{
    PacedWindow fixture(1, true, true);
    QVERIFY(fixture.pacer->starting());
    QTRY_VERIFY_WITH_TIMEOUT(!fixture.pacer->starting(), CompositionPacer::StartingLimitMs + 1000);
}

// Changes held back are painted once the window may repaint again: nothing
// is lost when the changes stop.
void TestCompositionPacer::theLastChangeIsPainted()
{
    PacedWindow fixture(20, true);
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.window));
    fixture.changeFor(300);
    QVERIFY(fixture.pacer->heldBack() > 0);
    QTRY_COMPARE_WITH_TIMEOUT(fixture.child->paints().back().change,
                              fixture.child->lastChange(), 1000);

    // A single change later on is painted too.
    fixture.child->change();
    QTRY_COMPARE_WITH_TIMEOUT(fixture.child->paints().back().change,
                              fixture.child->lastChange(), 1000);
}

// Once the window has been idle longer than any gap, a change is painted at
// the next pass of the event loop, not held back.
void TestCompositionPacer::aRepaintAfterIdleIsNotHeldBack()
{
    PacedWindow fixture(1, true);
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.window));
    QTest::qWait(int(CompositionPacer::MaximumGapNs / 1'000'000) + 50);
    const int held = fixture.pacer->heldBack();
    const std::size_t before = fixture.child->paints().size();
    fixture.child->change();
    QCoreApplication::processEvents();
    QCOMPARE(fixture.child->paints().size(), before + 1);
    QCOMPARE(fixture.child->paints().back().change, fixture.child->lastChange());
    QCOMPARE(fixture.pacer->heldBack(), held);
}

// An explicit repaint right after a costly one waits its turn, except while
// the window is unpaced (as for a picture of it).
void TestCompositionPacer::unpacedRepaintsAtOnce()
{
    PacedWindow fixture(20, true);
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.window));
    fixture.child->change();
    const std::size_t painted = fixture.child->paints().size() + 1;
    QTRY_COMPARE(fixture.child->paints().size(), painted);

    fixture.window.repaint();
    QCOMPARE(fixture.child->paints().size(), painted);
    {
        const CompositionPacer::Unpaced unpaced(&fixture.window);
        fixture.window.repaint();
        QCOMPARE(fixture.child->paints().size(), painted + 1);
    }
    // The request held back before finds nothing left to paint, and later
    // changes are painted as ever.
    QTest::qWait(int(CompositionPacer::MaximumGapNs / 1'000'000));
    QCOMPARE(fixture.child->paints().size(), painted + 1);
    fixture.child->change();
    QTRY_COMPARE(fixture.child->paints().back().change, fixture.child->lastChange());
}

// Every widget shown asks for a repaint of the area it has then. Paced, the
// window and its widgets have taken those in by the time show() returns, so
// a window manager's maximising can no longer bring them in after the first
// full repaint at the new size; unpaced, they are still on their way.
void TestCompositionPacer::shownWidgetsTakeInTheirRepaintsAtOnce()
{
    for (bool paced : {false, true}) {
        QWidget window;
        window.resize(200, 150);
        auto *panel = new QWidget(&window);
        panel->setGeometry(0, 0, 200, 40);
        auto *label = new QWidget(panel);
        label->setGeometry(10, 10, 100, 20);
        UpdateLaterCounter counter;
        for (QObject *watched : {static_cast<QObject *>(&window), static_cast<QObject *>(panel),
                                 static_cast<QObject *>(label)})
            watched->installEventFilter(&counter);
        if (paced)
            CompositionPacer::attach(&window);
        window.show();
        const int expected = paced ? 1 : 0;
        QCOMPARE(counter.received[&window], expected);
        QCOMPARE(counter.received[panel], expected);
        QCOMPARE(counter.received[label], expected);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(counter.received[label], 1);
    }
}

// A window under a maximised window of the program, the active one, shows
// nothing of what it would compose: its changes wait, uncomposed, and are
// painted together as soon as it may be in sight again.
void TestCompositionPacer::aWindowOutOfSightComposesOnceInSight_data()
{
    QTest::addColumn<Ending>("ending");
    QTest::newRow("the front window restored") << Ending::FrontRestored;
    QTest::newRow("the front window hidden") << Ending::FrontHidden;
    QTest::newRow("the front window gone") << Ending::FrontGone;
    QTest::newRow("the back window activated") << Ending::BackActivated;
}

void TestCompositionPacer::aWindowOutOfSightComposesOnceInSight()
{
    QFETCH(Ending, ending);
    TwoWindows f;
    QVERIFY(f.open(Qt::WindowMaximized));
    SlowPaint *child = f.back.child;
    const std::size_t painted = child->paints().size();
    child->change();
    QTRY_VERIFY(f.back.pacer->waitingForSight());
    child->change();
    child->change();
    // Longer than any repaint is otherwise held back.
    QTest::qWait(int(CompositionPacer::MaximumGapNs / 1'000'000) + 50);
    QCOMPARE(child->paints().size(), painted);

    switch (ending) {
    case Ending::FrontRestored: f.front->showNormal(); break;
    case Ending::FrontHidden: f.front->hide(); break;
    case Ending::FrontGone: f.front.reset(); break;
    case Ending::BackActivated: f.back.window.activateWindow(); break;
    }
    QTRY_COMPARE(child->paints().size(), painted + 1);
    QCOMPARE(child->paints().back().change, child->lastChange());
}

// Under a window that does not cover it, or over none, a window composes
// as ever.
void TestCompositionPacer::aWindowInSightIsNotHeld_data()
{
    QTest::addColumn<Qt::WindowState>("frontState");
    QTest::newRow("front window restored") << Qt::WindowNoState;
    QTest::newRow("front window minimised") << Qt::WindowMinimized;
}

void TestCompositionPacer::aWindowInSightIsNotHeld()
{
    QFETCH(Qt::WindowState, frontState);
    TwoWindows f;
    f.front->resize(200, 150);
    f.open(frontState);
    SlowPaint *child = f.back.child;
    const std::size_t painted = child->paints().size();
    child->change();
    QTRY_COMPARE(child->paints().size(), painted + 1);
    QCOMPARE(child->paints().back().change, child->lastChange());
}

QTEST_MAIN(TestCompositionPacer)
#include "tst_compositionpacer.moc"
