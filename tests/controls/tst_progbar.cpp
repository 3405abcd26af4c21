/*
 * Tests the progress bar's rounding, its drawing and what remains when a drawing is refused. A
 * percentage becomes a boundary in twips, rounded half to even and held in 16 bits; the picture
 * shows the fore colour left of it and the back colour right of it. The tests call updateStatus(),
 * check its result and fillBoundary(), then grab the picture and compare pixels. Refused calls
 * return 6 or 380 here and must keep the earlier picture and boundary.
 */
#include "controls/ProgressBar.h"
#include "controls/OleColor.h"
#include "controls/Twips.h"

#include <QtTest>

#include <algorithm>
#include <limits>
#include <optional>

Q_DECLARE_METATYPE(std::optional<qint16>)

namespace {

const QColor Blue(0, 0, 255);
const QColor White(255, 255, 255);

QImage pictureImage(const ProgressBar &bar)
{
    // grab() is not const, hence the cast. It renders the widget even if it was never shown.
    return const_cast<ProgressPicture *>(bar.picture())->grab().toImage();
}

// The bar's width in pixels that measures `units` at the bar's DPI.
int widthFor(const QWidget &widget, int units)
{
    return Twips::toPixelsX(&widget, units);
}

// Every column left of `split` shows `left`, the rest `right`; "" when so.
QString columnsDiffer(const QImage &image, int split, const QColor &left, const QColor &right)
{
    // The top, middle and bottom rows stand for the whole height, and each is checked across its
    // full width. With a split of 0 the left colour is not used.
    for (int y : {0, image.height() / 2, image.height() - 1}) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor expected = x < split ? left : right;
            if (image.pixelColor(x, y) != expected)
                return QStringLiteral("pixel (%1, %2) is %3, not %4")
                    .arg(x).arg(y).arg(image.pixelColor(x, y).name(), expected.name());
        }
    }
    return {};
}

} // namespace

class TestProgressBar : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void roundsHalvesToEven_data();
    void roundsHalvesToEven();
    void fillsTheShareDone_data();
    void fillsTheShareDone();
    void refusedDrawingKeepsThePicture_data();
    void refusedDrawingKeepsThePicture();
    void drawingSurvivesResize();
};

void TestProgressBar::roundsHalvesToEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("rounded");

    QTest::newRow("0.5") << 0.5 << 0.0;
    QTest::newRow("1.5") << 1.5 << 2.0;
    QTest::newRow("4.5") << 4.5 << 4.0;
    QTest::newRow("4.51") << 4.51 << 5.0;
    QTest::newRow("-2.5") << -2.5 << -2.0;
    QTest::newRow("-3.5") << -3.5 << -4.0;
    QTest::newRow("-3.4") << -3.4 << -3.0;
}

void TestProgressBar::roundsHalvesToEven()
{
    QFETCH(double, value);
    QFETCH(double, rounded);
    QCOMPARE(roundHalfEven(value), rounded);
}

void TestProgressBar::fillsTheShareDone_data()
{
    QTest::addColumn<int>("widthUnits");
    QTest::addColumn<qint32>("percent");
    QTest::addColumn<bool>("defaultColors");
    QTest::addColumn<qint16>("boundary");
    QTest::addColumn<QColor>("fore");
    QTest::addColumn<QColor>("back");

    QTest::newRow("nothing done") << 3000 << 0 << true << qint16(0) << Blue << White;
    QTest::newRow("half") << 3000 << 50 << true << qint16(1500) << Blue << White;
    QTest::newRow("all") << 3000 << 100 << true << qint16(3000) << Blue << White;
    // The boundary is kept as computed, 3000 * -5 / 100 = -150; only the picture is cut off at the
    // bar's edge.
    QTest::newRow("negative") << 3000 << -5 << true << qint16(-150) << Blue << White;
    QTest::newRow("above all") << 3000 << 150 << true << qint16(4500) << Blue << White;
    // 450 / 100 is 4.5 and goes to 4; in the next row 750 / 100 is 7.5 and goes to 8.
    QTest::newRow("half a unit rounds down to even") << 450 << 1 << true << qint16(4) << Blue << White;
    QTest::newRow("half a unit rounds up to even") << 750 << 1 << true << qint16(8) << Blue << White;
    // The width is past the qint16 limit of 32767, but the boundary of 16500 still fits.
    QTest::newRow("wide bar half done") << 33000 << 50 << true << qint16(16500) << Blue << White;
    QTest::newRow("own colours") << 3000 << 25 << false << qint16(750) << QColor(0, 255, 0)
                                 << QColor(255, 0, 0);
}

void TestProgressBar::fillsTheShareDone()
{
    QFETCH(int, widthUnits);
    QFETCH(qint32, percent);
    QFETCH(bool, defaultColors);
    QFETCH(qint16, boundary);
    QFETCH(QColor, fore);
    QFETCH(QColor, back);

    ProgressBar bar;
    bar.resize(widthFor(bar, widthUnits), widthFor(bar, 105));
    // The expected boundaries hold only if the pixel width converts back to the exact twips. At 96
    // DPI 450 twips are 30 pixels and come back as 450.
    QCOMPARE(Twips::fromPixels(bar.width(), bar.logicalDpiX()), qreal(widthUnits));
    QCOMPARE(bar.fillBoundary(), std::nullopt);

    // The back colour is passed before the fore colour, the reverse of the table's columns.
    const qint32 result = defaultColors
        ? bar.updateStatus(percent)
        : bar.updateStatus(percent, OleColor::fromQColor(back), OleColor::fromQColor(fore));
    QCOMPARE(result, 0);
    QCOMPARE(bar.fillBoundary(), std::optional<qint16>(boundary));
    QCOMPARE(bar.picture()->geometry(), bar.rect());

    // At 96 DPI -150 twips are -10 pixels and 4500 are 300, on a bar 200 wide. The clamp turns
    // them into 0 and 200.
    const int split = std::clamp(Twips::toPixelsX(&bar, boundary), 0, bar.width());
    const QImage image = pictureImage(bar);
    QCOMPARE(image.size(), bar.size());
    const QString fault = columnsDiffer(image, split, fore, back);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestProgressBar::refusedDrawingKeepsThePicture_data()
{
    QTest::addColumn<int>("widthUnits");
    QTest::addColumn<qint32>("percent");
    QTest::addColumn<quint32>("backColor");
    QTest::addColumn<qint32>("result");

    // 100 percent of 33000 does not fit in qint16. The next two rows reach 33000 and -33000
    // through the percentage instead.
    QTest::newRow("bar too wide") << 33000 << 100 << OleColor::White << 6;
    QTest::newRow("percent far too high") << 3000 << 1100 << OleColor::White << 6;
    QTest::newRow("percent far too low") << 3000 << -1100 << OleColor::White << 6;
    // The product with the width is beyond 32 bits and must be refused too, not wrapped into
    // range.
    QTest::newRow("largest percent") << 3000 << std::numeric_limits<qint32>::max() << OleColor::White << 6;
    QTest::newRow("colour naming nothing") << 3000 << 50 << 0x01000000u << 380;
}

void TestProgressBar::refusedDrawingKeepsThePicture()
{
    QFETCH(int, widthUnits);
    QFETCH(qint32, percent);
    QFETCH(quint32, backColor);
    QFETCH(qint32, result);

    ProgressBar bar;
    bar.resize(widthFor(bar, widthUnits), widthFor(bar, 105));
    QCOMPARE(bar.updateStatus(30), 0);
    const QImage before = pictureImage(bar);
    // Shows that the saved image really is the 30 percent drawing, so that finding it unchanged
    // below means something.
    QVERIFY(columnsDiffer(before, Twips::toPixelsX(&bar, widthUnits * 3 / 10), Blue, White).isEmpty());

    QCOMPARE(bar.updateStatus(percent, backColor), result);
    QCOMPARE(pictureImage(bar), before);
    QCOMPARE(bar.fillBoundary(), std::optional<qint16>(qint16(widthUnits * 3 / 10)));
}

void TestProgressBar::drawingSurvivesResize()
{
    ProgressBar bar;
    bar.resize(300, 7);
    const QString silver = columnsDiffer(pictureImage(bar), 0, QColor(), QColor(0xC0, 0xC0, 0xC0));
    QVERIFY2(silver.isEmpty(), qPrintable(silver));

    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    bar.resize(200, 7);
    QCOMPARE(bar.updateStatus(50), 0);
    bar.repaint();
    bar.resize(300, 7);
    QCOMPARE(bar.picture()->geometry(), bar.rect());
    // Half of 200 pixels was drawn, so the split stays at 100 after widening to 300 instead of
    // moving to 150, and the new columns are white.
    const QString fault = columnsDiffer(pictureImage(bar), 100, Blue, White);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

QTEST_MAIN(TestProgressBar)
#include "tst_progbar.moc"
