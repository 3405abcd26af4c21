/*
 * Drives the app menu strip through its menu items and labels, and its text and layout functions
 * directly. Fixture builds a strip over a temporary program whose dialogs, launcher, exit and
 * clock are recorded or faked, and points its shortcut and migration places into a temporary
 * directory. A test that needs files or other places sets them up before show(), because the strip
 * settles marks, item visibility and the flip when it is shown. Tests then trigger items found by
 * object name and look at the files on disk and at what the fakes recorded.
 */
#include "support/FakeClock.h"
#include "support/RecordingDialogs.h"
#include "support/RecordingExit.h"
#include "support/RecordingLauncher.h"
#include "support/TempProgram.h"
#include "settings/AppMenuStrip.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString Entry = QStringLiteral("Brindlemar 8.desktop");
// Put on the desktop by one test before the strip is shown; switching the item on has to replace
// it with Entry.
const QString OldShortcut = QStringLiteral("Brindlemar 8.url");

// Creates missing parent folders too. A failing QVERIFY here leaves only this helper: the failure
// is recorded, but the calling test runs on.
void touch(const QString &path, QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    QVERIFY(file.setPermissions(permissions));
}

// Returns what follows the first Exec= (five characters), quotes included, or an empty string when
// the file cannot be opened or has no such line.
QString execOf(const QString &entry)
{
    QFile file(entry);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith("Exec="))
            return QString::fromUtf8(line.mid(5));
    }
    return QString();
}

// A strip over a temporary program, its folders in a temporary directory
// and every seam recorded.
struct Fixture {
    // Members are destroyed in reverse order, so the window goes before the fakes, and the program
    // that the strip was built on goes last.
    TempProgram temp;
    QTemporaryDir dir;
    RecordingDialogs dialogs;
    RecordingLauncher launcher;
    RecordingExit exit;
    FakeClock clock;
    QWidget window;
    AppMenuStrip *strip = nullptr;

    Fixture()
    {
        Program &p = temp.program();
        // The fakes go in before the strip is built, so nothing it asks of these services reaches
        // the real ones.
        p.services().dialogs.replace(&dialogs);
        p.services().launcher.replace(&launcher);
        p.services().exit.replace(&exit);
        p.services().clock.replace(&clock);
        clock.current = QDateTime(QDate(2024, 3, 9), QTime(14, 5, 6));
        // 90061 seconds are 86400 + 3600 + 60 + 1: one day, one hour, one minute and one second,
        // the uptime the tests below start from.
        clock.boot = clock.current.addSecs(-90061);
        strip = new AppMenuStrip(p, &window);
        AppMenuPlaces places;
        places.startMenu = path("applications");
        places.byProduct = path("applications/Quarrystone/Tallowmere");
        places.desktop = path("Desktop");
        places.migration = path("opt/Quarrystone/Lanternwheel/Apps/");
        places.executable = path("bin/brindlemar");
        places.programFolder = temp.folder();
        // Executable, so that the migration test can tell whether the copy kept the permission.
        touch(places.executable, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Of the shortcut folders only the desktop is made here; the two under applications have
        // to be made when their item is switched on.
        QDir().mkpath(places.desktop);
        strip->setPlaces(places);
        strip->resize(540, 49);
    }
    QString path(const QString &name) const { return dir.filePath(name); }
    QAction *item(const char *name) const { return strip->appMenu()->findChild<QAction *>(QLatin1String(name)); }
    template<typename W>
    W *child(const char *name) const
    {
        return strip->findChild<W *>(QLatin1String(name));
    }
    // Showing is also when the strip reads which shortcuts exist. Hide the window and call this
    // again to make it look afresh.
    void show()
    {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
};

} // namespace

class TestAppMenuStrip : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void clockText_data();
    void clockText();
    void uptimeText_data();
    void uptimeText();
    void layoutFlips_data();
    void layoutFlips();
    void familyFolders();
    void showSetsCaptionsAndMarks();
    void tickSetsClockAndUptimeTip();
    void titleClickShowsUptime();
    void flipIconSwapsSides();
    void windowItemsOpenThroughTheProgram_data();
    void windowItemsOpenThroughTheProgram();
    void shortcutItemsToggle_data();
    void shortcutItemsToggle();
    void migrationCopiesStartsAndEnds();
    void failedMigrationSaysWhyAndStays();
    void migrationHiddenInTheMigrationFolder();
    void titleCaptionProperty();
};

void TestAppMenuStrip::clockText_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");

    const QLocale british(QLocale::English, QLocale::UnitedKingdom);
    const QLocale german(QLocale::German, QLocale::Germany);
    QTest::newRow("midnight") << QTime(0, 0, 0) << british << "Today is : 12:00:00 AM 01/02/2024";
    QTest::newRow("noon") << QTime(12, 0, 0) << british << "Today is : 12:00:00 PM 01/02/2024";
    QTest::newRow("last second") << QTime(23, 59, 59) << british << "Today is : 11:59:59 PM 01/02/2024";
    QTest::newRow("morning") << QTime(9, 5, 7) << british << "Today is : 09:05:07 AM 01/02/2024";
    // 13:01:02 becomes 01:01:02 PM even in a locale with a 24-hour clock; what changes against the
    // British rows is the date separator.
    QTest::newRow("the locale's date separator") << QTime(13, 1, 2) << german << "Today is : 01:01:02 PM 01.02.2024";
}

void TestAppMenuStrip::clockText()
{
    QFETCH(QTime, time);
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    // The leading :: picks the free function, which the test method of the same name would
    // otherwise hide. The date is 1 February, so a swap of day and month would show.
    QCOMPARE(::clockText(QDateTime(QDate(2024, 2, 1), time), locale), text);
}

void TestAppMenuStrip::uptimeText_data()
{
    QTest::addColumn<qint64>("seconds"); // from boot to now; none: boot unknown
    QTest::addColumn<QString>("text");

    QTest::newRow("one of each") << qint64(86400 + 3600 + 60 + 1) << "1 Day 1 Hour 1 Minute 1 Second";
    // Zero takes the plural, and leading units stay even when they are zero.
    QTest::newRow("below a day") << qint64(2 * 3600 + 5) << "0 Days 2 Hours 0 Minutes 5 Seconds";
    QTest::newRow("plurals") << qint64(2 * 86400 + 3 * 3600 + 60 + 5) << "2 Days 3 Hours 1 Minute 5 Seconds";
    // A boot time 30 seconds ahead of now is held at zero instead of counting negative.
    QTest::newRow("clock behind the boot") << qint64(-30) << "0 Days 0 Hours 0 Minutes 0 Seconds";
}

void TestAppMenuStrip::uptimeText()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    const QDateTime now(QDate(2024, 5, 6), QTime(7, 8, 9));
    QCOMPARE(::uptimeText(now.addSecs(-seconds), now), text);
    // A null date stands for an unknown boot time. This does not depend on the row and is simply
    // repeated with each.
    QCOMPARE(::uptimeText(QDateTime(), now), QStringLiteral("Failed to retrieve boot time."));
}

void TestAppMenuStrip::layoutFlips_data()
{
    QTest::addColumn<bool>("flipped");
    QTest::addColumn<QRect>("menuIcon");
    QTest::addColumn<QRect>("flipIcon");
    QTest::newRow("as shown") << false << QRect(7420, 240, 480, 480) << QRect(150, 240, 480, 480);
    QTest::newRow("flipped") << true << QRect(150, 240, 480, 480) << QRect(7420, 240, 480, 480);
}

void TestAppMenuStrip::layoutFlips()
{
    QFETCH(bool, flipped);
    QFETCH(QRect, menuIcon);
    QFETCH(QRect, flipIcon);
    const AppMenuStripLayout layout = appMenuStripLayout(8100, flipped);
    // 8100 by 735 is 15 times 540 by 49, the pixel size the fixture gives the strip.
    QCOMPARE(layout.canvas, QRect(0, 0, 8100, 735));
    QCOMPARE(layout.label, QRect(0, 0, 8100, 255));
    QCOMPARE(layout.menuIcon, menuIcon);
    QCOMPARE(layout.flipIcon, flipIcon);
    // Beside the icon at the left, halfway down the icons' span.
    QCOMPARE(layout.title, QPoint(680, 360));
}

void TestAppMenuStrip::familyFolders()
{
    QCOMPARE(appMenuFamilyFolder(QStringLiteral("BRNDL8")), QStringLiteral("Tallowmere"));
    QCOMPARE(appMenuFamilyFolder(QStringLiteral("NOPE")), QString());
    const AppMenuPlaces places = defaultAppMenuPlaces(QStringLiteral("/home/x"));
    QVERIFY(places.byProduct.endsWith(QLatin1String("/applications/Quarrystone/Tallowmere")));
    QCOMPARE(places.migration, QStringLiteral("/opt/Quarrystone/Lanternwheel/Apps/"));
}

void TestAppMenuStrip::showSetsCaptionsAndMarks()
{
    Fixture f;
    // The entry is there before the first show, so the desktop item must come up ticked and the
    // start menu item not.
    touch(f.path("Desktop/") + Entry);
    f.show();
    QCOMPARE(f.child<QLabel>("CTL_LBL")->text(), QStringLiteral(" [Menu] - Brindlemar 8"));
    const QList<std::pair<const char *, const char *>> captions{
        {"CHK_SHOWMENU", "On Start Menu"},         {"CHK_SHOWMENUF", "On Start Menu (By Product)"},
        {"CHK_SHOWDSK", "On Desktop"},             {"CMD_MERGED", "Migrate to Lanternwheel"},
        {"CMD_UPDATE", "Get Update : Brindlemar 8"}, {"CMD_MANUALU", "Download : Brindlemar 8"},
        {"CMD_ABOUT", "About Brindlemar 8"}};
    QStringList order;
    // The separators carry names as well, so this list pins where they stand.
    for (QAction *a : f.strip->appMenu()->actions())
        order << a->objectName();
    QCOMPARE(order, (QStringList{"CHK_SHOWMENU", "CHK_SHOWMENUF", "CHK_SHOWDSK", "SP02", "CMD_MERGED",
                                 "CMD_UPDATE", "CMD_MANUALU", "SP03", "CMD_ABOUT"}));
    for (const auto &[name, caption] : captions)
        QCOMPARE(f.item(name)->text(), QString::fromLatin1(caption));
    QVERIFY(f.item("CHK_SHOWDSK")->isChecked());
    QVERIFY(!f.item("CHK_SHOWMENU")->isChecked());
    // 14:05:06 on 9 March reads as 02:05:06 PM 09/03/2024. The strip follows the default locale,
    // so the expected text takes its separators from there too.
    QCOMPARE(f.child<QLabel>("LBL_TITLE")->text(), QStringLiteral("Today is : 02:05:06 PM 09/03/2024")
                                                       .replace(u':', timeSeparator(QLocale()))
                                                       .replace(u'/', dateSeparator(QLocale())));
    // "Get Update" is there only with the updater tool beside the program.
    QVERIFY(!f.item("CMD_UPDATE")->isVisible());
    touch(f.temp.path(QStringLiteral("ZOduzodo.exe")));
    // The tool is looked for when the strip is shown, so the window has to be hidden and shown
    // again.
    f.window.hide();
    f.show();
    QVERIFY(f.item("CMD_UPDATE")->isVisible());
}

void TestAppMenuStrip::tickSetsClockAndUptimeTip()
{
    Fixture f;
    f.show();
    f.clock.advance(1);
    // Called directly instead of waiting for real time to pass. The clock moved by one second
    // while the boot time stayed, so the uptime is now 90062 seconds.
    f.strip->showClock();
    auto *title = f.child<QLabel>("LBL_TITLE");
    QVERIFY(title->text().contains(QStringLiteral("07 PM")));
    QCOMPARE(title->toolTip(), QStringLiteral("This computer been online for : 1 Day 1 Hour 1 Minute 2 Seconds"));
}

void TestAppMenuStrip::titleClickShowsUptime()
{
    Fixture f;
    f.show();
    QTest::mouseClick(f.child<QLabel>("LBL_TITLE"), Qt::LeftButton);
    QCOMPARE(f.dialogs.shown.size(), 1);
    QCOMPARE(f.dialogs.shown[0].text, QStringLiteral("This computer been online for : 1 Day 1 Hour 1 Minute 1 Second"));
    QCOMPARE(f.dialogs.shown[0].icon, Dialogs::Icon::Information);
    QCOMPARE(f.dialogs.shown[0].caption, QStringLiteral("Brindlemar 8"));
}

void TestAppMenuStrip::flipIconSwapsSides()
{
    Fixture f;
    f.show();
    auto *menuIcon = f.child<QLabel>("CMD_UPDATEW");
    auto *flipIcon = f.child<QLabel>("IMG_ETC");
    QVERIFY(menuIcon->x() > flipIcon->x());
    QTest::mouseClick(flipIcon, Qt::LeftButton);
    QVERIFY(f.strip->isFlipped());
    QVERIFY(menuIcon->x() < flipIcon->x());
    // Shown again, it stands as designed.
    f.window.hide();
    f.show();
    QVERIFY(!f.strip->isFlipped());
}

void TestAppMenuStrip::windowItemsOpenThroughTheProgram_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("kind");
    QTest::newRow("get update") << "CMD_UPDATE" << int(Program::Window::Updater);
    QTest::newRow("download") << "CMD_MANUALU" << int(Program::Window::UpdaterTool);
    QTest::newRow("about") << "CMD_ABOUT" << int(Program::Window::About);
}

void TestAppMenuStrip::windowItemsOpenThroughTheProgram()
{
    QFETCH(QString, item);
    QFETCH(int, kind);
    {
        Fixture f;
        touch(f.temp.path(QStringLiteral("ZOduzodo.exe")));
        f.show();
        QVERIFY(f.item(qPrintable(item))->isVisible());
        // Without a window opener the item is still shown, but disabled.
        QVERIFY(!f.item(qPrintable(item))->isEnabled());
    }
    Fixture f;
    // "Get Update" shows only with the updater tool there.
    touch(f.temp.path(QStringLiteral("ZOduzodo.exe")));
    QList<QWidget *> askedFrom;
    // Records which window asked and returns null, so no real window is made.
    f.temp.program().setWindowOpener(Program::Window(kind),
                                     [&askedFrom](Program &, const Program::OpenRequest &request) {
                                         askedFrom << request.from;
                                         return static_cast<QWidget *>(nullptr);
                                     });
    f.show();
    QAction *action = f.item(qPrintable(item));
    QVERIFY(action->isEnabled());
    action->trigger();
    QCOMPARE(askedFrom, QList<QWidget *>{&f.window});
}

void TestAppMenuStrip::shortcutItemsToggle_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("folder");
    QTest::newRow("desktop") << "CHK_SHOWDSK" << "Desktop";
    QTest::newRow("start menu") << "CHK_SHOWMENU" << "applications";
    QTest::newRow("by product, folder made") << "CHK_SHOWMENUF" << "applications/Quarrystone/Tallowmere";
}

void TestAppMenuStrip::shortcutItemsToggle()
{
    QFETCH(QString, item);
    QFETCH(QString, folder);
    Fixture f;
    const QString dir = f.path(folder);
    // Only the desktop row starts with an old shortcut. It does not count as a tick, and it must
    // be gone once the new entry is written.
    if (item == QLatin1String("CHK_SHOWDSK"))
        touch(dir + u'/' + OldShortcut);
    f.show();
    QAction *action = f.item(qPrintable(item));
    QVERIFY(!action->isChecked());

    action->trigger();
    QVERIFY(action->isChecked());
    QCOMPARE(QDir(dir).entryList(QDir::Files), QStringList{Entry});
    // The path is quoted, which keeps one holding blanks together as a single argument.
    QCOMPARE(execOf(dir + u'/' + Entry), u'"' + f.strip->places().executable + u'"');

    action->trigger();
    QVERIFY(!action->isChecked());
    QVERIFY(QDir(dir).entryList(QDir::Files).isEmpty());
}

void TestAppMenuStrip::migrationCopiesStartsAndEnds()
{
    Fixture f;
    f.show();
    // Makes a shortcut to the old place first, so that the migration has one to redirect.
    f.item("CHK_SHOWDSK")->trigger();
    f.item("CMD_MERGED")->trigger();

    const QString copy = f.path("opt/Quarrystone/Lanternwheel/Apps/brindlemar");
    QVERIFY(QFileInfo(copy).isFile());
    QVERIFY(QFileInfo(copy).permissions() & QFile::ExeOwner);
    QCOMPARE(f.dialogs.shown.size(), 1);
    QCOMPARE(f.dialogs.shown[0].text, QStringLiteral("Successfully migrated file to Lanternwheel"));
    QCOMPARE(f.dialogs.shown[0].icon, Dialogs::Icon::Information);
    QCOMPARE(f.launcher.started.size(), 1);
    QCOMPARE(f.launcher.started[0].program, copy);
    QCOMPARE(f.exit.calls, 1);
    // The desktop's shortcut now starts the copy; only the program was copied.
    QCOMPARE(execOf(f.path("Desktop/") + Entry), u'"' + copy + u'"');
    QCOMPARE(QDir(f.path("opt/Quarrystone/Lanternwheel/Apps")).entryList(QDir::Files), QStringList{"brindlemar"});
}

void TestAppMenuStrip::failedMigrationSaysWhyAndStays()
{
    Fixture f;
    // A file where a folder of the way should be: the folder cannot be made.
    touch(f.path("opt/Quarrystone"));
    f.show();
    f.item("CMD_MERGED")->trigger();
    QCOMPARE(f.dialogs.shown.size(), 1);
    QCOMPARE(f.dialogs.shown[0].text,
             QStringLiteral("ERROR : The program could not be copied to %1: the folder could not be made. "
                            "Nothing was started or closed.")
                 .arg(f.path("opt/Quarrystone/Lanternwheel/Apps/")));
    // A failed copy must stop the sequence before the start and the exit, or the user would lose
    // the running program.
    QVERIFY(f.launcher.started.isEmpty());
    QCOMPARE(f.exit.calls, 0);
}

void TestAppMenuStrip::migrationHiddenInTheMigrationFolder()
{
    Fixture f;
    AppMenuPlaces places = f.strip->places();
    // No file is put there: the item is hidden for a program whose path lies in the migration
    // folder.
    places.executable = f.path("opt/Quarrystone/Lanternwheel/Apps/brindlemar");
    f.strip->setPlaces(places);
    f.show();
    QVERIFY(!f.item("CMD_MERGED")->isVisible());
}

void TestAppMenuStrip::titleCaptionProperty()
{
    Fixture f;
    QSignalSpy changed(f.strip, &AppMenuStrip::propertyChanged);
    f.strip->setTitleCaption(QStringLiteral("Tools"));
    // The label puts one blank before the caption and the getter returns two, so a value read back
    // is not the value set.
    QCOMPARE(f.child<QLabel>("CTL_LBL")->text(), QStringLiteral(" Tools"));
    QCOMPARE(f.strip->titleCaption(), QStringLiteral("  Tools"));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed[0][0].toString(), QStringLiteral("TitleCaption"));
}

QTEST_MAIN(TestAppMenuStrip)
#include "tst_appmenustrip.moc"
