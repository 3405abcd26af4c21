// The menus of the two window modes, each case once per mode (the "mode"
// column): the single browser window and the MDI frame. Where the modes
// differ the difference is a column of the case's table or a branch on the
// mode. What is each window's own stays in tst_explorerform and
// tst_mainexplorer.

#include "program/Program.h"
#include "browser/BrowserBody.h"
#include "browser/BrowserRoutines.h"
#include "browser/BrowserWindow.h"
#include "lists/ListWindows.h"
#include "mdi/MdiBrowserChild.h"
#include "mdi/MdiFrame.h"
#include "mdi/MdiToolbar.h"
#include "support/BrowserFixture.h"
#include "support/FakeWebView.h"
#include "support/RecordingExit.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QtTest>

namespace {

using Mode = Program::StartMode;

// Each browser window or child opens on this address, so the navigations recorded by its view
// should hold just this one entry.
const QString Home = QStringLiteral("http://home.test/");

// A program over a temporary folder with the windows of one mode: fake
// views, recorded message boxes, a counted "end at once", the home page Home
// and an empty history file (a missing one would be created with one empty
// line).
struct ModeFixture : BrowserFixture {
    Mode mode;
    FakeWebViewFactory views;
    RecordingExit exit;
    // At most one of the two pointers is set, and only by open(). The accessors below take a null
    // frame to mean the single window and then use form unchecked, so open() has to be called
    // before any of them.
    BrowserWindow *form = nullptr;
    MdiFrame *frame = nullptr;

    explicit ModeFixture(Mode which)
        : mode(which)
    {
        // The replacements must be in place before a window is opened, so that its views, message
        // boxes and program end go to the recording ones.
        program().services().webViewFactory = views.function();
        program().services().dialogs.replace(&dialogs);
        program().services().exit.replace(&exit);
        // Only the chosen mode's windows are registered, so a test cannot open a window of the
        // other mode by mistake.
        if (mode == Mode::Mdi)
            registerMdiWindows(program());
        else
            registerExplorerWindows(program());
        setText(QStringLiteral("Homepage"), Home);
        QFile history(program().historyFile());
        // Opening for writing creates the file, or empties it if it is there; the local QFile
        // closes it when the constructor ends.
        history.open(QIODevice::WriteOnly);
    }
    // The windows go in the destructor's body, before the members and the base class are
    // destroyed, so the views factory and the exit recorder are still alive while windows are
    // being deleted.
    ~ModeFixture() { deleteTopLevelWindows(); }

    // Shows the mode's primary window, as start-up does: the single window,
    // or the frame with its primary child.
    QMainWindow *open()
    {
        // The frame is fetched from its slot after the program has shown it, so a frame that
        // failed to register itself leaves the pointer null.
        if (mode == Mode::Mdi) {
            program().showPrimaryWindow(Mode::Mdi);
            frame = qobject_cast<MdiFrame *>(program().windows().window(WindowRegistry::Slot::MdiFrame));
            return frame;
        }
        form = primary();
        return form;
    }
    // The page commands have the same structure in both menus, which lets a test use them without
    // asking for the mode. The reference points into the window's own menus and is valid only as
    // long as that window.
    const PageCommandItems &page() const { return frame ? frame->menus().page : form->menus().page; }
    QAction *newBrowser() const { return frame ? frame->menus().newBrowser : form->menus().newBrowser; }
    // "Close All.." of the single window, "Close Brindlemar" of the frame.
    QAction *closeAll() const { return frame ? frame->menus().closeProgram : form->menus().closeAll; }
    // The item that turns the other mode on.
    QAction *otherMode() const { return frame ? frame->menus().useSingle : form->menus().useMdi; }
    // The page the commands go to: the window's, or the frame's active child's.
    FakeWebView *activeView() const
    {
        // Asks the frame for its active child on every call, so the answer changes when a further
        // child is opened. A test that needs the earlier view has to keep it.
        return qobject_cast<FakeWebView *>(frame ? frame->activeChild()->view() : form->view());
    }
};

// Adds the row "<mode>: name" for each mode; `rest` streams the row's other
// columns for that mode.
template <typename Rest>
void addForEachMode(const QString &name, Rest rest)
{
    // The row's mode is streamed here, before rest() adds anything, so "mode" must be the first
    // column of the table. With an empty name the rows are called just "single" and "mdi".
    for (auto [mode, label] : {std::pair {Mode::SingleWindow, "single"}, std::pair {Mode::Mdi, "mdi"}}) {
        const QString row = name.isEmpty() ? QLatin1String(label) : QLatin1String(label) + QLatin1String(": ") + name;
        rest(QTest::newRow(qPrintable(row)) << mode, mode);
    }
}

// The whole table for tests that need nothing but the mode; their _data functions in the class
// simply call it.
void modeRows()
{
    QTest::addColumn<Mode>("mode");
    addForEachMode(QString(), [](QTestData &, Mode) {});
}

} // namespace

// Test columns are typed through Qt's meta types, and this makes the enum available as one for
// addColumn and QFETCH.
Q_DECLARE_METATYPE(Program::StartMode)

class TestWindowMenus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void menuItems_data();
    void menuItems();
    void menuTitles_data();
    void menuTitles();
    void toolWindowItemsOpenThroughTheProgram_data();
    void toolWindowItemsOpenThroughTheProgram();
    void newBrowserOpensFurtherWindow_data() { modeRows(); }
    void newBrowserOpensFurtherWindow();

    void loadMarksOfflineMode_data() { modeRows(); }
    void loadMarksOfflineMode();
    void onlineAndOffline_data() { modeRows(); }
    void onlineAndOffline();
    void otherModeAsksForRestart_data();
    void otherModeAsksForRestart();
    void closeAllEndsAtOnce_data() { modeRows(); }
    void closeAllEndsAtOnce();
};

void TestWindowMenus::menuItems_data()
{
    QTest::addColumn<Mode>("mode");
    // The menu and name columns hold object names, not captions. They find the item even where two
    // items share a caption, as "Normal" does for MenuBarTile and WB_SIZE2.
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<bool>("enabled");

    // Puts the mode in front of the row name, as in "mdi: ExOnline", because many item names occur
    // in both modes and would otherwise give two rows of the same name.
    auto row = [](Mode mode, const char *menu, const char *name, const char *caption, const char *keys,
                  bool enabled) {
        const char *label = mode == Mode::Mdi ? "mdi" : "single";
        QTest::addRow("%s: %s", label, name) << mode << QString::fromLatin1(menu) << QString::fromLatin1(name)
                                             << QString::fromLatin1(caption)
                                             << QKeySequence(QString::fromLatin1(keys)) << enabled;
    };
    const Mode single = Mode::SingleWindow;
    row(single, "MenuBarFail", "MenuBarCmdBaru", "&New Browser", "Ctrl+B", true);
    // Disabled here because no opener is registered for its window;
    // toolWindowItemsOpenThroughTheProgram() shows the same item enabled once there is one. The
    // same holds for the downloads, review, configuration and about items.
    row(single, "MenuBarFail", "MenuBarCmdPrivate", "New Private Window", "Ctrl+Shift+P", false);
    row(single, "MenuBarFail", "MenuBarDownloads", "&Downloads", "Ctrl+J", false);
    row(single, "MenuBarFail", "MenuBarTGambarLaman", "Snapshot Picture", "", true);
    row(single, "MenuBarFail", "MenuBarBukaLaman", "O&pen File..", "Ctrl+O", false);
    row(single, "MenuBarFail", "MenuBarFileSavePageAs", "&Save Webpage", "Ctrl+S", true);
    row(single, "MenuBarFail", "MenuBarFilePrint", "&Print..", "", true);
    row(single, "MenuBarFail", "MenuBarPPreview", "&Print Preview", "", true);
    row(single, "MenuBarFail", "MenuBarSumber", "Source &Code", "Ctrl+F2", true);
    row(single, "MenuBarFail", "MenuBarProperties", "&Webpage Information", "", true);
    row(single, "MenuBarFail", "MenuBarCari", "&Find in Page..", "Ctrl+F", true);
    row(single, "Sperator", "ExOffline", "Offline Mode", "", true);
    row(single, "Sperator", "ExOnline", "Online Mode", "", true);
    row(single, "MenuBarMod", "MenuBarGMDI", "Use MDI Window", "", true);
    row(single, "MenuBarFail", "MenuBarTutup", "Close", "", true);
    row(single, "MenuBarFail", "MenuBarTutupsemua", "Close All..", "", true);
    row(single, "MenuBarMenuBarOptions", "CMD_REVIEWSHOW", "Show WebReview", "", false);
    // Enabled, unlike the other tool windows, because the test calls registerListWindows() first.
    // The history item depends on that call too.
    row(single, "MenuBarMenuBarOptions", "MenuBarLamanKegemaran", "Web Favorites", "Ctrl+G", true);
    row(single, "MenuBarMenuBarOptions", "MenuBarKonfigurasi2", "&Configuration", "Ctrl+K", false);
    row(single, "MenuBarMenuBarOptions", "MenuBarSejarahLaman", "Web History", "", true);
    row(single, "MenuBarMenuBarOptions", "MenuBarTerjemah", "&Translate (Google)", "Ctrl+T", true);
    row(single, "MenuBarBantuExplore", "MenuBarKrewExplore", "About..", "F1", false);

    const Mode mdi = Mode::Mdi;
    // The shortcut differs by mode: Ctrl+N in the frame, Ctrl+B in the single window.
    row(mdi, "MenuBarFail", "MenuBarCmdBaru", "&New Browser", "Ctrl+N", true);
    row(mdi, "MenuBarFail", "MenuBarCmdPrivate", "New Private Window", "Ctrl+Shift+P", false);
    row(mdi, "MenuBarFail", "MenuBarDownloads", "&Downloads", "Ctrl+J", false);
    row(mdi, "MenuBarFail", "MenuBarBukaLaman", "O&pen File", "Ctrl+O", false);
    row(mdi, "MenuBarFail", "MenuBarTGambarLaman", "Snapshot Picture", "", true);
    row(mdi, "MenuBarFail", "MenuBarFileSavePageAs", "&Save Webpage", "Ctrl+S", true);
    row(mdi, "MenuBarFail", "MenuBarFilePrint", "&Print", "", true);
    row(mdi, "MenuBarFail", "MenuBarPPreview", "&Print Preview", "", true);
    row(mdi, "MenuBarFail", "MenuBarSumber", "Source &Code", "Ctrl+F2", true);
    row(mdi, "MenuBarFail", "MenuBarProperties", "&Webpage Information", "", true);
    row(mdi, "MenuBarFail", "MenuBarCari", "&Find in Page..", "Ctrl+F", true);
    row(mdi, "MenuBarSetmod", "MenuBarTakGunaMDI", "Use Single Windows", "", true);
    row(mdi, "Speretor5", "ExOnline", "Online Mode..", "", true);
    row(mdi, "Speretor5", "ExOffline", "Offline Mode..", "", true);
    row(mdi, "MenuBarTutup", "MenuBarCmdTutup", "&Close Browser", "", true);
    row(mdi, "MenuBarTutup", "MenuBarCmdCloseall", "Close Brindlemar", "", true);
    row(mdi, "MenuBarMenuBarOptions", "CMD_REVIEWSHOW", "Show WebReview", "", false);
    row(mdi, "MenuBarMenuBarOptions", "MenuBarLamanKegemaran", "Web Favorites", "Ctrl+G", true);
    row(mdi, "MenuBarMenuBarOptions", "MenuBarKonfigurasi2", "&Configuration", "Ctrl+K", false);
    row(mdi, "MenuBarMenuBarOptions", "MenuBarSejarahLaman", "Web History", "", true);
    row(mdi, "MenuBarMenuBarOptions", "MenuBarTerjemah", "&Translate (Google)", "Ctrl+T", true);
    row(mdi, "MenuBarToolBar", "MenuBarWujudTol", "Show toolbar", "", true);
    row(mdi, "MenuBarToolBar", "MenuBarHilangTol", "Hide toolbar", "", true);
    row(mdi, "MenuBarBantuExplore", "MenuBarKrewExplore", "About..", "F1", false);
    row(mdi, "MenuBarSA", "MenuBarTile", "Normal", "", true);
    row(mdi, "MenuBarSA", "MenuBarTile2", "Large", "", true);
    // The position in this array is the number in the item's name, so "Normal" belongs to
    // WB_SIZE2, the middle of the five. Reordering the captions would pair them with the wrong
    // items.
    const char *levels[] = {"Zoom Smaller", "Zoom Small", "Normal", "Zoom Big", "Zoom Bigger"};
    for (int i = 0; i < 5; ++i) {
        const QByteArray name = "WB_SIZE" + QByteArray::number(i);
        row(mdi, "FONT_TLB", name.constData(), levels[i], "", true);
    }
}

void TestWindowMenus::menuItems()
{
    QFETCH(Mode, mode);
    QFETCH(QString, menu);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QKeySequence, shortcut);
    QFETCH(bool, enabled);

    ModeFixture f(mode);
    // The windows the program has so far, as it registers them.
    registerListWindows(f.program());
    QMainWindow *window = f.open();
    // The search goes through all descendants of the window, so it finds submenus as well as the
    // menus on the bar.
    auto *holder = window->findChild<QMenu *>(menu);
    QVERIFY(holder);
    // Limited to direct children, so an item that has slipped into a submenu of the expected menu
    // is not accepted.
    QAction *item = holder->findChild<QAction *>(name, Qt::FindDirectChildrenOnly);
    QVERIFY(item);
    // Being a child of the menu only says who owns the action. It appears in the menu only if it
    // was also added to the menu's action list.
    QVERIFY(holder->actions().contains(item));
    QCOMPARE(item->text(), caption);
    QCOMPARE(item->shortcut(), shortcut);
    QCOMPARE(item->isEnabled(), enabled);
    // MenuBarBukaLaman is the one item that is hidden, in both modes, besides being disabled.
    QCOMPARE(item->isVisible(), name != QLatin1String("MenuBarBukaLaman"));
}

void TestWindowMenus::menuTitles_data()
{
    using Submenus = QList<std::pair<QString, QString>>;
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QStringList>("titles");
    // Pairs of a submenu's object name and its title.
    QTest::addColumn<Submenus>("submenus");
    QTest::newRow("single") << Mode::SingleWindow << QStringList {"&File", "&Tools", "Help.."}
                            << Submenus {{"Sperator", "Online/Offline"}, {"MenuBarMod", "Brindlemar Mode"}};
    // The zoom menu is not on the frame's bar.
    QTest::newRow("mdi") << Mode::Mdi << QStringList {"&File", "&Tools", "Help"}
                         << Submenus {{"MenuBarSetmod", "Brindlemar Mode"}, {"Speretor5", "Online/Offline.."},
                                      {"MenuBarTutup", "Close"},            {"MenuBarToolBar", "ToolBar Menu"},
                                      {"MenuBarSA", "Arrange Windows"},     {"FONT_TLB", "TLB_BAR"}};
}

void TestWindowMenus::menuTitles()
{
    using Submenus = QList<std::pair<QString, QString>>;
    QFETCH(Mode, mode);
    QFETCH(QStringList, titles);
    QFETCH(Submenus, submenus);

    ModeFixture f(mode);
    registerListWindows(f.program());
    QMainWindow *window = f.open();
    QStringList shownTitles;
    // Takes the titles in the order of the bar, so an extra, missing or misplaced menu fails the
    // comparison as well as a wrong title.
    for (QAction *a : window->menuBar()->actions())
        shownTitles << a->text();
    QCOMPARE(shownTitles, titles);
    // Found by name anywhere below the window, which is why FONT_TLB can be checked although the
    // bar does not hold it.
    for (const auto &[name, title] : submenus)
        QCOMPARE(window->findChild<QMenu *>(name)->title(), title);
}

void TestWindowMenus::toolWindowItemsOpenThroughTheProgram_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("item");
    // The window kind travels as an int, so only the mode enum needs a meta type declaration; the
    // test casts it back.
    QTest::addColumn<int>("kind");
    const auto row = [](Mode mode, const char *name, const char *item, Program::Window kind) {
        QTest::addRow("%s: %s", mode == Mode::Mdi ? "mdi" : "single", name)
            << mode << QString::fromLatin1(item) << int(kind);
    };
    const Mode single = Mode::SingleWindow;
    row(single, "review", "CMD_REVIEWSHOW", Program::Window::Review);
    row(single, "favourites", "MenuBarLamanKegemaran", Program::Window::Favorites);
    row(single, "configuration", "MenuBarKonfigurasi2", Program::Window::Configuration);
    row(single, "history", "MenuBarSejarahLaman", Program::Window::History);
    row(single, "about", "MenuBarKrewExplore", Program::Window::Credit);
    row(single, "private window", "MenuBarCmdPrivate", Program::Window::PrivateBrowser);
    row(single, "downloads", "MenuBarDownloads", Program::Window::Downloads);
    // The frame has rows for these two items only. The test also checks their place in the File
    // menu for every row of this mode, so a row for an item from another menu would fail there.
    row(Mode::Mdi, "private window", "MenuBarCmdPrivate", Program::Window::PrivateBrowser);
    row(Mode::Mdi, "downloads", "MenuBarDownloads", Program::Window::Downloads);
}

void TestWindowMenus::toolWindowItemsOpenThroughTheProgram()
{
    QFETCH(Mode, mode);
    QFETCH(QString, item);
    QFETCH(int, kind);
    // Without an opener of its kind the item is there but disabled.
    {
        // This fixture lives in its own block, so its windows and program are gone before the
        // second one is built.
        ModeFixture f(mode);
        QVERIFY(!f.open()->findChild<QAction *>(item)->isEnabled());
    }
    ModeFixture f(mode);
    QList<QWidget *> askedFrom;
    // Set before the window opens, so that the item is found enabled. The opener only notes who
    // asked and returns null, which keeps the test free of real tool windows; the cast gives the
    // lambda the pointer return type.
    f.program().setWindowOpener(Program::Window(kind),
                                [&askedFrom](Program &, const Program::OpenRequest &request) {
                                    askedFrom << request.from;
                                    return static_cast<QWidget *>(nullptr);
                                });
    QMainWindow *window = f.open();
    QAction *action = window->findChild<QAction *>(item);
    QVERIFY(action && action->isEnabled());
    if (mode == Mode::Mdi) {
        // Under "&New Browser", in the frame's own File menu.
        auto *file = window->findChild<QMenu *>(QStringLiteral("MenuBarFail"));
        QCOMPARE(file->findChild<QAction *>(item, Qt::FindDirectChildrenOnly), action);
        const QList<QAction *> items = file->actions();
        // Index 0 is "&New Browser", checked next, so the two items take places 1 and 2 in either
        // order.
        QVERIFY(items.indexOf(action) >= 1 && items.indexOf(action) <= 2);
        QCOMPARE(items.value(0)->objectName(), QStringLiteral("MenuBarCmdBaru"));
    }
    // Exactly one request must arrive. Comparing whole lists catches a second call as well as a
    // wrong sender.
    action->trigger();
    // The window the user asked from: the single window, or the frame.
    QCOMPARE(askedFrom, QList<QWidget *>{window});
}

void TestWindowMenus::newBrowserOpensFurtherWindow()
{
    QFETCH(Mode, mode);
    ModeFixture f(mode);
    f.open();
    // Both branches fill this with the windows to be checked in common: the one from open() and
    // two more, hence the count of 3 below.
    QList<QWidget *> windows;
    if (mode == Mode::Mdi) {
        // "New Instance" and "&New Browser" each open a further child.
        f.frame->toolbar()->button(0)->click();
        f.newBrowser()->trigger();
        for (MdiBrowserChild *child : f.frame->children())
            windows << child;
        // The child opened last must be the active one. value(2) gives null instead of asserting
        // when there are fewer than three, so the test fails here in an orderly way.
        QCOMPARE(f.frame->activeChild(), windows.value(2));
    } else {
        f.newBrowser()->trigger();
        f.newBrowser()->trigger();
        for (QWidget *w : QApplication::topLevelWidgets()) {
            // The application may have other top-level widgets, such as menus, so only visible
            // browser windows are counted.
            if (qobject_cast<BrowserWindow *>(w) && w->isVisible())
                windows << w;
        }
    }
    QCOMPARE(windows.size(), 3);
    for (QWidget *window : windows) {
        // One entry means that each window loaded the home page once, and that opening a further
        // window did not make an earlier one navigate again.
        QCOMPARE(qobject_cast<FakeWebView *>(window->findChild<BrowserBody *>()->view())->navigations,
                 QStringList {Home});
        if (mode == Mode::SingleWindow)
            QCOMPARE(window->windowTitle(), QStringLiteral("Brindlemar 8 : Main Menu"));
    }
    const WindowRegistry::Slot primary =
        mode == Mode::Mdi ? WindowRegistry::Slot::PrimaryMdiChild : WindowRegistry::Slot::PrimaryExplorer;
    // The further windows must not take over the primary slot; it still holds the one from open().
    QCOMPARE(f.program().windows().window(primary), mode == Mode::Mdi ? windows.first() : f.form);
}

void TestWindowMenus::loadMarksOfflineMode()
{
    QFETCH(Mode, mode);
    ModeFixture f(mode);
    // Stored before the window opens, so the marks checked below can only come from loading the
    // setting, not from a command.
    f.setNumber(QStringLiteral("Online"), 0);
    f.open();
    QVERIFY(f.page().offline->isChecked());
    QVERIFY(!f.page().online->isChecked());
}

void TestWindowMenus::onlineAndOffline()
{
    QFETCH(Mode, mode);
    ModeFixture f(mode);
    f.open();
    // In the frame the commands go to the active child alone.
    FakeWebView *other = nullptr;
    if (mode == Mode::Mdi) {
        // Keeps the first child's view before a second child becomes active. The check after it
        // makes sure that the two views really differ, since the later test on other would mean
        // nothing otherwise.
        other = f.activeView();
        f.newBrowser()->trigger();
        QVERIFY(f.activeView() != other);
    }
    // Fetched after the new child was opened, so in the frame this is the second child's view.
    FakeWebView *view = f.activeView();
    const PageCommandItems &m = f.page();

    // One command has three effects to verify: the stored setting, the view's own state, and the
    // two marks, of which exactly one may be set.
    m.offline->trigger();
    QCOMPARE(f.value(QStringLiteral("Online")), QStringLiteral("0"));
    QVERIFY(view->offline);
    if (other)
        QVERIFY(!other->offline);
    QVERIFY(m.offline->isChecked() && !m.online->isChecked());

    m.online->trigger();
    QCOMPARE(f.value(QStringLiteral("Online")), QStringLiteral("1"));
    QVERIFY(!view->offline);
    QVERIFY(m.online->isChecked() && !m.offline->isChecked());

    if (mode == Mode::SingleWindow) {
        // Picking the mode already marked keeps its mark.
        m.online->trigger();
        QVERIFY(m.online->isChecked() && !m.offline->isChecked());
    } else {
        // Without a child the setting and the marks still follow.
        f.frame->menus().closeBrowser->trigger();
        // The setting is "1" at this point, from the online command above, so reading "0" proves
        // that this command wrote it.
        m.offline->trigger();
        QCOMPARE(f.value(QStringLiteral("Online")), QStringLiteral("0"));
        QVERIFY(m.offline->isChecked() && !m.online->isChecked());
    }
}

void TestWindowMenus::otherModeAsksForRestart_data()
{
    QTest::addColumn<Mode>("mode");
    // The value the command leaves in ExplorerMDI: 1 selects the frame, 0 the single window.
    QTest::addColumn<QString>("written");
    QTest::newRow("single: Use MDI Window") << Mode::SingleWindow << QStringLiteral("1");
    QTest::newRow("mdi: Use Single Windows") << Mode::Mdi << QStringLiteral("0");
}

void TestWindowMenus::otherModeAsksForRestart()
{
    QFETCH(Mode, mode);
    QFETCH(QString, written);
    ModeFixture f(mode);
    // Starts the frame case from the value that belongs to its mode, so that the expected "0" is a
    // real change and not the starting state.
    if (mode == Mode::Mdi)
        f.setNumber(QStringLiteral("ExplorerMDI"), 1);
    QMainWindow *window = f.open();
    f.otherMode()->trigger();
    QCOMPARE(f.value(QStringLiteral("ExplorerMDI")), written);
    // The message box is recorded instead of shown, so the test does not stop to wait for an
    // answer. There must be exactly one, and it must be a plain message and not a question.
    QCOMPARE(f.dialogs.shown.size(), 1);
    QCOMPARE(f.dialogs.shown[0].text, QString::fromLatin1(RestartNoticeText));
    QCOMPARE(f.dialogs.shown[0].caption, QStringLiteral("Brindlemar 8"));
    QCOMPARE(f.dialogs.shown[0].icon, Dialogs::Icon::None);
    QVERIFY(!f.dialogs.shown[0].question);
    // Choosing the other mode only stores it and tells the user; the windows of the current mode
    // have to stay open.
    QVERIFY(window->isVisible());
    if (mode == Mode::Mdi)
        QVERIFY(f.frame->activeChild() && f.frame->activeChild()->isVisible());
}

void TestWindowMenus::closeAllEndsAtOnce()
{
    QFETCH(Mode, mode);
    ModeFixture f(mode);
    // A plain widget in the Configuration slot plays an open tool window, to show that ending the
    // program does not close such windows one by one first.
    QPointer<QWidget> configuration = new QWidget;
    configuration->show();
    f.program().windows().setWindow(WindowRegistry::Slot::Configuration, configuration);

    QMainWindow *window = f.open();
    f.closeAll()->trigger();
    // The recorder counts the call instead of ending the process, so the test can go on and look
    // at the state at that moment.
    QCOMPARE(f.exit.calls, 1);
    // Ending this way must not store 1stRun; the value still reads as empty.
    QCOMPARE(f.value(QStringLiteral("1stRun")), QString());
    QVERIFY(window->isVisible());
    if (mode == Mode::Mdi)
        QVERIFY(f.frame->activeChild() && f.frame->activeChild()->isVisible());
    QVERIFY(configuration->isVisible());
}

QTEST_MAIN(TestWindowMenus)
#include "tst_windowmenus.moc"
