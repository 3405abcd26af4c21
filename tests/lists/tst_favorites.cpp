// The favourites window: its places, its caption, "&Add", "Add From URL",
// "&Remove", and the bookmark buttons that fill it while it is hidden.

#include "support/FileSizeLimit.h"
#include "ListsFixture.h"

#include "browser/BrowserBody.h"
#include "controls/HeaderBand.h"
#include "controls/Twips.h"
#include "hosts/ReadOnlyFolder.h"
#include "lists/ListDesign.h"
#include "lists/FavoritesWindow.h"
#include "support/FileBytes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

// %1 takes an entry count. The tests show it is the count of the last load or rewrite, not of the
// entries held now: after a bookmark is added to a list loaded with one entry, the list holds two
// and the caption still says 1.
const QString caption = QStringLiteral("Brindlemar 8 - URL Favorites List (%1)");
const QString NothingToRemove = QStringLiteral("ERROR : Sorry no favorites item to remove.");
const QString NothingChosen = QStringLiteral("ERROR : Please click the favorites item to remove first.");
const QString ChoosingFailed = QStringLiteral("STATUS : An error while choosing MDI window or Single Window");

// Each Fixture works on a program folder of its own, so a test may write the favourites file
// before the window first loads it, which is how the tests set the starting entries.
struct Fixture : ListsFixture {
    QString file() { return program().favoritesFile(); }
    void writeFile(const QByteArray &bytes) { writeBytes(file(), bytes); }
    // Waits until the window is on screen, since the mouse clicks of the tests go to its visible
    // controls. Null means that it was not exposed within Qt Test's waiting time.
    FavoritesWindow *show()
    {
        FavoritesWindow *form = showFavorites(program());
        return QTest::qWaitForWindowExposed(form) ? form : nullptr;
    }
};

enum class Twin { Single, Mdi };

// Clicks the bookmark button of the primary single window on the address.
void clickBookmark(Fixture &f, const QString &address)
{
    // The address is put straight into the fake view, so no navigation has to run before the
    // button reads it.
    BrowserBody *body = f.primary()->findChild<BrowserBody *>();
    qobject_cast<FakeWebView *>(body->view())->locationUrl = address;
    body->bookmarkButton()->click();
}

// The program is ended by force the moment a message box shows: its text
// goes to the standard output first.
class KilledAtTheMessage final : public Dialogs
{
public:
    // SIGKILL cannot be caught, so no destructor, close handler or later rewrite runs after the
    // message. What the parent process then finds on the disk was written before the message came.
    void message(QWidget *, const QString &text, const QString &, Icon) override
    {
        // The flush is needed because standard output to a pipe is buffered, and a killed process
        // loses what is still in its buffer.
        std::fputs(qPrintable(text + u'\n'), stdout);
        std::fflush(stdout);
        ::kill(::getpid(), SIGKILL);
    }
    // A question does not end the process; only a message does.
    Answer ask(QWidget *, const QString &, const QString &, Icon, Answer) override { return Answer::Yes; }
};

// The child mode: `--bookmark-child <address>` says where its favourites
// file is, then clicks the bookmark button and is killed at the message.
int runBookmarkChild(const QString &address)
{
    Fixture f;
    KilledAtTheMessage dialogs;
    // Takes the place of the recording dialogs that the ListsFixture constructor put in.
    f.program().services().dialogs.replace(&dialogs);
    // Printed and flushed before the click, because the click is expected to end the process. The
    // parent reads this path as the first line and the message as the second.
    std::fputs(qPrintable(f.file() + u'\n'), stdout);
    std::fflush(stdout);
    clickBookmark(f, address);
    // An ordinary exit with this code fails the parent's check for CrashExit.
    return 3; // no message came
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot whose name ends in
// _data fills the table for the slot of the same name, which then runs once per row with a new
// Fixture.
class TestFavorites : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void controlsAtTheirPlaces();
    void loadCountsEntries_data();
    void loadCountsEntries();
    void addAppendsBothTexts_data();
    void addAppendsBothTexts();
    void addFromUrl_data();
    void addFromUrl();
    void removeTakesTheChosenEntry_data();
    void removeTakesTheChosenEntry();
    void bookmarkWhileHiddenReachesTheFile_data();
    void bookmarkWhileHiddenReachesTheFile();
    void bookmarkIsOnDiskWhenItsMessageShows();
    void bookmarkThatCannotBeWrittenSaysSo_data();
    void bookmarkThatCannotBeWrittenSaysSo();
    void readOnlyFolderIsToldAsAFailedWrite();
    void failedRewriteKeepsFileAndList();
};

void TestFavorites::controlsAtTheirPlaces()
{
    Fixture f;
    FavoritesWindow *form = f.show();
    QVERIFY(form);
    QCOMPARE(form->size(), Twips::toPixels(form, ListDesign::clientUnits()));
    QCOMPARE(form->findChild<HeaderBand *>(QStringLiteral("HEADER1"))->caption(), QStringLiteral("Web Favorites"));
    QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
    // The count of 5 is checked apart from the places themselves, because the loop in verifyPlaces
    // would pass over an empty list without a failure.
    verifyPlaces(form, ListDesign::favoritesPlaces(), 5);

    const QList<std::pair<QPushButton *, QString>> buttons {
        {form->addFromUrlButton(), QStringLiteral("Add From URL")},
        {form->addButton(), QStringLiteral("&Add")},
        {form->removeButton(), QStringLiteral("&Remove")},
    };
    for (const auto &[button, text] : buttons)
        QCOMPARE(button->text(), text);
    // This starting text counts as an entry like any other: the "after a click on an entry" row of
    // addAppendsBothTexts adds it unchanged.
    QCOMPARE(form->urlAddress()->text(), QStringLiteral("http://"));
}

void TestFavorites::loadCountsEntries_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QByteArray>("fileAfter");

    // The load makes the missing file with one empty line but shows no entry and counts 0. The
    // same two bytes found in an existing file are one empty entry, as the "one empty line" row
    // expects.
    QTest::newRow("missing file") << false << QByteArray() << QStringList() << QByteArray("\r\n");
    QTest::newRow("empty file") << true << QByteArray() << QStringList() << QByteArray();
    QTest::newRow("one empty line") << true << QByteArray("\r\n") << QStringList {""} << QByteArray("\r\n");
    // The blanks around b must survive the load, so entries are compared untrimmed.
    QTest::newRow("two entries") << true << QByteArray("a\r\n b \r\n") << QStringList {"a", " b "}
                                 << QByteArray("a\r\n b \r\n");
}

void TestFavorites::loadCountsEntries()
{
    QFETCH(bool, present);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, entries);
    QFETCH(QByteArray, fileAfter);

    Fixture f;
    // An empty file has to be written too, as it differs from a missing one: it stays at zero
    // bytes, while the missing file is made with a line end.
    if (present)
        f.writeFile(bytes);
    FavoritesWindow *form = f.show();
    QCOMPARE(entriesOf(form), entries);
    QCOMPARE(form->windowTitle(), caption.arg(entries.size()));
    QCOMPARE(readBytes(f.file()), fileAfter);
    // Making the missing file is no event for the user: no row expects a message box.
    QVERIFY(f.dialogs.shown.isEmpty());
}

void TestFavorites::addAppendsBothTexts_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("clickRow"); // -1: type `edit` into the edit field instead
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QStringList>("added");

    // One click adds two entries, first the address box and then the list's edit field.
    QTest::newRow("text box and edit field") << "http://a.test/" << -1 << "b.test"
                                             << QStringList {"http://a.test/", "b.test"};
    QTest::newRow("empty edit field") << "http://a.test/" << -1 << "" << QStringList {"http://a.test/", ""};
    // Empty texts are neither skipped nor merged, so this row still adds two entries.
    QTest::newRow("both empty") << "" << -1 << "" << QStringList {"", ""};
    // Clicking row 1 puts its text, "old2", into the edit field, from where the button adds it a
    // second time. Duplicates are therefore kept.
    QTest::newRow("after a click on an entry") << "http://" << 1 << "" << QStringList {"http://", "old2"};
}

void TestFavorites::addAppendsBothTexts()
{
    QFETCH(QString, url);
    QFETCH(int, clickRow);
    QFETCH(QString, edit);
    QFETCH(QStringList, added);

    Fixture f;
    f.writeFile("old1\r\nold2\r\n");
    FavoritesWindow *form = f.show();
    form->urlAddress()->setText(url);
    // A click fills the edit field by itself, so the `edit` column is used only when no row is
    // clicked.
    if (clickRow >= 0)
        clickEntry(form, clickRow);
    else
        form->list()->editField()->setText(edit);
    QTest::mouseClick(form->addButton(), Qt::LeftButton);

    const QStringList expected = QStringList {"old1", "old2"} + added;
    QCOMPARE(entriesOf(form), expected);
    QCOMPARE(fileEntries(f.file()), expected);
    // Two loaded entries and two added ones give 4 in every row, empty texts included.
    QCOMPARE(form->windowTitle(), caption.arg(4));
    QVERIFY(f.dialogs.shown.isEmpty());
}

void TestFavorites::addFromUrl_data()
{
    QTest::addColumn<QVariant>("mode"); // ExplorerMDI; null: absent
    QTest::addColumn<QString>("open");   // the primary windows open: "single", "mdi", ""
    QTest::addColumn<QStringList>("added");
    // Kept apart from `added`, because mode 2 rewrites the file without adding an entry.
    QTest::addColumn<bool>("rewritten");
    QTest::addColumn<QString>("message");

    const QString typed = QStringLiteral("typed.example");
    QTest::newRow("0: the single window's box") << QVariant(0) << "single" << QStringList {typed} << true << "";
    QTest::newRow("1: the MDI child's box") << QVariant(1) << "mdi" << QStringList {typed} << true << "";
    QTest::newRow("absent counts as 0") << QVariant() << "single" << QStringList {typed} << true << "";
    // An unknown mode that still fits in 16 bits is no error: nothing is added and no message
    // comes, but the file is rewritten with "old" and "pending", and the caption goes from 1 to 2.
    QTest::newRow("2: nothing") << QVariant(2) << "single" << QStringList() << true << "";
    // 40000 lies above 32767, the largest signed 16-bit number. Unlike mode 2, it must give the
    // message and leave the file alone.
    QTest::newRow("beyond 16 bits") << QVariant(40000) << "single" << QStringList() << false << ChoosingFailed;
    QTest::newRow("primary window closed") << QVariant(0) << "" << QStringList() << false << ChoosingFailed;
    // The mode alone decides which window is asked; an open window of the other mode is no
    // substitute.
    QTest::newRow("other mode's window open") << QVariant(1) << "single" << QStringList() << false
                                              << ChoosingFailed;
}

void TestFavorites::addFromUrl()
{
    QFETCH(QVariant, mode);
    QFETCH(QString, open);
    QFETCH(QStringList, added);
    QFETCH(bool, rewritten);
    QFETCH(QString, message);

    Fixture f;
    // For the absent row the setting is not written at all, which is different from writing 0.
    if (mode.isValid())
        f.setNumber(QStringLiteral("ExplorerMDI"), mode.toInt());
    // Stays null when the row opens no window, and the typed text is then not set anywhere.
    QWidget *primary = nullptr;
    if (open == QLatin1String("single"))
        primary = f.primary();
    else if (open == QLatin1String("mdi"))
        primary = f.primaryChild();
    // The text that stands in the box, typed and not gone to.
    if (primary)
        primary->findChild<QComboBox *>(QStringLiteral("TXT_NAVIGATEURL"))
            ->setEditText(QStringLiteral("typed.example"));

    // Written before the window is shown, so that the load counts exactly one entry.
    f.writeFile("old\r\n");
    FavoritesWindow *form = f.show();
    // An entry not yet in the file shows whether the file was rewritten.
    form->entries()->append(QStringLiteral("pending"));
    QTest::mouseClick(form->addFromUrlButton(), Qt::LeftButton);

    const QStringList expected = QStringList {"old", "pending"} + added;
    QCOMPARE(entriesOf(form), expected);
    QCOMPARE(fileEntries(f.file()), rewritten ? expected : QStringList {"old"});
    // With an entry added the count is 3 (old, pending, typed.example) and in mode 2 it is 2.
    // After a failure it stays at the loaded 1, although the list holds two entries.
    QCOMPARE(form->windowTitle(), caption.arg(rewritten ? expected.size() : 1));
    QCOMPARE(f.messages(), message.isEmpty() ? QStringList() : QStringList {message});
}

void TestFavorites::removeTakesTheChosenEntry_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("clickRow"); // -1: nothing chosen
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QString>("message");

    // An entry not yet in the file shows that the file is rewritten.
    const QByteArray abc("a\r\nb\r\nc\r\n");
    QTest::newRow("first chosen") << abc << 0 << QStringList {"b", "c", "pending"} << "";
    QTest::newRow("last chosen") << abc << 2 << QStringList {"a", "b", "pending"} << "";
    QTest::newRow("middle chosen") << abc << 1 << QStringList {"a", "c", "pending"} << "";
    // Even when nothing is chosen the file is rewritten, so "pending" reaches it along with the
    // message.
    QTest::newRow("nothing chosen") << abc << -1 << QStringList {"a", "b", "c", "pending"} << NothingChosen;
    // The missing file is made with one empty line, then rewritten empty.
    QTest::newRow("empty list") << QByteArray() << -1 << QStringList() << NothingToRemove;
}

void TestFavorites::removeTakesTheChosenEntry()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, clickRow);
    QFETCH(QStringList, left);
    QFETCH(QString, message);

    Fixture f;
    if (!bytes.isEmpty())
        f.writeFile(bytes);
    FavoritesWindow *form = f.show();
    if (clickRow >= 0)
        clickEntry(form, clickRow);
    // Read after the click on the entry and before the removal, to be compared at the end: the
    // field must still show the text of the entry that is gone.
    const QString edit = form->list()->editField()->text();
    // Left out in the "empty list" row, where it would give the button something to remove.
    if (!bytes.isEmpty())
        form->entries()->append(QStringLiteral("pending"));
    QTest::mouseClick(form->removeButton(), Qt::LeftButton);

    QCOMPARE(entriesOf(form), left);
    QCOMPARE(fileEntries(f.file()), left);
    // For the empty list the file must end with zero bytes, without the line end that the load
    // gave it.
    QCOMPARE(readBytes(f.file()).isEmpty(), left.isEmpty());
    QCOMPARE(form->windowTitle(), caption.arg(left.size()));
    QCOMPARE(f.messages(), message.isEmpty() ? QStringList() : QStringList {message});
    // Nothing is chosen afterwards, and the edit field keeps its text.
    QCOMPARE(form->list()->selectedRow(), -1);
    QCOMPARE(form->list()->editField()->text(), edit);
}

void TestFavorites::bookmarkWhileHiddenReachesTheFile_data()
{
    QTest::addColumn<Twin>("twin");
    QTest::addColumn<bool>("endAtOnce"); // else the browser window closes
    QTest::newRow("single window closes") << Twin::Single << false;
    QTest::newRow("single window: Close All..") << Twin::Single << true;
    QTest::newRow("MDI child closes") << Twin::Mdi << false;
    QTest::newRow("MDI: Close Brindlemar") << Twin::Mdi << true;
}

void TestFavorites::bookmarkWhileHiddenReachesTheFile()
{
    QFETCH(Twin, twin);
    QFETCH(bool, endAtOnce);

    Fixture f;
    f.writeFile("old\r\n");
    // The cast gives both branches the common type QWidget *, which the conditional operator
    // needs.
    QWidget *window = twin == Twin::Single ? static_cast<QWidget *>(f.primary()) : f.primaryChild();
    BrowserBody *body = window->findChild<BrowserBody *>();
    auto *view = qobject_cast<FakeWebView *>(body->view());
    view->locationUrl = QStringLiteral("http://page.test/a");
    QVERIFY(body->bookmarkButton()->isEnabled());
    body->bookmarkButton()->click();

    QCOMPARE(f.messages(),
             QStringList {"STATUS : This web page had been added to favorites : http://page.test/a"});
    // The click alone opened this window and entered it in the registry, though it was never
    // shown.
    auto *form = qobject_cast<FavoritesWindow *>(f.program().windows().window(WindowRegistry::Slot::Favorites));
    QVERIFY(form);
    QVERIFY(!form->isVisible());
    QCOMPARE(entriesOf(form), (QStringList {"old", "http://page.test/a"}));
    // Loaded before the entry was added; the caption keeps the loaded count.
    QCOMPARE(form->windowTitle(), caption.arg(1));
    // In the file already, as the message said.
    QCOMPARE(fileEntries(f.file()), (QStringList {"old", "http://page.test/a"}));
    // Another instance appends meanwhile; the window's rewrite keeps that
    // line and writes the bookmark once.
    QVERIFY(appendListLine(f.file(), QStringLiteral("other")));

    if (endAtOnce) {
        const char *item = twin == Twin::Single ? "MenuBarTutupsemua" : "MenuBarCmdCloseall";
        // The MDI menu belongs to the frame and not to the child that holds the bookmark button.
        QWidget *menus = twin == Twin::Single ? window : static_cast<QWidget *>(f.frame());
        menus->findChild<QAction *>(QLatin1String(item))->trigger();
        // The recording exit only counts the call, so the process lives on and the file can be
        // read below.
        QCOMPARE(f.exit.calls, 1);
    } else {
        window->close();
        // The favourites window may go only after the event loop has run, so the check is repeated
        // until its slot is free. Reading the file earlier could miss the rewrite.
        QTRY_VERIFY(!f.program().windows().isOpen(WindowRegistry::Slot::Favorites));
    }
    // The hidden list knows "old" and the page, while the file also has "other". Writing the list
    // alone would drop "other", and appending the list's new entry again would double the page;
    // exactly three lines rule out both.
    QCOMPARE(fileEntries(f.file()), (QStringList {"old", "http://page.test/a", "other"}));
}

// Runs this same test program as a second process, which is killed at the message. Within one
// process a write made later, such as at closing, could hide that the message came too early.
void TestFavorites::bookmarkIsOnDiskWhenItsMessageShows()
{
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child's program folder lies in here, and goes with it.
    environment.insert(QStringLiteral("TMPDIR"), temp.path());
    // Lets the child run without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--bookmark-child"), QStringLiteral("http://page.test/kept")});
    QVERIFY(child.waitForFinished(60000));
    // Qt reports an end by a signal as CrashExit, so here it is the expected outcome. A child that
    // got no message ends normally with 3 and fails this line.
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);

    // Skipping empty parts drops the piece after the last line end, which leaves the path and the
    // message.
    const QStringList told = QString::fromUtf8(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(told.size(), 2);
    QCOMPARE(told.at(1), QStringLiteral("STATUS : This web page had been added to favorites : http://page.test/kept"));
    // Shows that TMPDIR took effect, so the file read next lies in the folder that is removed with
    // `temp`.
    QVERIFY(told.at(0).startsWith(temp.path()));
    // After the empty line that the load's making of the file gives it.
    QCOMPARE(fileEntries(told.at(0)), (QStringList {"", "http://page.test/kept"}));
}

void TestFavorites::bookmarkThatCannotBeWrittenSaysSo_data()
{
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QByteArray>("bytes"); // the file before; empty: none
    QTest::addColumn<QString>("why");

    // With no file present the load cannot make one either, yet a single message is expected: the
    // hidden window does not report that failure as a shown one does in
    // readOnlyFolderIsToldAsAFailedWrite.
    QTest::newRow("read-only program folder, no file")
        << "read-only folder" << QByteArray() << "there is no permission to write in its folder";
    QTest::newRow("read-only file")
        << "read-only file" << QByteArray("old\r\n") << "there is no permission to write to the file";
    // The file is 400 times 5 bytes, so 2000 bytes. The limit is set to that same size, and the
    // first byte appended would already pass it.
    QTest::newRow("file size limit") << "size limit" << QByteArray("old\r\n").repeated(400)
                                     << "the file would grow past the file size limit that ulimit -f sets for this program";
}

void TestFavorites::bookmarkThatCannotBeWrittenSaysSo()
{
    QFETCH(QString, cause);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, why);

    Fixture f;
    if (!bytes.isEmpty())
        f.writeFile(bytes);
    // The browser window is opened while the folder can still be written, so that only the
    // bookmark meets the obstacle.
    f.primary();
    {
        // Pointers, because each row sets up only one obstacle. Both end with the block, before
        // the checks that follow.
        std::unique_ptr<ReadOnlyFolder> readOnly;
        std::unique_ptr<FileSizeLimit> limit;
        if (cause == u"read-only folder")
            readOnly = std::make_unique<ReadOnlyFolder>(f.program().programFolder());
        else if (cause == u"read-only file")
            readOnly = std::make_unique<ReadOnlyFolder>(f.file());
        else
            limit = std::make_unique<FileSizeLimit>(bytes.size());
        clickBookmark(f, QStringLiteral("http://page.test/a"));
    }

    // One message, naming the file and the reason; nothing says "added".
    QCOMPARE(f.messages(), QStringList {QStringLiteral("ERROR : Sorry, %1 could not be written (%2). This web page "
                                                       "is not among the favorites : http://page.test/a")
                                            .arg(f.file(), why)});
    auto *form = qobject_cast<FavoritesWindow *>(f.program().windows().window(WindowRegistry::Slot::Favorites));
    QVERIFY(form);
    // The list must not hold the page either; a later rewrite from the list would otherwise save
    // what the message called missing.
    QVERIFY(!entriesOf(form).contains(QStringLiteral("http://page.test/a")));
    // No file may appear where there was none, and an existing one must keep its exact bytes,
    // without part of a new line at its end.
    QCOMPARE(QFileInfo::exists(f.file()), !bytes.isEmpty());
    if (!bytes.isEmpty())
        QCOMPARE(readBytes(f.file()), bytes);
}

void TestFavorites::readOnlyFolderIsToldAsAFailedWrite()
{
    Fixture f;
    // In force before the window is first shown, so the load already fails to make the file. Being
    // declared after `f`, it is destroyed before the fixture.
    const ReadOnlyFolder readOnly(f.program().programFolder());
    const QString why = QStringLiteral("there is no permission to write in its folder");
    FavoritesWindow *form = f.show();
    QVERIFY(form);
    QCOMPARE(f.messages(), QStringList {QStringLiteral("ERROR : Sorry, %1 could not be created (%2). The list starts "
                                                       "empty.")
                                            .arg(f.file(), why)});
    // The list can still be used after the failed load, and each later save reports its own
    // failure.
    QTest::mouseClick(form->addButton(), Qt::LeftButton);
    QCOMPARE(f.messages().last(), QStringLiteral("ERROR : Sorry, %1 could not be saved (%2). The file keeps its "
                                                 "former entries.")
                                      .arg(f.file(), why));
    QVERIFY(!QFileInfo::exists(f.file()));
}

void TestFavorites::failedRewriteKeepsFileAndList()
{
    Fixture f;
    // 20 times 5 bytes makes 100, well below the limit of 1024 set later, so the old file fits and
    // only the new content is too long.
    const QByteArray old = QByteArray("old\r\n").repeated(20);
    f.writeFile(old);
    FavoritesWindow *form = f.show();
    form->entries()->append(QStringLiteral("pending"));
    // With its line end this entry alone takes more than 1024 bytes, so the rewrite must fail. The
    // old 100 bytes have to survive it, which a rewrite that first emptied the file would not
    // manage.
    form->urlAddress()->setText(QString(2000, u'x'));
    {
        const FileSizeLimit full(1024);
        QTest::mouseClick(form->addButton(), Qt::LeftButton);
        QCOMPARE(f.messages(), QStringList {QStringLiteral("ERROR : Sorry, %1 could not be saved (the file would "
                                                           "grow past the file size limit that ulimit -f sets for "
                                                           "this program). The file keeps its former entries.")
                                                .arg(f.file())});
        QCOMPARE(readBytes(f.file()), old);
        // 20 loaded entries, "pending" and the two texts of the button, the second of them empty,
        // make 23. A failed save takes none of them back.
        QCOMPARE(entriesOf(form).size(), 23);

        // Closing would lose the entries the file lacks: the user may keep
        // the window open.
        f.dialogs.answers = {Dialogs::Answer::No};
        QVERIFY(!form->close());
        QVERIFY(form->isVisible());
        QCOMPARE(f.dialogs.shown.last().question, true);
    }
    // The limit has ended with the block, so closing now succeeds and writes all 23 entries, the
    // ones refused before included.
    QVERIFY(form->close());
    QTRY_VERIFY(!f.program().windows().isOpen(WindowRegistry::Slot::Favorites));
    QCOMPARE(fileEntries(f.file()).size(), 23);
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Fixes the resolution at 96 dots per inch, so that sizes in twips give the same pixels on
    // different screens: 1440 twips to the inch make 15 to the pixel.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    // Checked after the application object is made, because the child opens widgets too. Other
    // arguments go on to Qt Test, so its usual options keep working.
    if (argc == 3 && qstrcmp(argv[1], "--bookmark-child") == 0)
        return runBookmarkChild(QString::fromLocal8Bit(argv[2]));
    TestFavorites test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_favorites.moc"
