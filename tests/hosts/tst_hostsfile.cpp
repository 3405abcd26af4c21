// The hosts files the manager meets: odd bytes and line ends read as they
// are and written back unchanged, a missing file, a very large one, one it
// cannot read, and a folder it may not write in.

#include "support/FileBytes.h"
#include "support/ItemTexts.h"

#include "HostsManagerFixture.h"
#include "ReadOnlyFolder.h"

#include <QFileInfo>
#include <QSysInfo>
#include <QTest>

// Each data row gets a new folder and program, since init() and cleanup() run around every row.
class TestHostsFile : public QObject, private HostsManagerFixture
{
    Q_OBJECT
private Q_SLOTS:
    void init() { prepare(); }
    void cleanup() { release(); }

    void loading_data();
    void loading();
    void missingFileIsMadeWithOneEmptyLine();
    void largeFileOpensAndSavesWhole();
    void unreadableFileIsNamedAndLeftAlone_data();
    void unreadableFileIsNamedAndLeftAlone();
    void saveKeepsTheBytesOfUnchangedEntries();
    void refusedWriteChangesNothingAndSaysSo_data();
    void refusedWriteChangesNothingAndSaysSo();
};

void TestHostsFile::loading_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("comments and blank lines skipped") << Former << FormerEntries;
    // A file without a single entry is a normal case: the list is empty and no message appears.
    QTest::newRow("only comments") << QByteArray("# a\r\n\r\n#b\r\n") << QStringList();
    QTest::newRow("cr-only lines") << QByteArray("1.1.1.1 a\r1.1.1.1 b\r") << QStringList{"1.1.1.1 a", "1.1.1.1 b"};
    // The literal macro keeps the embedded NUL, where a plain C string would end at it. NUL and
    // 0xff are each shown as one U+FFFD, so two bytes give two replacement characters.
    QTest::newRow("nul and bad utf-8")
        << QByteArrayLiteral("1.1.1.1 a\0\xff\n")
        << QStringList{QStringLiteral(u"1.1.1.1 a\uFFFD\uFFFD")};
    // The text has no line end at all, so this row also covers a last line that is not closed.
    QTest::newRow("a very long line") << QByteArray(1024 * 1024, 'x') << QStringList{QString(1024 * 1024, u'x')};
}

void TestHostsFile::loading()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, entries);
    writeBytes(m_paths.hosts, bytes);
    open();
    m_form->show();
    QCOMPARE(itemsOf(*list()), entries);
    // Opening and showing the window must not rewrite the file, not even to change its line ends.
    QCOMPARE(readBytes(m_paths.hosts), bytes);
    QVERIFY(m_dialogs.shown.isEmpty());
}

// No hosts file is written beforehand. Opening makes one holding a single CRLF, and that blank
// line gives no list entry.
void TestHostsFile::missingFileIsMadeWithOneEmptyLine()
{
    open();
    QCOMPARE(list()->count(), 0);
    QCOMPARE(readBytes(m_paths.hosts), QByteArray("\r\n"));
}

void TestHostsFile::largeFileOpensAndSavesWhole()
{
    // A published block list: 700,000 lines, some 20 MB.
    QByteArray bytes = "# blocked\n127.0.0.1 localhost\n";
    QStringList entries{"127.0.0.1 localhost"};
    for (int i = 0; i < 700000; ++i) {
        entries << QStringLiteral("0.0.0.0 ad%1.tracker.example").arg(i);
        bytes += entries.last().toLatin1() + '\n';
    }
    // The 600,000 names with six digits take 33 bytes a line, about 19.8 MB, and the 90,000 with
    // five digits add 32 bytes each, so the total passes 20 MB.
    QVERIFY(bytes.size() > 20 * 1000 * 1000);
    writeBytes(m_paths.hosts, bytes);
    open();
    QVERIFY(m_dialogs.shown.isEmpty());
    QCOMPARE(list()->count(), entries.size());
    QCOMPARE(list()->item(list()->count() - 1)->text(), entries.last());

    // Row 0 is the localhost entry, because the "# blocked" line above it never entered the list.
    // The saved file therefore lacks both lines, and removing the first expected entry is enough.
    list()->setCurrentRow(0);
    click("CMD_REMOVE");
    click("CMD_SAVECFG_MASK");
    QCOMPARE(messages(), QStringList{Saved});
    entries.removeFirst();
    QCOMPARE(readBytes(m_paths.hosts), crlf(entries));
    // Save puts the new text in its backup as well, not the text that the hosts file held before.
    QCOMPARE(readBytes(m_paths.saveBackup), crlf(entries));
}

void TestHostsFile::unreadableFileIsNamedAndLeftAlone_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");

    QTest::newRow("no right to read it") << "unreadable" << "Permission denied";
    QTest::newRow("a folder in its place") << "folder" << "it is not a regular file";
    // The file is made one byte longer than MaxHostsFileBytes, the smallest size that is refused.
    QTest::newRow("larger than a hosts file may be") << "huge" << "it is larger than 256 MiB";
}

void TestHostsFile::unreadableFileIsNamedAndLeftAlone()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    // A backup with known text is laid down first, so that a failed save which still touched it
    // would show.
    writeBytes(m_paths.saveBackup, "# saved before\r\n");
    if (kind == QLatin1String("folder")) {
        // The folder inside makes "hosts" a folder that is not empty.
        QVERIFY(QDir().mkpath(m_paths.hosts + QStringLiteral("/in-the-way")));
    } else {
        writeBytes(m_paths.hosts, Former);
        if (kind == QLatin1String("huge"))
            QVERIFY(QFile(m_paths.hosts).resize(MaxHostsFileBytes + 1)); // sparse: no disk taken
        else
            QVERIFY(QFile::setPermissions(m_paths.hosts, {}));
    }
    // Size and time are noted before the window opens, because the huge file and the folder are
    // not compared by content.
    const QFileInfo before(m_paths.hosts);
    {
        // Passing true also gives up the right to read any file, without which the "unreadable"
        // row would be readable for root. The block ends before the checks, so the thread has its
        // former rights back by then.
        const PermissionsObeyed obeyed(true);
        open();
        click("CMD_SAVECFG_MASK");
        click("CMD_DEFAULT_MASK");
    }

    // Four messages in order: one from opening, one from Save, then the reset question and the
    // refusal that follows it. The question still comes although the file is already known to be
    // unreadable.
    QCOMPARE(messages(),
             (QStringList{"ERROR : The HOSTS file " + m_paths.hosts + " could not be read (" + reason
                              + "). Save Configuration and Reset will leave it as it is.",
                          "ERROR : Can't save,the HOSTS file " + m_paths.hosts + " could not be read (" + reason
                              + "). It is as it was.",
                          ResetQuestion,
                          "ERROR : Can't reset,the HOSTS file " + m_paths.hosts + " could not be read ("
                              + reason + "). It is as it was."}));
    QCOMPARE(list()->count(), 0);
    const QFileInfo after(m_paths.hosts);
    QCOMPARE(after.size(), before.size());
    QCOMPARE(after.lastModified(), before.lastModified());
    if (kind == QLatin1String("unreadable"))
        QCOMPARE(readBytes(m_paths.hosts), Former);
    QCOMPARE(readBytes(m_paths.saveBackup), QByteArray("# saved before\r\n"));
    // Reset stops before it makes its backup, since there is no text it could back up.
    QVERIFY(!QFile::exists(m_paths.resetBackup));
}

void TestHostsFile::saveKeepsTheBytesOfUnchangedEntries()
{
    // The last odd line names this machine, which is what makes Reset keep it further down.
    const QString host = QSysInfo::machineHostName();
    // A NUL, a Latin-1 letter, bytes that are no UTF-8 and an escape, in
    // entries the user leaves alone.
    const QList<QByteArray> odd{QByteArrayLiteral("1.1.1.1 a\0b"), "2.2.2.2 caf\xe9.example # caf\xe9",
                                "3.3.3.3 x\xff\xfe\xc3", "4.4.4.4 y #\x1b[2J",
                                "127.0.1.1 " + host.toUtf8() + " #\xe9"};
    QByteArray file = "# the system's own\n127.0.0.1 localhost\n";
    for (const QByteArray &line : odd)
        file += line + '\n';
    writeBytes(m_paths.hosts, file);
    open();
    // Five odd lines and localhost make six; the comment line at the top is not counted.
    QCOMPARE(list()->count(), 6);
    // The list shows U+FFFD for the NUL, yet the saved file must hold the NUL again. Entries can't
    // be written back from their shown text alone.
    QCOMPARE(list()->item(1)->text(), QStringLiteral(u"1.1.1.1 a\uFFFDb"));

    child<QLineEdit>("TXT_IP_MASK")->setText(QStringLiteral("0.0.0.0"));
    child<QLineEdit>("TXT_URL_MASK")->setText(QStringLiteral("t.example"));
    child<QLineEdit>("TXT_WEBCOMMENT")->setText(QStringLiteral(u"tracker \u00e9"));
    // Adds an entry typed in the window. Its é is written as UTF-8 (c3 a9), while the old entries
    // keep their single e9 byte, so one file holds both encodings.
    click("CMD_IP_MASK");
    click("CMD_SAVECFG_MASK");
    QCOMPARE(messages(), QStringList{Saved});
    QByteArray saved = "127.0.0.1 localhost\r\n";
    for (const QByteArray &line : odd)
        saved += line + "\r\n";
    saved += "0.0.0.0       t.example       #tracker \xc3\xa9\r\n";
    QCOMPARE(readBytes(m_paths.hosts), saved);
    QCOMPARE(readBytes(m_paths.saveBackup), saved);

    // The list read back from the file saves the same bytes once more, and
    // Reset keeps the machine's own line as it stands.
    click("CMD_SAVECFG_MASK");
    QCOMPARE(readBytes(m_paths.hosts), saved);
    click("CMD_DEFAULT_MASK");
    QCOMPARE(readBytes(m_paths.resetBackup), saved);
    // The stock lines come first and the machine's line after them, with its stray e9 byte intact;
    // the other entries live on only in the reset backup.
    QCOMPARE(readBytes(m_paths.hosts), crlf(stockHostsLines()) + odd.last() + "\r\n");
}

// Both buttons must give the same reason and the same promise about the files; only the verb in
// the message differs.
void TestHostsFile::refusedWriteChangesNothingAndSaysSo_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("message");

    const QString reason = "you may not write it, and no helper that asks for the administrator's right "
                           "is installed";
    QTest::newRow("save") << "CMD_SAVECFG_MASK"
                          << "ERROR : The HOSTS file could not be saved (" + reason
            + "). The HOSTS file and its backup are as they were.";
    QTest::newRow("reset") << "CMD_DEFAULT_MASK"
                           << "ERROR : The HOSTS file could not be reset (" + reason
            + "). The HOSTS file and its backup are as they were.";
}

void TestHostsFile::refusedWriteChangesNothingAndSaysSo()
{
    QFETCH(QString, button);
    QFETCH(QString, message);
    writeBytes(m_paths.hosts, Former);
    writeBytes(m_paths.saveBackup, "# saved before\r\n");
    open();
    {
        // Only the folder loses its write bits, not the hosts file, so the refusal comes from the
        // folder. The rights return at the end of the block, before the files are checked.
        const ReadOnlyFolder readOnly(m_folder);
        child<QPushButton>(button.toLatin1().constData())->click();
    }
    // Only the last message is compared, because Reset asks its question first.
    QCOMPARE(messages().last(), message);
    QVERIFY(!messages().contains(Saved) && !messages().contains(ResetDone));
    QCOMPARE(readBytes(m_paths.hosts), Former);
    QCOMPARE(readBytes(m_paths.saveBackup), QByteArray("# saved before\r\n"));
    QVERIFY(!QFile::exists(m_paths.resetBackup));
    // A refused reset must not leave the stock lines in the list, or the window would show
    // something the file does not hold.
    QCOMPARE(itemsOf(*list()), FormerEntries);
    QVERIFY(child<QWidget>("PIC_MASKIP")->isEnabled());
}

QTEST_MAIN(TestHostsFile)
#include "tst_hostsfile.moc"
