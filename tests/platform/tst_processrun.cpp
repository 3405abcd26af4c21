#include "platform/desktop/ProcessLauncher.h"

#include <QObject>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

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
};

void TestProcessRun::inputReachesTheProgramAndItsEndComesBack_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");

    QTest::newRow("small") << QByteArray("127.0.0.1 localhost\r\n") << 0;
    QTest::newRow("nothing") << QByteArray() << 3;
    // Larger than any pipe holds at once.
    QTest::newRow("several MiB") << QByteArray(6 * 1024 * 1024, 'x') << 126;
}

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
    QCOMPARE(outcome->errorOutput.size(), input.size());
    QCOMPARE(outcome->errorOutput, input);
}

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
    asker.reset();
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(done), 60000);
    QFile file(done);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll().trimmed();
    QVERIFY(text.startsWith("whole "));
    // Once the program has ended and been seen to end, nothing is told.
    const QString proc = QStringLiteral("/proc/") + QString::fromLatin1(text.mid(6));
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(proc), 60000);
    QCoreApplication::processEvents();
    QVERIFY(!told);
}

QTEST_GUILESS_MAIN(TestProcessRun)
#include "tst_processrun.moc"
