// brindlemar-reg's export and import of .reg files: the text as the
// registry editor writes it in either version, broken files refused whole,
// and the round trip back to the same keys and values.

#include "RegToolFixture.h"
#include "support/FileBytes.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QtTest>

// Each test runs the tool through reg(), which yields an exit code and the text on both output
// channels, and then looks past that text at the store itself with getValue(), keyExists() or
// dump(). Input files are put together byte by byte in the test, since encoding, header and line
// numbers are what the importer is judged on. Qt Test runs a slot once per row of the slot with
// the same name plus _data, so the two names must stay paired. The fixture's registry and store
// are shared by all tests, and prepare() and release() run around every row.
class tst_BrindlemarRegFiles : public QObject, private RegToolFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init() { prepare(); }
    void cleanup() { release(); }

    void exportImportRoundTrip();
    void importReadsRegText_data();
    void importReadsRegText();
    void importRefusesABrokenFile_data();
    void importRefusesABrokenFile();
    void importIsAllOrNothing();
    void importReadsTheRegistryEditorsFiles_data();
    void importReadsTheRegistryEditorsFiles();
    void importReadsRegedit4InTheWindowsCodePage_data();
    void importReadsRegedit4InTheWindowsCodePage();
    void exportRefusesAValueItCannotWrite();
    void deepKeysImport();
};

// Takes a dump, exports, deletes the key, imports, and expects an equal dump. The values are
// picked for what a line of quoted text or a plain dword cannot carry unchanged.
void tst_BrindlemarRegFiles::exportImportRoundTrip()
{
    RegistryStore &store = registry().store();
    const QString root = QStringLiteral("Software\\Round");
    registry().saveValue(REG_SZ, HKEY_CURRENT_USER, root, QString(), QStringLiteral("default"));
    // Both the name and the data hold a quote and a backslash, which have to be escaped inside
    // quotes, and the data ends in a non-ASCII letter.
    registry().saveValue(REG_SZ, HKEY_CURRENT_USER, root, QStringLiteral("quote\"back\\slash"),
                         QStringLiteral("\"C:\\x\" ü"));
    // A line break in the data would cut a quoted entry in two, so it has to survive in some other
    // form.
    registry().saveValue(REG_SZ, HKEY_CURRENT_USER, root, QStringLiteral("lines"), QStringLiteral("a\r\nb"));
    // The length 3 is needed: without it the text would end at the NUL and only "a" would be
    // saved.
    registry().saveValue(REG_SZ, HKEY_CURRENT_USER, root, QStringLiteral("nul"), QString::fromUtf8("a\0b", 3));
    registry().saveValue(REG_EXPAND_SZ, HKEY_CURRENT_USER, root, QStringLiteral("expand"), QStringLiteral("%PATH%"));
    registry().saveValue(REG_DWORD, HKEY_CURRENT_USER, root, QStringLiteral("dword"), -2);
    registry().saveValue(REG_BINARY, HKEY_CURRENT_USER, root, QStringLiteral("bin"), QStringLiteral("00,7F,FF"));
    registry().saveValue(REG_MULTI_SZ, HKEY_CURRENT_USER, root, QStringLiteral("multi"), QString::fromUtf8("x\0y", 3));
    // From here setValue() takes the type number and the raw bytes directly, which allows data
    // that does not fit its type.
    QVERIFY(store.setValue(HKEY_CURRENT_USER, root, QStringLiteral("empty bin"), REG_BINARY, QByteArray()));
    QVERIFY(store.setValue(HKEY_CURRENT_USER, root, QStringLiteral("qword"), 11, QByteArray(8, '\x7f')));
    // Two bytes under a dword type: written as dword: with its eight digits, they would come back
    // as four.
    QVERIFY(store.setValue(HKEY_CURRENT_USER, root, QStringLiteral("short dword"), REG_DWORD, QByteArray(2, '\1')));
    // Type numbers at the edges of 32 bits. The store takes an int, so 0x80000000 and 0xffffffff
    // are negative here and must come back as the same negative numbers.
    QVERIFY(store.setValue(HKEY_CURRENT_USER, root, QStringLiteral("type 7fffffff"), 0x7fffffff, QByteArray("\1", 1)));
    QVERIFY(store.setValue(HKEY_CURRENT_USER, root, QStringLiteral("type 80000000"), int(0x80000000u), QByteArray("\2", 1)));
    QVERIFY(store.setValue(HKEY_CURRENT_USER, root, QStringLiteral("type ffffffff"), -1, QByteArray()));
    // The explicit lengths count the embedded NULs: eight characters in the name, seven bytes in
    // the data including its terminator.
    QVERIFY(store.setValue(HKEY_CURRENT_USER, root, QStringView(u"nul\0name", 8).toString(), REG_SZ,
                           QByteArray("cr\rlf\n\0", 7)));
    // Built from a C string, the array holds six bytes and no terminator; a terminator added on
    // the way would show in the dump.
    QVERIFY(store.setValue(HKEY_CURRENT_USER, root, QStringLiteral("text without nul"), REG_EXPAND_SZ,
                           QByteArray("%x% \xc3\xbc")));
    // Child gets no value of its own, and Empty below has none at all, so keys must survive
    // without values to carry them.
    registry().saveValue(REG_DWORD, HKEY_CURRENT_USER, root + QStringLiteral("\\Child\\Leaf"), QStringLiteral("v"), 7);
    registry().createKeyNull(HKEY_CURRENT_USER, root + QStringLiteral("\\Empty"));
    const QStringList original = dump(store, HKEY_CURRENT_USER, root);

    const QString file = m_store->path(QStringLiteral("round.reg"));
    // The key was saved as Software\Round and is asked for in lower case, so the lookup has to
    // ignore case.
    const Outcome exported = reg({"export", QStringLiteral("HKCU\\software\\round"), file, "/y"});
    QCOMPARE(exported.out, Success + QLatin1Char('\n'));
    QCOMPARE(exported.code, 0);

    // Without this the import could do nothing and the dumps would still match.
    QVERIFY(registry().deleteKeyNt(HKEY_CURRENT_USER, root));
    QVERIFY(!store.keyExists(HKEY_CURRENT_USER, root));

    const Outcome imported = reg({"import", file});
    QCOMPARE(imported.err, QString());
    QCOMPARE(imported.out, Success + QLatin1Char('\n'));
    QCOMPARE(imported.code, 0);
    QCOMPARE(dump(store, HKEY_CURRENT_USER, root), original);
}

void tst_BrindlemarRegFiles::importReadsRegText_data()
{
    QTest::addColumn<bool>("utf16");
    QTest::newRow("UTF-8") << false;
    QTest::newRow("UTF-16 with byte-order mark") << true;
}

void tst_BrindlemarRegFiles::importReadsRegText()
{
    QFETCH(bool, utf16);

    // Only the subkey holds a value, so removing Gone has to take a whole tree with it.
    registry().saveValue(REG_DWORD, HKEY_CURRENT_USER, QStringLiteral("Gone\\Sub"), QStringLiteral("v"), 1);
    registry().saveValue(REG_DWORD, HKEY_CURRENT_USER, QStringLiteral("Kept"), QStringLiteral("old"), 1);
    registry().saveValue(REG_DWORD, HKEY_CURRENT_USER, QStringLiteral("Kept"), QStringLiteral("stays"), 1);

    // One file covers the syntax: a comment, a key removed by a leading minus, a value removed by
    // =-, the default value as @, hex continued after a backslash, blanks around the equals sign,
    // a short hive name and a key without values.
    const QString text = QStringLiteral("Windows Registry Editor Version 5.00\r\n"
                                        "\r\n"
                                        "; a comment\r\n"
                                        "[-HKEY_CURRENT_USER\\Gone]\r\n"
                                        "\r\n"
                                        "[HKEY_CURRENT_USER\\Kept]\r\n"
                                        "\"old\"=-\r\n"
                                        "@=\"default\"\r\n"
                                        "\"long\"=hex:01,02,\\\r\n"
                                        "  03,04\r\n"
                                        "\"word\" = dword:0000ffff\r\n"
                                        "\r\n"
                                        "[HKLM\\New\\Key]\r\n");
    // The encoder writes no byte-order mark by default, so the UTF-16 row puts FF FE in front
    // itself.
    QByteArray content;
    if (utf16)
        content = QByteArray("\xff\xfe", 2) + QStringEncoder(QStringEncoder::Utf16LE)(text);
    else
        content = text.toUtf8();
    const QString file = m_store->path(QStringLiteral("in.reg"));
    {
        // The inner scope destroys the QFile, which flushes and closes it before the tool opens
        // the same path.
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(content);
    }

    const Outcome imported = reg({"import", file});
    QCOMPARE(imported.err, QString());
    QCOMPARE(imported.code, 0);
    RegistryStore &store = registry().store();
    QVERIFY(!store.keyExists(HKEY_CURRENT_USER, QStringLiteral("Gone")));
    QVERIFY(store.keyExists(HKEY_LOCAL_MACHINE, QStringLiteral("New\\Key")));
    // A dump line is name, type number and bytes in hex. The default value has an empty name,
    // hence the leading blank, and its text is stored with a terminator. dword:0000ffff is 65535,
    // stored low byte first as ffff0000.
    QCOMPARE(dump(store, HKEY_CURRENT_USER, QStringLiteral("Kept")),
             (QStringList{"[Kept]", "stays 4 01000000", " 1 64656661756c7400", "long 3 01020304",
                          "word 4 ffff0000"}));
}

void tst_BrindlemarRegFiles::importRefusesABrokenFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("line");

    // Where a good line comes first, nothing at all may be written either.
    const QByteArray header = "Windows Registry Editor Version 5.00\r\n\r\n";
    const QByteArray key = "[HKEY_CURRENT_USER\\A]\r\n\"good\"=dword:00000001\r\n";
    QTest::newRow("no header") << QByteArray("[HKEY_CURRENT_USER\\A]\r\n") << 1;
    QTest::newRow("empty file") << QByteArray() << 1;
    QTest::newRow("value outside a key") << header + "\"v\"=\"x\"\r\n" << 3;
    QTest::newRow("unknown hive") << header + key + "[HKEY_NOWHERE\\A]\r\n" << 5;
    // Nine hex digits are one more than 32 bits can hold.
    QTest::newRow("bad dword") << header + key + "\"v\"=dword:123456789\r\n" << 5;
    QTest::newRow("bad hex") << header + key + "\"v\"=hex:0a,zz\r\n" << 5;
    // The second quote closes the name as v=, leaving an x where the equals sign is due.
    QTest::newRow("unclosed name") << header + key + "\"v=\"x\r\n" << 5;
    QTest::newRow("text after data") << header + key + "\"v\"=\"x\" y\r\n" << 5;
}

void tst_BrindlemarRegFiles::importRefusesABrokenFile()
{
    QFETCH(QByteArray, content);
    QFETCH(int, line);

    const QString file = m_store->path(QStringLiteral("broken.reg"));
    {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(content);
    }
    const Outcome outcome = reg({"import", file});
    QCOMPARE(outcome.code, 1);
    QVERIFY2(outcome.err.startsWith(QStringLiteral("ERROR: ")), qPrintable(outcome.err));
    QVERIFY2(outcome.err.contains(QStringLiteral("line %1:").arg(line)), qPrintable(outcome.err));
    // This works because the test saves nothing beforehand: a refused import must not even create
    // the store file.
    QVERIFY(!QFile::exists(storeFile()));
}

// Unlike the broken files above, every line here can be parsed; the failure comes only when the
// entries are carried out.
void tst_BrindlemarRegFiles::importIsAllOrNothing()
{
    registry().saveValue(REG_DWORD, HKEY_CURRENT_USER, QStringLiteral("Before"), QStringLiteral("v"), 1);
    // An empty path dumps the whole hive, so a leftover Imported key would show as well as a lost
    // Before.
    const QStringList before = dump(registry().store(), HKEY_CURRENT_USER, QString());
    m_store->close();

    // The last entry cannot be carried out (a hive's root cannot go): none
    // of those before it may stay.
    QByteArray content = "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Imported]\r\n";
    for (int i = 0; i < 500; ++i)
        content += "\"v" + QByteArray::number(i) + "\"=dword:00000001\r\n";
    // Removing Before is valid by itself and precedes the failing entry, so it has to be undone
    // along with the 500 values.
    content += "[-HKEY_CURRENT_USER\\Before]\r\n[-HKEY_CURRENT_USER]\r\n";
    const QString file = m_store->path(QStringLiteral("partly.reg"));
    writeBytes(file, content);

    const Outcome outcome = reg({"import", file});
    QCOMPARE(outcome.code, 1);
    QVERIFY2(outcome.err.contains(QStringLiteral("Nothing was imported.")), qPrintable(outcome.err));
    QCOMPARE(dump(registry().store(), HKEY_CURRENT_USER, QString()), before);
}

void tst_BrindlemarRegFiles::importReadsTheRegistryEditorsFiles_data()
{
    QTest::addColumn<QByteArray>("content");

    // Under the 5.00 header, hex(2) and hex(7) hold UTF-16 code units, low byte first, even when
    // the file itself is UTF-8: fc,00 is ü and 00,00 ends the text. The list is a, NUL, b, NUL,
    // NUL.
    const QString text = QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n"
                                        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quarrystone\\BRINDLEMAR]\r\n"
                                        "\"Homepage\"=hex(2):68,00,74,00,74,00,70,00,3a,00,2f,00,2f,00,78,00,\\\r\n"
                                        "  fc,00,00,00\r\n"
                                        "\"List\"=hex(7):61,00,00,00,62,00,00,00,00,00\r\n");
    QTest::newRow("5.00, UTF-16LE as the editor writes it")
        << QByteArray("\xff\xfe", 2) + QByteArray(QStringEncoder(QStringEncoder::Utf16LE)(text));
    QTest::newRow("5.00 in UTF-8") << text.toUtf8();
    // REGEDIT4 data has no zero byte after each letter. The ü is given here as c3,bc, its UTF-8
    // bytes, and must read the same as in the other rows.
    QTest::newRow("REGEDIT4, texts in the ANSI code page")
        << QByteArray("REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quarrystone\\BRINDLEMAR]\r\n"
                      "\"Homepage\"=hex(2):68,74,74,70,3a,2f,2f,78,c3,bc,00\r\n"
                      "\"List\"=hex(7):61,00,62,00,00\r\n");
}

void tst_BrindlemarRegFiles::importReadsTheRegistryEditorsFiles()
{
    QFETCH(QByteArray, content);
    const QString file = m_store->path(QStringLiteral("editor.reg"));
    writeBytes(file, content);
    const Outcome imported = reg({"import", file});
    QCOMPARE(imported.err, QString());
    QCOMPARE(imported.code, 0);
    QCOMPARE(registry().getValue(HKEY_LOCAL_MACHINE, KeyPath, QStringLiteral("Homepage")),
             QStringLiteral(u"http://xü"));
    // A multi-string reads back with a line break after each entry, the last one included.
    QCOMPARE(registry().getValue(HKEY_LOCAL_MACHINE, KeyPath, QStringLiteral("List")), QStringLiteral("a\r\nb\r\n"));

    // What it exports goes back to the editor in its own form.
    const QString out = m_store->path(QStringLiteral("back.reg"));
    QCOMPARE(reg({"export", Key, out}).code, 0);
    const QByteArray bytes = readBytes(out);
    QVERIFY(bytes.startsWith("\xff\xfe"));
    const QString exported = QStringDecoder(QStringDecoder::Utf16LE)(bytes.sliced(2));
    // All rows must export the same UTF-16 data, even the one that came in as single bytes. The
    // ten code units make 20 bytes on one unwrapped line, though the 5.00 input broke it after the
    // x.
    QVERIFY2(exported.contains(QStringLiteral("\"Homepage\"=hex(2):68,00,74,00,74,00,70,00,3a,00,2f,00,2f,00,78,00,fc,00,00,00\r\n")),
             qPrintable(exported));
}

void tst_BrindlemarRegFiles::importReadsRegedit4InTheWindowsCodePage_data()
{
    QTest::addColumn<QByteArray>("values"); // the lines under [HKEY_CURRENT_USER\Software\R]
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("header");

    const QByteArray regedit4("REGEDIT4");
    // A lone E9 before the closing quote is not valid UTF-8, so it has to be read as é of code
    // page 1252.
    QTest::newRow("1252 text") << QByteArray("\"sz\"=\"caf\xe9\"\r\n") << "sz" << QStringLiteral(u"café") << regedit4;
    // Written by hand or by another tool: the newer header, no byte-order
    // mark, and the bytes of the code page.
    QTest::newRow("1252 text under the Version 5.00 header")
        << QByteArray("\"sz\"=\"caf\xe9\"\r\n") << "sz" << QStringLiteral(u"café")
        << QByteArray("Windows Registry Editor Version 5.00");
    // C3 A9 is valid UTF-8 and must give one é, not the two characters those bytes are in 1252.
    QTest::newRow("UTF-8 under the Version 5.00 header")
        << QByteArray("\"sz\"=\"caf\xc3\xa9\"\r\n") << "sz" << QStringLiteral(u"café")
        << QByteArray("Windows Registry Editor Version 5.00");
    // In this range 1252 differs from Latin-1: 80 is the euro sign, not a control character. 81 is
    // unassigned there and is expected as U+0081. The curly quotes 93 and 94 must not end the
    // string.
    QTest::newRow("1252 marks of 0x80-0x9f")
        << QByteArray("\"sz\"=\"\x80 \x93q\x94 \x85 \x9f\x8a\x81\"\r\n") << "sz"
        << QStringLiteral(u"€ “q” … ŸŠ\u0081") << regedit4;
    QTest::newRow("1252 value name") << QByteArray("\"n\xe4me\"=\"x\"\r\n") << QStringLiteral(u"näme") << "x" << regedit4;
    QTest::newRow("UTF-8 stays UTF-8") << QByteArray("\"sz\"=\"caf\xc3\xa9\"\r\n") << "sz" << QStringLiteral(u"café")
                                       << regedit4;
    // The registry editor writes hex(2) data in the code page whatever the
    // rest of the file holds.
    QTest::newRow("1252 bytes of expandable text in a UTF-8 file")
        << QByteArray("\"ex\"=hex(2):25,63,61,66,e9,25,00\r\n\"u\"=\"\xc3\xa9\"\r\n") << "ex"
        << QStringLiteral(u"%café%") << regedit4;
    QTest::newRow("UTF-8 bytes of expandable text") << QByteArray("\"ex\"=hex(2):63,61,66,c3,a9,00\r\n") << "ex"
                                                    << QStringLiteral(u"café") << regedit4;
}

void tst_BrindlemarRegFiles::importReadsRegedit4InTheWindowsCodePage()
{
    QFETCH(QByteArray, values);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QByteArray, header);

    const QString file = m_store->path(QStringLiteral("regedit4.reg"));
    writeBytes(file, header + "\r\n\r\n[HKEY_CURRENT_USER\\Software\\R]\r\n" + values);
    const Outcome imported = reg({"import", file});
    QCOMPARE(imported.err, QString());
    QCOMPARE(imported.out, Success + QLatin1Char('\n'));
    QCOMPARE(imported.code, 0);
    // Looking the value up by name also proves the name was decoded: a wrongly read näme would not
    // be found.
    QCOMPARE(registry().getValue(HKEY_CURRENT_USER, QStringLiteral("Software\\R"), name), text);
}

// A line break in data can be written as hex, but a name has only its quoted form, so the export
// has to fail.
void tst_BrindlemarRegFiles::exportRefusesAValueItCannotWrite()
{
    QVERIFY(registry().store().setValue(HKEY_CURRENT_USER, QStringLiteral("Software\\Odd"), QStringLiteral("two\nlines"),
                                        REG_SZ, QByteArray("x\0", 2)));
    const QString file = m_store->path(QStringLiteral("odd.reg"));
    const Outcome outcome = reg({"export", QStringLiteral("HKCU\\Software\\Odd"), file});
    QCOMPARE(outcome.code, 1);
    // The message spells out the full hive name although the command used HKCU, and carries the
    // line break of the name as it is.
    QVERIFY2(outcome.err.startsWith(QStringLiteral("ERROR: The value \"two\nlines\" of \"HKEY_CURRENT_USER\\Software\\Odd\"")),
             qPrintable(outcome.err));
    // A refused export must not leave a partial file behind.
    QVERIFY(!QFile::exists(file));
}

void tst_BrindlemarRegFiles::deepKeysImport()
{
    // As an export of one deep key looks: every level its own key line.
    constexpr int Depth = 1200;
    QByteArray content = "Windows Registry Editor Version 5.00\r\n";
    QByteArray path = "HKEY_CURRENT_USER\\Deep";
    for (int i = 0; i < Depth; ++i) {
        // The path grows with each turn and ends above 6000 characters. Deep itself never gets a
        // key line, so the first import entry has to create it along with K0.
        path += "\\K" + QByteArray::number(i);
        // The level is padded to eight hex digits: the last one, 1199, is written as 000004af.
        content += "\r\n[" + path + "]\r\n\"level\"=dword:" + QByteArray::number(i, 16).rightJustified(8, '0') + "\r\n";
    }
    const QString file = m_store->path(QStringLiteral("deep.reg"));
    writeBytes(file, content);
    const Outcome imported = reg({"import", file});
    QCOMPARE(imported.err, QString());
    QCOMPARE(imported.code, 0);

    const QString deepest = QString::fromLatin1(path.mid(int(qstrlen("HKEY_CURRENT_USER\\"))));
    // getValue() gives a dword as decimal text, here "1199".
    QCOMPARE(registry().getValue(HKEY_CURRENT_USER, deepest, QStringLiteral("level")), QString::number(Depth - 1));
    // Asked in lower case, the store must find all 1201 levels and return the path in the spelling
    // of the file.
    QCOMPARE(registry().store().storedPath(HKEY_CURRENT_USER, deepest.toLower()), std::optional<QString>(deepest));
}

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(tst_BrindlemarRegFiles)
#include "tst_brindlemar_reg_files.moc"
