/*
 * Drives InstanceChannel over real local sockets: the test's thread holds the first channel and
 * runs the event loop, while startLater() plays a second start. init() gives each run a new
 * temporary directory, and key() and home() derive from it, so channels built from the two within
 * one test meet at the same socket. A typical test first requires Listening, then attaches a spy
 * to addressesArrived, and then compares the outcome of later starts and the addresses they
 * delivered.
 */
#include "platform/desktop/InstanceChannel.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <memory>

// A later start blocks while it hands its addresses over, as a second
// process does; here it runs on a thread of its own so that this thread's
// event loop can answer it. The folders are the test's: XDG_RUNTIME_DIR
// points into a temporary directory.

Q_DECLARE_METATYPE(InstanceChannel::Outcome)

namespace {

// The channel lives inside the thread's function, so a later start that ends up Listening is
// destroyed again before this returns. The outcome is written on that thread and read after
// wait(), which is why it needs no lock.
InstanceChannel::Outcome startLater(const QString &key, const QString &folder, const QStringList &addresses)
{
    auto outcome = InstanceChannel::Outcome::Alone;
    std::unique_ptr<QThread> start(QThread::create([&] {
        InstanceChannel channel(key, folder);
        outcome = channel.handOverOrListen(addresses);
    }));
    start->start();
    // The first one answers from this thread's event loop.
    if (!QTest::qWaitFor([&] { return start->isFinished(); }, 30000))
        qWarning("the later start has not ended within 30 s");
    // Needed even after the warning above: the thread works on references to this frame's
    // arguments and locals, so returning earlier would leave them dangling.
    start->wait();
    return outcome;
}

// lstat() reports a symbolic link as itself instead of following it. A failed call gives 0, which
// would pass a check for absent bits, so the socket is first checked with S_ISSOCK.
mode_t modeOf(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode : 0;
}

} // namespace

class TestInstanceChannel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void laterStartHandsItsAddressesOver();
    void laterStartWithoutAddressesIsHandedOver();
    void otherFoldersAreAnotherProgram();
    void socketLeftByAnEndedProgramIsReplaced();
    void socketIsTheUsersAlone_data();
    void socketIsTheUsersAlone();
    void folderOthersMayEnterIsNotUsed();
    void brokenMessagesAreRefusedAndTheDoorStaysOpen_data();
    void brokenMessagesAreRefusedAndTheDoorStaysOpen();

private:
    QString key() const { return InstanceChannel::keyFor(home(), m_dir->filePath("registry.sqlite3")); }
    QString home() const { return m_dir->filePath("home"); }

    // Replaced by init() before each test function and each data row; the assignment deletes the
    // previous directory with its contents.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestInstanceChannel::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir().mkdir(m_dir->filePath("run")));
    // mkdir() leaves the mode to the umask, so it is set to 0700 explicitly.
    QVERIFY(QFile::setPermissions(m_dir->filePath("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // Set for each row, which also restores it after the row that unsets it.
    qputenv("XDG_RUNTIME_DIR", m_dir->filePath("run").toUtf8());
}

void TestInstanceChannel::laterStartHandsItsAddressesOver()
{
    InstanceChannel first(key(), home());
    QCOMPARE(first.handOverOrListen({}), InstanceChannel::Outcome::Listening);
    QVERIFY(first.socketPath().startsWith(m_dir->filePath("run/brindlemar/")));
    // Attached before any later start runs, so no arrival can be missed.
    QSignalSpy arrived(&first, &InstanceChannel::addressesArrived);

    // A blank inside an entry and a letter outside ASCII show that entries keep their borders and
    // their characters.
    const QStringList addresses{"https://example.org/", "/home/u/page one.html", QString::fromUtf8("ex\u00e4mple.de")};
    QCOMPARE(startLater(key(), home(), addresses), InstanceChannel::Outcome::HandedOver);
    // The later start may end before the signal is seen here, so the count is polled while events
    // are processed.
    QTRY_COMPARE(arrived.size(), 1);
    QCOMPARE(arrived[0][0].toStringList(), addresses);
    // The door stays open for the next one.
    QCOMPARE(startLater(key(), home(), {"https://example.net/"}), InstanceChannel::Outcome::HandedOver);
    QTRY_COMPARE(arrived.size(), 2);
}

// A start without addresses is handed over too: one program serves the
// engine's data folder.
void TestInstanceChannel::laterStartWithoutAddressesIsHandedOver()
{
    InstanceChannel first(key(), home());
    QCOMPARE(first.handOverOrListen({"https://example.org/"}), InstanceChannel::Outcome::Listening);
    QSignalSpy arrived(&first, &InstanceChannel::addressesArrived);
    QCOMPARE(startLater(key(), home(), {}), InstanceChannel::Outcome::HandedOver);
    QTRY_COMPARE(arrived.size(), 1);
    // An empty list still emits the signal once, with an empty argument.
    QCOMPARE(arrived[0][0].toStringList(), QStringList());
    QCOMPARE(startLater(key(), home(), {"https://example.net/"}), InstanceChannel::Outcome::HandedOver);
    QTRY_COMPARE(arrived.size(), 2);
    QCOMPARE(arrived[1][0].toStringList(), QStringList{"https://example.net/"});
}

void TestInstanceChannel::otherFoldersAreAnotherProgram()
{
    InstanceChannel first(key(), home());
    QCOMPARE(first.handOverOrListen({}), InstanceChannel::Outcome::Listening);
    // The registry path is the same and only the home folder differs, so the key has to depend on
    // the home folder.
    const QString otherKey = InstanceChannel::keyFor(m_dir->filePath("other"), m_dir->filePath("registry.sqlite3"));
    QVERIFY(otherKey != key());
    QCOMPARE(startLater(otherKey, m_dir->filePath("other"), {"https://example.org/"}),
             InstanceChannel::Outcome::Listening);
}

void TestInstanceChannel::socketLeftByAnEndedProgramIsReplaced()
{
    // A program that was killed leaves its socket file, with nobody behind it.
    QString path;
    {
        // The path is known without listening. The probe is gone before the stale file is made.
        InstanceChannel probe(key(), home());
        path = probe.socketPath();
    }
    QVERIFY(!path.isEmpty());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    // bind() creates the socket file but nothing calls listen(), and closing the descriptor does
    // not remove the file. It also needs an existing folder, so the probe must have made that.
    QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    ::close(fd);
    QVERIFY(QFileInfo::exists(path));

    InstanceChannel next(key(), home());
    // Binding to an existing path fails, so Listening here means that the leftover file was
    // cleared away.
    QCOMPARE(next.handOverOrListen({"https://example.org/"}), InstanceChannel::Outcome::Listening);
    QSignalSpy arrived(&next, &InstanceChannel::addressesArrived);
    QCOMPARE(startLater(key(), home(), {"https://example.net/"}), InstanceChannel::Outcome::HandedOver);
    QTRY_COMPARE(arrived.size(), 1);
}

void TestInstanceChannel::socketIsTheUsersAlone_data()
{
    QTest::addColumn<bool>("runtimeFolder");
    QTest::newRow("in $XDG_RUNTIME_DIR") << true;
    QTest::newRow("in the program's folder") << false;
}

void TestInstanceChannel::socketIsTheUsersAlone()
{
    QFETCH(bool, runtimeFolder);
    if (!runtimeFolder)
        qunsetenv("XDG_RUNTIME_DIR");
    InstanceChannel first(key(), home());
    QCOMPARE(first.handOverOrListen({}), InstanceChannel::Outcome::Listening);
    const QString folder = QFileInfo(first.socketPath()).absolutePath();
    // The fallback puts the socket directly into the home folder, without a subfolder.
    QCOMPARE(folder, runtimeFolder ? m_dir->filePath("run/brindlemar") : home());
    QVERIFY(S_ISSOCK(modeOf(first.socketPath())));
    QCOMPARE(modeOf(first.socketPath()) & 077, mode_t(0));
    // The runtime folder must shut out group and others entirely, while the home folder may be
    // readable but not writable by them: 0755 & 022 is 0, 0775 & 022 is 020 and fails.
    QCOMPARE(modeOf(folder) & (runtimeFolder ? 077 : 022), mode_t(0));
}

void TestInstanceChannel::folderOthersMayEnterIsNotUsed()
{
    const QString open = m_dir->filePath("run/brindlemar");
    QVERIFY(QDir().mkdir(open));
    // Mode 0705: others may list and enter the folder.
    QVERIFY(QFile::setPermissions(open, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                            | QFile::ExeOther));
    InstanceChannel first(key(), home());
    QVERIFY(!first.socketPath().startsWith(open));
    // Two results are accepted: no path at all, or a path in some other folder closed to group and
    // others.
    if (!first.socketPath().isEmpty())
        QCOMPARE(modeOf(QFileInfo(first.socketPath()).absolutePath()) & 077, mode_t(0));
}

void TestInstanceChannel::brokenMessagesAreRefusedAndTheDoorStaysOpen_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The length is passed because the literal starts with NUL bytes, at which a plain C string
    // would end.
    QTest::newRow("not ours") << QByteArray("\x00\x00\x00\x08GET / HTTP", 14);
    QTest::newRow("too long") << QByteArray("\x7f\xff\xff\xff", 4);
}

void TestInstanceChannel::brokenMessagesAreRefusedAndTheDoorStaysOpen()
{
    QFETCH(QByteArray, bytes);
    InstanceChannel first(key(), home());
    QCOMPARE(first.handOverOrListen({}), InstanceChannel::Outcome::Listening);
    QSignalSpy arrived(&first, &InstanceChannel::addressesArrived);

    QLocalSocket caller;
    // A bare socket is used because a channel would send well-formed messages only.
    caller.connectToServer(first.socketPath());
    QTRY_COMPARE(caller.state(), QLocalSocket::ConnectedState);
    caller.write(bytes);
    // Refusal shows as the channel closing the connection, with no reply and no signal.
    QTRY_COMPARE(caller.state(), QLocalSocket::UnconnectedState);
    QCOMPARE(caller.readAll(), QByteArray());
    QCOMPARE(arrived.size(), 0);

    QCOMPARE(startLater(key(), home(), {"https://example.org/"}), InstanceChannel::Outcome::HandedOver);
    QTRY_COMPARE(arrived.size(), 1);
}

QTEST_GUILESS_MAIN(TestInstanceChannel)
#include "tst_instancechannel.moc"
