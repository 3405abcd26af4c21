/*
 * Drives start-up from the raw command line to the windows it asks for. Arguments become an entry
 * action or a list of addresses; a normal start then writes settings, picks a window mode and
 * opens the home page or the addresses. Most tests build their own TempProgram and put recorders
 * in place of windows, dialogs and the process launcher before the call under test, because what
 * was asked for is judged afterwards from those records. The web data tests also change
 * environment variables and must put them back.
 */
#include "app/CommandLine.h"
#include "app/OpenAddresses.h"
#include "app/Startup.h"
#include "app/PrivateWindow.h"
#include "app/Startup.h"
#include "app/WebData.h"
#include "core/Paths.h"
#include "store/RegistryAccess.h"
#include "store/Settings.h"
#include "support/RecordingDialogs.h"
#include "support/RecordingLauncher.h"
#include "support/TempProgram.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

namespace {

const QString Key = QStringLiteral("SOFTWARE\\Quarrystone\\BRINDLEMAR");

// Creates or truncates the file and gives it two bytes. A failed QVERIFY leaves just this helper,
// not the calling test, though the test is still marked as failed.
void touch(const QString &path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("MZ");
}

// Records which browser windows start-up asked for: "single" and "mdi" for
// the primary window of each mode on its home page, with ":" and the
// address when it was to open one instead, and "new single:" or "new mdi:"
// and the address for a further window.
struct Openers {
    // Requests in the order they came, so a comparison checks both the windows and their sequence.
    QStringList asked;
    // The one widget handed out for every request with an address. It is never a real browser
    // window; tests compare its pointer only.
    QWidget window;
    // The openers keep a pointer to this object, so it must stay in place, uncopied, for as long
    // as the program may open windows.
    void install(Program &program)
    {
        const struct {
            Program::Window kind;
            const char *name;
        } kinds[] = {
            {Program::Window::PrimarySingleBrowser, "single"},
            {Program::Window::PrimaryMdiBrowser, "mdi"},
            {Program::Window::NewSingleBrowser, "new single"},
            {Program::Window::NewMdiBrowser, "new mdi"},
        };
        for (const auto &k : kinds) {
            const QString name = QLatin1String(k.name);
            // The name is captured by value because the loop variable is gone when the opener
            // runs.
            program.setWindowOpener(k.kind, [this, name](Program &, const Program::OpenRequest &request) -> QWidget * {
                // A null address stands for the home page. A primary MDI window for a.example is
                // noted as "mdi:a.example", and one for the home page as "mdi".
                asked << (request.address.isNull() ? name : name + u':' + request.address);
                // What start-up makes of an opened window shows with the
                // addresses; the home page keeps the earlier null.
                return request.address.isNull() ? nullptr : &window;
            });
        }
    }
};

} // namespace

// Each slot ending in _data fills the table for the slot of the same name, which Qt Test then runs
// once for each row. No test relies on what an earlier one left behind.
class TestStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void entryAction_data();
    void entryAction();
    void commandTailJoinsArguments();
    void commandLine_data();
    void commandLine();
    void privateGoesWithAddresses_data();
    void privateGoesWithAddresses();
    void localPathsBecomeAbsolute();

    void cleanStartWritesDefaultsAndLimits();
    void defaultsOnlyWhileFirstRunCountsAsZero_data();
    void defaultsOnlyWhileFirstRunCountsAsZero();
    void limitsRewrittenEveryStart();
    void leftoverUpdateRemovedFromBothFolders();
    void startModeChoosesWindow_data();
    void startModeChoosesWindow();
    void damagedStoreStillStarts();
    void addressesOpenInsteadOfTheHomePage_data();
    void addressesOpenInsteadOfTheHomePage();
    void handedOverAddressesOpenInNewWindows_data();
    void handedOverAddressesOpenInNewWindows();
    void webDataIsKeptUnlessPrivate_data();
    void webDataIsKeptUnlessPrivate();
    void privateWindowsRunOnTheirOwn_data();
    void privateWindowsRunOnTheirOwn();
};

void TestStartup::entryAction_data()
{
    QTest::addColumn<QString>("tail");
    QTest::addColumn<int>("action");
    // Enumerators travel through the table as int, which spares the enum a metatype declaration.
    const auto normal = int(EntryAction::normalStart);
    QTest::newRow("empty") << QString() << normal;
    QTest::newRow("/link") << "/link" << int(EntryAction::StartMenuShortcut);
    QTest::newRow("/linkdesk") << "/linkdesk" << int(EntryAction::DesktopShortcut);
    QTest::newRow("/vesk") << "/vesk" << int(EntryAction::OldCredit);
    QTest::newRow("/about") << "/about" << int(EntryAction::About);
    // The whole tail must match a switch exactly. Other case, a blank at either end or a second
    // word all turn it into a normal start.
    QTest::newRow("capitals") << "/ABOUT" << normal;
    QTest::newRow("trailing blank") << "/about " << normal;
    QTest::newRow("leading blank") << " /link" << normal;
    QTest::newRow("two switches") << "/link /about" << normal;
    QTest::newRow("an address") << "http://example.org/" << normal;
    QTest::newRow("--private") << "--private" << int(EntryAction::PrivateStart);
    // As a tail, --private counts only when alone. Together with addresses it is recognised by
    // readCommandLine instead, which privateGoesWithAddresses checks.
    QTest::newRow("--private and more") << "--private /about" << normal;
}

void TestStartup::entryAction()
{
    QFETCH(QString, tail);
    QFETCH(int, action);
    QCOMPARE(int(entryActionFor(tail)), action);
}

void TestStartup::commandTailJoinsArguments()
{
    // The program's own name is skipped, so a count of 1 gives an empty tail.
    const char *none[] = {"brindlemar"};
    QCOMPARE(commandTail(1, none), QString());
    const char *two[] = {"brindlemar", "/link", "/about"};
    QCOMPARE(commandTail(3, two), QStringLiteral("/link /about"));
    // An empty last argument still brings its separator: "/about", a blank and nothing make
    // "/about ". By the entryAction table that tail is a normal start, not the about switch.
    const char *blank[] = {"brindlemar", "/about", ""};
    QCOMPARE(commandTail(3, blank), QStringLiteral("/about "));
}

void TestStartup::cleanStartWritesDefaultsAndLimits()
{
    TempProgram t;
    Openers openers;
    openers.install(t.program());
    QVERIFY(normalStart(t.program(), t.folder()));
    // Without a stored ExplorerMDI value the mode counts as 0, hence the single window.
    QCOMPARE(openers.asked, QStringList{QStringLiteral("single")});

    RegistryAccess &reg = t.program().registry();
    QCOMPARE(reg.getValue(HKEY_LOCAL_MACHINE, Key, "Popup"), QStringLiteral("1"));
    QCOMPARE(reg.getValue(HKEY_LOCAL_MACHINE, Key, "BugOnWeb"), QStringLiteral("0"));
    QCOMPARE(reg.getValue(HKEY_LOCAL_MACHINE, Key, "Online"), QStringLiteral("1"));
    // The home page's address is left open here; it must just be present and stored as text.
    QVERIFY(!reg.getValue(HKEY_LOCAL_MACHINE, Key, "Homepage").isEmpty());
    QCOMPARE(reg.valueType(HKEY_LOCAL_MACHINE, Key, "Homepage"), int(REG_SZ));
    QCOMPARE(reg.getValue(HKEY_LOCAL_MACHINE, Key, "ProxyEnabled"), QStringLiteral("0"));
    QCOMPARE(reg.getValue(HKEY_LOCAL_MACHINE, Key, "APILevel"), QStringLiteral("1"));
    QCOMPARE(reg.getValue(HKEY_LOCAL_MACHINE, Key, "TweakCMD"), QStringLiteral("0"));
    // Not among the defaults.
    QCOMPARE(reg.valueType(HKEY_LOCAL_MACHINE, Key, "1stRun"), int(REG_NONE));
    QCOMPARE(reg.valueType(HKEY_LOCAL_MACHINE, Key, "ExplorerMDI"), int(REG_NONE));
    QCOMPARE(reg.valueType(HKEY_LOCAL_MACHINE, Key, "ExploreTool"), int(REG_NONE));

    // The connection limits go to four places, under the machine, the current user and the default
    // user, and each must hold the same pair.
    const struct {
        quint32 hive;
        const char *key;
    } limitKeys[] = {
        {HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Services\\Tcpip\\Parameters"},
        {HKEY_CURRENT_USER, "System\\CurrentControlSet\\Services\\Tcpip\\Parameters"},
        {HKEY_USERS, ".DEFAULT\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings"},
        {HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings"},
    };
    for (const auto &k : limitKeys) {
        QCOMPARE(reg.getValue(k.hive, k.key, "MaxConnectionsPer1_0Server"), QStringLiteral("4"));
        QCOMPARE(reg.getValue(k.hive, k.key, "MaxConnectionsPerServer"), QStringLiteral("8"));
        // getValue returns text whatever the stored type is, so the type needs a check of its own.
        QCOMPARE(reg.valueType(k.hive, k.key, "MaxConnectionsPerServer"), int(REG_DWORD));
    }
}

void TestStartup::defaultsOnlyWhileFirstRunCountsAsZero_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("firstRun");
    QTest::addColumn<bool>("defaultsWritten");
    // REG_NONE in the type column means that the test stores no value at all.
    QTest::newRow("absent") << int(REG_NONE) << QString() << true;
    QTest::newRow("0") << int(REG_DWORD) << "0" << true;
    QTest::newRow("1") << int(REG_DWORD) << "1" << false;
    QTest::newRow("2") << int(REG_DWORD) << "2" << false;
    // Text that is no number reads as 0, so it has the same effect as an absent value; 1 and 2
    // both stop the defaults.
    QTest::newRow("text, not a number") << int(REG_SZ) << "yes" << true;
}

void TestStartup::defaultsOnlyWhileFirstRunCountsAsZero()
{
    QFETCH(int, type);
    QFETCH(QString, firstRun);
    QFETCH(bool, defaultsWritten);

    TempProgram t;
    RegistryAccess &reg = t.program().registry();
    if (type != REG_NONE)
        reg.saveValue(type, HKEY_LOCAL_MACHINE, Key, "1stRun", firstRun);
    // The user's own choice, which the defaults would replace.
    reg.saveValue(REG_DWORD, HKEY_LOCAL_MACHINE, Key, "Popup", 0);

    writeStartSettings(t.program());
    // Popup was set to 0 and its default is 1, so the result shows directly whether the defaults
    // went over it.
    QCOMPARE(reg.getValue(HKEY_LOCAL_MACHINE, Key, "Popup"),
             defaultsWritten ? QStringLiteral("1") : QStringLiteral("0"));
    // TweakCMD was never stored by the test, so its presence is a second sign of the defaults that
    // does not depend on overwriting.
    QCOMPARE(reg.valueType(HKEY_LOCAL_MACHINE, Key, "TweakCMD") == REG_DWORD, defaultsWritten);
}

void TestStartup::limitsRewrittenEveryStart()
{
    TempProgram t;
    RegistryAccess &reg = t.program().registry();
    const QString tcp = QStringLiteral("System\\CurrentControlSet\\Services\\Tcpip\\Parameters");
    // With 1stRun at 1 the defaults are skipped, which leaves the limits as the part of
    // writeStartSettings that must still run.
    reg.saveValue(REG_DWORD, HKEY_LOCAL_MACHINE, Key, "1stRun", 1);
    reg.saveValue(REG_DWORD, HKEY_LOCAL_MACHINE, tcp, "MaxConnectionsPerServer", 2);
    writeStartSettings(t.program());
    // The stored 2 must become 8 even though this is not a first run.
    QCOMPARE(reg.getValue(HKEY_LOCAL_MACHINE, tcp, "MaxConnectionsPerServer"), QStringLiteral("8"));
    // Popup stays absent, which proves that the defaults really were skipped and the limits do not
    // depend on them.
    QCOMPARE(reg.valueType(HKEY_LOCAL_MACHINE, Key, "Popup"), int(REG_NONE));
}

void TestStartup::leftoverUpdateRemovedFromBothFolders()
{
    TempProgram t;
    QTemporaryDir temp;
    const QString inTemp = temp.path() + "/Brindlemar.update.exe";
    const QString inHome = t.path("Brindlemar.update.exe");
    // The name merely begins like the update's. It must survive, so removal has to go by the full
    // name and not by a prefix.
    const QString other = t.path("Brindlemar.update.exe.keep");
    touch(inTemp);
    touch(inHome);
    touch(other);
    // One call clears two places: the temporary folder passed in and the program's own folder.
    removeLeftoverUpdate(t.program(), temp.path());
    QVERIFY(!QFile::exists(inTemp));
    QVERIFY(!QFile::exists(inHome));
    QVERIFY(QFile::exists(other));
    // With neither present nothing happens.
    removeLeftoverUpdate(t.program(), temp.path());
    QVERIFY(QFile::exists(other));
}

void TestStartup::startModeChoosesWindow_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<bool>("windowOpened");
    const QStringList single{QStringLiteral("single")};
    QTest::newRow("0") << int(REG_DWORD) << "0" << single << true;
    QTest::newRow("absent") << int(REG_NONE) << QString() << single << true;
    // "MDI" is no number and therefore counts as 0, which means the single window and not the MDI
    // one.
    QTest::newRow("non-numeric text") << int(REG_SZ) << "MDI" << single << true;
    QTest::newRow("1") << int(REG_DWORD) << "1" << QStringList{QStringLiteral("mdi")} << true;
    // Numbers other than 0 and 1, such as 2 and -1, ask for no window, and normalStart then
    // returns false.
    QTest::newRow("2: no window") << int(REG_DWORD) << "2" << QStringList() << false;
    QTest::newRow("-1: no window") << int(REG_DWORD) << "-1" << QStringList() << false;
}

void TestStartup::startModeChoosesWindow()
{
    QFETCH(int, type);
    QFETCH(QString, value);
    QFETCH(QStringList, asked);
    QFETCH(bool, windowOpened);

    TempProgram t;
    if (type != REG_NONE)
        t.program().registry().saveValue(type, HKEY_LOCAL_MACHINE, Key, "ExplorerMDI", value);
    Openers openers;
    openers.install(t.program());
    // The recorder answers null for the home page, yet true is expected for modes 0 and 1. The
    // result therefore tells whether the mode has a window, not whether the opener returned one.
    QCOMPARE(normalStart(t.program(), t.folder()), windowOpened);
    QCOMPARE(openers.asked, asked);
}

void TestStartup::damagedStoreStillStarts()
{
    TempProgram t;
    {
        // The inner block closes the file, so all 4096 bytes are on disk before the start reads
        // the store.
        QFile f(t.registryFile());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, '\x5a'));
    }
    Openers openers;
    openers.install(t.program());
    RecordingDialogs dialogs;
    // The recorder must be in place before the start, since the message about the damage comes
    // during it.
    t.program().services().dialogs.replace(&dialogs);
    QVERIFY(normalStart(t.program(), t.folder()));
    QCOMPARE(dialogs.shown.size(), 1); // the user is told where the damaged file went
    // A default can be read back, so the start went on with a working store after setting the
    // damaged one aside.
    QCOMPARE(t.program().registry().getValue(HKEY_LOCAL_MACHINE, Key, "Popup"), QStringLiteral("1"));
    // The damaged file is kept beside the fresh store.
    const QFileInfo store(t.registryFile());
    // The pattern matches the store's own name as well as longer ones, so at least two files are
    // expected: the fresh store and the copy kept beside it.
    const QStringList kept = store.dir().entryList({store.fileName() + "*"}, QDir::Files);
    QVERIFY2(kept.size() >= 2, qPrintable(kept.join(", ")));
}

void TestStartup::commandLine_data()
{
    using Kind = CommandLine::Kind;
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("addresses");
    const QString url = QStringLiteral("https://example.org/");
    QTest::newRow("none") << QStringList() << int(Kind::Start) << QStringList();
    QTest::newRow("/about alone") << QStringList{"/about"} << int(Kind::Switch) << QStringList();
    QTest::newRow("an address") << QStringList{url} << int(Kind::Start) << QStringList{url};
    QTest::newRow("addresses in order") << QStringList{url, "example.net", "file:///etc/hosts"} << int(Kind::Start)
                                        << QStringList{url, "example.net", "file:///etc/hosts"};
    // Known switches are dropped from the addresses even when they do not act as a switch. In
    // capitals, as in the next row, the word is unknown as a switch and stays as an address.
    QTest::newRow("two switches: neither an address") << QStringList{"/link", "/about"} << int(Kind::Start)
                                                      << QStringList();
    QTest::newRow("switch in capitals: an address") << QStringList{"/ABOUT"} << int(Kind::Start)
                                                    << QStringList{"/ABOUT"};
    // A switch acts only when it stands alone; beside an address it is ignored and the start goes
    // on with the address.
    QTest::newRow("switch beside an address") << QStringList{"/about", url} << int(Kind::Start) << QStringList{url};
    QTest::newRow("--help") << QStringList{"--help"} << int(Kind::Help) << QStringList();
    // Help is recognised at any position before "--" or the engine's arguments, and the addresses
    // already read are then not reported.
    QTest::newRow("-h after an address") << QStringList{url, "-h"} << int(Kind::Help) << QStringList();
    QTest::newRow("--version") << QStringList{"--version"} << int(Kind::Version) << QStringList();
    // One unknown option stops the whole line: the address before it is not reported either.
    QTest::newRow("unknown option") << QStringList{url, "--bogus"} << int(Kind::UnknownOption) << QStringList();
    QTest::newRow("after --, options are addresses") << QStringList{"--", "--help", "-x"} << int(Kind::Start)
                                                     << QStringList{"--help", "-x"};
    // Everything from --webEngineArgs on is left to the engine, so the --help behind it neither
    // asks for help nor becomes an address.
    QTest::newRow("the engine's arguments") << QStringList{url, "--webEngineArgs", "--help", "--x"} << int(Kind::Start)
                                            << QStringList{url};
    QTest::newRow("empty argument") << QStringList{"", url} << int(Kind::Start) << QStringList{url};
}

void TestStartup::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, kind);
    QFETCH(QStringList, addresses);
    // The lookup folder is empty, so no relative argument can name an existing file and be turned
    // into a path.
    QTemporaryDir empty;
    const CommandLine line = readCommandLine(arguments, empty.path());
    QCOMPARE(int(line.kind), kind);
    QCOMPARE(line.addresses, addresses);
    if (line.kind == CommandLine::Kind::UnknownOption)
        QCOMPARE(line.unknownOption, QStringLiteral("--bogus"));
}

// --private is a flag beside the addresses: its position among them does not matter and it is
// never listed as one, except after "--", where it loses its meaning as an option.
void TestStartup::privateGoesWithAddresses_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("privateRun");
    QTest::addColumn<QStringList>("addresses");
    const QString url = QStringLiteral("https://example.org/");
    QTest::newRow("alone") << QStringList{"--private"} << true << QStringList();
    QTest::newRow("before an address") << QStringList{"--private", url} << true << QStringList{url};
    QTest::newRow("after an address") << QStringList{url, "--private"} << true << QStringList{url};
    QTest::newRow("after --, an address") << QStringList{"--", "--private"} << false << QStringList{"--private"};
    QTest::newRow("not given") << QStringList{url} << false << QStringList{url};
}

void TestStartup::privateGoesWithAddresses()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, privateRun);
    QFETCH(QStringList, addresses);
    QTemporaryDir empty;
    const CommandLine line = readCommandLine(arguments, empty.path());
    QCOMPARE(line.privateRun, privateRun);
    QCOMPARE(line.addresses, addresses);
}

void TestStartup::localPathsBecomeAbsolute()
{
    // A later start hands its addresses to a program running elsewhere: a
    // relative path must name the same file there.
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath("pages"));
    touch(dir.filePath("pages/index.html"));
    // This file is named like a host. Because it exists in the folder, the path is expected to win
    // over the web address.
    touch(dir.filePath("example.org"));
    // A colon in a file's name does not make it an address of its own.
    touch(dir.filePath("report:v2.html"));
    // An argument becomes an absolute path only if it names something that exists in the given
    // folder. "./pages/../pages" is also cleaned to the folder's pages, while missing.html,
    // example.net and about:blank match nothing and stay as typed.
    const CommandLine line = readCommandLine(
        {"pages/index.html", "./pages/../pages", "example.org", "missing.html", "example.net", "report:v2.html",
         "about:blank"},
        dir.path());
    // The extra parentheses keep the commas in the list from being taken as separators of macro
    // arguments.
    QCOMPARE(line.addresses,
             (QStringList{dir.filePath("pages/index.html"), dir.filePath("pages"), dir.filePath("example.org"),
                          "missing.html", "example.net", dir.filePath("report:v2.html"), "about:blank"}));
}

void TestStartup::addressesOpenInsteadOfTheHomePage_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("asked");
    // The first address takes the primary window in place of the home page; each further one gets
    // a new window of the same mode.
    QTest::newRow("single") << 0 << QStringList{"single:a.example", "new single:b.example", "new single:/tmp/c.html"};
    QTest::newRow("mdi") << 1 << QStringList{"mdi:a.example", "new mdi:b.example", "new mdi:/tmp/c.html"};
}

void TestStartup::addressesOpenInsteadOfTheHomePage()
{
    QFETCH(int, mode);
    QFETCH(QStringList, asked);
    TempProgram t;
    t.program().registry().saveValue(REG_DWORD, HKEY_LOCAL_MACHINE, Key, "ExplorerMDI", mode);
    Openers openers;
    openers.install(t.program());
    QVERIFY(normalStart(t.program(), t.folder(), {"a.example", "b.example", "/tmp/c.html"}));
    QCOMPARE(openers.asked, asked);
    // The rest of the start ran as ever.
    QCOMPARE(t.program().registry().getValue(HKEY_LOCAL_MACHINE, Key, "Popup"), QStringLiteral("1"));
}

// Here the program is already running, so even the first address opens a new window and no primary
// one is asked for.
void TestStartup::handedOverAddressesOpenInNewWindows_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("asked");
    QTest::newRow("single") << int(StartChoice::SingleWindow) << QStringList{"new single:a.example", "new single:b.example"};
    QTest::newRow("mdi") << int(StartChoice::Mdi) << QStringList{"new mdi:a.example", "new mdi:b.example"};
    // When the mode has no window, the addresses open nothing and openAddresses returns null.
    QTest::newRow("no window mode") << int(StartChoice::NoWindow) << QStringList();
}

void TestStartup::handedOverAddressesOpenInNewWindows()
{
    QFETCH(int, mode);
    QFETCH(QStringList, asked);
    TempProgram t;
    Openers openers;
    openers.install(t.program());
    QWidget *shown = openAddresses(t.program(), StartChoice(mode), {"a.example", "b.example"}, false);
    QCOMPARE(openers.asked, asked);
    // The openers return the same widget for both addresses, so this shows that a window came
    // back, but not which of the two.
    QCOMPARE(shown, asked.isEmpty() ? nullptr : &openers.window);
}

void TestStartup::webDataIsKeptUnlessPrivate_data()
{
    // The texts in this column select the preparation by exact comparison in the test; "nothing"
    // matches no branch and leaves the folders absent.
    QTest::addColumn<QString>("before"); // what is there already
    QTest::addColumn<bool>("privateRun");
    QTest::addColumn<bool>("keepsNothing");
    QTest::addColumn<QString>("told"); // the start of the message; empty: none

    QTest::newRow("first ordinary run") << "nothing" << false << false << QString();
    QTest::newRow("next ordinary run") << "a good folder" << false << false << QString();
    QTest::newRow("private run") << "nothing" << true << true << QString();
    // A damaged folder is set aside and replaced, so data is still kept and the user is told.
    QTest::newRow("damaged folder") << "a file in its place" << false << false
                                    << "STATUS : The web data folder \"";
    // If no folder can be made at all, the run falls back to keeping nothing, as a private one
    // does, but with a message.
    QTest::newRow("no folder to be had") << "a file for the data home" << false << true
                                         << "STATUS : The web data folder \"";
}

void TestStartup::webDataIsKeptUnlessPrivate()
{
    QFETCH(QString, before);
    QFETCH(bool, privateRun);
    QFETCH(bool, keepsNothing);
    QFETCH(QString, told);

    QTemporaryDir xdg;
    // The old values are taken before the first change, since the variables are switched and put
    // back twice: once to learn the two paths and once around prepareWebData.
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    const QByteArray oldCache = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(xdg.filePath(QStringLiteral("data"))));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(xdg.filePath(QStringLiteral("cache"))));
    const QString data = Paths::engineDataFolder();
    const QString cache = Paths::engineCacheFolder();
    qputenv("XDG_DATA_HOME", oldData);
    qputenv("XDG_CACHE_HOME", oldCache);
    QCOMPARE(data, xdg.filePath(QStringLiteral("data/brindlemar/engine")));
    QCOMPARE(cache, xdg.filePath(QStringLiteral("cache/brindlemar/engine")));

    if (before == QLatin1String("a good folder")) {
        QDir().mkpath(data);
        // A marker file, looked for at the end to prove that a good folder is reused and not
        // emptied or replaced.
        touch(data + QStringLiteral("/Visited Links"));
    } else if (before == QLatin1String("a file in its place")) {
        // Just the parent is created, so that the file made next can take the very name the folder
        // should have.
        QDir().mkpath(QFileInfo(data).absolutePath());
        touch(data);
    } else if (before == QLatin1String("a file for the data home")) {
        // With a plain file named data, nothing can be created below it, so data/brindlemar/engine
        // is out of reach.
        touch(xdg.filePath(QStringLiteral("data")));
    }

    TempProgram t;
    RecordingDialogs dialogs;
    t.program().services().dialogs.replace(&dialogs);
    qputenv("XDG_DATA_HOME", QFile::encodeName(xdg.filePath(QStringLiteral("data"))));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(xdg.filePath(QStringLiteral("cache"))));
    prepareWebData(t.program(), privateRun);
    qputenv("XDG_DATA_HOME", oldData);
    qputenv("XDG_CACHE_HOME", oldCache);
    // The recorder is taken out again while it still exists, because it is destroyed before the
    // program.
    t.program().services().dialogs.replace(nullptr);

    QCOMPARE(t.program().services().web.keepsNothing(), keepsNothing);
    QCOMPARE(dialogs.shown.size(), told.isEmpty() ? 0 : 1);
    if (!told.isEmpty()) {
        // The row's text ends with the opening quote, so the path and the closing quote complete
        // the expected beginning.
        QVERIFY2(dialogs.shown[0].text.startsWith(told + data + QLatin1Char('"')),
                 qPrintable(dialogs.shown[0].text));
        QCOMPARE(dialogs.shown[0].caption, QStringLiteral("Brindlemar 8"));
    }
    // A private run makes no folder; an ordinary one has both ready.
    QCOMPARE(QFileInfo(data).isDir(), !keepsNothing);
    QCOMPARE(QFileInfo(cache).isDir(), !keepsNothing && !privateRun);
    if (before == QLatin1String("a good folder"))
        QVERIFY(QFileInfo::exists(data + QStringLiteral("/Visited Links")));
    if (before == QLatin1String("a file in its place")) {
        // The file that stood in the way must still be there under its new name, exactly once, and
        // the message must name that path.
        const QStringList aside = QFileInfo(data).dir().entryList({QStringLiteral("engine.damaged-*")},
                                                                  QDir::Files);
        QCOMPARE(aside.size(), 1);
        QVERIFY(dialogs.shown[0].text.contains(QFileInfo(data).dir().filePath(aside[0])));
    }
}

void TestStartup::privateWindowsRunOnTheirOwn_data()
{
    QTest::addColumn<bool>("starts");
    QTest::newRow("started") << true;
    QTest::newRow("not started") << false;
}

void TestStartup::privateWindowsRunOnTheirOwn()
{
    QFETCH(bool, starts);
    TempProgram t;
    RecordingLauncher launcher;
    // Set before the window is opened, because the launcher's answer decides whether an error is
    // shown.
    launcher.startSucceeds = starts;
    RecordingDialogs dialogs;
    t.program().services().launcher.replace(&launcher);
    t.program().services().dialogs.replace(&dialogs);
    registerPrivateWindow(t.program());

    QVERIFY(t.program().canOpen(Program::Window::PrivateBrowser));
    // A private window runs as a process of its own, so there is no widget to return. Null comes
    // back on success and on failure alike; a caller cannot tell them apart by it.
    QCOMPARE(t.program().open(Program::Window::PrivateBrowser), nullptr);
    QCOMPARE(launcher.started.size(), 1);
    // The process started is this same executable, here the test binary, with --private as its
    // sole argument.
    QCOMPARE(launcher.started[0].program, QCoreApplication::applicationFilePath());
    QCOMPARE(launcher.started[0].arguments, QStringList{QStringLiteral("--private")});
    // The switch it passes is the one the entry reads as a private start.
    QCOMPARE(entryActionFor(launcher.started[0].arguments.join(u' ')), EntryAction::PrivateStart);
    // A successful start stays silent; a failed one gives exactly one error message.
    QCOMPARE(dialogs.shown.size(), starts ? 0 : 1);
    if (!starts)
        QCOMPARE(dialogs.shown[0].text, QStringLiteral("ERROR : A private window could not be opened."));
    // Both recorders are locals declared after the program and go before it, so the services let
    // go of them first.
    t.program().services().launcher.replace(nullptr);
    t.program().services().dialogs.replace(nullptr);
}

// The window in Openers is a QWidget, which needs a QApplication, so the guiless main will not do
// here.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
