// Updates from start to end against a local HTTP server: the check, the
// prompt, the download, the signature and the start of a small program
// that leaves a marker file in the program's folder.

#include "browser/BrowserWindow.h"
#include "platform/net/Downloads.h"
#include "support/BrowserFixture.h"
#include "support/FakeWebView.h"
#include "support/FileBytes.h"
#include "support/RecordingDialogs.h"
#include "support/RecordingExit.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedHttpServer.h"
#include "support/TempProgram.h"
#include "support/TestHttpServer.h"
#include "update/MinisignSigner.h"
#include "update/UpdateWindows.h"

#include <QApplication>
#include <QLabel>
#include <QtTest>

namespace {

// Run from the program's folder, it leaves its mark there.
QByteArray markingProgram(const QByteArray &mark)
{
    // echo ends the mark with a line feed, so the marker file holds one byte more than mark. The
    // path is relative: the file lands in the program's folder only if the launcher makes that the
    // working directory.
    return "#!/bin/sh\necho " + mark + " > started.marker\n";
}

// The file names the servers' files are saved under, and signed as.
const QString Package = QStringLiteral("Brindlemar.update.exe");
const QString Tool = QStringLiteral("ZOduzodo.exe");

QByteArray reply(const QUrl &patch)
{
    // The three fields each end in an ampersand. 881069 has the digits of 8.8.1069, the version
    // the accepted package is signed with.
    return "version=881069&patch=" + patch.toEncoded() + "&download=&";
}

// One run of the program against its own server, with dialogs, exit and web views faked. The
// launcher stays real unless a test replaces it, so a verified package is in fact started. The
// server's address and the key reach the program through environment variables, so two of these
// must not live at once.
struct Flow {
    TempProgram temp;
    RecordingDialogs dialogs;
    RecordingExit exit;
    FakeWebViewFactory views;
    ScriptedHttpServer server;

    explicit Flow(const MinisignSigner &signer)
    {
        // Each new Flow overwrites these three, so they can stay set at the end. They must be in
        // place before a window that needs them is opened.
        qputenv("BRINDLEMAR_SIGNING_PUBLIC_KEY", signer.publicKey().toUtf8());
        qputenv("BRINDLEMAR_UPDATE_CHECK_URL", server.url("/l/brindlemar").toEncoded());
        qputenv("BRINDLEMAR_DOWNLOAD_SERVER", server.url("").toEncoded());
        PlatformServices &services = program().services();
        services.dialogs.replace(&dialogs);
        services.exit.replace(&exit);
        services.webViewFactory = views.function();
        registerExplorerWindows(program());
        registerUpdateWindows(program());
    }
    ~Flow()
    {
        // Windows go first, while the program and the fakes they use are still alive; a window
        // left over could also be found by label() in the next test.
        deleteTopLevelWindows();
        // Set by one test only, and no other overwrites it, so it has to be cleared here to keep
        // its 1000 bytes from capping later downloads.
        qunsetenv("BRINDLEMAR_UPDATE_MAX_BYTES");
    }

    Program &program() { return temp.program(); }
    QString package() const { return temp.path(QStringLiteral("Brindlemar.update.exe")); }
    QString tool() const { return temp.path(QStringLiteral("ZOduzodo.exe")); }
    QString marker() const { return temp.path(QStringLiteral("started.marker")); }

    // Publishes `body` at `path` and `signature` beside it (none: 404).
    void publish(const QByteArray &path, const QByteArray &body, const QByteArray &signature)
    {
        server.answer(path, ScriptedHttpServer::ok(body));
        if (!signature.isEmpty())
            server.answer(path + ".minisig", ScriptedHttpServer::ok(signature));
    }

    // Takes the first top-level window that has the label, so it relies on one updater being open.
    // The fallback does not begin with Sorry, which keeps a wait for a failure text going until
    // the window is there.
    QString label() const
    {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *label = window->findChild<QLabel *>(QStringLiteral("LBL_UPDATE")))
                return label->text();
        }
        return QStringLiteral("no updater window");
    }

    bool ended() const { return exit.calls > 0; }
};

// The same signature under another algorithm's name.
QByteArray withAlgorithm(const QByteArray &signature, const QByteArray &algorithm)
{
    QList<QByteArray> lines = signature.split('\n');
    QByteArray bytes = QByteArray::fromBase64(lines[1]);
    bytes.replace(0, 2, algorithm);
    lines[1] = bytes.toBase64();
    return lines.join('\n');
}

} // namespace

class TestUpdateFlow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void yesDownloadsVerifiesAndStartsTheNewVersion();
    void noEndsTheProgramAfterItsMessage();
    void badSignaturesLeaveNothingToStart_data();
    void badSignaturesLeaveNothingToStart();
    void failedDownloadsSayWhy_data();
    void failedDownloadsSayWhy();
    void repliesThatCannotBeTrustedDownloadNothing_data();
    void repliesThatCannotBeTrustedDownloadNothing();
    void theToolWindowStartsAVerifiedToolOrFetchesIt();

private:
    // The maker's public key is the one each Flow is given; the stranger's is a working pair the
    // program never hears of. Both are made once, with the test object.
    MinisignSigner m_maker;
    MinisignSigner m_stranger;
};

void TestUpdateFlow::initTestCase()
{
    QVERIFY2(m_maker.isReady() && m_stranger.isReady(),
             "minisign is missing: run scripts/install-deps.sh");
}

void TestUpdateFlow::yesDownloadsVerifiesAndStartsTheNewVersion()
{
    Flow f(m_maker);
    const QByteArray package = markingProgram("new version");
    f.server.answer("/l/brindlemar", ScriptedHttpServer::ok(reply(f.server.url("/p/b.exe"))));
    // The signed comment names the file as it is saved, Brindlemar.update.exe, and not as the
    // address does, b.exe.
    f.publish("/p/b.exe", package, m_maker.sign(package, MinisignSigner::claim(Package, "8.8.1069")));
    f.dialogs.answers = {Dialogs::Answer::Yes};

    f.program().showPrimaryWindow(Program::StartMode::SingleWindow);
    QVERIFY(EngineWait::until([&f] { return f.ended(); }));
    QCOMPARE(f.dialogs.shown.size(), 1); // the prompt, and nothing after it
    QCOMPARE(f.label(), QStringLiteral("Completed.."));
    // The package runs as a process of its own, so its marker may appear after the exit has been
    // recorded.
    QVERIFY(EngineWait::until([&f] { return QFile::exists(f.marker()); }));
    QCOMPARE(readBytes(f.marker()), QByteArray("new version\n"));
    QCOMPARE(f.server.hits("/p/b.exe.minisig"), 1);
    QCOMPARE(f.exit.calls, 1);
}

void TestUpdateFlow::noEndsTheProgramAfterItsMessage()
{
    Flow f(m_maker);
    f.server.answer("/l/brindlemar", ScriptedHttpServer::ok(reply(f.server.url("/p/b.exe"))));
    f.dialogs.answers = {Dialogs::Answer::No};
    f.program().showPrimaryWindow(Program::StartMode::SingleWindow);
    QVERIFY(EngineWait::until([&f] { return f.ended(); }));
    QCOMPARE(f.dialogs.shown.size(), 2);
    QCOMPARE(f.dialogs.shown[1].text,
             QStringLiteral("Sorry you must use the latest version to proceed using this application"));
    QCOMPARE(f.server.hits("/p/b.exe"), 0);
}

void TestUpdateFlow::badSignaturesLeaveNothingToStart_data()
{
    QTest::addColumn<QByteArray>("served");    // the package the server sends
    QTest::addColumn<QByteArray>("signature"); // beside it; empty: none
    QTest::addColumn<QString>("why");
    const QByteArray package = markingProgram("tampered");
    const QByteArray good = m_maker.sign(package, MinisignSigner::claim(Package));
    QByteArray flipped = package;
    // Byte 12 is the h of echo, 0x68, and becomes 0x69, an i. The length stays the same, so the
    // signature has to catch it.
    flipped[12] = char(flipped[12] ^ 0x01);

    QTest::newRow("no signature") << package << QByteArray()
                                  << "no signature of its maker could be fetched. The server answered 404";
    QTest::newRow("another key") << package << m_stranger.sign(package, MinisignSigner::claim(Package))
                                 << "it was signed with another key than its maker's.";
    QTest::newRow("one flipped bit") << flipped << good << "its signature does not fit the file";
    // The shorter body is served as a complete answer, so the download succeeds and the signature
    // is what fails.
    QTest::newRow("cut short") << package.left(package.size() - 3) << good
                               << "its signature does not fit the file";
    QTest::newRow("an unknown algorithm") << package << withAlgorithm(good, "Xx")
                                          << "its signature uses an algorithm this program does not know.";
    QTest::newRow("a signature of another file")
        << package << m_maker.sign(markingProgram("another"), MinisignSigner::claim(Package))
        << "its signature does not fit the file";
}

void TestUpdateFlow::badSignaturesLeaveNothingToStart()
{
    QFETCH(QByteArray, served);
    QFETCH(QByteArray, signature);
    QFETCH(QString, why);
    Flow f(m_maker);
    RecordingLauncher launcher;
    f.program().services().launcher.replace(&launcher);
    f.publish("/p/b.exe", served, signature);
    // Hands over the address directly, without the check and its prompt, which is why the one
    // message box counted below is the error.
    f.program().update().takeReply(QString(), f.server.url("/p/b.exe").toString());
    showMainUpdater(f.program(), nullptr);

    // The program ends even when the package is refused, unlike after a failed download.
    QVERIFY(EngineWait::until([&f] { return f.ended(); }));
    QVERIFY(launcher.started.isEmpty());
    QVERIFY(!QFile::exists(f.package()));
    QCOMPARE(f.label(), QStringLiteral("Sorry the update was not started.."));
    QCOMPARE(f.dialogs.shown.size(), 1);
    const QString message = f.dialogs.shown[0].text;
    // The start and the end are matched separately, since some reasons in the rows are given
    // without their full ending.
    QVERIFY2(message.startsWith("ERROR : Brindlemar.update.exe was not started and has been deleted: " + why),
             qPrintable(message));
    QVERIFY2(message.endsWith(" Brindlemar 8 closes now."), qPrintable(message));
}

void TestUpdateFlow::failedDownloadsSayWhy_data()
{
    QTest::addColumn<QByteArray>("response");
    QTest::addColumn<bool>("thenClose");
    QTest::addColumn<QString>("label");
    // 500 bytes are promised and 10 arrive. Here the connection stays open, so the wait has to
    // time out; the next row sends the same and closes, which is reported differently.
    QTest::newRow("stalled") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 500\r\n\r\n#!/bin/sh\n")
                             << false << "Sorry the server stopped sending the download..";
    QTest::newRow("cut off") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 500\r\n\r\n#!/bin/sh\n") << true
                             << "Sorry the connection to the server failed..";
    QTest::newRow("over the size cap") << ScriptedHttpServer::ok(QByteArray(5000, 'x')) << true
                                       << "Sorry the download is larger than the 1000 Bytes allowed..";
    // With no length to refuse in advance, the cap has to be applied to the bytes as they come in.
    QTest::newRow("over the size cap, no length announced")
        << ScriptedHttpServer::okUntilClosed(QByteArray(5000, 'x')) << true
        << "Sorry the download is larger than the 1000 Bytes allowed..";
    QTest::newRow("sent on to a file") << ScriptedHttpServer::redirect("file:///bin/sh") << true
                                       << "Sorry the download was sent on to an address not followed..";
    QTest::newRow("a server error")
        << QByteArray("HTTP/1.1 500 Internal Server Error\r\nContent-Length: 4\r\n\r\noops") << true
        << "Sorry server returned error..";
}

void TestUpdateFlow::failedDownloadsSayWhy()
{
    QFETCH(QByteArray, response);
    QFETCH(bool, thenClose);
    QFETCH(QString, label);
    // Gives up after 300 ms, so the stalled row ends quickly. Declared before the Flow so that it
    // outlives the windows that use it.
    QtDownloads impatient(std::chrono::milliseconds(300));
    Flow f(m_maker);
    qputenv("BRINDLEMAR_UPDATE_MAX_BYTES", "1000");
    f.program().services().downloads.replace(&impatient);
    f.server.answer("/p/b.exe", response, thenClose);
    f.program().update().takeReply(QString(), f.server.url("/p/b.exe").toString());
    showMainUpdater(f.program(), nullptr);

    QVERIFY(EngineWait::until([&f] { return f.label().startsWith(QLatin1String("Sorry")); }));
    QCOMPARE(f.label(), label);
    QVERIFY(!QFile::exists(f.package()));
    // The window stays, and so does the program.
    EngineWait::pump(50);
    QCOMPARE(f.exit.calls, 0);
    QVERIFY(f.dialogs.shown.isEmpty());
}

void TestUpdateFlow::repliesThatCannotBeTrustedDownloadNothing_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("shown"); // message boxes: a prompt, then the warning
    QByteArray large = reply(QUrl("http://127.0.0.1:1/p/b.exe"));
    // The front part is a well-formed reply that would lead to a prompt; the padding takes it past
    // 1 MB, so it is refused for its length.
    large.append(QByteArray(1024 * 1024, 'x'));
    QTest::newRow("1 MB long") << large << 0;
    QTest::newRow("not text") << QByteArray("version=881069&patch=\xff\xfe&") << 0;
    QTest::newRow("no &") << QByteArray("version=881069") << 0;
    // The reply itself is readable, so the prompt appears and is answered yes; the address is then
    // refused with a warning, which makes two boxes.
    QTest::newRow("a file patch") << reply(QUrl("file:///bin/sh")) << 2;
    QTest::newRow("an ftp patch") << reply(QUrl("ftp://127.0.0.1/p/b.exe")) << 2;
}

void TestUpdateFlow::repliesThatCannotBeTrustedDownloadNothing()
{
    QFETCH(QByteArray, body);
    QFETCH(int, shown);
    Flow f(m_maker);
    f.server.answer("/l/brindlemar", ScriptedHttpServer::ok(body));
    f.dialogs.answers = {Dialogs::Answer::Yes};
    f.program().showPrimaryWindow(Program::StartMode::SingleWindow);
    QVERIFY(EngineWait::until([&f] { return f.program().update().replyTaken(); }));
    // Nothing happening cannot be waited for, so the test lets 100 ms pass after the reply is
    // taken.
    EngineWait::pump(100);
    QCOMPARE(f.dialogs.shown.size(), shown);
    if (shown)
        QCOMPARE(f.dialogs.shown.last().caption, QStringLiteral("Warning"));
    QCOMPARE(f.server.requests.size(), 1); // the check only
    QVERIFY(!QFile::exists(f.package()));
    QCOMPARE(f.exit.calls, 0);
}

void TestUpdateFlow::theToolWindowStartsAVerifiedToolOrFetchesIt()
{
    const QByteArray tool = markingProgram("tool");
    {
        // Present: checked against the default server's signature, started.
        Flow f(m_maker);
        writeBytes(f.tool(), tool);
        // The server offers just the signature, and the tool on disk is checked against it. The
        // address has the name in capitals, while the signed comment uses the name on disk.
        f.server.answer("/download/ZODUZODO.EXE.minisig",
                        ScriptedHttpServer::ok(m_maker.sign(tool, MinisignSigner::claim(Tool))));
        f.program().open(Program::Window::UpdaterTool);
        QVERIFY(EngineWait::until([&f] { return f.ended(); }));
        QVERIFY(EngineWait::until([&f] { return QFile::exists(f.marker()); }));
        QCOMPARE(f.server.hits("/download/ZODUZODO.EXE"), 0);
    }
    {
        // Absent: fetched from the chosen server, and not started.
        Flow f(m_maker);
        RecordingLauncher launcher;
        f.program().services().launcher.replace(&launcher);
        f.publish("/mirror/ZODUZODO.EXE", tool, m_maker.sign(tool));
        f.program().update().setUpdaterDownloadUrl(f.server.url("/mirror/ZODUZODO.EXE").toString());
        f.program().open(Program::Window::UpdaterTool);
        QVERIFY(EngineWait::until([&f] { return f.ended(); }));
        QCOMPARE(readBytes(f.tool()), tool);
        QCOMPARE(f.label(), QStringLiteral("Completed.."));
        // The program ends in both blocks; what differs is that a freshly fetched tool is saved
        // and not run.
        QVERIFY(launcher.started.isEmpty());
    }
}

QTEST_MAIN(TestUpdateFlow)
#include "tst_update_flow.moc"
