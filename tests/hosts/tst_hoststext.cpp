/*
 * Checks reading, writing and validating hosts text on byte arrays alone, without touching a file.
 * Each _data slot fills the table for the slot of the same name. The reader refuses nothing: it
 * drops comments and empty lines and replaces bytes it can't show. The checker is the strict side
 * and gives a fault together with the number of its line.
 */
#include "store/HostsText.h"

#include <QTest>

Q_DECLARE_METATYPE(HostsTextFault)

class TestHostsText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void reading_data();
    void reading();
    void writtenLinesReadBack();
    void checking_data();
    void checking();
    void tooLarge();
    void paths();
};

void TestHostsText::reading_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("entries");

    // Stands in the expected entries for each byte that the reader replaces.
    const QString bad(QChar::ReplacementCharacter);
    QTest::newRow("empty") << QByteArray() << QStringList();
    QTest::newRow("comments and empty lines")
        << QByteArray("# one\r\n\r\n#two\n\n127.0.0.1 a\r\n") << QStringList{"127.0.0.1 a"};
    // Only a # in the first column makes a comment; with white space before it the line is kept as
    // an entry.
    QTest::newRow("a space before # makes an entry")
        << QByteArray(" # not a comment\r\n\t#tab too\r\n") << QStringList{" # not a comment", "\t#tab too"};
    QTest::newRow("kept as it stands, duplicates too")
        << QByteArray("  1.2.3.4\tx  # y \r\n1.2.3.4\tx  # y \r\n")
        << QStringList{"  1.2.3.4\tx  # y ", "1.2.3.4\tx  # y "};
    QTest::newRow("lf lines, as Linux writes them")
        << QByteArray("127.0.0.1 localhost\n::1 localhost\n") << QStringList{"127.0.0.1 localhost", "::1 localhost"};
    QTest::newRow("cr-only lines") << QByteArray("a b\rc d\r") << QStringList{"a b", "c d"};
    // In "b\n\rc" the LF ends b and the CR ends an empty line, which is dropped like the one
    // before b. That leaves three entries.
    QTest::newRow("cr lf is one end, lf cr two")
        << QByteArray("a\r\n\r\nb\n\rc") << QStringList{"a", "b", "c"};
    QTest::newRow("last line without end") << QByteArray("a\r\nb") << QStringList{"a", "b"};
    // QByteArrayLiteral takes its length from the literal, so the bytes after the NUL are kept.
    // The four control characters become one replacement each, while the tab stays.
    QTest::newRow("nul and other control characters")
        << QByteArrayLiteral("a\0b\x01\x1b\x7f c\tt\r\n")
        << QStringList{QStringLiteral("a") + bad + QStringLiteral("b") + bad + bad + bad + QStringLiteral(" c\tt")};
    // 0xff can't occur in UTF-8 and 0xc3 lacks its second byte, so each gives one replacement
    // character.
    QTest::newRow("invalid utf-8") << QByteArray("1.2.3.4 \xff\xc3\r\n")
                                   << QStringList{QStringLiteral("1.2.3.4 ") + bad + bad};
    // The c is written \x63 because a hex escape takes in every hex digit that follows: \xbc and a
    // plain c would run together.
    QTest::newRow("utf-8 comment") << QByteArray("1.2.3.4 x #b\xc3\xbc\x63her\r\n")
                                   << QStringList{QStringLiteral(u"1.2.3.4 x #bücher")};
    QTest::newRow("# after a nul byte begins no comment")
        << QByteArrayLiteral("\0# x\r\n") << QStringList{bad + QStringLiteral("# x")};
}

void TestHostsText::reading()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, entries);
    QCOMPARE(readHostsEntries(bytes), entries);
}

void TestHostsText::writtenLinesReadBack()
{
    // The long last line shows that reading and writing cut nothing at 200000 characters.
    const QStringList lines{"127.0.0.1 a", " # spaced", QStringLiteral(u"::1 b #ü"),
                            QString(200000, u'x')};
    const QByteArray bytes = hostsFileBytes(lines);
    QVERIFY(bytes.endsWith("\r\n"));
    QCOMPARE(bytes.count("\r\n"), lines.size());
    QCOMPARE(readHostsEntries(bytes), lines);
    // No lines give no bytes, not a lone line end.
    QCOMPARE(hostsFileBytes({}), QByteArray());
}

void TestHostsText::checking_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<HostsTextFault>("fault");
    // Lines count from 1; 0 goes with no fault.
    QTest::addColumn<int>("line");

    using F = HostsTextFault;
    QTest::newRow("nothing") << QByteArray() << F::None << 0;
    // An indented comment passes here although readHostsEntries() lists such a line as an entry.
    // Lines of white space, indented addresses and a zone such as %eth0 pass too.
    QTest::newRow("every kind of line, cr lf and lf")
        << QByteArray("# c\r\n\r\n  \t\r\n127.0.0.1 localhost\n"
                      " ::1\tip6-localhost ip6-loopback  # x\r\n"
                      "fe80::1%eth0 link\r\n #spaced comment\r\n1.2.3.4 a.example #\xc3\xbc\r\n")
        << F::None << 0;
    QTest::newRow("nul") << QByteArrayLiteral("# a\r\n1.2.3.4 x\0y\r\n") << F::ControlCharacter << 2;
    QTest::newRow("lone cr inside a line") << QByteArray("1.2.3.4 x\ry\r\n") << F::ControlCharacter << 1;
    QTest::newRow("escape") << QByteArray("1.2.3.4 x #\x1b[2J\n") << F::ControlCharacter << 1;
    QTest::newRow("invalid utf-8") << QByteArray("#\xff\r\n") << F::NotUtf8 << 1;
    QTest::newRow("cut utf-8") << QByteArray("# ok\n#\xc3\n") << F::NotUtf8 << 2;
    QTest::newRow("name first") << QByteArray("example.com 1.2.3.4\r\n") << F::NotAnEntry << 1;
    QTest::newRow("address alone") << QByteArray("1.2.3.4 \r\n") << F::NotAnEntry << 1;
    QTest::newRow("address and comment") << QByteArray("1.2.3.4 #x\r\n") << F::NotAnEntry << 1;
    QTest::newRow("empty zone") << QByteArray("fe80::1% x\r\n") << F::NotAnEntry << 1;
    // Without its line end the last line is refused even though its content is a good entry.
    QTest::newRow("unended last line") << QByteArray("1.2.3.4 a\r\n1.2.3.4 b") << F::UnendedLine << 2;
}

void TestHostsText::checking()
{
    QFETCH(QByteArray, bytes);
    QFETCH(HostsTextFault, fault);
    QFETCH(int, line);
    const HostsTextCheck check = checkHostsText(bytes);
    QCOMPARE(check.fault, fault);
    QCOMPARE(check.line, line);
}

void TestHostsText::tooLarge()
{
    // One comment line fills the limit exactly and passes; the one byte appended below goes over
    // it.
    QByteArray bytes(MaxHostsFileBytes, '#');
    bytes[MaxHostsFileBytes - 1] = '\n';
    QVERIFY(checkHostsText(bytes).ok());
    bytes.append('\n');
    QCOMPARE(checkHostsText(bytes).fault, HostsTextFault::TooLarge);
}

void TestHostsText::paths()
{
    // An empty system root gives the Linux folder, any other root the Windows layout below it.
    QCOMPARE(hostsFolderFor(QString()), QStringLiteral("/etc"));
    QCOMPARE(hostsFolderFor(QStringLiteral("/tmp/win")), QStringLiteral("/tmp/win/system32/drivers/etc"));
    const HostsPaths etc = HostsPaths::in(QStringLiteral("/etc"));
    QCOMPARE(etc.hosts, QStringLiteral("/etc/hosts"));
    QCOMPARE(etc.saveBackup, QStringLiteral("/etc/hosts.brndl.bak"));
    QCOMPARE(etc.resetBackup, QStringLiteral("/etc/hosts.bak"));
}

QTEST_GUILESS_MAIN(TestHostsText)
#include "tst_hoststext.moc"
