// The two browser windows over the real web engine and a local server: the
// single window, and where a behaviour is the same in both modes the MDI
// frame's child too (the "mode" column).

#include "program/Program.h"
#include "app/Startup.h"
#include "browser/BrowserBody.h"
#include "browser/BrowserRoutines.h"
#include "browser/BrowserWindow.h"
#include "browser/FindBar.h"
#include "controls/StatusBar.h"
#include "mdi/MdiBrowserChild.h"
#include "mdi/MdiFrame.h"
#include "platform/web/EngineSetup.h"
#include "platform/web/WebView.h"
#include "support/BrowserFixture.h"
#include "support/TestHttpServer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QScreen>
#include <QtTest>

namespace {

using Mode = Program::StartMode;

// Milliseconds. The waits that take it end as soon as their condition holds, so a generous limit
// only costs time when a test is about to fail.
constexpr int LoadTimeout = 20000;

// A program over a temporary folder with the real web engine, its message
// boxes recorded, and the test server's page as the home page. In the MDI
// mode it is the start after the first, so the first-run defaults leave the
// settings alone.
struct Fixture : BrowserFixture {
    // Being a member, the server exists before the constructor's body runs, which is where its
    // address is needed for the home page setting.
    TestHttpServer server;

    // No window is asked for here. A test can therefore still change a setting between building
    // the fixture and opening the window, as scriptPopup() does with "Popup" and
    // refusedConnection() with "Homepage".
    explicit Fixture(const QString &homePath = QStringLiteral("/page"), Mode mode = Mode::SingleWindow)
    {
        // Questions are answered from dialogs.answers and noted in dialogs.shown, so no real
        // message box holds up a test.
        program().services().dialogs.replace(&dialogs);
        registerExplorerWindows(program());
        // The single window is registered in both modes, so an MDI test can check that the start
        // left it closed. normalStart() is not told the mode; these two settings are how the
        // choice reaches it.
        if (mode == Mode::Mdi) {
            registerMdiWindows(program());
            setNumber(QStringLiteral("1stRun"), 1);
            setNumber(QStringLiteral("ExplorerMDI"), 1);
        }
        setText(QStringLiteral("Homepage"), server.url(homePath).toString());
    }
    // A destructor's body runs before the members and the base are destroyed, so the windows go
    // while the server and the program they use still exist.
    ~Fixture() { deleteTopLevelWindows(); }

    // The cast gives null for an empty slot or a window of another type, so callers check the
    // result before using it.
    MdiFrame *frame() { return qobject_cast<MdiFrame *>(program().windows().window(WindowRegistry::Slot::MdiFrame)); }
    MdiBrowserChild *primaryChild()
    {
        return qobject_cast<MdiBrowserChild *>(program().windows().window(WindowRegistry::Slot::PrimaryMdiChild));
    }
};

// The tests wait on this text as the sign that a load has ended. It begins with two spaces, which
// the expected strings must carry too.
QString statusOf(BrowserBody *body)
{
    return body->statusBar()->subCaption();
}

QString statusOf(BrowserWindow *form)
{
    return statusOf(form->body());
}

// The window shown and active, the focus in its page.
bool focusInPage(BrowserWindow *form)
{
    // The order matters: a window has to be exposed before it can become active, and active before
    // a widget in it can hold the application's focus.
    if (!QTest::qWaitForWindowExposed(form))
        return false;
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form))
        return false;
    QWidget *page = form->view()->widget();
    form->view()->focus();
    // The widget that takes the keys may be the view's own or one inside it, so both count. Tests
    // then send their keys to QApplication::focusWidget() and not to the view.
    return EngineWait::until([page] {
        QWidget *focus = QApplication::focusWidget();
        return focus && (focus == page || page->isAncestorOf(focus));
    });
}

// How far down the window's page is scrolled, in CSS pixels, as the test
// page notes it on itself; -1 when the page could not be read.
int scrolledY(BrowserWindow *form)
{
    QString markup;
    // The document comes through a callback, so the text is waited for below; an empty string
    // means that it has not arrived yet.
    form->view()->fetchDocument(form, [&markup](const QString &text) { markup = text; });
    if (!EngineWait::until([&markup] { return !markup.isEmpty(); }))
        return -1;
    const QRegularExpressionMatch noted =
        QRegularExpression(QStringLiteral("data-scrolled=\"(\\d+)\"")).match(markup);
    // A page without the mark counts as not scrolled. With data-scrolled="3200" the result is
    // 3200; both 0 and the -1 above fail a check for more than 3000.
    return noted.hasMatch() ? noted.captured(1).toInt() : 0;
}

// Hidden windows are left out, so a form that has closed but is not yet deleted does not count.
// The order is whatever Qt gives, so callers must not take the first entry for the oldest window.
QList<BrowserWindow *> visibleForms()
{
    QList<BrowserWindow *> forms;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *form = qobject_cast<BrowserWindow *>(w); form && form->isVisible())
            forms.append(form);
    }
    return forms;
}

// True once the screen shows the test page in the view: the dark letters of
// its greeting on its white ground, in the corner where the page begins.
bool pageOnScreen(QWidget *view)
{
    const QPoint corner = view->mapToGlobal(QPoint(0, 0));
    // Window 0 means the screen itself, so the picture holds what is really displayed there,
    // including anything that covers the view. At most 200 by 60 of the view's corner is taken.
    const QImage shot = view->screen()
                            ->grabWindow(0, corner.x(), corner.y(), qMin(view->width(), 200),
                                         qMin(view->height(), 60))
                            .toImage();
    qsizetype white = 0, dark = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const int grey = qGray(shot.pixel(x, y));
            // Each comparison adds 0 or 1. Greys from 100 to 240, such as the soft edges of
            // letters, count as neither.
            white += grey > 240;
            dark += grey < 100;
        }
    }
    // More than nine tenths must be white and at least one pixel dark. In a picture of 200 by 60,
    // which is 12000 pixels, that takes at least 10801 white ones. A view still blank fails for
    // want of dark pixels, and an empty picture fails too.
    return dark > 0 && white * 10 > qsizetype(shot.width()) * shot.height() * 9;
}

} // namespace

// Lets the enum travel through the test data columns and QFETCH; Mode is an alias of this type, so
// it is covered as well.
Q_DECLARE_METATYPE(Program::StartMode)

class TestExplorerEngine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void homePageLoadsAndIsRecorded_data();
    void homePageLoadsAndIsRecorded();
    void typedAddressGoesAsTyped();
    void scriptPopup_data();
    void scriptPopup();
    void refusedConnection_data();
    void refusedConnection();
    void pageClosingItselfAsks();
    void findInPage();
    void closingFindLeavesThePageAtItsMatch();
    void escClosesAPagesOwnList();
    void escGoesToThePageFirst();
    void keysReachThroughThePage_data();
    void keysReachThroughThePage();
    void screenshot();
};

// Both rows run the same checks; only the way the window comes up differs.
void TestExplorerEngine::homePageLoadsAndIsRecorded_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::newRow("single") << Mode::SingleWindow;
    QTest::newRow("mdi") << Mode::Mdi;
}

// Each mode opens its window in its own way and then sets `window` and `body`, so that the checks
// on caption, address and history are written once for both.
void TestExplorerEngine::homePageLoadsAndIsRecorded()
{
    QFETCH(Mode, mode);
    Fixture f(QStringLiteral("/page"), mode);
    QVERIFY(f.server.isListening());
    QWidget *window = nullptr;
    BrowserBody *body = nullptr;
    if (mode == Mode::Mdi) {
        // The start opens the frame with its primary child alone.
        QVERIFY(normalStart(f.program(), f.temp.folder()));
        MdiFrame *frame = f.frame();
        MdiBrowserChild *child = f.primaryChild();
        QVERIFY(frame && child);
        QVERIFY(!f.program().windows().isOpen(WindowRegistry::Slot::PrimaryExplorer));
        QVERIFY(QTest::qWaitForWindowExposed(frame));
        // children() here lists the frame's browser children, not the QObject children: the
        // primary child must be the only one.
        QCOMPARE(frame->children(), QList<MdiBrowserChild *> {child});
        QVERIFY(child->isMaximized());
        window = child;
        body = child->body();
    } else {
        BrowserWindow *form = f.primary();
        QVERIFY(form);
        window = form;
        body = form->body();
    }
    const QString home = f.server.url(QStringLiteral("/page")).toString();

    // This is the only wait for the load. The checks after it look once, so they also require that
    // the caption, address box and history are up to date by the time the status line shows the
    // title.
    QTRY_COMPARE_WITH_TIMEOUT(statusOf(body), QStringLiteral("  Test Page - Brindlemar 8"), LoadTimeout);
    QCOMPARE(window->windowTitle(), QStringLiteral("Test Page"));
    QCOMPARE(body->addressBox()->currentText(), home);
    QVERIFY(f.historyLines().contains(home));
    QVERIFY(f.program().navigationSeen());
    if (mode == Mode::Mdi) {
        QVERIFY(f.frame()->windowTitle().startsWith(QStringLiteral("Brindlemar 8 - ")));
        // The page fills the child below its toolbar.
        QWidget *page = body->view()->widget();
        QVERIFY(page->isVisible());
        // Integer arithmetic: in a body 1000 pixels wide the page must be wider than 900.
        QVERIFY(page->width() > body->width() * 9 / 10);
    }
}

void TestExplorerEngine::typedAddressGoesAsTyped()
{
    Fixture f;
    BrowserWindow *form = f.primary();
    // The home page has to be in first; its load could otherwise still change the address box
    // while the test types into it.
    QTRY_COMPARE_WITH_TIMEOUT(form->windowTitle(), QStringLiteral("Test Page"), LoadTimeout);
    QVERIFY(QTest::qWaitForWindowExposed(form));

    // No scheme: the view reads the text as an address field would.
    const QString typed = QStringLiteral("127.0.0.1:%1/other").arg(f.server.url({}).port());
    QLineEdit *edit = form->body()->addressBox()->lineEdit();
    edit->setFocus();
    // Selecting everything makes the first typed letter replace the home address instead of adding
    // to it.
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    QTest::keyClick(edit, Qt::Key_Return);

    QTRY_COMPARE_WITH_TIMEOUT(form->windowTitle(), QStringLiteral("Other Page"), LoadTimeout);
    QCOMPARE(f.server.hits(QStringLiteral("/other")), 1);
    const QStringList lines = f.historyLines();
    // The history gets two entries for one visit: the text as typed, once, and the full address
    // the view arrived at. count() compares whole lines, so the full address is not counted as the
    // typed one.
    QCOMPARE(lines.count(typed), 1);
    QVERIFY(lines.contains(f.server.url(QStringLiteral("/other")).toString()));
}

void TestExplorerEngine::scriptPopup_data()
{
    // With "Popup" at 0 the popup stays open; with 1 it is closed by the program.
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<int>("popup");
    QTest::addColumn<bool>("stays");
    QTest::newRow("single: allowed") << Mode::SingleWindow << 0 << true;
    QTest::newRow("single: auto close") << Mode::SingleWindow << 1 << false;
    QTest::newRow("mdi: auto close") << Mode::Mdi << 1 << false;
}

// The opener's page "/popup" opens "/page" by script. The test then follows the popup either
// through a second load or to its disappearance, and in both cases the opener must stay.
void TestExplorerEngine::scriptPopup()
{
    QFETCH(Mode, mode);
    QFETCH(int, popup);
    QFETCH(bool, stays);

    Fixture f(QStringLiteral("/popup"), mode);
    // Set before the window opens, because the page opens its popup without any further action by
    // the test.
    f.setNumber(QStringLiteral("Popup"), popup);
    QWidget *opener = nullptr;
    BrowserBody *openerBody = nullptr;
    MdiFrame *frame = nullptr;
    // The sub-windows the MDI area makes active, the popup's among them.
    QList<QPointer<QMdiSubWindow>> activated;
    QMetaObject::Connection watch;
    if (mode == Mode::Mdi) {
        QVERIFY(normalStart(f.program(), f.temp.folder()));
        MdiBrowserChild *child = f.primaryChild();
        frame = f.frame();
        QVERIFY(child && frame);
        // The closing popup may be gone before the test can look for it, so activations are
        // recorded as they happen. The signal also comes with null when no sub-window is active;
        // those are skipped.
        watch = connect(frame->mdiArea(), &QMdiArea::subWindowActivated, this, [&activated](QMdiSubWindow *w) {
            if (w && !activated.contains(w))
                activated.append(w);
        });
        opener = child;
        openerBody = child->body();
    } else {
        BrowserWindow *form = f.primary();
        opener = form;
        openerBody = form->body();
    }
    QTRY_COMPARE_WITH_TIMEOUT(f.server.hits(QStringLiteral("/popup")), 1, LoadTimeout);

    if (stays) {
        QTRY_COMPARE_WITH_TIMEOUT(visibleForms().size(), 2, LoadTimeout);
        // The list has no fixed order, so the popup is whichever of the two is not the opener.
        QPointer<BrowserWindow> popupForm = visibleForms().first() == opener ? visibleForms().last()
                                                                             : visibleForms().first();
        // The pointer is tested again on every try: if the popup is deleted during the wait it
        // turns null, and the check fails instead of reading a dead window.
        QTRY_VERIFY_WITH_TIMEOUT(popupForm && popupForm->windowTitle() == QLatin1String("Test Page"),
                                 LoadTimeout);
        // A popup closes itself as it is adopted, before its first page; one
        // that loads a second page after that has stayed.
        popupForm->view()->navigate(f.server.url(QStringLiteral("/other")).toString());
        QTRY_VERIFY_WITH_TIMEOUT(popupForm && popupForm->windowTitle() == QLatin1String("Other Page"),
                                 LoadTimeout);
        QCOMPARE(f.server.hits(QStringLiteral("/other")), 1);
        QCOMPARE(visibleForms().size(), 2);
    } else {
        // The popup comes up and closes itself at once, leaving the word in
        // the opener's status line.
        const QString note = QStringLiteral("  Popup closed automatically: ")
            + f.server.url(QStringLiteral("/page")).toString();
        // The note names the popup's address, not the opener's, and is waited for in the opener's
        // own status line.
        QTRY_COMPARE_WITH_TIMEOUT(statusOf(openerBody), note, LoadTimeout);
        if (mode == Mode::Mdi) {
            // It came up as a further child of the frame.
            QVERIFY(EngineWait::until([frame] { return frame->children().size() == 1; }));
            // Still one request: the popup's coming and going did not make the opener load its
            // page again.
            QCOMPARE(f.server.hits(QStringLiteral("/popup")), 1);
            // Once the popup is deleted its entry reads null, which also differs from the opener,
            // so the record still shows that another sub-window was active.
            QVERIFY(std::any_of(activated.begin(), activated.end(),
                                [opener](const QPointer<QMdiSubWindow> &w) { return w != opener; }));
            // The lambda writes to the local `activated`, which is destroyed before the fixture
            // deletes the frame. A late activation signal must not reach it then.
            disconnect(watch);
            QCOMPARE(frame->children(), QList<MdiBrowserChild *> {qobject_cast<MdiBrowserChild *>(opener)});
            QCOMPARE(f.value(QStringLiteral("1stRun")), QStringLiteral("1"));
            QVERIFY(f.dialogs.shown.isEmpty());
        } else {
            // The status note can come before the popup's window is hidden, so this is waited for
            // and not read once.
            QTRY_COMPARE(visibleForms(), QList<BrowserWindow *> {qobject_cast<BrowserWindow *>(opener)});
        }
    }
    QVERIFY(opener->isVisible());
}

void TestExplorerEngine::refusedConnection_data()
{
    QTest::addColumn<int>("bugOnWeb");
    QTest::newRow("notice on") << 1;
    QTest::newRow("notice off") << 0;
}

void TestExplorerEngine::refusedConnection()
{
    QFETCH(int, bugOnWeb);
    Fixture f;
    f.setNumber(QStringLiteral("BugOnWeb"), bugOnWeb);
    // Replaces the home page the fixture had set. Nothing listens on this port, so the connection
    // is refused and the very first load of the window fails.
    f.setText(QStringLiteral("Homepage"), QStringLiteral("http://127.0.0.1:%1/").arg(TestHttpServer::closedPort()));
    BrowserWindow *form = f.primary();

    QTRY_COMPARE_WITH_TIMEOUT(statusOf(form),
                              QStringLiteral("  ") + QString::fromLatin1(NavigationErrorText),
                              LoadTimeout);
    // Whatever the failed load was to bring has come once a later page has
    // loaded in the same window.
    form->view()->navigate(f.server.url(QStringLiteral("/page")).toString());
    QTRY_COMPARE_WITH_TIMEOUT(statusOf(form), QStringLiteral("  Test Page - Brindlemar 8"), LoadTimeout);
    // isOpen() is asked first, so the window is only looked up and used when its slot is filled.
    // With the notice off, a slot that is empty or holds a hidden window both pass.
    QCOMPARE(f.program().windows().isOpen(WindowRegistry::Slot::ErrorNotice) && f.program().windows().window(WindowRegistry::Slot::ErrorNotice)->isVisible(),
             bugOnWeb == 1);
    QCOMPARE(visibleForms(), QList<BrowserWindow *> {form});
}

void TestExplorerEngine::pageClosingItselfAsks()
{
    Fixture f(QStringLiteral("/close"));
    // The answer has to be ready before the window opens, since the page asks to close without
    // waiting for the test.
    f.dialogs.answers = {Dialogs::Answer::No};
    // A guarded pointer, because a form closed against the answer could be deleted; the checks
    // below would then find null.
    QPointer<BrowserWindow> form = f.primary();

    QTRY_COMPARE_WITH_TIMEOUT(f.dialogs.shown.size(), 1, LoadTimeout);
    QCOMPARE(f.dialogs.shown[0].caption, QStringLiteral("Close This Window ?"));
    QCOMPARE(f.dialogs.shown[0].text,
             QStringLiteral("This web page trying to close it's,Would you like to ?\n"));
    // The page answers a question asked after the No, through the engine: by
    // then a close the answer set going would have come.
    QVERIFY(form);
    QString markup;
    form->view()->fetchDocument(form, [&markup](const QString &text) { markup = text; });
    QTRY_VERIFY_WITH_TIMEOUT(!markup.isEmpty(), LoadTimeout);
    // The script still being in the document shows that this is the closing page itself and not an
    // empty or replaced one.
    QVERIFY(markup.contains(QLatin1String("window.close()")));
    QVERIFY(form && form->isVisible());
    QCOMPARE(f.dialogs.shown.size(), 1);
    QCOMPARE(form->view()->LocationName(), QStringLiteral("Closing"));
    QCOMPARE(form->view()->LocationURL(), f.server.url(QStringLiteral("/close")).toString());
}

// Saves a picture of the window to $BRINDLEMAR_SCREENSHOT for a person to
// look at; without the variable there is nothing to check.
void TestExplorerEngine::findInPage()
{
    Fixture f(QStringLiteral("/long"));
    BrowserWindow *form = f.primary();
    QTRY_COMPARE_WITH_TIMEOUT(statusOf(form), QStringLiteral("  Long Page - Brindlemar 8"), LoadTimeout);
    QVERIFY(focusInPage(form));

    // The key goes to the focus widget inside the page, so the bar opens only if the shortcut gets
    // from there to the window.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
    FindBar *bar = form->body()->findBar();
    QVERIFY(bar->isVisible());
    QTest::keyClicks(bar->field(), QStringLiteral("needle"));
    // The letters arrive one by one and the results come later, so the test waits for the final
    // count. Return then moves to the next match and Shift+Return back to the one before.
    QTRY_COMPARE_WITH_TIMEOUT(bar->countText(), QStringLiteral("1 of 3"), LoadTimeout);
    QTest::keyClick(bar->field(), Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(bar->countText(), QStringLiteral("2 of 3"), LoadTimeout);
    QTest::keyClick(bar->field(), Qt::Key_Return, Qt::ShiftModifier);
    QTRY_COMPARE_WITH_TIMEOUT(bar->countText(), QStringLiteral("1 of 3"), LoadTimeout);
    // The field now reads "needles", which the page does not contain; Backspace restores the word
    // and its three matches.
    QTest::keyClicks(bar->field(), QStringLiteral("s"));
    QTRY_COMPARE_WITH_TIMEOUT(bar->countText(), QStringLiteral("No matches"), LoadTimeout);
    QTest::keyClick(bar->field(), Qt::Key_Backspace);
    // Only the total is checked, which leaves open which match is the current one after a new
    // search.
    QTRY_VERIFY_WITH_TIMEOUT(bar->countText().endsWith(QLatin1String(" of 3")), LoadTimeout);
    // The case box searches again: "Needle" no longer counts, then again.
    auto *matchCase = bar->findChild<QCheckBox *>(QStringLiteral("CHK_MATCHCASE"));
    matchCase->click();
    QTRY_VERIFY_WITH_TIMEOUT(bar->countText().endsWith(QLatin1String(" of 2")), LoadTimeout);
    matchCase->click();
    QTRY_VERIFY_WITH_TIMEOUT(bar->countText().endsWith(QLatin1String(" of 3")), LoadTimeout);

    QTest::keyClick(bar->field(), Qt::Key_Escape);
    QVERIFY(!bar->isVisible());
    QWidget *page = form->view()->widget();
    // Closing the bar must hand the focus back to the page, or further keys would not reach it.
    QTRY_VERIFY(QApplication::focusWidget() && page->isAncestorOf(QApplication::focusWidget()));
}

void TestExplorerEngine::closingFindLeavesThePageAtItsMatch()
{
    Fixture f(QStringLiteral("/long"));
    BrowserWindow *form = f.primary();
    QTRY_COMPARE_WITH_TIMEOUT(statusOf(form), QStringLiteral("  Long Page - Brindlemar 8"), LoadTimeout);
    QVERIFY(focusInPage(form));

    form->body()->openFind();
    FindBar *bar = form->body()->findBar();
    QTest::keyClicks(bar->field(), QStringLiteral("needle"));
    QTRY_COMPARE_WITH_TIMEOUT(bar->countText(), QStringLiteral("1 of 3"), LoadTimeout);
    // F3 in the field steps on just as Return does in findInPage(). The second match lies far
    // enough down to scroll the page past 3000 pixels, which makes a jump back to the top easy to
    // tell.
    QTest::keyClick(bar->field(), Qt::Key_F3);
    QTRY_COMPARE_WITH_TIMEOUT(bar->countText(), QStringLiteral("2 of 3"), LoadTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(scrolledY(form) > 3000, LoadTimeout);

    // Esc closes the bar and gives the page the focus where it is: the page
    // stays at the match, not at its first link.
    QTest::keyClick(bar->field(), Qt::Key_Escape);
    QVERIFY(!bar->isVisible());
    // The expected outcome is that nothing moves, and there is no event to wait for in that. The
    // pause gives an unwanted scroll time to happen before the position is read again.
    QTest::qWait(500);
    QCOMPARE_GT(scrolledY(form), 3000);
    QWidget *page = form->view()->widget();
    QTRY_VERIFY(QApplication::focusWidget() && page->isAncestorOf(QApplication::focusWidget()));
}

void TestExplorerEngine::escClosesAPagesOwnList()
{
    Fixture f;
    BrowserWindow *form = f.primary();
    QTRY_COMPARE_WITH_TIMEOUT(form->windowTitle(), QStringLiteral("Test Page"), LoadTimeout);
    // The page is carried in the address itself, and its title tells when it has loaded. The large
    // font makes the list big enough for a click at (20, 20) to hit it.
    form->view()->navigate(QStringLiteral(
        "data:text/html,<title>List</title><select style='font-size:40px;margin:0'>"
        "<option>One<option>Two</select>"));
    QTRY_COMPARE_WITH_TIMEOUT(form->windowTitle(), QStringLiteral("List"), LoadTimeout);
    QVERIFY(focusInPage(form));

    // The page's drop-down list opens over the window, in a popup of its own.
    QWidget *input = QApplication::focusWidget();
    // A page that has just loaded may not react to a click yet, so the click is repeated, at most
    // 20 times with up to half a second each. The loop stops at the first popup, as another click
    // could close it again.
    for (int tries = 0; !QApplication::activePopupWidget() && tries < 20; ++tries) {
        QTest::mouseClick(input, Qt::LeftButton, {}, QPoint(20, 20));
        EngineWait::until([] { return QApplication::activePopupWidget() != nullptr; }, 500);
    }
    QVERIFY(QApplication::activePopupWidget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(EngineWait::until([] { return QApplication::activePopupWidget() == nullptr; }, LoadTimeout));
}

// A page that has loaded has Esc first: it closes its own dialog with it.
void TestExplorerEngine::escGoesToThePageFirst()
{
    Fixture f;
    BrowserWindow *form = f.primary();
    QTRY_COMPARE_WITH_TIMEOUT(form->windowTitle(), QStringLiteral("Test Page"), LoadTimeout);
    // The script opens the dialog as the page loads. Its close listener leaves a data-closed mark
    // on the body, which is how the test can see the closing from outside the page.
    form->view()->navigate(QStringLiteral(
        "data:text/html,<title>Dialog</title><dialog id=d>Hello</dialog><script>d.showModal();"
        "d.addEventListener('close', () => document.body.dataset.closed = 'yes')</script>"));
    QTRY_COMPARE_WITH_TIMEOUT(form->windowTitle(), QStringLiteral("Dialog"), LoadTimeout);
    QVERIFY(focusInPage(form));
    // Every call fetches the document afresh, so the waiting check at the end sees the page
    // change. A fetch that gets no answer in time gives an empty string, which matches nothing.
    const auto markup = [form] {
        QString text;
        form->view()->fetchDocument(form, [&text](const QString &t) { text = t; });
        EngineWait::until([&text] { return !text.isEmpty(); });
        return text;
    };
    // The engine writes the markup out from the live page: the quotes around the id and the "open"
    // mark are not in the source above. Without an open dialog, Esc would prove nothing.
    QVERIFY(markup().contains(QLatin1String("<dialog id=\"d\" open")));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(markup().contains(QLatin1String("data-closed=\"yes\"")), LoadTimeout);
}

void TestExplorerEngine::keysReachThroughThePage_data()
{
    QTest::addColumn<QKeyCombination>("key");
    // Where the page goes before the key: a second page, and back from it.
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("backFirst");
    QTest::addColumn<QString>("title");
    // How often the server must have been asked for "/page" in all. A reload makes it 2, the first
    // load included, while zooming leaves it at 1. With -1 it is not checked, as a step through
    // the history need not ask the server again.
    QTest::addColumn<int>("pageLoads");
    // A fresh view stands at step 2, so the rows that do not zoom expect 2, and one step in or out
    // gives 3 or 1.
    QTest::addColumn<int>("zoomStep");

    const QString other = QStringLiteral("/other");
    QTest::newRow("Alt+Left") << (Qt::ALT | Qt::Key_Left) << other << false << "Test Page" << -1 << 2;
    // Forward needs something to go forward to: home page, then "/other", then back, and only then
    // does the key lead to "/other" again.
    QTest::newRow("Alt+Right") << (Qt::ALT | Qt::Key_Right) << other << true << "Other Page" << -1 << 2;
    QTest::newRow("F5") << QKeyCombination(Qt::Key_F5) << QString() << false << "Test Page" << 2 << 2;
    QTest::newRow("Ctrl+R") << (Qt::CTRL | Qt::Key_R) << QString() << false << "Test Page" << 2 << 2;
    QTest::newRow("Ctrl+plus") << (Qt::CTRL | Qt::Key_Plus) << QString() << false << "Test Page" << 1 << 3;
    QTest::newRow("Ctrl+minus") << (Qt::CTRL | Qt::Key_Minus) << QString() << false << "Test Page" << 1 << 1;
}

// Each row first builds the history its key needs, then presses the key with the focus inside the
// page. It passes only if the window acts on the key although the page has the focus.
void TestExplorerEngine::keysReachThroughThePage()
{
    QFETCH(QKeyCombination, key);
    QFETCH(QString, second);
    QFETCH(bool, backFirst);
    QFETCH(QString, title);
    QFETCH(int, pageLoads);
    QFETCH(int, zoomStep);

    Fixture f;
    BrowserWindow *form = f.primary();
    QTRY_COMPARE_WITH_TIMEOUT(form->windowTitle(), QStringLiteral("Test Page"), LoadTimeout);
    if (!second.isEmpty()) {
        form->view()->navigate(f.server.url(second).toString());
        QTRY_COMPARE_WITH_TIMEOUT(form->windowTitle(), QStringLiteral("Other Page"), LoadTimeout);
    }
    if (backFirst) {
        QVERIFY(form->view()->goBack());
        QTRY_COMPARE_WITH_TIMEOUT(form->windowTitle(), QStringLiteral("Test Page"), LoadTimeout);
    }
    QVERIFY(focusInPage(form));

    QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
    // In the reload and zoom rows the title is right already, so this passes at once; for a reload
    // the wait for the second request below is the one that counts.
    QTRY_COMPARE_WITH_TIMEOUT(form->windowTitle(), title, LoadTimeout);
    if (pageLoads >= 0)
        QTRY_COMPARE_WITH_TIMEOUT(f.server.hits(QStringLiteral("/page")), pageLoads, LoadTimeout);
    // Read once and not waited for, so the zoom must have changed by the time the waits above are
    // done.
    QCOMPARE(form->view()->zoomStep(), zoomStep);
}

void TestExplorerEngine::screenshot()
{
    const QString target = qEnvironmentVariable("BRINDLEMAR_SCREENSHOT");
    if (target.isEmpty())
        QSKIP("BRINDLEMAR_SCREENSHOT is not set");
    Fixture f;
    BrowserWindow *form = f.primary();
    QTRY_COMPARE_WITH_TIMEOUT(statusOf(form), QStringLiteral("  Test Page - Brindlemar 8"), LoadTimeout);
    QVERIFY(QTest::qWaitForWindowExposed(form));
    // A finished load does not mean that the page is painted yet, so the screen itself is watched
    // until the text shows.
    QVERIFY(EngineWait::until([form] { return pageOnScreen(form->view()->widget()); }, LoadTimeout));
    // Saves the whole screen, not just the window. The picture's format follows from the ending of
    // the file name, and the test fails if the file cannot be written.
    QVERIFY(form->screen()->grabWindow(0).save(target));
}

// Written out instead of using QTEST_MAIN because the web engine has to be prepared before the
// QApplication is created. The result of qExec() becomes the exit code, so a failed test gives a
// value other than 0.
int main(int argc, char *argv[])
{
    prepareWebEngine();
    QApplication app(argc, argv);
    TestExplorerEngine test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_explorer_engine.moc"
