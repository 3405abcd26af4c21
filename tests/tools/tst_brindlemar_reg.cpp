/*
 * Tests the registry command-line tool from outside: reg() starts it as its own process, and the
 * tests compare its exit code, output and error text. The tool and the test share one registry
 * file through the BRINDLEMAR_REGISTRY variable, so a test prepares the store with registry(),
 * lets the tool act on it, and reads the result back in process. init() gives every test row a
 * fresh folder but does not open the registry, which lets some tests check that a refused command
 * did not create the file.
 */
#include "core/RegistryStore.h"
#include "store/RegistryAccess.h"
#include "support/FileBytes.h"
#include "support/TempRegistry.h"

#include <QFile>
#include <QProcess>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

const QString NotFound =
    QStringLiteral("ERROR: The system was unable to find the specified registry key or value.");
const QString Success = QStringLiteral("The operation completed successfully.");
// One key in two spellings: with the short hive name as the tool takes it, and as KeyPath without
// the hive, which calls in this process pass separately.
const QString Key = QStringLiteral("HKLM\\SOFTWARE\\Quarrystone\\BRINDLEMAR");
const QString KeyPath = QStringLiteral("SOFTWARE\\Quarrystone\\BRINDLEMAR");

struct Outcome
{
    int code = -1;
    QString out;
    QString err;
};

// Every key below (hive, path) with its values, as one comparable text.
QStringList dump(RegistryStore &store, quint32 hive, const QString &path)
{
    QStringList lines{QStringLiteral("[%1]").arg(path)};
    // A line holds name, type number and raw bytes in hex: the DWORD 1 named "stays" becomes
    // "stays 4 01000000", low byte first. Values and keys come in the store's order, so comparing
    // two dumps compares that order too.
    for (const RegistryValue &value : store.values(hive, path))
        lines.append(QStringLiteral("%1 %2 %3").arg(value.name).arg(value.type).arg(QString::fromLatin1(value.data.toHex())));
    for (const QString &sub : store.subKeys(hive, path))
        lines += dump(store, hive, path + QLatin1Char('\\') + sub);
    return lines;
}

} // namespace

// Qt Test runs the private slots as tests; one whose name ends in _data only fills the table of
// rows for the test of the same name, which then runs once per row. init() and cleanup() surround
// every row, so rows share no registry.
class tst_BrindlemarReg : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void addThenQuery_data();
    void addThenQuery();
    void queryListsValuesThenSubKeys();
    void missingKeyOrValue_data();
    void missingKeyOrValue();
    void badArguments_data();
    void badArguments();
    void deleteValueAndKey();
    void exportImportRoundTrip();
    void importReadsRegText_data();
    void importReadsRegText();
    void importRefusesABrokenFile_data();
    void importRefusesABrokenFile();
    void importIsAllOrNothing();
    void importReadsTheRegistryEditorsFiles_data();
    void importReadsTheRegistryEditorsFiles();
    void exportRefusesAValueItCannotWrite();
    void deepKeysImport();
    void programsCreatingTheStoreAtOnceAllSucceed();

private:
    QString storeFile() const { return m_store->file(); }
    Outcome reg(const QStringList &arguments);
    RegistryAccess &registry() { return m_store->registry(); }

    std::unique_ptr<TempRegistry> m_store;
};

void tst_BrindlemarReg::init()
{
    m_store = std::make_unique<TempRegistry>();
    QVERIFY(m_store->isValid());
}

void tst_BrindlemarReg::cleanup()
{
    m_store.reset();
}

// Blocks until the tool ends or 30 seconds pass. If it fails to start, runs out of time or
// crashes, the untouched Outcome with code -1 comes back; a process still running is killed as
// QProcess is destroyed. The output is read as UTF-8, whatever the locale.
Outcome tst_BrindlemarReg::reg(const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("BRINDLEMAR_REGISTRY"), storeFile());
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(BRINDLEMAR_REG_PATH), arguments);
    Outcome outcome;
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return outcome;
    outcome.code = process.exitCode();
    outcome.out = QString::fromUtf8(process.readAllStandardOutput());
    outcome.err = QString::fromUtf8(process.readAllStandardError());
    return outcome;
}

void tst_BrindlemarReg::addThenQuery_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("shown");    // the data column of the query line
    QTest::addColumn<QString>("getValue"); // what the program reads back

    QTest::newRow("dword decimal") << "REG_DWORD" << "1" << "0x1" << "1";
    // All 32 bits set: the tool shows them as unsigned hex, while getValue() reads them as a
    // signed number, hence 0xffffffff against -1.
    QTest::newRow("dword hex") << "REG_DWORD" << "0xFFFFFFFF" << "0xffffffff" << "-1";
    // Nine decimal digits are fine, since 123456789 is 0x75bcd15, only seven hex digits; the limit
    // lies in the value, not its length.
    QTest::newRow("dword beyond eight digits") << "REG_DWORD" << "123456789" << "0x75bcd15" << "123456789";
    QTest::newRow("dword lowest") << "reg_dword" << "0x80000000" << "0x80000000" << "-2147483648";
    QTest::newRow("sz") << "REG_SZ" << "qrc:/start/index.html" << "qrc:/start/index.html" << "qrc:/start/index.html";
    QTest::newRow("sz unicode") << "REG_SZ" << "Grüße 漢字" << "Grüße 漢字" << "Grüße 漢字";
    QTest::newRow("expand sz") << "REG_EXPAND_SZ" << "%SystemRoot%\\x" << "%SystemRoot%\\x" << "%SystemRoot%\\x";
    // Three forms of the same bytes: digits in either case go in, the query prints capitals, and
    // getValue() puts a space after each byte, the last included.
    QTest::newRow("binary") << "REG_BINARY" << "0a1bFF" << "0A1BFF" << "0A 1B FF ";
    QTest::newRow("binary empty") << "REG_BINARY" << "" << "" << "";
    // The separator on the command line is a backslash and a zero, two characters, as a real NUL
    // cannot be part of an argument. getValue() ends each entry with CR LF.
    QTest::newRow("multi sz") << "REG_MULTI_SZ" << "one\\0two" << "one\\0two" << "one\r\ntwo\r\n";
}

void tst_BrindlemarReg::addThenQuery()
{
    QFETCH(QString, type);
    QFETCH(QString, data);
    QFETCH(QString, shown);
    QFETCH(QString, getValue);

    const Outcome added = reg({"add", Key, "/v", "Value", "/t", type, "/d", data, "/f"});
    QCOMPARE(added.err, QString());
    QCOMPARE(added.out, Success + QLatin1Char('\n'));
    QCOMPARE(added.code, 0);

    // Asks with the long hive name, the path in small letters and the value name in capitals. The
    // output below still has the spelling used when adding, so lookups ignore case and stored
    // names keep it.
    const Outcome queried = reg({"query", QStringLiteral("hkey_local_machine\\software\\quarrystone\\brindlemar"),
                                 "/v", "VALUE"});
    QCOMPARE(queried.code, 0);
    QCOMPARE(queried.out, QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Quarrystone\\BRINDLEMAR\n"
                                         "    Value    %1    %2\n")
                              .arg(type.toUpper(), shown));
    QCOMPARE(registry().getValue(HKEY_LOCAL_MACHINE, KeyPath, QStringLiteral("Value")), getValue);
    QCOMPARE(registry().valueType(HKEY_LOCAL_MACHINE, KeyPath, QStringLiteral("Value")),
             RegistryAccess::typeCode(type));
}

void tst_BrindlemarReg::queryListsValuesThenSubKeys()
{
    registry().saveValue(REG_DWORD, HKEY_CURRENT_USER, QStringLiteral("Software\\Q"), QStringLiteral("Popup"), 2);
    // An empty name is the key's default value, which the query prints as (Default). It is saved
    // second and expected second, so it is not moved to the front.
    registry().saveValue(REG_SZ, HKEY_CURRENT_USER, QStringLiteral("Software\\Q"), QString(), QStringLiteral("d"));
    registry().createKeyNull(HKEY_CURRENT_USER, QStringLiteral("Software\\Q\\Sub"));

    const Outcome queried = reg({"query", QStringLiteral("HKCU\\software\\q")});
    QCOMPARE(queried.code, 0);
    QCOMPARE(queried.out, QStringLiteral("HKEY_CURRENT_USER\\Software\\Q\n"
                                         "    Popup    REG_DWORD    0x2\n"
                                         "    (Default)    REG_SZ    d\n"
                                         "\n"
                                         "HKEY_CURRENT_USER\\Software\\Q\\Sub\n"));
}

void tst_BrindlemarReg::missingKeyOrValue_data()
{
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("query missing key") << QStringList{"query", "HKLM\\SOFTWARE\\Nowhere\\Deeper"};
    QTest::newRow("query missing value") << QStringList{"query", Key, "/v", "Nothing"};
    // The value exists at this path, but under HKLM only; a lookup that ignored the hive would
    // find it.
    QTest::newRow("query value of another hive") << QStringList{"query", "HKCU\\" + KeyPath, "/v", "Popup"};
    QTest::newRow("delete missing value") << QStringList{"delete", Key, "/v", "Nothing", "/f"};
    QTest::newRow("delete missing key") << QStringList{"delete", "HKLM\\SOFTWARE\\Nowhere", "/f"};
    QTest::newRow("export missing key") << QStringList{"export", "HKLM\\SOFTWARE\\Nowhere", "out.reg"};
}

void tst_BrindlemarReg::missingKeyOrValue()
{
    QFETCH(QStringList, arguments);

    registry().saveValue(REG_DWORD, HKEY_LOCAL_MACHINE, KeyPath, QStringLiteral("Popup"), 1);
    const QStringList before = dump(registry().store(), HKEY_LOCAL_MACHINE, QString())
        + dump(registry().store(), HKEY_CURRENT_USER, QString());

    const Outcome outcome = reg(arguments);
    QCOMPARE(outcome.code, 1);
    QCOMPARE(outcome.err, NotFound + QLatin1Char('\n'));
    QCOMPARE(outcome.out, QString());
    // A failed command leaves no trace, not even a key created while looking for one.
    QCOMPARE(dump(registry().store(), HKEY_LOCAL_MACHINE, QString())
                 + dump(registry().store(), HKEY_CURRENT_USER, QString()),
             before);
}

void tst_BrindlemarReg::badArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");

    QTest::newRow("no key") << QStringList{"query"} << "ERROR: Invalid syntax.";
    QTest::newRow("unknown operation") << QStringList{"frob", Key} << "ERROR: Invalid syntax.";
    QTest::newRow("unknown hive") << QStringList{"add", "HKXX\\Software", "/v", "x"} << "ERROR: Invalid key name.";
    QTest::newRow("switch without its value") << QStringList{"add", Key, "/v"} << "ERROR: Invalid syntax.";
    QTest::newRow("switch given twice") << QStringList{"add", Key, "/v", "a", "/v", "b"} << "ERROR: Invalid syntax.";
    QTest::newRow("switch that does not apply") << QStringList{"query", Key, "/d", "1"} << "ERROR: Invalid syntax.";
    QTest::newRow("unknown switch") << QStringList{"query", Key, "/z"} << "ERROR: Invalid syntax.";
    QTest::newRow("unsupported type") << QStringList{"add", Key, "/v", "x", "/t", "REG_QWORD", "/d", "1"}
                                      << "ERROR: Invalid syntax.";
    QTest::newRow("dword not a number") << QStringList{"add", Key, "/v", "x", "/t", "REG_DWORD", "/d", "12ab"}
                                        << "ERROR: Invalid syntax.";
    // 4294967296 is 2 to the power 32, one more than the largest DWORD, 0xFFFFFFFF.
    QTest::newRow("dword beyond 32 bits") << QStringList{"add", Key, "/v", "x", "/t", "REG_DWORD", "/d", "4294967296"}
                                          << "ERROR: Invalid syntax.";
    QTest::newRow("binary odd digits") << QStringList{"add", Key, "/v", "x", "/t", "REG_BINARY", "/d", "ABC"}
                                       << "ERROR: Invalid syntax.";
    QTest::newRow("binary not hex") << QStringList{"add", Key, "/v", "x", "/t", "REG_BINARY", "/d", "0G"}
                                    << "ERROR: Invalid syntax.";
    QTest::newRow("import missing file") << QStringList{"import", "no-such-file.reg"} << "ERROR: The file";
}

void tst_BrindlemarReg::badArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);

    const Outcome outcome = reg(arguments);
    QCOMPARE(outcome.code, 1);
    // Rows give only the start of the message; the single line feed shows that one line was
    // printed and no more.
    QVERIFY2(outcome.err.startsWith(error) && outcome.err.count(u'\n') == 1, qPrintable(outcome.err));
    QCOMPARE(outcome.out, QString());
    // The store must not be opened before the arguments are checked. This can be tested only
    // because neither init() nor this test calls registry() first.
    QVERIFY(!QFile::exists(storeFile()));
}

void tst_BrindlemarReg::deleteValueAndKey()
{
    registry().saveValue(REG_DWORD, HKEY_LOCAL_MACHINE, KeyPath, QStringLiteral("Popup"), 1);
    registry().saveValue(REG_DWORD, HKEY_LOCAL_MACHINE, KeyPath, QStringLiteral("Online"), 1);
    registry().saveValue(REG_DWORD, HKEY_LOCAL_MACHINE, KeyPath + QStringLiteral("\\A\\B"), QStringLiteral("v"), 1);

    const Outcome value = reg({"delete", Key, "/v", "popup", "/f"});
    QCOMPARE(value.out, Success + QLatin1Char('\n'));
    QCOMPARE(value.code, 0);
    QCOMPARE(registry().valueType(HKEY_LOCAL_MACHINE, KeyPath, QStringLiteral("Popup")), int(REG_NONE));
    QCOMPARE(registry().getValue(HKEY_LOCAL_MACHINE, KeyPath, QStringLiteral("Online")), QStringLiteral("1"));

    // Deletes the parent of KeyPath, which has no values of its own, only sub keys; nothing may
    // remain directly under SOFTWARE.
    const Outcome key = reg({"delete", QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Quarrystone"), "/f"});
    QCOMPARE(key.out, Success + QLatin1Char('\n'));
    QCOMPARE(key.code, 0);
    QCOMPARE(registry().enumRegistryKeys(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE")), QStringList());
}

void tst_BrindlemarReg::exportImportRoundTrip()
{
    RegistryStore &store = registry().store();
    const QString root = QStringLiteral("Software\\Round");
    registry().saveValue(REG_SZ, HKEY_CURRENT_USER, root, QString(), QStringLiteral("default"));
    registry().saveValue(REG_SZ, HKEY_CURRENT_USER, root, QStringLiteral("quote\"back\\slash"),
                         QStringLiteral("\"C:\\x\" ü"));
    registry().saveValue(REG_SZ, HKEY_CURRENT_USER, root, QStringLiteral("lines"), QStringLiteral("a\r\nb"));
    registry().saveValue(REG_SZ, HKEY_CURRENT_USER, root, QStringLiteral("nul"), QString::fromUtf8("a\0b", 3));
    registry().saveValue(REG_EXPAND_SZ, HKEY_CURRENT_USER, root, QStringLiteral("expand"), QStringLiteral("%PATH%"));
    registry().saveValue(REG_DWORD, HKEY_CURRENT_USER, root, QStringLiteral("dword"), -2);
    registry().saveValue(REG_BINARY, HKEY_CURRENT_USER, root, QStringLiteral("bin"), QStringLiteral("00,7F,FF"));
    registry().saveValue(REG_MULTI_SZ, HKEY_CURRENT_USER, root, QStringLiteral("multi"), QString::fromUtf8("x\0y", 3));
    // store.setValue() takes type and bytes as they are, where saveValue() converts text or a
    // number, so odd entries can be made: here a binary value of no bytes at all.
    QVERIFY(store.setValue(HKEY_CURRENT_USER, root, QStringLiteral("empty bin"), REG_BINARY, QByteArray()));
    QVERIFY(store.setValue(HKEY_CURRENT_USER, root, QStringLiteral("qword"), 11, QByteArray(8, '\x7f')));
    // Two bytes instead of a DWORD's four; the round trip has to keep that length.
    QVERIFY(store.setValue(HKEY_CURRENT_USER, root, QStringLiteral("short dword"), REG_DWORD, QByteArray(2, '\1')));
    // Type codes around the sign bit: 0x7fffffff is the largest positive int, 0x80000000 turns
    // negative, and -1 is ffffffff. The import has to bring back the same int.
    QVERIFY(store.setValue(HKEY_CURRENT_USER, root, QStringLiteral("type 7fffffff"), 0x7fffffff, QByteArray("\1", 1)));
    QVERIFY(store.setValue(HKEY_CURRENT_USER, root, QStringLiteral("type 80000000"), int(0x80000000u), QByteArray("\2", 1)));
    QVERIFY(store.setValue(HKEY_CURRENT_USER, root, QStringLiteral("type ffffffff"), -1, QByteArray()));
    // Eight UTF-16 units, with the NUL inside the name kept by the explicit length; the data is
    // seven bytes, its own final NUL included.
    QVERIFY(store.setValue(HKEY_CURRENT_USER, root, QStringView(u"nul\0name", 8).toString(), REG_SZ,
                           QByteArray("cr\rlf\n\0", 7)));
    // No final NUL here: the import must not add one, or the dumps would differ by a byte.
    QVERIFY(store.setValue(HKEY_CURRENT_USER, root, QStringLiteral("text without nul"), REG_EXPAND_SZ,
                           QByteArray("%x% \xc3\xbc")));
    registry().saveValue(REG_DWORD, HKEY_CURRENT_USER, root + QStringLiteral("\\Child\\Leaf"), QStringLiteral("v"), 7);
    registry().createKeyNull(HKEY_CURRENT_USER, root + QStringLiteral("\\Empty"));
    const QStringList original = dump(store, HKEY_CURRENT_USER, root);

    const QString file = m_store->path(QStringLiteral("round.reg"));
    const Outcome exported = reg({"export", QStringLiteral("HKCU\\software\\round"), file, "/y"});
    QCOMPARE(exported.out, Success + QLatin1Char('\n'));
    QCOMPARE(exported.code, 0);

    // With the tree gone, all that the last comparison finds must come from the file, not from
    // what was left behind.
    QVERIFY(registry().deleteKeyNt(HKEY_CURRENT_USER, root));
    QVERIFY(!store.keyExists(HKEY_CURRENT_USER, root));

    const Outcome imported = reg({"import", file});
    QCOMPARE(imported.err, QString());
    QCOMPARE(imported.out, Success + QLatin1Char('\n'));
    QCOMPARE(imported.code, 0);
    QCOMPARE(dump(store, HKEY_CURRENT_USER, root), original);
}

void tst_BrindlemarReg::importReadsRegText_data()
{
    QTest::addColumn<bool>("utf16");
    QTest::newRow("UTF-8") << false;
    QTest::newRow("UTF-16 with byte-order mark") << true;
}

void tst_BrindlemarReg::importReadsRegText()
{
    QFETCH(bool, utf16);

    registry().saveValue(REG_DWORD, HKEY_CURRENT_USER, QStringLiteral("Gone\\Sub"), QStringLiteral("v"), 1);
    registry().saveValue(REG_DWORD, HKEY_CURRENT_USER, QStringLiteral("Kept"), QStringLiteral("old"), 1);
    registry().saveValue(REG_DWORD, HKEY_CURRENT_USER, QStringLiteral("Kept"), QStringLiteral("stays"), 1);

    // One file with many forms: a key removed by a minus in its brackets, a value removed by =-,
    // the default value as @, hex data continued over a line end by a backslash, spaces around the
    // equals sign, and the short hive name HKLM.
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
    QByteArray content;
    if (utf16)
        content = QByteArray("\xff\xfe", 2) + QStringEncoder(QStringEncoder::Utf16LE)(text);
    else
        content = text.toUtf8();
    const QString file = m_store->path(QStringLiteral("in.reg"));
    {
        // The block ends the QFile's life, which flushes and closes it before the tool reads the
        // file.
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
    // "old" is gone and "stays" keeps its first place. Text is stored as UTF-8 with a final NUL,
    // so default becomes 64656661756c7400. The two hex lines join into 01020304, and
    // dword:0000ffff is stored low byte first, as ffff0000.
    QCOMPARE(dump(store, HKEY_CURRENT_USER, QStringLiteral("Kept")),
             (QStringList{"[Kept]", "stays 4 01000000", " 1 64656661756c7400", "long 3 01020304",
                          "word 4 ffff0000"}));
}

void tst_BrindlemarReg::importRefusesABrokenFile_data()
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
    QTest::newRow("bad dword") << header + key + "\"v\"=dword:123456789\r\n" << 5;
    QTest::newRow("bad hex") << header + key + "\"v\"=hex:0a,zz\r\n" << 5;
    QTest::newRow("unclosed name") << header + key + "\"v=\"x\r\n" << 5;
    QTest::newRow("text after data") << header + key + "\"v\"=\"x\" y\r\n" << 5;
}

void tst_BrindlemarReg::importRefusesABrokenFile()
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
    // The good key before the bad line was not written, and the store was not even created: the
    // whole file is checked before anything goes to the registry.
    QVERIFY(!QFile::exists(storeFile()));
}

void tst_BrindlemarReg::importIsAllOrNothing()
{
    registry().saveValue(REG_DWORD, HKEY_CURRENT_USER, QStringLiteral("Before"), QStringLiteral("v"), 1);
    const QStringList before = dump(registry().store(), HKEY_CURRENT_USER, QString());
    m_store->close();

    // The last entry cannot be carried out (a hive's root cannot go): none
    // of those before it may stay.
    QByteArray content = "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Imported]\r\n";
    for (int i = 0; i < 500; ++i)
        content += "\"v" + QByteArray::number(i) + "\"=dword:00000001\r\n";
    // Removes an existing key just before the entry that fails, so undoing has to restore what was
    // deleted as well as drop what was added.
    content += "[-HKEY_CURRENT_USER\\Before]\r\n[-HKEY_CURRENT_USER]\r\n";
    const QString file = m_store->path(QStringLiteral("partly.reg"));
    writeBytes(file, content);

    const Outcome outcome = reg({"import", file});
    QCOMPARE(outcome.code, 1);
    QVERIFY2(outcome.err.contains(QStringLiteral("Nothing was imported.")), qPrintable(outcome.err));
    QCOMPARE(dump(registry().store(), HKEY_CURRENT_USER, QString()), before);
}

void tst_BrindlemarReg::importReadsTheRegistryEditorsFiles_data()
{
    QTest::addColumn<QByteArray>("content");

    // hex(2) is an expandable string and hex(7) a list, here as UTF-16 units with the low byte
    // first: 68,00 is h, fc,00 is ü and 00,00 ends the text. The list reads a, NUL, b, NUL and one
    // more NUL that closes it.
    const QString text = QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n"
                                        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quarrystone\\BRINDLEMAR]\r\n"
                                        "\"Homepage\"=hex(2):68,00,74,00,74,00,70,00,3a,00,2f,00,2f,00,78,00,\\\r\n"
                                        "  fc,00,00,00\r\n"
                                        "\"List\"=hex(7):61,00,00,00,62,00,00,00,00,00\r\n");
    QTest::newRow("5.00, UTF-16LE as the editor writes it")
        << QByteArray("\xff\xfe", 2) + QByteArray(QStringEncoder(QStringEncoder::Utf16LE)(text));
    QTest::newRow("5.00 in UTF-8") << text.toUtf8();
    // In this format the texts are single bytes, so the list is 61,00,62,00,00. The ü comes as
    // c3,bc, its two bytes in UTF-8, and has to be read as one character.
    QTest::newRow("REGEDIT4, texts in the ANSI code page")
        << QByteArray("REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quarrystone\\BRINDLEMAR]\r\n"
                      "\"Homepage\"=hex(2):68,74,74,70,3a,2f,2f,78,c3,bc,00\r\n"
                      "\"List\"=hex(7):61,00,62,00,00\r\n");
}

void tst_BrindlemarReg::importReadsTheRegistryEditorsFiles()
{
    QFETCH(QByteArray, content);
    const QString file = m_store->path(QStringLiteral("editor.reg"));
    writeBytes(file, content);
    const Outcome imported = reg({"import", file});
    QCOMPARE(imported.err, QString());
    QCOMPARE(imported.code, 0);
    QCOMPARE(registry().getValue(HKEY_LOCAL_MACHINE, KeyPath, QStringLiteral("Homepage")),
             QStringLiteral(u"http://xü"));
    QCOMPARE(registry().getValue(HKEY_LOCAL_MACHINE, KeyPath, QStringLiteral("List")), QStringLiteral("a\r\nb\r\n"));

    // What it exports goes back to the editor in its own form.
    const QString out = m_store->path(QStringLiteral("back.reg"));
    QCOMPARE(reg({"export", Key, out}).code, 0);
    const QByteArray bytes = readBytes(out);
    QVERIFY(bytes.startsWith("\xff\xfe"));
    const QString exported = QStringDecoder(QStringDecoder::Utf16LE)(bytes.sliced(2));
    // Even when the import had single-byte text, each character goes out as two bytes. The data
    // stays on one line here, although the file read in may have split it.
    QVERIFY2(exported.contains(QStringLiteral("\"Homepage\"=hex(2):68,00,74,00,74,00,70,00,3a,00,2f,00,2f,00,78,00,fc,00,00,00\r\n")),
             qPrintable(exported));
}

void tst_BrindlemarReg::exportRefusesAValueItCannotWrite()
{
    // A .reg file is read line by line, so a name with a line feed in it cannot be written. Data
    // with such characters can go out as hex, but a name has no such form.
    QVERIFY(registry().store().setValue(HKEY_CURRENT_USER, QStringLiteral("Software\\Odd"), QStringLiteral("two\nlines"),
                                        REG_SZ, QByteArray("x\0", 2)));
    const QString file = m_store->path(QStringLiteral("odd.reg"));
    const Outcome outcome = reg({"export", QStringLiteral("HKCU\\Software\\Odd"), file});
    QCOMPARE(outcome.code, 1);
    QVERIFY2(outcome.err.startsWith(QStringLiteral("ERROR: The value \"two\nlines\" of \"HKEY_CURRENT_USER\\Software\\Odd\"")),
             qPrintable(outcome.err));
    QVERIFY(!QFile::exists(file));
}

void tst_BrindlemarReg::deepKeysImport()
{
    // As an export of one deep key looks: every level its own key line.
    constexpr int Depth = 1200;
    QByteArray content = "Windows Registry Editor Version 5.00\r\n";
    QByteArray path = "HKEY_CURRENT_USER\\Deep";
    // Each round makes the path one level longer and writes it out in full, with its depth as an
    // eight-digit hex DWORD: the last, 1199, is "000004af".
    for (int i = 0; i < Depth; ++i) {
        path += "\\K" + QByteArray::number(i);
        content += "\r\n[" + path + "]\r\n\"level\"=dword:" + QByteArray::number(i, 16).rightJustified(8, '0') + "\r\n";
    }
    const QString file = m_store->path(QStringLiteral("deep.reg"));
    writeBytes(file, content);
    const Outcome imported = reg({"import", file});
    QCOMPARE(imported.err, QString());
    QCOMPARE(imported.code, 0);

    const QString deepest = QString::fromLatin1(path.mid(int(qstrlen("HKEY_CURRENT_USER\\"))));
    QCOMPARE(registry().getValue(HKEY_CURRENT_USER, deepest, QStringLiteral("level")), QString::number(Depth - 1));
    QCOMPARE(registry().store().storedPath(HKEY_CURRENT_USER, deepest.toLower()), std::optional<QString>(deepest));
}

void tst_BrindlemarReg::programsCreatingTheStoreAtOnceAllSucceed()
{
    // Four programs make their first write to a store that is not there yet.
    constexpr int Writers = 4, Rounds = 50;
    int failures = 0;
    for (int round = 0; round < Rounds; ++round) {
        // SQLite keeps recent writes in the -wal file and an index to them in -shm; a leftover
        // would belong to the database of the round before. On the first round there is nothing to
        // remove.
        for (const char *suffix : {"", "-wal", "-shm"})
            QFile::remove(storeFile() + QLatin1String(suffix));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("BRINDLEMAR_REGISTRY"), storeFile());
        std::vector<std::unique_ptr<QProcess>> writers;
        for (int w = 0; w < Writers; ++w) {
            writers.push_back(std::make_unique<QProcess>());
            writers.back()->setProcessEnvironment(environment);
            // start() does not wait for the program to end, so the four run side by side. Each
            // writes a value of its own, so none hides the loss of another's write.
            writers.back()->start(QStringLiteral(BRINDLEMAR_REG_PATH),
                                  {"add", Key, "/v", QStringLiteral("w%1").arg(w), "/t", "REG_DWORD", "/d",
                                   QString::number(round), "/f"});
        }
        for (auto &writer : writers) {
            QVERIFY(writer->waitForFinished(30000));
            // Counted rather than checked at once, so the final number shows how often it failed
            // over all rounds.
            if (writer->exitStatus() != QProcess::NormalExit || writer->exitCode() != 0)
                ++failures;
        }
        m_store->close();
        for (int w = 0; w < Writers; ++w) {
            // The data is the round's number, so a value left from an earlier round does not pass.
            // A writer that reported success but lost its value is caught here.
            if (registry().getValue(HKEY_LOCAL_MACHINE, KeyPath, QStringLiteral("w%1").arg(w)) != QString::number(round))
                ++failures;
        }
        // The next round deletes the files, which must not happen under an open connection.
        m_store->close();
    }
    QCOMPARE(failures, 0);
}

QTEST_GUILESS_MAIN(tst_BrindlemarReg)
#include "tst_brindlemar_reg.moc"
