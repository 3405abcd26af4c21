/*
 * Calls the text, parsing, rule and geometry functions behind the about windows with fixed inputs
 * and compares the exact results. Most checks come in pairs: Qt Test first calls the slot ending
 * in _data to fill a table, then runs its partner once for each row, which fetches the columns by
 * name. The column names and types of a table must therefore match the QFETCH lines of its
 * partner. The checks of the terms and of the window's tiling have no table and run once.
 */
#include "about/AboutInfo.h"
#include "about/AboutLayout.h"
#include "about/OldCreditWindow.h"
#include "about/UpdaterChoice.h"
#include "platform/desktop/UserRights.h"

#include <QTest>

// What the about windows compute without showing anything: the texts filled
// on load, the build date, the terms, the administrator rule, the updater
// addresses, the old credit window's date line and the about window's layout.
class TestAboutInfo : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void labelTexts_data();
    void labelTexts();
    void engineLine_data();
    void engineLine();
    void shortDates_data();
    void shortDates();
    void buildDate_data();
    void buildDate();
    void folderPart_data();
    void folderPart();
    void terms();
    void administrator_data();
    void administrator();
    void updaterAddress_data();
    void updaterAddress();
    void oldCreditDateLine_data();
    void oldCreditDateLine();
    void titleBand_data();
    void titleBand();
    void partsTileTheWindow();
};

namespace {

VersionRecord recordWithAmpersands()
{
    VersionRecord record;
    record.productName = QStringLiteral("Brindlemar 8");
    record.fileDescription = QStringLiteral("Pages & Tabs");
    record.comments = QStringLiteral("Fast & small & free");
    record.companyName = QStringLiteral("Tallowmere");
    record.copyright = QStringLiteral("(C) A & B");
    record.trademarks = QStringLiteral("Tallowmere:BRNDL8");
    record.major = 8;
    record.minor = 8;
    record.revision = 1068;
    record.executablePath = QStringLiteral("/opt/brindlemar/bin/brindlemar");
    record.qtVersion = QStringLiteral("6.8.2");
    record.webEngineVersion = QStringLiteral("6.8.1");
    record.chromiumVersion = QStringLiteral("122.0.6261.171");
    return record;
}

} // namespace

void TestAboutInfo::labelTexts_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    QTest::newRow("title") << "APPTITLE" << " Brindlemar 8 8.8.1068";
    QTest::newRow("description: two spaces, & doubled") << "APPDESP" << "  Pages && Tabs";
    QTest::newRow("product") << "APPPRODUCT" << "Brindlemar 8";
    QTest::newRow("version") << "APPVERSION" << "Version 8.8.1068";
    QTest::newRow("company") << "APPCOMPANY" << "Tallowmere";
    QTest::newRow("comments: every & doubled") << "APPCOMMENTS" << "Fast && small && free";
    QTest::newRow("development code") << "APPDEV" << "Tallowmere:BRNDL8";
    QTest::newRow("copyright kept as it is") << "APPCOPYTRADE" << "(C) A & B @ Tallowmere:BRNDL8";
    QTest::newRow("path") << "LBL_PATHRUN" << "/opt/brindlemar/bin/brindlemar";
    QTest::newRow("engine") << "APPENGINE" << "Qt 6.8.2, Qt WebEngine 6.8.1 (Chromium 122.0.6261.171)";
}

void TestAboutInfo::labelTexts()
{
    QFETCH(QString, label);
    QFETCH(QString, text);
    QStringList found;
    // Goes through the whole list without stopping at a match, so a label that is filled twice
    // fails just as one that is not filled at all. The C locale keeps the result the same on every
    // machine.
    for (const LabelText &line : aboutLabelTexts(recordWithAmpersands(), QLocale(QLocale::C))) {
        if (QLatin1String(line.name) == label)
            found << line.text;
    }
    QCOMPARE(found, QStringList{text});
}

void TestAboutInfo::engineLine_data()
{
    QTest::addColumn<QString>("qt");
    QTest::addColumn<QString>("webEngine");
    QTest::addColumn<QString>("chromium");
    QTest::addColumn<QString>("line");
    QTest::newRow("Debian 12") << "6.4.2" << "6.4.2" << "102.0.5005.177"
                               << "Qt 6.4.2, Qt WebEngine 6.4.2 (Chromium 102.0.5005.177)";
    // A missing version takes its punctuation with it: no empty brackets here, and in the next row
    // no brackets around Chromium when nothing stands before it.
    QTest::newRow("no Chromium") << "6.8.2" << "6.8.2" << "" << "Qt 6.8.2, Qt WebEngine 6.8.2";
    QTest::newRow("only Chromium") << "" << "" << "122.0.6261.171" << "Chromium 122.0.6261.171";
    QTest::newRow("nothing") << "" << "" << "" << "";
}

void TestAboutInfo::engineLine()
{
    QFETCH(QString, qt);
    QFETCH(QString, webEngine);
    QFETCH(QString, chromium);
    QFETCH(QString, line);
    VersionRecord record;
    record.qtVersion = qt;
    record.webEngineVersion = webEngine;
    record.chromiumVersion = chromium;
    // The :: is needed because inside the class the plain name means the test slot, which takes no
    // argument. The folder and date line tests below do the same.
    QCOMPARE(::engineLine(record), line);
}

void TestAboutInfo::shortDates_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    // The same text gives two dates, as the locale decides which number is the month: 05/06/2026
    // is 6 May here and 5 June in the next row.
    QTest::newRow("month first") << "en_US" << "05/06/2026" << QDate(2026, 5, 6);
    QTest::newRow("day first") << "en_GB" << "05/06/2026" << QDate(2026, 6, 5);
    // The locale gives only the order of day and month; its own separator is not demanded, so
    // slashes are read here too.
    QTest::newRow("day first, dots in the locale") << "de_DE" << "05/06/2026" << QDate(2026, 6, 5);
    // The year is last in the text although this locale puts it first. Month still comes before
    // day, so the result is 6 May.
    QTest::newRow("year first, then month") << "ja_JP" << "05/06/2026" << QDate(2026, 5, 6);
    // A month of 31 makes the date invalid; the numbers are not swapped to rescue it as 31
    // December.
    QTest::newRow("no such month") << "en_US" << "31/12/2026" << QDate();
    QTest::newRow("two-digit year") << "en_GB" << "05/06/26" << QDate();
    QTest::newRow("words") << "en_GB" << "next Friday" << QDate();
}

void TestAboutInfo::shortDates()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QCOMPARE(readShortDate(text, QLocale(locale)), date);
}

// The date is not passed in: buildDateText takes only a locale. Both rows show the same digits in
// brackets, while the long form follows the locale's reading of them, Friday 5 June or Wednesday 6
// May. A new build date means new texts in both rows.
void TestAboutInfo::buildDate_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::newRow("en_GB") << "en_GB" << "Friday, 5 June 2026 (05/06/2026)";
    QTest::newRow("en_US") << "en_US" << "Wednesday, May 6, 2026 (05/06/2026)";
}

void TestAboutInfo::buildDate()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QCOMPARE(buildDateText(QLocale(locale)), text);
}

void TestAboutInfo::folderPart_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("folder");
    QTest::newRow("program") << "/opt/brindlemar/brindlemar" << "/opt/brindlemar/";
    // The slash stays part of the folder, so a program in the root gives "/", while a bare name in
    // the next row gives an empty text and not ".".
    QTest::newRow("in the root") << "/brindlemar" << "/";
    QTest::newRow("no folder") << "brindlemar" << "";
}

void TestAboutInfo::folderPart()
{
    QFETCH(QString, path);
    QFETCH(QString, folder);
    QCOMPARE(::folderPart(path), folder);
}

void TestAboutInfo::terms()
{
    const QStringList lines = termsText().split(u'\n');
    // A heading is known by the line under it, which must be exactly 61 equals signs; a rule of
    // another length would drop its heading from the list.
    const QString rule(61, u'=');
    QStringList headings;
    // Starts at 1 because the heading is taken from the line before.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines[i] == rule)
            headings << lines[i - 1];
    }
    QCOMPARE(headings, (QStringList{"License", "Disclaimer", "Feedback"}));
    QCOMPARE(lines.first(), QStringLiteral("License"));
    // Paragraphs and sections are apart by one empty line each, never two.
    QVERIFY(!lines.last().isEmpty());
    for (qsizetype i = 1; i < lines.size(); ++i)
        QVERIFY2(!(lines[i].isEmpty() && lines[i - 1].isEmpty()), qPrintable(QString::number(i)));
    // Neither the first nor the last line is empty and no two empty lines meet, so five empty
    // lines mean six blocks of text. The null QString equals the empty lines from split.
    QCOMPARE(lines.count(QString()), 5);
}

void TestAboutInfo::administrator_data()
{
    QTest::addColumn<uint>("uid");
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<bool>("administrator");
    QTest::newRow("root") << 0u << QStringList{"root"} << true;
    // User id 0 is enough by itself, whatever the groups say.
    QTest::newRow("root without groups") << 0u << QStringList{} << true;
    QTest::newRow("ordinary user") << 1000u << QStringList{"alice", "users", "audio"} << false;
    QTest::newRow("sudo") << 1000u << QStringList{"alice", "sudo"} << true;
    QTest::newRow("wheel") << 1000u << QStringList{"wheel", "alice"} << true;
    QTest::newRow("admin") << 1000u << QStringList{"admin"} << true;
    // Group names must match whole and in the same case: "sudoers" only begins with sudo,
    // "lpadmin" only ends with admin, and "Wheel" differs by its capital.
    QTest::newRow("names that only look alike")
        << 1000u << QStringList{"sudoers", "admins", "Wheel", "lpadmin"} << false;
}

void TestAboutInfo::administrator()
{
    QFETCH(uint, uid);
    QFETCH(QStringList, groups);
    QFETCH(bool, administrator);
    QCOMPARE(isAdministrator(uid, groups), administrator);
    // Feeds the rule's own result to the text, so each row also checks that the right sentence
    // goes with the right answer.
    QCOMPARE(administratorText(isAdministrator(uid, groups)),
             administrator ? QStringLiteral("This user is an administrator")
                           : QStringLiteral("This user is not an administrator"));
}

void TestAboutInfo::updaterAddress_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("address");
    QTest::newRow("host") << "http://download.example" << "http://download.example/download/ZODUZODO.EXE";
    // A slash at the end of the server must not lead to two in the address, so both forms of
    // server give one slash before "download".
    QTest::newRow("trailing slash") << "http://mirror.example/" << "http://mirror.example/download/ZODUZODO.EXE";
}

void TestAboutInfo::updaterAddress()
{
    QFETCH(QString, server);
    QFETCH(QString, address);
    QCOMPARE(UpdaterChoice::updaterAddressOn(server), address);
}

void TestAboutInfo::oldCreditDateLine_data()
{
    QTest::addColumn<bool>("malay");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("line");
    // The years are the difference of the year numbers from 2003: 2026 - 2003 = 23. Day and month
    // play no part, as 9 January in the Malay row also gives 23. The date is written day first in
    // both languages.
    QTest::newRow("English, 2026")
        << false << QDate(2026, 6, 5)
        << "From past to future. Nostalgia 2003-2010 , Today is : 05/06/2026 ,past 23 years ago.";
    QTest::newRow("Malay, 2026")
        << true << QDate(2026, 1, 9)
        << "Masa lepas dan kini. Kenangan 2003-2010 , Hari ini : 09/01/2026 ,telah 23 tahun berlalu.";
    // 2030 - 2003 = 27, still so on the last day of the year.
    QTest::newRow("English, last day of 2030")
        << false << QDate(2030, 12, 31)
        << "From past to future. Nostalgia 2003-2010 , Today is : 31/12/2030 ,past 27 years ago.";
}

void TestAboutInfo::oldCreditDateLine()
{
    QFETCH(bool, malay);
    QFETCH(QDate, today);
    QFETCH(QString, line);
    QCOMPARE(::oldCreditDateLine(malay ? OldCreditTexts::Malay : OldCreditTexts::English, today), line);
}

void TestAboutInfo::titleBand_data()
{
    QTest::addColumn<int>("titleHeight");
    QTest::addColumn<int>("titleTop");
    // The title's top is a quarter of the height it leaves free in the band of 795: (795 - 345) /
    // 4 = 112 rounded down, (795 - 435) / 4 = 90, and 0 when nothing is left.
    QTest::newRow("design font") << 345 << 112;
    QTest::newRow("larger font") << 435 << 90;
    QTest::newRow("as high as the band") << 795 << 0;
}

void TestAboutInfo::titleBand()
{
    QFETCH(int, titleHeight);
    QFETCH(int, titleTop);
    const AboutLayout::TitleBand band =
        AboutLayout::titleBand(8985, QSize(3000, titleHeight), QSize(2500, 195));
    QCOMPARE(band.band, QRect(0, 0, 8985, 795));
    // The picture is centred in height, 90 + 615 + 90 = 795. It ends at 200 + 615 = 815, and the
    // title begins 100 further on.
    QCOMPARE(band.picture, QRect(200, 90, 615, 615));
    QCOMPARE(band.title, QRect(915, titleTop, 3000, titleHeight));
    // The description starts where the title ends, so a larger title font pushes it down.
    QCOMPARE(band.description, QRect(915, titleTop + titleHeight, 2500, 195));
    // The account picture is placed from the right: 8205 + 480 = 8685, which leaves 300 of the
    // 8985. Its top is (795 - 480) / 2, rounded down to 157.
    QCOMPARE(band.account, QRect(8205, 157, 480, 480));
}

void TestAboutInfo::partsTileTheWindow()
{
    using namespace AboutLayout;
    const QRect client(QPoint(0, 0), ClientUnits);
    const QRect page = pageArea(ClientUnits);
    const QRect bar = buttonBar(ClientUnits);
    QCOMPARE(page.top(), TitleBandHeight);
    // QRect::bottom() is the last row inside the rectangle, so one more is the first row below it.
    // Equality here means that page and bar meet with neither gap nor overlap.
    QCOMPARE(page.bottom() + 1, bar.top());
    QCOMPARE(bar.bottom() + 1, client.height());
    QCOMPARE(bar.height(), 735);

    const auto buttons = barButtons(bar.width());
    for (size_t i = 0; i < buttons.size(); ++i) {
        QCOMPARE(buttons[i].size(), QSize(1600, 495));
        // The buttons are placed relative to the bar, not to the window, so they are held against
        // a box of the bar's size at the origin.
        QVERIFY(QRect(QPoint(0, 0), bar.size()).contains(buttons[i]));
        if (i > 0)
            QVERIFY(buttons[i - 1].right() < buttons[i].left());
    }

    const InfoPage info = infoPage(page.width());
    const QRect pageBox(QPoint(0, 0), page.size());
    // Carries the lowest edge so far down the page. Each part must start below it and then moves
    // it, which proves both the order and that no two parts overlap.
    int below = info.heading.bottom();
    for (const InfoSection &section : info.sections) {
        QVERIFY(section.header.top() > below);
        QVERIFY(section.text.top() > section.header.bottom());
        below = section.text.bottom();
    }
    for (const QRect &line : info.lowerLines) {
        QVERIFY(line.top() > below);
        below = line.bottom();
    }
    // The box is as wide as the page, so this tests the height alone. infoPage is given only a
    // width and cannot fit its parts to the page's height by itself.
    QVERIFY(pageBox.contains(QRect(0, 0, page.width(), below)));

    const TermsPage terms = termsPage(page.size());
    QVERIFY(terms.text.top() > terms.heading.bottom());
    QVERIFY(pageBox.contains(terms.text));
}

// Makes only a QCoreApplication, so nothing tested here may create a widget; the tests that open
// windows need the other suite.
QTEST_GUILESS_MAIN(TestAboutInfo)
#include "tst_about_info.moc"
