// The keyboard and screen-reader side of the browser body, in each of the
// three twins: the usual keys, the find bar, the full screen a page asks
// for, the controls' names and keys as assistive technology reads them, and
// Alt letters that type nothing.

#include "program/Program.h"
#include "browser/BrowserBody.h"
#include "browser/BrowserWindow.h"
#include "browser/FindBar.h"
#include "controls/ProgressBar.h"
#include "controls/StatusBar.h"
#include "mdi/MdiBrowserChild.h"
#include "mdi/MdiFrame.h"
#include "mdi/MdiToolbar.h"
#include "review/ReviewPane.h"
#include "review/ReviewWindow.h"
#include "support/BrowserFixture.h"
#include "support/FakeWebView.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QtTest>

namespace {

enum class Twin { Single, Mdi, Review };

// A program over a temporary folder that opens the window of one twin with
// fake views and recorded message boxes. Each twin has a neighbour the keys
// must leave alone: a second MDI child, the other review panes, a second
// single window.
struct Fixture : BrowserFixture {
    FakeWebViewFactory views;
    Twin twin;
    QWidget *window = nullptr;
    BrowserBody *body = nullptr;

    explicit Fixture(Twin which)
        : twin(which)
    {
        program().services().webViewFactory = views.function();
        program().services().dialogs.replace(&dialogs);
        registerExplorerWindows(program());
        registerMdiWindows(program());
        registerReviewWindows(program());
        qputenv("BRINDLEMAR_REVIEW_START_PAGES",
                "http://start.test/0;http://start.test/1;http://start.test/2;http://start.test/3");
        setText(QStringLiteral("Homepage"), QStringLiteral("http://home.test/"));
        // The MDI frame shows its toolbar band.
        setNumber(QStringLiteral("ExploreTool"), 1);
        QFile history(program().historyFile());
        history.open(QIODevice::WriteOnly);
    }
    ~Fixture() { deleteTopLevelWindows(); }

    // Opens the twin's window, active, with the focus in the page of `body`.
    bool open()
    {
        switch (twin) {
        case Twin::Single: {
            openExplorer(program());
            auto *own = openExplorer(program());
            window = own;
            body = own->body();
            break;
        }
        case Twin::Mdi: {
            program().showPrimaryWindow(Program::StartMode::Mdi);
            auto *frame = frameOf();
            auto *primary = qobject_cast<MdiBrowserChild *>(
                program().windows().window(WindowRegistry::Slot::PrimaryMdiChild));
            frame->openChild();
            frame->mdiArea()->setActiveSubWindow(primary);
            window = frame;
            body = primary->body();
            break;
        }
        case Twin::Review:
            window = program().open(Program::Window::Review);
            body = window->findChild<BrowserBody *>(QStringLiteral("CTL_REVIEW1(1)"));
            break;
        }
        if (!window || !body)
            return false;
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            return false;
        page()->setFocus(Qt::OtherFocusReason);
        return page()->hasFocus();
    }

    MdiFrame *frameOf()
    {
        return qobject_cast<MdiFrame *>(program().windows().window(WindowRegistry::Slot::MdiFrame));
    }
    FakeWebView *view() const { return qobject_cast<FakeWebView *>(body->view()); }
    QWidget *page() const { return body->view()->widget(); }
    QLineEdit *addressEdit() const { return body->addressBox()->lineEdit(); }
    QMenuBar *menuBar() const
    {
        auto *main = qobject_cast<QMainWindow *>(window);
        return main ? main->menuBar() : nullptr;
    }

    // What the body's view and controls show of the keys pressed so far.
    QStringList seen(FakeWebView *of) const
    {
        QStringList seen;
        for (int i = 0; i < of->goBackCalls; ++i)
            seen << QStringLiteral("back");
        for (int i = 0; i < of->goForwardCalls; ++i)
            seen << QStringLiteral("forward");
        for (int i = 0; i < of->stopCount; ++i)
            seen << QStringLiteral("stop");
        for (int i = 0; i < of->refreshCount; ++i)
            seen << QStringLiteral("refresh");
        for (const FakeWebView::ExecCall &call : of->execCalls) {
            if (call.commandId == WebView::CmdZoom)
                seen << QStringLiteral("zoom %1").arg(call.input.toInt());
        }
        if (of != view())
            return seen;
        const QWidget *focus = QApplication::focusWidget();
        // The box takes the focus for its edit field.
        if (focus == body->addressBox() && addressEdit()->selectedText() == addressEdit()->text())
            seen << QStringLiteral("address box, all selected");
        if (body->findBar()->isOpen() && focus == body->findBar()->field())
            seen << QStringLiteral("find bar");
        for (const RecordingDialogs::Shown &box : dialogs.shown) {
            if (box.text.startsWith(QLatin1String("STATUS : This web page had been added to favorites")))
                seen << QStringLiteral("favourites");
        }
        return seen;
    }
};

void twinRows()
{
    QTest::addColumn<Twin>("twin");
    QTest::newRow("single") << Twin::Single;
    QTest::newRow("mdi") << Twin::Mdi;
    QTest::newRow("review") << Twin::Review;
}

// Adds `name` once for each twin; `rest` streams the case's other columns.
template <typename Rest>
void addForEachTwin(const char *name, Rest rest)
{
    for (auto [twin, label] : {std::pair {Twin::Single, "single"}, std::pair {Twin::Mdi, "mdi"},
                               std::pair {Twin::Review, "review"}})
        rest(QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(label), QLatin1String(name))))
             << twin);
}

void press(QWidget *target, QKeyCombination key)
{
    QTest::keyClick(target, key.key(), key.keyboardModifiers());
}

bool isFullScreen(QWidget *window)
{
    return window->windowState() & Qt::WindowFullScreen;
}

} // namespace

Q_DECLARE_METATYPE(Twin)

class TestBodyKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keys_data();
    void keys();
    void zoomKeysGoOnFromTheZoomMenu();
    void escClosesTheAddressListFirst_data() { twinRows(); }
    void escClosesTheAddressListFirst();

    void findBar_data() { twinRows(); }
    void findBar();
    void findBarLeavesTheDesignPlacesWhenClosed_data() { twinRows(); }
    void findBarLeavesTheDesignPlacesWhenClosed();

    void fullScreen_data();
    void fullScreen();

    void namesAndKeysForAssistiveTechnology_data() { twinRows(); }
    void namesAndKeysForAssistiveTechnology();
    void tabGoesAlongTheToolbar_data() { twinRows(); }
    void tabGoesAlongTheToolbar();

    void altLettersDoNotType_data();
    void altLettersDoNotType();
};

void TestBodyKeys::keys_data()
{
    QTest::addColumn<Twin>("twin");
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<int>("zoomBefore");
    QTest::addColumn<QStringList>("seen");

    const auto row = [](const char *name, QKeyCombination key, int zoomBefore, const QStringList &seen) {
        addForEachTwin(name, [&](QTestData &data) { data << key << zoomBefore << seen; });
    };
    const QStringList addressBox {QStringLiteral("address box, all selected")};
    row("Alt+Left", Qt::ALT | Qt::Key_Left, 2, {QStringLiteral("back")});
    row("Alt+Right", Qt::ALT | Qt::Key_Right, 2, {QStringLiteral("forward")});
    row("F5", QKeyCombination(Qt::Key_F5), 2, {QStringLiteral("refresh")});
    row("Ctrl+R", Qt::CTRL | Qt::Key_R, 2, {QStringLiteral("refresh")});
    row("Esc", QKeyCombination(Qt::Key_Escape), 2, {QStringLiteral("stop")});
    row("Ctrl+L", Qt::CTRL | Qt::Key_L, 2, addressBox);
    row("Alt+D", Qt::ALT | Qt::Key_D, 2, addressBox);
    row("F6", QKeyCombination(Qt::Key_F6), 2, addressBox);
    row("Ctrl+plus", Qt::CTRL | Qt::Key_Plus, 2, {QStringLiteral("zoom 3")});
    row("Ctrl+equal", Qt::CTRL | Qt::Key_Equal, 2, {QStringLiteral("zoom 3")});
    row("Ctrl+minus", Qt::CTRL | Qt::Key_Minus, 2, {QStringLiteral("zoom 1")});
    row("Ctrl+0", Qt::CTRL | Qt::Key_0, 4, {QStringLiteral("zoom 2")});
    // The five steps end where the zoom menu's do.
    row("Ctrl+plus at the largest", Qt::CTRL | Qt::Key_Plus, 4, {});
    row("Ctrl+minus at the smallest", Qt::CTRL | Qt::Key_Minus, 0, {});
    row("Ctrl+D", Qt::CTRL | Qt::Key_D, 2, {QStringLiteral("favourites")});
    row("Ctrl+F", Qt::CTRL | Qt::Key_F, 2, {QStringLiteral("find bar")});
    row("F3 with the find bar closed", QKeyCombination(Qt::Key_F3), 2, {QStringLiteral("find bar")});
}

void TestBodyKeys::keys()
{
    QFETCH(Twin, twin);
    QFETCH(QKeyCombination, key);
    QFETCH(int, zoomBefore);
    QFETCH(QStringList, seen);

    Fixture f(twin);
    QVERIFY(f.open());
    f.view()->zoom = zoomBefore;
    f.view()->locationUrl = QStringLiteral("http://site.test/a");
    f.body->addressBox()->setEditText(QStringLiteral("http://site.test/a"));

    press(QApplication::focusWidget(), key);
    QCOMPARE(f.seen(f.view()), seen);
    // The body with the focus alone takes the key.
    for (const QPointer<FakeWebView> &other : f.views.views()) {
        if (other && other != f.view())
            QCOMPARE(f.seen(other), QStringList());
    }
}

void TestBodyKeys::zoomKeysGoOnFromTheZoomMenu()
{
    Fixture f(Twin::Mdi);
    QVERIFY(f.open());
    f.frameOf()->menus().page.zoomLevels[4]->trigger();
    press(f.page(), Qt::CTRL | Qt::Key_Minus);
    press(f.page(), Qt::CTRL | Qt::Key_Minus);
    f.frameOf()->menus().page.zoomLevels[2]->trigger();
    press(f.page(), Qt::CTRL | Qt::Key_Plus);
    QCOMPARE(f.seen(f.view()), (QStringList {"zoom 4", "zoom 3", "zoom 2", "zoom 2", "zoom 3"}));
}

void TestBodyKeys::escClosesTheAddressListFirst()
{
    QFETCH(Twin, twin);
    Fixture f(twin);
    QVERIFY(f.open());
    QComboBox *box = f.body->addressBox();
    box->addItems({QStringLiteral("http://a.test/"), QStringLiteral("http://b.test/")});
    box->setFocus();
    box->showPopup();
    QTRY_VERIFY(QApplication::activePopupWidget());
    press(QApplication::focusWidget(), QKeyCombination(Qt::Key_Escape));
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QCOMPARE(f.view()->stopCount, 0);
}

void TestBodyKeys::findBar()
{
    QFETCH(Twin, twin);
    Fixture f(twin);
    QVERIFY(f.open());
    FakeWebView *view = f.view();
    FindBar *bar = f.body->findBar();
    const auto last = [view] { return view->findCalls.last(); };

    press(f.page(), Qt::CTRL | Qt::Key_F);
    QVERIFY(bar->isVisible());
    QCOMPARE(QApplication::focusWidget(), bar->field());

    // Finds as the text is typed, without regard to case.
    view->findResult = {1, 3};
    QTest::keyClicks(bar->field(), QStringLiteral("needle"));
    QCOMPARE(last().text, QStringLiteral("needle"));
    QVERIFY(!last().backward && !last().caseSensitive);
    QTRY_COMPARE(bar->countText(), QStringLiteral("1 of 3"));

    const struct {
        QKeyCombination key;
        bool backward;
        const char *count;
    } steps[] = {
        {QKeyCombination(Qt::Key_Return), false, "2 of 3"},
        {QKeyCombination(Qt::Key_Enter), false, "3 of 3"},
        {Qt::SHIFT | Qt::Key_Return, true, "2 of 3"},
        {QKeyCombination(Qt::Key_F3), false, "3 of 3"},
        {Qt::SHIFT | Qt::Key_F3, true, "2 of 3"},
    };
    for (const auto &step : steps) {
        const qsizetype calls = view->findCalls.size();
        const QString count = QString::fromLatin1(step.count);
        view->findResult = {count.front().digitValue(), 3};
        press(bar->field(), step.key);
        QCOMPARE(view->findCalls.size(), calls + 1);
        QCOMPARE(last().text, QStringLiteral("needle"));
        QCOMPARE(last().backward, step.backward);
        QTRY_COMPARE(bar->countText(), count);
    }

    view->findResult = {0, 0};
    bar->findChild<QCheckBox *>(QStringLiteral("CHK_MATCHCASE"))->click();
    QVERIFY(last().caseSensitive);
    QTRY_COMPARE(bar->countText(), QStringLiteral("No matches"));
    // Another page: the count was the last one's.
    view->loadPage(QStringLiteral("http://site.test/b"));
    QCOMPARE(bar->countText(), QString());
    QVERIFY(bar->isVisible());

    // Esc closes the bar, takes the marks off the page and gives it the focus.
    press(bar->field(), QKeyCombination(Qt::Key_Escape));
    QVERIFY(!bar->isVisible());
    QCOMPARE(last().text, QString());
    QCOMPARE(QApplication::focusWidget(), f.page());
    QCOMPARE(view->stopCount, 0);
}

void TestBodyKeys::findBarLeavesTheDesignPlacesWhenClosed()
{
    QFETCH(Twin, twin);
    Fixture f(twin);
    QVERIFY(f.open());
    const QList<QWidget *> others {f.body->toolbarPanel(), f.body->addressBox(),
                                   f.body->progressBar(), f.body->statusBar()};
    QList<QRect> before;
    for (QWidget *w : others)
        before << w->geometry();
    const QRect page = f.page()->geometry();

    f.body->openFind();
    const QRect bar = f.body->findBar()->geometry();
    // Under the toolbar, across the page, which gives up its top to it.
    QCOMPARE(bar.top(), page.top());
    QCOMPARE(bar.left(), page.left());
    QCOMPARE(bar.width(), page.width());
    QCOMPARE(f.page()->geometry().top(), bar.bottom() + 1);
    QCOMPARE(f.page()->geometry().bottom(), page.bottom());
    QVERIFY(f.body->toolbarPanel()->geometry().bottom() < bar.top());

    f.body->findBar()->dismiss();
    QCOMPARE(f.page()->geometry(), page);
    for (int i = 0; i < others.size(); ++i)
        QCOMPARE(others[i]->geometry(), before[i]);
}

void TestBodyKeys::fullScreen_data()
{
    QTest::addColumn<Twin>("twin");
    QTest::addColumn<bool>("byEsc");
    addForEachTwin("Esc", [](QTestData &data) { data << true; });
    addForEachTwin("the page leaves", [](QTestData &data) { data << false; });
}

void TestBodyKeys::fullScreen()
{
    QFETCH(Twin, twin);
    QFETCH(bool, byEsc);
    Fixture f(twin);
    QVERIFY(f.open());
    QVERIFY(f.window->isMaximized());
    f.body->openFind();
    f.page()->setFocus();

    // The window's own controls and those beside the page.
    QList<QWidget *> beside {f.body->toolbarPanel(), f.body->progressBar(), f.body->statusBar(),
                             f.body->findBar()};
    if (QMenuBar *bar = f.menuBar())
        beside << bar;
    if (twin == Twin::Mdi)
        beside << f.frameOf()->toolbar();
    if (twin == Twin::Review) {
        for (BrowserBody *pane : f.window->findChildren<BrowserBody *>()) {
            if (pane != f.body)
                beside << pane;
        }
    }
    for (QWidget *w : beside)
        QVERIFY2(w->isVisible(), qPrintable(w->objectName()));
    const QRect page = f.page()->geometry();

    QVERIFY(f.view()->requestFullScreen(true));
    QTRY_VERIFY(isFullScreen(f.window));
    for (QWidget *w : beside)
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    // The page alone, over the whole window.
    QTRY_COMPARE(f.page()->mapTo(f.window, QPoint(0, 0)), QPoint(0, 0));
    QTRY_COMPARE(f.page()->size(), f.window->size());

    if (byEsc) {
        press(f.page(), QKeyCombination(Qt::Key_Escape));
        QCOMPARE(f.view()->exitFullScreenCalls, 1);
        QCOMPARE(f.view()->stopCount, 0);
    } else {
        f.view()->requestFullScreen(false);
    }
    QTRY_VERIFY(!isFullScreen(f.window));
    QVERIFY(f.window->isMaximized());
    for (QWidget *w : beside)
        QVERIFY2(w->isVisible(), qPrintable(w->objectName()));
    QTRY_COMPARE(f.page()->geometry(), page);
    if (twin == Twin::Mdi)
        QVERIFY(f.body->parentWidget()->isMaximized());
}

void TestBodyKeys::namesAndKeysForAssistiveTechnology()
{
    QFETCH(Twin, twin);
    Fixture f(twin);
    QVERIFY(f.open());

    const struct {
        QToolButton *button;
        const char *name;
        const char *key;
    } buttons[] = {
        {f.body->backButton(), "Back", "Alt+Left"},
        {f.body->forwardButton(), "Forward", "Alt+Right"},
        {f.body->stopButton(), "Stop", "Esc"},
        {f.body->refreshButton(), "Refresh", "F5"},
        {f.body->bookmarkButton(), "Add to favorites", "Ctrl+D"},
    };
    for (const auto &b : buttons) {
        QAccessibleInterface *told = QAccessible::queryAccessibleInterface(b.button);
        QVERIFY(told);
        QCOMPARE(told->role(), QAccessible::Button);
        QCOMPARE(told->text(QAccessible::Name), QString::fromLatin1(b.name));
        QCOMPARE(told->text(QAccessible::Name), b.button->toolTip());
        QCOMPARE(told->text(QAccessible::Accelerator),
                 QKeySequence(QString::fromLatin1(b.key)).toString(QKeySequence::NativeText));
        QVERIFY(told->actionInterface());
        QCOMPARE(told->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
                 QStringList {told->text(QAccessible::Accelerator)});
        QVERIFY(b.button->focusPolicy() & Qt::TabFocus);
    }

    // The address box by what it is, never by the address it holds.
    f.body->addressBox()->setEditText(QStringLiteral("http://site.test/a"));
    QAccessibleInterface *box = QAccessible::queryAccessibleInterface(f.body->addressBox());
    QCOMPARE(box->role(), QAccessible::ComboBox);
    QCOMPARE(box->text(QAccessible::Name), QStringLiteral("Address"));
    QCOMPARE(box->text(QAccessible::Value), QStringLiteral("http://site.test/a"));
    QCOMPARE(box->childCount(), 2);

    QAccessibleInterface *edit = QAccessible::queryAccessibleInterface(f.addressEdit());
    QCOMPARE(edit->role(), QAccessible::EditableText);
    QCOMPARE(edit->text(QAccessible::Name), QStringLiteral("Address"));

    // Where the focus lands, Ctrl+L, is told as the address, not as the
    // window around it; an MDI child keeps its caption as its name.
    press(f.page(), Qt::CTRL | Qt::Key_L);
    QCOMPARE(QAccessible::queryAccessibleInterface(QApplication::focusWidget()), box);
    if (twin == Twin::Mdi) {
        QWidget *child = f.body->parentWidget();
        child->setWindowTitle(QStringLiteral("Site A"));
        QCOMPARE(QAccessible::queryAccessibleInterface(child)->text(QAccessible::Name),
                 QStringLiteral("Site A"));
    }

    f.body->openFind();
    QCOMPARE(QAccessible::queryAccessibleInterface(QApplication::focusWidget())->text(QAccessible::Name),
             QStringLiteral("Find in page"));
}

void TestBodyKeys::tabGoesAlongTheToolbar()
{
    QFETCH(Twin, twin);
    Fixture f(twin);
    QVERIFY(f.open());
    f.body->backButton()->setFocus(Qt::TabFocusReason);
    QStringList order;
    for (int i = 0; i < 6; ++i) {
        press(QApplication::focusWidget(), QKeyCombination(Qt::Key_Tab));
        QWidget *focus = QApplication::focusWidget();
        order << focus->objectName();
        // The flat button with the focus stands raised, to be seen.
        for (QToolButton *button : f.body->findChildren<QToolButton *>(QRegularExpression(QStringLiteral("^MNU_"))))
            QCOMPARE(button->autoRaise(), button != focus);
    }
    QCOMPARE(order, (QStringList {"MNU_FOWARD", "MNU_STOP", "MNU_REFRESH", "MNU_BOOKMARK",
                                  "TXT_NAVIGATEURL", "WEBGUI"}));
    // Space presses the button that has the focus.
    f.body->refreshButton()->setFocus(Qt::TabFocusReason);
    press(f.body->refreshButton(), QKeyCombination(Qt::Key_Space));
    QCOMPARE(f.view()->refreshCount, 1);
}

void TestBodyKeys::altLettersDoNotType_data()
{
    QTest::addColumn<Twin>("twin");
    QTest::addColumn<bool>("findField");
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<QString>("after");

    const auto row = [](const char *name, bool findField, QKeyCombination key, const char *after) {
        addForEachTwin(name, [&](QTestData &data) {
            data << findField << key << QString::fromLatin1(after);
        });
    };
    row("address box, Alt+X", false, Qt::ALT | Qt::Key_X, "http://site.test/a");
    row("address box, Alt+Shift+X", false, Qt::ALT | Qt::SHIFT | Qt::Key_X, "http://site.test/a");
    row("address box, X types", false, QKeyCombination(Qt::Key_X), "x");
    row("find field, Alt+X", true, Qt::ALT | Qt::Key_X, "http://site.test/a");
    row("find field, X types", true, QKeyCombination(Qt::Key_X), "x");
}

void TestBodyKeys::altLettersDoNotType()
{
    QFETCH(Twin, twin);
    QFETCH(bool, findField);
    QFETCH(QKeyCombination, key);
    QFETCH(QString, after);

    Fixture f(twin);
    QVERIFY(f.open());
    QLineEdit *field = findField ? f.body->findBar()->field() : f.addressEdit();
    if (findField)
        f.body->openFind();
    field->setText(QStringLiteral("http://site.test/a"));
    field->setFocus();
    field->selectAll();

    QTest::keyClick(field, key.key(), key.keyboardModifiers());
    QCOMPARE(field->text(), after);
}

QTEST_MAIN(TestBodyKeys)
#include "tst_bodykeys.moc"
