#include "core/RegistryStore.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <grp.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr quint32 Machine = 0x80000002u;
const QString ProgramKey = QStringLiteral("SOFTWARE\\Quarrystone\\BRINDLEMAR");
const QByteArray Homepage("https://home.example/\0", 22);

const char *accessName(RegistryStore::Access access)
{
    switch (access) {
    case RegistryStore::Access::ReadWrite: return "read-write";
    case RegistryStore::Access::ReadOnly: return "read-only";
    case RegistryStore::Access::None: return "none";
    }
    return "?";
}

const char *problemName(RegistryStore::Problem problem)
{
    switch (problem) {
    case RegistryStore::Problem::None: return "none";
    case RegistryStore::Problem::NotWritable: return "not-writable";
    case RegistryStore::Problem::DiskFull: return "disk-full";
    case RegistryStore::Problem::NotAFile: return "not-a-file";
    case RegistryStore::Problem::Damaged: return "damaged";
    case RegistryStore::Problem::Unreadable: return "unreadable";
    }
    return "?";
}

// The child mode: `--report <store> <file size limit or -1>` opens the
// store as the program would, tries one write, and prints what it found:
// access, why, the home page it read, whether the write went through and
// why not.
int report(const QString &file, long long sizeLimit)
{
    std::signal(SIGXFSZ, SIG_IGN);
    if (sizeLimit >= 0) {
        rlimit limit{rlim_t(sizeLimit), RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    RegistryStore store(file);
    const auto home = store.value(Machine, ProgramKey, QStringLiteral("Homepage"));
    // More than one page, so that the write needs room the store does not have yet.
    const bool written = store.setValue(Machine, ProgramKey, QStringLiteral("Blob"), 3, QByteArray(40000, '\1'));
    std::printf("%s %s %s %s %s\n", accessName(store.access()), problemName(store.openProblem()),
                home ? (home->data == Homepage ? "home" : "other") : "nothing", written ? "written" : "refused",
                problemName(store.writeProblem()));
    return 0;
}

bool runningAsRoot()
{
    return geteuid() == 0;
}

} // namespace

class tst_RegistryStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void storeThatCannotBeWritten_data();
    void storeThatCannotBeWritten();
    void writableAgainAfterARunThatCouldNotWrite();
    void damagedStoreIsReplacedAndTheCopyNamed();
    void oneTransactionKeepsAllOrNothing();

private:
    // Runs the child mode over the store; as an ordinary user when the test
    // runs as root, whom no permission would stop.
    QString reportOf(const QString &file, long long sizeLimit = -1);
    void makeStore(const QString &file);

    QTemporaryDir m_dir;
    QString m_folder;
    QString m_file;
};

void tst_RegistryStore::init()
{
    QVERIFY(m_dir.isValid());
    m_folder = m_dir.filePath(QStringLiteral("config-%1").arg(QTest::currentDataTag()).replace(u' ', u'-'));
    QDir(m_folder).removeRecursively();
    QVERIFY(QDir().mkpath(m_folder));
    m_file = m_folder + QStringLiteral("/registry.sqlite3");
    // The ordinary user of the child must reach the folder.
    QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                            | QFileDevice::ReadOther | QFileDevice::ExeOther);
}

void tst_RegistryStore::makeStore(const QString &file)
{
    RegistryStore store(file);
    QVERIFY(store.setValue(Machine, ProgramKey, QStringLiteral("Homepage"), 1, Homepage));
    QCOMPARE(store.access(), RegistryStore::Access::ReadWrite);
    QCOMPARE(store.openProblem(), RegistryStore::Problem::None);
}

QString tst_RegistryStore::reportOf(const QString &file, long long sizeLimit)
{
    QProcess child;
    if (runningAsRoot()) {
        child.setChildProcessModifier([] {
            const gid_t nobody = 65534;
            if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)
                _exit(99);
        });
    }
    child.start(QCoreApplication::applicationFilePath(), {"--report", file, QString::number(sizeLimit)});
    if (!child.waitForFinished(30000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return QStringLiteral("child failed: %1").arg(QString::fromLocal8Bit(child.readAllStandardError()));
    return QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed();
}

void tst_RegistryStore::storeThatCannotBeWritten_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("expected");

    QTest::newRow("healthy") << "healthy" << "read-write none home written none";
    // The user's settings are read all the same; nothing is written.
    QTest::newRow("read-only folder") << "read-only folder" << "read-only not-writable home refused none";
    QTest::newRow("read-only file") << "read-only file" << "read-only not-writable home refused none";
    QTest::newRow("read-only folder, no store yet") << "read-only folder, no store" << "none not-writable nothing refused none";
    QTest::newRow("folder in its place") << "folder in its place" << "none not-a-file nothing refused none";
    QTest::newRow("damaged in a read-only folder") << "damaged read-only" << "none damaged nothing refused none";
    // A full disk: a new store cannot be made and an existing one is read
    // only; when it fills while the store is open, the write that does not
    // fit is refused and said to be why.
    QTest::newRow("full disk, no store yet") << "full disk, no store" << "read-only disk-full nothing refused none";
    QTest::newRow("full disk") << "full disk" << "read-only disk-full home refused none";
    QTest::newRow("disk fills") << "disk fills" << "read-write none home refused disk-full";
}

void tst_RegistryStore::storeThatCannotBeWritten()
{
    QFETCH(QString, situation);
    QFETCH(QString, expected);

    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
        | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    const auto readOnlyFile = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    long long sizeLimit = -1;
    if (situation != u"folder in its place" && !situation.endsWith(u"no store") && situation != u"damaged read-only")
        makeStore(m_file);
    // The child writes as another user: the folder and the store are its own
    // unless the row says otherwise.
    if (runningAsRoot()) {
        for (const QString &path : QDir(m_folder).entryList(QDir::Files | QDir::Hidden))
            QVERIFY(::chown(QFile::encodeName(m_folder + u'/' + path).constData(), 65534, 65534) == 0);
        QVERIFY(::chown(QFile::encodeName(m_folder).constData(), 65534, 65534) == 0);
    }

    if (situation == u"read-only folder" || situation == u"read-only folder, no store") {
        QVERIFY(QFile::setPermissions(m_folder, readOnly));
    } else if (situation == u"read-only file") {
        QVERIFY(QFile::setPermissions(m_file, readOnlyFile));
    } else if (situation == u"folder in its place") {
        QVERIFY(QDir().mkpath(m_file));
    } else if (situation == u"damaged read-only") {
        writeBytes(m_file, QByteArray(8192, '\x5a'));
        QVERIFY(QFile::setPermissions(m_folder, readOnly));
    } else if (situation == u"full disk, no store" || situation == u"full disk") {
        sizeLimit = 0;
    } else if (situation == u"disk fills") {
        // Room for what is there and not a byte more.
        qint64 largest = 0;
        for (const QFileInfo &info : QDir(m_folder).entryInfoList(QDir::Files | QDir::Hidden))
            largest = std::max(largest, info.size());
        sizeLimit = std::max<qint64>(largest, 32768);
    }
    const QByteArray before = readBytes(m_file);

    QCOMPARE(reportOf(m_file, sizeLimit), expected);
    if (situation != u"healthy" && !situation.endsWith(u"no store"))
        QCOMPARE(readBytes(m_file), before);
    QFile::setPermissions(m_folder, readOnly | QFileDevice::WriteOwner);
}

// A run on a store the user may not write leaves its journal files behind
// with the store's read-only mode; once the store may be written again, so
// may they, and the next run writes.
void tst_RegistryStore::writableAgainAfterARunThatCouldNotWrite()
{
    makeStore(m_file);
    if (runningAsRoot()) {
        for (const QString &path : QDir(m_folder).entryList(QDir::Files | QDir::Hidden))
            QVERIFY(::chown(QFile::encodeName(m_folder + u'/' + path).constData(), 65534, 65534) == 0);
        QVERIFY(::chown(QFile::encodeName(m_folder).constData(), 65534, 65534) == 0);
    }
    const auto readable = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    QVERIFY(QFile::setPermissions(m_file, readable));
    QCOMPARE(reportOf(m_file), QStringLiteral("read-only not-writable home refused none"));

    QVERIFY(QFile::setPermissions(m_file, readable | QFileDevice::WriteOwner));
    QCOMPARE(reportOf(m_file), QStringLiteral("read-write none home written none"));
    QCOMPARE(reportOf(m_file), QStringLiteral("read-write none home written none"));
}

void tst_RegistryStore::damagedStoreIsReplacedAndTheCopyNamed()
{
    writeBytes(m_file, "not a database at all\r\n");
    RegistryStore store(m_file);
    QCOMPARE(store.access(), RegistryStore::Access::ReadWrite);
    QVERIFY(!store.damagedCopy().isEmpty());
    QCOMPARE(readBytes(store.damagedCopy()), QByteArray("not a database at all\r\n"));
    QVERIFY(store.setValue(Machine, ProgramKey, QStringLiteral("Homepage"), 1, Homepage));
}

void tst_RegistryStore::oneTransactionKeepsAllOrNothing()
{
    RegistryStore store(m_file);
    QVERIFY(!store.transaction([&store] {
        for (int i = 0; i < 100; ++i)
            store.setValue(Machine, QStringLiteral("T\\%1").arg(i), QStringLiteral("v"), 4, QByteArray(4, '\0'));
        return store.deleteKey(Machine, QString()); // a hive's root never goes
    }));
    QVERIFY(store.subKeys(Machine, QString()).isEmpty());

    QVERIFY(store.transaction([&store] {
        bool ok = true;
        for (int i = 0; i < 100; ++i)
            ok = store.setValue(Machine, QStringLiteral("T\\%1").arg(i), QStringLiteral("v"), 4, QByteArray(4, '\0')) && ok;
        return ok;
    }));
    QCOMPARE(store.subKeys(Machine, QStringLiteral("T")).size(), 100);
    // Transactions do not nest.
    QVERIFY(store.transaction([&store] { return !store.transaction([] { return true; }); }));
}

int main(int argc, char **argv)
{
    if (argc == 4 && qstrcmp(argv[1], "--report") == 0)
        return report(QString::fromLocal8Bit(argv[2]), atoll(argv[3]));
    QCoreApplication app(argc, argv);
    tst_RegistryStore test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_registrystore.moc"
