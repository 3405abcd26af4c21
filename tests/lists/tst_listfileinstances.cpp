// The list files as several instances of the program share them: appends
// that wait for each other's lock, rewrites that keep what others appended,
// and rewrites cut off by a full disk or by their writer's end.

#include "app/Startup.h"
#include "lists/ListControls.h"
#include "store/ListFile.h"
#include "core/FileLock.h"
#include "support/FileBytes.h"
#include "support/TempProgram.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>
#include <optional>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// The child mode: `--append-child <path> <tag> <count>` appends <count>
// numbered lines, saying "ready" first, so that the tests can run real
// second instances against one file.
QString childLine(const QString &tag, int number)
{
    return QStringLiteral("%1-%2 ").arg(tag).arg(number, 5, 10, QLatin1Char('0'))
        + QString(180, tag.at(0));
}

int runAppendChild(char **argv)
{
    const QString path = QString::fromLocal8Bit(argv[2]);
    const QString tag = QString::fromLocal8Bit(argv[3]);
    const int count = QByteArray(argv[4]).toInt();
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    for (int i = 0; i < count; ++i)
        if (!appendListLine(path, childLine(tag, i)))
            return 1;
    return 0;
}

// The child mode: `--rewrite-child <path> die|stop` rewrites the file past
// a file-size limit, so that the rewrite is cut off at a known point: the
// limit's signal ends the child there ("die"), or stops it, as a writer
// that still runs but is held up ("stop").
void stopHere(int)
{
    ::raise(SIGSTOP);
}

int runRewriteChild(char **argv)
{
    const rlimit noCore {0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    if (qstrcmp(argv[3], "stop") == 0)
        std::signal(SIGXFSZ, stopHere);
    else
        std::signal(SIGXFSZ, SIG_DFL);
    const rlimit small {16 * 1024, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &small);
    saveListFile(QString::fromLocal8Bit(argv[2]), QStringList(2000, QString(100, u'x')));
    return 0;
}

QStringList folderNames(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// True once the process stands stopped.
bool isStopped(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const qsizetype end = line.lastIndexOf(')');
    return end > 0 && line.mid(end + 2, 1) == "T";
}

// True once the process waits to lock `file`, as the kernel lists the
// waiters of each lock in /proc/locks:
//   "6: -> FLOCK  ADVISORY  WRITE <pid> <major>:<minor>:<inode> 0 EOF"
bool waitsToLock(qint64 pid, const QString &file)
{
    struct stat info {};
    if (::stat(QFile::encodeName(file).constData(), &info) != 0)
        return false;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return false;
    const QByteArray who = QByteArray::number(pid);
    const QByteArray inode = ':' + QByteArray::number(quint64(info.st_ino));
    for (const QByteArray &line : locks.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() > 6 && fields[1] == "->" && fields[5] == who && fields[6].endsWith(inode))
            return true;
    }
    return false;
}

QProcess *startChild(QObject *parent, const QString &path, const QString &tag, int count)
{
    auto *child = new QProcess(parent);
    child->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--append-child"), path, tag, QString::number(count)});
    return child;
}

} // namespace

class TestListFileInstances : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QVERIFY(m_dir.isValid()); m_path = m_dir.filePath(QStringLiteral("History.ini")); }
    void cleanup() { QFile::remove(m_path); }

    void fullBoxReadsNothing();
    void updateKeepsWhatOthersAppend();
    void failedRewriteLeavesTheOldFile();
    void appendsFromTwoInstancesAreAllKept();
    void appendWaitsForAnotherInstancesLock();
    void startRemovesWhatCutOffRewritesLeft();

private:
    QTemporaryDir m_dir;
    QString m_path;
};

void TestListFileInstances::fullBoxReadsNothing()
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
    std::unique_ptr<QThread> reader(QThread::create([this, &taken] { taken = loadListEntries(m_path, 0); }));
    bool finished = false;
    {
        const FileLock held(m_path, FileLock::Mode::Exclusive);
        QVERIFY(held.isLocked());
        reader->start();
        finished = reader->wait(20000);
    }
    reader->wait();
    QVERIFY2(finished, "a full list waited for the file");
    QCOMPARE(taken, std::optional<QStringList>(QStringList()));
    QVERIFY(loadListFile(m_path, &box));
    QCOMPARE(box.count(), MaxListEntries);
}

void TestListFileInstances::updateKeepsWhatOthersAppend()
{
    writeBytes(m_path, "a\r\nb\r\nc");
    QVERIFY(updateListFile(m_path, [](QStringList entries) {
        entries.removeAll(QStringLiteral("b"));
        return entries;
    }));
    QCOMPARE(readBytes(m_path), QByteArray("a\r\nc\r\n"));
    QVERIFY(!updateListFile(m_dir.filePath(QStringLiteral("missing.ini")), [](QStringList e) { return e; }));
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("missing.ini"))));
}

void TestListFileInstances::failedRewriteLeavesTheOldFile()
{
    // A full disk, made real by a file-size limit that even root obeys.
    const QByteArray old("keep\r\nthese lines\r\n");
    writeBytes(m_path, old);
    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 64 * 1024;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = saveListFile(m_path, QStringList(4000, QString(100, u'x')));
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

void TestListFileInstances::appendsFromTwoInstancesAreAllKept()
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
    int next[2] = {0, 0};
    for (const QString &line : lines) {
        const int who = line.startsWith(u'A') ? 0 : 1;
        QCOMPARE(line, childLine(who == 0 ? QStringLiteral("A") : QStringLiteral("B"), next[who]));
        ++next[who];
    }
    QCOMPARE(next[0], count);
    QCOMPARE(next[1], count);
    QCOMPARE(readBytes(m_path).size(), qsizetype(2 * count) * (childLine("A", 0).size() + 2));
}

void TestListFileInstances::appendWaitsForAnotherInstancesLock()
{
    writeBytes(m_path, "a\r\n");
    QProcess *child = nullptr;
    {
        const FileLock held(m_path, FileLock::Mode::Exclusive);
        QVERIFY(held.isLocked());
        child = startChild(this, m_path, QStringLiteral("C"), 1);
        QVERIFY(child->waitForReadyRead(10000));
        QCOMPARE(child->readLine(), QByteArray("ready\n"));
        QTRY_VERIFY_WITH_TIMEOUT(waitsToLock(child->processId(), FileLock::sidecarPath(m_path)), 10000);
        QCOMPARE(child->state(), QProcess::Running);
        QCOMPARE(readBytes(m_path), QByteArray("a\r\n"));
    }
    QVERIFY(child->waitForFinished(10000));
    QCOMPARE(child->exitCode(), 0);
    QCOMPARE(readListLines(m_path), (QStringList{"a", childLine(QStringLiteral("C"), 0)}));
}

void TestListFileInstances::startRemovesWhatCutOffRewritesLeft()
{
    TempProgram t;
    const QString history = t.path(QStringLiteral("History.ini"));
    const QString favorites = t.path(QStringLiteral("Favorites.ini"));
    writeBytes(history, "old\r\n");
    writeBytes(favorites, "kept\r\n");
    // Files of other programs, and of this one, that only look alike.
    const QStringList others {"History.ini.bak", "History.ini.Ab12Cd", ".History.ini.Ab12Cd",
                              ".History.ini.Ab12.part", "History.ini.Ab12Cd.part", ".History.ini.Ab12Cd.part.old"};
    for (const QString &name : others)
        writeBytes(t.path(name), "theirs");
    QVERIFY(QDir().mkpath(t.path(QStringLiteral(".Photo.Ab12Cd.part"))));
    QVERIFY(QFile::link(favorites, t.path(QStringLiteral(".Favorites.ini.Ab12Cd.part"))));
    const QStringList before = folderNames(t.folder());

    // Two rewrites that were killed, and one that is still under way.
    QList<QProcess *> children;
    for (const auto &[file, how] : {std::pair {history, "die"}, std::pair {favorites, "die"},
                                    std::pair {favorites, "stop"}}) {
        auto *child = new QProcess(this);
        child->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--rewrite-child"), file, QLatin1String(how)});
        QVERIFY(child->waitForStarted(10000));
        if (qstrcmp(how, "die") == 0) {
            QVERIFY(child->waitForFinished(60000));
            QCOMPARE(child->exitStatus(), QProcess::CrashExit);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(isStopped(child->processId()), 60000);
        }
        children.append(child);
    }
    QStringList left = folderNames(t.folder());
    for (const QString &name : before)
        left.removeOne(name);
    left.removeAll(QStringLiteral(".History.ini.lock"));
    left.removeAll(QStringLiteral(".Favorites.ini.lock"));
    QCOMPARE(left.size(), 3);
    QCOMPARE(readBytes(history), QByteArray("old\r\n"));
    QCOMPARE(readBytes(favorites), QByteArray("kept\r\n"));

    // The start removes the two that nobody writes any more.
    normalStart(t.program(), QString());
    QStringList after = folderNames(t.folder());
    for (const QString &name : before)
        QVERIFY2(after.removeOne(name), qPrintable(name));
    after.removeAll(QStringLiteral(".History.ini.lock"));
    after.removeAll(QStringLiteral(".Favorites.ini.lock"));
    QCOMPARE(after.size(), 1);
    QVERIFY(after.first().startsWith(QLatin1String(".Favorites.ini.")));
    QCOMPARE(readBytes(history), QByteArray("old\r\n"));
    QCOMPARE(readBytes(favorites), QByteArray("kept\r\n"));

    // Once that writer is gone, the next start removes its file too.
    children.last()->kill();
    QVERIFY(children.last()->waitForFinished(10000));
    normalStart(t.program(), QString());
    after = folderNames(t.folder());
    after.removeAll(QStringLiteral(".History.ini.lock"));
    after.removeAll(QStringLiteral(".Favorites.ini.lock"));
    QCOMPARE(after, before);
}

int main(int argc, char **argv)
{
    if (argc == 5 && qstrcmp(argv[1], "--append-child") == 0)
        return runAppendChild(argv);
    if (argc == 4 && qstrcmp(argv[1], "--rewrite-child") == 0)
        return runRewriteChild(argv);
    QApplication app(argc, argv);
    TestListFileInstances test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_listfileinstances.moc"
