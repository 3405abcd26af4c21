// The about, credit and old credit windows as the user meets them: what
// they show, what their controls do, and that every text is shown whole.

#include "about/AboutInfo.h"
#include "about/AboutWindows.h"
#include "about/CreditWindow.h"
#include "about/OldCreditWindow.h"
#include "about/AboutWindow.h"
#include "about/UpdaterChoice.h"
#include "store/BuildSettings.h"
#include "browser/BrowserWindow.h"
#include "controls/HeaderBand.h"
#include "mdi/MdiFixture.h"
#include "platform/desktop/UserRights.h"
#include "support/BrowserFixture.h"
#include "support/FakeClock.h"
#include "support/FakeWebView.h"
#include "support/RecordingOpener.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include <unistd.h>

namespace {

using RO = RecordingOpener;

// A program with the about windows, recorded message boxes and desktop,
// a clock at 5 June 2026, and a note of every old credit window asked for.
struct Fixture {
    TempProgram temp;
    RecordingDialogs dialogs;
    RecordingOpener opener;
    FakeClock clock;
    QList<QWidget *> oldCreditAskedFrom;

    explicit Fixture(bool realOldCredit = false)
    {
        program().services().dialogs.replace(&dialogs);
        program().services().opener.replace(&opener);
        program().services().clock.replace(&clock);
        clock.current = QDateTime(QDate(2026, 6, 5), QTime(10, 30));
        registerAboutWindows(program());
        if (!realOldCredit) {
            program().setWindowOpener(Program::Window::OldCredit,
                                      [this](Program &, const Program::OpenRequest &request) {
                                          oldCreditAskedFrom << request.from;
                                          return static_cast<QWidget *>(nullptr);
                                      });
        }
    }
    ~Fixture() { deleteTopLevelWindows(); }

    Program &program() { return temp.program(); }
    AboutWindow *about() { return qobject_cast<AboutWindow *>(program().open(Program::Window::About)); }
    OldCreditWindow *oldCredit()
    {
        return qobject_cast<OldCreditWindow *>(program().open(Program::Window::OldCredit));
    }
    QString tool() const { return temp.path(QStringLiteral("ZOduzodo.exe")); }
};

template<typename W>
W *child(QWidget *window, const char *name)
{
    W *found = window->findChild<W *>(QString::fromLatin1(name));
    if (!found)
        qWarning("no %s", name);
    return found;
}

QString labelText(QWidget *window, const char *name)
{
    QLabel *label = child<QLabel>(window, name);
    return label ? label->text() : QStringLiteral("(missing)");
}

void sendMouse(QWidget *target, QEvent::Type type, Qt::MouseButton button)
{
    const QPointF at = QRectF(target->rect()).center();
    QMouseEvent event(type, at, target->mapToGlobal(at), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// Closes the window's menu as soon as it shows, as a user who presses Esc.
void closeMenuWhenShown(QMenu *menu, int *shown)
{
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, shown] {
        ++*shown;
        QMetaObject::invokeMethod(menu, &QWidget::close, Qt::QueuedConnection);
    });
}

void writeFile(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("updater");
}

} // namespace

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
    void creditOpensModallyFromBothModes_data();
    void creditOpensModallyFromBothModes();
    void creditShows();
    void oldCreditLanguages();
    void oldCreditAuthorPages();
    void everyTextShowsWhole_data();
    void everyTextShowsWhole();
};

void TestAboutWindows::initTestCase()
{
    qputenv("BRINDLEMAR_DOWNLOAD_SERVER", "http://download.test");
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
    QCOMPARE(labelText(about, "LBL_COMDATE"), buildDateText(QLocale()));
    QCOMPARE(labelText(about, "APPCOPYTRADE"),
             QStringLiteral("Copyright (C) Tallowmere. All rights reserved. @ Tallowmere:BRNDL8"));
    QCOMPARE(labelText(about, "LBL_PATHRUN"), QCoreApplication::applicationFilePath());
    QCOMPARE(labelText(about, "HDR_COPYTRADE"), QStringLiteral(" Copyrights && Trademark"));
    // What it runs on: the Qt libraries loaded, and the engine's own versions.
    QCOMPARE(labelText(about, "HDR_ENGINE"), QStringLiteral("Engine"));
    static const QRegularExpression engine(QStringLiteral(
        "^Qt (\\S+), Qt WebEngine (6\\.\\d+\\.\\d+) \\(Chromium (\\d+\\.\\d+\\.\\d+\\.\\d+)\\)$"));
    const QRegularExpressionMatch runsOn = engine.match(labelText(about, "APPENGINE"));
    QVERIFY2(runsOn.hasMatch(), qPrintable(labelText(about, "APPENGINE")));
    QCOMPARE(runsOn.captured(1), QString::fromLatin1(qVersion()));
    // The labels whose design doubles "&" show each pair as one.
    for (const char *name : {"APPDESP", "APPCOMMENTS", "HDR_COPYTRADE"})
        QCOMPARE(child<QLabel>(about, name)->buddy(), child<QLabel>(about, name));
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

    QTest::mouseClick(picture, Qt::LeftButton);
    QCOMPARE(about->windowTitle(), hint);
    QVERIFY(f.oldCreditAskedFrom.isEmpty());
    // The next press of any button restores the caption; the right one
    // also shows the old credit window.
    QTest::mousePress(picture, Qt::MiddleButton);
    QCOMPARE(about->windowTitle(), caption);
    QTest::mouseClick(picture, Qt::LeftButton);
    QTest::mousePress(picture, Qt::RightButton);
    QCOMPARE(about->windowTitle(), caption);
    QCOMPARE(f.oldCreditAskedFrom, QList<QWidget *>{about});
}

void TestAboutWindows::closeButton()
{
    Fixture f;
    QPointer<AboutWindow> about = f.about();
    QPushButton *close = child<QPushButton>(about, "CMD_CLOSE");
    sendMouse(close, QEvent::MouseButtonPress, Qt::RightButton);
    sendMouse(close, QEvent::MouseButtonRelease, Qt::RightButton);
    QCOMPARE(f.oldCreditAskedFrom, QList<QWidget *>{about.data()});
    QVERIFY(about->isVisible());

    sendMouse(close, QEvent::MouseButtonPress, Qt::LeftButton);
    QVERIFY(!about->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!about);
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
    writeFile(f.temp.path(QStringLiteral("Favorites.ini")));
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
    if (present == QLatin1String("file"))
        expected.removeAll(QStringLiteral("ZOduzodo.exe"));
    QCOMPARE(after, expected);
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
        if (geteuid() != 0)
            m_held = QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::ExeOwner);
        else
            m_held = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), m_file}) == 0;
    }
    ~Undeletable()
    {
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
    Undeletable guard(f.tool());
    if (!guard.held())
        QSKIP("this file system cannot keep a file from its owner");
    child<QPushButton>(f.about(), "CMD_UPDATEDEL")->click();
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
    closeMenuWhenShown(child<QMenu>(about, "MNU_SERVER"), &menuShown);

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
    f.program().update().setUpdaterDownloadUrl(QStringLiteral("http://earlier.test/download/ZODUZODO.EXE"));
    AboutWindow *about = f.about();
    QMenu *menu = child<QMenu>(about, "MNU_SERVER");
    QCOMPARE(menu->actions().size(), 2);
    QAction *choice = menu->findChild<QAction *>(QStringLiteral("CMD_QSTONSERVER%1").arg(item));
    QVERIFY(choice);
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
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(f.program().update().updaterDownloadUrl(), address);
}

void TestAboutWindows::administrator()
{
    Fixture f;
    AboutWindow *about = f.about();
    QLabel *account = child<QLabel>(about, "IMG_ACCOUNT");
    const QString expected = administratorText(isUserAnAdmin());
    QVERIFY(account->toolTip().isEmpty());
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
    Fixture f(true);
    AboutWindow *about = f.about();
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

void TestAboutWindows::creditOpensModallyFromBothModes_data()
{
    QTest::addColumn<bool>("mdi");
    QTest::newRow("single window") << false;
    QTest::newRow("MDI frame") << true;
}

// "About.." of the browser window `window` shows the credit window over
// it, taking the program's input until it closes.
void checkCreditOpensModally(QWidget *window)
{
    QVERIFY(window);
    QAction *about = window->findChild<QAction *>(QStringLiteral("MenuBarKrewExplore"));
    QVERIFY(about && about->isEnabled());
    QCOMPARE(about->shortcut(), QKeySequence(Qt::Key_F1));
    about->trigger();

    auto *credit = qobject_cast<CreditWindow *>(QApplication::activeModalWidget());
    QVERIFY(credit);
    QVERIFY(credit->isVisible());
    QCOMPARE(credit->windowModality(), Qt::ApplicationModal);
    QCOMPARE(credit->parentWidget(), window);
    QCOMPARE(credit->windowTitle(), QStringLiteral("Brindlemar 8 - Credit Builder"));
    // Asked again while it is open, the same window comes forward.
    about->trigger();
    QCOMPARE(window->findChildren<CreditWindow *>().size(), 1);

    QPointer<CreditWindow> gone = credit;
    child<QPushButton>(credit, "CMD_CLOSE")->click();
    QVERIFY(!credit->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!gone);
    QVERIFY(!QApplication::activeModalWidget());
}

void TestAboutWindows::creditOpensModallyFromBothModes()
{
    QFETCH(bool, mdi);
    if (mdi) {
        MdiFixture f;
        registerAboutWindows(f.program());
        f.primaryChild();
        checkCreditOpensModally(f.frame());
    }
    else {
        FakeWebViewFactory views;
        BrowserFixture f;
        f.program().services().webViewFactory = views.function();
        registerExplorerWindows(f.program());
        registerAboutWindows(f.program());
        checkCreditOpensModally(f.primary());
        deleteTopLevelWindows();
    }
}

void TestAboutWindows::creditShows()
{
    Fixture f;
    QPointer<CreditWindow> credit = qobject_cast<CreditWindow *>(f.program().open(Program::Window::Credit));
    QVERIFY(credit);
    QCOMPARE(credit->size(), QSize(507, 441));
    QCOMPARE(child<HeaderBand>(credit, "HEADER1")->caption(), QStringLiteral("Credit"));
    QCOMPARE(labelText(credit, "LBL_VERSION"), QStringLiteral("Version 8.8.1068"));
    QCOMPARE(labelText(credit, "LBL_BUILD"), QStringLiteral("Brindlemar 8"));
    QCOMPARE(labelText(credit, "LBL_COMPATIBILITY"),
             QStringLiteral("Compatibility with Microsoft Windows 98/ME/XP/Vista/7/8.1/10"));
    QCOMPARE(child<QPushButton>(credit, "CMD_CLOSE")->text(), QStringLiteral("Close Me"));

    const struct {
        const char *heading;
        const char *headingText;
        const char *list;
        const char *lead;
        int lines;
    } blocks[] = {
        {"LBL_FUNCTIONHEAD", "Brindlemar Special Function", "LBL_FUNCTION", "+ ", 8},
        {"LBL_INFOHEAD", "Brindlemar Special Info", "LBL_INFO", "* ", 4},
    };
    for (const auto &block : blocks) {
        QCOMPARE(labelText(credit, block.heading), QString::fromLatin1(block.headingText));
        QVERIFY(child<QLabel>(credit, block.heading)->font().bold());
        const QStringList lines = labelText(credit, block.list).split(u'\n');
        QCOMPARE(lines.size(), block.lines);
        for (const QString &line : lines)
            QVERIFY2(line.startsWith(QLatin1String(block.lead)), qPrintable(line));
    }
    QCOMPARE(labelText(credit, "LBL_DEDICATIONHEAD"), QStringLiteral("Brindlemar Special Dedication"));
    QTest::keyClick(credit, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!credit);
}

void TestAboutWindows::oldCreditLanguages()
{
    Fixture f(true);
    OldCreditWindow *window = f.oldCredit();
    QVERIFY(window);
    QCOMPARE(window->size(), QSize(496, 285));
    QCOMPARE(window->palette().color(QPalette::Window), QColor(0x27, 0x73, 0xD8));
    QVERIFY(!window->windowIcon().isNull());

    const struct {
        const char *flag;
        const char *caption;
        const char *date;
        const char *close;
    } languages[] = {
        {"CMD_MY", "Hai.Ini adalah sebuah kredit lama mengenai...",
         "Masa lepas dan kini. Kenangan 2003-2010 , Hari ini : 05/06/2026 ,telah 23 tahun berlalu.", "Tutup"},
        {"CMD_EN", "Hi.This is old credit about who is...",
         "From past to future. Nostalgia 2003-2010 , Today is : 05/06/2026 ,past 23 years ago.", "Close"},
    };
    // English on load.
    QCOMPARE(window->windowTitle(), QString::fromLatin1(languages[1].caption));
    QCOMPARE(labelText(window, "LBL_DATE"), QString::fromLatin1(languages[1].date));
    for (const auto &language : languages) {
        child<QAbstractButton>(window, language.flag)->click();
        QCOMPARE(window->windowTitle(), QString::fromLatin1(language.caption));
        QCOMPARE(labelText(window, "LBL_DATE"), QString::fromLatin1(language.date));
        QCOMPARE(child<QPushButton>(window, "CMD_CLOSE")->text(), QString::fromLatin1(language.close));
    }
    QVERIFY(labelText(window, "LBL_HEADER") != labelText(window, "LBL_CREDIT"));

    // The date line follows the clock at each switch.
    f.clock.current = QDateTime(QDate(2027, 1, 2), QTime(8, 0));
    child<QAbstractButton>(window, "CMD_EN")->click();
    QVERIFY(labelText(window, "LBL_DATE").endsWith(QLatin1String("02/01/2027 ,past 24 years ago.")));

    QPointer<OldCreditWindow> gone = window;
    child<QPushButton>(window, "CMD_CLOSE")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!gone);
}

void TestAboutWindows::oldCreditAuthorPages()
{
    Fixture f(true);
    OldCreditWindow *window = f.oldCredit();
    QMenu *menu = child<QMenu>(window, "MNU_AUTHOR");
    QCOMPARE(menu->actions().size(), 4);
    for (int i = 0; i < 4; ++i)
        menu->actions()[i]->trigger();
    QStringList opened;
    for (const RO::Opened &item : f.opener.opened) {
        QCOMPARE(int(item.kind), int(RO::Kind::Address));
        opened << item.target;
    }
    QCOMPARE(opened, BuildSettings::authorPages());

    // A press on "Author" or a release on the picture pops the menu up.
    int shown = 0;
    closeMenuWhenShown(menu, &shown);
    QTest::mousePress(child<QPushButton>(window, "CMD_AUTHOR"), Qt::RightButton);
    QCOMPARE(shown, 1);
    QTest::mouseRelease(child<QLabel>(window, "IMG_PHOTO"), Qt::LeftButton);
    QCOMPARE(shown, 2);
    QCOMPARE(f.opener.opened.size(), 4);
}

void TestAboutWindows::everyTextShowsWhole_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("about") << int(Program::Window::About);
    QTest::newRow("credit") << int(Program::Window::Credit);
    QTest::newRow("old credit") << int(Program::Window::OldCredit);
}

void TestAboutWindows::everyTextShowsWhole()
{
    QFETCH(int, kind);
    Fixture f(true);
    QWidget *window = f.program().open(Program::Window(kind));
    QVERIFY(window);
    if (auto *oldCredit = qobject_cast<OldCreditWindow *>(window))
        child<QAbstractButton>(oldCredit, "CMD_MY")->click(); // the longer texts
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (label->text().isEmpty())
            continue;
        const QString name = label->objectName() + QStringLiteral(": ") + label->text();
        const QSize needed = label->wordWrap()
            ? QSize(label->width(), label->heightForWidth(label->width()))
            : label->sizeHint();
        QVERIFY2(needed.width() <= label->width() && needed.height() <= label->height(), qPrintable(name));
        QVERIFY2(label->parentWidget()->rect().contains(label->geometry()), qPrintable(name));
    }
    for (QPushButton *button : window->findChildren<QPushButton *>()) {
        const int needed = button->fontMetrics().horizontalAdvance(button->text()) + 16;
        QVERIFY2(needed <= button->width(), qPrintable(button->objectName()));
        QVERIFY2(button->parentWidget()->rect().contains(button->geometry()), qPrintable(button->objectName()));
    }
    if (auto *about = qobject_cast<AboutWindow *>(window)) {
        // The title stays clear of the account picture.
        QVERIFY(child<QLabel>(about, "APPTITLE")->geometry().right()
                < child<QLabel>(about, "IMG_ACCOUNT")->geometry().left());
        QVERIFY(child<QLabel>(about, "APPDESP")->geometry().bottom()
                < child<QWidget>(about, "PIC_TITLE")->height());
        // The terms' rules stay one line each.
        child<QPushButton>(about, "CMD_TERM")->click();
        auto *terms = child<QPlainTextEdit>(about, "TXT_TERM");
        QVERIFY(terms->fontMetrics().horizontalAdvance(QString(61, u'='))
                < terms->viewport()->width() - 2 * terms->document()->documentMargin());
    }
}

QTEST_MAIN(TestAboutWindows)
#include "tst_about_windows.moc"
