/*
 * Runs NumberText::wholeNumber over a table of texts. Each row gives a text with the lowest and
 * highest number allowed, and expects either the number or an empty optional. Blanks around the
 * number, one sign and leading zeros are accepted; text that is not a whole decimal number, or
 * lies outside the limits, gives no number.
 */
#include "store/NumberText.h"

#include <QtTest>

using Reading = std::optional<qint64>;
// Lets the optional be a column type in the data table.
Q_DECLARE_METATYPE(Reading)

class TestNumberText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void wholeNumber_data();
    void wholeNumber();
};

void TestNumberText::wholeNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("min");
    QTest::addColumn<qint64>("max");
    QTest::addColumn<Reading>("expected");

    const Reading none;
    const qint64 lo16 = INT16_MIN, hi16 = INT16_MAX, lo32 = INT32_MIN, hi32 = INT32_MAX;
    QTest::newRow("plain") << "42" << lo32 << hi32 << Reading(42);
    QTest::newRow("blanks and plus") << "  +7 \t" << lo32 << hi32 << Reading(7);
    QTest::newRow("minus zero") << "-0" << lo32 << hi32 << Reading(0);
    QTest::newRow("leading zeros") << "-000000000000012" << lo16 << hi16 << Reading(-12);
    QTest::newRow("16-bit top") << "32767" << lo16 << hi16 << Reading(32767);
    QTest::newRow("16-bit bottom") << "-32768" << lo16 << hi16 << Reading(-32768);
    // Both limits belong to the range: 32767 and -32768 pass above, and one step further fails.
    QTest::newRow("past 16-bit top") << "32768" << lo16 << hi16 << none;
    QTest::newRow("past 16-bit bottom") << "-32769" << lo16 << hi16 << none;
    QTest::newRow("32-bit bottom") << "-2147483648" << lo32 << hi32 << Reading(lo32);
    QTest::newRow("past 32-bit top") << "2147483648" << lo32 << hi32 << none;
    // This is 2^64 + 1. Arithmetic that wrapped would turn it into 1, which is within the limits.
    QTest::newRow("would wrap 64 bits") << "18446744073709551617" << lo32 << hi32 << none;
    QTest::newRow("empty") << "" << lo32 << hi32 << none;
    QTest::newRow("sign alone") << " - " << lo32 << hi32 << none;
    QTest::newRow("blank after sign") << "- 5" << lo32 << hi32 << none;
    QTest::newRow("two signs") << "+-5" << lo32 << hi32 << none;
    QTest::newRow("fraction") << "1.5" << lo32 << hi32 << none;
    QTest::newRow("hex") << "0x10" << lo32 << hi32 << none;
    QTest::newRow("inner blank") << "1 2" << lo32 << hi32 << none;
}

void TestNumberText::wholeNumber()
{
    QFETCH(QString, text);
    QFETCH(qint64, min);
    QFETCH(qint64, max);
    QFETCH(Reading, expected);
    QCOMPARE(NumberText::wholeNumber(text, min, max), expected);
}

QTEST_GUILESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"
