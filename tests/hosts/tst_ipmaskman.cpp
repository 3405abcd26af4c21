/*
 * Drives the hosts manager window through its own widgets, found by object name, and compares the
 * list, the messages and the bytes on disk. init() builds a new temporary program for each test,
 * with the system root inside its folder, dialogs that are only recorded and a clock that stands
 * still. The window reads the hosts file while it is constructed, so a test writes that file first
 * and calls open() after. cleanup() then deletes the window before the program it was built on.
 */
#include "controls/HeaderBand.h"
#include "controls/Twips.h"
#include "hosts/HostsRoutines.h"
#include "store/HostsText.h"
#include "hosts/HostsWindows.h"
#include "hosts/HostsManagerWindow.h"
#include "store/Settings.h"
#include "support/FakeClock.h"
#include "support/FileBytes.h"
#include "support/ItemTexts.h"
#include "support/RecordingDialogs.h"
#include "support/TempProgram.h"

#include "ReadOnlyFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSysInfo>
#include <QTest>

#include <memory>

namespace {

// These texts are compared whole, so each must match the window's wording character for character,
// odd spelling included.
const QString Saved = QStringLiteral("STATUS : Your configuration value had been saved");
const QString ResetDone =
    QStringLiteral("HOSTS file Successfully reset,The old HOSTS had backup as 'hosts.bak'");
const QString ResetQuestion =
    QStringLiteral("Are sure to reset HOSTS file ?,some blocked IP and domain might lost..");

// Mixes a comment, an empty line, an indented entry and an entry with a trailing comment. Three
// entries remain, and the tests below pick them by index, so their order matters.
const QByteArray Former = "# the system's own\n127.0.0.1 localhost\n\n 1.2.3.4 spaced.example\n"
                          "0.0.0.0 ads.example # blocked\n";
const QStringList FormerEntries{"127.0.0.1 localhost", " 1.2.3.4 spaced.example",
                                "0.0.0.0 ads.example # blocked"};

// Builds the expected bytes with the program's own hostsFileBytes(), so these tests check the
// lines and their order, not the byte format itself.
QByteArray crlf(const QStringList &lines)
{
    return hostsFileBytes(lines);
}

} // namespace

class TestIPMaskMan : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void design_data();
    void design();
    void captionsAndTexts();
    void loading_data();
    void loading();
    void missingFileIsMadeWithOneEmptyLine();
    void localhostBox();
    void adding_data();
    void adding();
    void addingASecondEntryClearsTheSelection();
    void removing();
    void typeAhead_data();
    void typeAhead();
    void saveWritesBackupAndFileAndReloads();
    void saveOfAnEmptyListResetsWithoutAsking();
    void saveRefusesAnEntryThatIsNoHostsLine();
    void resetAsksFirst();
    void resetWritesStockAndKeepsSystemLines();
    void refusedWriteChangesNothingAndSaysSo_data();
    void refusedWriteChangesNothingAndSaysSo();
    void opensModalAndReturnsOnceClosed();

private:
    HostsManagerWindow *open();
    // Looks in the window made by the last open(), and gives null if no widget has both this name
    // and this type.
    template<typename W>
    W *child(const char *name) const
    {
        return m_form->findChild<W *>(QString::fromLatin1(name));
    }
    void click(const char *name) { child<QPushButton>(name)->click(); }
    QListWidget *list() const { return child<QListWidget>("TXT_MASKLIST_LIST"); }
    QLineEdit *listEdit() const { return child<QLineEdit>("TXT_MASKLIST_EDIT"); }
    // The texts in the order they were shown, questions among them. Caption and icon are compared
    // separately where they matter.
    QStringList messages() const
    {
        QStringList texts;
        for (const RecordingDialogs::Shown &shown : m_dialogs.shown)
            texts << shown.text;
        return texts;
    }

    std::unique_ptr<TempProgram> m_temp;
    // The program is handed the addresses of this object and of m_clock in init(), so both must
    // stay in place until cleanup() has destroyed the program.
    RecordingDialogs m_dialogs;
    FakeClock m_clock;
    HostsPaths m_paths;
    QString m_folder;
    // The window may delete itself when closed. The pointer then turns null, and the delete in
    // cleanup() does nothing.
    QPointer<HostsManagerWindow> m_form;
};

void TestIPMaskMan::init()
{
    m_temp = std::make_unique<TempProgram>();
    Program &program = m_temp->program();
    const QString systemRoot = m_temp->path(QStringLiteral("Windows"));
    // Set before any window is made: the root decides which folder is used, and hostsFolderFor()
    // gives the real /etc for an empty one.
    Settings::write(program.registry(), Settings::SystemRoot, systemRoot);
    m_folder = hostsFolderFor(systemRoot);
    // Only the folder is made. A test that writes no hosts file starts without one.
    QVERIFY(QDir().mkpath(m_folder));
    m_paths = HostsPaths::in(m_folder);
    // The test object lives through all tests, so a new recorder is assigned to drop the messages
    // and answers of the one before.
    m_dialogs = RecordingDialogs();
    program.services().dialogs.replace(&m_dialogs);
    // adding_data() builds its expected time stamp from this same date and time; change both
    // together.
    m_clock.current = QDateTime(QDate(2024, 1, 2), QTime(15, 4, 5));
    program.services().clock.replace(&m_clock);
}

void TestIPMaskMan::cleanup()
{
    // The window goes first because it was constructed with a reference to the program that the
    // next line destroys.
    delete m_form;
    m_temp.reset();
}

HostsManagerWindow *TestIPMaskMan::open()
{
    // It has no parent, so the test owns it and cleanup() must delete it.
    m_form = new HostsManagerWindow(m_temp->program(), nullptr);
    return m_form;
}

void TestIPMaskMan::design_data()
{
    QTest::addColumn<QString>("name");
    // Positions and sizes in twips, measured from the corner of the panel and not of the window.
    // At 96 dpi 15 twips make a pixel, so 120 comes to 8.
    QTest::addColumn<QRect>("units");

    QTest::newRow("CHK_LOCALHOST") << "CHK_LOCALHOST" << QRect(120, 120, 2655, 210);
    QTest::newRow("TXT_IP_MASK") << "TXT_IP_MASK" << QRect(120, 360, 2700, 315);
    QTest::newRow("TXT_URL_MASK") << "TXT_URL_MASK" << QRect(3480, 360, 2700, 315);
    QTest::newRow("TXT_WEBCOMMENT") << "TXT_WEBCOMMENT" << QRect(120, 1320, 6135, 315);
    QTest::newRow("CMD_IP_MASK") << "CMD_IP_MASK" << QRect(120, 1920, 6135, 495);
    QTest::newRow("TXT_MASKLIST") << "TXT_MASKLIST" << QRect(120, 2760, 6135, 2280);
    QTest::newRow("CMD_REMOVE") << "CMD_REMOVE" << QRect(120, 5160, 3015, 495);
    QTest::newRow("CMD_SAVECFG_MASK") << "CMD_SAVECFG_MASK" << QRect(3240, 5160, 3015, 495);
    QTest::newRow("CMD_DEFAULT_MASK") << "CMD_DEFAULT_MASK" << QRect(120, 5760, 6135, 495);
}

void TestIPMaskMan::design()
{
    QFETCH(QString, name);
    QFETCH(QRect, units);
    open();
    auto *panel = m_form->findChild<QWidget *>(QStringLiteral("PIC_MASKIP"));
    QVERIFY(panel);
    // The panel begins 555 units down and is 6360 high. Together that is 6915, the height of the
    // window, so it reaches the bottom edge.
    QCOMPARE(panel->geometry(), Twips::toPixels(m_form, QRect(0, 555, 6435, 6360)));
    QCOMPARE(m_form->size(), Twips::toPixels(m_form, QSize(6435, 6915)));
    auto *control = panel->findChild<QWidget *>(name);
    QVERIFY(control);
    // findChild() also looks in deeper levels. The position is relative to the direct parent, so
    // the comparison below only means something if that is the panel.
    QCOMPARE(control->parentWidget(), panel);
    QCOMPARE(control->geometry(), Twips::toPixels(panel, units));
}

void TestIPMaskMan::captionsAndTexts()
{
    open();
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Brindlemar 8 - IP Manager"));
    auto *header = child<HeaderBand>("HEADER1");
    QCOMPARE(header->caption(), QStringLiteral("Domain Router"));
    QCOMPARE(header->font().pointSizeF(), 20.25);
    // The window deletes itself once closed, which is why m_form is a QPointer.
    QVERIFY(m_form->testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(!(m_form->windowFlags() & Qt::WindowMaximizeButtonHint));

    const QList<QPair<const char *, QString>> texts{
        {"CHK_LOCALHOST", "IP Address (localhost)"},
        {"Label6", "to"},
        {"lblLamanWeb", "Domain address"},
        {"Label3", "Exp : 127.0.0.1"},
        {"Label4", "Exp  : ads.example.com"},
        {"Label2", "* Optional Comment or Describe the domain"},
        {"Label5", "Exp : #This website is prohibited"},
        {"CMD_IP_MASK", "Add Domain/IP to list"},
        {"Label1", "Mask IP List"},
        {"CMD_REMOVE", "Remove IP"},
        {"CMD_SAVECFG_MASK", "Save Configuration"},
        {"CMD_DEFAULT_MASK", "Reset"},
    };
    for (const auto &[name, text] : texts) {
        QWidget *widget = child<QWidget>(name);
        QVERIFY2(widget, name);
        // A widget that is no label is taken for a button, which covers the check box and the push
        // buttons. A row added to the table must name one of these kinds.
        const QString shown = qobject_cast<QLabel *>(widget) ? qobject_cast<QLabel *>(widget)->text()
                                                             : qobject_cast<QAbstractButton *>(widget)->text();
        QCOMPARE(shown, text);
    }
    for (const char *example : {"Label3", "Label4", "Label5"}) {
        QLabel *label = child<QLabel>(example);
        QVERIFY(label->font().italic());
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::red));
        // A label sizes itself to its text, all of it shown.
        QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->text()));
    }
}

void TestIPMaskMan::loading_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("comments and blank lines skipped") << Former << FormerEntries;
    QTest::newRow("only comments") << QByteArray("# a\r\n\r\n#b\r\n") << QStringList();
    QTest::newRow("cr-only lines") << QByteArray("1.1.1.1 a\r1.1.1.1 b\r") << QStringList{"1.1.1.1 a", "1.1.1.1 b"};
    // The NUL and the invalid byte each show as one replacement character, and the text before
    // them is kept.
    QTest::newRow("nul and bad utf-8")
        << QByteArrayLiteral("1.1.1.1 a\0\xff\n")
        << QStringList{QStringLiteral(u"1.1.1.1 a\uFFFD\uFFFD")};
    // 1048576 characters without any line end are still one entry, not split or cut.
    QTest::newRow("a very long line") << QByteArray(1024 * 1024, 'x') << QStringList{QString(1024 * 1024, u'x')};
}

void TestIPMaskMan::loading()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, entries);
    // Written before open(), which is when the window reads it.
    writeBytes(m_paths.hosts, bytes);
    open();
    m_form->show();
    QCOMPARE(itemsOf(*list()), entries);
    // Loading must not rewrite the file: its comments and line ends are as they were.
    QCOMPARE(readBytes(m_paths.hosts), bytes);
    QVERIFY(m_dialogs.shown.isEmpty());
}

void TestIPMaskMan::missingFileIsMadeWithOneEmptyLine()
{
    open();
    QCOMPARE(list()->count(), 0);
    // The window made the file itself. Its single empty line is no entry, which is why the list
    // above is empty.
    QCOMPARE(readBytes(m_paths.hosts), QByteArray("\r\n"));
}

void TestIPMaskMan::localhostBox()
{
    open();
    auto *box = child<QCheckBox>("CHK_LOCALHOST");
    auto *address = child<QLineEdit>("TXT_IP_MASK");
    // Ticking the box replaces an address that is already there, and unticking it empties the
    // field even if something else was typed in between.
    address->setText(QStringLiteral("10.0.0.1"));
    box->click();
    QCOMPARE(address->text(), QStringLiteral("127.0.0.1"));
    address->setText(QStringLiteral("typed"));
    box->click();
    QCOMPARE(address->text(), QString());
}

void TestIPMaskMan::adding_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("domain");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("entry");   // empty: nothing added
    QTest::addColumn<QString>("message"); // empty: nothing shown

    // Must be the moment that init() gives the fake clock, since the window stamps an entry
    // without a comment from that clock.
    const QString stamp = entryTimeStamp(QDateTime(QDate(2024, 1, 2), QTime(15, 4, 5)));
    // The comment is taken as typed: the spaces at both its ends stay, right after the # and at
    // the end of the line.
    QTest::newRow("all three, untrimmed")
        << "127.0.0.1" << "ads.example.com" << " This website is prohibited "
        << "127.0.0.1       ads.example.com       # This website is prohibited " << "";
    QTest::newRow("no comment: the date and time")
        << "0.0.0.0" << "t.example" << "" << "0.0.0.0       t.example       #" + stamp << "";
    QTest::newRow("ipv6") << "::1" << "x" << "c" << "::1       x       #c" << "";
    // The length of 29 is given because the text holds a NUL, at which it would otherwise end. CR,
    // LF and NUL each become one space, so the second address stays inside the comment and makes
    // no line of its own.
    QTest::newRow("line breaks in the comment stay on the line")
        << "127.0.0.1" << "a.example" << QString::fromUtf8("one\r\n8.8.8.8 bank.example\0two", 29)
        << QStringLiteral("127.0.0.1       a.example       #one  8.8.8.8 bank.example two") << "";
    QTest::newRow("no address") << "" << "a.example" << "" << "" << "IP address must be filled";
    QTest::newRow("no domain") << "127.0.0.1" << "" << "" << "" << "URL address must be filled";
    // The address is checked first, and only one message is shown although both fields are empty.
    QTest::newRow("no address nor domain") << "" << "" << "" << "" << "IP address must be filled";

    const QString badAddress = "IP address must be an IPv4 or IPv6 address, like 127.0.0.1";
    // Let through, this address would put a second name on the line, ahead of the domain.
    QTest::newRow("address with a second name") << "127.0.0.1 bank.example" << "a.example" << ""
                                                 << "" << badAddress;
    QTest::newRow("address with a line break") << "127.0.0.1\n8.8.8.8" << "a.example" << "" << "" << badAddress;
    QTest::newRow("address is a name") << "localhost" << "a.example" << "" << "" << badAddress;

    const QString badDomain =
        "URL address must be a host name without spaces or \"/\", like www.example.com";
    QTest::newRow("domain with a space") << "127.0.0.1" << "a.example b.example" << "" << "" << badDomain;
    QTest::newRow("domain as an address") << "127.0.0.1" << "http://a.example/" << "" << "" << badDomain;
    QTest::newRow("domain with an empty label") << "127.0.0.1" << "a..example" << "" << "" << badDomain;
    // Let through, this domain would add a whole hosts line of its own.
    QTest::newRow("domain with a line break") << "127.0.0.1" << "a.example\r\n1.2.3.4 b" << "" << ""
                                              << badDomain;
    QTest::newRow("domain with #") << "127.0.0.1" << "a#b" << "" << "" << badDomain;
    // The length of 3 keeps the NUL and the b after it; without it the text would be a plain "a",
    // which is a good name.
    QTest::newRow("domain with nul") << "127.0.0.1" << QString::fromUtf8("a\0b", 3) << "" << "" << badDomain;
}

void TestIPMaskMan::adding()
{
    QFETCH(QString, address);
    QFETCH(QString, domain);
    QFETCH(QString, comment);
    QFETCH(QString, entry);
    QFETCH(QString, message);
    // With one entry already there, the test also sees that a new one goes to the end and that a
    // refused one leaves the list alone.
    writeBytes(m_paths.hosts, "127.0.0.1 localhost\n");
    open();
    child<QLineEdit>("TXT_IP_MASK")->setText(address);
    child<QLineEdit>("TXT_URL_MASK")->setText(domain);
    child<QLineEdit>("TXT_WEBCOMMENT")->setText(comment);

    click("CMD_IP_MASK");
    const QStringList expected = entry.isEmpty() ? QStringList{"127.0.0.1 localhost"}
                                                 : QStringList{"127.0.0.1 localhost", entry};
    QCOMPARE(itemsOf(*list()), expected);
    QCOMPARE(messages(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty()) {
        // The comparison of messages() above has made sure that shown[0] exists.
        QCOMPARE(m_dialogs.shown[0].caption, QStringLiteral("Brindlemar 8"));
        QCOMPARE(m_dialogs.shown[0].icon, Dialogs::Icon::None);
    }
    // The boxes keep what was typed; the file changes only at Save.
    QCOMPARE(child<QLineEdit>("TXT_IP_MASK")->text(), address);
    QCOMPARE(child<QLineEdit>("TXT_WEBCOMMENT")->text(), comment);
    QCOMPARE(readBytes(m_paths.hosts), QByteArray("127.0.0.1 localhost\n"));
    // What is added is always one hosts line.
    if (!entry.isEmpty())
        QVERIFY(checkHostsText(crlf({entry})).ok());
}

void TestIPMaskMan::addingASecondEntryClearsTheSelection()
{
    // No hosts file was written, so the list starts empty and the first entry added is row 0.
    open();
    child<QLineEdit>("TXT_IP_MASK")->setText(QStringLiteral("0.0.0.0"));
    child<QLineEdit>("TXT_URL_MASK")->setText(QStringLiteral("a.example"));
    click("CMD_IP_MASK");
    list()->setCurrentRow(0);
    // Selecting an entry copies its text into the edit field above the list.
    QCOMPARE(listEdit()->text(), list()->item(0)->text());
    // One entry: the list is left as it is.
    QCOMPARE(list()->selectedItems().size(), 1);
    // The fields still hold the same address and domain, so a second entry goes in without a
    // complaint about the repeated domain.
    click("CMD_IP_MASK");
    QCOMPARE(list()->count(), 2);
    QVERIFY(list()->selectedItems().isEmpty());
    QCOMPARE(listEdit()->text(), QString());
}

void TestIPMaskMan::removing()
{
    writeBytes(m_paths.hosts, Former);
    open();
    // The window has to be on screen: the double-click further down needs the real position of an
    // item.
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));

    // Loading selects no entry, so this first click has nothing to remove and leads to the
    // message.
    click("CMD_REMOVE");
    QCOMPARE(messages(), QStringList{"Can't remove,while listed IP is not selected"});
    QCOMPARE(itemsOf(*list()), FormerEntries);

    list()->setCurrentRow(1);
    click("CMD_REMOVE");
    QCOMPARE(itemsOf(*list()), (QStringList{FormerEntries[0], FormerEntries[2]}));
    // No neighbour gets selected after a removal, so a second click on the button can't take away
    // another entry by accident.
    QVERIFY(list()->selectedItems().isEmpty());
    QCOMPARE(messages().size(), 1);

    // A double-click removes the entry under the pointer.
    const QRect last = list()->visualItemRect(list()->item(1));
    // A plain click comes first, as with a real mouse, where a double-click begins with a single
    // one. Row 1 holds FormerEntries[2] by now.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, last.center());
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, last.center());
    QCOMPARE(itemsOf(*list()), QStringList{FormerEntries[0]});
    QCOMPARE(messages().size(), 1);
    // Nothing is written.
    QCOMPARE(readBytes(m_paths.hosts), Former);
}

void TestIPMaskMan::typeAhead_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    // The part of the text that the window filled in and left selected, so that the next key
    // replaces it.
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("row");

    // Entries: "10.0.0.1 a", "Ads 1", "ads 2", "ab".
    QTest::newRow("first entry with the letter, either case") << "a" << "Ads 1" << "ds 1" << 1;
    // "a" finds "Ads 1" and selects "ds 1". The b replaces that selection, and "ab" then finds row
    // 3 with nothing left to fill in.
    QTest::newRow("the search goes on") << "ab" << "ab" << "" << 3;
    // The field takes the spelling of the entry: "AD" was typed and "Ad" is shown.
    QTest::newRow("upper case finds lower") << "AD" << "Ads 1" << "s 1" << 1;
    // No entry begins with "adx", so the x is dropped and the match for "ad" stays as it was.
    QTest::newRow("a key that continues nothing changes nothing") << "adx" << "Ads 1" << "s 1" << 1;
    QTest::newRow("digits") << "10." << "10.0.0.1 a" << "0.0.1 a" << 0;
    // No row becomes current, and the letter does not stay in the field.
    QTest::newRow("nothing found in an empty field") << "z" << "" << "" << -1;
}

void TestIPMaskMan::typeAhead()
{
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(QString, selected);
    QFETCH(int, row);
    // The row numbers in the table depend on the order of these lines.
    writeBytes(m_paths.hosts, "10.0.0.1 a\nAds 1\nads 2\nab\n");
    open();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
    listEdit()->setFocus();

    // The keys arrive one by one, and each search builds on what the key before it left in the
    // field and its selection.
    QTest::keyClicks(listEdit(), keys);
    QCOMPARE(listEdit()->text(), text);
    QCOMPARE(listEdit()->selectedText(), selected);
    QCOMPARE(list()->currentRow(), row);
    if (row >= 0)
        QCOMPARE(listEdit()->cursorPosition(), int(text.size() - selected.size()));

    // Control keys keep their work: Backspace takes away the selection.
    if (!selected.isEmpty()) {
        // After "ad" the field holds "Ads 1" with "s 1" selected. Backspace leaves "Ad", and no
        // new search fills the rest in again.
        QTest::keyClick(listEdit(), Qt::Key_Backspace);
        QCOMPARE(listEdit()->text(), text.left(text.size() - selected.size()));
    }
}

void TestIPMaskMan::saveWritesBackupAndFileAndReloads()
{
    writeBytes(m_paths.hosts, Former);
    open();
    // Removes the ads.example entry. Together with the one added below, this makes the saved list
    // differ from the file in both ways.
    list()->setCurrentRow(2);
    click("CMD_REMOVE");
    child<QLineEdit>("TXT_IP_MASK")->setText(QStringLiteral("0.0.0.0"));
    child<QLineEdit>("TXT_URL_MASK")->setText(QStringLiteral("t.example"));
    child<QLineEdit>("TXT_WEBCOMMENT")->setText(QStringLiteral("tracker"));
    click("CMD_IP_MASK");
    const QStringList entries{FormerEntries[0], FormerEntries[1], "0.0.0.0       t.example       #tracker"};

    click("CMD_SAVECFG_MASK");
    QCOMPARE(messages(), QStringList{Saved});
    // The former comment lines are gone; backup and file hold the same lines.
    QCOMPARE(readBytes(m_paths.hosts), crlf(entries));
    // A save puts the new lines in its backup too, not the former file.
    QCOMPARE(readBytes(m_paths.saveBackup), crlf(entries));
    // Only a reset writes hosts.bak.
    QVERIFY(!QFile::exists(m_paths.resetBackup));
    QCOMPARE(itemsOf(*list()), entries);
}

void TestIPMaskMan::saveOfAnEmptyListResetsWithoutAsking()
{
    // A file with text but no entry: the list is empty, yet there is something worth keeping in
    // the backup.
    const QByteArray onlyComments = "# nothing but comments\n\n";
    writeBytes(m_paths.hosts, onlyComments);
    open();
    QCOMPARE(list()->count(), 0);

    click("CMD_SAVECFG_MASK");
    // This is the only message: the question a reset otherwise begins with is left out.
    QCOMPARE(messages(), QStringList{ResetDone});
    QVERIFY(!m_dialogs.shown[0].question);
    // The backup gets the bytes of the file as it was, comments included, although the list showed
    // none of them.
    QCOMPARE(readBytes(m_paths.resetBackup), onlyComments);
    QCOMPARE(readBytes(m_paths.hosts), crlf(stockHostsLines()));
    QVERIFY(!QFile::exists(m_paths.saveBackup));
}

void TestIPMaskMan::saveRefusesAnEntryThatIsNoHostsLine()
{
    // The second line loads into the list like any other, because reading refuses nothing. Saving
    // checks the entries and stops here.
    const QByteArray odd = "127.0.0.1 localhost\nnot a hosts line\n";
    writeBytes(m_paths.hosts, odd);
    open();
    click("CMD_SAVECFG_MASK");
    QCOMPARE(messages(),
             QStringList{"ERROR : Can't save,this entry is not an address followed by a domain :\n"
                         "not a hosts line"});
    QCOMPARE(readBytes(m_paths.hosts), odd);
    // The check comes before any writing, so one bad entry keeps the backup from being made as
    // well.
    QVERIFY(!QFile::exists(m_paths.saveBackup));
}

void TestIPMaskMan::resetAsksFirst()
{
    writeBytes(m_paths.hosts, Former);
    open();
    // Has to be set before the click, as the question is asked and answered while click() is
    // running.
    m_dialogs.answers = {Dialogs::Answer::No};
    click("CMD_DEFAULT_MASK");
    QCOMPARE(messages(), (QStringList{ResetQuestion, "Reset HOSTS file canceled"}));
    QVERIFY(m_dialogs.shown[0].question);
    QCOMPARE(m_dialogs.shown[0].icon, Dialogs::Icon::Information);
    QCOMPARE(m_dialogs.shown[0].caption, QStringLiteral("Brindlemar 8"));
    QCOMPARE(readBytes(m_paths.hosts), Former);
    QVERIFY(!QFile::exists(m_paths.resetBackup));
}

void TestIPMaskMan::resetWritesStockAndKeepsSystemLines()
{
    // A reset keeps the lines that name this machine, so the test needs its real name, and an
    // empty one would make the lines below meaningless.
    const QString host = QSysInfo::machineHostName();
    QVERIFY(!host.isEmpty());
    // Three of these lines must survive: the one with the machine's name, the ::1 line, and the
    // one with the name in upper case, which shows that case does not count. The lines for
    // localhost, ff02::1 and ads.example are not carried over.
    const QByteArray former = "127.0.0.1\tlocalhost\n127.0.1.1\t" + host.toUtf8() + ".example " + host.toUtf8()
        + "\n::1     localhost ip6-localhost ip6-loopback\nff02::1 ip6-allnodes\n"
          "10.1.1.1 " + host.toUpper().toUtf8() + "\n0.0.0.0 ads.example\n";
    writeBytes(m_paths.hosts, former);
    open();
    // Read before the reset, to compare with the list afterwards.
    const QStringList shown = itemsOf(*list());

    click("CMD_DEFAULT_MASK");
    // No answer was set here, and the reset goes ahead after the question.
    QCOMPARE(messages(), (QStringList{ResetQuestion, ResetDone}));
    QCOMPARE(readBytes(m_paths.resetBackup), former);
    // The stock lines come first. The kept ones follow in the order of the former file, with the
    // tab and the spacing they had.
    QStringList expected = stockHostsLines();
    expected << "127.0.1.1\t" + host + ".example " + host << "::1     localhost ip6-localhost ip6-loopback"
             << "10.1.1.1 " + host.toUpper();
    QCOMPARE(readBytes(m_paths.hosts), crlf(expected));
    // The list still shows what it did; a later save writes that back.
    QCOMPARE(itemsOf(*list()), shown);
}

void TestIPMaskMan::refusedWriteChangesNothingAndSaysSo_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("message");

    // The same reason ends up in both messages. It belongs to the case where the user can't write
    // the folder and no helper is there to do it.
    const QString reason = "you may not write it, and no helper that asks for the administrator's right "
                           "is installed";
    QTest::newRow("save") << "CMD_SAVECFG_MASK"
                          << "ERROR : The HOSTS file could not be saved (" + reason
            + "). The HOSTS file and its backup are as they were.";
    QTest::newRow("reset") << "CMD_DEFAULT_MASK"
                           << "ERROR : The HOSTS file could not be reset (" + reason
            + "). The HOSTS file and its backup are as they were.";
}

void TestIPMaskMan::refusedWriteChangesNothingAndSaysSo()
{
    QFETCH(QString, button);
    QFETCH(QString, message);
    writeBytes(m_paths.hosts, Former);
    // An older backup, so the test can see that a refused save does not touch it.
    writeBytes(m_paths.saveBackup, "# saved before\r\n");
    open();
    {
        // The block limits the read-only state to the click. The window was opened before it and
        // has already read the file.
        const ReadOnlyFolder readOnly(m_folder);
        child<QPushButton>(button.toLatin1().constData())->click();
    }
    // Only the last message is compared, because a reset shows its question first.
    QCOMPARE(messages().last(), message);
    QVERIFY(!messages().contains(Saved) && !messages().contains(ResetDone));
    QCOMPARE(readBytes(m_paths.hosts), Former);
    QCOMPARE(readBytes(m_paths.saveBackup), QByteArray("# saved before\r\n"));
    QVERIFY(!QFile::exists(m_paths.resetBackup));
    // The entries are still in the list, so nothing the user sees is lost and the save can be
    // tried again.
    QCOMPARE(itemsOf(*list()), FormerEntries);
    // The controls can be used again after a write that was refused.
    QVERIFY(child<QWidget>("PIC_MASKIP")->isEnabled());
}

void TestIPMaskMan::opensModalAndReturnsOnceClosed()
{
    Program &program = m_temp->program();
    // The program can open this window only once it has been registered. The window is made by
    // open() here, so m_form stays null.
    registerHostsWindows(program);
    QVERIFY(program.canOpen(Program::Window::HostsManager));
    QWidget configuration;
    configuration.show();

    // Runs inside the manager's own event loop.
    QPointer<QWidget> seen;
    QString name;
    bool modal = false;
    // Queued before open() is called, since open() blocks until the manager is closed and nothing
    // after it could close the window.
    QMetaObject::invokeMethod(
        this,
        [&seen, &name, &modal, &configuration] {
            seen = QApplication::activeModalWidget();
            if (!seen)
                return;
            name = seen->objectName();
            // Both must hold: it blocks input to other windows, and it belongs to the window that
            // was passed to open().
            modal = seen->isModal() && seen->parentWidget() == &configuration;
            seen->close();
        },
        Qt::QueuedConnection);
    QWidget *returned = program.open(Program::Window::HostsManager, {&configuration, {}});
    QCOMPARE(name, QStringLiteral("IPMaskManForm"));
    QVERIFY(modal);
    // There is no window left to hand back, so open() returns null.
    QCOMPARE(returned, nullptr);
    // Once open() is back, the manager is closed and gone.
    QVERIFY(!seen);
}

QTEST_MAIN(TestIPMaskMan)
#include "tst_ipmaskman.moc"
