// The two parts of a browser twin on their own: the page body, which hands
// the caption and the page's own close to its twin and keeps no record of
// its own, and the window part of the two browser windows, which does what
// its kind states whatever slot it stands in.

#include "browser/BrowserBody.h"
#include "browser/WindowPart.h"
#include "browser/BrowserLayout.h"
#include "program/Program.h"
#include "support/BrowserFixture.h"
#include "support/FakeWebView.h"
#include "update/UpdateCheckControl.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QtTest>

#include <optional>

namespace {

const QString Home = QStringLiteral("http://home.test/");
const QString caption = QStringLiteral("the twin's own caption");
const QPoint CheckPlace(11640, 120);

// A program with fake views, recorded message boxes, the home page Home and
// an empty history file; `window` is a plain window for a part to sit in.
struct PartsFixture : BrowserFixture {
    FakeWebViewFactory views;
    // Deleted with the other windows as the fixture goes.
    QPointer<QWidget> window = new QWidget;

    PartsFixture()
    {
        program().services().webViewFactory = views.function();
        program().services().dialogs.replace(&dialogs);
        setText(QStringLiteral("Homepage"), Home);
        QFile history(program().historyFile());
        history.open(QIODevice::WriteOnly);
        window->setWindowTitle(caption);
        window->show();
    }
    ~PartsFixture() { deleteTopLevelWindows(); }

    static BodyKind bodyKind() { return {explorerDesign(), layoutExplorer, {}, {}}; }
    FakeWebView *viewOf(BrowserBody *body) { return qobject_cast<FakeWebView *>(body->view()); }
};

enum class PageEvent { Navigated, Loaded, Quit, CloseYes, CloseNo, PopupRuleOn, PopupRuleOff };

} // namespace

Q_DECLARE_METATYPE(PageEvent)
Q_DECLARE_METATYPE(WindowRegistry::Slot)
Q_DECLARE_METATYPE(std::optional<QPoint>)

class TestBrowserParts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bodyLeavesTheWindowToItsTwin_data();
    void bodyLeavesTheWindowToItsTwin();
    void windowPartDoesWhatItsKindStates_data();
    void windowPartDoesWhatItsKindStates();
};

void TestBrowserParts::bodyLeavesTheWindowToItsTwin_data()
{
    QTest::addColumn<PageEvent>("event");
    QTest::addColumn<int>("closeRequests");
    QTest::addColumn<QStringList>("names");
    const QStringList none;
    QTest::newRow("NavigateComplete2") << PageEvent::Navigated << 0 << none;
    // downloadComplete and documentComplete each name the page.
    QTest::newRow("whole load") << PageEvent::Loaded << 0 << QStringList {"Site", "Site"};
    QTest::newRow("OnQuit") << PageEvent::Quit << 0 << none;
    QTest::newRow("page closes, Yes") << PageEvent::CloseYes << 1 << none;
    QTest::newRow("page closes, No") << PageEvent::CloseNo << 0 << none;
    QTest::newRow("OnToolBar, Popup 1") << PageEvent::PopupRuleOn << 1 << none;
    QTest::newRow("OnToolBar, Popup 0") << PageEvent::PopupRuleOff << 0 << none;
}

void TestBrowserParts::bodyLeavesTheWindowToItsTwin()
{
    QFETCH(PageEvent, event);
    QFETCH(int, closeRequests);
    QFETCH(QStringList, names);

    PartsFixture f;
    f.setNumber(QStringLiteral("Popup"), event == PageEvent::PopupRuleOn ? 1 : 0);
    f.dialogs.answers = {event == PageEvent::CloseNo ? Dialogs::Answer::No : Dialogs::Answer::Yes};
    auto *body = new BrowserBody(f.program(), PartsFixture::bodyKind(), f.window.data());
    FakeWebView *view = f.viewOf(body);
    body->addressBox()->setEditText(QStringLiteral("typed"));
    QSignalSpy closing(body, &BrowserBody::closeRequested);
    QSignalSpy named(body, &BrowserBody::pageNamed);

    const QString url = QStringLiteral("http://site.test/");
    switch (event) {
    case PageEvent::Navigated: view->completeNavigation(url, QStringLiteral("Site")); break;
    case PageEvent::Loaded: view->loadPage(url, QStringLiteral("Site")); break;
    case PageEvent::Quit: view->emitQuit(); break;
    case PageEvent::CloseYes:
    case PageEvent::CloseNo: QCOMPARE(view->requestClose(), event == PageEvent::CloseNo); break;
    case PageEvent::PopupRuleOn:
    case PageEvent::PopupRuleOff: view->emitToolBar(false); break;
    }

    QCOMPARE(closing.count(), closeRequests);
    QStringList namesGiven;
    for (const QList<QVariant> &arguments : named)
        namesGiven.append(arguments.at(0).toString());
    QCOMPARE(namesGiven, names);
    // The window, its caption, the box and the history file are the twin's.
    QVERIFY(f.window->isVisible());
    QCOMPARE(f.window->windowTitle(), caption);
    QCOMPARE(body->addressBox()->currentText(), QStringLiteral("typed"));
    QVERIFY(f.historyLines().isEmpty());
    QVERIFY(!f.program().navigationSeen());
}

void TestBrowserParts::windowPartDoesWhatItsKindStates_data()
{
    QTest::addColumn<WindowRegistry::Slot>("primary");
    QTest::addColumn<WindowRegistry::Slot>("otherMode");
    QTest::addColumn<std::optional<QPoint>>("updateCheckAt");
    QTest::addColumn<bool>("quitCloses");
    using Slot = WindowRegistry::Slot;
    QTest::newRow("single window") << Slot::PrimaryExplorer << Slot::PrimaryMdiChild
                                   << std::optional<QPoint>(CheckPlace) << true;
    QTest::newRow("MDI child") << Slot::PrimaryMdiChild << Slot::PrimaryExplorer
                               << std::optional<QPoint>() << false;
    // What the window does follows what its kind says, not the slot it has.
    QTest::newRow("single window's slot, no check, no quit")
        << Slot::PrimaryExplorer << Slot::PrimaryMdiChild << std::optional<QPoint>() << false;
    QTest::newRow("MDI child's slot, checks and quits")
        << Slot::PrimaryMdiChild << Slot::PrimaryExplorer << std::optional<QPoint>(CheckPlace)
        << true;
}

void TestBrowserParts::windowPartDoesWhatItsKindStates()
{
    QFETCH(WindowRegistry::Slot, primary);
    QFETCH(WindowRegistry::Slot, otherMode);
    QFETCH(std::optional<QPoint>, updateCheckAt);
    QFETCH(bool, quitCloses);

    PartsFixture f;
    QPointer<QWidget> otherWindow = new QWidget;
    otherWindow->show();
    f.program().windows().setWindow(otherMode, otherWindow);
    f.program().windows().setWindow(primary, f.window.data());

    auto *part = new WindowPart(f.program(), f.window.data(), PartsFixture::bodyKind(),
                                       {primary, otherMode, updateCheckAt, quitCloses});
    BrowserBody *body = part->body();
    QCOMPARE(body->parentWidget(), f.window.data());
    part->load(BrowserStart::HomePage);

    QCOMPARE(f.window->findChild<UpdateCheckControl *>() != nullptr, updateCheckAt.has_value());
    QVERIFY(!otherWindow || !otherWindow->isVisible());
    QCOMPARE(f.viewOf(body)->navigations, QStringList {Home});
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Brindlemar 8 : Main Menu"));

    // The caption follows the page, and every completed navigation is kept.
    f.viewOf(body)->loadPage(QStringLiteral("http://site.test/"), QStringLiteral("Site"));
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Site"));
    QCOMPARE(f.historyLines(), QStringList {QStringLiteral("http://site.test/")});
    QCOMPARE(body->addressBox()->currentText(), QStringLiteral("http://site.test/"));

    f.viewOf(body)->emitQuit();
    QCOMPARE(f.window->isVisible(), !quitCloses);

    part->runClosingSteps();
    QCOMPARE(f.value(QStringLiteral("1stRun")), QStringLiteral("1"));
    QVERIFY(!f.program().windows().isOpen(primary));
}

QTEST_MAIN(TestBrowserParts)
#include "tst_browserparts.moc"
