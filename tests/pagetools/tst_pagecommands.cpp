// The page commands of both window modes: which page they act on, the
// snapshot's file and what it tells, and the translation address.
#include "pagetools/PageHost.h"
#include "pagetools/PageTexts.h"
#include "pagetools/Snapshot.h"
#include "pagetools/PageFixture.h"
#include "mdi/MdiToolbar.h"
#include "support/FileBytes.h"

#include <QComboBox>
#include <QDir>
#include <QImageReader>
#include <QToolButton>
#include <QtTest>

namespace {

// The caption a message from the program must carry; the test of a snapshot that cannot be saved
// compares with it.
const QString Title = QStringLiteral("Brindlemar 8");

// What a command did to a view: its execWB calls and navigations, as texts.
QStringList effectsOn(const FakeWebView *view)
{
    QStringList effects;
    // A call without input leaves nothing after the last slash: command 6 with option 0 becomes
    // "exec 6/0/", while command 19 with option 2 and input 4 becomes "exec 19/2/4".
    for (const FakeWebView::ExecCall &call : view->execCalls)
        effects << QStringLiteral("exec %1/%2/%3").arg(call.commandId).arg(call.option).arg(call.input.toString());
    // Navigations follow all the exec calls, so the list does not tell the order between the two
    // kinds. Comparing it with a list of one entry still proves that nothing else was done.
    for (const QString &address : view->navigations)
        effects << QStringLiteral("navigate ") + address;
    return effects;
}

// Tests call this once their windows are open and before the command, so that effectsOn holds only
// what the command did and nothing from the opening.
void forget(FakeWebView *view)
{
    view->execCalls.clear();
    view->navigations.clear();
}

// Turns a data row's command name into the menu item, for the single window's items and the
// frame's alike. An unknown name gives null, which the callers trigger unchecked, so a new row
// needs a line here too.
QAction *itemOf(const PageCommandItems &items, const QString &name)
{
    if (name == QLatin1String("save")) return items.saveWebpage;
    if (name == QLatin1String("print")) return items.print;
    if (name == QLatin1String("preview")) return items.printPreview;
    if (name == QLatin1String("properties")) return items.webpageInformation;
    if (name == QLatin1String("translate")) return items.translate;
    if (name == QLatin1String("zoom bigger")) return items.zoomLevels[4];
    return nullptr;
}

// File names without their folder; the list is empty while the folder does not exist.
QStringList photos(const PageFixture &f)
{
    return QDir(f.temp.path(QStringLiteral("Photo"))).entryList(QDir::Files);
}

} // namespace

// The views are fakes that record calls, so these tests prove what is asked of a page and not what
// an engine makes of it. Apart from the translation host in the environment, each test builds its
// state anew in a PageFixture of its own.
class TestPageCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void commandsActOnTheActivePage_data();
    void commandsActOnTheActivePage();
    void mdiToolbarPrintsAndSavesTheActiveChild();
    void translationAddress_data();
    void translationAddress();
    void snapshotFileName_data();
    void snapshotFileName();
    void snapshotPicturesTheWindowAndShowsIt_data();
    void snapshotPicturesTheWindowAndShowsIt();
    void snapshotThatCannotBeSavedTellsWhy();
    void snapshotTheDesktopCannotShowTellsWhere();
};

void TestPageCommands::initTestCase()
{
    // Set once before the first data function runs, because the expected translation addresses are
    // built from this host already there.
    qputenv("BRINDLEMAR_TRANSLATE_HOST", "translate.test");
}

void TestPageCommands::commandsActOnTheActivePage_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("effect");

    const QString address = QStringLiteral("http://typed.test/");
    QTest::newRow("save") << "save" << "exec 4/0/";
    QTest::newRow("print") << "print" << "exec 6/0/";
    QTest::newRow("preview") << "preview" << "exec 7/0/";
    QTest::newRow("properties") << "properties" << "exec 10/0/";
    QTest::newRow("zoom bigger") << "zoom bigger" << "exec 19/2/4";
    // The expected address comes from the same function the command is checked against, so this
    // row proves which page's address box is read and which view navigates. The address's exact
    // form is checked in translationAddress.
    QTest::newRow("translate") << "translate"
                               << QStringLiteral("navigate ") + PageCommands::translationAddress(address);
}

// The single window's own page; in the MDI frame the active child's and no
// other; a frame without children does nothing and says nothing.
void TestPageCommands::commandsActOnTheActivePage()
{
    QFETCH(QString, command);
    QFETCH(QString, effect);
    const QString typed = QStringLiteral("http://typed.test/");

    {
        PageFixture f;
        BrowserWindow *form = f.single();
        if (command != QLatin1String("zoom bigger")) { // the zoom menu is the frame's alone
            FakeWebView *view = PageFixture::fakeOf(form);
            forget(view);
            form->body()->addressBox()->setEditText(typed);
            QCOMPARE(activePageOf(form).view, view);
            itemOf(form->menus().page, command)->trigger();
            // Equality with a one-entry list also fails when the command runs twice or does
            // something more.
            QCOMPARE(effectsOn(view), QStringList {effect});
        }
    }
    {
        PageFixture f;
        const auto [first, second] = f.twoChildren();
        // If the menu had opened no new window, both names would stand for one child and the
        // checks below would mean nothing.
        QVERIFY(first != second);
        forget(PageFixture::fakeOf(first));
        forget(PageFixture::fakeOf(second));
        // The two boxes differ so that a translation taken from the wrong child shows up as
        // another address.
        first->body()->addressBox()->setEditText(QStringLiteral("http://other.test/"));
        second->body()->addressBox()->setEditText(typed);
        QCOMPARE(activePageOf(f.frame()).window, second);
        itemOf(f.frame()->menus().page, command)->trigger();
        QCOMPARE(effectsOn(PageFixture::fakeOf(second)), QStringList {effect});
        QVERIFY(effectsOn(PageFixture::fakeOf(first)).isEmpty());

        // The test expects no active page after this one trigger, though two children were open
        // before it.
        f.frame()->menus().closeBrowser->trigger();
        QVERIFY(!activePageOf(f.frame()));
        itemOf(f.frame()->menus().page, command)->trigger();
        QVERIFY(f.dialogs.shown.isEmpty());
    }
}

void TestPageCommands::mdiToolbarPrintsAndSavesTheActiveChild()
{
    PageFixture f;
    const auto [first, second] = f.twoChildren();
    forget(PageFixture::fakeOf(second));
    // Clicked in this order because the comparison below is ordered: print records command 6, then
    // save records command 4.
    f.frame()->toolbar()->button(2)->click(); // "Print"
    f.frame()->toolbar()->button(3)->click(); // "Save Page"
    QCOMPARE(effectsOn(PageFixture::fakeOf(second)), (QStringList {"exec 6/0/", "exec 4/0/"}));
    // The first child was not passed to forget, so only its exec calls are looked at; navigations
    // from its opening do not matter here.
    QVERIFY(PageFixture::fakeOf(first)->execCalls.isEmpty());
}

void TestPageCommands::translationAddress_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("address"); // empty: nothing is sent

    const QString service = QStringLiteral(
        "http://translate.test/translate_c?hl=en&ie=UTF-8&oe=UTF-8&langpair=%7Cen&u=");
    const QString tail = QStringLiteral("&prev=/language_tools");
    QTest::newRow("plain") << "http://a.test/page" << service + "http://a.test/page" + tail;
    // Nothing is escaped: the page's own "&y=2" stays a bare ampersand rather than "%26".
    QTest::newRow("space and ampersand, as typed")
        << "http://a.test/my page?x=1&y=2" << service + "http://a.test/my page?x=1&y=2" + tail;
    QTest::newRow("encoded stays encoded") << "a.test/%20?q=%26" << service + "a.test/%20?q=%26" + tail;
    QTest::newRow("empty box") << "" << "";
    QTest::newRow("only spaces") << "   " << "";
}

// The address box text goes after "u=" exactly as it stands, typed but not
// yet visited included; the host is the build setting's.
void TestPageCommands::translationAddress()
{
    QFETCH(QString, typed);
    QFETCH(QString, address);

    PageFixture f;
    BrowserWindow *form = f.single();
    FakeWebView *view = PageFixture::fakeOf(form);
    forget(view);
    form->body()->addressBox()->setEditText(typed);
    form->menus().page.translate->trigger();
    QCOMPARE(view->navigations, address.isEmpty() ? QStringList() : QStringList {address});
    // The function is called directly only for rows that have an address; for the empty rows the
    // test fixes just that no navigation happens.
    if (!address.isEmpty())
        QCOMPARE(PageCommands::translationAddress(typed), address);
}

void TestPageCommands::snapshotFileName_data()
{
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QString>("name");

    // Every part keeps its leading zeros: hours, minutes and seconds give "000000", then day,
    // month and year give "01012000".
    QTest::newRow("midnight") << QDateTime(QDate(2000, 1, 1), QTime(0, 0, 0))
                              << "/apps/b/Photo/Brindlemar 8-000000@01012000.jpg";
    QTest::newRow("last second of a day")
        << QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59))
        << "/apps/b/Photo/Brindlemar 8-235959@31121999.jpg";
    // This is the moment PageFixture sets its clock to, so the snapshot tests below look for the
    // same file name.
    QTest::newRow("afternoon, 24 hours")
        << QDateTime(QDate(2024, 12, 25), QTime(14, 30, 5))
        << "/apps/b/Photo/Brindlemar 8-143005@25122024.jpg";
}

void TestPageCommands::snapshotFileName()
{
    QFETCH(QDateTime, time);
    QFETCH(QString, name);
    QCOMPARE(Snapshot::fileName(QStringLiteral("/apps/b"), time), name);
}

void TestPageCommands::snapshotPicturesTheWindowAndShowsIt_data()
{
    QTest::addColumn<bool>("mdi");
    QTest::newRow("single window") << false;
    QTest::newRow("MDI frame") << true;
}

// The whole window the menu belongs to, as a JPEG in a "Photo" folder made
// for it, handed to the desktop; the clipboard is left alone. A second
// snapshot in the same second replaces the first.
void TestPageCommands::snapshotPicturesTheWindowAndShowsIt()
{
    QFETCH(bool, mdi);

    PageFixture f;
    QWidget *window = nullptr;
    QAction *item = nullptr;
    if (mdi) {
        f.twoChildren();
        window = f.frame();
        item = f.frame()->menus().page.snapshot;
    } else {
        BrowserWindow *form = f.single();
        window = form;
        item = form->menus().page.snapshot;
    }
    // The picture's size is compared with the window's further down, so the window has to be on
    // the screen first.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Shows that the folder found later was made by the command.
    QVERIFY(!QFileInfo::exists(f.temp.path(QStringLiteral("Photo"))));

    item->trigger();
    const QString path = f.temp.path(QStringLiteral("Photo/Brindlemar 8-143005@25122024.jpg"));
    QCOMPARE(photos(f), QStringList {QFileInfo(path).fileName()});
    QImageReader reader(path);
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    // The picture is in device pixels: a window of 800 by 600 at a ratio of 2 must give 1600 by
    // 1200.
    QCOMPARE(reader.size(), window->size() * window->devicePixelRatio());
    QCOMPARE(f.opener.opened.size(), 1);
    QCOMPARE(f.opener.opened.first().kind, RecordingOpener::Kind::File);
    QCOMPARE(f.opener.opened.first().target, path);
    QVERIFY(f.dialogs.shown.isEmpty());
    QCOMPARE(f.clipboard.clears, 0);
    QVERIFY(f.clipboard.image.isNull() && f.clipboard.text.isEmpty());

    // The clock has not moved, so the name is the same and the count stays at one.
    item->trigger();
    QCOMPARE(photos(f).size(), 1);
    // Once the clock moves on, the name differs and a second file joins the first.
    f.clock.advance(1);
    item->trigger();
    QCOMPARE(photos(f).size(), 2);
    // Each of the three snapshots is handed to the desktop, the one that replaced a file included.
    QCOMPARE(f.opener.opened.size(), 3);
}

void TestPageCommands::snapshotThatCannotBeSavedTellsWhy()
{
    PageFixture f;
    BrowserWindow *form = f.single();
    // A plain file with the folder's name keeps the folder from being made, which makes the save
    // fail.
    writeBytes(f.temp.path(QStringLiteral("Photo")), "a file where the folder would be");

    form->menus().page.snapshot->trigger();
    const QString path = f.temp.path(QStringLiteral("Photo/Brindlemar 8-143005@25122024.jpg"));
    QCOMPARE(f.dialogs.shown.size(), 1);
    const QString text = f.dialogs.shown.first().text;
    // Only the start is compared: the fixed words, the full path and the bracket that opens the
    // reason.
    QVERIFY2(text.startsWith(QLatin1String(PageTexts::SnapshotNotSaved) + path + QStringLiteral(" (")),
             qPrintable(text));
    QVERIFY(text.contains(QLatin1String("Photo")));
    QCOMPARE(f.dialogs.shown.first().caption, Title);
    QVERIFY(f.opener.opened.isEmpty());
    // The failed save must leave the file in its way unchanged.
    QCOMPARE(readBytes(f.temp.path(QStringLiteral("Photo"))), QByteArray("a file where the folder would be"));
}

void TestPageCommands::snapshotTheDesktopCannotShowTellsWhere()
{
    PageFixture f;
    BrowserWindow *form = f.single();
    // Makes the recorded desktop refuse the file, while saving still works.
    f.opener.handedOver = false;

    form->menus().page.snapshot->trigger();
    const QString path = f.temp.path(QStringLiteral("Photo/Brindlemar 8-143005@25122024.jpg"));
    // The picture stays on disk although it could not be shown, since the message sends the user
    // to it.
    QVERIFY(QFileInfo(path).size() > 0);
    QCOMPARE(f.dialogs.shown.size(), 1);
    QCOMPARE(f.dialogs.shown.first().text, QLatin1String(PageTexts::SnapshotSaved) + path);
}

// Supplies main with an application object; the moc file is included after it because the Q_OBJECT
// class is declared in this source file.
QTEST_MAIN(TestPageCommands)
#include "tst_pagecommands.moc"
