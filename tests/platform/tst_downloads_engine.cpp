// Files downloaded by pages through the real engine, against local servers:
// where they land, under which name, and what the page's view says.
#include "platform/net/FileDownloads.h"
#include "platform/web/EngineDownloads.h"
#include "platform/web/QtWebView.h"
#include "support/HttpServerAdapter.h"
#include "support/RecordingDialogs.h"
#include "support/ScriptedHttpServer.h"
#include "support/TestHttpServer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QtTest>

#include <memory>

namespace {

// Upper bound for a single wait on the engine; a wait ends earlier when its condition holds.
constexpr int WaitMs = 60000;

// A 32-bit xorshift generator with a fixed start, so the same size gives the same bytes on every
// run and a shorter pattern is the beginning of a longer one. Unlike with a short repeating text,
// blocks that are lost, doubled or swapped change the content. The start must not be 0: shifts and
// xors of 0 stay 0.
QByteArray pattern(qsizetype size)
{
    QByteArray data(size, Qt::Uninitialized);
    quint32 x = 2463534242u;
    for (qsizetype i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        data[i] = char(x);
    }
    return data;
}

QByteArray sha256(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// Reads the file through the hash instead of loading it whole. A file that cannot be opened gives
// an empty result, which equals no real digest, so the comparison fails.
QByteArray fileSha256(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result().toHex();
}

// Lists hidden and system entries too, so that partial files show up under such names as well. A
// folder that does not exist gives an empty list, which the tests rely on: init() removes the
// folder, and a cancelled save need not create it.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                  | QDir::NoDotAndDotDot);
}

// A response whose headers say `length` bytes, of which `sent` are sent.
QByteArray attachment(const QByteArray &disposition, const QByteArray &body, qsizetype length = -1)
{
    // With length left at -1 the header tells the body's true size. A larger length makes an
    // unfinished download: 524288 bytes sent under a Content-Length of 1048576 leave the engine
    // waiting for the other half.
    return "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
           "Content-Disposition: " + disposition + "\r\nContent-Length: "
        + QByteArray::number(length < 0 ? body.size() : length) + "\r\n\r\n" + body;
}

// One view in a shown window over a profile of its own, with the
// downloads handler, a recording of the view's events and of the dialogs.
// The window goes first, then the downloads, then the profile.
struct Rig {
    // Members are built in the order of their declarations below, so profile, list and dialogs
    // exist before the handler and the view are made. The dialogs are passed as a function that
    // the handler can call when it needs them.
    explicit Rig(const QString &downloadsFolder)
        : downloadsFolder(downloadsFolder)
        , handler(new EngineDownloads(&profile, list, [this]() -> Dialogs & { return dialogs; }))
        , window(std::make_unique<QWidget>())
        , view(new QtWebView(window.get(), &profile))
    {
        auto *layout = new QVBoxLayout(window.get());
        layout->addWidget(view->widget());
        window->resize(400, 300);
        window->show();
        QObject::connect(view, &WebView::statusTextChange, view,
                         [this](const QString &text) { log << QStringLiteral("status:") + text; });
        QObject::connect(view, &WebView::progressChange, view, [this](int progress, int max) {
            log << QStringLiteral("progress:%1/%2").arg(progress).arg(max);
        });
        QObject::connect(view, &WebView::downloadComplete, view,
                         [this] { log << QStringLiteral("download"); });
        QObject::connect(view, &WebView::navigateError, view,
                         [this] { log << QStringLiteral("error"); });
    }

    // Null as long as nothing was taken for download; with several downloads it is the first one.
    FileDownload *only() const { return list.downloads().value(0); }
    // True once the first download has ended, in whatever way: completed, failed and cancelled all
    // count, so callers check state() next. False after the time limit, also when no download was
    // ever added.
    bool waitForEnd()
    {
        return EngineWait::until([this] { return only() && !only()->isRunning(); }, WaitMs);
    }
    QString lastStatus() const
    {
        for (qsizetype i = log.size() - 1; i >= 0; --i) {
            if (log[i].startsWith(QStringLiteral("status:")))
                return log[i].mid(7);
        }
        return {};
    }

    QString downloadsFolder;
    // Declared before the list and the window so that it is destroyed after them: web pages must
    // not outlive their profile.
    QWebEngineProfile profile;
    FileDownloadList list;
    // Answers in the user's place. A test fills savePaths and answers, which are used in turn,
    // with an empty path meaning that the dialog was cancelled; once no path is left, the proposed
    // one is taken. fileRequests and shown keep what was asked.
    RecordingDialogs dialogs;
    EngineDownloads *handler;
    std::unique_ptr<QWidget> window;
    QtWebView *view;
    QStringList log;
};

} // namespace

// Two servers feed these tests: m_server for whole files and pages, m_scripted for raw answers
// with odd headers or lengths that are not kept. A test builds a Rig, navigates its view to one of
// them, waits for the engine to turn the load into a download, and then compares the folder, the
// dialogs, the download list and the log. The tests share m_downloads, so each starts with that
// folder removed.
class TestDownloadsEngine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Qt Test calls this before every test function and before every data row of one, so rows do
    // not see each other's files.
    void init();
    void cleanupTestCase();

    void aLargeFileLandsWhole();
    void hostileNamesStayInTheFolder_data();
    void hostileNamesStayInTheFolder();
    void anUnfinishedDownloadLeavesNothing_data();
    void anUnfinishedDownloadLeavesNothing();
    void anExistingFileIsReplacedOnlyWhenAgreed_data();
    void anExistingFileIsReplacedOnlyWhenAgreed();
    void severalRunAtOnce();
    void aFolderChosenAsksForAName();
    void aWindowOpenedOnlyForADownloadLeaves_data();
    void aWindowOpenedOnlyForADownloadLeaves();

private:
    QTemporaryDir m_home;
    QString m_downloads; // the desktop's download folder of this suite
    QByteArray m_big;
    QHttpServer m_server;
    quint16 m_port = 0;
    ScriptedHttpServer m_scripted;
    QByteArray m_oldHome;
    QByteArray m_oldConfig;
};

void TestDownloadsEngine::initTestCase()
{
    // The desktop's download folder is proposed: here, one of the suite's.
    m_oldHome = qgetenv("HOME");
    m_oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(m_home.path()));
    // Moved as well, because on a freedesktop system a user-dirs.dirs in the configuration folder
    // can name a different download folder than the one under HOME.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(QStringLiteral(".config"))));
    m_downloads = m_home.filePath(QStringLiteral("Downloads"));

    m_big = pattern(50 * 1024 * 1024);
    m_server.route(QStringLiteral("/big.bin"), [this] {
        return QHttpServerResponse("application/octet-stream", m_big);
    });
    m_server.route(QStringLiteral("/small.bin"), [] {
        return QHttpServerResponse("application/octet-stream", QByteArray("the new content"));
    });
    // A link that opens its target in a window of its own.
    m_server.route(QStringLiteral("/link/<arg>"), [](const QString &target) {
        // A request for /link/small.bin answers with a link to /small.bin. The title is checked
        // later to see that the opener kept its page, and the id is what the script clicks.
        return QHttpServerResponse("text/html", "<title>Links</title><a id=\"link\" href=\"/"
                                                    + target.toUtf8() + "\" target=\"_blank\">link</a>");
    });
    m_server.route(QStringLiteral("/shown"), [] {
        return QHttpServerResponse("text/html", QByteArray("<title>Shown</title><p>a page</p>"));
    });
    m_port = HttpServerAdapter::listenOnLocalHost(m_server);
    QVERIFY(m_port != 0);
    QVERIFY(m_scripted.isListening());
}

void TestDownloadsEngine::init()
{
    QDir(m_downloads).removeRecursively();
}

void TestDownloadsEngine::cleanupTestCase()
{
    qputenv("HOME", m_oldHome);
    qputenv("XDG_CONFIG_HOME", m_oldConfig);
}

void TestDownloadsEngine::aLargeFileLandsWhole()
{
    Rig rig(m_downloads);
    const QString target = QDir(m_downloads).filePath(QStringLiteral("big.bin"));
    // While it runs, no file carries the final name.
    bool seenUnderName = false;
    // Connected before the navigation so that no download is missed. The name is checked only
    // while the download runs, as the file is expected there once it has completed.
    QObject::connect(&rig.list, &FileDownloadList::added, &rig.list, [&](FileDownload *download) {
        QObject::connect(download, &FileDownload::progressed, download, [&, download] {
            if (download->isRunning() && QFileInfo::exists(target))
                seenUnderName = true;
        });
    });

    rig.view->navigate(QStringLiteral("http://127.0.0.1:%1/big.bin").arg(m_port));
    QVERIFY(rig.waitForEnd());
    FileDownload *download = rig.only();
    QCOMPARE(download->state(), FileDownload::State::Completed);

    // Proposed in the desktop's folder under the server's name.
    QCOMPARE(rig.dialogs.fileRequests.size(), 1);
    QCOMPARE(rig.dialogs.fileRequests[0].proposedPath, target);
    QCOMPARE(download->path(), target);
    QCOMPARE(fileSha256(target), sha256(m_big));
    QCOMPARE(entries(m_downloads), QStringList{QStringLiteral("big.bin")});
    QVERIFY(!seenUnderName);
    QCOMPARE(download->receivedBytes(), m_big.size());

    // The view said how far it had got, then that it completed and where.
    const QStringList &log = rig.log;
    QCOMPARE(log.count(QStringLiteral("download")), 1);
    const qsizetype completed = log.indexOf(QStringLiteral("download"));
    QVERIFY2(log.indexOf(QStringLiteral("progress:50/100")) < completed, qPrintable(log.join(u'\n')));
    // Takes the log from the entry before "download" to its end, so this also requires that
    // nothing follows: the bar is ended, the completion is told, then the status names the file.
    QCOMPARE(log.mid(completed - 1),
             (QStringList{QStringLiteral("progress:-1/100"), QStringLiteral("download"),
                          QStringLiteral("status:Download completed.. Saved as ") + target}));
    // A navigation that becomes a download is not a failed load, so the view must not report an
    // error.
    QCOMPARE(log.count(QStringLiteral("error")), 0);
}

void TestDownloadsEngine::hostileNamesStayInTheFolder_data()
{
    QTest::addColumn<QByteArray>("disposition");

    QTest::newRow("up and out") << QByteArray("attachment; filename=\"../../x\"");
    // The slashes are encoded as %2F and appear only after decoding, which gives ../../evil.sh; a
    // check on the raw header would miss them.
    QTest::newRow("encoded up and out") << QByteArray("attachment; filename*=UTF-8''..%2F..%2Fevil.sh");
    // The literal is split after \x01 because a hex escape takes every hex digit that follows and
    // would swallow the b. \x1b[31m is the terminal escape sequence for red text.
    QTest::newRow("controls") << QByteArray("attachment; filename=\"a\x01" "b\x1b[31mc.txt\"");
    // %E2%80%AE is U+202E, which reverses the direction of the text after it: photo followed by
    // gnp.exe is displayed as photoexe.png, though the file is an .exe.
    QTest::newRow("reversed text") << QByteArray("attachment; filename*=UTF-8''photo%E2%80%AEgnp.exe");
    // 296 letters and the 4 characters of .bin make 300 bytes, more than the 255 a file name may
    // have on common Linux file systems.
    QTest::newRow("300 bytes") << "attachment; filename=\"" + QByteArray(296, 'n') + ".bin\"";
    QTest::newRow("hidden") << QByteArray("attachment; filename=\".profile\"");
}

void TestDownloadsEngine::hostileNamesStayInTheFolder()
{
    QFETCH(QByteArray, disposition);

    m_scripted.answer("/hostile", attachment(disposition, "payload"));
    Rig rig(m_downloads);
    rig.view->navigate(m_scripted.url("/hostile").toString());
    QVERIFY(rig.waitForEnd());
    QCOMPARE(rig.only()->state(), FileDownload::State::Completed);

    QCOMPARE(rig.dialogs.fileRequests.size(), 1);
    const QFileInfo proposed(rig.dialogs.fileRequests[0].proposedPath);
    QCOMPARE(proposed.absolutePath(), m_downloads);
    const QString name = proposed.fileName();
    QVERIFY(!name.isEmpty() && !name.startsWith(QLatin1Char('.')));
    // The limit counts UTF-8 bytes, not characters, so the name is converted before it is
    // measured.
    QVERIFY(name.toUtf8().size() <= 255);
    // Other_Control covers the 0x01 and 0x1b of the controls row, Other_Format the U+202E of the
    // reversed row.
    for (const QChar c : name)
        QVERIFY2(c.category() != QChar::Other_Control && c.category() != QChar::Other_Format,
                 qPrintable(name));
    // The one file there, with the server's bytes; nothing beside the folder.
    QCOMPARE(entries(m_downloads), QStringList{name});
    QCOMPARE(entries(m_home.path()).contains(QStringLiteral("x")), false);
    QFile saved(proposed.absoluteFilePath());
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), QByteArray("payload"));
}

void TestDownloadsEngine::anUnfinishedDownloadLeavesNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("status");

    QTest::newRow("cancelled") << "cancel" << int(FileDownload::State::Cancelled)
                               << "Download cancelled : slow.bin was not saved.";
    QTest::newRow("connection lost") << "close" << int(FileDownload::State::Failed)
                                     << "ERROR : slow.bin was not saved : the server did not send the whole file";
    // Running and the empty status are not compared: this row returns as soon as the rig is gone.
    QTest::newRow("program ends") << "end" << int(FileDownload::State::Running) << QString();
}

void TestDownloadsEngine::anUnfinishedDownloadLeavesNothing()
{
    QFETCH(QString, how);
    QFETCH(int, state);
    QFETCH(QString, status);

    // Half of what the headers announce; the rest never comes, or the
    // connection closes.
    const QByteArray half = pattern(512 * 1024);
    // The last argument closes the connection after the first half in the "connection lost" row;
    // in the other two rows it stays open and silent.
    m_scripted.answer("/slow.bin",
                      attachment("attachment; filename=\"slow.bin\"", half, 2 * half.size()),
                      how == QLatin1String("close"));
    auto rig = std::make_unique<Rig>(m_downloads);
    rig->view->navigate(m_scripted.url("/slow.bin").toString());
    QVERIFY(EngineWait::until([&] { return rig->only() && rig->only()->receivedBytes() > 0; }, WaitMs));
    // The engine tries a lost connection again a few times, as often as the
    // server cuts it, and then gives up.
    if (how != QLatin1String("close"))
        QVERIFY(!entries(m_downloads).isEmpty()); // the partial file

    if (how == QLatin1String("end")) {
        // The program ends with the download under way.
        rig.reset();
        // Gives the event loop 200 ms, since the partial file may be removed only after the calls
        // above have returned.
        EngineWait::pump(200);
        QCOMPARE(entries(m_downloads), QStringList());
        return;
    }
    if (how == QLatin1String("cancel"))
        rig->only()->cancel();
    QVERIFY(rig->waitForEnd());
    QCOMPARE(int(rig->only()->state()), state);
    EngineWait::pump(200);
    QCOMPARE(entries(m_downloads), QStringList());
    QVERIFY2(rig->lastStatus().startsWith(status), qPrintable(rig->log.join(u'\n')));
    QCOMPARE(rig->log.count(QStringLiteral("download")), 0);
    // The ended download stays in the list, and the engine's renewed attempts did not add a second
    // one.
    QCOMPARE(rig->list.downloads().size(), 1);
}

void TestDownloadsEngine::anExistingFileIsReplacedOnlyWhenAgreed_data()
{
    QTest::addColumn<QList<Dialogs::Answer>>("answers");
    QTest::addColumn<QStringList>("names"); // what the file dialog answers, in turn
    QTest::addColumn<QString>("savedAs");   // empty: nothing saved

    using A = Dialogs::Answer;
    QTest::newRow("replace") << QList<A>{A::Yes} << QStringList{"small.bin"} << "small.bin";
    // After the No the file dialog comes back, and the second name decides: another file here, an
    // empty answer in the next row, which gives the download up.
    QTest::newRow("keep it, save beside")
        << QList<A>{A::No} << QStringList{"small.bin", "other.bin"} << "other.bin";
    QTest::newRow("keep it, give up") << QList<A>{A::No} << QStringList{"small.bin", ""} << QString();
}

void TestDownloadsEngine::anExistingFileIsReplacedOnlyWhenAgreed()
{
    QFETCH(QList<Dialogs::Answer>, answers);
    QFETCH(QStringList, names);
    QFETCH(QString, savedAs);

    QDir().mkpath(m_downloads);
    const QString existing = QDir(m_downloads).filePath(QStringLiteral("small.bin"));
    {
        QFile old(existing);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("the old content");
    }
    Rig rig(m_downloads);
    rig.dialogs.answers = answers;
    for (const QString &name : names)
        rig.dialogs.savePaths << (name.isEmpty() ? QString() : QDir(m_downloads).filePath(name));

    rig.view->navigate(QStringLiteral("http://127.0.0.1:%1/small.bin").arg(m_port));
    // A declined download is not in the list, so waitForEnd() would run to its limit. That row
    // waits instead for the second file dialog and then for the cancelled status.
    if (!savedAs.isEmpty()) {
        QVERIFY(rig.waitForEnd());
        QCOMPARE(rig.only()->state(), FileDownload::State::Completed);
    } else {
        QVERIFY(EngineWait::until([&] { return rig.dialogs.fileRequests.size() == 2; }, WaitMs));
        QVERIFY(EngineWait::until(
            [&] { return rig.log.contains(QStringLiteral("status:Download cancelled : nothing was saved.")); },
            WaitMs));
        QVERIFY(rig.list.downloads().isEmpty());
    }

    // Asked once, naming the file and its folder; offered the same name
    // again after a No.
    QCOMPARE(rig.dialogs.shown.size(), 1);
    QVERIFY(rig.dialogs.shown[0].question);
    QCOMPARE(rig.dialogs.shown[0].preferred, Dialogs::Answer::No);
    QCOMPARE(rig.dialogs.shown[0].text,
             QStringLiteral("\"small.bin\" already exists in %1.\nDo you want to replace it?").arg(m_downloads));
    QCOMPARE(rig.dialogs.fileRequests.size(), names.size());
    if (names.size() > 1)
        QCOMPARE(rig.dialogs.fileRequests[1].proposedPath, existing);

    QFile kept(existing);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), savedAs == QLatin1String("small.bin") ? QByteArray("the new content")
                                                                   : QByteArray("the old content"));
    // small.bin is there in every row, replaced or kept. Saving beside it gives other.bin and
    // small.bin; both lists are sorted so that they compare in the same order.
    QStringList expected{QStringLiteral("small.bin")};
    if (!savedAs.isEmpty() && savedAs != QLatin1String("small.bin"))
        expected << savedAs;
    expected.sort();
    // A file the engine began before the question was answered goes a
    // moment after the download ends, not with it.
    QStringList found;
    EngineWait::until([&] {
        found = entries(m_downloads);
        found.sort();
        return found == expected;
    }, WaitMs);
    QVERIFY2(found == expected, qPrintable(found.join(u' ')));
    QCOMPARE(rig.log.count(QStringLiteral("download")), savedAs.isEmpty() ? 0 : 1);

    // The load the engine turned into the download ends in its own time,
    // before the question or after the answer; what the download came to is
    // the status line's last word either way.
    const QString last = savedAs.isEmpty()
        ? QStringLiteral("Download cancelled : nothing was saved.")
        : QStringLiteral("Download completed.. Saved as ") + QDir(m_downloads).filePath(savedAs);
    QVERIFY(EngineWait::until([&] { return rig.log.contains(QStringLiteral("status:Done")); }, WaitMs));
    QVERIFY2(rig.lastStatus() == last, qPrintable(rig.log.join(u'\n')));
}

void TestDownloadsEngine::severalRunAtOnce()
{
    // The same endless file twice, and, while both run, one that completes.
    const QByteArray part = pattern(256 * 1024);
    // 262144 of 1048576 bytes are sent and the connection stays open, so these downloads run until
    // the test cancels them.
    m_scripted.answer("/endless.bin",
                      attachment("attachment; filename=\"endless.bin\"", part, 4 * part.size()), false);
    Rig rig(m_downloads);
    // True once there are exactly count downloads and the newest has received bytes. Waiting for
    // this between the navigations keeps one from cutting off the one before it while that is
    // still a page load.
    const auto receiving = [&](int count) {
        return EngineWait::until([&rig, count] {
            const QList<FileDownload *> all = rig.list.downloads();
            return all.size() == count && all.last()->receivedBytes() > 0;
        }, WaitMs);
    };
    rig.view->navigate(m_scripted.url("/endless.bin").toString());
    QVERIFY(receiving(1));
    rig.view->navigate(m_scripted.url("/endless.bin").toString());
    QVERIFY(receiving(2));
    rig.view->navigate(QStringLiteral("http://127.0.0.1:%1/small.bin").arg(m_port));
    QVERIFY(EngineWait::until([&] {
        const QList<FileDownload *> all = rig.list.downloads();
        return all.size() == 3 && !all[2]->isRunning();
    }, WaitMs));

    const QList<FileDownload *> all = rig.list.downloads();
    QVERIFY(all[0]->isRunning() && all[1]->isRunning());
    QCOMPARE(all[2]->state(), FileDownload::State::Completed);
    // The second of the same file is offered a name the first does not hold.
    QCOMPARE(rig.dialogs.fileRequests[1].proposedPath,
             QDir(m_downloads).filePath(QStringLiteral("endless (2).bin")));
    QStringList files = entries(m_downloads);
    QCOMPARE(files.size(), 3); // two partial files and the completed one
    QVERIFY(files.contains(QStringLiteral("small.bin")));
    // The progress bar shows the three as one figure, and stays while two run.
    const auto lastProgress = [&rig] {
        for (qsizetype i = rig.log.size() - 1; i >= 0; --i) {
            if (rig.log[i].startsWith(QStringLiteral("progress:")))
                return rig.log[i];
        }
        return QString();
    };
    QVERIFY(EngineWait::until([&rig] { return rig.lastStatus().startsWith(QStringLiteral("Download completed..")); },
                              WaitMs));
    EngineWait::pump(200);
    // -1 ends the bar; it must not be the newest entry while the two endless downloads still run,
    // and has to be once both are cancelled.
    QVERIFY2(lastProgress() != QStringLiteral("progress:-1/100"), qPrintable(rig.log.join(u' ')));

    all[0]->cancel();
    all[1]->cancel();
    QVERIFY(EngineWait::until([&] { return !all[0]->isRunning() && !all[1]->isRunning(); }, WaitMs));
    EngineWait::pump(200);
    QCOMPARE(entries(m_downloads), QStringList{QStringLiteral("small.bin")});
    QCOMPARE(lastProgress(), QStringLiteral("progress:-1/100"));
}

// A folder is no name for a file: the warning says so and the dialog comes
// back with the file's name in that folder.
void TestDownloadsEngine::aFolderChosenAsksForAName()
{
    QDir().mkpath(m_downloads);
    Rig rig(m_downloads);
    const QString folder = QDir(m_downloads).filePath(QStringLiteral("sub"));
    QVERIFY(QDir().mkpath(folder));
    // One path only: the first dialog answers with the folder, the second gets its own proposal
    // back.
    rig.dialogs.savePaths = {folder};
    rig.view->navigate(QStringLiteral("http://127.0.0.1:%1/small.bin").arg(m_port));
    QVERIFY(rig.waitForEnd());
    QCOMPARE(rig.only()->state(), FileDownload::State::Completed);
    QCOMPARE(rig.dialogs.shown.size(), 1);
    QCOMPARE(rig.dialogs.shown[0].text, QStringLiteral("ERROR : %1 is a folder. Choose a name for the file.").arg(folder));
    QCOMPARE(rig.dialogs.shown[0].icon, Dialogs::Icon::Warning);
    QCOMPARE(rig.dialogs.fileRequests.size(), 2);
    QCOMPARE(rig.dialogs.fileRequests[1].proposedPath, QDir(folder).filePath(QStringLiteral("small.bin")));
    QCOMPARE(rig.only()->path(), QDir(folder).filePath(QStringLiteral("small.bin")));
}

void TestDownloadsEngine::aWindowOpenedOnlyForADownloadLeaves_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("leaves");

    QTest::newRow("file saved") << QStringLiteral("small.bin") << true << true;
    QTest::newRow("save declined") << QStringLiteral("small.bin") << false << true;
    // The link opens /shown, and the file is fetched afterwards in that same window, which by then
    // has a page to keep and so stays.
    QTest::newRow("window that showed a page first") << QStringLiteral("shown") << true << false;
}

void TestDownloadsEngine::aWindowOpenedOnlyForADownloadLeaves()
{
    QFETCH(QString, target);
    QFETCH(bool, saved);
    QFETCH(bool, leaves);

    Rig rig(m_downloads);
    if (!saved)
        rig.dialogs.savePaths << QString();
    // The window the link opens, over the same profile; it goes before it.
    QWidget window;
    // Sharing the rig's profile brings this view's downloads to the same handler, list and
    // dialogs.
    auto *opened = new QtWebView(&window, &rig.profile);
    (new QVBoxLayout(&window))->addWidget(opened->widget());
    window.resize(400, 300);
    window.show();
    QSignalSpy leaving(opened, &WebView::openedOnlyForDownload);
    QSignalSpy shown(opened, &WebView::documentComplete);
    // Answers the opener's request for a new window with the view made above. opened is the
    // context object, so the connection ends with it.
    QObject::connect(rig.view, &WebView::newWindow, opened,
                     [opened](WebNewWindowRequest *request) { request->openIn(opened, false); });

    QSignalSpy loaded(rig.view, &WebView::documentComplete);
    rig.view->navigate(QStringLiteral("http://127.0.0.1:%1/link/%2").arg(m_port).arg(target));
    QVERIFY(loaded.wait(WaitMs));
    rig.view->page()->runJavaScript(QStringLiteral("document.getElementById('link').click()"));
    if (!leaves) {
        QVERIFY(shown.wait(WaitMs));
        opened->navigate(QStringLiteral("http://127.0.0.1:%1/small.bin").arg(m_port));
    }
    QVERIFY(EngineWait::until([&] { return !rig.dialogs.fileRequests.isEmpty(); }, WaitMs));
    if (saved)
        QVERIFY(rig.waitForEnd());
    // A window that goes says so as soon as the download is taken or
    // declined, before it ends.
    if (leaves)
        QVERIFY(leaving.size() == 1 || leaving.wait(WaitMs));
    // Either exactly one signal or none: a window that showed a page must not leave, even after
    // its download has completed.
    QCOMPARE(leaving.size(), leaves ? 1 : 0);
    // The opener is left as it was.
    QCOMPARE(rig.view->LocationName(), QStringLiteral("Links"));
    if (saved) {
        QCOMPARE(rig.only()->state(), FileDownload::State::Completed);
        QCOMPARE(entries(m_downloads), QStringList{QStringLiteral("small.bin")});
    } else {
        QCOMPARE(entries(m_downloads), QStringList());
    }
}

// The views are widgets, so this suite runs with a full QApplication.
QTEST_MAIN(TestDownloadsEngine)
#include "tst_downloads_engine.moc"
