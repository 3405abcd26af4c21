// The order of dotted version numbers that a signed update must not fall below.

#include "update/VersionOrder.h"

#include <QtTest>

// Feeds pairs of texts through compareVersions in both directions, and malformed texts through
// isVersion and compareVersions. Each _data slot fills the table whose rows Qt Test passes, one at
// a time, to the slot of the same name without the suffix.
class TestVersionOrder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void partsCompareAsWholeNumbers_data();
    void partsCompareAsWholeNumbers();
    void textsThatAreNoVersion_data();
    void textsThatAreNoVersion();
};

void TestVersionOrder::partsCompareAsWholeNumbers_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("order");
    QTest::newRow("the same") << "8.8.1068" << "8.8.1068" << 0;
    QTest::newRow("a later revision") << "8.8.1069" << "8.8.1068" << 1;
    QTest::newRow("an earlier revision") << "8.8.1067" << "8.8.1068" << -1;
    QTest::newRow("a later part of fewer digits") << "8.10.0" << "8.8.1068" << 1;
    // With the dots dropped, 8799999 would exceed 881068; here 7 against 8 decides before the last
    // part counts.
    QTest::newRow("more digits once the dots go, still earlier") << "8.7.99999" << "8.8.1068" << -1;
    QTest::newRow("a missing part is 0") << "8.8" << "8.8.0" << 0;
    QTest::newRow("a part beyond a missing one") << "8.8" << "8.8.0.1" << -1;
    QTest::newRow("leading zeros") << "08.008.1068" << "8.8.1068" << 0;
    // Both last parts exceed the unsigned 64-bit maximum, about 1.8e19, so a fixed-width
    // conversion would overflow.
    QTest::newRow("a part past 64 bits") << "8.8.100000000000000000000" << "8.8.99999999999999999999" << 1;
    QTest::newRow("one part") << "9" << "8.8.1068" << 1;
}

void TestVersionOrder::partsCompareAsWholeNumbers()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, order);
    const std::optional<int> forth = compareVersions(a, b);
    const std::optional<int> back = compareVersions(b, a);
    // A failed check leaves the slot, so the dereferences below never touch an empty optional.
    QVERIFY(forth && back);
    QCOMPARE(*forth, order);
    QCOMPARE(*back, -order);
}

void TestVersionOrder::textsThatAreNoVersion_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("an empty part") << "8..1068";
    QTest::newRow("a trailing dot") << "8.8.";
    QTest::newRow("a letter") << "8.8.x";
    QTest::newRow("a sign") << "8.-8.1068";
    QTest::newRow("a prefix") << "v8.8.1068";
    QTest::newRow("a blank") << "8.8 .1068";
    // QChar::isDigit accepts this character too, so a check must be limited to 0 to 9.
    QTest::newRow("other digits") << QString::fromUtf8("8.\xd9\xa8.1068"); // Arabic-Indic eight
}

void TestVersionOrder::textsThatAreNoVersion()
{
    QFETCH(QString, text);
    QVERIFY(!isVersion(text));
    // Tests for an empty optional: a returned 0, meaning equal, would fail here.
    QVERIFY(!compareVersions(text, QStringLiteral("8.8.1068")));
    QVERIFY(!compareVersions(QStringLiteral("8.8.1068"), text));
}

QTEST_GUILESS_MAIN(TestVersionOrder)
#include "tst_versionorder.moc"
