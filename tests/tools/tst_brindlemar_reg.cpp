// brindlemar-reg's commands on the registry: add, query and delete, what
// it answers to bad arguments, and programs writing at the same time.

#include "RegToolFixture.h"

#include <QFile>
#include <QProcess>
#include <QtTest>

#include <memory>
#include <vector>

class tst_BrindlemarReg : public QObject, private RegToolFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init() { prepare(); }
    void cleanup() { release(); }

    void addThenQuery_data();
    void addThenQuery();
    void queryListsValuesThenSubKeys();
    void queryNamesOtherTypesByTheirCode_data();
    void queryNamesOtherTypesByTheirCode();
    void missingKeyOrValue_data();
    void missingKeyOrValue();
    void badArguments_data();
    void badArguments();
    void deleteValueAndKey();
    void programsCreatingTheStoreAtOnceAllSucceed();
};

void tst_BrindlemarReg::addThenQuery_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("shown");    // the data column of the query line
    QTest::addColumn<QString>("getValue"); // what the program reads back

    QTest::newRow("dword decimal") << "REG_DWORD" << "1" << "0x1" << "1";
    QTest::newRow("dword hex") << "REG_DWORD" << "0xFFFFFFFF" << "0xffffffff" << "-1";
    QTest::newRow("dword beyond eight digits") << "REG_DWORD" << "123456789" << "0x75bcd15" << "123456789";
    QTest::newRow("dword lowest") << "reg_dword" << "0x80000000" << "0x80000000" << "-2147483648";
    QTest::newRow("sz") << "REG_SZ" << "qrc:/start/index.html" << "qrc:/start/index.html" << "qrc:/start/index.html";
    QTest::newRow("sz unicode") << "REG_SZ" << "Grüße 漢字" << "Grüße 漢字" << "Grüße 漢字";
    QTest::newRow("expand sz") << "REG_EXPAND_SZ" << "%SystemRoot%\\x" << "%SystemRoot%\\x" << "%SystemRoot%\\x";
    QTest::newRow("binary") << "REG_BINARY" << "0a1bFF" << "0A1BFF" << "0A 1B FF ";
    QTest::newRow("binary empty") << "REG_BINARY" << "" << "" << "";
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

void tst_BrindlemarReg::queryNamesOtherTypesByTheirCode_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("shown");

    QTest::newRow("top bit set") << int(0x80000001u) << "REG_0x80000001";
    QTest::newRow("all bits") << -1 << "REG_0xffffffff";
    QTest::newRow("between the known ones") << 8 << "REG_0x8";
    QTest::newRow("past REG_QWORD") << 0x1234abc << "REG_0x1234abc";
}

void tst_BrindlemarReg::queryNamesOtherTypesByTheirCode()
{
    QFETCH(int, type);
    QFETCH(QString, shown);

    QVERIFY(registry().store().setValue(HKEY_CURRENT_USER, QStringLiteral("Software\\Odd"), QStringLiteral("v"),
                                        type, QByteArray("\x0a\xff", 2)));
    const Outcome queried = reg({"query", QStringLiteral("HKCU\\Software\\Odd"), "/v", "v"});
    QCOMPARE(queried.code, 0);
    QCOMPARE(queried.out, QStringLiteral("HKEY_CURRENT_USER\\Software\\Odd\n    v    %1    0AFF\n").arg(shown));
}

void tst_BrindlemarReg::missingKeyOrValue_data()
{
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("query missing key") << QStringList{"query", "HKLM\\SOFTWARE\\Nowhere\\Deeper"};
    QTest::newRow("query missing value") << QStringList{"query", Key, "/v", "Nothing"};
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
    QVERIFY2(outcome.err.startsWith(error) && outcome.err.count(u'\n') == 1, qPrintable(outcome.err));
    QCOMPARE(outcome.out, QString());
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

    const Outcome key = reg({"delete", QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Quarrystone"), "/f"});
    QCOMPARE(key.out, Success + QLatin1Char('\n'));
    QCOMPARE(key.code, 0);
    QCOMPARE(registry().enumRegistryKeys(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE")), QStringList());
}

void tst_BrindlemarReg::programsCreatingTheStoreAtOnceAllSucceed()
{
    // Four programs make their first write to a store that is not there yet.
    constexpr int Writers = 4, Rounds = 50;
    int failures = 0;
    for (int round = 0; round < Rounds; ++round) {
        for (const char *suffix : {"", "-wal", "-shm"})
            QFile::remove(storeFile() + QLatin1String(suffix));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("BRINDLEMAR_REGISTRY"), storeFile());
        std::vector<std::unique_ptr<QProcess>> writers;
        for (int w = 0; w < Writers; ++w) {
            writers.push_back(std::make_unique<QProcess>());
            writers.back()->setProcessEnvironment(environment);
            writers.back()->start(QStringLiteral(BRINDLEMAR_REG_PATH),
                                  {"add", Key, "/v", QStringLiteral("w%1").arg(w), "/t", "REG_DWORD", "/d",
                                   QString::number(round), "/f"});
        }
        for (auto &writer : writers) {
            QVERIFY(writer->waitForFinished(30000));
            if (writer->exitStatus() != QProcess::NormalExit || writer->exitCode() != 0)
                ++failures;
        }
        m_store->close();
        for (int w = 0; w < Writers; ++w) {
            if (registry().getValue(HKEY_LOCAL_MACHINE, KeyPath, QStringLiteral("w%1").arg(w)) != QString::number(round))
                ++failures;
        }
        m_store->close();
    }
    QCOMPARE(failures, 0);
}

QTEST_GUILESS_MAIN(tst_BrindlemarReg)
#include "tst_brindlemar_reg.moc"
