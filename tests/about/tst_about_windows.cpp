// The about window as the user meets it: what it shows, what its controls
// do, the updater it starts and the addresses it opens. The credit windows
// and the whole texts are in tst_credit_windows.

#include "about/AboutFixture.h"

// Each test builds its own Fixture, so program, folder, windows and recorders start afresh. What
// the tests share is the environment set in initTestCase.
class TestAboutWindows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void aboutLoads();
    void pagesSwitch();
    void captionHint();
    void closeButton();
    void latestUpdater_data();
    void latestUpdater();
    void undeletableToolIsNotReportedGone();
    void latestUpdaterPressShowsServerMenu_data();
    void latestUpdaterPressShowsServerMenu();
    void serverChoice_data();
    void serverChoice();
    void administrator();
    void addressesOpenThroughTheDesktop_data();
    void addressesOpenThroughTheDesktop();
    void eachIsASingleWindow();
};

// Qt Test runs this once before the other tests, so the addresses are set before a Fixture builds
// its program.
void TestAboutWindows::initTestCase()
{
    qputenv("BRINDLEMAR_DOWNLOAD_SERVER", "http://download.test");
    // The mirror ends in a slash and the server above does not; serverChoice expects the same form
    // of address from both.
    qputenv("BRINDLEMAR_DOWNLOAD_MIRROR", "http://mirror.test/");
    qputenv("BRINDLEMAR_MAKER_SITE", "http://site.test/");
    qputenv("BRINDLEMAR_MAKER_BLOG", "http://blog.test/");
    qputenv("BRINDLEMAR_COUNTRY_ARTICLE", "https://encyclopedia.test/Malaysia");
    qputenv("BRINDLEMAR_AUTHOR_PAGES", "http://a.test/0;http://a.test/1;http://a.test/2;http://a.test/3");
}

void TestAboutWindows::aboutLoads()
{
    Fixture f;
    AboutWindow *about = f.about();
    QVERIFY(about);
    QCOMPARE(about->windowTitle(), QStringLiteral("About Brindlemar 8"));
    QCOMPARE(labelText(about, "APPTITLE"), QStringLiteral(" Brindlemar 8 8.8.1068"));
    QCOMPARE(labelText(about, "APPDESP"), QStringLiteral("  Brindlemar 8 Internet Web Browser"));
    QCOMPARE(labelText(about, "APPVERSION"), QStringLiteral("Version 8.8.1068"));
    // This label follows the default locale of the machine, so the expected text is worked out and
    // not written down.
    QCOMPARE(labelText(about, "LBL_COMDATE"), buildDateText(QLocale()));
    QCOMPARE(labelText(about, "APPCOPYTRADE"),
             QStringLiteral("Copyright (C) Tallowmere. All rights reserved. @ Tallowmere:BRNDL8"));
    // The running program is the test itself, so its own path is expected.
    QCOMPARE(labelText(about, "LBL_PATHRUN"), QCoreApplication::applicationFilePath());
    QCOMPARE(labelText(about, "HDR_COPYTRADE"), QStringLiteral(" Copyrights && Trademark"));
    // What it runs on: the Qt libraries loaded, and the engine's own versions.
    QCOMPARE(labelText(about, "HDR_ENGINE"), QStringLiteral("Engine"));
    // The engine versions differ between machines, so only their form is checked: a WebEngine
    // 6.x.y and a Chromium of four numbers. The first capture is the Qt version, which can be
    // compared exactly with the library loaded at run time.
    static const QRegularExpression engine(QStringLiteral(
        "^Qt (\\S+), Qt WebEngine (6\\.\\d+\\.\\d+) \\(Chromium (\\d+\\.\\d+\\.\\d+\\.\\d+)\\)$"));
    const QRegularExpressionMatch runsOn = engine.match(labelText(about, "APPENGINE"));
    QVERIFY2(runsOn.hasMatch(), qPrintable(labelText(about, "APPENGINE")));
    QCOMPARE(runsOn.captured(1), QString::fromLatin1(qVersion()));
    // The labels whose design doubles "&" show each pair as one.
    for (const char *name : {"APPDESP", "APPCOMMENTS", "HDR_COPYTRADE"})
        QCOMPARE(child<QLabel>(about, name)->buddy(), child<QLabel>(about, name));
    // Without a buddy QLabel draws & as it stands, so this label's text needs no doubling.
    QVERIFY(!child<QLabel>(about, "APPCOPYTRADE")->buddy());
    QCOMPARE(about->size(), QSize(599, 411));
    QVERIFY(!about->windowIcon().isNull());
    QVERIFY(child<QPlainTextEdit>(about, "TXT_TERM")->toPlainText().startsWith(QLatin1String("License\n=====")));
    QVERIFY(child<QPlainTextEdit>(about, "TXT_TERM")->isReadOnly());
}

void TestAboutWindows::pagesSwitch()
{
    Fixture f;
    AboutWindow *about = f.about();
    QWidget *info = child<QWidget>(about, "PIC_APPSINFO");
    QWidget *terms = child<QWidget>(about, "PIC_TERMS");
    // isVisible() is true only when all parents are visible too, so this also shows that the
    // window itself has been shown.
    QVERIFY(info->isVisible() && !terms->isVisible());
    child<QPushButton>(about, "CMD_TERM")->click();
    QVERIFY(!info->isVisible() && terms->isVisible());
    child<QPushButton>(about, "CMD_ABOUT")->click();
    QVERIFY(info->isVisible() && !terms->isVisible());
}

void TestAboutWindows::captionHint()
{
    Fixture f;
    AboutWindow *about = f.about();
    QLabel *picture = child<QLabel>(about, "ICO_RES");
    const QString caption = QStringLiteral("About Brindlemar 8");
    const QString hint = QStringLiteral("Right click again on me , and see the hidden dialog.");

    // Qt Test sends a press and a release, and the hint must still be there after both.
    QTest::mouseClick(picture, Qt::LeftButton);
    QCOMPARE(about->windowTitle(), hint);
    QVERIFY(f.oldCreditAskedFrom.isEmpty());
    // The next press of any button restores the caption; the right one
    // also shows the old credit window.
    QTest::mousePress(picture, Qt::MiddleButton);
    QCOMPARE(about->windowTitle(), caption);
    QTest::mouseClick(picture, Qt::LeftButton);
    // A press without a release is enough to restore the caption and ask for the old credit
    // window.
    QTest::mousePress(picture, Qt::RightButton);
    QCOMPARE(about->windowTitle(), caption);
    // Exactly one entry, from the right button; the middle press above must have added none.
    QCOMPARE(f.oldCreditAskedFrom, QList<QWidget *>{about});
}

void TestAboutWindows::closeButton()
{
    Fixture f;
    // QPointer turns null when the window is deleted, which the end of the test relies on.
    QPointer<AboutWindow> about = f.about();
    QPushButton *close = child<QPushButton>(about, "CMD_CLOSE");
    sendMouse(close, QEvent::MouseButtonPress, Qt::RightButton);
    sendMouse(close, QEvent::MouseButtonRelease, Qt::RightButton);
    QCOMPARE(f.oldCreditAskedFrom, QList<QWidget *>{about.data()});
    QVERIFY(about->isVisible());

    // The left press alone closes the window; no release is sent, as the button is about to go
    // with its window.
    sendMouse(close, QEvent::MouseButtonPress, Qt::LeftButton);
    QVERIFY(!about->isVisible());
    // The window is deleted later and not at once. No event loop runs here, so the pending
    // deletion has to be carried out by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!about);
    // The registry must let go of the window as well, or it would hand out a deleted one.
    QVERIFY(!f.program().windows().window(WindowRegistry::Slot::About));
}

void TestAboutWindows::latestUpdater_data()
{
    QTest::addColumn<QString>("present"); // "file", "folder" or "nothing"
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("icon");
    QTest::newRow("tool present")
        << "file" << "Success delete file Updater for new Updater client" << int(Dialogs::Icon::Information);
    QTest::newRow("tool missing")
        << "nothing" << "Sorry ,file Updater is missing.Please downloading a new Updater via menu"
        << int(Dialogs::Icon::Critical);
    // Only a file counts as the updater. A folder of that name gets the same message as nothing at
    // all and must stay where it is.
    QTest::newRow("a folder of its name")
        << "folder" << "Sorry ,file Updater is missing.Please downloading a new Updater via menu"
        << int(Dialogs::Icon::Critical);
}

void TestAboutWindows::latestUpdater()
{
    QFETCH(QString, present);
    QFETCH(QString, message);
    QFETCH(int, icon);
    Fixture f;
    if (present == QLatin1String("file"))
        writeFile(f.tool());
    else if (present == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(f.tool()));
    // A bystander in the same folder, so that deleting more than the updater is noticed.
    writeFile(f.temp.path(QStringLiteral("Favorites.ini")));
    // Taken before the window opens, so the comparison below also catches files that opening it
    // would leave behind.
    const QStringList before = QDir(f.temp.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    AboutWindow *about = f.about();
    // From the keyboard: the button's click alone, without the menu.
    child<QPushButton>(about, "CMD_UPDATEDEL")->click();

    QCOMPARE(f.dialogs.shown.size(), 1);
    QCOMPARE(f.dialogs.shown[0].text, message);
    QCOMPARE(f.dialogs.shown[0].caption, QStringLiteral("Brindlemar 8"));
    QCOMPARE(int(f.dialogs.shown[0].icon), icon);
    QStringList after = QDir(f.temp.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QStringList expected = before;
    // Only the row with a real file loses an entry; in the other two the folder must be exactly as
    // before.
    if (present == QLatin1String("file"))
        expected.removeAll(QStringLiteral("ZOduzodo.exe"));
    QCOMPARE(after, expected);
    // Removing the updater does not choose a server: the address stays empty until a menu item
    // sets it.
    QVERIFY(f.program().update().updaterDownloadUrl().isEmpty());
}

// Keeps a file from being deleted while it lives: the folder closed to an
// ordinary user, the file made immutable for root (where the file system
// allows it).
class Undeletable
{
public:
    explicit Undeletable(const QString &file) : m_file(file), m_folder(QFileInfo(file).path())
    {
        // On Unix the right to delete a file lies with its folder, so it is the folder that loses
        // its write permission. Root is not bound by permissions, hence the immutable attribute.
        // If either step fails, m_held stays false and the test is skipped.
        if (geteuid() != 0)
            m_held = QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::ExeOwner);
        else
            m_held = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), m_file}) == 0;
    }
    ~Undeletable()
    {
        // Undoes only what the constructor managed to do.
        if (!m_held)
            return;
        if (geteuid() != 0)
            QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        else
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_file});
    }
    bool held() const { return m_held; }

private:
    QString m_file;
    QString m_folder;
    bool m_held = false;
};

void TestAboutWindows::undeletableToolIsNotReportedGone()
{
    Fixture f;
    writeFile(f.tool());
    // Declared after the Fixture and so destroyed before it: the folder must be writable again by
    // the time the temporary program is cleaned up.
    Undeletable guard(f.tool());
    if (!guard.held())
        QSKIP("this file system cannot keep a file from its owner");
    child<QPushButton>(f.about(), "CMD_UPDATEDEL")->click();
    // The file is still there, so the message has to be neither the one for success nor the one
    // for a missing updater.
    QVERIFY(QFile::exists(f.tool()));
    QCOMPARE(f.dialogs.shown.size(), 1);
    QCOMPARE(f.dialogs.shown[0].text,
             QStringLiteral("Sorry ,file Updater can't be deleted.Please close it or check its folder's rights"));
    QCOMPARE(int(f.dialogs.shown[0].icon), int(Dialogs::Icon::Critical));
}

void TestAboutWindows::latestUpdaterPressShowsServerMenu_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("deletes");
    QTest::newRow("left: menu, then the click") << int(Qt::LeftButton) << true;
    // A button emits clicked only for the left mouse button, so a right press shows the menu and
    // the updater stays.
    QTest::newRow("right: menu only") << int(Qt::RightButton) << false;
}

void TestAboutWindows::latestUpdaterPressShowsServerMenu()
{
    QFETCH(int, button);
    QFETCH(bool, deletes);
    Fixture f;
    writeFile(f.tool());
    AboutWindow *about = f.about();
    int menuShown = 0;
    // Must be connected before the press, as nothing else closes the menu and it could hold up the
    // test.
    closeMenuWhenShown(child<QMenu>(about, "MNU_SERVER"), &menuShown);

    // The press shows the menu; with the left button, the release then completes the click that
    // deletes the updater.
    QTest::mouseClick(child<QPushButton>(about, "CMD_UPDATEDEL"), Qt::MouseButton(button));
    QCOMPARE(menuShown, 1);
    QCOMPARE(!QFile::exists(f.tool()), deletes);
    QCOMPARE(f.dialogs.shown.size(), deletes ? 1 : 0);
}

void TestAboutWindows::serverChoice_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("message");
    QTest::newRow("default") << 0 << "http://download.test/download/ZODUZODO.EXE"
                             << "Success set to Server : Default Quarrystone Server";
    QTest::newRow("mirror") << 1 << "http://mirror.test/download/ZODUZODO.EXE"
                            << "Success set to Server : Secondary Mirror Server";
}

void TestAboutWindows::serverChoice()
{
    QFETCH(int, item);
    QFETCH(QString, address);
    QFETCH(QString, message);
    Fixture f;
    writeFile(f.tool());
    // An address is already set, so the test shows that the choice replaces it and does not merely
    // fill an empty one.
    f.program().update().setUpdaterDownloadUrl(QStringLiteral("http://earlier.test/download/ZODUZODO.EXE"));
    AboutWindow *about = f.about();
    QMenu *menu = child<QMenu>(about, "MNU_SERVER");
    QCOMPARE(menu->actions().size(), 2);
    QAction *choice = menu->findChild<QAction *>(QStringLiteral("CMD_QSTONSERVER%1").arg(item));
    QVERIFY(choice);
    // The number in the item's name is also its place in the menu.
    QVERIFY(menu->actions().indexOf(choice) == item);
    choice->trigger();

    QCOMPARE(f.program().update().updaterDownloadUrl(), address);
    QCOMPARE(f.dialogs.shown.size(), 1);
    QCOMPARE(f.dialogs.shown[0].text, message);
    QCOMPARE(int(f.dialogs.shown[0].icon), int(Dialogs::Icon::None));
    // Choosing a server leaves the tool alone; only the button's click takes it.
    QVERIFY(QFile::exists(f.tool()));
    // The choice outlives the window, for the rest of the run.
    about->close();
    // Makes sure that the window is really deleted, so the address read next can come only from
    // the program.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(f.program().update().updaterDownloadUrl(), address);
}

void TestAboutWindows::administrator()
{
    Fixture f;
    AboutWindow *about = f.about();
    QLabel *account = child<QLabel>(about, "IMG_ACCOUNT");
    // Worked out for the user who runs the tests, so the test holds both for root and for an
    // ordinary user.
    const QString expected = administratorText(isUserAnAdmin());
    QVERIFY(account->toolTip().isEmpty());
    // No button is down, and Qt passes such a move on only to a widget with mouse tracking. The
    // tooltip is empty until then, so this move is what fills it.
    sendMouse(account, QEvent::MouseMove, Qt::NoButton);
    QCOMPARE(account->toolTip(), expected);

    QTest::mouseClick(account, Qt::LeftButton);
    QCOMPARE(f.dialogs.shown.size(), 1);
    QCOMPARE(f.dialogs.shown[0].text, expected);
    QCOMPARE(int(f.dialogs.shown[0].icon), int(Dialogs::Icon::Information));
}

void TestAboutWindows::addressesOpenThroughTheDesktop_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("target");
    // The label shows the whole path, but what opens is the folder, with its slash at the end. It
    // is opened as a folder and not as an address like the rows below.
    QTest::newRow("path: its folder") << "LBL_PATHRUN" << int(RO::Kind::Folder)
                                      << QCoreApplication::applicationDirPath() + u'/';
    QTest::newRow("web site") << "LBL_WEBSITE" << int(RO::Kind::Address) << "http://site.test/";
    QTest::newRow("blog") << "LBL_BLOG" << int(RO::Kind::Address) << "http://blog.test/";
    QTest::newRow("country") << "LBL_COUNTRY" << int(RO::Kind::Address)
                             << "https://encyclopedia.test/Malaysia";
}

void TestAboutWindows::addressesOpenThroughTheDesktop()
{
    QFETCH(QString, label);
    QFETCH(int, kind);
    QFETCH(QString, target);
    Fixture f;
    AboutWindow *about = f.about();
    QLabel *link = about->findChild<QLabel *>(label);
    QVERIFY(link);
    // The right click comes first and must open nothing, so the one entry counted afterwards
    // belongs to the left click.
    QTest::mouseClick(link, Qt::RightButton);
    QVERIFY(f.opener.opened.isEmpty());
    QTest::mouseClick(link, Qt::LeftButton);
    QCOMPARE(f.opener.opened.size(), 1);
    QCOMPARE(int(f.opener.opened[0].kind), kind);
    QCOMPARE(f.opener.opened[0].target, target);
    QVERIFY(f.dialogs.shown.isEmpty());
}

void TestAboutWindows::eachIsASingleWindow()
{
    // Keeps the real old credit window, since the default opener of the Fixture returns null and
    // there would be nothing to compare.
    Fixture f(true);
    AboutWindow *about = f.about();
    // The changed title is a mark: asking again must return the same window and must not fill it
    // anew, which would put the caption back.
    about->setWindowTitle(QStringLiteral("changed"));
    QCOMPARE(f.about(), about);
    QCOMPARE(about->windowTitle(), QStringLiteral("changed"));
    OldCreditWindow *oldCredit = f.oldCredit();
    QVERIFY(oldCredit);
    QCOMPARE(f.oldCredit(), oldCredit);
    // Right on the picture asks the program, which shows the same one.
    QTest::mousePress(child<QLabel>(about, "ICO_RES"), Qt::RightButton);
    QCOMPARE(f.program().windows().window(WindowRegistry::Slot::OldCredit), oldCredit);
    // Each is a window of its own: either may close first.
    QVERIFY(!about->parentWidget() && !oldCredit->parentWidget());
    about->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(oldCredit->isVisible());
}

// Makes a full QApplication, which the widgets need.
QTEST_MAIN(TestAboutWindows)
#include "tst_about_windows.moc"
