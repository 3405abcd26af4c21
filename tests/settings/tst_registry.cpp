/*
 * Tests a registry kept in one file, from typed values and names without regard to case up to
 * export, damage and two writers at once. Tests write through RegistryAccess and read back through
 * it or through the store beneath it, which shows the raw bytes. init and cleanup give each run a
 * new temporary store, held in m_store and reached through registry(). The program also has a
 * second role: twoProgramsWritingAtOnceLoseNothing starts it twice more with --hammer, and main
 * then runs hammer instead of the tests.
 */
#include "core/RegistryStore.h"
#include "store/RegistryAccess.h"
#include "support/FileBytes.h"
#include "support/TempRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QtTest>

#include <memory>

namespace {

const QString ProgramKey = QStringLiteral("SOFTWARE\\Quarrystone\\BRINDLEMAR");

// Takes int because a constant such as 0xff in braces does not fit a signed char, and the language
// forbids that narrowing; the cast below does it for each value.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (int v : values)
        result.append(char(v));
    return result;
}

// One copy of this program writing `count` values (and a sub-key for every
// tenth) as fast as it can; it exits 0 only when it reads all of them back.
int hammer(const QString &file, const QString &prefix, int count)
{
    RegistryAccess registry(file);
    for (int i = 0; i < count; ++i) {
        // The prefix keeps the two copies' names apart inside the one key they share: "a17" and
        // "b17" both hold 17.
        registry.saveValue(REG_DWORD, HKEY_CURRENT_USER, QStringLiteral("Hammer"), prefix + QString::number(i), i);
        if (i % 10 == 0)
            registry.createKeyNull(HKEY_CURRENT_USER, QStringLiteral("Hammer\\%1%2").arg(prefix).arg(i));
    }
    // Reading starts after the last write, so a value that the other copy's writes had undone
    // meanwhile would show here as a mismatch.
    for (int i = 0; i < count; ++i) {
        if (registry.getValue(HKEY_CURRENT_USER, QStringLiteral("Hammer"), prefix + QString::number(i))
            != QString::number(i))
            return 1;
    }
    return 0;
}

} // namespace

class tst_Registry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void saveAndRender_data();
    void saveAndRender();
    void renderStoredBytes_data();
    void renderStoredBytes();
    void namesIgnoreCaseAndKeepTheirSpelling();
    void readsCreateNothing();
    void deleteValueCreatesTheKeyPath();
    void hivesAreSeparateAndUnknownHivesFail();
    void valuesSurviveReopeningAndAHealthyFileStays();
    void damagedFileIsMovedAsideAndReplaced_data();
    void damagedFileIsMovedAsideAndReplaced();
    void twoProgramsWritingAtOnceLoseNothing();

    void deleteKeyNTPassesOverWow64Nodes();
    void smallToolkitMembers();
    void enumerations();
    void exportWritesRegText();
    void lookupTables_data();
    void lookupTables();

private:
    QString storeFile() const { return m_store->file(); }
    RegistryAccess &registry() { return m_store->registry(); }

    // Replaced by init and dropped by cleanup around each row, so that no test finds another's
    // values.
    std::unique_ptr<TempRegistry> m_store;
};

void tst_Registry::init()
{
    m_store = std::make_unique<TempRegistry>(QStringLiteral("config/brindlemar/registry.sqlite3"));
    QVERIFY(m_store->isValid());
}

void tst_Registry::cleanup()
{
    m_store.reset();
}

void tst_Registry::saveAndRender_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("data");
    // False means that saveValue refuses the data: no value appears, and getValue gives an empty
    // text.
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QString>("text");

    const QString unicode = QStringLiteral("Grüße, 漢字 🙂");
    // The text has 21 characters; the length 22 takes in the NUL that ends the stored form.
    QTest::newRow("sz") << 1 << QVariant("qrc:/start/index.html") << true
                        << QByteArray("qrc:/start/index.html", 22) << "qrc:/start/index.html";
    QTest::newRow("sz unicode") << 1 << QVariant(unicode) << true << unicode.toUtf8() + '\0' << unicode;
    // The stored bytes keep everything, a, NUL, b and the closing NUL, but reading stops at the
    // first NUL.
    QTest::newRow("sz cut at NUL") << 1 << QVariant(QString::fromUtf8("a\0b", 3)) << true
                                   << QByteArray("a\0b\0", 4) << "a";
    QTest::newRow("sz empty") << 1 << QVariant("") << true << QByteArray(1, '\0') << "";
    QTest::newRow("sz number") << 1 << QVariant(42) << true << QByteArray("42", 3) << "42";
    QTest::newRow("expand sz unexpanded") << 2 << QVariant("%SystemRoot%\\x") << true
                                          << QByteArray("%SystemRoot%\\x", 15) << "%SystemRoot%\\x";
    // Numbers are stored as four bytes, lowest first: 65536 is 0x00010000 and becomes 0, 0, 1, 0.
    QTest::newRow("dword 1") << 4 << QVariant(1) << true << bytes({1, 0, 0, 0}) << "1";
    QTest::newRow("dword 0") << 4 << QVariant(0) << true << bytes({0, 0, 0, 0}) << "0";
    QTest::newRow("dword text 65536") << 4 << QVariant("65536") << true << bytes({0, 0, 1, 0}) << "65536";
    // Text for a number is cut to eight characters before it is converted: "123456789" becomes
    // 12345678, which is 0x00BC614E, stored as 4e 61 bc 00.
    QTest::newRow("dword first eight characters")
        << 4 << QVariant("123456789") << true << bytes({0x4e, 0x61, 0xbc, 0}) << "12345678";
    QTest::newRow("dword -1") << 4 << QVariant("-1") << true << bytes({0xff, 0xff, 0xff, 0xff}) << "-1";
    QTest::newRow("dword blanks") << 4 << QVariant(" 42 ") << true << bytes({42, 0, 0, 0}) << "42";
    QTest::newRow("dword truth value") << 4 << QVariant(true) << true << bytes({1, 0, 0, 0}) << "1";
    QTest::newRow("dword empty") << 4 << QVariant("") << false << QByteArray() << "";
    QTest::newRow("dword not a number") << 4 << QVariant("12ab") << false << QByteArray() << "";
    QTest::newRow("dword fraction") << 4 << QVariant(1.5) << false << QByteArray() << "";
    // What is read back differs from the input form: upper-case pairs, each followed by a blank,
    // the last one too.
    QTest::newRow("binary") << 3 << QVariant("0A,1B,FF") << true << bytes({0x0a, 0x1b, 0xff}) << "0A 1B FF ";
    // A piece between commas counts by its last two characters, so "1FF" is the one byte FF.
    QTest::newRow("binary last two characters") << 3 << QVariant("1FF") << true << bytes({0xff}) << "FF ";
    QTest::newRow("binary one digit, lower case") << 3 << QVariant("a,0b") << true << bytes({0x0a, 0x0b})
                                                  << "0A 0B ";
    // One bad piece refuses the whole value; the good bytes beside it are not stored.
    QTest::newRow("binary empty piece") << 3 << QVariant("0A,,FF") << false << QByteArray() << "";
    QTest::newRow("binary not hex") << 3 << QVariant("0G") << false << QByteArray() << "";
    QTest::newRow("binary empty") << 3 << QVariant("") << false << QByteArray() << "";
    // Each text ends in a NUL and one more NUL ends the list: 3 + 1 + 3 + 1 + 1 = 9 bytes. Reading
    // puts CR LF after each text, the last included.
    QTest::newRow("multi sz") << 7 << QVariant(QString::fromUtf8("one\0two", 7)) << true
                              << QByteArray("one\0two\0\0", 9) << "one\r\ntwo\r\n";
    QTest::newRow("unknown type 5") << 5 << QVariant("x") << false << QByteArray() << "";
    QTest::newRow("type 0") << 0 << QVariant("x") << false << QByteArray() << "";
}

void tst_Registry::saveAndRender()
{
    QFETCH(int, type);
    QFETCH(QVariant, data);
    QFETCH(bool, stored);
    QFETCH(QByteArray, raw);
    QFETCH(QString, text);

    const QString key = QStringLiteral("Software\\Test\\Deep");
    registry().saveValue(type, HKEY_LOCAL_MACHINE, key, QStringLiteral("Value"), data);

    // The key has to exist even in the rows where the value is refused, since saveValue creates
    // the path in either case.
    QVERIFY(registry().store().keyExists(HKEY_LOCAL_MACHINE, key));
    const auto value = registry().store().value(HKEY_LOCAL_MACHINE, key, QStringLiteral("Value"));
    QCOMPARE(value.has_value(), stored);
    if (stored) {
        QCOMPARE(value->type, type);
        QCOMPARE(value->data, raw);
        QCOMPARE(registry().valueType(HKEY_LOCAL_MACHINE, key, QStringLiteral("Value")), type);
    }
    QCOMPARE(registry().getValue(HKEY_LOCAL_MACHINE, key, QStringLiteral("Value")), text);
}

void tst_Registry::renderStoredBytes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QString>("text");

    QTest::newRow("dword FFFFFFFF") << 4 << bytes({0xff, 0xff, 0xff, 0xff}) << "-1";
    QTest::newRow("dword lowest") << 4 << bytes({0, 0, 0, 0x80}) << "-2147483648";
    QTest::newRow("dword too long") << 4 << bytes({1, 0, 0, 0, 0}) << "";
    QTest::newRow("sz without NUL") << 1 << QByteArray("abc") << "abc";
    // The NUL that should end the list is missing, and both texts still come out.
    QTest::newRow("multi sz without list end") << 7 << QByteArray("a\0b\0", 4) << "a\r\nb\r\n";
    QTest::newRow("multi sz empty list") << 7 << QByteArray(2, '\0') << "";
    QTest::newRow("binary empty") << 3 << QByteArray() << "";
    QTest::newRow("qword") << 11 << QByteArray(8, '\1') << "";
}

void tst_Registry::renderStoredBytes()
{
    QFETCH(int, type);
    QFETCH(QByteArray, raw);
    QFETCH(QString, text);

    // The bytes go straight into the store, past the conversion in saveValue, because these rows
    // include forms that it does not produce, such as a text without its NUL or a number of five
    // bytes.
    QVERIFY(registry().store().setValue(HKEY_CURRENT_USER, QStringLiteral("K"), QStringLiteral("v"), type, raw));
    QCOMPARE(registry().getValue(HKEY_CURRENT_USER, QStringLiteral("K"), QStringLiteral("v")), text);
}

void tst_Registry::namesIgnoreCaseAndKeepTheirSpelling()
{
    RegistryAccess &reg = registry();
    reg.saveValue(REG_DWORD, HKEY_LOCAL_MACHINE, ProgramKey, QStringLiteral("Popup"), 1);
    QCOMPARE(reg.getValue(HKEY_LOCAL_MACHINE, QStringLiteral("software\\QUARRYSTONE\\brindlemar"),
                          QStringLiteral("POPUP")),
             QStringLiteral("1"));

    // A write under another spelling replaces the value and its type, but
    // the key and the value keep their first spelling.
    reg.saveValue(REG_SZ, HKEY_LOCAL_MACHINE, QStringLiteral("\\Software\\\\quarrystone\\Brindlemar\\"),
                  QStringLiteral("popup"), QStringLiteral("text"));
    // The second write, with a leading, a doubled and a trailing backslash in its path, has to
    // land in the same key, so one value is expected and not two.
    const auto values = reg.store().values(HKEY_LOCAL_MACHINE, ProgramKey);
    QCOMPARE(values.size(), 1);
    QCOMPARE(values[0].name, QStringLiteral("Popup"));
    QCOMPARE(values[0].type, int(REG_SZ));
    QCOMPARE(reg.enumRegistryKeys(HKEY_LOCAL_MACHINE, QStringLiteral("software")), QStringList{"Quarrystone"});
    QCOMPARE(reg.store().storedPath(HKEY_LOCAL_MACHINE, QStringLiteral("software\\quarrystone\\BRINDLEMAR")),
             std::optional<QString>(ProgramKey));

    // These names differ in the case of letters outside ASCII, so folding just A to Z would not
    // match them.
    reg.saveValue(REG_SZ, HKEY_CURRENT_USER, QStringLiteral("Ärger"), QStringLiteral("Ünïcode"), QStringLiteral("v"));
    QCOMPARE(reg.getValue(HKEY_CURRENT_USER, QStringLiteral("äRGER"), QStringLiteral("üNÏCODE")), QStringLiteral("v"));
}

void tst_Registry::readsCreateNothing()
{
    RegistryAccess &reg = registry();
    reg.saveValue(REG_SZ, HKEY_CURRENT_USER, QStringLiteral("A"), QStringLiteral("present"), QStringLiteral("x"));

    QCOMPARE(reg.getValue(HKEY_CURRENT_USER, QStringLiteral("A"), QStringLiteral("missing")), QString());
    QCOMPARE(reg.getValue(HKEY_CURRENT_USER, QStringLiteral("A\\B\\C"), QStringLiteral("present")), QString());
    QCOMPARE(reg.getValue(HKEY_LOCAL_MACHINE, QStringLiteral("A"), QStringLiteral("present")), QString());
    QCOMPARE(reg.valueType(HKEY_CURRENT_USER, QStringLiteral("A\\B"), QStringLiteral("v")), int(REG_NONE));
    QVERIFY(reg.enumRegistryValues(HKEY_CURRENT_USER, QStringLiteral("A\\B")).isEmpty());
    QVERIFY(reg.enumRegistryKeys(HKEY_CURRENT_USER, QStringLiteral("A\\B")).isEmpty());
    // Export has to give up before it creates the output file, as the next check shows.
    QVERIFY(!reg.exportRegKey(HKEY_CURRENT_USER, QStringLiteral("A\\B"), m_store->path("out.reg")));

    QVERIFY(!QFile::exists(m_store->path("out.reg")));
    QVERIFY(reg.enumRegistryKeys(HKEY_CURRENT_USER, QStringLiteral("A")).isEmpty());
    QVERIFY(reg.enumRegistryKeys(HKEY_LOCAL_MACHINE, QString()).isEmpty());
    QCOMPARE(reg.enumRegistryValues(HKEY_CURRENT_USER, QStringLiteral("A")).size(), 1);
}

void tst_Registry::deleteValueCreatesTheKeyPath()
{
    RegistryAccess &reg = registry();
    // Unlike a read, deleting creates the whole key path, even when there is no value to delete.
    reg.deleteValue(HKEY_LOCAL_MACHINE, QStringLiteral("X\\Y"), QStringLiteral("never"));
    QVERIFY(reg.store().keyExists(HKEY_LOCAL_MACHINE, QStringLiteral("X\\Y")));
    QVERIFY(reg.enumRegistryValues(HKEY_LOCAL_MACHINE, QStringLiteral("X\\Y")).isEmpty());

    reg.saveValue(REG_DWORD, HKEY_LOCAL_MACHINE, QStringLiteral("X\\Y"), QStringLiteral("gone"), 1);
    reg.saveValue(REG_DWORD, HKEY_LOCAL_MACHINE, QStringLiteral("X\\Y"), QStringLiteral("kept"), 2);
    reg.deleteValue(HKEY_LOCAL_MACHINE, QStringLiteral("x\\y"), QStringLiteral("GONE"));
    const QList<QPair<QString, QString>> expected{{"kept", "2"}};
    QCOMPARE(reg.enumRegistryValues(HKEY_LOCAL_MACHINE, QStringLiteral("X\\Y")), expected);
}

void tst_Registry::hivesAreSeparateAndUnknownHivesFail()
{
    RegistryAccess &reg = registry();
    reg.saveValue(REG_DWORD, HKEY_LOCAL_MACHINE, QStringLiteral("K"), QStringLiteral("v"), 1);
    reg.saveValue(REG_DWORD, HKEY_CURRENT_USER, QStringLiteral("K"), QStringLiteral("v"), 2);
    QCOMPARE(reg.getValue(HKEY_LOCAL_MACHINE, QStringLiteral("K"), QStringLiteral("v")), QStringLiteral("1"));
    QCOMPARE(reg.getValue(HKEY_CURRENT_USER, QStringLiteral("K"), QStringLiteral("v")), QStringLiteral("2"));
    QCOMPARE(reg.getValue(HKEY_USERS, QStringLiteral("K"), QStringLiteral("v")), QString());

    // The hive numbers in lookupTables_data run from 0x80000000 to 0x80000004, so 0x80000005 is
    // the first one past them. A write to an unknown hive leaves nothing behind, neither value nor
    // key.
    for (quint32 hive : {0u, 0x80000005u}) {
        reg.saveValue(REG_DWORD, hive, QStringLiteral("K"), QStringLiteral("v"), 3);
        reg.createKeyNull(hive, QStringLiteral("Other"));
        QCOMPARE(reg.getValue(hive, QStringLiteral("K"), QStringLiteral("v")), QString());
        QVERIFY(!reg.store().keyExists(hive, QStringLiteral("Other")));
    }
}

void tst_Registry::valuesSurviveReopeningAndAHealthyFileStays()
{
    registry().saveValue(REG_SZ, HKEY_LOCAL_MACHINE, ProgramKey, QStringLiteral("Homepage"), QStringLiteral("about:blank"));
    // The first store is closed so that the value has to come from the file.
    m_store->close();

    RegistryAccess reopened(storeFile());
    QCOMPARE(reopened.getValue(HKEY_LOCAL_MACHINE, ProgramKey, QStringLiteral("Homepage")), QStringLiteral("about:blank"));
    // An empty damagedCopy() means that no file was moved aside; the folder listing checks the
    // same from outside.
    QCOMPARE(reopened.store().damagedCopy(), QString());
    QCOMPARE(QDir(QFileInfo(storeFile()).path()).entryList({"*damaged*"}, QDir::Files), QStringList());
}

void tst_Registry::damagedFileIsMovedAsideAndReplaced_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("truncateTo"); // > 0: a real store cut short instead

    // The bytes are drawn anew in each run. The test compares the moved copy with the row's own
    // content, so it doesn't need to know them.
    QByteArray garbage(8192, '\0');
    for (char &c : garbage)
        c = char(QRandomGenerator::global()->bounded(256));
    QTest::newRow("garbage bytes") << garbage << 0;
    QTest::newRow("text file") << QByteArray("Popup=1\r\nHomepage=about:blank\r\n") << 0;
    QTest::newRow("store cut short") << QByteArray() << 40960;
}

void tst_Registry::damagedFileIsMovedAsideAndReplaced()
{
    QFETCH(QByteArray, content);
    QFETCH(int, truncateTo);

    QDir().mkpath(QFileInfo(storeFile()).path());
    if (truncateTo > 0) {
        {
            // The inner block ends the life of this store before the file is cut, so it is not
            // open while resize changes the file.
            RegistryAccess full(storeFile());
            const QString filler(200, QLatin1Char('x'));
            // 2000 texts of 200 characters are at least 400000 bytes, far above 2 x 40960 = 81920,
            // so the cut removes more than half of a real store.
            for (int i = 0; i < 2000; ++i)
                full.saveValue(REG_SZ, HKEY_CURRENT_USER, QStringLiteral("Fill\\%1").arg(i % 50),
                               QString::number(i), filler);
            QCOMPARE(full.flushToDisk(HKEY_CURRENT_USER), 0);
        }
        QVERIFY(QFileInfo(storeFile()).size() > 2 * truncateTo);
        QVERIFY(QFile::resize(storeFile(), truncateTo));
        // Read after the cut: the moved copy has to equal the shortened file, not the full one.
        content = readBytes(storeFile());
    } else {
        writeBytes(storeFile(), content);
    }

    // The test's own store is used for the first time here, after the file was spoiled, because
    // the damage has to be there when the store opens.
    RegistryAccess &reg = registry();
    const QString copy = reg.store().damagedCopy();
    QVERIFY(!copy.isEmpty());
    QVERIFY(QFileInfo(copy).fileName().startsWith(QStringLiteral("registry.sqlite3.damaged-")));
    QCOMPARE(readBytes(copy), content);

    reg.saveValue(REG_DWORD, HKEY_LOCAL_MACHINE, ProgramKey, QStringLiteral("1stRun"), 1);
    QCOMPARE(reg.getValue(HKEY_LOCAL_MACHINE, ProgramKey, QStringLiteral("1stRun")), QStringLiteral("1"));
    m_store->close();

    // Opening once more shows that the replacement is a healthy store on disk and is not moved
    // aside in turn.
    RegistryAccess again(storeFile());
    QCOMPARE(again.store().damagedCopy(), QString());
    QCOMPARE(again.getValue(HKEY_LOCAL_MACHINE, ProgramKey, QStringLiteral("1stRun")), QStringLiteral("1"));
}

void tst_Registry::twoProgramsWritingAtOnceLoseNothing()
{
    constexpr int Count = 3000;
    // Both copies open the store before either writes, so their writes overlap.
    registry().createKeyNull(HKEY_CURRENT_USER, QStringLiteral("Hammer"));

    QProcess first, second;
    // The test starts its own executable. With the program name each copy gets five arguments,
    // which is the number main looks for.
    const QString self = QCoreApplication::applicationFilePath();
    first.start(self, {"--hammer", storeFile(), "a", QString::number(Count)});
    second.start(self, {"--hammer", storeFile(), "b", QString::number(Count)});
    // Both copies were started before this first wait, so they run side by side; each wait has a
    // limit of 60 seconds.
    QVERIFY(first.waitForFinished(60000));
    QVERIFY(second.waitForFinished(60000));
    QCOMPARE(first.exitStatus(), QProcess::NormalExit);
    QCOMPARE(first.exitCode(), 0);
    QCOMPARE(second.exitCode(), 0);

    const QList<QPair<QString, QString>> values = registry().enumRegistryValues(HKEY_CURRENT_USER, QStringLiteral("Hammer"));
    QCOMPARE(values.size(), 2 * Count);
    // Dropping the one-letter prefix leaves the number that was stored: "a17" holds "17".
    for (const auto &[name, data] : values)
        QCOMPARE(data, name.mid(1));
    QCOMPARE(registry().enumRegistryKeys(HKEY_CURRENT_USER, QStringLiteral("Hammer")).size(), 2 * Count / 10);
}

void tst_Registry::deleteKeyNTPassesOverWow64Nodes()
{
    RegistryAccess &reg = registry();
    for (const char *path : {"T\\A\\A1", "T\\A\\A2", "T\\B", "T\\Wow6432Node\\X", "Other"})
        reg.saveValue(REG_DWORD, HKEY_LOCAL_MACHINE, QLatin1String(path), QStringLiteral("v"), 1);

    // The result is false because the Wow6432Node part stays, and T with it, but T\A and T\B are
    // gone: false does not mean that nothing was deleted.
    QVERIFY(!reg.deleteKeyNt(HKEY_LOCAL_MACHINE, QStringLiteral("T")));
    QCOMPARE(reg.enumRegistryKeys(HKEY_LOCAL_MACHINE, QStringLiteral("T")), QStringList{"Wow6432Node"});
    QCOMPARE(reg.getValue(HKEY_LOCAL_MACHINE, QStringLiteral("T\\Wow6432Node\\X"), QStringLiteral("v")),
             QStringLiteral("1"));

    // The node is passed over when it is met below the key being deleted; named itself, it goes.
    // After that nothing holds T back, and the same call as before succeeds.
    QVERIFY(reg.deleteKeyNt(HKEY_LOCAL_MACHINE, QStringLiteral("t\\wow6432node")));
    QVERIFY(reg.deleteKeyNt(HKEY_LOCAL_MACHINE, QStringLiteral("T")));
    QVERIFY(!reg.store().keyExists(HKEY_LOCAL_MACHINE, QStringLiteral("T")));
    QVERIFY(!reg.deleteKeyNt(HKEY_LOCAL_MACHINE, QStringLiteral("T")));

    // The root of a hive is never emptied.
    QVERIFY(!reg.deleteKeyNt(HKEY_LOCAL_MACHINE, QStringLiteral("\\")));
    QCOMPARE(reg.enumRegistryKeys(HKEY_LOCAL_MACHINE, QString()), QStringList{"Other"});
}

void tst_Registry::smallToolkitMembers()
{
    RegistryAccess &reg = registry();
    // With true the data is saved, with the same cut to eight characters as in saveValue; with
    // false the value is deleted, and the 0 passed along is not stored.
    reg.writeOrDeleteValue(true, REG_DWORD, HKEY_CURRENT_USER, QStringLiteral("M"), QStringLiteral("v"), "123456789");
    QCOMPARE(reg.getValue(HKEY_CURRENT_USER, QStringLiteral("M"), QStringLiteral("v")), QStringLiteral("12345678"));
    reg.writeOrDeleteValue(false, REG_DWORD, HKEY_CURRENT_USER, QStringLiteral("M"), QStringLiteral("v"), 0);
    QCOMPARE(reg.valueType(HKEY_CURRENT_USER, QStringLiteral("M"), QStringLiteral("v")), int(REG_NONE));

    reg.createKeyNull(HKEY_USERS, QStringLiteral(".DEFAULT\\Empty"));
    QVERIFY(reg.store().keyExists(HKEY_USERS, QStringLiteral(".DEFAULT\\Empty")));

    // The key gets both a sub-key and a value, so that autoNullKey has to clear the two kinds of
    // content while the key itself remains.
    reg.saveValue(REG_SZ, HKEY_CURRENT_USER, QStringLiteral("N\\Sub"), QStringLiteral("v"), QStringLiteral("x"));
    reg.saveValue(REG_SZ, HKEY_CURRENT_USER, QStringLiteral("N"), QStringLiteral("v"), QStringLiteral("x"));
    reg.autoNullKey(HKEY_CURRENT_USER, QStringLiteral("N"));
    QVERIFY(reg.store().keyExists(HKEY_CURRENT_USER, QStringLiteral("N")));
    QVERIFY(reg.enumRegistryKeys(HKEY_CURRENT_USER, QStringLiteral("N")).isEmpty());
    QVERIFY(reg.enumRegistryValues(HKEY_CURRENT_USER, QStringLiteral("N")).isEmpty());

    QCOMPARE(reg.flushToDisk(HKEY_CURRENT_USER), 0);
    QCOMPARE(reg.flushToDisk(0x12345678u), 1);
}

void tst_Registry::enumerations()
{
    RegistryAccess &reg = registry();
    qputenv("BRINDLEMAR_TST_ROOT", "/opt/root");
    const QString key = QStringLiteral("E");
    reg.saveValue(REG_SZ, HKEY_CURRENT_USER, key, QStringLiteral("sz"), QStringLiteral("%BRINDLEMAR_TST_ROOT%"));
    reg.saveValue(REG_EXPAND_SZ, HKEY_CURRENT_USER, key, QStringLiteral("expand"),
                  QStringLiteral("%BRINDLEMAR_TST_ROOT%\\bin;%BRINDLEMAR_TST_UNSET%"));
    reg.saveValue(REG_BINARY, HKEY_CURRENT_USER, key, QStringLiteral("bin"), QStringLiteral("0A,1B,FF"));
    reg.saveValue(REG_DWORD, HKEY_CURRENT_USER, key, QStringLiteral("dword"), -5);
    reg.saveValue(REG_MULTI_SZ, HKEY_CURRENT_USER, key, QStringLiteral("multi"), QString::fromUtf8("a\0b", 3));
    for (const char *sub : {"b", "A", "c"})
        reg.createKeyNull(HKEY_CURRENT_USER, key + QLatin1Char('\\') + QLatin1String(sub));

    // The listing has its own formats: no blank after the last byte, and " , " between multi texts
    // where getValue has CR LF. REG_EXPAND_SZ is expanded here, a variable that is not set stays
    // as written, and REG_SZ is left alone. The values come in the order in which they were saved.
    const QList<QPair<QString, QString>> expected{{"sz", "%BRINDLEMAR_TST_ROOT%"},
                                                  {"expand", "/opt/root\\bin;%BRINDLEMAR_TST_UNSET%"},
                                                  {"bin", "0A 1B FF"},
                                                  {"dword", "-5"},
                                                  {"multi", "a , b"}};
    QCOMPARE(reg.enumRegistryValues(HKEY_CURRENT_USER, key), expected);
    // Sub-keys come sorted by name, though they were created as b, A, c.
    QCOMPARE(reg.enumRegistryKeys(HKEY_CURRENT_USER, key), (QStringList{"A", "b", "c"}));
}

void tst_Registry::exportWritesRegText()
{
    RegistryAccess &reg = registry();
    const QString key = QStringLiteral("Software\\Exp");
    reg.saveValue(REG_SZ, HKEY_CURRENT_USER, key, QString(), QStringLiteral("default"));
    reg.saveValue(REG_SZ, HKEY_CURRENT_USER, key, QStringLiteral("quote\"d"), QStringLiteral("C:\\path \"x\""));
    reg.saveValue(REG_DWORD, HKEY_CURRENT_USER, key, QStringLiteral("dword"), -1);
    reg.saveValue(REG_BINARY, HKEY_CURRENT_USER, key, QStringLiteral("bin"), QStringLiteral("0A,FF"));
    // A text with a NUL inside is not exported between quotes but as hex(1): a, NUL, b and the
    // closing NUL, two bytes each.
    reg.saveValue(REG_SZ, HKEY_CURRENT_USER, key, QStringLiteral("nul"), QString::fromUtf8("a\0b", 3));
    reg.saveValue(REG_MULTI_SZ, HKEY_CURRENT_USER, key, QStringLiteral("multi"), QString::fromUtf8("a\0b", 3));
    // Child comes into being just as the parent of Leaf, yet it gets a section of its own, without
    // values.
    reg.saveValue(REG_SZ, HKEY_CURRENT_USER, key + QStringLiteral("\\Child\\Leaf"), QStringLiteral("ü"),
                  QStringLiteral("ß"));
    reg.createKeyNull(HKEY_CURRENT_USER, key + QStringLiteral("\\Another"));

    const QString file = m_store->path("export.reg");
    writeBytes(file, "old content that must go");
    // The key is asked for in lower case, but the sections carry its stored spelling. The old
    // content has to be replaced, not added to.
    QVERIFY(reg.exportRegKey(HKEY_CURRENT_USER, QStringLiteral("software\\exp"), file));
    // Written as the registry editor writes this header: UTF-16LE after its
    // byte-order mark, with texts in hex(1), hex(2) and hex(7) in UTF-16LE too.
    const QByteArray expectedText = "Windows Registry Editor Version 5.00\r\n"
                                "\r\n[HKEY_CURRENT_USER\\Software\\Exp]\r\n"
                                "@=\"default\"\r\n"
                                "\"quote\\\"d\"=\"C:\\\\path \\\"x\\\"\"\r\n"
                                "\"dword\"=dword:ffffffff\r\n"
                                "\"bin\"=hex:0a,ff\r\n"
                                "\"nul\"=hex(1):61,00,00,00,62,00,00,00\r\n"
                                "\"multi\"=hex(7):61,00,00,00,62,00,00,00,00,00\r\n"
                                "\r\n[HKEY_CURRENT_USER\\Software\\Exp\\Another]\r\n"
                                "\r\n[HKEY_CURRENT_USER\\Software\\Exp\\Child]\r\n"
                                "\r\n[HKEY_CURRENT_USER\\Software\\Exp\\Child\\Leaf]\r\n"
                                "\"\xc3\xbc\"=\"\xc3\x9f\"\r\n";
    // The expected text is kept in UTF-8 and converted as a whole. The encoder writes no
    // byte-order mark by default, so the two bytes are put in front separately.
    const QByteArray expected = QByteArray("\xff\xfe", 2)
        + QByteArray(QStringEncoder(QStringEncoder::Utf16LE)(QString::fromUtf8(expectedText)));
    QCOMPARE(readBytes(file), expected);
}

void tst_Registry::lookupTables_data()
{
    QTest::addColumn<bool>("isHive");
    QTest::addColumn<QString>("name");
    QTest::addColumn<quint32>("number");

    QTest::newRow("classes root") << true << "HKEY_CLASSES_ROOT" << 0x80000000u;
    QTest::newRow("current user") << true << "HKEY_CURRENT_USER" << 0x80000001u;
    QTest::newRow("local machine, any case") << true << "hkey_local_machine" << 0x80000002u;
    QTest::newRow("users") << true << "HKEY_USERS" << 0x80000003u;
    QTest::newRow("performance data") << true << "HKEY_PERFORMANCE_DATA" << 0x80000004u;
    // 0 is the answer for a name that is not known, and the short form HKLM is not known.
    QTest::newRow("short hive name") << true << "HKLM" << 0u;
    QTest::newRow("empty hive name") << true << "" << 0u;
    QTest::newRow("REG_SZ") << false << "REG_SZ" << 1u;
    QTest::newRow("REG_EXPAND_SZ") << false << "REG_EXPAND_SZ" << 2u;
    QTest::newRow("REG_BINARY") << false << "REG_BINARY" << 3u;
    QTest::newRow("REG_DWORD") << false << "REG_DWORD" << 4u;
    // Two names share the code 4, so a type code can't be turned back into one name; the test
    // checks that way round for hives alone.
    QTest::newRow("REG_DWORD_HEX") << false << "REG_DWORD_HEX" << 4u;
    QTest::newRow("REG_MULTI_SZ") << false << "REG_MULTI_SZ" << 7u;
    QTest::newRow("REG_QWORD") << false << "REG_QWORD" << 0u;
}

void tst_Registry::lookupTables()
{
    QFETCH(bool, isHive);
    QFETCH(QString, name);
    QFETCH(quint32, number);

    if (isHive) {
        QCOMPARE(RegistryAccess::hiveNumber(name), number);
        // 0 stands for no hive, so there is no name to ask for. Otherwise the name comes back in
        // capitals, also for the row given in small letters.
        if (number)
            QCOMPARE(RegistryAccess::hiveName(number), name.toUpper());
    } else {
        QCOMPARE(quint32(RegistryAccess::typeCode(name)), number);
    }
}

int main(int argc, char **argv)
{
    // This has to come before the tests: a copy started with --hammer that ran them instead would
    // start further copies of itself.
    if (argc == 5 && qstrcmp(argv[1], "--hammer") == 0)
        return hammer(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), atoi(argv[4]));
    QCoreApplication app(argc, argv);
    tst_Registry test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_registry.moc"
