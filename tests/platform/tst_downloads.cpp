/*
 * Checks QtDownloads and redirectAllowed() against scripted answers from a server on the local
 * machine. A test sets the server's answer, starts get() or saveTo() with a byte cap, and hands
 * the Download to run(), which records its signals through watch() and waits until it has ended
 * and is gone. The Outcome holds the signals in order, and the checks read it together with the
 * server's record of requests or the files left in a temporary folder. The last test calls watch()
 * directly because it stops its download halfway.
 */
#include "platform/net/Downloads.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"
#include "support/ScriptedHttpServer.h"
#include "support/TestHttpServer.h"

#include <QDir>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

namespace {

// What a download reported, in order.
struct Outcome {
    QStringList events; // "5 received/total", "6 received/total", "finished", "failed"
    // Set by finished, even when the bytes are empty: saveTo() ends with an empty body, and that
    // still has to count as an end. Neither this nor failure is set while the download runs.
    std::optional<QByteArray> body;
    std::optional<QString> failure;
    bool ended() const { return body || failure; }
};

// The download is the context object of the three connections, so they go with it. The lambdas
// keep the bare pointer, so the outcome has to stay at the same address for as long as the
// download can still emit.
void watch(Download *download, Outcome *outcome)
{
    QObject::connect(download, &Download::progress, download,
                     [outcome](int status, qint64 received, qint64 total) {
                         outcome->events.append(
                             QStringLiteral("%1 %2/%3").arg(status).arg(received).arg(total));
                     });
    QObject::connect(download, &Download::finished, download, [outcome](const QByteArray &body) {
        outcome->events.append(QStringLiteral("finished"));
        outcome->body = body;
    });
    QObject::connect(download, &Download::failed, download, [outcome](const QString &reason) {
        outcome->events.append(QStringLiteral("failed"));
        outcome->failure = reason;
    });
}

// Follows the download to its end; a download that never ends fails the
// wait instead of hanging the suite.
Outcome run(Download *download)
{
    Outcome outcome;
    QPointer<Download> alive = download;
    watch(download, &outcome);
    // The result of the wait is not looked at here: after 10 seconds without an end the outcome
    // has neither body nor failure, and the callers' comparisons fail on that.
    EngineWait::until([&outcome] { return outcome.ended(); }, 10000);
    // It goes once it has ended.
    EngineWait::until([alive] { return alive.isNull(); }, 2000);
    // Left as an extra last event, so a test that compares the whole list or its tail also checks
    // that the download went away.
    if (alive)
        outcome.events.append(QStringLiteral("still alive"));
    return outcome;
}

// The letters a to z over and over: index 0 is 'a', 25 is 'z', 26 is 'a' again. The same size
// gives the same bytes, so a test can build the expected body a second time instead of keeping it.
QByteArray bytes(qsizetype size)
{
    QByteArray data(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        data[i] = char('a' + i % 26);
    return data;
}

// Hidden entries count too, so a temporary file with a leading dot would also show up in the
// comparisons.
QStringList filesIn(const QTemporaryDir &dir)
{
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

// The real downloads, against a local server that answers as scripted.
class TestDownloads : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aBodyArrivesByGetWithoutCaches();
    void progressReportsReceivingThenDataEnded();
    void bodiesOverTheCapFail_data();
    void bodiesOverTheCapFail();
    void anAnnouncedLengthOverTheCapFailsBeforeTheBody();
    void redirectsFollowOnlyToTheWeb_data();
    void redirectsFollowOnlyToTheWeb();
    void redirectAllowedNeverLowersSafety_data();
    void redirectAllowedNeverLowersSafety();
    void otherSchemesFailAtOnce_data();
    void otherSchemesFailAtOnce();
    void anErrorStatusFails();
    void aStalledServerIsGivenUp_data();
    void aStalledServerIsGivenUp();

    void saveToWritesTheFile();
    void aFailedSaveLeavesNoFile_data();
    void aFailedSaveLeavesNoFile();
    void aHalfDownloadIsNeverUnderTheFinalName();

private:
    // Context for the downloads of the tests before the last one; it outlives them, so those
    // downloads end by themselves and not because their context went.
    QObject m_context;
};

void TestDownloads::aBodyArrivesByGetWithoutCaches()
{
    ScriptedHttpServer server;
    server.answer("/file", ScriptedHttpServer::ok("the body"));
    QtDownloads downloads;
    const Outcome outcome = run(downloads.get(server.url("/file"), 1000, &m_context));
    QCOMPARE(outcome.body, QByteArray("the body"));
    QCOMPARE(server.requests.size(), 1);
    QCOMPARE(server.requests[0].method, QByteArray("GET"));
    QCOMPARE(server.requests[0].headers.value("cache-control"), QByteArray("no-cache"));
}

void TestDownloads::progressReportsReceivingThenDataEnded()
{
    const QByteArray body = bytes(300000); // more than one read's worth
    ScriptedHttpServer server;
    server.answer("/file", ScriptedHttpServer::ok(body));
    QtDownloads downloads;
    const Outcome outcome = run(downloads.get(server.url("/file"), body.size(), &m_context));
    QCOMPARE(outcome.body, body);

    const QStringList events = outcome.events;
    QVERIFY2(events.size() >= 3, qPrintable(events.join(", ")));
    // Status 6 comes once, with the full count, right before finished; the loop below then
    // requires every earlier event to be a 5.
    QCOMPARE(events.mid(events.size() - 2), (QStringList{"6 300000/300000", "finished"}));
    qint64 lastReceived = 0;
    for (const QString &event : events.mid(0, events.size() - 2)) {
        // "5 65536/300000" splits into 5, 65536 and 300000. value() gives an empty string for a
        // missing part, so a malformed event fails the comparison instead of reading past the
        // list.
        const QStringList parts = event.split(QRegularExpression("[ /]"));
        QCOMPARE(parts.value(0), QStringLiteral("5"));
        QCOMPARE(parts.value(2), QStringLiteral("300000"));
        QVERIFY2(parts.value(1).toLongLong() > lastReceived, qPrintable(event));
        lastReceived = parts.value(1).toLongLong();
    }
}

void TestDownloads::bodiesOverTheCapFail_data()
{
    QTest::addColumn<QByteArray>("response");
    QTest::addColumn<bool>("succeeds");
    // The cap in the test is 1000 and is inclusive: 1000 bytes pass, 1001 do not.
    QTest::newRow("at the cap, length announced") << ScriptedHttpServer::ok(bytes(1000)) << true;
    QTest::newRow("over the cap, length announced") << ScriptedHttpServer::ok(bytes(1001)) << false;
    // Without a Content-Length the end of the body is the end of the connection, so the cap can
    // only be kept by counting what arrives.
    QTest::newRow("at the cap, no length") << ScriptedHttpServer::okUntilClosed(bytes(1000)) << true;
    QTest::newRow("over the cap, no length")
        << ScriptedHttpServer::okUntilClosed(bytes(5000)) << false;
}

void TestDownloads::bodiesOverTheCapFail()
{
    QFETCH(QByteArray, response);
    QFETCH(bool, succeeds);
    ScriptedHttpServer server;
    server.answer("/file", response);
    QtDownloads downloads;
    const Outcome outcome = run(downloads.get(server.url("/file"), 1000, &m_context));
    if (succeeds) {
        QCOMPARE(outcome.body, bytes(1000));
    } else {
        QVERIFY(outcome.failure);
        QVERIFY2(outcome.failure->contains(QStringLiteral("larger than the 1000 bytes allowed")),
                 qPrintable(*outcome.failure));
    }
}

void TestDownloads::anAnnouncedLengthOverTheCapFailsBeforeTheBody()
{
    // The body never completes and the connection stays open: only the
    // announced length can end this download.
    ScriptedHttpServer server;
    // The 100000000 announced bytes are far over the cap of 1000, while the 11 sent are far below
    // it, so counting received bytes could not fail this download. The false keeps the connection
    // open.
    server.answer("/file", "HTTP/1.1 200 OK\r\nContent-Length: 100000000\r\n\r\nfirst bytes", false);
    QtDownloads downloads;
    const Outcome outcome = run(downloads.get(server.url("/file"), 1000, &m_context));
    QCOMPARE(outcome.events, QStringList{"failed"});
    QVERIFY(outcome.failure->contains(QStringLiteral("larger than the 1000 bytes allowed")));
}

void TestDownloads::redirectsFollowOnlyToTheWeb_data()
{
    QTest::addColumn<QByteArray>("location"); // PORT stands for the server's port
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("followed");
    QTest::newRow("relative") << QByteArray("/target") << 302 << true;
    QTest::newRow("absolute http, 301") << QByteArray("http://127.0.0.1:PORT/target") << 301 << true;
    QTest::newRow("absolute http, 307") << QByteArray("http://127.0.0.1:PORT/target") << 307 << true;
    QTest::newRow("to a file") << QByteArray("file:///etc/hostname") << 302 << false;
    QTest::newRow("to ftp") << QByteArray("ftp://127.0.0.1:PORT/target") << 302 << false;
}

void TestDownloads::redirectsFollowOnlyToTheWeb()
{
    QFETCH(QByteArray, location);
    QFETCH(int, status);
    QFETCH(bool, followed);
    ScriptedHttpServer server;
    // The port is known only once the server exists, after the data rows were built, so it is
    // filled in here. The relative row has no PORT and stays as it is.
    location.replace("PORT", QByteArray::number(server.url("/").port()));
    server.answer("/start", ScriptedHttpServer::redirect(location, status));
    server.answer("/target", ScriptedHttpServer::ok("arrived"));
    QtDownloads downloads;
    const Outcome outcome = run(downloads.get(server.url("/start"), 1000, &m_context));
    if (followed) {
        QCOMPARE(outcome.body, QByteArray("arrived"));
    } else {
        QVERIFY(outcome.failure);
        QVERIFY(!outcome.body);
    }
    // The server's own count shows whether a request went out, apart from what the download
    // reports: one for a followed redirect, none for a refused one.
    QCOMPARE(server.hits("/target"), followed ? 1 : 0);
}

// redirectAllowed() is called directly with two addresses, so the https rows need no server with a
// certificate. A target passes when it is http or https with a host and does not go from https
// down to http.
void TestDownloads::redirectAllowedNeverLowersSafety_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("http to http") << "http://a.example/x" << "http://b.example/y" << true;
    QTest::newRow("http to https") << "http://a.example/x" << "https://b.example/y" << true;
    QTest::newRow("https to https") << "https://a.example/x" << "https://b.example/y" << true;
    QTest::newRow("https to http") << "https://a.example/x" << "http://a.example/x" << false;
    QTest::newRow("https, relative") << "https://a.example/x" << "/y" << true;
    // An address that starts with // takes its scheme from the one it is resolved against: https
    // here, http in the next row.
    QTest::newRow("https, scheme-relative") << "https://a.example/x" << "//b.example/y" << true;
    QTest::newRow("http, scheme-relative") << "http://a.example/x" << "//b.example/y" << true;
    QTest::newRow("http to file") << "http://a.example/x" << "file:///etc/passwd" << false;
    QTest::newRow("http to ftp") << "http://a.example/x" << "ftp://a.example/y" << false;
    QTest::newRow("https to data") << "https://a.example/x" << "data:text/plain,hi" << false;
    QTest::newRow("http to script") << "http://a.example/x" << "javascript:alert(1)" << false;
    QTest::newRow("http without host") << "http://a.example/x" << "http://" << false;
}

void TestDownloads::redirectAllowedNeverLowersSafety()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, allowed);
    QCOMPARE(redirectAllowed(QUrl(from), QUrl(to)), allowed);
}

void TestDownloads::otherSchemesFailAtOnce_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("file") << "file:///etc/hostname";
    QTest::newRow("ftp") << "ftp://127.0.0.1/file";
    QTest::newRow("data") << "data:text/plain,hi";
    QTest::newRow("relative") << "file.bin";
    QTest::newRow("empty") << "";
    QTest::newRow("http without host") << "http://";
}

void TestDownloads::otherSchemesFailAtOnce()
{
    QFETCH(QString, address);
    QtDownloads downloads;
    // The reason comes once the caller is back in the event loop, so it can
    // still connect after get().
    const Outcome outcome = run(downloads.get(QUrl(address), 1000, &m_context));
    // Exactly one event: no progress before it and no "still alive" after it, so a refused
    // download also goes away by itself.
    QCOMPARE(outcome.events, QStringList{"failed"});
    QVERIFY2(outcome.failure->contains(QStringLiteral("Only http and https")),
             qPrintable(*outcome.failure));
}

void TestDownloads::anErrorStatusFails()
{
    ScriptedHttpServer server; // unknown paths get a 404
    QtDownloads downloads;
    const Outcome outcome = run(downloads.get(server.url("/missing"), 1000, &m_context));
    QVERIFY(outcome.failure);
    QVERIFY2(outcome.failure->contains(QStringLiteral("404")), qPrintable(*outcome.failure));
}

void TestDownloads::aStalledServerIsGivenUp_data()
{
    QTest::addColumn<QByteArray>("response"); // sent, then the connection stays open and silent
    QTest::newRow("no answer") << QByteArray();
    QTest::newRow("headers only") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n");
    QTest::newRow("part of the body")
        << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nfirst");
}

void TestDownloads::aStalledServerIsGivenUp()
{
    QFETCH(QByteArray, response);
    ScriptedHttpServer server;
    server.answer("/file", response, false);
    // Shortened to 300 ms, well under the 10 seconds run() waits; the failure text gives the same
    // limit as 0.3 seconds.
    QtDownloads downloads(std::chrono::milliseconds(300));
    const Outcome outcome = run(downloads.get(server.url("/file"), 1000, &m_context));
    QVERIFY(outcome.failure);
    QVERIFY2(outcome.failure->contains(QStringLiteral("sent nothing for 0.3 seconds")),
             qPrintable(*outcome.failure));
    // Only the last event is compared, since the row with part of the body may report progress
    // before it stalls.
    QCOMPARE(outcome.events.last(), QStringLiteral("failed"));
}

void TestDownloads::saveToWritesTheFile()
{
    const QByteArray body = bytes(5000);
    ScriptedHttpServer server;
    server.answer("/file", ScriptedHttpServer::ok(body));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("update.bin"));
    QtDownloads downloads;
    const Outcome outcome = run(downloads.saveTo(server.url("/file"), path, 10000, &m_context));
    // finished carries no bytes here, as they went to the file; the body is present but empty.
    QCOMPARE(outcome.body, QByteArray());
    QCOMPARE(readBytes(path), body);
    QCOMPARE(filesIn(dir), QStringList{"update.bin"});
}

void TestDownloads::aFailedSaveLeavesNoFile_data()
{
    QTest::addColumn<QByteArray>("earlier"); // the file's content before; empty: no file
    QTest::addColumn<bool>("fullDisk");
    QTest::newRow("over the cap, no earlier file") << QByteArray() << false;
    QTest::newRow("over the cap, an earlier file") << QByteArray("the earlier version") << false;
    // A small body stays in the file's buffer until the end.
    QTest::newRow("full disk, no earlier file") << QByteArray() << true;
    QTest::newRow("full disk, an earlier file") << QByteArray("the earlier version") << true;
}

void TestDownloads::aFailedSaveLeavesNoFile()
{
    QFETCH(QByteArray, earlier);
    QFETCH(bool, fullDisk);
    // Without a length the cap is only met after part of the body is written.
    ScriptedHttpServer server;
    // The full-disk body of 1000 bytes is well under the cap of 200000, so only the FileSizeLimit
    // can fail it; the other body of 400000 bytes passes the cap halfway.
    server.answer("/file", fullDisk ? ScriptedHttpServer::ok(bytes(1000))
                                    : ScriptedHttpServer::okUntilClosed(bytes(400000)));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("update.bin"));
    // Written before the limit exists, so the earlier content is whole.
    if (!earlier.isEmpty())
        writeBytes(path, earlier);
    QtDownloads downloads;
    std::optional<FileSizeLimit> limit;
    if (fullDisk)
        limit.emplace(16);
    const Outcome outcome = run(downloads.saveTo(server.url("/file"), path, 200000, &m_context));
    limit.reset();
    QVERIFY(outcome.failure);
    // A failed save must leave the folder as it found it: no temporary file, and an earlier
    // update.bin still there with its old bytes.
    QCOMPARE(filesIn(dir), earlier.isEmpty() ? QStringList{} : QStringList{"update.bin"});
    if (!earlier.isEmpty())
        QCOMPARE(readBytes(path), earlier);
}

// Looks at the folder in the middle of a download, then ends it from outside. The server sends
// 2000 of 5000 bytes and keeps the connection open, so the download stands still at a known point.
// It gets a context of its own instead of m_context, because the test destroys that context.
void TestDownloads::aHalfDownloadIsNeverUnderTheFinalName()
{
    ScriptedHttpServer server;
    server.answer("/file", "HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n" + bytes(2000), false);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("update.bin"));
    QtDownloads downloads;
    auto context = std::make_unique<QObject>();
    QPointer<Download> download = downloads.saveTo(server.url("/file"), path, 10000, context.get());
    Outcome outcome;
    watch(download, &outcome);
    QVERIFY(EngineWait::until([&outcome] { return !outcome.events.isEmpty(); }, 10000));
    QCOMPARE(outcome.events, QStringList{"5 2000/5000"});
    QVERIFY(!QFile::exists(path));

    // The context going ends the download, silently, and takes its
    // temporary file with it.
    context.reset();
    // Checked right after the reset with no event loop in between, so the download has to be
    // destroyed together with the context and not later.
    QVERIFY(download.isNull());
    QCOMPARE(outcome.events, QStringList{"5 2000/5000"});
    QCOMPARE(filesIn(dir), QStringList{});
}

// Runs with a QCoreApplication: the network needs an event loop but no display.
QTEST_GUILESS_MAIN(TestDownloads)
#include "tst_downloads.moc"
