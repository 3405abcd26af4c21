#include "MdiFixture.h"

#include "browser/BrowserRoutines.h"
#include "lists/ListWindows.h"
#include "mdi/MdiLayout.h"
#include "mdi/MdiToolbar.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QToolButton>
#include <QtTest>

namespace {

// Every child the area's full width, stacked top to bottom, equal heights.
void verifyTiled(MdiFrame *frame)
{
    const QList<MdiBrowserChild *> children = frame->children();
    const QRect area = frame->mdiArea()->viewport()->rect();
    const int height = area.height() / int(children.size());
    QVERIFY(height > 0);
    for (int i = 0; i < int(children.size()); ++i) {
        QVERIFY(!children[i]->isMaximized());
        QCOMPARE(children[i]->geometry(), QRect(0, i * height, area.width(), height));
    }
}

// Cascaded as a desktop does: from the bottom of the stack up, each child one
// caption lower and further right than the one under it, each large enough to
// show its page and wholly inside the area, the active one in front.
void verifyCascaded(MdiFrame *frame)
{
    const QList<QMdiSubWindow *> stacked = frame->mdiArea()->subWindowList(QMdiArea::StackingOrder);
    const QRect area = frame->mdiArea()->viewport()->rect();
    QVERIFY(stacked.size() > 1);
    QCOMPARE(stacked.last(), frame->mdiArea()->activeSubWindow());
    for (int i = 0; i < int(stacked.size()); ++i) {
        const QRect place = stacked[i]->geometry();
        QVERIFY(!stacked[i]->isMaximized() && !stacked[i]->isMinimized());
        QVERIFY2(area.contains(place) && place.width() * 2 >= area.width()
                     && place.height() * 2 >= area.height(),
                 qPrintable(QStringLiteral("child %1 at %2,%3 %4x%5 in %6x%7").arg(i)
                                .arg(place.x()).arg(place.y()).arg(place.width())
                                .arg(place.height()).arg(area.width()).arg(area.height())));
        if (i == 0)
            continue;
        // The page starts under the caption the child draws.
        const int caption = stacked[i - 1]->widget()->y();
        QVERIFY(caption > 0);
        QCOMPARE(place.topLeft() - stacked[i - 1]->pos(), QPoint(caption, caption));
    }
}

} // namespace

class TestMainExplorer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadSteps();
    void exploreTool_data();
    void exploreTool();
    void menuItems_data();
    void menuItems();
    void toolbarButtons();
    void fileMenuWindowItems_data();
    void fileMenuWindowItems();
    void toolbarWindowButtons_data();
    void toolbarWindowButtons();
    void tileHorizontallyRule();
    void cascadeRule_data();
    void cascadeRule();
    void sortWindowToggles();
    void arrangeItems_data();
    void arrangeItems();
    void closeBrowser_data();
    void closeBrowser();
    void closeProgramEndsAtOnce();
    void closingFrameEndsProgram();
    void useSingleWindows();
    void showAndHideToolbar();
    void onlineOffline();
    void zoom();
};

void TestMainExplorer::loadSteps()
{
    MdiFixture f;
    f.startAddress = QStringLiteral("http://first.test/");
    f.setNumber(QStringLiteral("Online"), 0);
    MdiBrowserChild *primary = f.primaryChild();
    MdiFrame *frame = f.frame();
    QVERIFY(primary && frame);
    QCOMPARE(frame->children(), QList<MdiBrowserChild *> {primary});
    QVERIFY(frame->isVisible() && primary->isVisible());
    QVERIFY(frame->windowState().testFlag(Qt::WindowMaximized));
    QVERIFY(primary->isMaximized());
    QVERIFY(frame->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(frame->palette().color(QPalette::Window), QColor(Qt::white));
    // The caption names the primary child's page as it was at load.
    // While a child is maximised the area adds its caption in brackets; the
    // frame's own part stays as the load set it.
    const QString own = QStringLiteral("Brindlemar 8 - http://first.test/");
    QCOMPARE(frame->windowTitle(), own + QStringLiteral(" - [Brindlemar 8 : Main Menu]"));
    MdiFixture::fakeOf(primary)->loadPage(QStringLiteral("http://later.test/"), QStringLiteral("Later"));
    QCOMPARE(frame->windowTitle(), own + QStringLiteral(" - [Later]"));
    QVERIFY(frame->menus().page.offline->isChecked() && !frame->menus().page.online->isChecked());

    MdiToolbar *band = frame->toolbar();
    QCOMPARE(band->objectName(), QStringLiteral("MENU_TOOLBAR1"));
    QCOMPARE(band->height(), 57);
    const QStringList captions {"New Instance", "Favorites", "Print", "Save Page", "Settings",
                                "History", "Popup", "Zoom", "Sort Window"};
    const auto places = toolbarPlaces();
    for (int i = 0; i < MdiToolbar::Count; ++i) {
        auto *button = band->findChild<QToolButton *>(QStringLiteral("PIC_TOOLBAR%1").arg(i));
        auto *label = band->findChild<QLabel *>(QStringLiteral("LBL_STATUS%1").arg(i));
        QVERIFY(button && label);
        QCOMPARE(label->text(), captions[i]);
        QCOMPARE(button->geometry(), QRect(places[i].picture.topLeft() / 15, QSize(32, 32)));
        QCOMPARE(label->geometry(), QRect(places[i].caption.topLeft() / 15, QSize(80, 15)));
        QVERIFY(!button->icon().pixmap(32).isNull());
    }
    // Left to right: 0, 3, 2, 1, 5, 4, 6, 7, 8.
    QList<int> order {0, 1, 2, 3, 4, 5, 6, 7, 8};
    std::sort(order.begin(), order.end(),
              [&places](int a, int b) { return places[a].picture.left() < places[b].picture.left(); });
    QCOMPARE(order, (QList<int> {0, 3, 2, 1, 5, 4, 6, 7, 8}));
    auto *arrange = band->findChild<QCheckBox *>(QStringLiteral("CHK_WINARRANGE"));
    QVERIFY(arrange && arrange->isHidden() && !arrange->isChecked());

    // Showing the primary child again brings up the same frame and child.
    QCOMPARE(f.primaryChild(), primary);
    QCOMPARE(f.frame(), frame);
    QCOMPARE(MdiFixture::fakeOf(primary)->navigations, QStringList {MdiFixture::home()});
}

void TestMainExplorer::exploreTool_data()
{
    QTest::addColumn<QString>("value"); // empty: absent
    QTest::addColumn<bool>("shown");
    QTest::newRow("absent") << QString() << false;
    QTest::newRow("0") << QStringLiteral("0") << false;
    QTest::newRow("1") << QStringLiteral("1") << true;
    QTest::newRow("2 leaves it as designed") << QStringLiteral("2") << true;
    QTest::newRow("-1 leaves it as designed") << QStringLiteral("-1") << true;
    QTest::newRow("70000 leaves it as designed") << QStringLiteral("70000") << true;
    QTest::newRow("text") << QStringLiteral("yes") << false;
}

void TestMainExplorer::exploreTool()
{
    QFETCH(QString, value);
    QFETCH(bool, shown);
    MdiFixture f;
    bool isNumber = false;
    const int number = value.toInt(&isNumber);
    if (isNumber)
        f.setNumber(QStringLiteral("ExploreTool"), number);
    else if (!value.isEmpty())
        f.setText(QStringLiteral("ExploreTool"), value);
    f.primaryChild();
    QCOMPARE(f.frame()->toolbar()->isVisible(), shown);
    // Reading is all the load does with the value.
    QCOMPARE(f.value(QStringLiteral("ExploreTool")), value);
}

void TestMainExplorer::menuItems_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<bool>("enabled");

    const QKeySequence none;
    auto row = [](const char *menu, const char *name, const char *caption, const char *keys,
                  bool enabled) {
        QTest::newRow(name) << QString::fromLatin1(menu) << QString::fromLatin1(name)
                            << QString::fromLatin1(caption) << QKeySequence(QString::fromLatin1(keys))
                            << enabled;
    };
    row("MenuBarFail", "MenuBarCmdBaru", "&New Browser", "Ctrl+N", true);
    row("MenuBarFail", "MenuBarCmdPrivate", "New Private Window", "Ctrl+Shift+P", false);
    row("MenuBarFail", "MenuBarDownloads", "Downloads", "Ctrl+J", false);
    row("MenuBarFail", "MenuBarBukaLaman", "O&pen File", "Ctrl+O", false);
    row("MenuBarFail", "MenuBarTGambarLaman", "Snapshot Picture", "", true);
    row("MenuBarFail", "MenuBarFileSavePageAs", "&Save Webpage", "Ctrl+S", true);
    row("MenuBarFail", "MenuBarFilePrint", "&Print", "", true);
    row("MenuBarFail", "MenuBarPPreview", "&Print Preview", "", true);
    row("MenuBarFail", "MenuBarSumber", "Source &Code", "Ctrl+F2", true);
    row("MenuBarFail", "MenuBarProperties", "&Webpage Information", "", true);
    row("MenuBarFail", "MenuBarCari", "&Find in Page..", "Ctrl+F", true);
    row("MenuBarSetmod", "MenuBarTakGunaMDI", "Use Single Windows", "", true);
    row("Speretor5", "ExOnline", "Online Mode..", "", true);
    row("Speretor5", "ExOffline", "Offline Mode..", "", true);
    row("MenuBarTutup", "MenuBarCmdTutup", "&Close Browser", "", true);
    row("MenuBarTutup", "MenuBarCmdCloseall", "Close Brindlemar", "", true);
    row("MenuBarMenuBarOptions", "CMD_REVIEWSHOW", "Show WebReview", "", false);
    row("MenuBarMenuBarOptions", "MenuBarLamanKegemaran", "Web Favorites", "Ctrl+G", true);
    row("MenuBarMenuBarOptions", "MenuBarKonfigurasi2", "&Configuration", "Ctrl+K", false);
    row("MenuBarMenuBarOptions", "MenuBarSejarahLaman", "Web History", "", true);
    row("MenuBarMenuBarOptions", "MenuBarTerjemah", "&Translate (Google)", "Ctrl+T", true);
    row("MenuBarToolBar", "MenuBarWujudTol", "Show toolbar", "", true);
    row("MenuBarToolBar", "MenuBarHilangTol", "Hide toolbar", "", true);
    row("MenuBarBantuExplore", "MenuBarKrewExplore", "About..", "F1", false);
    row("MenuBarSA", "MenuBarTile", "Normal", "", true);
    row("MenuBarSA", "MenuBarTile2", "Large", "", true);
    for (int i = 0; i < 5; ++i) {
        const char *levels[] = {"Zoom Smaller", "Zoom Small", "Normal", "Zoom Big", "Zoom Bigger"};
        const QByteArray name = "WB_SIZE" + QByteArray::number(i);
        row("FONT_TLB", name.constData(), levels[i], "", true);
    }
}

void TestMainExplorer::menuItems()
{
    QFETCH(QString, menu);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QKeySequence, shortcut);
    QFETCH(bool, enabled);

    MdiFixture f;
    // The windows the program has so far, as it registers them.
    registerListWindows(f.program());
    f.primaryChild();
    auto *holder = f.frame()->findChild<QMenu *>(menu);
    QVERIFY(holder);
    QAction *item = holder->findChild<QAction *>(name, Qt::FindDirectChildrenOnly);
    QVERIFY(item);
    QVERIFY(holder->actions().contains(item));
    QCOMPARE(item->text(), caption);
    QCOMPARE(item->shortcut(), shortcut);
    QCOMPARE(item->isEnabled(), enabled);
    QCOMPARE(item->isVisible(), name != QLatin1String("MenuBarBukaLaman"));
}

void TestMainExplorer::fileMenuWindowItems_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("kind");
    QTest::newRow("private window") << "MenuBarCmdPrivate" << int(Program::Window::PrivateBrowser);
    QTest::newRow("downloads") << "MenuBarDownloads" << int(Program::Window::Downloads);
}

void TestMainExplorer::fileMenuWindowItems()
{
    QFETCH(QString, item);
    QFETCH(int, kind);
    MdiFixture f;
    QList<QWidget *> askedFrom;
    f.program().setWindowOpener(Program::Window(kind),
                                [&askedFrom](Program &, const Program::OpenRequest &request) {
                                    askedFrom << request.from;
                                    return static_cast<QWidget *>(nullptr);
                                });
    f.primaryChild();
    MdiFrame *frame = f.frame();
    auto *file = frame->findChild<QMenu *>(QStringLiteral("MenuBarFail"));
    QAction *action = file->findChild<QAction *>(item, Qt::FindDirectChildrenOnly);
    QVERIFY(action && action->isEnabled());
    // Under "&New Browser", in the frame's own File menu.
    const QList<QAction *> items = file->actions();
    QVERIFY(items.indexOf(action) >= 1 && items.indexOf(action) <= 2);
    QCOMPARE(items.value(0)->objectName(), QStringLiteral("MenuBarCmdBaru"));
    action->trigger();
    QCOMPARE(askedFrom, QList<QWidget *>{frame});
}

void TestMainExplorer::toolbarWindowButtons_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("kind");
    QTest::newRow("Favorites") << 1 << int(Program::Window::Favorites);
    QTest::newRow("Settings") << 4 << int(Program::Window::Configuration);
    QTest::newRow("History") << 5 << int(Program::Window::History);
}

void TestMainExplorer::toolbarWindowButtons()
{
    QFETCH(int, button);
    QFETCH(int, kind);
    MdiFixture f;
    QList<QWidget *> askedFrom;
    f.program().setWindowOpener(Program::Window(kind),
                                [&askedFrom](Program &, const Program::OpenRequest &request) {
                                    askedFrom << request.from;
                                    return static_cast<QWidget *>(nullptr);
                                });
    f.primaryChild();
    MdiFrame *frame = f.frame();
    QVERIFY(frame->toolbar()->button(button)->isEnabled());
    frame->toolbar()->button(button)->click();
    QCOMPARE(askedFrom, QList<QWidget *>{frame});
}

void TestMainExplorer::toolbarButtons()
{
    MdiFixture f;
    registerListWindows(f.program());
    f.primaryChild();
    MdiFrame *frame = f.frame();
    // Menu bar titles and submenu captions; the zoom menu is not on the bar.
    QStringList titles;
    for (QAction *a : frame->menuBar()->actions())
        titles << a->text();
    QCOMPARE(titles, (QStringList {"&File", "&Tools", "Help"}));
    const QList<std::pair<const char *, const char *>> submenus {
        {"MenuBarSetmod", "Brindlemar Mode"}, {"Speretor5", "Online/Offline.."},
        {"MenuBarTutup", "Close"},            {"MenuBarToolBar", "ToolBar Menu"},
        {"MenuBarSA", "Arrange Windows"},     {"FONT_TLB", "TLB_BAR"}};
    for (const auto &[name, title] : submenus)
        QCOMPARE(frame->findChild<QMenu *>(QLatin1String(name))->title(), QLatin1String(title));

    // Pictures whose windows come later are there but disabled.
    MdiToolbar *band = frame->toolbar();
    for (int i = 0; i < MdiToolbar::Count; ++i)
        QCOMPARE(band->button(i)->isEnabled(), QList<int>({0, 1, 2, 3, 5, 6, 7, 8}).contains(i));
    for (int i : {1, 2, 3, 4, 5})
        band->button(i)->click();
    QCOMPARE(frame->children().size(), 1);

    // "New Instance" and "&New Browser" each open a further child with the home page.
    band->button(0)->click();
    frame->menus().newBrowser->trigger();
    const QList<MdiBrowserChild *> children = frame->children();
    QCOMPARE(children.size(), 3);
    QCOMPARE(frame->activeChild(), children.last());
    for (MdiBrowserChild *child : children)
        QCOMPARE(MdiFixture::fakeOf(child)->navigations, QStringList {MdiFixture::home()});
    QCOMPARE(f.program().windows().window(WindowRegistry::Slot::PrimaryMdiChild), children.first());

    // "Popup" shows the popup policy dialog.
    QVERIFY(!f.program().windows().isOpen(WindowRegistry::Slot::Popup));
    band->button(6)->click();
    QVERIFY(f.program().windows().window(WindowRegistry::Slot::Popup) && f.program().windows().window(WindowRegistry::Slot::Popup)->isVisible());
    QVERIFY(f.dialogs.shown.isEmpty());
}

void TestMainExplorer::tileHorizontallyRule()
{
    QCOMPARE(tileHorizontally(QRect(0, 0, 800, 600), 3),
             (QList<QRect> {QRect(0, 0, 800, 200), QRect(0, 200, 800, 200), QRect(0, 400, 800, 200)}));
    // What does not divide evenly stays free at the bottom.
    QCOMPARE(tileHorizontally(QRect(0, 0, 800, 601), 2),
             (QList<QRect> {QRect(0, 0, 800, 300), QRect(0, 300, 800, 300)}));
    QVERIFY(tileHorizontally(QRect(0, 0, 800, 600), 0).isEmpty());
}

void TestMainExplorer::cascadeRule_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("step");
    QTest::addColumn<QList<QRect>>("places");

    QTest::newRow("three, two thirds each, one step apart")
        << QRect(0, 0, 900, 600) << 3 << 20
        << QList<QRect> {QRect(0, 0, 600, 400), QRect(20, 20, 600, 400), QRect(40, 40, 600, 400)};
    QTest::newRow("from the area's own corner")
        << QRect(10, 30, 901, 602) << 2 << 22
        << QList<QRect> {QRect(10, 30, 600, 401), QRect(32, 52, 600, 401)};
    QTest::newRow("one")
        << QRect(0, 0, 300, 300) << 1 << 25 << QList<QRect> {QRect(0, 0, 200, 200)};
    // 100 pixels of room: the fifth ends exactly on the edges, the sixth
    // would leave the area and starts again at the top-left.
    QTest::newRow("wraps past the bottom-right")
        << QRect(0, 0, 300, 300) << 7 << 25
        << QList<QRect> {QRect(0, 0, 200, 200),   QRect(25, 25, 200, 200), QRect(50, 50, 200, 200),
                         QRect(75, 75, 200, 200), QRect(100, 100, 200, 200), QRect(0, 0, 200, 200),
                         QRect(25, 25, 200, 200)};
    QTest::newRow("wraps at the nearer edge")
        << QRect(0, 0, 900, 300) << 4 << 50
        << QList<QRect> {QRect(0, 0, 600, 200), QRect(50, 50, 600, 200), QRect(100, 100, 600, 200),
                         QRect(0, 0, 600, 200)};
    QTest::newRow("a step larger than the room")
        << QRect(0, 0, 300, 300) << 2 << 150
        << QList<QRect> {QRect(0, 0, 200, 200), QRect(0, 0, 200, 200)};
    QTest::newRow("no step")
        << QRect(0, 0, 300, 300) << 2 << 0
        << QList<QRect> {QRect(0, 0, 200, 200), QRect(0, 0, 200, 200)};
    QTest::newRow("none") << QRect(0, 0, 900, 600) << 0 << 20 << QList<QRect> {};
    QTest::newRow("no area") << QRect(0, 0, 0, 600) << 2 << 20 << QList<QRect> {};
}

void TestMainExplorer::cascadeRule()
{
    QFETCH(QRect, area);
    QFETCH(int, count);
    QFETCH(int, step);
    QFETCH(QList<QRect>, places);
    QCOMPARE(cascade(area, count, step), places);
}

void TestMainExplorer::sortWindowToggles()
{
    MdiFixture f;
    f.primaryChild();
    MdiFrame *frame = f.frame();
    frame->menus().newBrowser->trigger();
    frame->menus().newBrowser->trigger();
    QCOMPARE(frame->children().size(), 3);
    QToolButton *sort = frame->toolbar()->button(8);
    QCheckBox *state = frame->toolbar()->arrangeState();

    sort->click();
    QVERIFY(state->isChecked());
    verifyTiled(frame);
    sort->click();
    QVERIFY(!state->isChecked());
    verifyCascaded(frame);
    sort->click();
    QVERIFY(state->isChecked());
    verifyTiled(frame);
}

void TestMainExplorer::arrangeItems_data()
{
    QTest::addColumn<int>("child");
    QTest::addColumn<Qt::WindowState>("state");
    QTest::newRow("the first minimised") << 0 << Qt::WindowMinimized;
    QTest::newRow("the last maximised") << 2 << Qt::WindowMaximized;
    QTest::newRow("the middle maximised") << 1 << Qt::WindowMaximized;
}

void TestMainExplorer::arrangeItems()
{
    QFETCH(int, child);
    QFETCH(Qt::WindowState, state);
    MdiFixture f;
    f.primaryChild();
    MdiFrame *frame = f.frame();
    frame->menus().newBrowser->trigger();
    frame->menus().newBrowser->trigger();
    // A minimised or maximised child takes part restored. The children open
    // maximised, and while one is the area keeps the active one so; each
    // state is set from an arrangement, with every child restored.
    frame->menus().arrangeLarge->trigger();
    MdiBrowserChild *odd = frame->children()[child];
    const auto putInState = [odd, state] {
        if (state == Qt::WindowMinimized)
            odd->showMinimized();
        else
            odd->showMaximized();
        return odd->windowState().testFlag(state);
    };
    QVERIFY(putInState());
    frame->menus().arrangeNormal->trigger();
    verifyCascaded(frame);
    QVERIFY(putInState());
    frame->menus().arrangeLarge->trigger();
    verifyTiled(frame);
    // The menu items leave the toggle's state alone.
    QVERIFY(!frame->toolbar()->arrangeState()->isChecked());
}

void TestMainExplorer::closeBrowser_data()
{
    QTest::addColumn<int>("children");
    QTest::newRow("three") << 3;
    QTest::newRow("none") << 0;
}

void TestMainExplorer::closeBrowser()
{
    QFETCH(int, children);
    MdiFixture f;
    f.primaryChild();
    MdiFrame *frame = f.frame();
    for (int i = 1; i < children; ++i)
        frame->menus().newBrowser->trigger();
    if (children == 0)
        frame->children().first()->close();
    f.setNumber(QStringLiteral("1stRun"), 0);
    QPointer<QWidget> configuration = new QWidget;
    configuration->show();
    f.program().windows().setWindow(WindowRegistry::Slot::Configuration, configuration);
    QList<QPointer<MdiBrowserChild>> open;
    for (MdiBrowserChild *child : frame->children())
        open.append(child);
    QCOMPARE(int(open.size()), children);

    frame->menus().closeBrowser->trigger();
    QVERIFY(frame->children().isEmpty());
    QVERIFY(frame->isVisible());
    QCOMPARE(f.exit.calls, 0);
    // Each child ran its own closing steps; with none open nothing ran.
    QCOMPARE(f.value(QStringLiteral("1stRun")), children ? QStringLiteral("1") : QStringLiteral("0"));
    QCOMPARE(configuration->isVisible(), children == 0);
    QVERIFY(!f.program().windows().isOpen(WindowRegistry::Slot::PrimaryMdiChild));
    for (const QPointer<MdiBrowserChild> &child : open)
        QTRY_VERIFY(child.isNull());

    // The empty frame opens a new child on request.
    frame->menus().newBrowser->trigger();
    QCOMPARE(frame->children().size(), 1);
}

void TestMainExplorer::closeProgramEndsAtOnce()
{
    MdiFixture f;
    MdiBrowserChild *child = f.primaryChild();
    QPointer<QWidget> configuration = new QWidget;
    configuration->show();
    f.program().windows().setWindow(WindowRegistry::Slot::Configuration, configuration);

    f.frame()->menus().closeProgram->trigger();
    QCOMPARE(f.exit.calls, 1);
    QCOMPARE(f.value(QStringLiteral("1stRun")), QString());
    QVERIFY(f.frame()->isVisible() && child->isVisible());
    QVERIFY(configuration->isVisible());
}

void TestMainExplorer::closingFrameEndsProgram()
{
    MdiFixture f;
    QPointer<MdiBrowserChild> child = f.primaryChild();
    QPointer<QWidget> configuration = new QWidget;
    configuration->show();
    f.program().windows().setWindow(WindowRegistry::Slot::Configuration, configuration);

    QVERIFY(f.frame()->close());
    QCOMPARE(f.value(QStringLiteral("1stRun")), QStringLiteral("1"));
    QCOMPARE(f.exit.calls, 1);
    // The children's closing steps did not run.
    QVERIFY(configuration->isVisible());
    QVERIFY(f.dialogs.shown.isEmpty());
}

void TestMainExplorer::useSingleWindows()
{
    MdiFixture f;
    f.setNumber(QStringLiteral("ExplorerMDI"), 1);
    MdiBrowserChild *child = f.primaryChild();
    f.frame()->menus().useSingle->trigger();
    QCOMPARE(f.value(QStringLiteral("ExplorerMDI")), QStringLiteral("0"));
    QCOMPARE(f.dialogs.shown.size(), 1);
    QCOMPARE(f.dialogs.shown[0].text, QString::fromLatin1(RestartNoticeText));
    QCOMPARE(f.dialogs.shown[0].caption, QStringLiteral("Brindlemar 8"));
    QCOMPARE(f.dialogs.shown[0].icon, Dialogs::Icon::None);
    QVERIFY(!f.dialogs.shown[0].question);
    QVERIFY(f.frame()->isVisible() && child->isVisible());
}

void TestMainExplorer::showAndHideToolbar()
{
    MdiFixture f;
    f.primaryChild();
    MdiFrame *frame = f.frame();
    QVERIFY(!frame->toolbar()->isVisible());
    frame->menus().showToolbar->trigger();
    QVERIFY(frame->toolbar()->isVisible());
    QCOMPARE(f.value(QStringLiteral("ExploreTool")), QStringLiteral("1"));
    frame->menus().hideToolbar->trigger();
    QVERIFY(!frame->toolbar()->isVisible());
    QCOMPARE(f.value(QStringLiteral("ExploreTool")), QStringLiteral("0"));
}

void TestMainExplorer::onlineOffline()
{
    MdiFixture f;
    MdiBrowserChild *first = f.primaryChild();
    MdiFrame *frame = f.frame();
    frame->menus().newBrowser->trigger();
    MdiBrowserChild *second = frame->activeChild();
    QVERIFY(second && second != first);
    const MdiFrameMenus &m = frame->menus();

    m.page.offline->trigger();
    QCOMPARE(f.value(QStringLiteral("Online")), QStringLiteral("0"));
    QVERIFY(MdiFixture::fakeOf(second)->offline);
    QVERIFY(!MdiFixture::fakeOf(first)->offline);
    QVERIFY(m.page.offline->isChecked() && !m.page.online->isChecked());

    m.page.online->trigger();
    QCOMPARE(f.value(QStringLiteral("Online")), QStringLiteral("1"));
    QVERIFY(!MdiFixture::fakeOf(second)->offline);
    QVERIFY(m.page.online->isChecked() && !m.page.offline->isChecked());

    // Without a child the setting and the marks still follow.
    m.closeBrowser->trigger();
    m.page.offline->trigger();
    QCOMPARE(f.value(QStringLiteral("Online")), QStringLiteral("0"));
    QVERIFY(m.page.offline->isChecked() && !m.page.online->isChecked());
}

void TestMainExplorer::zoom()
{
    MdiFixture f;
    MdiBrowserChild *first = f.primaryChild();
    MdiFrame *frame = f.frame();
    frame->menus().newBrowser->trigger();
    MdiBrowserChild *second = frame->activeChild();
    MdiFixture::fakeOf(second)->execResult = false; // a refusal shows nothing

    frame->menus().page.zoomLevels[4]->trigger();
    frame->menus().page.zoomLevels[0]->trigger();
    const auto &calls = MdiFixture::fakeOf(second)->execCalls;
    QCOMPARE(calls.size(), 2);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(calls[i].commandId, 19);
        QCOMPARE(calls[i].option, 2);
    }
    QCOMPARE(calls[0].input.toInt(), 4);
    QCOMPARE(calls[1].input.toInt(), 0);
    QVERIFY(MdiFixture::fakeOf(first)->execCalls.isEmpty());

    // Without a child the levels do nothing.
    frame->menus().closeBrowser->trigger();
    frame->menus().page.zoomLevels[2]->trigger();
    QVERIFY(f.dialogs.shown.isEmpty());
    QCOMPARE(f.exit.calls, 0);
}

QTEST_MAIN(TestMainExplorer)
#include "tst_mainexplorer.moc"
