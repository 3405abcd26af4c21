/*
 * Starts small shell scripts through QtProcessLauncher and checks what they received and what came
 * back. Its run() feeds input to a program and later hands a RunOutcome to a callback tied to an
 * asker object, while start() only says whether the program got going. Results arrive through the
 * event loop, so the tests wait on an optional that the callback fills or on a file that the
 * script makes. Such a file is written under another name and renamed at the end, so once it
 * exists it is complete.
 */
#include "platform/desktop/ProcessLauncher.h"

#include <QObject>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

// Running a program to its end with input, as the hosts-file manager runs
// its privileged helper.
class TestProcessRun : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void inputReachesTheProgramAndItsEndComesBack_data();
    void inputReachesTheProgramAndItsEndComesBack();
    void aProgramThatCannotStart();
    void nothingIsToldOnceTheAskerIsGone();
    void startedProgramsHoldNoneOfOurFiles();
};

void TestProcessRun::inputReachesTheProgramAndItsEndComesBack_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");

    QTest::newRow("small") << QByteArray("127.0.0.1 localhost\r\n") << 0;
    // With no input, cat ends only if the launcher still closes the program's input; otherwise
    // this row would wait until the time limit.
    QTest::newRow("nothing") << QByteArray() << 3;
    // Larger than any pipe holds at once.
    QTest::newRow("several MiB") << QByteArray(6 * 1024 * 1024, 'x') << 126;
}

// The argument after the script becomes $0, so the shell copies its input to the error output and
// then exits with the row's code. For the large row both directions must move together: cat stops
// reading once the error pipe is full, so input cannot be written to the end before output is
// read.
void TestProcessRun::inputReachesTheProgramAndItsEndComesBack()
{
    QFETCH(QByteArray, input);
    QFETCH(int, exitCode);
    QtProcessLauncher launcher;
    QObject asker;
    std::optional<RunOutcome> outcome;
    // The arguments reach the program as they are, through no shell.
    launcher.run(QStringLiteral("sh"),
                 {QStringLiteral("-c"), QStringLiteral("cat >&2; exit \"$0\""), QString::number(exitCode)},
                 input, &asker, [&outcome](const RunOutcome &o) { outcome = o; });
    QTRY_VERIFY_WITH_TIMEOUT(outcome.has_value(), 60000);
    QVERIFY(outcome->started);
    QVERIFY(!outcome->crashed);
    QCOMPARE(outcome->exitCode, exitCode);
    // The sizes come first so that lost output shows up as two plain numbers.
    QCOMPARE(outcome->errorOutput.size(), input.size());
    QCOMPARE(outcome->errorOutput, input);
}

// The callback has to come even when nothing ran, with started false; silence would end in the
// time limit.
void TestProcessRun::aProgramThatCannotStart()
{
    QtProcessLauncher launcher;
    QObject asker;
    std::optional<RunOutcome> outcome;
    launcher.run(QStringLiteral("/nonexistent/brindlemar-no-such-program"), {}, "x", &asker,
                 [&outcome](const RunOutcome &o) { outcome = o; });
    QTRY_VERIFY_WITH_TIMEOUT(outcome.has_value(), 60000);
    QVERIFY(!outcome->started);
}

void TestProcessRun::nothingIsToldOnceTheAskerIsGone()
{
    QtProcessLauncher launcher;
    auto asker = std::make_unique<QObject>();
    bool told = false;
    // The program outlives the asker and finishes its work.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString done = dir.filePath(QStringLiteral("done"));
    launcher.run(QStringLiteral("sh"),
                 {QStringLiteral("-c"), QStringLiteral("cat > \"$0.new\"; echo $$ >> \"$0.new\"; mv \"$0.new\" \"$0\""), done},
                 "whole ", asker.get(), [&told](const RunOutcome &) { told = true; });
    // The asker goes before the event loop has run again, so the program has yet to finish its
    // work without it.
    asker.reset();
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(done), 60000);
    QFile file(done);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll().trimmed();
    QVERIFY(text.startsWith("whole "));
    // Once the program has ended and been seen to end, nothing is told.
    const QString proc = QStringLiteral("/proc/") + QString::fromLatin1(text.mid(6));
    // The file reads like "whole 1234", and "whole " is six characters long, so mid(6) leaves the
    // shell's process number. Its /proc entry stays until the ended process has been collected,
    // and events are processed once more afterwards so that a queued callback would still show.
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(proc), 60000);
    QCoreApplication::processEvents();
    QVERIFY(!told);
}

// A file this program opened without marking it (as the web engine does with
// some of its own) does not stay open in a program started from here, and a
// signal this program ignores is not ignored there.
void TestProcessRun::startedProgramsHoldNoneOfOurFiles()
{
    // Signal handling belongs to the whole process, and a failed check returns early, so a scope
    // guard puts the defaults back.
    const auto restore = qScopeGuard([] {
        std::signal(SIGXFSZ, SIG_DFL);
        std::signal(SIGPIPE, SIG_DFL);
    });
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
    QTemporaryDir dir;
    const QByteArray held = QFile::encodeName(dir.filePath(QStringLiteral("held")));
    // Opened without O_CLOEXEC, so the descriptor would normally pass into a started program.
    const int fd = ::open(held.constData(), O_CREAT | O_WRONLY, 0600);
    // Numbers 0 to 2 are the standard streams, which a child has in any case.
    QVERIFY(fd > 2);
    const QString list = dir.filePath(QStringLiteral("open-files"));
    const QString script = QStringLiteral(
        "{ ls -l /proc/$$/fd; grep SigIgn /proc/$$/status; } > \"$0.part\"; mv \"$0.part\" \"$0\"");

    QtProcessLauncher launcher;
    QVERIFY(launcher.start(QStringLiteral("sh"), {QStringLiteral("-c"), script, list}, dir.path()));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(list), 30000);
    QFile detached(list);
    QVERIFY(detached.open(QIODevice::ReadOnly));
    const QByteArray seen = detached.readAll();
    QVERIFY2(!seen.contains(held), "a started program held our file");
    // SigIgn is a bit mask in which signal n sets bit n-1, and ignored signals stay ignored across
    // exec. All zeros therefore means that neither of the two signals ignored above was passed on.
    QVERIFY2(seen.contains("SigIgn:\t0000000000000000"), seen.constData());
    QVERIFY(!launcher.start(QStringLiteral("/nonexistent/brindlemar-no-such-program"), {}, dir.path()));

    QObject asker;
    std::optional<RunOutcome> outcome;
    // The same two checks for run(), whose script can answer through its error output and needs no
    // file.
    launcher.run(QStringLiteral("sh"),
                 {QStringLiteral("-c"), QStringLiteral("ls -l /proc/$$/fd >&2; grep SigIgn /proc/$$/status >&2")}, {},
                 &asker,
                 [&outcome](const RunOutcome &o) { outcome = o; });
    QTRY_VERIFY_WITH_TIMEOUT(outcome.has_value(), 30000);
    QVERIFY(outcome->started);
    QVERIFY2(!outcome->errorOutput.contains(held), "a program run to its end held our file");
    QVERIFY2(outcome->errorOutput.contains("SigIgn:\t0000000000000000"), outcome->errorOutput.constData());
    ::close(fd);
}

QTEST_GUILESS_MAIN(TestProcessRun)
#include "tst_processrun.moc"
