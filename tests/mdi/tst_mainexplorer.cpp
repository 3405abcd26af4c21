// The MDI frame's own: its load, its toolbar band and the setting that shows
// it, closing its children or itself, and the zoom menu. Its menus are in
// tst_windowmenus, beside the single window's, and how it arranges its
// children is in tst_mdiarrange.

#include "MdiFixture.h"

#include "lists/ListWindows.h"
#include "mdi/MdiLayout.h"
#include "mdi/MdiToolbar.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QToolButton>
#include <QtTest>

// Each test builds its own MdiFixture, so settings, windows and counters start afresh every time.
// The fixture's frame() merely looks the window up; primaryChild() is what brings frame and child
// up, so a test calls it first, and writes any setting the load should read before that.
class TestMainExplorer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadSteps();
    void exploreTool_data();
    void exploreTool();
    void toolbarButtons();
    void toolbarWindowButtons_data();
    void toolbarWindowButtons();
    void closeBrowser_data();
    void closeBrowser();
    void closingFrameEndsProgram();
    void showAndHideToolbar();
    void zoom();
};

void TestMainExplorer::loadSteps()
{
    MdiFixture f;
    // The fixture's factory reads this address at the moment it makes a view, so it has to be set
    // before primaryChild(). The frame's caption below is built from it.
    f.startAddress = QStringLiteral("http://first.test/");
    // Zero here is what makes the load tick the offline item instead of the online one, checked
    // further down.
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
    // The places are in units of 15 to the pixel, hence the divisions in the loop: a left edge of
    // 600 would put a picture at pixel 40. Only the corners are taken from the table; the sizes
    // are fixed in pixels.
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
    // Sorts button numbers, not positions, by the left edge of their pictures. The result reads as
    // "which button is in this place": the second place from the left holds button 3.
    std::sort(order.begin(), order.end(),
              [&places](int a, int b) { return places[a].picture.left() < places[b].picture.left(); });
    QCOMPARE(order, (QList<int> {0, 3, 2, 1, 5, 4, 6, 7, 8}));
    auto *arrange = band->findChild<QCheckBox *>(QStringLiteral("CHK_WINARRANGE"));
    QVERIFY(arrange && arrange->isHidden() && !arrange->isChecked());

    // Showing the primary child again brings up the same frame and child.
    QCOMPARE(f.primaryChild(), primary);
    QCOMPARE(f.frame(), frame);
    // A second entry would mean that showing the primary child again had sent it back to the home
    // page.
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
    // One text column covers three cases. "70000" parses and is stored as a number, "yes" does not
    // parse and is stored as text, and the null string neither parses nor has content, so the
    // setting is never written.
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

void TestMainExplorer::toolbarWindowButtons_data()
{
    QTest::addColumn<int>("button");
    // The window kind travels as an int, so the enum needs no metatype declaration; the test casts
    // it back to Program::Window.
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
    // The opener notes who asked and returns null, so the click is observed without a real window
    // coming up. It is set before the frame is made, because the button must already be enabled
    // when it is checked.
    f.program().setWindowOpener(Program::Window(kind),
                                [&askedFrom](Program &, const Program::OpenRequest &request) {
                                    askedFrom << request.from;
                                    return static_cast<QWidget *>(nullptr);
                                });
    f.primaryChild();
    MdiFrame *frame = f.frame();
    QVERIFY(frame->toolbar()->button(button)->isEnabled());
    frame->toolbar()->button(button)->click();
    // Exactly one request, and it comes from the frame rather than from the toolbar or the active
    // child.
    QCOMPARE(askedFrom, QList<QWidget *>{frame});
}

void TestMainExplorer::toolbarButtons()
{
    MdiFixture f;
    registerListWindows(f.program());
    f.primaryChild();
    MdiFrame *frame = f.frame();

    // Pictures whose windows come later are there but disabled.
    MdiToolbar *band = frame->toolbar();
    for (int i = 0; i < MdiToolbar::Count; ++i)
        QCOMPARE(band->button(i)->isEnabled(), QList<int>({0, 1, 2, 3, 5, 6, 7, 8}).contains(i));
    // Button 4 is disabled here, so its click() does nothing. Button 0 is left out because it
    // would add a child and upset the count of one below.
    for (int i : {1, 2, 3, 4, 5})
        band->button(i)->click();
    QCOMPARE(frame->children().size(), 1);
    // "New Instance" opens a further child: tst_windowmenus follows it.

    // "Popup" shows the popup policy dialog.
    QVERIFY(!f.program().windows().isOpen(WindowRegistry::Slot::Popup));
    band->button(6)->click();
    QVERIFY(f.program().windows().window(WindowRegistry::Slot::Popup) && f.program().windows().window(WindowRegistry::Slot::Popup)->isVisible());
    QVERIFY(f.dialogs.shown.isEmpty());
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
    // The primary child counts as the first, so the loop starts at 1: three children take two
    // triggers. For zero the loop does not run, and the primary child has to be closed by hand.
    for (int i = 1; i < children; ++i)
        frame->menus().newBrowser->trigger();
    if (children == 0)
        frame->children().first()->close();
    // Reset only after the set-up, because closing the child in the "none" row has already run its
    // closing steps and written 1. Without this the row could not show that the menu item itself
    // ran nothing. The configuration window is opened after that close for the same reason: a
    // child's closing steps take it down.
    f.setNumber(QStringLiteral("1stRun"), 0);
    QPointer<QWidget> configuration = new QWidget;
    configuration->show();
    f.program().windows().setWindow(WindowRegistry::Slot::Configuration, configuration);
    // Copied before the trigger, since the frame's own list is empty afterwards. The guarded
    // pointers turn null when the children are destroyed, which the retrying check below waits for
    // while events are processed.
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

void TestMainExplorer::closingFrameEndsProgram()
{
    MdiFixture f;
    QPointer<MdiBrowserChild> child = f.primaryChild();
    QPointer<QWidget> configuration = new QWidget;
    configuration->show();
    f.program().windows().setWindow(WindowRegistry::Slot::Configuration, configuration);

    QVERIFY(f.frame()->close());
    // The frame's own closing writes this value too, so it cannot tell whether the children's
    // steps ran. The configuration window can: those steps would have hidden it.
    QCOMPARE(f.value(QStringLiteral("1stRun")), QStringLiteral("1"));
    // The recorded exit only counts the call, so the test process lives on to check it.
    QCOMPARE(f.exit.calls, 1);
    // The children's closing steps did not run.
    QVERIFY(configuration->isVisible());
    QVERIFY(f.dialogs.shown.isEmpty());
}

void TestMainExplorer::showAndHideToolbar()
{
    MdiFixture f;
    f.primaryChild();
    MdiFrame *frame = f.frame();
    // With no stored setting the toolbar starts hidden, as in the "absent" row of exploreTool().
    // Each menu item then changes the toolbar at once and also stores the choice that the next
    // load reads.
    QVERIFY(!frame->toolbar()->isVisible());
    frame->menus().showToolbar->trigger();
    QVERIFY(frame->toolbar()->isVisible());
    QCOMPARE(f.value(QStringLiteral("ExploreTool")), QStringLiteral("1"));
    frame->menus().hideToolbar->trigger();
    QVERIFY(!frame->toolbar()->isVisible());
    QCOMPARE(f.value(QStringLiteral("ExploreTool")), QStringLiteral("0"));
}

void TestMainExplorer::zoom()
{
    MdiFixture f;
    MdiBrowserChild *first = f.primaryChild();
    MdiFrame *frame = f.frame();
    frame->menus().newBrowser->trigger();
    MdiBrowserChild *second = frame->activeChild();
    // Set before the levels are triggered, so both commands are refused; the empty dialog list at
    // the end covers these refusals as well.
    MdiFixture::fakeOf(second)->execResult = false; // a refusal shows nothing

    frame->menus().page.zoomLevels[4]->trigger();
    frame->menus().page.zoomLevels[0]->trigger();
    // A reference into the second child's fake view, so it has to be read before closeBrowser
    // takes that child away.
    const auto &calls = MdiFixture::fakeOf(second)->execCalls;
    QCOMPARE(calls.size(), 2);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(calls[i].commandId, 19);
        QCOMPARE(calls[i].option, 2);
    }
    // The level's index in the menu is the value sent to the page: item 4 sends 4, item 0 sends 0.
    QCOMPARE(calls[0].input.toInt(), 4);
    QCOMPARE(calls[1].input.toInt(), 0);
    // The zoom goes to the active child alone, which is the newest one here.
    QVERIFY(MdiFixture::fakeOf(first)->execCalls.isEmpty());

    // Without a child the levels do nothing.
    frame->menus().closeBrowser->trigger();
    frame->menus().page.zoomLevels[2]->trigger();
    QVERIFY(f.dialogs.shown.isEmpty());
    QCOMPARE(f.exit.calls, 0);
}

QTEST_MAIN(TestMainExplorer)
#include "tst_mainexplorer.moc"
