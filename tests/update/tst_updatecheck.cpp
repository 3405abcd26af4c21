// The update check: the control, the reply handling and the version
// comparison, and where the browser windows start it. Downloads are faked.

#include "browser/BrowserWindow.h"
#include "mdi/MdiFixture.h"
#include "support/FakeDownloads.h"
#include "update/UpdateCheckControl.h"
#include "update/UpdateDownloadWindow.h"
#include "update/UpdateCheck.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

const QString CheckUrl = QStringLiteral("http://check.test/l/brindlemar");
const QByteArray NewerReply = "version=881069&patch=http://dl.test/p.exe&download=http://dl.test/&";

enum class Reply { Body, Failure };

// A program in the MDI mode's fixture (which also serves single windows)
// with faked downloads.
struct CheckFixture : MdiFixture {
    FakeDownloads downloads;

    CheckFixture()
    {
        qputenv("BRINDLEMAR_UPDATE_CHECK_URL", CheckUrl.toUtf8());
        program().services().downloads.replace(&downloads);
        registerExplorerWindows(program());
    }
    ~CheckFixture() { qunsetenv("BRINDLEMAR_UPDATE_CHECK_URL"); }

    // Answers the latest request and lets its report arrive.
    void answer(const QByteArray &body, Reply kind = Reply::Body)
    {
        FakeDownload *download = downloads.last();
        QVERIFY(download);
        if (kind == Reply::Body)
            download->deliverBody(body);
        else
            download->deliverFailure(QStringLiteral("no network"));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // How often the server was asked whether there is a newer version.
    int checks() const { return int(downloads.requested.count(QUrl(CheckUrl))); }
    // How often the package was asked for: once the package downloader opens.
    int packageRequests() const { return int(downloads.requested.count(QUrl("http://dl.test/p.exe"))); }
};

} // namespace

Q_DECLARE_METATYPE(Reply)
Q_DECLARE_METATYPE(Dialogs::Answer)

class TestUpdateCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theControlKeepsEachRepliesFields_data();
    void theControlKeepsEachRepliesFields();
    void theCheckStartsOnceTheLoadHasReturned();
    void singleWindowsAndTheFrameAsk_data();
    void singleWindowsAndTheFrameAsk();
    void theComparisonActsOnTheReply_data();
    void theComparisonActsOnTheReply();
    void theServerIsAskedOnceARun();
    void aCheckCutOffWithItsWindowIsAskedAgain();
};

void TestUpdateCheck::theControlKeepsEachRepliesFields_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<Reply>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("fields"); // version, patch, download
    QTest::newRow("well formed") << NewerReply << Reply::Body << QString::fromLatin1(NewerReply)
                                 << QStringList{"881069", "http://dl.test/p.exe", "http://dl.test/"};
    QTest::newRow("download without its &")
        << QByteArray("version=881069&patch=p&download=http://dl.test/") << Reply::Body
        << "version=881069&patch=p&download=http://dl.test/"
        << QStringList{"881069", "p", "version=881069"};
    QTest::newRow("failed") << QByteArray() << Reply::Failure << QString()
                            << QStringList{"", "", ""};
    QTest::newRow("not text") << QByteArray("version=881069&\0", 16) << Reply::Body << QString()
                              << QStringList{"", "", ""};
}

void TestUpdateCheck::theControlKeepsEachRepliesFields()
{
    QFETCH(QByteArray, body);
    QFETCH(Reply, kind);
    QFETCH(QString, text);
    QFETCH(QStringList, fields);
    CheckFixture f;
    QWidget host;
    UpdateCheckControl control(f.program(), &host);
    QSignalSpy replies(&control, &UpdateCheckControl::getSyncFromServer);
    // A second reply overwrites the first one's fields.
    control.getSync(CheckUrl);
    f.answer("version=1&patch=old&download=old&");
    control.getSync(CheckUrl);
    QCOMPARE(f.downloads.requested, (QList<QUrl>{QUrl(CheckUrl), QUrl(CheckUrl)}));
    QCOMPARE(f.downloads.last()->maxBytes, qint64(64 * 1024));
    f.answer(body, kind);

    QCOMPARE(replies.size(), 2);
    QCOMPARE(replies.last().value(0).toString(), text);
    QCOMPARE((QStringList{control.getVersionOnServer(), control.getUpdateOnServer(),
                          control.getNewDownloadOnServer()}),
             fields);
    QCOMPARE(control.setVersionAvail(), fields[0]);
    QVERIFY(control.isHidden());
}

void TestUpdateCheck::theCheckStartsOnceTheLoadHasReturned()
{
    CheckFixture f;
    QWidget host;
    UpdateCheckControl *control = startUpdateCheck(f.program(), &host, {11640, 120});
    QCOMPARE(control->parent(), &host);
    QVERIFY(control->isHidden());
    // Nothing is asked while the window is still loading.
    QVERIFY(f.downloads.requested.isEmpty());
    QCoreApplication::processEvents();
    QCOMPARE(f.downloads.requested, QList<QUrl>{QUrl(CheckUrl)});
}

void TestUpdateCheck::singleWindowsAndTheFrameAsk_data()
{
    QTest::addColumn<bool>("mdi");
    QTest::addColumn<int>("checks");
    // Two windows of each mode: the first single window checks as it loads
    // and the second finds the check under way; an MDI child leaves the
    // check to its frame, which checks once.
    QTest::newRow("single windows") << false << 1;
    QTest::newRow("MDI children") << true << 1;
}

void TestUpdateCheck::singleWindowsAndTheFrameAsk()
{
    QFETCH(bool, mdi);
    QFETCH(int, checks);
    CheckFixture f;
    if (mdi) {
        f.primaryChild();
        f.frame()->openChild();
    } else {
        f.primary();
        openExplorer(f.program());
    }
    QCoreApplication::processEvents();
    QCOMPARE(f.downloads.requested, QList<QUrl>(checks, QUrl(CheckUrl)));
    // The frame's check sits on the frame; a single window's on itself.
    QWidget *host = mdi ? static_cast<QWidget *>(f.frame()) : f.program().windows().window(WindowRegistry::Slot::PrimaryExplorer);
    QVERIFY(host->findChild<UpdateCheckControl *>(QStringLiteral("CTL_UPDATECHECK")));
}

void TestUpdateCheck::theComparisonActsOnTheReply_data()
{
    QTest::addColumn<bool>("mdi");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<Dialogs::Answer>("answer");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("updaterOpens");
    QTest::addColumn<int>("ends");

    const QString prompt = QStringLiteral(
        "Update Available,would you like to download the latest version\r\n"
        "Current Version : 881068\r\nOnline Version : 881069");
    const QString mustUpdate =
        QStringLiteral("Sorry you must use the latest version to proceed using this application");
    for (const bool mdi : {true, false}) {
        const QByteArray mode = mdi ? "frame: " : "single window: ";
        QTest::newRow(mode + "newer, Yes") << mdi << NewerReply << Dialogs::Answer::Yes
                                           << QStringList{prompt} << true << 0;
        QTest::newRow(mode + "newer, No") << mdi << NewerReply << Dialogs::Answer::No
                                          << QStringList{prompt, mustUpdate} << false << 1;
    }
    QTest::newRow("the same version")
        << true << QByteArray("version=881068&patch=p&download=d&") << Dialogs::Answer::Yes
        << QStringList{} << false << 0;
    QTest::newRow("a version that is no number")
        << true << QByteArray("version=eight&patch=p&download=d&") << Dialogs::Answer::Yes
        << QStringList{} << false << 0;
    QTest::newRow("no version field") << false << QByteArray("patch=p&download=d&")
                                      << Dialogs::Answer::Yes << QStringList{} << false << 0;
    QTest::newRow("a reply of no text") << false << QByteArray("version=881069&\0", 16)
                                        << Dialogs::Answer::Yes << QStringList{} << false << 0;
}

void TestUpdateCheck::theComparisonActsOnTheReply()
{
    QFETCH(bool, mdi);
    QFETCH(QByteArray, reply);
    QFETCH(Dialogs::Answer, answer);
    QFETCH(QStringList, shown);
    QFETCH(bool, updaterOpens);
    QFETCH(int, ends);
    CheckFixture f;
    f.dialogs.answers = {answer};
    QWidget *window = nullptr;
    if (mdi) {
        f.primaryChild();
        window = f.frame();
    } else {
        window = f.primary();
    }
    QCoreApplication::processEvents();
    f.answer(reply);

    QStringList texts;
    for (const RecordingDialogs::Shown &box : f.dialogs.shown) {
        texts.append(box.text);
        QCOMPARE(box.caption, QStringLiteral("Brindlemar 8"));
        QCOMPARE(box.icon, Dialogs::Icon::Information);
    }
    QCOMPARE(texts, shown);
    if (!shown.isEmpty())
        QVERIFY(f.dialogs.shown[0].question);
    auto *updater = qobject_cast<UpdateDownloadWindow *>(f.program().windows().window(WindowRegistry::Slot::Updater));
    QCOMPARE(updater != nullptr, updaterOpens);
    QCoreApplication::processEvents();
    QCOMPARE(f.packageRequests(), updaterOpens ? 1 : 0);
    if (updater) {
        // Centred on the window whose check it answers.
        const QPoint centre = updater->frameGeometry().center();
        QVERIFY(qAbs(centre.x() - window->frameGeometry().center().x()) <= 2);
        QVERIFY(qAbs(centre.y() - window->frameGeometry().center().y()) <= 2);
    }
    QCOMPARE(f.exit.calls, ends);
    if (reply == NewerReply) {
        QCOMPARE(f.program().update().serverVersion(), QStringLiteral("881069"));
        QCOMPARE(f.program().update().packageUrl(), QStringLiteral("http://dl.test/p.exe"));
    }
}

void TestUpdateCheck::theServerIsAskedOnceARun()
{
    // The reply of the run, even a failure, is the only one: windows that
    // load while it is awaited or after it came ask nothing.
    CheckFixture f;
    f.primary();
    openExplorer(f.program());
    QCoreApplication::processEvents();
    QCOMPARE(f.checks(), 1);
    f.answer({}, Reply::Failure);
    openExplorer(f.program());
    QCoreApplication::processEvents();
    QCOMPARE(f.checks(), 1);
    QVERIFY(f.dialogs.shown.isEmpty());
    QCOMPARE(f.program().update().serverVersion(), QString());

    // A newer version: one prompt, however many windows are open.
    CheckFixture g;
    g.primary();
    openExplorer(g.program());
    QCoreApplication::processEvents();
    g.answer(NewerReply);
    openExplorer(g.program());
    QCoreApplication::processEvents();
    QCOMPARE(g.checks(), 1);
    QCOMPARE(g.dialogs.shown.size(), 1);
    QCOMPARE(g.packageRequests(), 1);
}

void TestUpdateCheck::aCheckCutOffWithItsWindowIsAskedAgain()
{
    // The window that asked closes before the reply: its request goes with
    // it, and the next window to load asks again.
    CheckFixture f;
    BrowserWindow *first = openExplorer(f.program());
    QCoreApplication::processEvents();
    QCOMPARE(f.checks(), 1);
    delete first;
    QVERIFY(!f.downloads.last());
    openExplorer(f.program());
    QCoreApplication::processEvents();
    QCOMPARE(f.checks(), 2);
    f.answer(NewerReply);
    QCOMPARE(f.dialogs.shown.size(), 1);
    QCOMPARE(f.program().update().serverVersion(), QStringLiteral("881069"));
}

QTEST_MAIN(TestUpdateCheck)
#include "tst_updatecheck.moc"
