// The configuration window and its panel: what it reads, what each click
// and the save write, values edited by hand and the buttons to other
// windows. The network settings it holds are in tst_confignetwork.

#include "settings/ConfigFormFixture.h"
#include "core/RegistryStore.h"
#include "support/FileSizeLimit.h"

#include <QDir>

// Checks the configuration window against the registry in both directions: stored values must show
// in the right controls, and clicks and saves must leave the right values behind. Most tests store
// values, open the window through the fixture, act on a control and compare the registry or the
// recorded messages. Two of them limit the size of files to see that a failed save changes
// nothing. The last two cover the ways between this window and the others. Each test builds its
// own Fixture, while the folders and the default home page are set once for the suite.
class TestConfigForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void windowDesign();
    void openingWritesNothing();
    void boxesShowStoredStates_data();
    void boxesShowStoredStates();
    void clicksWriteAtOnce_data();
    void clicksWriteAtOnce();
    void saveWritesEverything();
    void saveOnAFullDiskSaysSo();
    void saveIsKeptWholeOrNotAtAll();
    void greyedPopupIsWrittenBack();
    void handEditedRegistry();
    void hostsManagerOpensThroughTheProgram();
    void configurationItemOpensTheWindow();

private:
    QTemporaryDir m_home;
};

void TestConfigForm::initTestCase()
{
    // The app menu strip looks at the menu and desktop folders.
    qputenv("HOME", m_home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (m_home.path() + "/data").toUtf8());
    // Qt Test runs initTestCase before the first test, so each program built later finds this
    // default home page.
    qputenv("BRINDLEMAR_HOME_PAGE", Home.toUtf8());
}

void TestConfigForm::windowDesign()
{
    Fixture f;
    ConfigForm *form = f.open();
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), QStringLiteral("Brindlemar 8 - Setup Configuration"));
    QCOMPARE(form->size(), Twips::toPixels(form, QSize(8100, 7305)));
    QCOMPARE(form->header()->caption(), QStringLiteral("Configuration"));
    // The two parts fill the window below its header without a gap: 555 + 735 = 1290, where the
    // second begins, and 1290 + 6015 = 7305, the window's height.
    QCOMPARE(f.control<QWidget>("CTL_SHORTCUTURL1")->geometry(), Twips::toPixels(form, QRect(0, 555, 8100, 735)));
    QCOMPARE(f.control<QWidget>("CTL_CONFIG1")->geometry(), Twips::toPixels(form, QRect(0, 1290, 8100, 6015)));
    QVERIFY(form->testAttribute(Qt::WA_DeleteOnClose));

    // Opened again, the same window comes forward and reads nothing again.
    f.store(Settings::Popup, REG_DWORD, 1);
    // The value was stored after the first opening, so a box that is still clear shows that the
    // second one did not read the registry.
    QCOMPARE(f.open(), form);
    QCOMPARE(f.control(QStringLiteral("CHK_POPUP"))->checkState(), Qt::Unchecked);
}

void TestConfigForm::openingWritesNothing()
{
    Fixture f;
    for (const Settings::Write &w : Settings::firstRunDefaults() + Settings::connectionLimits())
        Settings::write(f.registry(), w.setting, w.data);
    // A value written back unchanged would come back as a number.
    f.store(Settings::Online, REG_SZ, "1");
    // Taken after the values are stored and before the window opens, so any difference later comes
    // from opening.
    const QStringList before = f.everything();
    f.open();
    QCOMPARE(f.everything(), before);
    // A missing value shows as a clear box and stays missing; opening does not store a 0 for it.
    QCOMPARE(f.stored(Settings::ExplorerMDI), QString());
    QCOMPARE(f.control(QStringLiteral("CHK_MDI"))->checkState(), Qt::Unchecked);
    // The test stores no Popup value of its own, so this tick comes from the first-run defaults.
    QCOMPARE(f.control(QStringLiteral("CHK_POPUP"))->checkState(), Qt::Checked);
}

void TestConfigForm::boxesShowStoredStates_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("type"); // 0: nothing stored
    QTest::addColumn<QVariant>("data");
    QTest::addColumn<int>("state");

    // The stored numbers are not Qt's: 1 is ticked and 2 greyed in the registry, while
    // Qt::PartiallyChecked is 1 and Qt::Checked is 2. Casting a stored value straight to
    // Qt::CheckState would swap the two.
    QTest::newRow("popup 2 is greyed") << "CHK_POPUP" << "Popup" << 4 << QVariant(2) << int(Qt::PartiallyChecked);
    QTest::newRow("popup written as text") << "CHK_POPUP" << "Popup" << 1 << QVariant("1") << int(Qt::Checked);
    QTest::newRow("bug window") << "CHK_BUG" << "BugOnWeb" << 4 << QVariant(1) << int(Qt::Checked);
    // A number that stands for none of the three states leaves the box clear, as does text that is
    // not a number in the next row.
    QTest::newRow("no state") << "CHK_ONLINE" << "Online" << 4 << QVariant(5) << int(Qt::Unchecked);
    QTest::newRow("not a number") << "CHK_APILEVEL" << "APILevel" << 1 << QVariant("abc") << int(Qt::Unchecked);
    QTest::newRow("absent") << "CHK_MDI" << "ExplorerMDI" << 0 << QVariant() << int(Qt::Unchecked);
    QTest::newRow("MDI") << "CHK_MDI" << "ExplorerMDI" << 4 << QVariant(1) << int(Qt::Checked);
    QTest::newRow("proxy") << "CHK_PROXY" << "ProxyEnabled" << 4 << QVariant(1) << int(Qt::Checked);
}

void TestConfigForm::boxesShowStoredStates()
{
    QFETCH(QString, box);
    QFETCH(QString, value);
    QFETCH(int, type);
    QFETCH(QVariant, data);
    QFETCH(int, state);
    Fixture f;
    // Type 0 skips the write, which leaves the value truly absent rather than empty.
    if (type)
        f.registry().saveValue(type, HKEY_LOCAL_MACHINE, Settings::ProgramKey, value, data);
    f.open();
    QCOMPARE(int(f.control(box)->checkState()), state);
    // A stored tick must also open the address field for typing, without a click on the box.
    if (box == QLatin1String("CHK_PROXY"))
        QVERIFY(f.control<QLineEdit>(QStringLiteral("TXT_PROXY"))->isEnabled());
}

void TestConfigForm::clicksWriteAtOnce_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("value");
    QTest::newRow("popup") << "CHK_POPUP" << "Popup";
    QTest::newRow("bug window") << "CHK_BUG" << "BugOnWeb";
    QTest::newRow("online") << "CHK_ONLINE" << "Online";
    QTest::newRow("MDI") << "CHK_MDI" << "ExplorerMDI";
    QTest::newRow("API level") << "CHK_APILEVEL" << "APILevel";
}

void TestConfigForm::clicksWriteAtOnce()
{
    QFETCH(QString, box);
    QFETCH(QString, value);
    Fixture f;
    // Starting from 2 makes every box greyed, including those a user could not bring to that state
    // by clicking.
    f.registry().saveValue(REG_DWORD, HKEY_LOCAL_MACHINE, Settings::ProgramKey, value, 2);
    f.open();
    QCheckBox *check = f.control(box);
    // A greyed box ticks; then it clears and ticks again.
    for (const char *expected : {"1", "0", "1"}) {
        // The value is read right after the click, with no save between. The sequence 1, 0, 1 also
        // shows that clicks do not return to grey, where Qt's own three-state cycle would go from
        // clear to grey.
        check->click();
        QCOMPARE(f.value(value), QString::fromLatin1(expected));
    }
    QVERIFY(f.dialogs.shown.isEmpty());
}

void TestConfigForm::saveWritesEverything()
{
    Fixture f;
    f.open();
    // Nothing was stored or changed before this save, so the values checked below come from the
    // window's own defaults.
    f.save();
    QCOMPARE(f.messages(), QStringList{Saved});
    QCOMPARE(f.dialogs.shown[0].icon, Dialogs::Icon::None);
    QCOMPARE(f.dialogs.shown[0].caption, QStringLiteral("Brindlemar 8"));
    // One choice in the window is kept in five places, and all of them must agree after a save.
    for (const Settings::Setting &s : protocolPlaces())
        QCOMPARE(f.stored(s), QStringLiteral("2728"));
    for (const Settings::Setting &s : warningPlaces())
        QCOMPARE(f.stored(s), QStringLiteral("0"));
    // Clear boxes are written as 0, so after a save these values exist even if they were missing
    // before.
    for (const char *name : {"APILevel", "BugOnWeb", "ExplorerMDI", "Online", "Popup"})
        QCOMPARE(f.value(QLatin1String(name)), QStringLiteral("0"));
    // An empty home page box stores the default, which the next opening shows.
    QCOMPARE(f.stored(Settings::Homepage), Home);
    f.form->close();
    // The closed window is deleted through a posted event. Delivering it here makes the next open
    // build a new window that reads the registry, instead of meeting the old one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    f.open();
    QCOMPARE(f.control<QLineEdit>(QStringLiteral("TXT_HOMEPAGE"))->text(), Home);
}

void TestConfigForm::saveOnAFullDiskSaysSo()
{
    Fixture f;
    f.open();
    // setChecked does not emit clicked, so the box changes without the immediate write that a
    // click causes. The choice exists only in the window until the save.
    f.control(QStringLiteral("CHK_POPUP"))->setChecked(true);
    {
        // The limit lasts for this block only, so the checks and the second save run with normal
        // files.
        FileSizeLimit fullDisk(0);
        f.save();
    }
    const QString file = QDir::toNativeSeparators(f.registry().store().file());
    QCOMPARE(f.messages(), QStringList{QStringLiteral("ERROR : Sorry, your configuration could not be saved in \"%1\" "
                                                      "(the disk is full). The window keeps what you chose: save again "
                                                      "once the file can be written.")
                                           .arg(file)});
    // The failed save left no value behind, not even for the box that was changed.
    QCOMPARE(f.stored(Settings::Popup), QString());
    // The choice is still in the window, and the next save keeps it.
    QVERIFY(f.control(QStringLiteral("CHK_POPUP"))->isChecked());
    f.save();
    QCOMPARE(f.messages().last(), Saved);
    QCOMPARE(f.stored(Settings::Popup), QStringLiteral("1"));
}

// A disk that fills at any point of a save leaves either all of it or none:
// never the new home page without the new protocols, or the other way round.
void TestConfigForm::saveIsKeptWholeOrNotAtAll()
{
    // At 3016 characters the address is longer than one step of 2048 bytes, so limits can fall
    // inside the save and not just before or after it.
    const QString newHome = QStringLiteral("http://new.test/") + QString(3000, u'h');
    int whole = 0;
    int none = 0;
    // Tries 49 limits, from 0 to 98304 bytes of extra room, each with a fresh program and
    // registry.
    for (qint64 room = 0; room <= 96 * 1024; room += 2048) {
        Fixture f;
        f.open();
        f.control<QLineEdit>(QStringLiteral("TXT_HOMEPAGE"))->setText(newHome);
        qint64 largest = 0;
        const QFileInfo store(f.registry().store().file());
        // The limit applies to each file by itself and not to their sum, so room is counted from
        // the largest file in the store's folder. Hidden files count as well.
        for (const QFileInfo &info : store.dir().entryInfoList(QDir::Files | QDir::Hidden))
            largest = std::max(largest, info.size());
        {
            FileSizeLimit fullSoon(rlim_t(largest + room));
            f.save();
        }
        // The home page and the first protocol value stand for the whole save: if just one of them
        // is new, the save was split.
        const bool homeSaved = f.stored(Settings::Homepage) == newHome;
        const Settings::Setting protocol = protocolPlaces().first();
        const bool protocolsSaved = f.stored(protocol) == QLatin1String("2728");
        QVERIFY2(homeSaved == protocolsSaved,
                 qPrintable(QStringLiteral("room %1: home %2, protocols %3").arg(room).arg(homeSaved).arg(protocolsSaved)));
        (homeSaved ? whole : none) += 1;
    }
    // The range holds both ends: too little room for the save, and enough.
    QVERIFY(whole > 0);
    // Without both counts the comparison above could pass for nothing, with every save failing or
    // every save fitting.
    QVERIFY(none > 0);
}

void TestConfigForm::greyedPopupIsWrittenBack()
{
    Fixture f;
    f.store(Settings::Popup, REG_DWORD, 2);
    f.open();
    f.save();
    QCOMPARE(f.stored(Settings::Popup), QStringLiteral("2"));
    // The number must also keep its type: a 2 written back as text would pass the check before
    // this one.
    QCOMPARE(f.registry().valueType(HKEY_LOCAL_MACHINE, Settings::ProgramKey, QStringLiteral("Popup")), int(REG_DWORD));
}

void TestConfigForm::handEditedRegistry()
{
    Fixture f;
    // Longer than a line edit holds unless told otherwise.
    const QString longText = QString(60000, u'x');
    // ProxyEnabled is the tick in this window, ProxyEnable the separate value that a save writes.
    // The names differ by one letter, and the checks below depend on which is meant.
    f.store(Settings::ProxyEnabled, REG_DWORD, 1);
    f.store(Settings::ProxyServer, REG_SZ, longText);
    f.store(Settings::Homepage, REG_SZ, longText);
    f.store(Settings::SocketSendBufferLength, REG_DWORD, "-1");
    f.store(Settings::UserSecureProtocols, REG_DWORD, "-1");
    ConfigForm *form = f.open();
    QVERIFY(form->isVisible());
    QCOMPARE(f.control<QLineEdit>(QStringLiteral("TXT_PROXY"))->text(), longText);
    QCOMPARE(f.control<QLineEdit>(QStringLiteral("TXT_HOMEPAGE"))->text(), longText);
    // A stored -1 is not taken as a usable length, so its box opens clear.
    QVERIFY(!f.control(QStringLiteral("CHK_SEND"))->isChecked());

    f.save();
    QCOMPARE(f.dialogs.shown.size(), 1);
    // The message quotes the text only in part.
    QVERIFY(f.messages()[0].size() < 400);
    // The unusable address stops the save before the proxy is switched on.
    QCOMPARE(f.stored(Settings::ProxyEnable), QString());

    // Turned off, the rest saves; the unusable address stays as it was.
    f.control(QStringLiteral("CHK_PROXY"))->click();
    f.save();
    QCOMPARE(f.messages().last(), Saved);
    QCOMPARE(f.stored(Settings::ProxyEnable), QStringLiteral("0"));
    // With the proxy off the address is neither checked nor cleared, so all 60000 characters are
    // still there.
    QCOMPARE(f.stored(Settings::ProxyServer), longText);
    QCOMPARE(f.stored(Settings::Homepage), longText);
    // With its box clear, the save leaves no value here: the -1 stored by hand is gone.
    QCOMPARE(f.stored(Settings::SocketSendBufferLength), QString());
}

void TestConfigForm::hostsManagerOpensThroughTheProgram()
{
    {
        Fixture f;
        f.open();
        // No opener is registered for the hosts manager in this program, so the button is
        // disabled. The block ends this fixture before the next one starts.
        QVERIFY(!f.control<QPushButton>(QStringLiteral("CMD_IPMASK"))->isEnabled());
        QCOMPARE(f.control<QPushButton>(QStringLiteral("CMD_IPMASK"))->text(), QStringLiteral("Launch IP Manager"));
    }
    Fixture f;
    QList<QWidget *> askedFrom;
    // Registered before the window opens, which is what enables the button this time.
    f.program().setWindowOpener(Program::Window::HostsManager,
                                [&askedFrom](Program &, const Program::OpenRequest &request) {
                                    askedFrom << request.from;
                                    // Opens nothing: the test needs only the request, and the
                                    // click must cope with getting no window.
                                    return static_cast<QWidget *>(nullptr);
                                });
    ConfigForm *form = f.open();
    auto *button = f.control<QPushButton>(QStringLiteral("CMD_IPMASK"));
    QVERIFY(button->isEnabled());
    button->click();
    // One click makes one request, and it names the configuration window as the place it came
    // from.
    QCOMPARE(askedFrom, QList<QWidget *>{form});
}

void TestConfigForm::configurationItemOpensTheWindow()
{
    // Declared before the fixture so that it outlives the windows, whose views it supplies.
    FakeWebViewFactory views;
    Fixture f;
    // The factory must be in place before primary creates the browser window, or that window would
    // not get a scripted view.
    f.program().services().webViewFactory = views.function();
    registerExplorerWindows(f.program());
    BrowserWindow *browser = f.primary();
    QAction *item = browser->findChild<QAction *>(QStringLiteral("MenuBarKonfigurasi2"));
    QVERIFY(item->isEnabled());
    item->trigger();
    // The menu item opens the window without the fixture's open, so form is still null and the
    // window is looked up in the registry of open windows.
    auto *form = qobject_cast<ConfigForm *>(f.program().windows().window(WindowRegistry::Slot::Configuration));
    QVERIFY(form);
    QVERIFY(form->isVisible());
    // Closing the browser window closes its tool windows.
    browser->close();
    // The tool window may go only after events have run, so the check is repeated until it has.
    QTRY_VERIFY(!f.program().windows().isOpen(WindowRegistry::Slot::Configuration));
}

QTEST_MAIN(TestConfigForm)
#include "tst_configform.moc"
