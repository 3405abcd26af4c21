/*
 * Checks a catalogue of registry settings against a real store kept in a temporary directory. One
 * part compares the catalogue and the write lists built from it with tables spelled out here:
 * hive, key, name, type and data. The other part sends writes through a RegistryAccess and reads
 * them back, which shows how stored text turns into numbers and that keys ignore case. Each test
 * starts with an empty directory and opens the registry only when it first asks for it, so tests
 * share no stored values.
 */
#include "core/RegistryStore.h"
#include "store/Settings.h"

#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Settings;

namespace {

// hive, key, name, data as text: one write or one stored value.
using Row = std::tuple<quint32, QString, QString, QString>;

// Flattens writes so that a whole list can be compared at once, order included. Data becomes text,
// so the number 4 and the text "4" look the same here; value types have to be checked separately.
QList<Row> rows(const QList<Write> &writes)
{
    QList<Row> result;
    for (const Write &w : writes)
        result.append({w.setting.hive, w.setting.key, w.setting.name, w.data.toString()});
    return result;
}

// Two settings are the same value when hive, key and name match without regard to case. Key and
// name go in through one arg() call, so a percent sign in the key is not taken for a placeholder.
QString identity(const Setting &s)
{
    return QStringLiteral("%1|%2|%3").arg(s.hive).arg(s.key.toCaseFolded(), s.name.toCaseFolded());
}

const QString InternetSettings = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings");
// Differs from InternetSettings only in the case of the first word. Both spellings are needed
// because the tables are compared letter for letter, although the registry treats them as one key.
const QString InternetSettingsUpper = QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Internet Settings");
const QString NtInternetSettings = QStringLiteral("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Internet Settings");
const QString Tcpip = QStringLiteral("System\\CurrentControlSet\\Services\\Tcpip\\Parameters");

} // namespace

class tst_SettingsCatalogue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init() before and cleanup() after every test function, and around each data row
    // of typedReaders(), so no row sees a value stored by the one before.
    void init();
    void cleanup();

    void typedReaders_data();
    void typedReaders();
    void programValuesAndTheirDefaults();
    void catalogueNamesEveryValueOnce();
    void firstStartWritesExactlyTheDefaultsAndLimits();
    void protocolUpdateWritesTenPlacesInOrder();

private:
    // Opens the registry on first use, inside the directory init() has made. Calling it before
    // init() would dereference a null m_dir.
    RegistryAccess &registry()
    {
        if (!m_registry)
            m_registry = std::make_unique<RegistryAccess>(m_dir->filePath(QStringLiteral("registry.sqlite3")));
        return *m_registry;
    }

    // Declared before m_registry so that it is destroyed after it: the directory has to outlast
    // the registry whose file it holds.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<RegistryAccess> m_registry;
};

void tst_SettingsCatalogue::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_SettingsCatalogue::cleanup()
{
    // The registry goes first, while the directory with its file still exists.
    m_registry.reset();
    m_dir.reset();
}

void tst_SettingsCatalogue::typedReaders_data()
{
    QTest::addColumn<int>("storedType"); // 0: no value
    QTest::addColumn<QVariant>("data");
    QTest::addColumn<int>("settingType");
    QTest::addColumn<QVariant>("int16"); // null: the conversion fails
    QTest::addColumn<int>("leading");
    // The number handed to equalsNumber(); the next column says whether the stored value must
    // equal it.
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("equals");
    QTest::addColumn<QString>("text");

    const QVariant fails;
    // A missing value reads as leading number 0 yet does not equal 0, so equalsNumber() tells an
    // absent value from a stored zero, as in the row "dword 0".
    QTest::newRow("missing") << 0 << QVariant() << 4 << fails << 0 << 0 << false << "";
    QTest::newRow("dword 1") << 4 << QVariant(1) << 4 << QVariant(1) << 1 << 1 << true << "1";
    QTest::newRow("dword 0") << 4 << QVariant(0) << 4 << QVariant(0) << 0 << 0 << true << "0";
    QTest::newRow("dword 2 is not 1") << 4 << QVariant(2) << 4 << QVariant(2) << 2 << 1 << false << "2";
    QTest::newRow("dword -1") << 4 << QVariant("-1") << 4 << QVariant(-1) << -1 << -1 << true << "-1";
    // 70000 is above 32767, the largest qint16, so readInt16() gives nothing, while the other two
    // number readers still return the full value.
    QTest::newRow("dword 70000") << 4 << QVariant(70000) << 4 << fails << 70000 << 70000 << true << "70000";
    QTest::newRow("dword 32767") << 4 << QVariant(32767) << 4 << QVariant(32767) << 32767 << 32767 << true
                                 << "32767";
    QTest::newRow("dword -32768") << 4 << QVariant(-32768) << 4 << QVariant(-32768) << -32768 << -32768 << true
                                  << "-32768";
    QTest::newRow("dword 32768") << 4 << QVariant(32768) << 4 << fails << 32768 << 32768 << true << "32768";
    // Whatever type a value is stored with, readers take its text.
    QTest::newRow("other type: text for a number") << 1 << QVariant("0") << 4 << QVariant(0) << 0 << 0 << true
                                                   << "0";
    QTest::newRow("other type: number for a text") << 4 << QVariant(1) << 1 << QVariant(1) << 1 << 1 << true
                                                   << "1";
    // The byte 0A reads as the text "0A " with a trailing blank. The leading number stops at the A
    // and gives 0, and the value does not equal 10, so bytes are never taken as hexadecimal.
    QTest::newRow("other type: bytes are no number") << 3 << QVariant("0A") << 4 << fails << 0 << 10 << false
                                                     << "0A ";
    QTest::newRow("text not a number") << 1 << QVariant("abc") << 1 << fails << 0 << 0 << false << "abc";
    // Shows where the readers part: readLeadingNumber() takes the 12 and ignores the rest, while
    // readInt16() and equalsNumber() want the whole text to be a number.
    QTest::newRow("text with a leading number") << 1 << QVariant("12abc") << 1 << fails << 12 << 12 << false
                                                << "12abc";
    QTest::newRow("text with blanks") << 1 << QVariant(" 2 ") << 1 << QVariant(2) << 2 << 2 << true << " 2 ";
    QTest::newRow("text -1") << 1 << QVariant("-1") << 1 << QVariant(-1) << -1 << -1 << true << "-1";
    QTest::newRow("text +7") << 1 << QVariant("+7") << 1 << QVariant(7) << 7 << 7 << true << "+7";
    QTest::newRow("text fraction") << 1 << QVariant("1.5") << 1 << fails << 1 << 1 << false << "1.5";
    QTest::newRow("text empty") << 1 << QVariant("") << 1 << fails << 0 << 0 << false << "";
    // A number too large for 32 bits gives 0, not the nearest limit and not its first digits.
    QTest::newRow("text beyond 32 bits") << 1 << QVariant("99999999999") << 1 << fails << 0 << 0 << false
                                         << "99999999999";
    QTest::newRow("expandable text is text") << 2 << QVariant("5") << 1 << QVariant(5) << 5 << 5 << true << "5";
}

void tst_SettingsCatalogue::typedReaders()
{
    QFETCH(int, storedType);
    QFETCH(QVariant, data);
    QFETCH(int, settingType);
    QFETCH(QVariant, int16);
    QFETCH(int, leading);
    QFETCH(int, n);
    QFETCH(bool, equals);
    QFETCH(QString, text);

    // The setting carries its own type, which may differ from the type the value is stored with;
    // the "other type" rows depend on that.
    const Setting setting{HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Test"), QStringLiteral("Value"), settingType, {}};
    if (storedType)
        registry().saveValue(storedType, setting.hive, setting.key, setting.name, data);

    const std::optional<qint16> read = readInt16(registry(), setting);
    // Presence is compared before the number, so a failed conversion cannot pass for a stored 0.
    QCOMPARE(read.has_value(), !int16.isNull());
    if (read)
        QCOMPARE(int(*read), int16.toInt());
    QCOMPARE(readLeadingNumber(registry(), setting), leading);
    QCOMPARE(equalsNumber(registry(), setting, n), equals);
    QCOMPARE(readText(registry(), setting), text);
}

void tst_SettingsCatalogue::programValuesAndTheirDefaults()
{
    const QList<Setting> program{FirstRun, ExplorerMDI, ExploreTool, Popup, BugOnWeb,
                                 Online, Homepage, ProxyEnabled, APILevel, TweakCMD};
    // Matched with the list above by position, so both must keep the same order. Homepage has an
    // invalid QVariant, meaning no default in the catalogue; firstRunDefaults() supplies its data.
    const QList<std::tuple<QString, int, QVariant>> expected{
        {"1stRun", 4, 0},       {"ExplorerMDI", 4, 0}, {"ExploreTool", 4, 0}, {"Popup", 4, 1},
        {"BugOnWeb", 4, 0},     {"Online", 4, 1},      {"Homepage", 1, {}},   {"ProxyEnabled", 4, 0},
        {"APILevel", 4, 1},     {"TweakCMD", 4, 0}};
    QCOMPARE(ProgramKey, QStringLiteral("SOFTWARE\\Quarrystone\\BRINDLEMAR"));
    // Must come before the loop: a failed QCOMPARE leaves the function, so expected[i] stays in
    // range.
    QCOMPARE(program.size(), expected.size());
    for (qsizetype i = 0; i < program.size(); ++i) {
        const auto &[name, type, defaultValue] = expected[i];
        QCOMPARE(program[i].hive, quint32(HKEY_LOCAL_MACHINE));
        QCOMPARE(program[i].key, ProgramKey);
        QCOMPARE(program[i].name, name);
        QCOMPARE(program[i].type, type);
        QCOMPARE(program[i].defaultValue, defaultValue);
    }
}

void tst_SettingsCatalogue::catalogueNamesEveryValueOnce()
{
    const QList<Setting> all = allSettings();
    QSet<QString> seen;
    for (const Setting &s : all) {
        QVERIFY2(!seen.contains(identity(s)), qPrintable(identity(s)));
        seen.insert(identity(s));
        QVERIFY(RegistryStore::isKnownHive(s.hive));
        QVERIFY(s.type == REG_SZ || s.type == REG_DWORD);
    }
    // Everything the program writes is catalogued.
    for (const auto &writes : {firstRunDefaults(), connectionLimits(), protocolUpdate(0)}) {
        // Only the identity is looked up, so the 0 passed to protocolUpdate() has no bearing on
        // the result.
        for (const Write &w : writes)
            QVERIFY2(seen.contains(identity(w.setting)), qPrintable(identity(w.setting)));
    }
    for (const Setting *text : {&ProxyServer, &ProxyOverride, &SystemRoot, &Homepage})
        QCOMPARE(text->type, int(REG_SZ));
    // Exact spelling matters here, since identity() folds case and would not notice a change.
    QCOMPARE(SystemRoot.key, QStringLiteral("Software\\Microsoft\\Windows NT\\CurrentVersion"));
    QCOMPARE(SocketSendBufferLength.key, InternetSettingsUpper);
    QCOMPARE(ProxyServer.key, InternetSettings);
}

void tst_SettingsCatalogue::firstStartWritesExactlyTheDefaultsAndLimits()
{
    // firstRunDefaults() takes the home page from this variable, which makes the Homepage row
    // below predictable. The variable is removed once the lists are built, so later tests do not
    // inherit it.
    qputenv("BRINDLEMAR_HOME_PAGE", "http://127.0.0.1:9/home");
    const QList<Write> defaults = firstRunDefaults();
    const QList<Write> limits = connectionLimits();
    qunsetenv("BRINDLEMAR_HOME_PAGE");

    const quint32 lm = HKEY_LOCAL_MACHINE, cu = HKEY_CURRENT_USER, u = HKEY_USERS;
    const QString p1 = QStringLiteral("MaxConnectionsPer1_0Server"), ps = QStringLiteral("MaxConnectionsPerServer");
    const QString defaultUser = QStringLiteral(".DEFAULT\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings");
    const QList<Row> expectedLimits{{lm, Tcpip, p1, "4"},          {lm, Tcpip, ps, "8"},
                                    {cu, Tcpip, p1, "4"},          {cu, Tcpip, ps, "8"},
                                    {u, defaultUser, p1, "4"},     {u, defaultUser, ps, "8"},
                                    {cu, InternetSettings, p1, "4"}, {cu, InternetSettings, ps, "8"}};
    QCOMPARE(rows(limits), expectedLimits);

    for (const Write &w : defaults + limits)
        write(registry(), w.setting, w.data);

    QList<Row> stored;
    // The enumeration yields names and data without types, hence the valueType() checks further
    // down.
    for (const auto &[name, data] : registry().enumRegistryValues(lm, ProgramKey))
        stored.append({lm, ProgramKey, name, data});
    // Seven of the ten program values: 1stRun, ExplorerMDI and ExploreTool must not be stored by a
    // first start. The comparison also fixes the order in which the values are enumerated.
    const QList<Row> expectedDefaults{{lm, ProgramKey, "Popup", "1"},
                                      {lm, ProgramKey, "BugOnWeb", "0"},
                                      {lm, ProgramKey, "Online", "1"},
                                      {lm, ProgramKey, "Homepage", "http://127.0.0.1:9/home"},
                                      {lm, ProgramKey, "ProxyEnabled", "0"},
                                      {lm, ProgramKey, "APILevel", "1"},
                                      {lm, ProgramKey, "TweakCMD", "0"}};
    QCOMPARE(stored, expectedDefaults);
    QCOMPARE(registry().valueType(lm, ProgramKey, QStringLiteral("Homepage")), int(REG_SZ));
    QCOMPARE(registry().valueType(lm, ProgramKey, QStringLiteral("Popup")), int(REG_DWORD));

    for (const Row &row : expectedLimits) {
        const auto &[hive, key, name, data] = row;
        QCOMPARE(registry().getValue(hive, key, name), data);
        QCOMPARE(registry().valueType(hive, key, name), int(REG_DWORD));
    }
}

void tst_SettingsCatalogue::protocolUpdateWritesTenPlacesInOrder()
{
    const quint32 lm = HKEY_LOCAL_MACHINE, cu = HKEY_CURRENT_USER;
    const QString wow = QStringLiteral("SOFTWARE\\Wow6432Node\\Internet Settings");
    const QString sp = QStringLiteral("SecureProtocols"), post = QStringLiteral("WarnOnPostRedirect"),
                  zone = QStringLiteral("WarnonZoneCrossing");
    // Five keys with two values each, the current user's before the machine's. The argument of
    // protocolUpdate() lands in SecureProtocols, while both warnings are 0 whatever it is.
    const QList<Row> expected{{cu, NtInternetSettings, sp, "2728"},    {cu, NtInternetSettings, post, "0"},
                              {cu, InternetSettingsUpper, sp, "2728"}, {cu, InternetSettingsUpper, zone, "0"},
                              {lm, NtInternetSettings, sp, "2728"},    {lm, NtInternetSettings, post, "0"},
                              {lm, InternetSettingsUpper, sp, "2728"}, {lm, InternetSettingsUpper, zone, "0"},
                              {lm, wow, sp, "2728"},                   {lm, wow, zone, "0"}};
    QCOMPARE(rows(protocolUpdate(2728)), expected);

    // The upper-case spelling and the start-up's spelling are one key.
    for (const Write &w : protocolUpdate(2728) + connectionLimits())
        write(registry(), w.setting, w.data);
    write(registry(), SocketSendBufferLength, 32768);
    // Asked for in lower case, and one subkey comes back although the writes used two spellings of
    // its path.
    QCOMPARE(registry().enumRegistryKeys(cu, QStringLiteral("software\\microsoft\\windows\\currentversion")),
             QStringList{"Internet Settings"});
    // Two values from protocolUpdate(), two from connectionLimits() and SocketSendBufferLength
    // make 5. Were the spellings separate keys, this one would hold only the two limits.
    QCOMPARE(registry().enumRegistryValues(cu, InternetSettings).size(), 5);
    QCOMPARE(readLeadingNumber(registry(), SocketSendBufferLength), 32768);
    remove(registry(), SocketSendBufferLength);
    QCOMPARE(readInt16(registry(), SocketSendBufferLength), std::optional<qint16>());
}

// Supplies main() with a QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(tst_SettingsCatalogue)
#include "tst_settings_catalogue.moc"
