/*
 * Runs the helper as a separate process against a temporary folder holding a hosts file and two
 * backups, and judges it by exit code, error text and the files it leaves. Most tests go through
 * run(), which feeds the input, closes it and waits for the end; the kill test uses start()
 * directly because it must act while the helper is still running. init() lays down the same three
 * files before each row, and the refusal tests compare against them.
 */
#include "store/HostsText.h"
#include "store/HostsWrite.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The helper is run as a program: the tests' build of it, which writes in
// the folder BRINDLEMAR_HOSTS_HELPER_FOLDER names instead of the system's.

namespace {

// The old text ends its lines with LF and the new text with CRLF, so a file that was merely
// converted would match neither.
const QByteArray OldHosts = "127.0.0.1 localhost\n127.0.1.1 box\n";
const QByteArray OldBackup = "# older\r\n";
const QByteArray NewHosts = "127.0.0.1        localhost\r\n0.0.0.0       ads.example       #x\r\n";

struct Run
{
    // Stays -1 when the helper crashed or took too long; no exit code of a finished process equals
    // it, so the caller's comparison fails.
    int code = -1;
    QByteArray error;
};

} // namespace

class TestHostsHelper : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();

    void writes_data();
    void writes();
    void refusesArguments_data();
    void refusesArguments();
    void refusesInput_data();
    void refusesInput();
    void refusesALinkInPlace();
    void killedWhileWritingLeavesNoCutFile_data();
    void killedWhileWritingLeavesNoCutFile();

private:
    void start(QProcess &process, const QStringList &arguments, const QString &pauseAt = {});
    Run run(const QStringList &arguments, const QByteArray &input);
    void verifyUnchanged();
    QString path(const char *name) const { return m_dir->filePath(QString::fromLatin1(name)); }

    std::unique_ptr<QTemporaryDir> m_dir;
    HostsPaths m_paths;
};

// Both backups start with the same text, so a write to the wrong one shows up as a difference from
// OldBackup.
void TestHostsHelper::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_paths = HostsPaths::in(m_dir->path());
    writeBytes(m_paths.hosts, OldHosts);
    writeBytes(m_paths.saveBackup, OldBackup);
    writeBytes(m_paths.resetBackup, OldBackup);
}

void TestHostsHelper::start(QProcess &process, const QStringList &arguments, const QString &pauseAt)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("BRINDLEMAR_HOSTS_HELPER_FOLDER"), m_dir->path());
    // With this set, the helper stops in the middle of writing the named file and prints a line,
    // which the kill test waits for. Left out, it runs straight through.
    if (!pauseAt.isEmpty())
        environment.insert(QStringLiteral("BRINDLEMAR_HOSTS_HELPER_PAUSE"), pauseAt);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(BRINDLEMAR_HOSTS_HELPER_PATH), arguments);
    // A failure here returns from start() only, so the caller goes on with a process that is not
    // running.
    QVERIFY(process.waitForStarted());
}

Run TestHostsHelper::run(const QStringList &arguments, const QByteArray &input)
{
    QProcess process;
    start(process, arguments);
    process.write(input);
    // Closing the channel gives the helper its end of input.
    process.closeWriteChannel();
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), process.readAllStandardError()};
}

// A failed comparison marks the test as failed but returns only from this function, so callers use
// it after their own checks.
void TestHostsHelper::verifyUnchanged()
{
    QCOMPARE(readBytes(m_paths.hosts), OldHosts);
    QCOMPARE(readBytes(m_paths.saveBackup), OldBackup);
    QCOMPARE(readBytes(m_paths.resetBackup), OldBackup);
}

void TestHostsHelper::writes_data()
{
    QTest::addColumn<QString>("verb");
    QTest::addColumn<QByteArray>("saveBackup");
    QTest::addColumn<QByteArray>("resetBackup");

    // Save copies the new text to its backup and leaves the other backup alone.
    QTest::newRow("save") << "save" << NewHosts << OldBackup;
    // Reset backs up the text it replaces, so its backup receives the old hosts file and the save
    // backup stays.
    QTest::newRow("reset") << "reset" << OldBackup << OldHosts;
}

void TestHostsHelper::writes()
{
    QFETCH(QString, verb);
    QFETCH(QByteArray, saveBackup);
    QFETCH(QByteArray, resetBackup);
    // Each verb goes with one backup path, passed between the verb and the hosts path.
    const QString backup = verb == QLatin1String("save") ? m_paths.saveBackup : m_paths.resetBackup;

    const Run done = run({verb, backup, m_paths.hosts}, NewHosts);
    QCOMPARE(done.code, int(HostsHelperExit::Done));
    QCOMPARE(done.error, QByteArray());
    QCOMPARE(readBytes(m_paths.hosts), NewHosts);
    QCOMPARE(readBytes(m_paths.saveBackup), saveBackup);
    QCOMPARE(readBytes(m_paths.resetBackup), resetBackup);
}

void TestHostsHelper::refusesArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");

    // Rows are built before init() has made the folder, so the paths carry %1 for the folder and
    // %2 for its name until the test fills them in.
    const HostsPaths p = HostsPaths::in(QStringLiteral("%1"));
    // Held as plain int because the value streamed into a row must have the column's exact type.
    const int usage = HostsHelperExit::Usage;
    const int path = HostsHelperExit::PathRefused;
    QTest::newRow("nothing") << QStringList() << usage;
    QTest::newRow("another verb") << QStringList{"copy", p.saveBackup, p.hosts} << usage;
    QTest::newRow("one path missing") << QStringList{"save", p.hosts} << usage;
    QTest::newRow("a path too many") << QStringList{"save", p.saveBackup, p.hosts, p.hosts} << usage;
    QTest::newRow("another file as hosts")
        << QStringList{"save", p.saveBackup, "%1/passwd"} << path;
    QTest::newRow("another file as backup")
        << QStringList{"save", "%1/shadow", p.hosts} << path;
    QTest::newRow("the hosts file as its own backup") << QStringList{"save", p.hosts, p.hosts} << path;
    // Both paths are ones the helper knows, but the reset backup is refused for save: the pair
    // must fit the verb.
    QTest::newRow("the other verb's backup") << QStringList{"save", p.resetBackup, p.hosts} << path;
    // For a folder /tmp/x this becomes /tmp/x/../x/hosts, which leads to the right file and is
    // still refused. The spelling of the path counts, not just where it ends up.
    QTest::newRow("the same file by another way")
        << QStringList{"save", p.saveBackup, "%1/../%2/hosts"} << path;
    QTest::newRow("outside the folder") << QStringList{"reset", "/tmp/hosts.bak", "/tmp/hosts"} << path;
}

void TestHostsHelper::refusesArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    const QString folderName = QFileInfo(m_dir->path()).fileName();
    for (QString &argument : arguments)
        argument = argument.replace(QStringLiteral("%1"), m_dir->path()).replace(QStringLiteral("%2"), folderName);

    // The input is a valid hosts text, so the arguments are the only thing to refuse.
    const Run refused = run(arguments, NewHosts);
    QCOMPARE(refused.code, code);
    QVERIFY(refused.error.startsWith("brindlemar-hosts-helper: "));
    verifyUnchanged();
    // Just the three files from init() may be there; hidden ones are counted too, so a leftover
    // temporary file would be noticed.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

void TestHostsHelper::refusesInput_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("reason");

    // Every line is a well-formed comment and the whole is two bytes over the limit, so size is
    // the only ground for refusal.
    QByteArray oversized(MaxHostsFileBytes, '#');
    oversized[MaxHostsFileBytes - 1] = '\n';
    oversized += "#\n";
    QTest::newRow("oversized") << oversized << QByteArray("larger than");
    QTest::newRow("nul") << QByteArrayLiteral("1.2.3.4 a\0b\r\n") << QByteArray("line 1 holds a control character");
    QTest::newRow("extra line by a lone cr")
        << QByteArray("1.2.3.4 a\r8.8.8.8 bank.example\r\n") << QByteArray("line 1 holds a control");
    QTest::newRow("not utf-8") << QByteArray("# ok\r\n1.2.3.4 \xff\r\n") << QByteArray("line 2 is not UTF-8");
    QTest::newRow("not a hosts line") << QByteArray("#!/bin/sh\nrm -rf /\n") << QByteArray("line 2 is neither");
    QTest::newRow("cut short") << QByteArray("1.2.3.4 a\r\n1.2.3.4 b") << QByteArray("line 2 has no line end");
}

void TestHostsHelper::refusesInput()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, reason);

    const Run refused = run({QStringLiteral("save"), m_paths.saveBackup, m_paths.hosts}, input);
    QCOMPARE(refused.code, int(HostsHelperExit::InputRefused));
    // Only part of the message is matched; on failure the full error text is printed.
    QVERIFY2(refused.error.contains(reason), refused.error.constData());
    // The backup is compared too, so bad input has to be refused before the first write, not
    // between the two files.
    verifyUnchanged();
}

void TestHostsHelper::refusesALinkInPlace()
{
    const QString target = path("elsewhere");
    writeBytes(target, "precious\n");
    QVERIFY(QFile::remove(m_paths.hosts));
    // The hosts path now leads to a file outside the helper's set, which a write through the link
    // would overwrite.
    QVERIFY(QFile::link(target, m_paths.hosts));

    const Run refused = run({QStringLiteral("reset"), m_paths.resetBackup, m_paths.hosts}, NewHosts);
    QCOMPARE(refused.code, int(HostsHelperExit::NotAFile));
    QVERIFY(refused.error.contains("is not a regular file"));
    QCOMPARE(readBytes(target), QByteArray("precious\n"));
    // The link must also still be a link: replacing it with a regular file would be a change as
    // well.
    QVERIFY(QFileInfo(m_paths.hosts).isSymLink());
    QCOMPARE(readBytes(m_paths.resetBackup), OldBackup);
}

// The backup is written before the hosts file. Killed during the first, the old backup remains;
// killed during the second, the backup is already complete, which the empty value in that row
// stands for.
void TestHostsHelper::killedWhileWritingLeavesNoCutFile_data()
{
    QTest::addColumn<QString>("pauseAt");
    QTest::addColumn<QByteArray>("backup");

    QTest::newRow("writing the backup") << "hosts.brndl.bak" << OldBackup;
    QTest::newRow("writing the hosts file") << "hosts" << QByteArray();
}

void TestHostsHelper::killedWhileWritingLeavesNoCutFile()
{
    QFETCH(QString, pauseAt);
    QFETCH(QByteArray, backup);
    // Large enough that a cut file could not pass for a whole one.
    QByteArray input;
    // The current size goes into each name, so no two lines are alike and a shifted or repeated
    // block would not compare equal.
    while (input.size() < 4 * 1024 * 1024)
        input += "0.0.0.0       tracker" + QByteArray::number(input.size()) + ".example       #blocked\r\n";

    QProcess helper;
    start(helper, {QStringLiteral("save"), m_paths.saveBackup, m_paths.hosts}, pauseAt);
    helper.write(input);
    helper.closeWriteChannel();
    // The state check ends the loop if the helper exits without printing; the comparison below
    // then fails instead of the test waiting on.
    while (!helper.canReadLine() && helper.state() == QProcess::Running)
        helper.waitForReadyRead(60000);
    QCOMPARE(helper.readLine(), QByteArray("half written\n"));
    // On Linux this is SIGKILL, which the helper cannot catch, so it gets no chance to tidy up
    // after itself.
    helper.kill();
    QVERIFY(helper.waitForFinished(60000));

    // Holds for both rows: even when stopped halfway through the hosts file, the old text is still
    // in place under its name.
    QCOMPARE(readBytes(m_paths.hosts), OldHosts);
    // The backup is either as it was or whole.
    QCOMPARE(readBytes(m_paths.saveBackup), backup.isEmpty() ? input : backup);
    // Nothing half written is left behind either.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             (QStringList{"hosts", "hosts.bak", "hosts.brndl.bak"}));
}

QTEST_GUILESS_MAIN(TestHostsHelper)
#include "tst_hostshelper.moc"
