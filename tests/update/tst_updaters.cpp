// The two updater windows and their download control, over faked downloads
// and a recording launcher; signatures are the minisign tool's own.

#include "controls/Twips.h"
#include "support/BrowserFixture.h"
#include "support/FakeDownloads.h"
#include "support/FileBytes.h"
#include "support/RecordingDialogs.h"
#include "support/RecordingExit.h"
#include "support/RecordingLauncher.h"
#include "support/TempProgram.h"
#include "update/DownloadControl.h"
#include "update/UpdaterToolWindow.h"
#include "update/UpdateDownloadWindow.h"
#include "update/MinisignSigner.h"
#include "update/UpdateFiles.h"
#include "update/UpdateWindows.h"

#include <QApplication>
#include <QLabel>
#include <QtTest>

namespace {

const QString PackageUrl = QStringLiteral("http://dl.test/updates/p.exe");
const QByteArray Package = "#!/bin/sh\necho package\n";
const QByteArray Tool = "#!/bin/sh\necho tool\n";
// The names the files have in the program's folder, and the names a signature must claim for them.
const QString PackageName = QStringLiteral("Brindlemar.update.exe");
const QString ToolName = QStringLiteral("ZOduzodo.exe");

// A program in a temporary folder whose dialogs, exit, launcher and downloads are replaced by
// recorders, so a test reads what was asked, started or ended without it happening. Nothing is
// answered until the test delivers it, which lets a test look at the state between two steps.
struct Fixture {
    // Declared first and so destroyed last, after the recorders its services point to.
    TempProgram temp;
    RecordingDialogs dialogs;
    RecordingExit exit;
    RecordingLauncher launcher;
    FakeDownloads downloads;

    // The check's reply names `packageUrl` as the update.
    explicit Fixture(const MinisignSigner &signer, const QString &packageUrl = PackageUrl)
    {
        // Makes the test's own signer the one the program accepts, so what m_signer signs passes
        // the signature check and only the signed comment decides.
        qputenv("BRINDLEMAR_SIGNING_PUBLIC_KEY", signer.publicKey().toUtf8());
        qputenv("BRINDLEMAR_DOWNLOAD_SERVER", "http://dl.test");
        qputenv("BRINDLEMAR_SHORT_LINK", "http://maker.test/l/webdbrindlemar");
        PlatformServices &services = program().services();
        services.dialogs.replace(&dialogs);
        services.exit.replace(&exit);
        services.launcher.replace(&launcher);
        services.downloads.replace(&downloads);
        registerUpdateWindows(program());
        // No check runs here; the package downloader takes its address from this stored reply, so
        // it has to be set before a window opens.
        program().update().takeReply(QString(), packageUrl);
    }
    ~Fixture()
    {
        // The destructor's body runs before the members are destroyed, so the windows are gone
        // before the recorders they work with.
        deleteTopLevelWindows();
    }

    Program &program() { return temp.program(); }
    QString package() const { return temp.path(QStringLiteral("Brindlemar.update.exe")); }
    QString tool() const { return temp.path(QStringLiteral("ZOduzodo.exe")); }

    // The package downloader, or through an update command the tool's
    // window (its question answered Yes unless scripted otherwise).
    template<typename W>
    W *open(Program::Window kind)
    {
        // Both conditions count. Only a test that names UpdateDownloadWindow gets the package
        // downloader directly; open<QWidget>(Updater) goes through program().open, the update
        // command, which asks first and then shows the tool's window.
        QWidget *opened = kind == Program::Window::Updater && std::is_same_v<W, UpdateDownloadWindow>
            ? showMainUpdater(program(), nullptr)
            : program().open(kind);
        QCoreApplication::processEvents(); // the load runs once shown
        // Null when no window was opened, as after the answer No, and also when the window is of
        // another type than W.
        return qobject_cast<W *>(opened);
    }

    static QString label(QWidget *window)
    {
        return window->findChild<QLabel *>(QStringLiteral("LBL_UPDATE"))->text();
    }

    // Lets deferred steps run.
    static void settle()
    {
        // Handling one event may queue the next step, so a single pass could stop halfway, for
        // instance between a saved package and the request for its signature.
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }
};

// What the faked server does in a row. Empty is a download that completes with no bytes, unlike
// Failure, which reports an error.
enum class Step { Progress, UnknownSize, Failure, Empty, Body };

} // namespace

Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(Dialogs::Answer)

class TestUpdaters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void windowsLookAsDesigned_data();
    void windowsLookAsDesigned();
    void theLabelFollowsTheDownload_data();
    void theLabelFollowsTheDownload();
    void aDownloadThatCannotStartWarns_data();
    void aDownloadThatCannotStartWarns();
    void aCompletedPackageStartsOnceVerified();
    void aFileStartsOnlyAsWhatItIsSignedAs_data();
    void aFileStartsOnlyAsWhatItIsSignedAs();
    void theToolWindowFetchesOrStartsTheTool_data();
    void theToolWindowFetchesOrStartsTheTool();
    void aToolDownloadStartsAPackageLyingReady();
    void bothUpdateCommandsAskThenWriteTheConfiguration_data();
    void bothUpdateCommandsAskThenWriteTheConfiguration();
    void signaturesLieBesideTheirFiles_data();
    void signaturesLieBesideTheirFiles();

private:
    // Shared by the tests; each Fixture is built with it and publishes its public key.
    MinisignSigner m_signer;
};

void TestUpdaters::initTestCase()
{
    // QtTest runs no test function once initTestCase fails, so a missing tool is reported once,
    // with its remedy, and not as a string of failed signature checks.
    QVERIFY2(m_signer.isReady(), "minisign is missing: run scripts/install-deps.sh");
    // Sizes with a decimal point.
    QLocale::setDefault(QLocale::c());
}

void TestUpdaters::windowsLookAsDesigned_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    // In twips, 1440 to the inch. At 96 dots per inch 15 twips make a pixel, so 7875 by 735
    // becomes 525 by 49 pixels.
    QTest::addColumn<QSize>("clientUnits");
    QTest::newRow("MainUpdater") << int(Program::Window::Updater) << "MainUpdater"
                                 << "Brindlemar 8 Updater" << QSize(7875, 735);
    QTest::newRow("KX_UPDATER") << int(Program::Window::UpdaterTool) << "KX_UPDATER"
                                << "Brindlemar 8 ~ Update" << QSize(7635, 765);
}

void TestUpdaters::windowsLookAsDesigned()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QSize, clientUnits);
    Fixture f(m_signer);
    // The cast gives both branches a common type, QWidget *, which the conditional operator cannot
    // find between two sibling classes.
    QWidget *window = kind == int(Program::Window::Updater)
        ? static_cast<QWidget *>(f.open<UpdateDownloadWindow>(Program::Window::Updater))
        : f.open<UpdaterToolWindow>(Program::Window::UpdaterTool);
    QVERIFY(window);
    QCOMPARE(window->objectName(), name);
    QCOMPARE(window->windowTitle(), caption);
    QCOMPARE(window->size(), Twips::toPixels(window, clientUnits));
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QVERIFY(!(window->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    // Closing destroys the window, so a pointer to it must not be used after that.
    QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(!window->windowIcon().isNull());

    auto *label = window->findChild<QLabel *>(QStringLiteral("LBL_UPDATE"));
    // The opening text stays because the fake has not answered yet.
    QCOMPARE(label->text(), QStringLiteral(" Waiting server response..."));
    QCOMPARE(label->pos(), Twips::toPixels(window, QRect(840, 240, 0, 0)).topLeft());
    QVERIFY(window->rect().contains(label->geometry()));
    auto *control = window->findChild<DownloadControl *>(QStringLiteral("CTL_DOWNUPDATE1"));
    QVERIFY(control && control->isHidden());
    // One window of each kind.
    QCOMPARE(kind == int(Program::Window::Updater) ? showMainUpdater(f.program(), nullptr)
                                                    : f.program().open(Program::Window::UpdaterTool),
             window);
}

void TestUpdaters::theLabelFollowsTheDownload_data()
{
    using Failure = Download::Failure;
    QTest::addColumn<Step>("step");
    QTest::addColumn<Failure>("failure"); // how a Step::Failure fails
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("fileKept");
    // 524288 of 2097152 bytes: divided by 1024 that is 512.00 KB, the total is 2.00 MB, and the
    // quotient is 25%.
    QTest::newRow("progress") << Step::Progress << Failure::NetworkError
                              << " FileSize : 512.00 KB to 2.00 MB with progress , 25% complete."
                              << false;
    // A total of -1 means that the size is unknown, so there is no percentage to show and the
    // waiting text stays.
    QTest::newRow("a size not announced") << Step::UnknownSize << Failure::NetworkError
                                          << " Waiting server response..." << false;
    QTest::newRow("no network") << Step::Failure << Failure::NetworkError
                                << "Sorry the connection to the server failed.." << false;
    QTest::newRow("a server error") << Step::Failure << Failure::ServerError
                                    << "Sorry server returned error.." << false;
    QTest::newRow("a refused redirect")
        << Step::Failure << Failure::RedirectRefused
        << "Sorry the download was sent on to an address not followed.." << false;
    QTest::newRow("over the size cap") << Step::Failure << Failure::TooLarge
                                       << "Sorry the download is larger than the 256.00 MB allowed.."
                                       << false;
    QTest::newRow("stalled") << Step::Failure << Failure::Stalled
                             << "Sorry the server stopped sending the download.." << false;
    QTest::newRow("not saved") << Step::Failure << Failure::NotSaved
                               << "Sorry the download could not be saved.." << false;
    // Zero bytes arrive as a completed download, yet they are reported like a server error and no
    // empty file is kept.
    QTest::newRow("zero bytes") << Step::Empty << Failure::NetworkError
                                << "Sorry server returned error.." << false;
    QTest::newRow("completed") << Step::Body << Failure::NetworkError << "Completed.." << true;
}

void TestUpdaters::theLabelFollowsTheDownload()
{
    QFETCH(Step, step);
    QFETCH(Download::Failure, failure);
    QFETCH(QString, label);
    QFETCH(bool, fileKept);
    Fixture f(m_signer);
    auto *window = f.open<UpdateDownloadWindow>(Program::Window::Updater);
    // Opening the window is enough to start the one request; no further call is needed.
    QCOMPARE(f.downloads.requested, QList<QUrl>{QUrl(PackageUrl)});
    FakeDownload *download = f.downloads.last();
    QCOMPARE(download->path, f.package());
    // 256 shifted left by 20 is 268435456 bytes, the 256.00 MB named in the message for a download
    // over the cap.
    QCOMPARE(download->maxBytes, qint64(256) << 20);

    switch (step) {
    case Step::Progress: download->deliverProgress(524288, 2097152); break;
    case Step::UnknownSize: download->deliverProgress(5000, -1); break;
    case Step::Failure: download->deliverFailure(QStringLiteral("why"), failure); break;
    case Step::Empty: download->deliverBody({}); break;
    case Step::Body: download->deliverBody(Package); break;
    }
    // There is no settle() before this, so the label has to change during the delivery itself. For
    // a completed body this also catches the state before the deferred signature step replaces it
    // or ends the program.
    QCOMPARE(Fixture::label(window), label);
    // Whole within the small window.
    QVERIFY(window->rect().contains(window->findChild<QLabel *>(QStringLiteral("LBL_UPDATE"))->geometry()));
    QCOMPARE(QFile::exists(f.package()), fileKept);
    // Only a completed download ends the program, once its package is dealt with.
    QCOMPARE(f.exit.calls, 0);
    QVERIFY(f.dialogs.shown.isEmpty());
}

void TestUpdaters::aDownloadThatCannotStartWarns_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("description");
    QTest::newRow("no address") << "" << "The server named no address to download.";
    // The scheme is checked before anything is requested: the list of requests stays empty, and
    // the message quotes the address.
    QTest::newRow("a file") << "file:///etc/passwd"
                            << "Only http and https addresses can be downloaded, not \"file:///etc/passwd\".";
    QTest::newRow("ftp") << "ftp://dl.test/p.exe"
                         << "Only http and https addresses can be downloaded, not \"ftp://dl.test/p.exe\".";
}

void TestUpdaters::aDownloadThatCannotStartWarns()
{
    QFETCH(QString, address);
    QFETCH(QString, description);
    Fixture f(m_signer, address);
    auto *window = f.open<UpdateDownloadWindow>(Program::Window::Updater);
    QVERIFY(f.downloads.requested.isEmpty());
    QCOMPARE(f.dialogs.shown.size(), 1);
    QCOMPARE(f.dialogs.shown[0].caption, QStringLiteral("Warning"));
    QCOMPARE(f.dialogs.shown[0].icon, Dialogs::Icon::Critical);
    QCOMPARE(f.dialogs.shown[0].text,
             "301:Error in call to BeginDownload().\r\n\r\nError Description: " + description);
    // A refused address is told by the dialog alone: the label keeps its waiting text and the
    // program runs on.
    QCOMPARE(Fixture::label(window), QStringLiteral(" Waiting server response..."));
    QCOMPARE(f.exit.calls, 0);
}

// Follows a package all the way: its body is saved, the signature is requested from the same
// address with .minisig added, the file is made executable and started, and the program ends. Each
// delivery is followed by settle() because the next step is deferred.
void TestUpdaters::aCompletedPackageStartsOnceVerified()
{
    Fixture f(m_signer);
    f.open<UpdateDownloadWindow>(Program::Window::Updater);
    f.downloads.last()->deliverBody(Package);
    Fixture::settle();
    // Nothing starts before the signature is in.
    QCOMPARE(f.downloads.requested.last(), QUrl(PackageUrl + ".minisig"));
    QVERIFY(f.launcher.started.isEmpty());
    QCOMPARE(f.exit.calls, 0);
    // The saved file gets its execute permission only after the signature has passed, as the
    // second half of the test shows.
    QVERIFY(!(QFile::permissions(f.package()) & QFileDevice::ExeOwner));

    f.downloads.last()->deliverBody(m_signer.sign(Package, MinisignSigner::claim(PackageName)));
    Fixture::settle();
    QCOMPARE(f.launcher.started.size(), 1);
    QCOMPARE(f.launcher.started[0].program, f.package());
    QCOMPARE(f.launcher.started[0].arguments, QStringList());
    // The package starts in the program's own folder and without arguments.
    QCOMPARE(f.launcher.started[0].workingFolder, f.temp.folder());
    QVERIFY(QFile::permissions(f.package()) & QFileDevice::ExeOwner);
    QCOMPARE(f.exit.calls, 1);
    QVERIFY(f.dialogs.shown.isEmpty());
}

// In each row the signature itself matches the content; what varies is the comment signed with it,
// whose file: and version: fields say what the content was signed as. A file starts when the name
// is its own and the version is not older than the running 8.8.1068.
void TestUpdaters::aFileStartsOnlyAsWhatItIsSignedAs_data()
{
    QTest::addColumn<bool>("tool");       // the updater tool, else the update package
    QTest::addColumn<QString>("comment"); // signed in; empty: minisign's own
    QTest::addColumn<QString>("why");     // why it is refused; empty: it starts

    const auto package = [](const char *version) { return MinisignSigner::claim(PackageName, version); };
    QTest::newRow("this version") << false << package("8.8.1068") << "";
    QTest::newRow("a newer revision") << false << package("8.8.1069") << "";
    // Versions are compared part by part as numbers: 10 is greater than 8, so 8.10.0 is newer,
    // although its joined digits 8100 are fewer than those of 881068.
    QTest::newRow("a newer minor version of fewer digits") << false << package("8.10.0") << "";
    // The second part already decides, 9 against 8, so the missing third part does no harm.
    QTest::newRow("a newer version of two parts") << false << package("8.9") << "";
    // Fields may be separated by tabs, unknown ones are passed over, and a version of a single
    // part is enough: 9 is above 8.
    QTest::newRow("beside minisign's own fields")
        << false << "timestamp:1700000000\tfile:Brindlemar.update.exe\tversion:9\thashed" << "";
    // Here the fields come in the other order, separated by a space, and the file name matches
    // without regard to case.
    QTest::newRow("the tool, as the servers spell it") << true << "version:8.8.1068 file:ZODUZODO.EXE"
                                                       << "";

    QTest::newRow("an older revision") << false << package("8.8.1067")
                                       << "it is version 8.8.1067, older than the version running, 8.8.1068.";
    // Joined, the digits would give 8799999, more than 881068; by parts, 7 is below 8 and the
    // package is refused.
    QTest::newRow("older, though more digits without the dots")
        << false << package("8.7.99999")
        << "it is version 8.7.99999, older than the version running, 8.8.1068.";
    // A valid signature is not enough: without the name check, one signed file could be passed off
    // as the other.
    QTest::newRow("the tool put up as the package")
        << false << MinisignSigner::claim(ToolName)
        << "its signature was made for ZOduzodo.exe, not for this file.";
    QTest::newRow("the package put up as the tool")
        << true << package("8.8.1069")
        << "its signature was made for Brindlemar.update.exe, not for this file.";
    // minisign's own comment names the file it signed, here payload. It has no version either, so
    // this message shows that the name is examined first.
    QTest::newRow("minisign's own comment") << false << ""
                                            << "its signature was made for payload, not for this file.";
    QTest::newRow("no file") << false << "version:8.8.1069" << "its signature names no file it was made for.";
    // Two names count as none, even though the first one is right.
    QTest::newRow("two files") << false << "file:Brindlemar.update.exe file:ZOduzodo.exe version:8.8.1069"
                               << "its signature names no file it was made for.";
    QTest::newRow("no version") << false << "file:Brindlemar.update.exe" << "its signature names no version.";
    // One part that is no number spoils the whole version; it is not read as 8.8.
    QTest::newRow("not a version") << false << "file:Brindlemar.update.exe version:8.8.x"
                                   << "its signature names no version.";
}

void TestUpdaters::aFileStartsOnlyAsWhatItIsSignedAs()
{
    QFETCH(bool, tool);
    QFETCH(QString, comment);
    QFETCH(QString, why);
    Fixture f(m_signer);
    const QByteArray content = tool ? Tool : Package;
    const QString file = tool ? f.tool() : f.package();
    QWidget *window = nullptr;
    // The tool has to lie in the folder before its window opens, or the window would download the
    // tool instead of asking for its signature. The package takes the other way and arrives as a
    // download.
    if (tool) {
        writeBytes(file, content);
        window = f.open<UpdaterToolWindow>(Program::Window::UpdaterTool);
    } else {
        window = f.open<UpdateDownloadWindow>(Program::Window::Updater);
        f.downloads.last()->deliverBody(content);
        Fixture::settle();
    }
    // Both ways must have come to the same point, waiting for a signature, or the delivery below
    // would answer the wrong request.
    QVERIFY(f.downloads.last()->url().path().endsWith(u".minisig"));
    f.downloads.last()->deliverBody(m_signer.sign(content, comment));
    Fixture::settle();

    // The program ends exactly once in either case, whether the file was started or refused.
    QCOMPARE(f.exit.calls, 1);
    // The tool's window is opened by an update command, which asks first.
    QStringList messages;
    for (const RecordingDialogs::Shown &shown : f.dialogs.shown) {
        if (!shown.question)
            messages.append(shown.text);
    }
    if (why.isEmpty()) {
        QCOMPARE(f.launcher.started.size(), 1);
        QCOMPARE(f.launcher.started[0].program, file);
        QCOMPARE(messages, QStringList());
        return;
    }
    QVERIFY(f.launcher.started.isEmpty());
    // A refused file is deleted, so a later update command cannot find it lying ready.
    QVERIFY(!QFile::exists(file));
    QCOMPARE(Fixture::label(window), QStringLiteral("Sorry the update was not started.."));
    QCOMPARE(messages, QStringList{QStringLiteral("ERROR : %1 was not started and has been deleted: %2 "
                                                    "Brindlemar 8 closes now.")
                                     .arg(UpdateFiles::fileName(file), why)});
}

void TestUpdaters::theToolWindowFetchesOrStartsTheTool_data()
{
    QTest::addColumn<bool>("toolPresent");
    QTest::addColumn<QString>("chosen"); // the updater download address; empty: not chosen
    QTest::addColumn<QString>("expectedAddress");
    QTest::newRow("absent, the default server")
        << false << "" << "http://dl.test/download/ZODUZODO.EXE";
    QTest::newRow("absent, the mirror") << false << "http://mirror.test/m/ZODUZODO.EXE"
                                        << "http://mirror.test/m/ZODUZODO.EXE";
    // With the tool present the address is not fetched itself; the test adds .minisig to it and
    // expects only that request.
    QTest::newRow("present") << true << "" << "http://dl.test/download/ZODUZODO.EXE";
    QTest::newRow("present, the mirror") << true << "http://mirror.test/m/ZODUZODO.EXE"
                                         << "http://mirror.test/m/ZODUZODO.EXE";
}

void TestUpdaters::theToolWindowFetchesOrStartsTheTool()
{
    QFETCH(bool, toolPresent);
    QFETCH(QString, chosen);
    QFETCH(QString, expectedAddress);
    Fixture f(m_signer);
    // Set before the window opens, since the address is used as it loads. Left empty, it is filled
    // with the default address, which the test reads back below.
    f.program().update().setUpdaterDownloadUrl(chosen);
    if (toolPresent)
        writeBytes(f.tool(), Tool);
    f.open<UpdaterToolWindow>(Program::Window::UpdaterTool);

    if (!toolPresent) {
        QCOMPARE(f.downloads.requested, QList<QUrl>{QUrl(expectedAddress)});
        QCOMPARE(f.downloads.last()->path, f.tool());
        QCOMPARE(f.program().update().updaterDownloadUrl(), expectedAddress);
        // Downloaded, the tool is not started: the program ends, and the
        // next update command finds it.
        f.downloads.last()->deliverBody(Tool);
        Fixture::settle();
        QVERIFY(f.launcher.started.isEmpty());
        QCOMPARE(readBytes(f.tool()), Tool);
        QCOMPARE(f.exit.calls, 1);
        return;
    }
    // Present, it is never downloaded; its signature is fetched and checked.
    QCOMPARE(f.downloads.requested, QList<QUrl>{QUrl(expectedAddress + ".minisig")});
    f.downloads.last()->deliverBody(m_signer.sign(Tool, MinisignSigner::claim(ToolName)));
    Fixture::settle();
    QCOMPARE(f.launcher.started.size(), 1);
    QCOMPARE(f.launcher.started[0].program, f.tool());
    QCOMPARE(f.exit.calls, 1);
}

// When a tool download ends and a package already lies in the folder, the package is checked and
// started before the program ends. The tool just downloaded is not started.
void TestUpdaters::aToolDownloadStartsAPackageLyingReady()
{
    Fixture f(m_signer);
    writeBytes(f.package(), Package);
    f.open<UpdaterToolWindow>(Program::Window::UpdaterTool);
    f.downloads.last()->deliverBody(Tool);
    Fixture::settle();
    // The signature is looked for beside the package's address from the stored reply, not beside
    // the tool's.
    QCOMPARE(f.downloads.requested.last(), QUrl(PackageUrl + ".minisig"));
    f.downloads.last()->deliverBody(m_signer.sign(Package, MinisignSigner::claim(PackageName)));
    Fixture::settle();
    QCOMPARE(f.launcher.started.size(), 1);
    QCOMPARE(f.launcher.started[0].program, f.package());
    QCOMPARE(f.exit.calls, 1);
}

void TestUpdaters::bothUpdateCommandsAskThenWriteTheConfiguration_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<Dialogs::Answer>("answer");
    // Both commands go through the same steps: even the one for Updater, once answered Yes, shows
    // the tool's window and not the package downloader.
    for (const auto &[name, kind] : {std::pair{"Get Update", Program::Window::Updater},
                                     std::pair{"Download", Program::Window::UpdaterTool}}) {
        QTest::newRow(QByteArray(name) + ", Yes") << int(kind) << Dialogs::Answer::Yes;
        QTest::newRow(QByteArray(name) + ", No") << int(kind) << Dialogs::Answer::No;
    }
}

void TestUpdaters::bothUpdateCommandsAskThenWriteTheConfiguration()
{
    QFETCH(int, kind);
    QFETCH(Dialogs::Answer, answer);
    Fixture f(m_signer);
    f.dialogs.answers = {answer};
    writeBytes(f.tool(), Tool); // it would start the tool: the file is written before
    QWidget *window = f.open<QWidget>(Program::Window(kind));

    QCOMPARE(f.dialogs.shown.size(), 1);
    QCOMPARE(f.dialogs.shown[0].text, QStringLiteral("Proceed with download update ?"));
    QCOMPARE(f.dialogs.shown[0].caption, QStringLiteral("Brindlemar 8 Update"));
    QCOMPARE(f.dialogs.shown[0].icon, Dialogs::Icon::None);
    const QString config = f.temp.path(QStringLiteral("UPDATE.CFG"));
    // No leaves nothing behind: no window, no configuration file and no request.
    if (answer == Dialogs::Answer::No) {
        QVERIFY(!window);
        QVERIFY(!QFile::exists(config));
        QVERIFY(f.downloads.requested.isEmpty());
        return;
    }
    QVERIFY(qobject_cast<UpdaterToolWindow *>(window));
    const QByteArray written = readBytes(config);
    // Only the first line is compared, built from the short link set in the fixture. On a mismatch
    // QVERIFY2 prints the text that was written.
    QVERIFY2(written.startsWith("http://maker.test/l/webdbrindlemar|brindlemar.EXE\r\n"), written);
}

void TestUpdaters::signaturesLieBesideTheirFiles_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("signature");
    QTest::newRow("a file") << "http://dl.test/download/ZODUZODO.EXE"
                            << "http://dl.test/download/ZODUZODO.EXE.minisig";
    // The suffix belongs to the path. At the end of the whole address it would change the value of
    // file and leave the path as it was.
    QTest::newRow("a query stays a query") << "https://dl.test/get?file=p.exe"
                                           << "https://dl.test/get.minisig?file=p.exe";
    // A fragment is dropped; it is never part of what is sent to a server.
    QTest::newRow("no fragment") << "http://dl.test/p.exe#top" << "http://dl.test/p.exe.minisig";
    // An empty address stays empty and does not become a bare .minisig.
    QTest::newRow("no address") << "" << "";
}

void TestUpdaters::signaturesLieBesideTheirFiles()
{
    QFETCH(QString, address);
    QFETCH(QString, signature);
    QCOMPARE(UpdateFiles::signatureUrl(address).toString(), signature);
}

// These tests show widgets and therefore need the QApplication this macro creates; a guiless main
// would not do.
QTEST_MAIN(TestUpdaters)
#include "tst_updaters.moc"
