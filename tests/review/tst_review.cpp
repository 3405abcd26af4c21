// The review window and its panes with scripted views: Go, the pane's
// address box, where a pane's new-window requests go in each mode, a page
// that closes itself, the bookmark, and closing and showing the window
// again. The layout and the load are in tst_reviewlayout.

#include "review/ReviewFixture.h"

// Plays both sides of the review window: the test types, clicks and moves the focus as a user
// would, and calls loadPage, requestClose, requestNewWindow or emitToolBar on a pane's fake view
// to act as its page. The results are read from what the fake view recorded, from the history file
// and from the recorded message boxes. Every test row builds a fresh ReviewFixture, so settings,
// history and windows start anew. A pane loads its start page when the window opens, so that
// address is the first entry in its view's navigations.
class TestReview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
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
    // The window must be active, not just shown, or the address box would never get the keyboard
    // focus that the typing below relies on.
    ReviewWindow *window = f.openActive();
    QVERIFY(window);
    ReviewPane *pane = window->pane(2);
    QLineEdit *edit = pane->addressBox()->lineEdit();
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    // The box already holds the start page's address. Selecting it makes the typed text replace it
    // instead of being added to it.
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("portal.test/news"));
    if (byButton)
        pane->goButton()->click();
    else
        QTest::keyClick(edit, Qt::Key_Return);

    // Pane 2 has its start page and then the typed text, passed on as it was written, with no
    // scheme added. The other panes must still have one entry each.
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

// Two pages load in the view without the program having asked for them, as when a link is
// followed. The pane's address, its name and the window title must stay; only the status text
// takes up the new page's title.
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
    // Panes are indexed from 0 but named from 1, so pane(1) is "Review : 2".
    QCOMPARE(pane->SetReviewName(), QStringLiteral("    Review : 2"));
    QCOMPARE(window->windowTitle(), caption);
    QCOMPARE(statusOf(pane), shown(QStringLiteral("People - Brindlemar 8")));
    QVERIFY(f.historyLines().isEmpty());
    // Loads in a pane do not set the program's flag. The next test therefore has to set it by hand
    // for its "a page has loaded" rows.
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

// Choosing an entry or merely scrolling the open list navigates the pane, but only as long as the
// program's navigationSeen flag is unset. Each row combines one of the two gestures with one state
// of the flag.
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
    // The focus count is compared with this later, so only calls made after this point matter.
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
        // Scrolling picks no entry, so what gets opened is the text the box already had. It is
        // read before the scroll to make sure of that.
        expected = box->currentText();
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        box->hidePopup();
    }

    const QStringList navigations = viewOf(pane)->navigations;
    // mid(1) leaves out the start page. With the flag unset one navigation must remain, so a
    // gesture that opened the address twice would fail too.
    QCOMPARE(navigations.mid(1), navigationSeen ? QStringList() : QStringList {expected});
    // Neither the focus nor the history file follow.
    QCOMPARE(view->focusCount, focusBefore);
    QCOMPARE(f.historyLines().size(), 60);
}

// The history is read into the box when the focus leaves it for another control, not when it goes
// to the pane's own page or to the box's own list. The steps build on each other, as the list is
// never emptied in between.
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
    // The second validation appends without looking for duplicates: "a", "b" becomes "a", "b",
    // "a", "b". Filling the list must neither change the text in the box nor navigate the pane.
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

// A pane's popup never opens in the pane. In MDI mode it goes to a new child of the frame;
// otherwise it goes to a further single window beside the primary one, which is opened first if it
// is closed.
void TestReview::newWindowHost()
{
    QFETCH(Program::StartMode, mode);
    QFETCH(bool, primaryOpen);
    const bool mdi = mode == Program::StartMode::Mdi;

    ReviewFixture f;
    if (primaryOpen)
        f.program().showPrimaryWindow(mode);
    // Taken before the request is made, so the checks below can tell a primary window that stayed
    // from one that was replaced. It is null in the row where the primary is closed.
    QPointer<QWidget> primary = mdi ? f.program().windows().window(WindowRegistry::Slot::PrimaryMdiChild) : f.program().windows().window(WindowRegistry::Slot::PrimaryExplorer);
    // A text that no page supplies marks this box, so the history line written later shows which
    // window's box it was taken from.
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
    // The popup's page arrives by being adopted from the request. A navigation in the new view as
    // well would load something over it, so there must be none.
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
        // One child is the primary and the other was made for the popup. The new one must come
        // last in the frame's list.
        QCOMPARE(frame->children().size(), 2);
        QVERIFY(qobject_cast<MdiBrowserChild *>(popupWindow));
        QCOMPARE(frame->children().last(), popupWindow);
        QCOMPARE(f.program().windows().window(WindowRegistry::Slot::PrimaryMdiChild), primary.data());
        QVERIFY(primary->isVisible());
        QVERIFY(visibleSingleWindows().isEmpty());
        // Exactly one history line is written, and in this mode it is the text in the new child's
        // box. In single window mode it comes from the primary window's box instead.
        QCOMPARE(f.historyLines(), QStringList {boxOf(popupWindow)->currentText()});
    } else {
        // The primary single window is the host, loaded first when it was
        // closed; the request opens in a further single window.
        QWidget *host = f.program().windows().window(WindowRegistry::Slot::PrimaryExplorer);
        QVERIFY(host && host->isVisible() && host != popupWindow);
        if (primaryOpen)
            QCOMPARE(host, primary.data());
        // The host loads the home page once, whether it was open before or was opened by the
        // request; the popup's address must not reach it.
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

// A page can ask to close, which puts a question to the user, or hide its toolbar, where the Popup
// setting decides without the question being part of the check. Either way the most that happens
// is that the pane goes blank.
void TestReview::pageThatClosesItself()
{
    QFETCH(Closing, closing);
    QFETCH(bool, blanks);

    ReviewFixture f;
    // Popup is 1 in one row only. The row answered Yes runs with 0, so there it is the answer that
    // blanks the pane and not the setting.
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
        // The returned flag tells the page's view whether its closing is cancelled. No cancels it;
        // Yes does not, yet the pane stays and is blanked below.
        QCOMPARE(cancel, closing == Closing::PageNo);
    } else {
        view->emitToolBar(false);
    }

    // The pane never closes, nor does its window.
    QVERIFY(window->isVisible() && pane->isVisible());
    QCOMPARE(f.value(QStringLiteral("1stRun")), QString());
    const QString note = shown(QStringLiteral("Page closed, this pane shows a blank page: ") + address);
    if (!blanks) {
        // The one entry is the start page: loadPage acts for the page and is not recorded as a
        // navigation, so a second entry would mean the pane had loaded something.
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
    // The address is set directly on the view, without a load, and it is the one expected in the
    // message and in the list.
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
    // New favourites go to the end: with three entries, the one just added is at index 2.
    QCOMPARE(entries->text(int(entries->count()) - 1), QStringLiteral("http://maker.test/news"));
    QVERIFY(window->isVisible());
}

void TestReview::closingDiscardsThePanes()
{
    ReviewFixture f;
    // Another window is open alongside, so the test can check that closing the review window
    // leaves it alone.
    QWidget *single = f.primary();
    // Guarded pointers turn null when their objects are deleted, which is how the checks below see
    // that window and view are really gone.
    QPointer<ReviewWindow> window = f.open();
    QPointer<FakeWebView> view = viewOf(window->pane(0));
    window->close();
    // Gone for the next "Show WebReview" at once; nothing is written.
    QVERIFY(!f.program().windows().isOpen(WindowRegistry::Slot::Review));
    QVERIFY(f.historyLines().isEmpty());
    QCOMPARE(f.value(QStringLiteral("1stRun")), QString());
    QVERIFY(single->isVisible());
    // The registry lets go of the window as it closes, but the object itself is deleted later from
    // the event loop, so this has to wait. The view must be gone along with it.
    QTRY_VERIFY(window.isNull());
    QVERIFY(view.isNull());

    ReviewWindow *again = f.open();
    QVERIFY(again);
    // The reopened window has new panes, whose record again holds nothing but the start page.
    QCOMPARE(viewOf(again->pane(3))->navigations, QStringList {StartPages[3]});
}

void TestReview::showingAgainBringsItBack()
{
    ReviewFixture f;
    ReviewWindow *window = f.open();
    window->showMinimized();
    QTRY_VERIFY(window->isMinimized());
    // Opening while the window exists must return the same object, not a second window, and also
    // undo the minimizing. It comes back maximized.
    QCOMPARE(f.open(), window);
    QVERIFY(!window->isMinimized());
    QVERIFY(window->isMaximized());
    QVERIFY(window->isVisible());
}

QTEST_MAIN(TestReview)
#include "tst_review.moc"
