/*
 * Checks the functions that read, append to, rewrite and update a file of entries, one per line,
 * and that load such a file into list widgets and combo boxes. The tests share one path in a
 * temporary folder, and the file there is removed after each test row, so a row begins without it.
 * Content is compared both as entries and as raw bytes, because different bytes can read as the
 * same entries. The program is also its own rival: started with --append-child, main turns into an
 * appending child, and two tests run such children against the shared file.
 */
#include "lists/ListControls.h"
#include "store/ListFile.h"
#include "core/FileLock.h"
#include "support/FileBytes.h"
#include "support/ItemTexts.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>
#include <optional>

#include <csignal>
#include <sys/resource.h>

namespace {

// The child mode: `--append-child <path> <tag> <count>` appends <count>
// numbered lines, saying "ready" first, so that the tests can run real
// second instances against one file.
QString childLine(const QString &tag, int number)
{
    // Tag A and number 7 give "A-00007 " and then 180 times A, 188 characters in all. The length
    // is the same up to number 99999, which lets a test work out the file size, and a torn or
    // mixed line cannot equal an expected one. The tag must not be empty.
    return QStringLiteral("%1-%2 ").arg(tag).arg(number, 5, 10, QLatin1Char('0'))
        + QString(180, tag.at(0));
}

// Runs without a QApplication. The first refused append ends it with exit code 1, which the parent
// checks; a count that is not a number reads as 0 and appends nothing.
int runAppendChild(char **argv)
{
    const QString path = QString::fromLocal8Bit(argv[2]);
    const QString tag = QString::fromLocal8Bit(argv[3]);
    const int count = QByteArray(argv[4]).toInt();
    std::fputs("ready\n", stdout);
    // Output to a pipe is buffered, so without the flush the word would arrive only when the child
    // exits, too late for a parent that holds the lock and waits for it.
    std::fflush(stdout);
    for (int i = 0; i < count; ++i)
        if (!appendListLine(path, childLine(tag, i)))
            return 1;
    return 0;
}

// The entries the reader finds in the bytes.
QStringList readEntriesOf(const QByteArray &bytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("entries.ini"));
    writeBytes(path, bytes);
    return readListLines(path);
}

// What an address box shows of the entries.
QStringList asShownInABox(QStringList entries)
{
    // Cuts by UTF-16 units, which could halve a surrogate pair; that is enough for the rows of
    // reading(), which have none.
    for (QString &entry : entries)
        entry.truncate(MaxAddressEntryLength);
    return entries;
}

QProcess *startChild(QObject *parent, const QString &path, const QString &tag, int count)
{
    // The caller gets a process that may still be starting and must wait for it; the parent object
    // owns it. Four arguments plus the program name make the argc of 5 that main looks for.
    auto *child = new QProcess(parent);
    child->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--append-child"), path, tag, QString::number(count)});
    return child;
}

} // namespace

class TestListFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QVERIFY(m_dir.isValid()); m_path = m_dir.filePath(QStringLiteral("History.ini")); }
    void cleanup() { QFile::remove(m_path); }

    void reading_data();
    void reading();
    void writing_data();
    void writing();
    void appending_data();
    void appending();
    void missingFileIsCreatedAndListUnchanged();
    void notANormalFile_data();
    void notANormalFile();
    void loadAddsAfterExistingEntries();
    void comboKeepsItsTextAndIndex();
    void loadStopsAtTheListLimit_data();
    void loadStopsAtTheListLimit();
    void hugeAndMalformedInput();
    void boxEntriesAreCutTheFileKeepsItsBytes();
    void fullBoxReadsNothing();
    void updateKeepsWhatOthersAppend();
    void failedRewriteLeavesTheOldFile();
    void appendsFromTwoInstancesAreAllKept();
    void appendWaitsForAnotherInstancesLock();

private:
    QTemporaryDir m_dir;
    QString m_path;
};

void TestListFile::reading_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("empty file") << QByteArray() << QStringList();
    QTest::newRow("one empty line") << QByteArray("\r\n") << QStringList{""};
    QTest::newRow("crlf lines") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
    QTest::newRow("cr alone ends a line") << QByteArray("a\rb\r") << QStringList{"a", "b"};
    // CR and CR LF end a line. An LF without a CR before it is ordinary text, so three lines in
    // the Unix manner read as a single entry.
    QTest::newRow("lone lf stays in the entry") << QByteArray("a\nb\nc\n") << QStringList{"a\nb\nc\n"};
    QTest::newRow("lf before crlf") << QByteArray("a\n\r\nb") << QStringList{"a\n", "b"};
    QTest::newRow("last line without end") << QByteArray("a\r\nb") << QStringList{"a", "b"};
    QTest::newRow("cr then crlf") << QByteArray("a\r\r\n") << QStringList{"a", ""};
    QTest::newRow("blanks kept") << QByteArray("  x y \r\n\t\r\n") << QStringList{"  x y ", "\t"};
    QTest::newRow("empty lines between") << QByteArray("a\r\n\r\n\r\nb\r\n") << QStringList{"a", "", "", "b"};
    QTest::newRow("duplicates kept") << QByteArray("u\r\nu\r\nu\r\n") << QStringList{"u", "u", "u"};
    // The c is written as \x63 because a hex escape takes in all the hex digits that follow it,
    // and \xbc would swallow a plain c.
    QTest::newRow("utf-8") << QByteArray("https://b\xc3\xbc\x63her.de/\xe2\x82\xac\r\n")
                           << QStringList{QStringLiteral(u"https://bücher.de/€")};
    QTest::newRow("nul bytes") << QByteArrayLiteral("a\0b\r\nc")
                               << QStringList{QStringView(u"a\0b", 3).toString(), "c"};
    QTest::newRow("invalid utf-8") << QByteArray("\xff\xfe" "x\r\n\xc3\r\n")
                                   << QStringList{QStringLiteral(u"\uFFFD\uFFFDx"), QStringLiteral(u"\uFFFD")};

    // The file is read in pieces of 64 KiB; a line end may fall across two.
    const QByteArray piece(64 * 1024 - 1, 'p');
    QTest::newRow("cr lf across pieces") << piece + "\r\ny" << QStringList{QString(piece), "y"};
    // The reader must remember a CR at the end of a piece: here z follows, so nothing may be
    // skipped, while in the next row the LF that opens the piece belongs to that CR and must not
    // add an empty entry.
    QTest::newRow("cr ends a piece") << piece + "\rz\r\n" << QStringList{QString(piece), "z"};
    QTest::newRow("cr, then lf opens a piece") << piece + "\r\n\r\n" << QStringList{QString(piece), ""};
    QTest::newRow("lines over many pieces") << QByteArray(200000, 'q') + "\r\n" + QByteArray(70000, 'r')
                                            << QStringList{QString(200000, u'q'), QString(70000, u'r')};
    // The two bytes of ü fall on either side of the boundary; decoding piece by piece without
    // keeping state would give replacement characters instead.
    QTest::newRow("utf-8 across pieces") << QByteArray(64 * 1024 - 1, 'a') + "\xc3\xbc\r\n"
                                         << QStringList{QString(64 * 1024 - 1, u'a') + QStringLiteral(u"ü")};
}

void TestListFile::reading()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, entries);
    writeBytes(m_path, bytes);

    QCOMPARE(readListLines(m_path), entries);
    QListWidget list;
    QVERIFY(loadListFile(m_path, &list));
    QCOMPARE(itemsOf(list), entries);
    QComboBox box;
    box.setEditable(true);
    QVERIFY(loadListFile(m_path, &box));
    QCOMPARE(itemsOf(box), asShownInABox(entries));
    QCOMPARE(readBytes(m_path), bytes);
}

void TestListFile::writing_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("no entries: 0 bytes") << QStringList() << QByteArray();
    QTest::newRow("one empty entry") << QStringList{""} << QByteArray("\r\n");
    QTest::newRow("order kept") << QStringList{"b", "a", "c"} << QByteArray("b\r\na\r\nc\r\n");
    QTest::newRow("blanks kept") << QStringList{" x ", ""} << QByteArray(" x \r\n\r\n");
    QTest::newRow("duplicates kept") << QStringList{"u", "u"} << QByteArray("u\r\nu\r\n");
    QTest::newRow("lf inside") << QStringList{"a\nb"} << QByteArray("a\nb\r\n");
    QTest::newRow("utf-8") << QStringList{QStringLiteral(u"日本/ü")}
                           << QByteArray("\xe6\x97\xa5\xe6\x9c\xac/\xc3\xbc\r\n");
}

void TestListFile::writing()
{
    QFETCH(QStringList, entries);
    QFETCH(QByteArray, bytes);
    writeBytes(m_path, "old\r\nlonger than the new content\r\n");

    QVERIFY(saveListFile(m_path, entries));
    QCOMPARE(readBytes(m_path), bytes);
    QCOMPARE(readListLines(m_path), entries);

    QListWidget list;
    list.addItems(entries);
    // The first save already left the expected bytes, so the file is spoiled again; otherwise the
    // list's save could do nothing and still pass.
    writeBytes(m_path, "old\r\n");
    QVERIFY(saveListFile(m_path, &list));
    QCOMPARE(readBytes(m_path), bytes);
}

void TestListFile::appending_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("missing file") << false << QByteArray() << "x" << QByteArray("x\r\n");
    QTest::newRow("after lines") << true << QByteArray("a\r\n") << "b" << QByteArray("a\r\nb\r\n");
    QTest::newRow("empty text") << true << QByteArray("a\r\n") << "" << QByteArray("a\r\n\r\n");
    QTest::newRow("blanks kept") << true << QByteArray() << " b " << QByteArray(" b \r\n");
    // A last line without its end is an entry of its own: it is ended first.
    QTest::newRow("last line without end") << true << QByteArray("one\r\ntwo") << "b"
                                           << QByteArray("one\r\ntwo\r\nb\r\n");
    // CR counts as an end, so nothing is put before b; the LF of the next row does not, so CR LF
    // is written first.
    QTest::newRow("last line ended by cr alone") << true << QByteArray("a\r") << "b" << QByteArray("a\rb\r\n");
    QTest::newRow("last line ends in a lone lf") << true << QByteArray("a\n") << "b"
                                                 << QByteArray("a\n\r\nb\r\n");
    QTest::newRow("one byte, no end") << true << QByteArray("\n") << "b" << QByteArray("\n\r\nb\r\n");
}

void TestListFile::appending()
{
    QFETCH(bool, present);
    QFETCH(QByteArray, before);
    QFETCH(QString, text);
    QFETCH(QByteArray, after);

    if (present)
        writeBytes(m_path, before);
    QVERIFY(appendListLine(m_path, text));
    QCOMPARE(readBytes(m_path), after);
    if (present) {
        QStringList entries = readListLines(m_path);
        QCOMPARE(entries.takeLast(), text);
        QCOMPARE(entries, readEntriesOf(before));
    }

    // The address box gives its current text, typed or chosen.
    QComboBox typed;
    typed.setEditable(true);
    typed.addItem(QStringLiteral("listed"));
    typed.setEditText(text);
    QComboBox chosen;
    chosen.addItems({QStringLiteral("first"), text});
    chosen.setCurrentIndex(1);
    QVERIFY(appendListLine(m_path, &typed));
    QVERIFY(appendListLine(m_path, &chosen));
    const QByteArray line = text.toUtf8() + "\r\n";
    QCOMPARE(readBytes(m_path), after + line + line);
}

void TestListFile::missingFileIsCreatedAndListUnchanged()
{
    QComboBox box;
    box.addItems({QStringLiteral("k1"), QStringLiteral("k2")});
    box.setCurrentIndex(1);
    // A missing file counts as a success: it is created with one empty line, and the box gets
    // nothing. The second load below finds that line and does add it as an empty entry.
    QVERIFY(loadListFile(m_path, &box));
    QCOMPARE(readBytes(m_path), QByteArray("\r\n"));
    QCOMPARE(itemsOf(box), (QStringList{"k1", "k2"}));
    QCOMPARE(box.currentIndex(), 1);

    QListWidget next;
    QVERIFY(loadListFile(m_path, &next));
    QCOMPARE(itemsOf(next), QStringList{""});
}

void TestListFile::notANormalFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("hidden file") << "hidden";
    QTest::newRow("folder") << "folder";
    QTest::newRow("missing folder") << "nofolder";
}

void TestListFile::notANormalFile()
{
    QFETCH(QString, kind);
    QString path;
    if (kind == u"hidden") {
        // A leading dot hides a file on Unix. Loading refuses it although it is readable, and
        // refusal means false, an untouched list and untouched bytes.
        path = m_dir.filePath(QStringLiteral(".History.ini"));
        writeBytes(path, "secret\r\n");
    } else if (kind == u"folder") {
        path = m_dir.filePath(QStringLiteral("Folder.ini"));
        QVERIFY(QDir().mkpath(path));
    } else {
        path = m_dir.filePath(QStringLiteral("absent/History.ini"));
    }

    QListWidget list;
    list.addItem(QStringLiteral("own"));
    QVERIFY(!loadListFile(path, &list));
    QCOMPARE(itemsOf(list), QStringList{"own"});
    QVERIFY(readListLines(path).isEmpty());

    if (kind == u"hidden") {
        QCOMPARE(readBytes(path), QByteArray("secret\r\n"));
    } else if (kind == u"folder") {
        QVERIFY(QFileInfo(path).isDir());
        QVERIFY(!appendListLine(path, QStringLiteral("x")));
        QVERIFY(!saveListFile(path, QStringList{"x"}));
        QVERIFY(QFileInfo(path).isDir());
    } else {
        QVERIFY(!appendListLine(path, QStringLiteral("x")));
        QVERIFY(!saveListFile(path, QStringList{"x"}));
        QVERIFY(!QFileInfo::exists(QFileInfo(path).path()));
    }
}

void TestListFile::loadAddsAfterExistingEntries()
{
    writeBytes(m_path, "a\r\nb\r\n");
    QListWidget list;
    list.addItem(QStringLiteral("own"));
    QVERIFY(loadListFile(m_path, &list));
    QVERIFY(loadListFile(m_path, &list));
    QCOMPARE(itemsOf(list), (QStringList{"own", "a", "b", "a", "b"}));
}

void TestListFile::comboKeepsItsTextAndIndex()
{
    writeBytes(m_path, "a\r\nb\r\n");

    QComboBox empty;
    empty.setEditable(true);
    empty.setEditText(QStringLiteral("typed"));
    // A combo box selects its first item when items arrive in an empty one, which would replace
    // the typed text. The load has to leave index and text as they were, and listeners must hear
    // of no change in between.
    QSignalSpy indexSpy(&empty, &QComboBox::currentIndexChanged);
    QSignalSpy textSpy(&empty, &QComboBox::currentTextChanged);
    QVERIFY(loadListFile(m_path, &empty));
    QCOMPARE(itemsOf(empty), (QStringList{"a", "b"}));
    QCOMPARE(empty.currentIndex(), -1);
    QCOMPARE(empty.currentText(), QStringLiteral("typed"));
    QCOMPARE(indexSpy.count(), 0);
    QCOMPARE(textSpy.count(), 0);

    QComboBox filled;
    filled.addItems({QStringLiteral("x"), QStringLiteral("y")});
    filled.setCurrentIndex(1);
    QVERIFY(loadListFile(m_path, &filled));
    QCOMPARE(filled.count(), 4);
    QCOMPARE(filled.currentText(), QStringLiteral("y"));
}

void TestListFile::loadStopsAtTheListLimit_data()
{
    QTest::addColumn<int>("already");
    QTest::newRow("empty list") << 0;
    QTest::newRow("some entries") << 3;
    QTest::newRow("full list") << MaxListEntries;
}

void TestListFile::loadStopsAtTheListLimit()
{
    QFETCH(int, already);
    QStringList lines;
    for (int i = 0; i < MaxListEntries + 5; ++i)
        lines.append(QString::number(i));
    QVERIFY(saveListFile(m_path, lines));
    QCOMPARE(readListLines(m_path).size(), qsizetype(MaxListEntries + 5));

    const QStringList own(already, QStringLiteral("own"));
    // The entries already there count towards the limit: with 3 of them MaxListEntries - 3 lines
    // fit, and a full list takes none.
    const QStringList expected = own + lines.mid(0, MaxListEntries - already);
    QListWidget list;
    list.addItems(own);
    QVERIFY(loadListFile(m_path, &list));
    QCOMPARE(itemsOf(list), expected);
    QComboBox box;
    box.addItems(own);
    QVERIFY(loadListFile(m_path, &box));
    QCOMPARE(itemsOf(box), expected);
}

void TestListFile::hugeAndMalformedInput()
{
    struct Case { QByteArray bytes; qsizetype entries; qsizetype firstLength; };
    const Case cases[] = {
        {QByteArray(4 << 20, 'x'), 1, 4 << 20},                       // one line of 4 MB
        {QByteArray(1 << 20, '\n') + "\r\nz", 2, 1 << 20},            // a megabyte of lone LFs
        {QByteArray(100000, '\r'), 100000, 0},                        // more lines than a list holds
        {QByteArray(1 << 20, '\0'), 1, 1 << 20},                      // nothing but NULs
        {QByteArray(1 << 20, '\x80') + "\r\n", 1, 1 << 20},           // stray continuation bytes
    };
    for (const Case &c : cases) {
        writeBytes(m_path, c.bytes);
        const QStringList entries = readListLines(m_path);
        QCOMPARE(entries.size(), c.entries);
        QCOMPARE(entries.first().size(), c.firstLength);
        QComboBox box;
        QVERIFY(loadListFile(m_path, &box));
        QCOMPARE(qsizetype(box.count()), std::min<qsizetype>(c.entries, MaxListEntries));
    }
}

void TestListFile::boxEntriesAreCutTheFileKeepsItsBytes()
{
    // One 8 MB line among ordinary ones, and an address just at the bound
    // whose last character is a surrogate pair.
    const QString atBound = QString(MaxAddressEntryLength - 1, u'x') + QStringLiteral(u"😀");
    const QByteArray bytes = "a\r\n" + QByteArray(8 << 20, 'h') + "\r\n" + atBound.toUtf8() + "\r\nb\r\n";
    writeBytes(m_path, bytes);

    QComboBox box;
    QVERIFY(loadListFile(m_path, &box));
    QCOMPARE(itemsOf(box), (QStringList{"a", QString(MaxAddressEntryLength, u'h'),
                                        QString(MaxAddressEntryLength - 1, u'x'), "b"}));
    QListWidget list;
    QVERIFY(loadListFile(m_path, &list));
    QCOMPARE(list.count(), 4);
    QCOMPARE(list.item(1)->text().size(), qsizetype(8 << 20));
    QCOMPARE(list.item(2)->text(), atBound);
    QCOMPARE(readBytes(m_path), bytes);
}

void TestListFile::fullBoxReadsNothing()
{
    QStringList lines;
    for (int i = 0; i < MaxListEntries; ++i)
        lines.append(QString::number(i));
    QVERIFY(saveListFile(m_path, lines));
    QComboBox box;
    box.setMaxCount(MaxListEntries);
    QVERIFY(loadListFile(m_path, &box));
    QCOMPARE(box.count(), MaxListEntries);

    // Another instance holds the file. A reader would wait for it; a list
    // with no room must not even try.
    std::optional<QStringList> taken;
    // The read with room for 0 entries runs in a thread, because a read that waited here would
    // block the very thread that has to release the lock.
    std::unique_ptr<QThread> reader(QThread::create([this, &taken] { taken = loadListEntries(m_path, 0); }));
    bool finished = false;
    {
        const FileLock held(m_path, FileLock::Mode::Exclusive);
        QVERIFY(held.isLocked());
        reader->start();
        finished = reader->wait(20000);
    }
    // Reached with the lock released, so a reader that did wait can now end. Deleting a QThread
    // that still runs would abort the program, hence no check between the start and here.
    reader->wait();
    QVERIFY2(finished, "a full list waited for the file");
    // Room for nothing is a success with no entries, which is not the same as an optional without
    // a value.
    QCOMPARE(taken, std::optional<QStringList>(QStringList()));
    QVERIFY(loadListFile(m_path, &box));
    QCOMPARE(box.count(), MaxListEntries);
}

void TestListFile::updateKeepsWhatOthersAppend()
{
    writeBytes(m_path, "a\r\nb\r\nc");
    // The callback gets the entries found in the file and returns what to write. The unended c
    // gains its CR LF in the rewrite.
    QVERIFY(updateListFile(m_path, [](QStringList entries) {
        entries.removeAll(QStringLiteral("b"));
        return entries;
    }));
    QCOMPARE(readBytes(m_path), QByteArray("a\r\nc\r\n"));
    // Unlike loading, an update fails on a missing file and does not create it.
    QVERIFY(!updateListFile(m_dir.filePath(QStringLiteral("missing.ini")), [](QStringList e) { return e; }));
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("missing.ini"))));
}

void TestListFile::failedRewriteLeavesTheOldFile()
{
    // A full disk, made real by a file-size limit that even root obeys.
    const QByteArray old("keep\r\nthese lines\r\n");
    writeBytes(m_path, old);
    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
    // write fail with an error that saveListFile can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Just the soft limit is lowered, so it can be raised again without privileges. The 4000 lines
    // of 102 bytes need 408,000 bytes, far above these 65,536.
    small.rlim_cur = 64 * 1024;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = saveListFile(m_path, QStringList(4000, QString(100, u'x')));
    // Limit and handler are restored before the result is checked, because a failed check leaves
    // the function at once and later tests would run with them.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    QVERIFY(!written);
    QCOMPARE(readBytes(m_path), old);
    // Nothing half-written is left beside it.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"History.ini"});

    // The same rewrite goes through once there is room again.
    QVERIFY(saveListFile(m_path, QStringList(4000, QString(100, u'x'))));
    QCOMPARE(readBytes(m_path).size(), qsizetype(4000 * 102));
}

void TestListFile::appendsFromTwoInstancesAreAllKept()
{
    const int count = 3000;
    QProcess *first = startChild(this, m_path, QStringLiteral("A"), count);
    QProcess *second = startChild(this, m_path, QStringLiteral("B"), count);
    for (QProcess *child : {first, second}) {
        QVERIFY(child->waitForFinished(60000));
        QCOMPARE(child->exitStatus(), QProcess::NormalExit);
        QCOMPARE(child->exitCode(), 0);
    }

    const QStringList lines = readListLines(m_path);
    QCOMPARE(lines.size(), 2 * count);
    // Lines of the two children may mix in any order, but those of one child must come in its own
    // order without gaps or repeats, so each has its next number here.
    int next[2] = {0, 0};
    for (const QString &line : lines) {
        const int who = line.startsWith(u'A') ? 0 : 1;
        QCOMPARE(line, childLine(who == 0 ? QStringLiteral("A") : QStringLiteral("B"), next[who]));
        ++next[who];
    }
    QCOMPARE(next[0], count);
    QCOMPARE(next[1], count);
    // 6000 lines of 188 characters plus CR LF make 1,140,000 bytes. The size shows differences
    // that reading hides, such as a lone CR as a line end.
    QCOMPARE(readBytes(m_path).size(), qsizetype(2 * count) * (childLine("A", 0).size() + 2));
}

void TestListFile::appendWaitsForAnotherInstancesLock()
{
    writeBytes(m_path, "a\r\n");
    QProcess *child = nullptr;
    {
        const FileLock held(m_path, FileLock::Mode::Exclusive);
        QVERIFY(held.isLocked());
        child = startChild(this, m_path, QStringLiteral("C"), 1);
        // Once "ready" has come the child is running, so the 500 ms without an end mean that it
        // waits for the lock and is not merely slow to start.
        QVERIFY(child->waitForReadyRead(10000));
        QCOMPARE(child->readLine(), QByteArray("ready\n"));
        QVERIFY(!child->waitForFinished(500));
        QCOMPARE(readBytes(m_path), QByteArray("a\r\n"));
    }
    QVERIFY(child->waitForFinished(10000));
    QCOMPARE(child->exitCode(), 0);
    QCOMPARE(readListLines(m_path), (QStringList{"a", childLine(QStringLiteral("C"), 0)}));
}

int main(int argc, char **argv)
{
    // Must come before QTest, which would not know these arguments, and before QApplication, which
    // the child does without.
    if (argc == 5 && qstrcmp(argv[1], "--append-child") == 0)
        return runAppendChild(argv);
    QApplication app(argc, argv);
    TestListFile test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_listfile.moc"
