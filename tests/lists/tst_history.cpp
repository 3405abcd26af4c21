// The history window: its places, "&Remove", "&Remove All", the lines that
// browser windows append while it is open, hostile files, and the
// double-click that opens an entry in a new browser window.

#include "ListsFixture.h"

#include "browser/BrowserBody.h"
#include "controls/HeaderBand.h"
#include "controls/Twips.h"
#include "lists/ListDesign.h"
#include "lists/HistoryWindow.h"
#include "support/FileBytes.h"
#include "hosts/ReadOnlyFolder.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// %1 takes the number of entries shown, so a list of three ends in (3). The tests compare the
// whole title, so a change to the window's wording must be made here too.
const QString caption = QStringLiteral("Brindlemar 8 - URL History List (%1)");
const QString NothingToRemove = QStringLiteral("ERROR : Sorry no history item to remove.");
const QString NothingChosen = QStringLiteral("ERROR : Please click the history item to remove first.");
const QString ChoosingFailed = QStringLiteral("STATUS : An error while choosing MDI window or Single Window");

struct Fixture : ListsFixture {
    QString file() { return program().historyFile(); }
    void writeFile(const QByteArray &bytes) { writeBytes(file(), bytes); }
    // Waits until the window is exposed, because the mouse events that follow need laid-out rows
    // and buttons. Gives null when it is not exposed in time.
    HistoryWindow *show()
    {
        HistoryWindow *form = showHistory(program());
        return QTest::qWaitForWindowExposed(form) ? form : nullptr;
    }
};

// Presses at the centre of the row's rectangle, in viewport coordinates. Nothing here scrolls, so
// the row must exist and be in view.
void doubleClickEntry(ListWindow *window, int row)
{
    QListView *view = window->list()->list();
    const QPoint place = view->visualRect(view->model()->index(row, 0)).center();
    // A double-click's first press and release come as a click.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, place);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, place);
}

// Works for a single window and for an MDI child alike, since either is searched for the
// BrowserBody inside it. The body must exist; a view that is not the fake one gives null.
FakeWebView *viewOf(QWidget *browserWindow)
{
    return qobject_cast<FakeWebView *>(browserWindow->findChild<BrowserBody *>()->view());
}

// Counts visible top-level windows: an MDI child sits inside its frame and is left out, as is a
// window that is closed but not yet deleted. The order is whatever Qt returns, so callers must not
// rely on it.
QList<BrowserWindow *> singleWindows()
{
    QList<BrowserWindow *> forms;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *form = qobject_cast<BrowserWindow *>(w); form && form->isVisible())
            forms.append(form);
    return forms;
}

} // namespace

class TestHistory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void controlsAtTheirPlaces();
    void missingFileIsCreated();
    void hostileFilesKeepTheirBytes_data();
    void hostileFilesKeepTheirBytes();
    void removeTakesTheChosenEntry_data();
    void removeTakesTheChosenEntry();
    void removeAll_data();
    void removeAll();
    void linesAppendedMeanwhileAreKept_data();
    void linesAppendedMeanwhileAreKept();
    void doubleClickOpensTheEntry_data();
    void doubleClickOpensTheEntry();
    void visitsAndTheWindowShareOneWriter();
    void privateRunRecordsNoVisits();
};

void TestHistory::controlsAtTheirPlaces()
{
    Fixture f;
    HistoryWindow *form = f.show();
    QVERIFY(form);
    QCOMPARE(form->size(), Twips::toPixels(form, ListDesign::clientUnits()));
    QCOMPARE(form->findChild<HeaderBand *>(QStringLiteral("HEADER1"))->caption(), QStringLiteral("WebHistory"));
    QCOMPARE(form->windowTitle(), caption.arg(0));
    verifyPlaces(form, ListDesign::historyPlaces(), 3);
    QCOMPARE(form->removeAllButton()->text(), QStringLiteral("&Remove All"));
    QCOMPARE(form->removeButton()->text(), QStringLiteral("&Remove"));
}

void TestHistory::missingFileIsCreated()
{
    Fixture f;
    QVERIFY(QFile::remove(f.file()));
    HistoryWindow *form = f.show();
    // The file made for a missing one holds a single empty line, yet the title counts 0: that line
    // is not taken into the list on this first load.
    QCOMPARE(form->windowTitle(), caption.arg(0));
    QCOMPARE(readBytes(f.file()), QByteArray("\r\n"));
    // The history window is not among the tool windows a browser window's
    // closing steps close.
    f.primary()->close();
    QVERIFY(form->isVisible());
}

void TestHistory::hostileFilesKeepTheirBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("entries");
    QTest::addColumn<QByteArray>("afterRemovingTheFirst");

    const QByteArray mega(1 << 20, 'm');
    // The explicit lengths keep the NULs, at which a plain C string would end: x CR LF, a NUL b CR
    // LF, NUL CR LF make 3 + 5 + 3 = 11 bytes, and dropping the first line leaves 8.
    QTest::newRow("NUL bytes") << QByteArray("x\r\na\0b\r\n\0\r\n", 11) << 3
                               << QByteArray("a\0b\r\n\0\r\n", 8);
    // These bytes decode to replacement characters, but the expected file has the original ones,
    // so a rewrite made from the decoded text would fail here.
    QTest::newRow("invalid UTF-8") << QByteArray("x\r\n\xff\xfe\xc3(\r\n\xed\xa0\x80\r\n") << 3
                                   << QByteArray("\xff\xfe\xc3(\r\n\xed\xa0\x80\r\n");
    // A CR alone ends a line on reading, while the rewrite ends the lines it keeps with CR LF, so
    // a and b take 6 bytes afterwards instead of 4.
    QTest::newRow("CR-only lines") << QByteArray("x\ra\rb\r") << 3 << QByteArray("a\r\nb\r\n");
    QTest::newRow("megabyte lines") << "x\r\n" + mega + "\r\n" + mega << 3
                                    << mega + "\r\n" + mega + "\r\n";
    // The CR LF closes x and each of the 100,000 CRs closes one empty line, giving 100,001
    // entries. Without x, 100,000 CR LF pairs remain.
    QTest::newRow("100,000 empty lines") << QByteArray("x\r\n") + QByteArray(100000, '\r') << 100001
                                         << QByteArray("\r\n").repeated(100000);
}

void TestHistory::hostileFilesKeepTheirBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, entries);
    QFETCH(QByteArray, afterRemovingTheFirst);

    Fixture f;
    f.writeFile(bytes);
    HistoryWindow *form = f.show();
    QCOMPARE(form->windowTitle(), caption.arg(entries));
    clickEntry(form, 0);
    QCOMPARE(form->list()->editField()->text(), QStringLiteral("x"));
    QTest::mouseClick(form->removeButton(), Qt::LeftButton);
    QCOMPARE(readBytes(f.file()), afterRemovingTheFirst);
    QVERIFY(f.dialogs.shown.isEmpty());
}

void TestHistory::removeTakesTheChosenEntry_data()
{
    QTest::addColumn<QByteArray>("bytes"); // null: no file
    QTest::addColumn<int>("clickRow");     // -1: nothing chosen
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QString>("message");

    const QByteArray abc("a\r\nb\r\nc\r\n");
    QTest::newRow("first chosen") << abc << 0 << QByteArray("b\r\nc\r\n") << "";
    QTest::newRow("last chosen") << abc << 2 << QByteArray("a\r\nb\r\n") << "";
    QTest::newRow("nothing chosen") << abc << -1 << abc << NothingChosen;
    // The missing file is made with one empty line, which is no entry; the
    // rewrite leaves an empty file.
    QTest::newRow("empty list") << QByteArray() << -1 << QByteArray("") << NothingToRemove;
}

void TestHistory::removeTakesTheChosenEntry()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, clickRow);
    QFETCH(QByteArray, after);
    QFETCH(QString, message);

    Fixture f;
    // isNull is true for QByteArray() but not for QByteArray(""), which is how a row can tell a
    // missing file from an empty one.
    if (bytes.isNull())
        QVERIFY(QFile::remove(f.file()));
    else
        f.writeFile(bytes);
    HistoryWindow *form = f.show();
    if (clickRow >= 0)
        clickEntry(form, clickRow);
    QTest::mouseClick(form->removeButton(), Qt::LeftButton);
    QCOMPARE(readBytes(f.file()), after);
    // The title must follow the list after the click, and the list must match the file, also where
    // a message was shown and nothing was removed.
    QCOMPARE(form->windowTitle(), caption.arg(form->entries()->count()));
    QCOMPARE(fileEntries(f.file()), entriesOf(form));
    QCOMPARE(f.messages(), message.isEmpty() ? QStringList() : QStringList {message});
}

void TestHistory::removeAll_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("folderInItsPlace");
    QTest::addColumn<QStringList>("messages");

    QTest::newRow("entries") << QByteArray("a\r\nb\r\n") << false << QStringList();
    QTest::newRow("empty list") << QByteArray() << false << QStringList();
    QTest::newRow("file cannot be replaced")
        << QByteArray("a\r\nb\r\n") << true
        << QStringList {"STATUS : An error had occur when trying to remove all history"};
}

void TestHistory::removeAll()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, folderInItsPlace);
    QFETCH(QStringList, messages);

    Fixture f;
    f.writeFile(bytes);
    HistoryWindow *form = f.show();
    // What a browser appended since the window read the file goes too.
    QVERIFY(appendListLine(f.file(), QStringLiteral("appended")));
    if (folderInItsPlace) {
        // A folder under the file's name blocks the replacement even for root, whom permission
        // bits would not stop.
        QVERIFY(QFile::remove(f.file()));
        QVERIFY(QDir().mkpath(f.file()));
    }
    QTest::mouseClick(form->removeAllButton(), Qt::LeftButton);
    // The list and the title go to zero even where the file could not be replaced; the message is
    // what tells the user.
    QCOMPARE(form->entries()->count(), 0);
    QCOMPARE(form->windowTitle(), caption.arg(0));
    QCOMPARE(f.messages(), messages);
    if (!folderInItsPlace)
        QCOMPARE(readBytes(f.file()), QByteArray());
}

void TestHistory::linesAppendedMeanwhileAreKept_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("remove") << "remove";
    QTest::newRow("remove with nothing chosen") << "nothing chosen";
    QTest::newRow("close") << "close";
}

void TestHistory::linesAppendedMeanwhileAreKept()
{
    QFETCH(QString, how);

    Fixture f;
    f.writeFile("a\r\nb\r\n");
    HistoryWindow *form = f.show();
    // A browser window records a page while the history window is open.
    BrowserWindow *browser = f.primary();
    // The finished navigation makes the browser window append the address to the file. The next
    // comparison makes sure the line is there before the history window acts; otherwise the test
    // could not show that it survives.
    qobject_cast<FakeWebView *>(browser->view())->completeNavigation(QStringLiteral("http://new.test/"));
    QCOMPARE(fileEntries(f.file()), (QStringList {"a", "b", "http://new.test/"}));

    QStringList expected {"a", "b", "http://new.test/"};
    // Closing must not write the window's older list of a and b over the file, which would lose
    // the new line.
    if (how == QLatin1String("close")) {
        QVERIFY(form->close());
    } else {
        if (how == QLatin1String("remove")) {
            clickEntry(form, 0);
            expected.removeFirst();
        }
        // The click also brings the window up to date: even with nothing chosen it must then show
        // the appended line and count 3, or 2 after a was removed.
        QTest::mouseClick(form->removeButton(), Qt::LeftButton);
        QCOMPARE(entriesOf(form), expected);
        QCOMPARE(form->windowTitle(), caption.arg(expected.size()));
    }
    QCOMPARE(fileEntries(f.file()), expected);
}

void TestHistory::doubleClickOpensTheEntry_data()
{
    QTest::addColumn<QVariant>("mode"); // ExplorerMDI; null: absent
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("opens"); // "single", "mdi" or ""
    QTest::addColumn<QString>("message");

    // The setting picks the kind of window: 0 a single one, 1 a child in the frame, 2 none and no
    // message. An absent setting also opens nothing but is reported.
    QTest::newRow("0: a single window") << QVariant(0) << "http://one.test/" << "single" << "";
    QTest::newRow("1: an MDI child, frame first") << QVariant(1) << "http://one.test/" << "mdi" << "";
    QTest::newRow("a bare word as it is") << QVariant(0) << "example" << "single" << "";
    QTest::newRow("an empty entry") << QVariant(1) << "" << "mdi" << "";
    QTest::newRow("2: nothing") << QVariant(2) << "http://one.test/" << "" << "";
    QTest::newRow("absent") << QVariant() << "http://one.test/" << "" << ChoosingFailed;
}

void TestHistory::doubleClickOpensTheEntry()
{
    QFETCH(QVariant, mode);
    QFETCH(QString, entry);
    QFETCH(QString, opens);
    QFETCH(QString, message);

    Fixture f;
    if (mode.isValid())
        f.setNumber(QStringLiteral("ExplorerMDI"), mode.toInt());
    f.writeFile("first\r\n" + entry.toUtf8() + "\r\n");
    // The program started in the single-window mode; the setting may say
    // otherwise by now.
    BrowserWindow *primary = f.primary();
    HistoryWindow *form = f.show();
    // Taken once the primary window and the history window are up, so the rows that open nothing
    // can show that no view was added.
    const qsizetype viewsBefore = f.views.views().size();

    doubleClickEntry(form, 1);
    QCOMPARE(form->list()->editField()->text(), entry);
    QCOMPARE(f.messages(), message.isEmpty() ? QStringList() : QStringList {message});
    QVERIFY(form->isVisible());
    QCOMPARE(entriesOf(form), (QStringList {"first", entry}));

    if (opens == QLatin1String("single")) {
        // The primary window and the new one. Their order is not fixed, so the new one is found by
        // excluding the primary.
        QCOMPARE(singleWindows().size(), 2);
        BrowserWindow *opened = singleWindows().first() == primary ? singleWindows().last()
                                                                   : singleWindows().first();
        QCOMPARE(viewOf(opened)->navigations, QStringList {entry});
        QCOMPARE(opened->body()->addressBox()->currentText(), entry);
    } else if (opens == QLatin1String("mdi")) {
        MdiFrame *frame = f.frame();
        QVERIFY(frame && frame->isVisible());
        // The frame's load opens its primary child on the home page first.
        const QList<MdiBrowserChild *> children = frame->children();
        QCOMPARE(children.size(), 2);
        QCOMPARE(viewOf(children.first())->navigations, QStringList {"http://home.test/"});
        QCOMPARE(viewOf(children.last())->navigations, QStringList {entry});
    } else {
        QCOMPARE(f.views.views().size(), viewsBefore);
    }
}

// An address box's visit and the window's rewrite go through the one list
// the program owns: the visit is told to its listeners, Remove All clears it
// with the rest, and a visit the file refuses is refused and told to nobody.
void TestHistory::visitsAndTheWindowShareOneWriter()
{
    Fixture f;
    f.writeFile("http://old.test/\r\n");
    HistoryWindow *form = f.show();
    QVERIFY(form);
    // The spy must be connected before the visit, since it records just the signals sent after it
    // is made.
    QSignalSpy appended(&f.program().history(), &AddressList::appended);

    QVERIFY(f.program().history().append(QStringLiteral("http://visited.test/")));
    QCOMPARE(appended.size(), 1);
    QCOMPARE(appended[0][0].toString(), QStringLiteral("http://visited.test/"));
    QTest::mouseClick(form->removeAllButton(), Qt::LeftButton);
    QCOMPARE(readBytes(f.file()), QByteArray());

    {
        PermissionsObeyed obeyed;
        // In a read-only folder an existing writable file could still be appended to. With the
        // file gone the append has to create it, which the folder refuses.
        QVERIFY(QFile::remove(f.file()));
        ReadOnlyFolder readOnly(QFileInfo(f.file()).absolutePath());
        QString why;
        QVERIFY(!f.program().history().append(QStringLiteral("http://refused.test/"), &why));
        QVERIFY(!why.isEmpty());
    }
    QCOMPARE(appended.size(), 1);
}

void TestHistory::privateRunRecordsNoVisits()
{
    Fixture f;
    f.writeFile("http://old.test/\r\n");
    QSignalSpy appended(&f.program().history(), &AddressList::appended);
    // With recording off, append still returns true, so its caller sees no failure, but the file
    // keeps its bytes and no signal is sent.
    f.program().history().setRecording(false);

    QVERIFY(f.program().history().append(QStringLiteral("http://private.test/")));
    QCOMPARE(readBytes(f.file()), QByteArray("http://old.test/\r\n"));
    QCOMPARE(appended.size(), 0);
    // What the user adds on purpose is still kept.
    QVERIFY(f.program().favorites().append(QStringLiteral("http://kept.test/")));
    QVERIFY(readBytes(f.program().favoritesFile()).contains("http://kept.test/"));
}

QTEST_MAIN(TestHistory)
#include "tst_history.moc"
