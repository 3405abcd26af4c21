// The list files as the favourites and history windows read and rewrite
// them: line by line as bytes, and taking in what others appended.

#include "support/FileSizeLimit.h"

#include "store/ListFile.h"
#include "store/ListFileLines.h"
#include "support/FileBytes.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Lines = ListLines;

QByteArray childLine(int number)
{
    return "appended-" + QByteArray::number(number).rightJustified(5, '0');
}

// The child mode: `--append-child <path> <count>` appends numbered lines as
// a browser window of a second instance does, saying "ready" first.
int runAppendChild(char **argv)
{
    const QString path = QString::fromLocal8Bit(argv[2]);
    const int count = QByteArray(argv[3]).toInt();
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    for (int i = 0; i < count; ++i)
        if (!appendListLine(path, QString::fromLatin1(childLine(i))))
            return 1;
    return 0;
}

} // namespace

class TestListFileLines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QVERIFY(m_dir.isValid()); m_path = m_dir.filePath(QStringLiteral("History.ini")); }
    void cleanup() { QFile::remove(m_path); }

    void linesKeepTheirBytes_data();
    void linesKeepTheirBytes();
    void missingFileIsCreated();
    void rewriteTakesInAppendedLines_data();
    void rewriteTakesInAppendedLines();
    void failedRewriteKeepsTheOldFile_data();
    void failedRewriteKeepsTheOldFile();
    void appendsFromAnotherInstanceDuringRewritesAreKept();

private:
    QTemporaryDir m_dir;
    QString m_path;
};

void TestListFileLines::linesKeepTheirBytes_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<QByteArray>("rewritten");

    QTest::newRow("empty file") << QByteArray() << Lines {} << QByteArray();
    QTest::newRow("one empty line") << QByteArray("\r\n") << Lines {""} << QByteArray("\r\n");
    QTest::newRow("CR, CR LF, lone LF") << QByteArray("a\rb\r\nc\nd\r\n")
                                        << Lines {"a", "b", "c\nd"} << QByteArray("a\r\nb\r\nc\nd\r\n");
    QTest::newRow("last line without its end") << QByteArray("a\r\n  b  ")
                                               << Lines {"a", "  b  "} << QByteArray("a\r\n  b  \r\n");
    QTest::newRow("invalid UTF-8 and NUL")
        << QByteArray("\xff\xfe\r\nx\0y\r\n\xc3(\r\n", 13) << Lines {"\xff\xfe", QByteArray("x\0y", 3), "\xc3("}
        << QByteArray("\xff\xfe\r\nx\0y\r\n\xc3(\r\n", 13);
    QTest::newRow("CR-only lines") << QByteArray(100000, '\r') << Lines(100000, QByteArray())
                                   << QByteArray("\r\n").repeated(100000);
    const QByteArray huge(3 << 20, '\x80');
    QTest::newRow("three megabytes in one line") << huge + "\r\nz\r\n" << Lines {huge, "z"}
                                                 << huge + "\r\nz\r\n";
}

void TestListFileLines::linesKeepTheirBytes()
{
    QFETCH(QByteArray, file);
    QFETCH(Lines, lines);
    QFETCH(QByteArray, rewritten);

    writeBytes(m_path, file);
    const auto read = readListFileLines(m_path);
    QVERIFY(read);
    QCOMPARE(read->lines, lines);

    ListFileMark mark = read->mark;
    const ListRewrite done = rewriteListFile(m_path, read->lines, mark, true);
    QVERIFY(done.written);
    QCOMPARE(done.appended, Lines {});
    QCOMPARE(readBytes(m_path), rewritten);
}

void TestListFileLines::missingFileIsCreated()
{
    const auto read = readListFileLines(m_path);
    QVERIFY(read);
    QCOMPARE(read->lines, Lines {});
    QCOMPARE(readBytes(m_path), QByteArray("\r\n"));

    // The new file's empty line is not an entry the list lacks.
    ListFileMark mark = read->mark;
    QCOMPARE(rewriteListFile(m_path, {}, mark, true).appended, Lines {});
    QCOMPARE(readBytes(m_path), QByteArray());

    // A folder where the file should be is neither read nor replaced.
    QVERIFY(QFile::remove(m_path));
    QVERIFY(QDir().mkpath(m_path));
    QVERIFY(!readListFileLines(m_path));
    QVERIFY(!rewriteListFile(m_path, {"a"}, mark, true).written);
    QVERIFY(QFileInfo(m_path).isDir());
    QVERIFY(QDir().rmdir(m_path));
}

void TestListFileLines::rewriteTakesInAppendedLines_data()
{
    QTest::addColumn<QByteArray>("loaded");    // the file when the list read it
    QTest::addColumn<QByteArray>("afterwards"); // the file at the rewrite
    QTest::addColumn<int>("removeRow");         // what the list removed first; -1 none
    QTest::addColumn<bool>("takeIn");
    QTest::addColumn<Lines>("appended");
    QTest::addColumn<QByteArray>("rewritten");

    const QByteArray ab("a\r\nb\r\n");
    QTest::newRow("nothing appended") << ab << ab << 0 << true << Lines {} << QByteArray("b\r\n");
    QTest::newRow("two lines appended")
        << ab << ab + "c\r\nd\r\n" << 0 << true << Lines {"c", "d"} << QByteArray("b\r\nc\r\nd\r\n");
    QTest::newRow("appended after a last line without its end, line end first")
        << QByteArray("a\r\nb") << QByteArray("a\r\nb\r\nc\r\n") << -1 << true << Lines {"c"}
        << QByteArray("a\r\nb\r\nc\r\n");
    QTest::newRow("appended onto a last line without its end")
        << QByteArray("a\r\nb") << QByteArray("a\r\nbc\r\n") << -1 << true << Lines {"c"}
        << QByteArray("a\r\nb\r\nc\r\n");
    QTest::newRow("LF completing a CR line end") << QByteArray("a\r") << QByteArray("a\r\nc\r\n") << -1
                                                << true << Lines {"c"} << QByteArray("a\r\nc\r\n");
    // Another instance rewrote the file (it removed "a" and took in "c");
    // then "d" was appended. What it holds that this list lacks comes in.
    QTest::newRow("replaced by another instance")
        << QByteArray("a\r\nb\r\nb\r\n") << QByteArray("b\r\nb\r\nc\r\nd\r\n") << 1 << true
        << Lines {"b", "c", "d"} << QByteArray("a\r\nb\r\nb\r\nc\r\nd\r\n");
    QTest::newRow("cut shorter by someone") << ab << QByteArray("a\r\n") << 0 << true << Lines {"a"}
                                            << QByteArray("b\r\na\r\n");
    QTest::newRow("without taking in") << ab << ab + "c\r\n" << 0 << false << Lines {}
                                       << QByteArray("b\r\n");
}

void TestListFileLines::rewriteTakesInAppendedLines()
{
    QFETCH(QByteArray, loaded);
    QFETCH(QByteArray, afterwards);
    QFETCH(int, removeRow);
    QFETCH(bool, takeIn);
    QFETCH(Lines, appended);
    QFETCH(QByteArray, rewritten);

    writeBytes(m_path, loaded);
    auto read = readListFileLines(m_path);
    QVERIFY(read);
    if (removeRow >= 0)
        read->lines.removeAt(removeRow);
    writeBytes(m_path, afterwards);

    ListFileMark mark = read->mark;
    const ListRewrite done = rewriteListFile(m_path, read->lines, mark, takeIn);
    QVERIFY(done.written);
    QCOMPARE(done.appended, appended);
    QCOMPARE(readBytes(m_path), rewritten);

    // The list now accounts for the whole file: a second rewrite takes in
    // only what comes after it.
    const Lines list = read->lines + done.appended;
    QCOMPARE(rewriteListFile(m_path, list, mark, true).appended, Lines {});
    QVERIFY(appendListLine(m_path, QStringLiteral("e")));
    QCOMPARE(rewriteListFile(m_path, list, mark, true).appended, Lines {"e"});
}

void TestListFileLines::failedRewriteKeepsTheOldFile_data()
{
    // A rewrite larger than what the disk takes, and one small enough to be
    // written from a buffer only when the file is committed.
    QTest::addColumn<int>("lines");
    QTest::newRow("large") << 3000;
    QTest::newRow("small") << 15;
}

void TestListFileLines::failedRewriteKeepsTheOldFile()
{
    QFETCH(int, lines);
    const QByteArray old = QByteArray("old\r\n").repeated(10);
    writeBytes(m_path, old);
    ListFileMark mark = readListFileLines(m_path)->mark;
    QVERIFY(appendListLine(m_path, QStringLiteral("appended")));
    const Lines list(lines, QByteArray(100, 'x'));

    ListRewrite done;
    {
        const FileSizeLimit full(1024);
        done = rewriteListFile(m_path, list, mark, true);
    }
    QVERIFY(!done.written);
    QCOMPARE(readBytes(m_path), old + "appended\r\n");
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList {"History.ini"});
    // The caller now holds the appended line: the next rewrite does not take
    // it in twice.
    QCOMPARE(done.appended, Lines {"appended"});
    done = rewriteListFile(m_path, list + done.appended, mark, true);
    QVERIFY(done.written);
    QCOMPARE(done.appended, Lines {});
    QCOMPARE(readListFileLines(m_path)->lines.size(), qsizetype(lines + 1));
}

void TestListFileLines::appendsFromAnotherInstanceDuringRewritesAreKept()
{
    // A second instance's browser appends while this one's history window
    // rewrites again and again; every line reaches the file once, in order.
    const int count = 2000;
    writeBytes(m_path, "first\r\n");
    auto read = readListFileLines(m_path);
    QVERIFY(read);
    Lines list = read->lines;
    ListFileMark mark = read->mark;

    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--append-child"), m_path, QString::number(count)});
    QVERIFY(child.waitForReadyRead(10000));
    while (child.state() != QProcess::NotRunning) {
        const ListRewrite done = rewriteListFile(m_path, list, mark, true);
        QVERIFY(done.written);
        list += done.appended;
        child.waitForFinished(5);
    }
    QCOMPARE(child.exitCode(), 0);
    list += rewriteListFile(m_path, list, mark, true).appended;

    Lines expected {"first"};
    for (int i = 0; i < count; ++i)
        expected.append(childLine(i));
    QCOMPARE(list, expected);
    QCOMPARE(readListFileLines(m_path)->lines, expected);
}

int main(int argc, char **argv)
{
    if (argc == 4 && qstrcmp(argv[1], "--append-child") == 0)
        return runAppendChild(argv);
    QCoreApplication app(argc, argv);
    TestListFileLines test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_listfilelines.moc"
