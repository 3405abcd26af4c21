/*
 * Checks how a new hosts file and its backup reach the disk, using real files in a temporary
 * folder. init() lays out a hosts file and both backups before each test, and the tests then
 * compare contents, owner, mode and what else is left in the folder. The first group calls
 * writeHostsChange() directly. The second goes through HostsWriter with the folder made read-only,
 * and looks at the outcome handed to the callback and at the commands the recording launcher was
 * given.
 */
#include "store/HostsText.h"
#include "store/HostsWrite.h"
#include "hosts/HostsWriter.h"
#include "support/FileBytes.h"
#include "support/RecordingLauncher.h"

#include "ReadOnlyFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

// Qt Test can hold a type of our own in a data column only once it is declared as a metatype, at
// file scope and before its first use.
Q_DECLARE_METATYPE(HostsChange)
Q_DECLARE_METATYPE(HostsWriteOutcome::End)

namespace {

// The three texts differ from one another, so a comparison tells which of them ended up in a file.
const QByteArray OldHosts = "127.0.0.1 localhost\n# old comment\n";
const QByteArray OldBackup = "# an older backup\r\n";
const QByteArray NewHosts = "127.0.0.1        localhost\r\n1.2.3.4       ads.example       #x\r\n";

struct stat statOf(const QString &path)
{
    // The word struct is needed here, since the function stat hides the type of the same name. The
    // braces zero the result, and lstat reports on a link itself and not on its target.
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

} // namespace

class TestHostsWrite : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();

    void writing_data();
    void writing();
    void ownerAndModeAreKept();
    void missingFiles_data();
    void missingFiles();
    void linkInPlaceIsRefused_data();
    void linkInPlaceIsRefused();
    void refusedFolderChangesNothing();
    void failedHostsFileRestoresTheBackup();
    void writerUsesTheHelperForTheSystemFile_data();
    void writerUsesTheHelperForTheSystemFile();
    void writerWithoutHelper_data();
    void writerWithoutHelper();

private:
    QStringList folderEntries() const
    {
        // Hidden and system entries are listed too, so that a temporary file left behind would
        // show up. Sorting by name lets the result be compared with a fixed list.
        return QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                             QDir::Name);
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    HostsPaths m_paths;
};

// Qt Test calls this before each test function and again before each data row, so no row sees
// files changed by another.
void TestHostsWrite::init()
{
    // Assigning the new folder destroys the former QTemporaryDir, which removes its folder from
    // the disk.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_paths = HostsPaths::in(m_dir->path());
    writeBytes(m_paths.hosts, OldHosts);
    writeBytes(m_paths.saveBackup, OldBackup);
    writeBytes(m_paths.resetBackup, OldBackup);
}

void TestHostsWrite::writing_data()
{
    QTest::addColumn<HostsChange>("change");
    QTest::addColumn<QByteArray>("backup");

    // The two changes differ in what they back up: a save stores the new text twice, while a reset
    // keeps the text it is about to replace.
    QTest::newRow("save: the backup gets the new text") << HostsChange::Save << NewHosts;
    QTest::newRow("reset: the backup gets the file as it was") << HostsChange::Reset << OldHosts;
}

void TestHostsWrite::writing()
{
    QFETCH(HostsChange, change);
    QFETCH(QByteArray, backup);
    const QString &backupPath = change == HostsChange::Save ? m_paths.saveBackup : m_paths.resetBackup;
    // The backup that belongs to the other kind of change, which must come through untouched.
    const QString &otherBackup = change == HostsChange::Save ? m_paths.resetBackup : m_paths.saveBackup;

    QVERIFY(writeHostsChange(change, backupPath, m_paths.hosts, NewHosts).ok());
    QCOMPARE(readBytes(m_paths.hosts), NewHosts);
    QCOMPARE(readBytes(backupPath), backup);
    QCOMPARE(readBytes(otherBackup), OldBackup);
    // Nothing else is left in the folder.
    QCOMPARE(folderEntries(), (QStringList{"hosts", "hosts.bak", "hosts.brndl.bak"}));
}

void TestHostsWrite::ownerAndModeAreKept()
{
    // Two different modes, so that the checks can tell whether the backup kept its own or took the
    // one of the hosts file.
    QVERIFY(::chmod(QFile::encodeName(m_paths.hosts).constData(), 0640) == 0);
    QVERIFY(::chmod(QFile::encodeName(m_paths.saveBackup).constData(), 0600) == 0);
    // Only root can give a file away; as root the test gives the hosts file
    // to nobody, as the system's belongs to root and not to the writer.
    const bool root = ::geteuid() == 0;
    if (root)
        QVERIFY(::chown(QFile::encodeName(m_paths.hosts).constData(), 65534, 65534) == 0);
    // Taken after chmod and chown, so it holds the owner that the new file has to end up with.
    // Without root that is simply the user running the test.
    const struct stat before = statOf(m_paths.hosts);

    QVERIFY(writeHostsChange(HostsChange::Save, m_paths.saveBackup, m_paths.hosts, NewHosts).ok());
    const struct stat after = statOf(m_paths.hosts);
    // The mask drops the file type bits of st_mode and leaves the permission bits.
    QCOMPARE(after.st_mode & 07777, mode_t(0640));
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_gid, before.st_gid);
    QVERIFY(after.st_ino != before.st_ino); // replaced, not written over
    // A backup that already exists keeps its own mode: 0600 here, not the 0640 of the hosts file.
    QCOMPARE(statOf(m_paths.saveBackup).st_mode & 07777, mode_t(0600));

    // A backup made anew takes the hosts file's owner and mode.
    QVERIFY(QFile::remove(m_paths.resetBackup));
    // The hosts file has been replaced once by now, and its mode of 0640 is what the new backup
    // gets.
    QVERIFY(writeHostsChange(HostsChange::Reset, m_paths.resetBackup, m_paths.hosts, NewHosts).ok());
    QCOMPARE(statOf(m_paths.resetBackup).st_mode & 07777, mode_t(0640));
    QCOMPARE(statOf(m_paths.resetBackup).st_uid, before.st_uid);
}

void TestHostsWrite::missingFiles_data()
{
    QTest::addColumn<HostsChange>("change");
    QTest::addColumn<bool>("hostsPresent");
    QTest::addColumn<QByteArray>("backup");

    QTest::newRow("save, no hosts file") << HostsChange::Save << false << NewHosts;
    // With no hosts file a reset has no former text to keep, so it succeeds and leaves the older
    // backup alone.
    QTest::newRow("reset, no hosts file: nothing to back up") << HostsChange::Reset << false << OldBackup;
    QTest::newRow("reset, no backup yet") << HostsChange::Reset << true << OldHosts;
}

void TestHostsWrite::missingFiles()
{
    QFETCH(HostsChange, change);
    QFETCH(bool, hostsPresent);
    QFETCH(QByteArray, backup);
    const QString &backupPath = change == HostsChange::Save ? m_paths.saveBackup : m_paths.resetBackup;
    // Each row lacks one file only: the hosts file, or else the backup that the change writes.
    if (!hostsPresent)
        QVERIFY(QFile::remove(m_paths.hosts));
    else
        QVERIFY(QFile::remove(backupPath));

    QVERIFY(writeHostsChange(change, backupPath, m_paths.hosts, NewHosts).ok());
    QCOMPARE(readBytes(m_paths.hosts), NewHosts);
    QCOMPARE(readBytes(backupPath), backup);
}

void TestHostsWrite::linkInPlaceIsRefused_data()
{
    QTest::addColumn<bool>("linkTheHostsFile");
    QTest::newRow("hosts file") << true;
    QTest::newRow("backup") << false;
}

void TestHostsWrite::linkInPlaceIsRefused()
{
    QFETCH(bool, linkTheHostsFile);
    const QString linked = linkTheHostsFile ? m_paths.hosts : m_paths.saveBackup;
    const QString target = m_dir->filePath(QStringLiteral("elsewhere"));
    // If the write followed the link, this text would be the one lost.
    writeBytes(target, "precious\n");
    QVERIFY(QFile::remove(linked));
    // The link takes the removed file's name and points at the file elsewhere.
    QVERIFY(QFile::link(target, linked));

    const HostsWriteResult result =
        writeHostsChange(HostsChange::Save, m_paths.saveBackup, m_paths.hosts, NewHosts);
    QCOMPARE(result.fault, HostsWriteResult::Fault::NotAFile);
    // The result names the link that stood in the way, not the file it points to.
    QCOMPARE(result.path, linked);
    QCOMPARE(readBytes(target), QByteArray("precious\n"));
    QVERIFY(QFileInfo(linked).isSymLink());
    // With the backup as the link, the unchanged hosts file shows that the refusal came before it
    // was replaced. In the other row hosts is itself the link, and its target is checked above.
    if (!linkTheHostsFile)
        QCOMPARE(readBytes(m_paths.hosts), OldHosts);
}

void TestHostsWrite::refusedFolderChangesNothing()
{
    // Declared outside the block, so the result outlives the read-only object, whose scope covers
    // just the write.
    HostsWriteResult result;
    {
        const ReadOnlyFolder readOnly(m_dir->path());
        result = writeHostsChange(HostsChange::Save, m_paths.saveBackup, m_paths.hosts, NewHosts);
    }
    QCOMPARE(result.fault, HostsWriteResult::Fault::NoPermission);
    QCOMPARE(readBytes(m_paths.hosts), OldHosts);
    QCOMPARE(readBytes(m_paths.saveBackup), OldBackup);
    // The same three names as before: the refused write left no temporary file behind.
    QCOMPARE(folderEntries(), (QStringList{"hosts", "hosts.bak", "hosts.brndl.bak"}));
}

void TestHostsWrite::failedHostsFileRestoresTheBackup()
{
    // Half way through the new hosts file a folder takes the file's place,
    // so renaming the new file over it fails after the backup was written.
    HostsWriteHooks hooks;
    const QString hostsPath = m_paths.hosts;
    // The hook is told the path being written and passes over any but the hosts file. The path is
    // captured by value.
    hooks.halfWritten = [hostsPath](const QString &path) {
        if (path != hostsPath)
            return;
        QFile::remove(hostsPath);
        // The inner folder makes the one at hostsPath non-empty. A file can't be renamed over a
        // folder, and a folder with something in it can't simply be removed either.
        QDir().mkpath(hostsPath + QStringLiteral("/in-the-way"));
    };
    const HostsWriteResult result =
        writeHostsChange(HostsChange::Save, m_paths.saveBackup, m_paths.hosts, NewHosts, hooks);
    QCOMPARE(result.fault, HostsWriteResult::Fault::Failed);
    QCOMPARE(result.path, m_paths.hosts);
    // The backup holds its older text again and not NewHosts. The hosts file is not compared, as
    // the hook itself took it away.
    QCOMPARE(readBytes(m_paths.saveBackup), OldBackup);
}

void TestHostsWrite::writerUsesTheHelperForTheSystemFile_data()
{
    QTest::addColumn<HostsChange>("change");
    // What the launcher is made to report. In the rows the first value tells whether the program
    // started, the second whether it crashed, the third is its exit code and the fourth its error
    // text.
    QTest::addColumn<RunOutcome>("run");
    QTest::addColumn<HostsWriteOutcome::End>("end");
    QTest::addColumn<QString>("detail");

    using End = HostsWriteOutcome::End;
    QTest::newRow("saved") << HostsChange::Save << RunOutcome{true, false, 0, {}} << End::Written << QString();
    QTest::newRow("reset") << HostsChange::Reset << RunOutcome{true, false, 0, {}} << End::Written << QString();
    // pkexec itself exits with 126 when the user dismisses the password dialog and with 127 when
    // the right is not given, so these codes are no answer of the helper.
    QTest::newRow("dismissed") << HostsChange::Save << RunOutcome{true, false, 126, {}}
                               << End::RightCancelled << QString();
    QTest::newRow("not authorised") << HostsChange::Save << RunOutcome{true, false, 127, {}}
                                    << End::RightRefused << QString();
    // The detail is the helper's message without the program name in front and without the line
    // end.
    QTest::newRow("helper refused")
        << HostsChange::Save
        << RunOutcome{true, false, 3, "brindlemar-hosts-helper: line 2 holds a control character\n"}
        << End::Failed << QStringLiteral("line 2 holds a control character");
    QTest::newRow("not started") << HostsChange::Save << RunOutcome{} << End::HelperDidNotRun << QString();
    // The exit code is 0 here, yet a crashed run must not count as written.
    QTest::newRow("crashed") << HostsChange::Save << RunOutcome{true, true, 0, {}}
                             << End::HelperDidNotRun << QString();
}

void TestHostsWrite::writerUsesTheHelperForTheSystemFile()
{
    QFETCH(HostsChange, change);
    QFETCH(RunOutcome, run);
    QFETCH(HostsWriteOutcome::End, end);
    QFETCH(QString, detail);

    RecordingLauncher launcher;
    // Makes pkexec count as installed; without it the outcome is NoRight, as the "no pkexec" row
    // further down shows.
    launcher.installed = {QStringLiteral("pkexec")};
    launcher.runOutcome = run;
    // The test's folder stands for the system's.
    const HostsWriter writer(launcher, QStringLiteral("/usr/libexec/brindlemar/brindlemar-hosts-helper"),
                             m_dir->path());
    // Stays empty unless the callback runs. No event loop is run before the check, so the outcome
    // has to arrive while write() is still at work.
    std::optional<HostsWriteOutcome> outcome;
    QObject context;
    {
        // With the folder read-only this process can't write the files itself, which is when the
        // writer turns to the helper.
        const ReadOnlyFolder readOnly(m_dir->path());
        writer.write(m_paths, change, NewHosts, &context,
                     [&outcome](const HostsWriteOutcome &o) { outcome = o; });
    }
    QVERIFY(outcome);
    QCOMPARE(outcome->end, end);
    QCOMPARE(outcome->detail, detail);
    // Checked before ran[0] is read below, since a failed comparison leaves the test.
    QCOMPARE(launcher.ran.size(), 1);
    const bool save = change == HostsChange::Save;
    QCOMPARE(launcher.ran[0].program, QStringLiteral("pkexec"));
    // The order matters: the helper's path, the kind of change, the backup, and the hosts file
    // last.
    QCOMPARE(launcher.ran[0].arguments,
             (QStringList{"--disable-internal-agent", "/usr/libexec/brindlemar/brindlemar-hosts-helper",
                          save ? "save" : "reset", save ? m_paths.saveBackup : m_paths.resetBackup,
                          m_paths.hosts}));
    // The new text travels as the program's input and not among its arguments.
    QCOMPARE(launcher.ran[0].input, NewHosts);
    // This process changed nothing itself.
    QCOMPARE(readBytes(m_paths.hosts), OldHosts);
    QCOMPARE(readBytes(m_paths.saveBackup), OldBackup);
}

void TestHostsWrite::writerWithoutHelper_data()
{
    QTest::addColumn<QString>("helper");
    QTest::addColumn<bool>("pkexec");
    QTest::addColumn<bool>("systemFolder");

    // Each row takes away one of the three things the helper needs: its path, pkexec, or a target
    // in the system's folder.
    QTest::newRow("no helper installed") << QString() << true << true;
    QTest::newRow("no pkexec") << QStringLiteral("/h") << false << true;
    QTest::newRow("not the system's hosts file") << QStringLiteral("/h") << true << false;
}

void TestHostsWrite::writerWithoutHelper()
{
    QFETCH(QString, helper);
    QFETCH(bool, pkexec);
    QFETCH(bool, systemFolder);

    RecordingLauncher launcher;
    if (pkexec)
        launcher.installed = {QStringLiteral("pkexec")};
    // The last argument names the folder that counts as the system's. In the last row it is the
    // real one, so the temporary folder is an ordinary place for which no helper is run.
    const HostsWriter writer(launcher, helper,
                             systemFolder ? m_dir->path() : QString::fromLatin1(SystemHostsFolder));
    std::optional<HostsWriteOutcome> outcome;
    QObject context;
    {
        const ReadOnlyFolder readOnly(m_dir->path());
        writer.write(m_paths, HostsChange::Save, NewHosts, &context,
                     [&outcome](const HostsWriteOutcome &o) { outcome = o; });
    }
    QVERIFY(outcome);
    QCOMPARE(outcome->end, HostsWriteOutcome::End::NoRight);
    // Nothing was started, not even an attempt that failed.
    QVERIFY(launcher.ran.isEmpty());
    QCOMPARE(readBytes(m_paths.hosts), OldHosts);
}

QTEST_GUILESS_MAIN(TestHostsWrite)
#include "tst_hostswrite.moc"
