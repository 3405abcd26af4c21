#include "platform/desktop/Clipboard.h"
#include "platform/desktop/Clock.h"
#include "platform/desktop/DesktopOpener.h"
#include "platform/desktop/Dialogs.h"
#include "platform/net/Downloads.h"
#include "platform/desktop/ProcessLauncher.h"
#include "platform/desktop/ProgramExit.h"
#include "platform/Services.h"
#include "support/FakeClock.h"
#include "support/FakeDownloads.h"
#include "support/RecordingLauncher.h"
#include "support/RecordingOpener.h"
#include "support/TestHttpServer.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// The platform services: their wiring, starting programs, what the desktop
// is handed, and the clock.
class TestServices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void servicesStartWithTheRealOnes();
    void standInsTakeTheirSeamsUntilTakenOut();

    void startPassesArgumentsWithoutAShell();
    void startReportsWhatDidNotStart_data();
    void startReportsWhatDidNotStart();
    void findFirstTakesTheFirstOnPath_data();
    void findFirstTakesTheFirstOnPath();
    void proxySettingsPreferTheDesktopsInOrder_data();
    void proxySettingsPreferTheDesktopsInOrder();

    void pathsBecomeFileUrls_data();
    void pathsBecomeFileUrls();
    void addressesBecomeUrls_data();
    void addressesBecomeUrls();

    void bootStampComesFromTheBtimeLine_data();
    void bootStampComesFromTheBtimeLine();
    void realClockTellsTheBootBeforeNow();
};

// dynamic_cast gives null for any other implementation, so each line pins the concrete class
// behind an interface. The web view factory is a callable and is only checked for being set; no
// view is made.
void TestServices::servicesStartWithTheRealOnes()
{
    PlatformServices services;
    QVERIFY(dynamic_cast<QtDialogs *>(services.dialogs.get()));
    QVERIFY(dynamic_cast<QtClipboard *>(services.clipboard.get()));
    QVERIFY(dynamic_cast<QtProgramExit *>(services.exit.get()));
    QVERIFY(dynamic_cast<QtProcessLauncher *>(services.launcher.get()));
    QVERIFY(dynamic_cast<QtDesktopOpener *>(services.opener.get()));
    QVERIFY(dynamic_cast<QtClock *>(services.clock.get()));
    QVERIFY(dynamic_cast<QtDownloads *>(services.downloads.get()));
    QVERIFY(services.webViewFactory);
}

void TestServices::standInsTakeTheirSeamsUntilTakenOut()
{
    PlatformServices services;
    RecordingLauncher launcher;
    RecordingOpener opener;
    FakeClock clock;
    FakeDownloads downloads;
    services.launcher.replace(&launcher);
    services.opener.replace(&opener);
    services.clock.replace(&clock);
    services.downloads.replace(&downloads);

    // A fixed time makes the comparison with now() exact, which the real clock could not offer.
    clock.current = QDateTime(QDate(2024, 3, 1), QTime(9, 0));
    QVERIFY(services.launcher->start(QStringLiteral("someprogram"), {QStringLiteral("one")}));
    QVERIFY(services.opener->openFolder(QStringLiteral("/tmp")));
    QCOMPARE(services.clock->now(), clock.current);
    QObject context;
    services.downloads->get(QUrl(QStringLiteral("http://example.com/x")), 10, &context);
    QCOMPARE(launcher.started.size(), 1);
    QCOMPARE(opener.opened.size(), 1);
    QCOMPARE(downloads.requested, QList<QUrl>{QUrl(QStringLiteral("http://example.com/x"))});
    // Dialogs were not replaced, so replacing the others must leave them alone.
    QVERIFY(services.dialogs.isReal());

    services.launcher.replace(nullptr);
    QVERIFY(services.launcher.isReal());
    QVERIFY(dynamic_cast<QtProcessLauncher *>(services.launcher.get()));
    QVERIFY(!services.opener.isReal());
}

void TestServices::startPassesArgumentsWithoutAShell()
{
    // A shell would split this name, expand $() and `` and run "; touch".
    const QString name = QStringLiteral("a b; touch shell-ran $(echo x) `echo y` 'q' \"d\" | & > *.txt");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QtProcessLauncher launcher;
    // Relative, so the file also proves the working folder was used.
    QVERIFY(launcher.start(QStringLiteral("touch"), {name}, dir.path()));
    // start() does not wait for the program to end, so the file may appear some time after it has
    // returned.
    QVERIFY(EngineWait::until([&dir, name] { return QFile::exists(dir.filePath(name)); }, 10000));
    // The folder must hold a single file with the whole name. A shell would have left several
    // pieces or a file called shell-ran.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{name});
}

void TestServices::startReportsWhatDidNotStart_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("workingFolder");
    QTest::newRow("no program") << QString() << QString();
    QTest::newRow("missing program") << QStringLiteral("/nonexistent/brindlemar-no-such-program")
                                     << QString();
    // The program named here exists, so only the working folder can make the start fail.
    QTest::newRow("missing working folder")
        << QStringLiteral("true") << QStringLiteral("/nonexistent/brindlemar-no-such-folder");
}

void TestServices::startReportsWhatDidNotStart()
{
    QFETCH(QString, program);
    QFETCH(QString, workingFolder);
    QtProcessLauncher launcher;
    QVERIFY(!launcher.start(program, {}, workingFolder));
}

// These rows search the real PATH, so they rely on touch and sh being installed, as they are on
// any usual Linux system.
void TestServices::findFirstTakesTheFirstOnPath_data()
{
    const QString missing = QStringLiteral("brindlemar-no-such-program");
    const QString touch = QStringLiteral("touch");
    const QString sh = QStringLiteral("sh");
    QTest::addColumn<QStringList>("programs");
    QTest::addColumn<int>("found"); // index into programs, -1: none
    QTest::newRow("the first found") << QStringList{touch, sh} << 0;
    QTest::newRow("a missing one skipped") << QStringList{missing, sh} << 1;
    // Two different missing names, so the search has to go through the whole list before it gives
    // up.
    QTest::newRow("none found") << QStringList{missing, missing + QLatin1Char('2')} << -1;
    QTest::newRow("no candidates") << QStringList{} << -1;
}

void TestServices::findFirstTakesTheFirstOnPath()
{
    QFETCH(QStringList, programs);
    QFETCH(int, found);
    QList<LaunchCommand> candidates;
    // Each candidate gets an argument made from its own name, such as "--arg-of-sh", so the
    // comparison also shows that the arguments come from the chosen entry.
    for (const QString &program : programs)
        candidates.append({program, {QStringLiteral("--arg-of-") + program}});
    // When nothing is found, the answer must equal a default LaunchCommand.
    const LaunchCommand expected = found < 0 ? LaunchCommand{} : candidates[found];
    QCOMPARE(QtProcessLauncher().findFirst(candidates), expected);
}

void TestServices::proxySettingsPreferTheDesktopsInOrder_data()
{
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QStringList>("command"); // program, then arguments; empty: none
    // The expected program is the last of the three installed ones, so the preference has to come
    // from proxySettingsCommands and not from the order in this row.
    QTest::newRow("all three") << QStringList{"kcmshell5", "systemsettings", "gnome-control-center"}
                               << QStringList{"gnome-control-center", "network"};
    QTest::newRow("both KDE ones") << QStringList{"kcmshell5", "systemsettings"}
                                   << QStringList{"systemsettings", "kcm_proxy"};
    QTest::newRow("older KDE only") << QStringList{"kcmshell5"} << QStringList{"kcmshell5", "proxy"};
    QTest::newRow("none") << QStringList{} << QStringList{};
}

void TestServices::proxySettingsPreferTheDesktopsInOrder()
{
    QFETCH(QStringList, installed);
    QFETCH(QStringList, command);
    RecordingLauncher launcher;
    // The recording launcher looks up programs in this set, so the result does not depend on the
    // desktop of the machine running the test.
    launcher.installed = QSet<QString>(installed.begin(), installed.end());
    const LaunchCommand found = launcher.findFirst(proxySettingsCommands());
    // The command is flattened to compare it with one column: program systemsettings with argument
    // kcm_proxy becomes {"systemsettings", "kcm_proxy"}. An empty command becomes an empty list,
    // not a list holding an empty program name.
    QCOMPARE(found.isEmpty() ? QStringList() : QStringList{found.program} + found.arguments, command);
}

void TestServices::pathsBecomeFileUrls_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("url"); // fully encoded; empty: invalid
    QTest::newRow("file") << "/tmp/notes.txt" << "file:///tmp/notes.txt";
    QTest::newRow("folder") << "/home/user/Downloads" << "file:///home/user/Downloads";
    QTest::newRow("space") << "/tmp/my file.txt" << "file:///tmp/my%20file.txt";
    // Left as they are, "#" would start a fragment and "?" a query, and the path would be cut
    // short.
    QTest::newRow("hash and question mark") << "/tmp/a#b?c.txt" << "file:///tmp/a%23b%3Fc.txt";
    // A path is plain text and never already encoded, so the "%" in "100%25.txt" becomes "%25" and
    // the name turns into "100%2525.txt".
    QTest::newRow("percent") << "/tmp/100%25.txt" << "file:///tmp/100%2525.txt";
    // The expected URL is built from the current folder when the rows are made, so that folder
    // must not change before the test runs.
    QTest::newRow("relative") << "notes.txt"
                              << QUrl::fromLocalFile(QDir::currentPath() + "/notes.txt")
                                     .toString(QUrl::FullyEncoded);
    QTest::newRow("empty") << "" << "";
}

void TestServices::pathsBecomeFileUrls()
{
    QFETCH(QString, path);
    QFETCH(QString, url);
    const QUrl made = desktopUrlForPath(path);
    // Validity is checked for all rows; those expecting an invalid URL stop here, as there is no
    // text or local path to compare.
    QCOMPARE(made.isValid(), !url.isEmpty());
    if (url.isEmpty())
        return;
    QCOMPARE(made.toString(QUrl::FullyEncoded), url);
    QVERIFY(made.isLocalFile());
}

void TestServices::addressesBecomeUrls_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("url"); // fully encoded; empty: invalid
    QTest::newRow("web address kept") << "https://example.com/a?b=1#c"
                                      << "https://example.com/a?b=1#c";
    QTest::newRow("mail address") << "mailto:someone@example.com" << "mailto:someone@example.com";
    QTest::newRow("no scheme") << "www.example.com/page" << "http://www.example.com/page";
    QTest::newRow("spaces around") << "  http://example.com/  " << "http://example.com/";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("blank") << "   " << "";
}

void TestServices::addressesBecomeUrls()
{
    QFETCH(QString, address);
    QFETCH(QString, url);
    const QUrl made = desktopUrlForAddress(address);
    QCOMPARE(made.isValid(), !url.isEmpty());
    if (!url.isEmpty())
        QCOMPARE(made.toString(QUrl::FullyEncoded), url);
}

void TestServices::bootStampComesFromTheBtimeLine_data()
{
    // Noon in January, far from any change of summer time in any zone.
    const QByteArray secs = QByteArray::number(
        QDateTime(QDate(2024, 1, 15), QTime(12, 34, 56)).toSecsSinceEpoch());
    QTest::addColumn<QByteArray>("procStat");
    QTest::addColumn<QString>("stamp");
    // The seconds were worked out from a local date and time, so the expected stamp is the same in
    // whichever zone the test runs.
    QTest::newRow("among other lines") << "cpu  10 0 5 100\nintr 42 0\nbtime " + secs
            + "\nprocesses 7\n" << "20240115123456";
    QTest::newRow("last line, no newline") << "cpu  1\nbtime " + secs << "20240115123456";
    QTest::newRow("missing") << QByteArray("cpu  1\nctxt 2\n") << "";
    QTest::newRow("empty text") << QByteArray() << "";
    // The number has to be valid as a whole; reading as far as the "x" would give 17 and a stamp
    // in 1970.
    QTest::newRow("garbled number") << QByteArray("btime 17x0\n") << "";
    QTest::newRow("no number") << QByteArray("btime \n") << "";
    QTest::newRow("negative") << QByteArray("btime -5\n") << "";
    // "btime " does occur in this line, one character in, so a plain search of the text would
    // wrongly find it.
    QTest::newRow("not at line start") << "xbtime " + secs + "\n" << "";
    // This many seconds reach past the year 33000, and a five-digit year would make the stamp 15
    // characters long instead of 14.
    QTest::newRow("beyond four-digit years") << QByteArray("btime 999999999999\n") << "";
}

void TestServices::bootStampComesFromTheBtimeLine()
{
    QFETCH(QByteArray, procStat);
    QFETCH(QString, stamp);
    QCOMPARE(bootStampFromProcStat(procStat), stamp);
}

// Uses the machine's own clock, so only relations can be checked: the boot time is valid and lies
// before now.
void TestServices::realClockTellsTheBootBeforeNow()
{
    QtClock clock;
    const QDateTime boot = clock.bootTime();
    QVERIFY(boot.isValid());
    QVERIFY(boot < clock.now());
    // Four digits for the year and two each for month, day, hour, minute and second make 14, as in
    // 20240115123456.
    QCOMPARE(compactLocalTime(boot).size(), 14);
}

QTEST_GUILESS_MAIN(TestServices)
#include "tst_services.moc"
