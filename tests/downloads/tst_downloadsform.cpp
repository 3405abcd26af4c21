// The downloads window over downloads a test drives: what each row shows,
// which commands the chosen one allows, and what they hand to the desktop.
#include "downloads/DownloadsForm.h"
#include "downloads/DownloadsWindows.h"
#include "platform/net/FileDownloads.h"
#include "support/RecordingDialogs.h"
#include "support/RecordingOpener.h"
#include "support/ScriptedFileDownload.h"
#include "support/TempProgram.h"

#include <QHeaderView>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

namespace {

// A program of its own for each test, with recorders in place of the message boxes and the desktop
// opener. Members are destroyed in reverse order, so the recorders go before the program does, and
// the destructor has to take them out of its services first. The form is held by a QPointer: a
// window that has already deleted itself leaves null there, and deleting null does nothing.
struct Fixture {
    Fixture()
    {
        program().services().dialogs.replace(&dialogs);
        program().services().opener.replace(&opener);
    }
    ~Fixture()
    {
        delete form.data();
        program().services().dialogs.replace(nullptr);
        program().services().opener.replace(nullptr);
    }

    Program &program() { return temp.program(); }
    FileDownloadList &list() { return program().services().fileDownloads; }
    // Puts a download into the program's own list, the one the form shows, so it works before
    // open() as well as after. The path serves for both the address and the target file, which
    // lets a test tell rows apart by file name.
    ScriptedFileDownload *add(const QString &path)
    {
        auto *download = new ScriptedFileDownload(QUrl(QStringLiteral("http://127.0.0.1/") + path),
                                                  QStringLiteral("/home/u/Downloads/") + path);
        list().add(download);
        return download;
    }
    DownloadsForm *open()
    {
        form = new DownloadsForm(program());
        return form;
    }
    QTreeWidgetItem *row(int i) const { return form->list()->topLevelItem(i); }
    // The progress bar is a widget set into column 2 of the row, so this needs an open form and a
    // row that exists.
    QProgressBar *bar(int i) const
    {
        return qobject_cast<QProgressBar *>(form->list()->itemWidget(row(i), 2));
    }

    TempProgram temp;
    RecordingDialogs dialogs;
    RecordingOpener opener;
    QPointer<DownloadsForm> form;
};

// The data tables carry these as int, since the enum is not declared as a meta-type, and the tests
// cast them back.
enum class End { Running, RunningUnsized, RunningSizeZero, Completed, CompletedUnsized, Cancelled, Failed };

// Drives a download to the wanted state through the same steps a real one would take. Progress is
// reported before the end, so an ended download still has a received size for its row to show.
void bring(ScriptedFileDownload *download, End end)
{
    switch (end) {
    case End::Running: download->progress(3 * 1024 * 1024, 12 * 1024 * 1024); break;
    // A total of -1 and the total of 0 in the next case both mean that the size is not known.
    case End::RunningUnsized: download->progress(1536, -1); break;
    // The engine's word for a size it does not know.
    case End::RunningSizeZero: download->progress(1536, 0); break;
    case End::CompletedUnsized:
        download->progress(2048, 0);
        download->completeAt(download->path());
        break;
    case End::Completed:
        download->progress(2048, 2048);
        download->completeAt(download->path());
        break;
    case End::Cancelled:
        download->progress(1024, 2048);
        download->cancel();
        break;
    case End::Failed:
        download->progress(1024, 2048);
        download->fail(QStringLiteral("the disk is full"));
        break;
    }
}

} // namespace

class TestDownloadsForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowsShowEachDownload_data();
    void rowsShowEachDownload();
    void commandsFollowTheChosenDownload_data();
    void commandsFollowTheChosenDownload();
    void aFailedHandOverIsTold();
    void aLongReasonFitsItsCell();
    void newDownloadsJoinAndClearListForgetsEnded();
    void aDownloadBringsUpTheWindowWithoutTheFocus();
    void theWindowOpensOverItsOwner_data();
    void theWindowOpensOverItsOwner();
};

// Sizes count in steps of 1024, so 1536 bytes read "1.5 kB". Known totals give a percentage, 3 of
// 12 MB being 25. A completed download fills its bar even when its size was never known, while a
// cancelled or failed one goes back to 0 although half had arrived.
void TestDownloadsForm::rowsShowEachDownload_data()
{
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("size");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("maximum"); // 0: the bar only shows that it runs
    QTest::addColumn<QString>("format");

    QTest::newRow("running") << int(End::Running) << "3.0 MB of 12.0 MB" << 25 << 100 << "%p %";
    QTest::newRow("running, size unknown") << int(End::RunningUnsized) << "1.5 kB" << 0 << 0 << "%p %";
    QTest::newRow("running, size given as 0") << int(End::RunningSizeZero) << "1.5 kB" << 0 << 0 << "%p %";
    QTest::newRow("completed") << int(End::Completed) << "2.0 kB" << 100 << 100 << "Completed";
    QTest::newRow("completed, size unknown") << int(End::CompletedUnsized) << "2.0 kB" << 100 << 100 << "Completed";
    QTest::newRow("cancelled") << int(End::Cancelled) << "1.0 kB" << 0 << 100 << "Cancelled";
    QTest::newRow("failed") << int(End::Failed) << "1.0 kB" << 0 << 100 << "Failed: the disk is full";
}

void TestDownloadsForm::rowsShowEachDownload()
{
    QFETCH(int, end);
    QFETCH(QString, size);
    QFETCH(int, value);
    QFETCH(int, maximum);
    QFETCH(QString, format);

    // The first download is never driven; it is there to show that progress lands in the second
    // row and that rows keep the order in which downloads were added.
    Fixture f;
    f.add(QStringLiteral("earlier.zip"));
    ScriptedFileDownload *download = f.add(QStringLiteral("report.pdf"));
    f.open();
    // The row follows the download as it goes, not only as it was.
    bring(download, End(end));

    QCOMPARE(f.form->list()->topLevelItemCount(), 2);
    QCOMPARE(f.row(0)->text(0), QStringLiteral("earlier.zip"));
    QCOMPARE(f.row(1)->text(0), QStringLiteral("report.pdf"));
    QCOMPARE(f.row(1)->toolTip(0), QStringLiteral("/home/u/Downloads/report.pdf"));
    QCOMPARE(f.row(1)->text(1), size);
    // A QProgressBar that was reset reports -1, one below its minimum. That is an empty bar too,
    // so it counts as 0 here.
    QCOMPARE(f.bar(1)->value() == -1 ? 0 : f.bar(1)->value(), value);
    QCOMPARE(f.bar(1)->maximum(), maximum);
    QCOMPARE(f.bar(1)->format(), format);
    QCOMPARE(f.form->windowTitle(), QStringLiteral("Brindlemar 8 - Downloads"));
}

// Opening needs a completed file and cancelling needs a running download, so a cancelled or failed
// one allows neither.
void TestDownloadsForm::commandsFollowTheChosenDownload_data()
{
    QTest::addColumn<int>("end");
    QTest::addColumn<bool>("opens");   // open and show in folder
    QTest::addColumn<bool>("cancels");

    QTest::newRow("running") << int(End::Running) << false << true;
    QTest::newRow("completed") << int(End::Completed) << true << false;
    QTest::newRow("cancelled") << int(End::Cancelled) << false << false;
    QTest::newRow("failed") << int(End::Failed) << false << false;
}

void TestDownloadsForm::commandsFollowTheChosenDownload()
{
    QFETCH(int, end);
    QFETCH(bool, opens);
    QFETCH(bool, cancels);

    Fixture f;
    ScriptedFileDownload *other = f.add(QStringLiteral("other.bin"));
    ScriptedFileDownload *download = f.add(QStringLiteral("file.tar.gz"));
    // The state is reached before the window opens, so the buttons must come out right from the
    // download as it stands, without a signal arriving later.
    bring(download, End(end));
    f.open();
    f.form->choose(download);
    QCOMPARE(f.form->chosen(), download);

    QCOMPARE(f.form->openButton()->isEnabled(), opens);
    QCOMPARE(f.form->showInFolderButton()->isEnabled(), opens);
    QCOMPARE(f.form->cancelButton()->isEnabled(), cancels);

    // The commands do what their buttons allow, and nothing else.
    const int cancelsBefore = download->cancels;
    // The commands are called directly, past their buttons, so each has to check the state of the
    // download itself and do nothing when it is not allowed.
    f.form->openChosen();
    f.form->showChosenInFolder();
    f.form->cancelChosen();
    if (opens) {
        QCOMPARE(f.opener.opened.size(), 2);
        QCOMPARE(f.opener.opened[0].kind, RecordingOpener::Kind::File);
        QCOMPARE(f.opener.opened[0].target, QStringLiteral("/home/u/Downloads/file.tar.gz"));
        QCOMPARE(f.opener.opened[1].kind, RecordingOpener::Kind::Folder);
        // Showing in the folder hands over the folder that holds the file, not the file.
        QCOMPARE(f.opener.opened[1].target, QStringLiteral("/home/u/Downloads"));
    } else {
        QVERIFY(f.opener.opened.isEmpty());
    }
    // bring() has already cancelled the download in the cancelled row, so only the growth of the
    // count is compared.
    QCOMPARE(download->cancels - cancelsBefore, cancels ? 1 : 0);
    QCOMPARE(other->cancels, 0);
    // A cancelled download can be neither cancelled again nor opened.
    QCOMPARE(f.form->cancelButton()->isEnabled(), false);
    // A command that is not allowed stays silent: it neither acts nor shows a message.
    QVERIFY(f.dialogs.shown.isEmpty());
}

// A reason too long for its cell is cut and ends in an ellipsis, while the tool tips of both the
// bar and the cell keep the whole text. The reason holds a percent sign on purpose, as
// QProgressBar gives that sign a meaning in its format.
void TestDownloadsForm::aLongReasonFitsItsCell()
{
    Fixture f;
    ScriptedFileDownload *download = f.add(QStringLiteral("broken.bin"));
    f.open();
    const QString reason = QStringLiteral("the server did not send the whole file, 30 % of it");
    download->fail(reason);
    const QString whole = QStringLiteral("Failed: ") + reason;
    QProgressBar *bar = f.bar(0);
    QVERIFY(bar->format().startsWith(QStringLiteral("Failed: the")));
    QVERIFY(bar->format().endsWith(QChar(0x2026)));
    // text() is what the bar draws once the placeholders of the format are filled in, so this is
    // the string whose width must stay below that of the column.
    QVERIFY(bar->fontMetrics().horizontalAdvance(bar->text())
            < f.form->list()->header()->sectionSize(2));
    QCOMPARE(bar->toolTip(), whole);
    QCOMPARE(f.row(0)->toolTip(2), whole);
}

void TestDownloadsForm::aFailedHandOverIsTold()
{
    Fixture f;
    ScriptedFileDownload *download = f.add(QStringLiteral("notes.odt"));
    bring(download, End::Completed);
    // From here on the opener reports that the desktop took nothing, and each of the two commands
    // must then tell the user so.
    f.opener.handedOver = false;
    f.open();
    f.form->choose(download);
    f.form->openChosen();
    f.form->showChosenInFolder();
    QCOMPARE(f.dialogs.shown.size(), 2);
    // The first message names the file and the second only its folder, matching what each command
    // tried to hand over.
    QCOMPARE(f.dialogs.shown[0].text,
             QStringLiteral("ERROR : No program of the desktop opened /home/u/Downloads/notes.odt."));
    QCOMPARE(f.dialogs.shown[1].text,
             QStringLiteral("ERROR : The folder /home/u/Downloads could not be shown."));
    QCOMPARE(f.dialogs.shown[0].caption, QStringLiteral("Brindlemar 8"));
}

void TestDownloadsForm::newDownloadsJoinAndClearListForgetsEnded()
{
    Fixture f;
    // This download has ended before the window exists, so the list must show downloads that were
    // there already as well as those that join later.
    bring(f.add(QStringLiteral("done.bin")), End::Completed);
    ScriptedFileDownload *running = f.add(QStringLiteral("running.bin"));
    f.open();
    QCOMPARE(f.form->chosen(), running); // the newest

    ScriptedFileDownload *later = f.add(QStringLiteral("later.bin"));
    QCOMPARE(f.form->list()->topLevelItemCount(), 3);
    QCOMPARE(f.row(2)->text(0), QStringLiteral("later.bin"));
    // A new download takes over the choice, though another was chosen and still running.
    QCOMPARE(f.form->chosen(), later);

    bring(later, End::Failed);
    // Clearing drops the completed and the failed download and keeps the running one. Both the
    // rows and the program's list are checked, since removing only the rows would leave the two
    // out of step.
    f.form->clearButton()->click();
    QCOMPARE(f.form->list()->topLevelItemCount(), 1);
    QCOMPARE(f.row(0)->text(0), QStringLiteral("running.bin"));
    QCOMPARE(f.list().downloads(), QList<FileDownload *>{running});
}

void TestDownloadsForm::aDownloadBringsUpTheWindowWithoutTheFocus()
{
    Fixture f;
    // Registering makes the window known to the program and ties it to the download list, so it
    // has to come before the first add(). The window is not opened by this; the first download
    // does that.
    registerDownloadsWindows(f.program());
    QVERIFY(f.program().canOpen(Program::Window::Downloads));
    QVERIFY(!f.program().windows().isOpen(WindowRegistry::Slot::Downloads));

    f.add(QStringLiteral("first.bin"));
    auto *shown = f.program().windows().windowAs<DownloadsForm>(WindowRegistry::Slot::Downloads);
    QVERIFY(shown);
    // The program opened this window, not open(), so the fixture is told of it; its helpers and
    // its clean-up work through this pointer.
    f.form = shown;
    QVERIFY(shown->isVisible());
    // With this attribute Qt shows the window without making it active, so a download that starts
    // does not take the keyboard from what the user is typing in.
    QVERIFY(shown->testAttribute(Qt::WA_ShowWithoutActivating));
    QCOMPARE(shown->list()->topLevelItemCount(), 1);

    // One window, however many downloads; the opener shows that one.
    f.add(QStringLiteral("second.bin"));
    QCOMPARE(f.program().windows().window(WindowRegistry::Slot::Downloads), shown);
    QCOMPARE(shown->list()->topLevelItemCount(), 2);
    QCOMPARE(f.program().open(Program::Window::Downloads), shown);

    // Esc closes it, as every tool window of the program.
    QPointer<DownloadsForm> open = shown;
    // The key goes to the list, where the focus would be in use, so Esc must work from inside a
    // child and not only on the window itself.
    shown->list()->setFocus();
    QTest::keyClick(shown->list(), Qt::Key_Escape);
    // The window goes away through the event loop, so the test waits until the QPointer turns
    // null. The plain pointer to it must not be used after this.
    QTRY_VERIFY(!open);
    f.form = nullptr;
}

// The window is centred on its owner and then pushed back onto the screen. QRect::center() rounds
// down, so an owner from 100 to 899 has its centre at 499, and 499 - 310 = 189.
void TestDownloadsForm::theWindowOpensOverItsOwner_data()
{
    QTest::addColumn<QRect>("owner");
    QTest::addColumn<QPoint>("place");

    // On a screen of 1280 x 1024, a window of 620 x 320.
    QTest::newRow("centred on its owner") << QRect(100, 100, 800, 600) << QPoint(189, 239);
    // A null owner rectangle stands for no owner, and the centre of the screen is taken: 639 - 310
    // = 329 and 511 - 160 = 351.
    QTest::newRow("no owner: the screen") << QRect() << QPoint(329, 351);
    // Centring would put the left edge at 1089, so it is held at 1280 - 620 = 660, and the top
    // likewise at 1024 - 320 = 704.
    QTest::newRow("owner off the right edge") << QRect(1000, 900, 800, 600) << QPoint(660, 704);
    QTest::newRow("owner off the top left") << QRect(-700, -500, 800, 600) << QPoint(0, 0);
}

void TestDownloadsForm::theWindowOpensOverItsOwner()
{
    QFETCH(QRect, owner);
    QFETCH(QPoint, place);
    // The rule works on plain rectangles, so it is tested without opening a window and does not
    // depend on the real screen.
    QCOMPARE(downloadsWindowPlace(owner, QRect(0, 0, 1280, 1024), QSize(620, 320)), place);
}

QTEST_MAIN(TestDownloadsForm)
#include "tst_downloadsform.moc"
