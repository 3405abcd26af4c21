/*
 * Pins down the two conversions the controls rest on: twips to pixels and back at a given dpi, and
 * 32-bit colour values to QColor and back. The unit tests give the dpi as plain numbers, so the
 * results do not hang on the screen they run on. System colours are tested apart from plain ones,
 * since their result comes from the palette passed in and not from the value itself.
 */
#include "controls/OleColor.h"
#include "controls/Twips.h"

#include <QtTest>

class TestUnits : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void unitsToPixels_data();
    void unitsToPixels();
    void rectanglesConvertPerAxis();
    void pixelsToUnits_data();
    void pixelsToUnits();
    void colorValues_data();
    void colorValues();
    void systemColorsFollowThePalette_data();
    void systemColorsFollowThePalette();
};

// A pixel count is units * dpi / 1440, rounded to the nearest: 7 at 96 dpi is 0.47 and gives 0, 8
// is 0.53 and gives 1. Negative values keep their sign.
void TestUnits::unitsToPixels_data()
{
    QTest::addColumn<int>("units");
    QTest::addColumn<qreal>("dpi");
    QTest::addColumn<int>("pixels");

    QTest::newRow("one pixel at 96") << 15 << 96.0 << 1;
    QTest::newRow("status bar height") << 495 << 96.0 << 33;
    QTest::newRow("an inch at 96") << 1440 << 96.0 << 96;
    QTest::newRow("an inch at 120") << 1440 << 120.0 << 120;
    QTest::newRow("icon at 144") << 480 << 144.0 << 48;
    QTest::newRow("under half a pixel") << 7 << 96.0 << 0;
    QTest::newRow("over half a pixel") << 8 << 96.0 << 1;
    QTest::newRow("negative") << -150 << 96.0 << -10;
}

void TestUnits::unitsToPixels()
{
    QFETCH(int, units);
    QFETCH(qreal, dpi);
    QFETCH(int, pixels);
    QCOMPARE(Twips::toPixels(units, dpi), pixels);
}

void TestUnits::rectanglesConvertPerAxis()
{
    QCOMPARE(Twips::toPixels(QRect(120, 0, 480, 480), 96, 96), QRect(8, 0, 32, 32));
    // The two dpi values differ so that swapped axes would show: across, 720 * 96 / 1440 = 48, and
    // down, 120 * 192 / 1440 = 16.
    QCOMPARE(Twips::toPixels(QRect(720, 120, 1500, 300), 96, 192), QRect(48, 16, 100, 40));
    // The width comes to 951.25 and is rounded to 951.
    QCOMPARE(Twips::toPixels(QSize(11415, 105), 120, 96), QSize(951, 7));
}

// The way back is pixels * 1440 / dpi and stays a real number: 33 at 120 dpi is 396. A dpi of 0
// must give 0 and not a division by zero.
void TestUnits::pixelsToUnits_data()
{
    QTest::addColumn<int>("pixels");
    QTest::addColumn<qreal>("dpi");
    QTest::addColumn<qreal>("units");

    QTest::newRow("96 dpi") << 33 << 96.0 << 495.0;
    QTest::newRow("120 dpi") << 33 << 120.0 << 396.0;
    QTest::newRow("fraction kept") << 1 << 144.0 << 10.0;
    QTest::newRow("uneven dpi") << 10 << 100.0 << 144.0;
    QTest::newRow("no dpi") << 10 << 0.0 << 0.0;
}

void TestUnits::pixelsToUnits()
{
    QFETCH(int, pixels);
    QFETCH(qreal, dpi);
    QFETCH(qreal, units);
    QCOMPARE(Twips::fromPixels(pixels, dpi), units);
}

// Plain colours hold red in the lowest byte, so 0x00123456 is red 0x56, green 0x34, blue 0x12. A
// high byte of 0x80 marks an index into the system colours. Values that name no colour must give
// an invalid QColor, not black.
void TestUnits::colorValues_data()
{
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QColor>("color");

    QTest::newRow("red is the low byte") << 0x000000FFu << QColor(255, 0, 0);
    QTest::newRow("blue is the third byte") << OleColor::Blue << QColor(0, 0, 255);
    QTest::newRow("mixed") << 0x00123456u << QColor(0x56, 0x34, 0x12);
    QTest::newRow("silver") << OleColor::Silver << QColor(0xC0, 0xC0, 0xC0);
    QTest::newRow("dark grey") << OleColor::DarkGrey << QColor(0x40, 0x40, 0x40);
    QTest::newRow("unknown high byte") << 0x01000000u << QColor();
    QTest::newRow("unused system index") << 0x80000019u << QColor();
    QTest::newRow("system index past the end") << 0x8000001Fu << QColor();
}

void TestUnits::colorValues()
{
    QFETCH(quint32, value);
    QFETCH(QColor, color);
    const QColor converted = OleColor::toQColor(value, QPalette());
    QCOMPARE(converted, color);
    // An invalid colour has no value to return to, so only the valid rows are taken round.
    if (color.isValid())
        QCOMPARE(OleColor::fromQColor(converted), value);
}

void TestUnits::systemColorsFollowThePalette_data()
{
    QTest::addColumn<quint32>("value");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("role");

    QTest::newRow("button face") << OleColor::ButtonFace << int(QPalette::Active) << int(QPalette::Button);
    // The window text follows the palette's Text role, not WindowText, and the grey text below
    // takes the same role from the disabled group.
    QTest::newRow("window text") << OleColor::WindowText << int(QPalette::Active) << int(QPalette::Text);
    QTest::newRow("grey text") << 0x80000011u << int(QPalette::Disabled) << int(QPalette::Text);
    QTest::newRow("menu bar") << 0x8000001Eu << int(QPalette::Active) << int(QPalette::Window);
}

void TestUnits::systemColorsFollowThePalette()
{
    QFETCH(quint32, value);
    QFETCH(int, group);
    QFETCH(int, role);
    const QColor marker(0x12, 0x9a, 0x3c);
    QPalette palette;
    // If the palette already held the marker in this place, the last comparison would prove
    // nothing.
    QVERIFY(palette.color(QPalette::ColorGroup(group), QPalette::ColorRole(role)) != marker);
    // Only this one group and role is changed, so a lookup that reads another entry does not find
    // the marker.
    palette.setColor(QPalette::ColorGroup(group), QPalette::ColorRole(role), marker);
    QCOMPARE(OleColor::toQColor(value, palette), marker);
}

QTEST_MAIN(TestUnits)
#include "tst_units.moc"
