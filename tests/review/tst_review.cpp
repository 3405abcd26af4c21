// The review window and its panes with scripted views: the window's and the
// pane's layout rules, the load, Go, the pane's address box, where a pane's
// new-window requests go in each mode, and a page that closes itself.

#include "browser/BrowserBody.h"
#include "browser/BrowserWindow.h"
#include "controls/StatusBar.h"
#include "controls/Twips.h"
#include "lists/ListEntries.h"
#include "lists/ListWindow.h"
#include "mdi/MdiBrowserChild.h"
#include "mdi/MdiFrame.h"
#include "program/Program.h"
#include "review/ReviewPane.h"
#include "review/ReviewWindow.h"
#include "review/ReviewLayout.h"
#include "support/BrowserFixture.h"
#include "support/FakeWebView.h"
#include "support/ItemTexts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

namespace {

const QString Home = QStringLiteral("http://home.test/");
const QStringList StartPages {
    QStringLiteral("http://search.test/"), QStringLiteral("https://social.test/"),
    QStringLiteral("http://portal.test/"), QStringLiteral("http://maker.test/")};
const QString caption = QStringLiteral("Brindlemar 8 - WebReview");

// A program over a temporary folder with fake views, recorded message boxes,
// every browser window and the review window, the start pages above, the
// home page Home and an empty history file.
struct ReviewFixture : BrowserFixture {
    FakeWebViewFactory views;

    ReviewFixture()
    {
        qputenv("BRINDLEMAR_REVIEW_START_PAGES", StartPages.join(u';').toUtf8());
        program().services().webViewFactory = views.function();
        program().services().dialogs.replace(&dialogs);
        registerExplorerWindows(program());
        registerMdiWindows(program());
        registerReviewWindows(program());
        setText(QStringLiteral("Homepage"), Home);
        QFile history(program().historyFile());
        history.open(QIODevice::WriteOnly);
    }
    ~ReviewFixture() { deleteTopLevelWindows(); }

    ReviewWindow *open()
    {
        return qobject_cast<ReviewWindow *>(program().open(Program::Window::Review));
    }
    // The review window, shown and active, with the focus in no pane.
    ReviewWindow *openActive()
    {
        ReviewWindow *window = open();
        if (!window || !QTest::qWaitForWindowActive(window))
            return nullptr;
        return window;
    }
};

FakeWebView *viewOf(ReviewPane *pane)
{
    return qobject_cast<FakeWebView *>(pane->view());
}

FakeWebView *viewOf(QWidget *window)
{
    BrowserBody *body = window->findChild<BrowserBody *>();
    return body ? qobject_cast<FakeWebView *>(body->view()) : nullptr;
}

QComboBox *boxOf(QWidget *window)
{
    return window->findChild<BrowserBody *>()->addressBox();
}

QString statusOf(ReviewPane *pane)
{
    return pane->statusBar()->subCaption();
}

// The status bar shows a written text with one blank in front and reads it
// back with one more.
QString shown(const QString &written)
{
    return QStringLiteral("  ") + written;
}

void writeHistory(Program &program, const QByteArray &lines)
{
    QFile history(program.historyFile());
    QVERIFY(history.open(QIODevice::WriteOnly));
    history.write(lines);
}

QList<QWidget *> visibleSingleWindows()
{
    QList<QWidget *> open;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<BrowserWindow *>(w) && w->isVisible())
            open.append(w);
    }
    return open;
}

// The browser window whose body shows `view`.
QWidget *windowOf(WebView *view)
{
    for (QWidget *w = view->widget(); w; w = w->parentWidget()) {
        if (qobject_cast<BrowserBody *>(w))
            return w->parentWidget();
    }
    return nullptr;
}

enum class AddressEvent { ListClick, ListScroll };
enum class Closing { PageYes, PageNo, PopupRuleOn, PopupRuleOff };

} // namespace

Q_DECLARE_METATYPE(ReviewPaneRects)
Q_DECLARE_METATYPE(AddressEvent)
Q_DECLARE_METATYPE(Closing)
Q_DECLARE_METATYPE(Program::StartMode)

class TestReview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void windowLayout_data();
    void windowLayout();
    void paneLayout_data();
    void paneLayout();

    void loadSteps();
    void windowLaysOutItsPanes();
    void goLoadsOnlyItsPane_data();
    void goLoadsOnlyItsPane();
    void followedLinkLeavesThePaneAsItWas();
    void listEntryOrScrollOpensUntilAPageHasLoaded_data();
    void listEntryOrScrollOpensUntilAPageHasLoaded();
    void validationLoadsHistory();

    void newWindowHost_data();
    void newWindowHost();
    void pageThatClosesItself_data();
    void pageThatClosesItself();

    void bookmarkFeedsTheFavourites();
    void closingDiscardsThePanes();
    void showingAgainBringsItBack();
};

void TestReview::windowLayout_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<ReviewPaneRects>("panes");

    QTest::newRow("1000 x 800")
        << 1000 << 800
        << ReviewPaneRects {QRect(0, 50, 500, 350), QRect(500, 50, 500, 350),
                            QRect(0, 450, 500, 350), QRect(500, 450, 500, 350)};
    QTest::newRow("odd sizes round down")
        << 1001 << 801
        << ReviewPaneRects {QRect(0, 50, 500, 350), QRect(500, 50, 500, 350),
                            QRect(0, 450, 500, 350), QRect(500, 450, 500, 350)};
    // Half of 60 less 50 would be negative: the panes keep their height of
    // 70 and still move and take their width.
    QTest::newRow("too low for a height")
        << 1000 << 60
        << ReviewPaneRects {QRect(0, 50, 500, 70), QRect(500, 50, 500, 70),
                            QRect(0, 80, 500, 70), QRect(500, 80, 500, 70)};
    QTest::newRow("minimised")
        << 0 << 0
        << ReviewPaneRects {QRect(0, 50, 0, 70), QRect(0, 50, 0, 70), QRect(0, 50, 0, 70),
                            QRect(0, 50, 0, 70)};
}

void TestReview::windowLayout()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(ReviewPaneRects, panes);
    const QRect before(7, 7, 70, 70);
    QCOMPARE(layoutReviewWindow({before, before, before, before}, width, height), panes);
}

void TestReview::paneLayout_data()
{
    QTest::addColumn<int>("runs");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QRect>("addressBox");
    QTest::addColumn<QRect>("webView");
    QTest::addColumn<QRect>("progressBar");

    // The view starts at the left edge: its first width leaves 100 to the
    // right of where it then ends, from the second on it keeps 100 free.
    QTest::newRow("first run") << 1 << 6000 << 4000 << QRect(4055, 0, 1820, 330)
                               << QRect(120, 345, 5900, 3060) << QRect(120, 3400, 5900, 105);
    QTest::newRow("later runs") << 3 << 6000 << 4000 << QRect(4055, 0, 1820, 330)
                                << QRect(120, 345, 5780, 3060) << QRect(120, 3400, 5780, 105);
    // Too narrow for the box and too low for the view: those keep their size.
    QTest::newRow("tiny pane") << 1 << 3000 << 500 << QRect(4055, 0, 7935, 330)
                               << QRect(120, 345, 2900, 9380) << QRect(120, -100, 2900, 105);
}

void TestReview::paneLayout()
{
    QFETCH(int, runs);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QRect, addressBox);
    QFETCH(QRect, webView);
    QFETCH(QRect, progressBar);

    BrowserGeometry g = reviewPaneDesign();
    const BrowserGeometry design = g;
    for (int i = 0; i < runs; ++i)
        g = layoutReviewPane(g, width, height);
    QCOMPARE(g.addressBox, addressBox);
    QCOMPARE(g.webView, webView);
    QCOMPARE(g.progressBar, progressBar);
    // The view ends 595 above the pane's bottom, the bar on the status bar.
    if (webView.height() != design.webView.height())
        QCOMPARE(height - (g.webView.top() + g.webView.height()), 595);
    QCOMPARE(g.progressBar.top() + g.progressBar.height(), height - g.statusHeight);
    QCOMPARE(g.buttons, design.buttons);
    QCOMPARE(g.toolbarHeight, 345);
}

void TestReview::loadSteps()
{
    ReviewFixture f;
    writeHistory(f.program(), "http://a.test/\r\nhttp://b.test/\r\n");
    ReviewWindow *window = f.open();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), caption);
    QVERIFY(window->isVisible());
    QVERIFY(window->isMaximized());
    QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(!window->windowIcon().isNull());
    QVERIFY(!window->parentWidget());

    for (int i = 0; i < ReviewPaneCount; ++i) {
        ReviewPane *pane = window->pane(i);
        QCOMPARE(pane->objectName(), QStringLiteral("CTL_REVIEW1(%1)").arg(i));
        QCOMPARE(window->findChild<ReviewPane *>(pane->objectName()), pane);
        FakeWebView *view = viewOf(pane);
        // Each pane asked for its own start page, and the box holds it.
        QCOMPARE(view->navigations, QStringList {StartPages[i]});
        QCOMPARE(pane->SetNavURL(), StartPages[i]);
        // The history file is not read as the pane loads.
        QVERIFY(itemsOf(*pane->addressBox()).isEmpty());
        QVERIFY(!view->addressBar && !view->fullScreen && !view->menuBar);
        QVERIFY(view->silent && !view->registerAsBrowser && !view->registerAsDropTarget);
        QCOMPARE(statusOf(pane), QStringLiteral(" Loading status : ..."));
        QCOMPARE(pane->findChild<QLabel *>(QStringLiteral("LBL_REVIEWNAME"))->parentWidget(),
                 pane->toolbarPanel());
    }
    // Start pages reach neither the history file nor the program's flag.
    QCOMPARE(f.historyLines().size(), 2);
    QVERIFY(!f.program().navigationSeen());
    QVERIFY(!f.program().windows().isOpen(WindowRegistry::Slot::PrimaryExplorer) && !f.program().windows().isOpen(WindowRegistry::Slot::PrimaryMdiChild));

    // One window for the program: showing it again brings up the same one.
    QCOMPARE(f.open(), window);
    QCOMPARE(viewOf(window->pane(0))->navigations.size(), 1);
}

void TestReview::windowLaysOutItsPanes()
{
    ReviewFixture f;
    ReviewWindow *window = f.openActive();
    QVERIFY(window);
    window->showNormal();
    window->resize(1000, 760);
    QTRY_COMPARE(window->size(), QSize(1000, 760));

    const QSize inner = Twips::fromPixels(window, window->size());
    const ReviewPaneRects units = layoutReviewWindow({}, inner.width(), inner.height());
    for (int i = 0; i < ReviewPaneCount; ++i) {
        ReviewPane *pane = window->pane(i);
        QCOMPARE(pane->geometry(), Twips::toPixels(window, units[std::size_t(i)]));
        QCOMPARE(pane->SetReviewName(), QStringLiteral("    Review : %1").arg(i + 1));
        QLabel *name = pane->nameLabel();
        QCOMPARE(name->text(), pane->SetReviewName());
        QCOMPARE(name->pos(), QPoint(0, Twips::toPixelsY(pane, 45)));
        QCOMPARE(name->size(), name->sizeHint());
        QVERIFY(name->font().bold());
        QCOMPARE(name->palette().color(QPalette::WindowText), QColor(0, 192, 192));
        // Laid out for its size: a further reviewResize changes nothing.
        const BrowserGeometry laidOut = pane->geometryUnits();
        QCOMPARE(laidOut.webView.left(), 120);
        pane->reviewResize();
        QCOMPARE(pane->geometryUnits(), laidOut);
    }
}

void TestReview::goLoadsOnlyItsPane_data()
{
    QTest::addColumn<bool>("byButton");
    QTest::newRow("Enter") << false;
    QTest::newRow("CMD_GO") << true;
}

void TestReview::goLoadsOnlyItsPane()
{
    QFETCH(bool, byButton);
    ReviewFixture f;
    writeHistory(f.program(), "http://a.test/\r\n");
    ReviewWindow *window = f.openActive();
    QVERIFY(window);
    ReviewPane *pane = window->pane(2);
    QLineEdit *edit = pane->addressBox()->lineEdit();
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("portal.test/news"));
    if (byButton)
        pane->goButton()->click();
    else
        QTest::keyClick(edit, Qt::Key_Return);

    for (int i = 0; i < ReviewPaneCount; ++i) {
        const QStringList expected = i == 2
            ? QStringList {StartPages[2], QStringLiteral("portal.test/news")}
            : QStringList {StartPages[i]};
        QCOMPARE(viewOf(window->pane(i))->navigations, expected);
    }
    QCOMPARE(viewOf(pane)->focusCount, 1);
    // One line more; the focus went to the page, which does not reload the
    // history file into the box.
    QCOMPARE(f.historyLines(),
             (QStringList {QStringLiteral("http://a.test/"), QStringLiteral("portal.test/news")}));
    QVERIFY(itemsOf(*pane->addressBox()).isEmpty());
}

void TestReview::followedLinkLeavesThePaneAsItWas()
{
    ReviewFixture f;
    ReviewWindow *window = f.openActive();
    QVERIFY(window);
    ReviewPane *pane = window->pane(1);
    viewOf(pane)->loadPage(StartPages[1], QStringLiteral("Social"));
    viewOf(pane)->loadPage(QStringLiteral("https://social.test/people"), QStringLiteral("People"));

    QCOMPARE(pane->SetNavURL(), StartPages[1]);
    QVERIFY(itemsOf(*pane->addressBox()).isEmpty());
    QCOMPARE(pane->SetReviewName(), QStringLiteral("    Review : 2"));
    QCOMPARE(window->windowTitle(), caption);
    QCOMPARE(statusOf(pane), shown(QStringLiteral("People - Brindlemar 8")));
    QVERIFY(f.historyLines().isEmpty());
    QVERIFY(!f.program().navigationSeen());
}

void TestReview::listEntryOrScrollOpensUntilAPageHasLoaded_data()
{
    QTest::addColumn<AddressEvent>("event");
    QTest::addColumn<bool>("navigationSeen");
    QTest::newRow("entry clicked, nothing loaded yet") << AddressEvent::ListClick << false;
    QTest::newRow("entry clicked, a page has loaded") << AddressEvent::ListClick << true;
    QTest::newRow("list scrolled, nothing loaded yet") << AddressEvent::ListScroll << false;
    QTest::newRow("list scrolled, a page has loaded") << AddressEvent::ListScroll << true;
}

void TestReview::listEntryOrScrollOpensUntilAPageHasLoaded()
{
    QFETCH(AddressEvent, event);
    QFETCH(bool, navigationSeen);

    ReviewFixture f;
    QByteArray history;
    for (int i = 0; i < 60; ++i)
        history += "http://site" + QByteArray::number(i) + ".test/\r\n";
    writeHistory(f.program(), history);
    ReviewWindow *window = f.openActive();
    QVERIFY(window);
    ReviewPane *pane = window->pane(0);
    QComboBox *box = pane->addressBox();
    // The list fills as the focus leaves the box for another pane's box.
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    window->pane(1)->addressBox()->setFocus();
    QCOMPARE(box->count(), 60);
    if (navigationSeen)
        f.program().setNavigationSeen();
    FakeWebView *view = viewOf(pane);
    const int focusBefore = view->focusCount;

    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    box->showPopup();
    QAbstractItemView *list = box->view();
    QTRY_VERIFY(list->isVisible());
    QString expected;
    if (event == AddressEvent::ListClick) {
        const QRect entry = list->visualRect(list->model()->index(2, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry.center());
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(box->currentText(), QStringLiteral("http://site2.test/"));
        expected = box->currentText();
    } else {
        QScrollBar *bar = list->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        expected = box->currentText();
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        box->hidePopup();
    }

    const QStringList navigations = viewOf(pane)->navigations;
    QCOMPARE(navigations.mid(1), navigationSeen ? QStringList() : QStringList {expected});
    // Neither the focus nor the history file follow.
    QCOMPARE(view->focusCount, focusBefore);
    QCOMPARE(f.historyLines().size(), 60);
}

void TestReview::validationLoadsHistory()
{
    ReviewFixture f;
    writeHistory(f.program(), "a\r\nb\r\n");
    ReviewWindow *window = f.openActive();
    QVERIFY(window);
    ReviewPane *pane = window->pane(3);
    QComboBox *box = pane->addressBox();
    const QStringList once {QStringLiteral("a"), QStringLiteral("b")};

    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    // Into the pane's own page: no validation.
    pane->view()->widget()->setFocus();
    QVERIFY(itemsOf(*box).isEmpty());
    // To another control: the file's lines are appended each time.
    box->setFocus();
    window->pane(0)->addressBox()->setFocus();
    QCOMPARE(itemsOf(*box), once);
    // Its own list does not take the focus from the box.
    box->setFocus();
    box->showPopup();
    QTRY_VERIFY(box->view()->isVisible());
    box->hidePopup();
    QCOMPARE(itemsOf(*box), once);
    window->pane(0)->addressBox()->setFocus();
    QCOMPARE(itemsOf(*box), once + once);
    QCOMPARE(box->currentText(), StartPages[3]);
    QCOMPARE(viewOf(pane)->navigations, QStringList {StartPages[3]});
}

void TestReview::newWindowHost_data()
{
    QTest::addColumn<Program::StartMode>("mode");
    QTest::addColumn<bool>("primaryOpen");
    QTest::newRow("single window, primary open") << Program::StartMode::SingleWindow << true;
    QTest::newRow("single window, primary closed") << Program::StartMode::SingleWindow << false;
    QTest::newRow("MDI") << Program::StartMode::Mdi << true;
}

void TestReview::newWindowHost()
{
    QFETCH(Program::StartMode, mode);
    QFETCH(bool, primaryOpen);
    const bool mdi = mode == Program::StartMode::Mdi;

    ReviewFixture f;
    if (primaryOpen)
        f.program().showPrimaryWindow(mode);
    QPointer<QWidget> primary = mdi ? f.program().windows().window(WindowRegistry::Slot::PrimaryMdiChild) : f.program().windows().window(WindowRegistry::Slot::PrimaryExplorer);
    if (primary)
        boxOf(primary)->setEditText(QStringLiteral("primary text"));
    ReviewWindow *review = f.open();
    FakeWebView *paneView = viewOf(review->pane(1));
    const QString target = QStringLiteral("http://site.test/popup");

    FakeNewWindowRequest *request = paneView->requestNewWindow(target);
    QVERIFY(paneView->registerAsBrowser);
    QCOMPARE(request->openCalls.size(), 1);
    auto *popupView = qobject_cast<FakeWebView *>(request->openCalls[0].target.data());
    QVERIFY(popupView && popupView != paneView);
    QCOMPARE(popupView->adopted, QStringList {target});
    QVERIFY(popupView->navigations.isEmpty());
    QWidget *popupWindow = windowOf(popupView);
    QVERIFY(popupWindow && popupWindow->isVisible());
    QVERIFY(review->isVisible());

    if (mdi) {
        // A new child in the frame is the host and takes the request; the
        // primary child stays, and no single window comes up.
        auto *frame = qobject_cast<MdiFrame *>(f.program().windows().window(WindowRegistry::Slot::MdiFrame));
        QVERIFY(frame);
        QCOMPARE(frame->children().size(), 2);
        QVERIFY(qobject_cast<MdiBrowserChild *>(popupWindow));
        QCOMPARE(frame->children().last(), popupWindow);
        QCOMPARE(f.program().windows().window(WindowRegistry::Slot::PrimaryMdiChild), primary.data());
        QVERIFY(primary->isVisible());
        QVERIFY(visibleSingleWindows().isEmpty());
        QCOMPARE(f.historyLines(), QStringList {boxOf(popupWindow)->currentText()});
    } else {
        // The primary single window is the host, loaded first when it was
        // closed; the request opens in a further single window.
        QWidget *host = f.program().windows().window(WindowRegistry::Slot::PrimaryExplorer);
        QVERIFY(host && host->isVisible() && host != popupWindow);
        if (primaryOpen)
            QCOMPARE(host, primary.data());
        QCOMPARE(viewOf(host)->navigations, QStringList {Home});
        QVERIFY(qobject_cast<BrowserWindow *>(popupWindow));
        QCOMPARE(visibleSingleWindows().size(), 2);
        QCOMPARE(f.historyLines(), QStringList {boxOf(host)->currentText()});
        if (primaryOpen)
            QCOMPARE(f.historyLines(), QStringList {QStringLiteral("primary text")});
        QVERIFY(!f.program().windows().isOpen(WindowRegistry::Slot::MdiFrame));
    }
}

void TestReview::pageThatClosesItself_data()
{
    QTest::addColumn<Closing>("closing");
    QTest::addColumn<bool>("blanks");
    QTest::newRow("page closes itself, answered Yes") << Closing::PageYes << true;
    QTest::newRow("page closes itself, answered No") << Closing::PageNo << false;
    QTest::newRow("OnToolBar, Popup 1") << Closing::PopupRuleOn << true;
    QTest::newRow("OnToolBar, Popup 0") << Closing::PopupRuleOff << false;
}

void TestReview::pageThatClosesItself()
{
    QFETCH(Closing, closing);
    QFETCH(bool, blanks);

    ReviewFixture f;
    f.setNumber(QStringLiteral("Popup"), closing == Closing::PopupRuleOn ? 1 : 0);
    f.dialogs.answers = {closing == Closing::PageNo ? Dialogs::Answer::No : Dialogs::Answer::Yes};
    ReviewWindow *window = f.open();
    ReviewPane *pane = window->pane(2);
    FakeWebView *view = viewOf(pane);
    const QString address = QStringLiteral("http://portal.test/bye");
    view->loadPage(address, QStringLiteral("Bye"));
    const QString pageStatus = statusOf(pane);

    if (closing == Closing::PageYes || closing == Closing::PageNo) {
        const bool cancel = view->requestClose();
        QCOMPARE(f.dialogs.shown.size(), 1);
        QCOMPARE(f.dialogs.shown[0].caption, QStringLiteral("Close This Window ?"));
        QCOMPARE(cancel, closing == Closing::PageNo);
    } else {
        view->emitToolBar(false);
    }

    // The pane never closes, nor does its window.
    QVERIFY(window->isVisible() && pane->isVisible());
    QCOMPARE(f.value(QStringLiteral("1stRun")), QString());
    const QString note = shown(QStringLiteral("Page closed, this pane shows a blank page: ") + address);
    if (!blanks) {
        QCOMPARE(view->navigations.size(), 1);
        QCOMPARE(statusOf(pane), pageStatus);
        return;
    }
    QCOMPARE(view->navigations.last(), QStringLiteral("about:blank"));
    QCOMPARE(statusOf(pane), note);
    // The blank page's own load does not hide the word; the next page's does.
    view->loadPage(QStringLiteral("about:blank"));
    QCOMPARE(statusOf(pane), note);
    view->loadPage(QStringLiteral("http://portal.test/next"), QStringLiteral("Next"));
    QCOMPARE(statusOf(pane), shown(QStringLiteral("Next - Brindlemar 8")));
}

void TestReview::bookmarkFeedsTheFavourites()
{
    ReviewFixture f;
    ReviewWindow *window = f.open();
    ReviewPane *pane = window->pane(3);
    viewOf(pane)->locationUrl = QStringLiteral("http://maker.test/news");
    QVERIFY(pane->bookmarkButton()->isEnabled());
    pane->bookmarkButton()->click();

    QCOMPARE(f.dialogs.shown.size(), 1);
    const RecordingDialogs::Shown &told = f.dialogs.shown.first();
    QCOMPARE(told.text, QStringLiteral("STATUS : This web page had been added to favorites : "
                                       "http://maker.test/news"));
    QCOMPARE(told.caption, QStringLiteral("Brindlemar 8"));
    QCOMPARE(told.icon, Dialogs::Icon::None);
    // The favourites window holds the list, loaded hidden; the window's
    // closing writes it to the file.
    auto *favorites = qobject_cast<ListWindow *>(f.program().windows().window(WindowRegistry::Slot::Favorites));
    QVERIFY(favorites && !favorites->isVisible());
    const ListEntries *entries = favorites->entries();
    QCOMPARE(entries->text(int(entries->count()) - 1), QStringLiteral("http://maker.test/news"));
    QVERIFY(window->isVisible());
}

void TestReview::closingDiscardsThePanes()
{
    ReviewFixture f;
    QWidget *single = f.primary();
    QPointer<ReviewWindow> window = f.open();
    QPointer<FakeWebView> view = viewOf(window->pane(0));
    window->close();
    // Gone for the next "Show WebReview" at once; nothing is written.
    QVERIFY(!f.program().windows().isOpen(WindowRegistry::Slot::Review));
    QVERIFY(f.historyLines().isEmpty());
    QCOMPARE(f.value(QStringLiteral("1stRun")), QString());
    QVERIFY(single->isVisible());
    QTRY_VERIFY(window.isNull());
    QVERIFY(view.isNull());

    ReviewWindow *again = f.open();
    QVERIFY(again);
    QCOMPARE(viewOf(again->pane(3))->navigations, QStringList {StartPages[3]});
}

void TestReview::showingAgainBringsItBack()
{
    ReviewFixture f;
    ReviewWindow *window = f.open();
    window->showMinimized();
    QTRY_VERIFY(window->isMinimized());
    QCOMPARE(f.open(), window);
    QVERIFY(!window->isMinimized());
    QVERIFY(window->isMaximized());
    QVERIFY(window->isVisible());
}

QTEST_MAIN(TestReview)
#include "tst_review.moc"
