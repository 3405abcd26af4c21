/*
 * Drives an AddressBoxController with simulated keys, clicks, wheel turns and focus changes, and
 * checks what it leaves behind: the addresses given to a fake view, how often that view took the
 * focus, the bytes of the history file and the items in the list. Each test builds its own
 * TempProgram and a BoxWindow over it, and waits for ready() before sending input, because focus
 * changes are part of what is measured. A history reload appends to the list instead of replacing
 * it, so the list's length tells how many reloads have happened. Default options stand for a
 * browser window, paneOptions() for a review pane.
 */
#include "browser/AddressBox.h"
#include "support/ItemTexts.h"
#include "support/FakeWebView.h"
#include "support/FileBytes.h"
#include "support/TempProgram.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <memory>

namespace {

// A dialog that counts the Enter presses reaching it, as a key the box
// does not swallow would.
class EnterCountingDialog : public QDialog
{
public:
    int enterPresses = 0;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Return is the main key and Enter the keypad's, which Qt reports as different keys, so
        // both have to be counted.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            ++enterPresses;
        QDialog::keyPressEvent(event);
    }
};

// A browser window as far as its address box goes: a dialog with the hidden
// default button CMD_GO, the box, another control to move the focus to, and
// the view's widget.
struct BoxWindow {
    explicit BoxWindow(Program &program, const QByteArray &history = {},
                       AddressBoxOptions options = {})
    {
        // A null history leaves the file absent, which is a case of its own; an empty but non-null
        // array would still write a file.
        if (!history.isNull())
            writeBytes(program.historyFile(), history);
        auto *layout = new QVBoxLayout(&window);
        box = new QComboBox(&window);
        box->setObjectName(QStringLiteral("TXT_NAVIGATEURL"));
        box->setEditable(true);
        goButton = new QPushButton(QStringLiteral("Go"), &window);
        goButton->setObjectName(QStringLiteral("CMD_GO"));
        goButton->setDefault(true);
        goButton->hide();
        other = new QLineEdit(&window);
        layout->addWidget(box);
        layout->addWidget(other);
        layout->addWidget(view.widget());
        controller = new AddressBoxController(program, box, &view, goButton, options, &window);
        // Fills the list before the window is shown, so the tests start with one copy of the
        // history in it.
        controller->loadHistory();
        window.show();
        window.activateWindow();
        box->setFocus();
    }

    // Keys and focus changes mean nothing until the window is active, so a test stops here if
    // activation or the box's focus fails.
    bool ready() { return QTest::qWaitForWindowActive(&window) && box->hasFocus(); }

    // Members are destroyed in reverse order: `view` goes before `window`, and the box, a child of
    // `window`, goes last with it. The pointers below own nothing.
    EnterCountingDialog window;
    FakeWebView view;
    QComboBox *box = nullptr;
    QPushButton *goButton = nullptr;
    QLineEdit *other = nullptr;
    AddressBoxController *controller = nullptr;
};

// The review pane's variant of the protocol.
AddressBoxOptions paneOptions()
{
    AddressBoxOptions options;
    // Before any page has loaded, scrolling the list or choosing an entry opens the text, but
    // without moving the focus or writing the history.
    options.earlyList = AddressBoxOptions::EarlyList::ScrollOrChoiceOpens;
    // Focus moving into the page does not count as leaving the box, so it causes no reload; focus
    // moving to another control still does.
    options.pageFocusLeavesBox = false;
    return options;
}

// Enough entries, site0 to site59, to overflow the popup and give its scroll bar a range; a short
// list could not be scrolled at all.
QByteArray sixtySites()
{
    QByteArray history;
    for (int i = 0; i < 60; ++i)
        history += "http://site" + QByteArray::number(i) + ".example/\r\n";
    return history;
}

} // namespace

Q_DECLARE_METATYPE(AddressBoxOptions)

class TestAddressBox : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void enterGoesToTypedText_data();
    void enterGoesToTypedText();
    void goButton();
    void scrollingTheList_data();
    void scrollingTheList();
    void openingTheListAtALaterEntryDoesNotNavigate();
    void losingFocusReloadsHistory();
    void choosingAnEntryDoesNotNavigate();
    void choosingAnEntryInAPaneOpensIt_data();
    void choosingAnEntryInAPaneOpensIt();
    void focusIntoThePage_data();
    void focusIntoThePage();
    void closingTheWindowWithTheFocusInTheBox();
};

void TestAddressBox::enterGoesToTypedText_data()
{
    QTest::addColumn<QByteArray>("history");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("listAfter");

    // Without a history file the window's load creates it holding CR LF, and
    // the focus moving to the view reloads that one empty line.
    QTest::newRow("host without scheme") << QByteArray() << "example.org" << int(Qt::Key_Return)
                                         << QStringList{""};
    QTest::newRow("two words") << QByteArray() << "two words" << int(Qt::Key_Return)
                               << QStringList{""};
    QTest::newRow("blanks kept") << QByteArray() << " spaced " << int(Qt::Key_Enter)
                                 << QStringList{""};
    QTest::newRow("empty") << QByteArray() << "" << int(Qt::Key_Return) << QStringList{""};
    // "exa" matches the start of the stored entry apart from case, so inline completion would
    // change what is typed. The list ends with two copies, one from the load and one from the
    // focus move, and without "exa": the reload reads the file before the typed line is added to
    // it.
    QTest::newRow("known address not completed")
        << QByteArray("Example.org/page\r\n") << "exa" << int(Qt::Key_Return)
        << QStringList{"Example.org/page", "Example.org/page"};
}

void TestAddressBox::enterGoesToTypedText()
{
    QFETCH(QByteArray, history);
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(QStringList, listAfter);

    TempProgram temp;
    // The rows without history need a null array here, so that BoxWindow leaves the file absent.
    BoxWindow w(temp.program(), history.isEmpty() ? QByteArray() : history);
    QVERIFY(w.ready());
    // Read after the window is built, because loading creates a missing file; in those rows this
    // already holds CR LF.
    const QByteArray historyBefore = readBytes(temp.program().historyFile());
    QSignalSpy goClicks(w.goButton, &QPushButton::clicked);

    w.box->lineEdit()->clear();
    QTest::keyClicks(w.box, typed);
    QCOMPARE(w.box->currentText(), typed);
    // Keypad Enter arrives with the keypad modifier on a real keyboard, so the test sends it the
    // same way.
    QTest::keyClick(w.box, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);

    QCOMPARE(w.view.navigations, QStringList{typed});
    // The single navigation has to come from the box itself: the key neither clicks the default
    // button nor travels on to the dialog.
    QCOMPARE(goClicks.count(), 0);
    QCOMPARE(w.window.enterPresses, 0);
    QCOMPARE(w.view.focusCount, 1);
    QVERIFY(w.view.widget()->hasFocus());
    // The text is stored exactly as typed, blanks included. The "empty" row adds a bare CR LF, so
    // its file ends as two empty lines.
    QCOMPARE(readBytes(temp.program().historyFile()), historyBefore + typed.toUtf8() + "\r\n");
    QCOMPARE(itemsOf(*w.box), listAfter);
    QCOMPARE(w.box->currentText(), typed);
}

void TestAddressBox::goButton()
{
    TempProgram temp;
    BoxWindow w(temp.program(), QByteArray("a\r\n"));
    QVERIFY(w.ready());
    w.box->lineEdit()->clear();
    QTest::keyClicks(w.box, QStringLiteral("example.org/x y"));

    // click() works on a hidden button too, so the whole "Go" runs although the user never sees
    // CMD_GO.
    w.goButton->click();

    QCOMPARE(w.view.navigations, QStringList{"example.org/x y"});
    QCOMPARE(readBytes(temp.program().historyFile()), QByteArray("a\r\nexample.org/x y\r\n"));
}

void TestAddressBox::scrollingTheList_data()
{
    QTest::addColumn<AddressBoxOptions>("options");
    QTest::addColumn<bool>("navigationSeen");
    QTest::addColumn<bool>("byWheel");
    // Scrolling before any page has loaded: the browser windows run the
    // whole "Go" (the view takes the focus, the history file the text), a
    // review pane only opens the text.
    QTest::addColumn<bool>("goes");
    const AddressBoxOptions window;
    QTest::newRow("bar, before any page has loaded") << window << false << false << true;
    QTest::newRow("wheel, before any page has loaded") << window << false << true << true;
    QTest::newRow("bar, after a page has loaded") << window << true << false << false;
    QTest::newRow("wheel, after a page has loaded") << window << true << true << false;
    QTest::newRow("pane, bar, before any page has loaded") << paneOptions() << false << false << false;
    QTest::newRow("pane, wheel, before any page has loaded") << paneOptions() << false << true << false;
    QTest::newRow("pane, bar, after a page has loaded") << paneOptions() << true << false << false;
}

void TestAddressBox::scrollingTheList()
{
    QFETCH(AddressBoxOptions, options);
    QFETCH(bool, navigationSeen);
    QFETCH(bool, byWheel);
    QFETCH(bool, goes);

    TempProgram temp;
    const QByteArray history = sixtySites();
    BoxWindow w(temp.program(), history, options);
    QVERIFY(w.ready());
    if (navigationSeen)
        temp.program().setNavigationSeen();

    w.box->showPopup();
    QScrollBar *bar = w.box->view()->verticalScrollBar();
    // The range stays zero until the popup has laid out its rows, and scrolling before that would
    // move nothing.
    QTRY_VERIFY(bar->maximum() > 0);
    // Opening the list must not navigate by itself, or the count below could not be put down to
    // the scrolling.
    QVERIFY(w.view.navigations.isEmpty());
    if (byWheel) {
        QWidget *list = w.box->view()->viewport();
        const QPoint at = list->rect().center();
        // An angle delta of -120 is one wheel notch towards the user, which moves the list down.
        QWheelEvent wheel(at, list->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(list, &wheel);
    } else {
        // triggerAction() also emits actionTriggered, as a user's click on the bar does;
        // setValue() would report only the changed value.
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    }
    QVERIFY(bar->value() > 0);
    w.box->hidePopup();

    // Before any page has loaded, both kinds navigate once, but only the browser window also takes
    // the focus and adds a line to the file. Once a page has loaded, scrolling does none of the
    // three.
    QCOMPARE(w.view.navigations.size(), navigationSeen ? 0 : 1);
    QCOMPARE(w.view.focusCount, goes ? 1 : 0);
    QCOMPARE(readBytes(temp.program().historyFile()),
             goes ? history + w.box->currentText().toUtf8() + "\r\n" : history);
}

void TestAddressBox::openingTheListAtALaterEntryDoesNotNavigate()
{
    // The list opens scrolled to the chosen entry; that is the list showing
    // itself, not the user scrolling it.
    TempProgram temp;
    BoxWindow w(temp.program(), sixtySites());
    QVERIFY(w.ready());
    // Row 55 of 0 to 59 lies well below the first screenful, so the popup has to scroll to show
    // it. No page has loaded yet, the state in which a user's scroll would navigate.
    w.box->setCurrentIndex(55);

    w.box->showPopup();
    QScrollBar *bar = w.box->view()->verticalScrollBar();
    QTRY_VERIFY(w.box->view()->isVisible());
    // Without this wait the test could pass before the list had scrolled at all.
    QTRY_VERIFY(bar->value() > 0);
    w.box->hidePopup();

    QVERIFY(w.view.navigations.isEmpty());
}

void TestAddressBox::losingFocusReloadsHistory()
{
    TempProgram temp;
    BoxWindow w(temp.program(), QByteArray("a\r\nb\r\n\r\n"));
    QVERIFY(w.ready());
    // The last, blank line of the file is an entry too, so the file gives three items.
    const QStringList once{"a", "b", ""};
    QCOMPARE(itemsOf(*w.box), once);

    // Opening its own list does not take the focus from the box.
    w.box->showPopup();
    QTRY_VERIFY(w.box->view()->isVisible());
    w.box->hidePopup();
    QCOMPARE(itemsOf(*w.box), once);

    w.other->setFocus();
    // Reloads do not remove duplicates: the list grows from three items to six here and to nine at
    // the second loss of focus, while gaining the focus adds nothing.
    QCOMPARE(itemsOf(*w.box), once + once);
    w.box->setFocus();
    QCOMPARE(itemsOf(*w.box), once + once);
    w.other->setFocus();
    QCOMPARE(itemsOf(*w.box), once + once + once);
    QVERIFY(w.view.navigations.isEmpty());
}

void TestAddressBox::choosingAnEntryDoesNotNavigate()
{
    TempProgram temp;
    BoxWindow w(temp.program(), QByteArray("first\r\nsecond\r\nthird\r\n"));
    QVERIFY(w.ready());

    w.box->setCurrentIndex(0);
    // With the list closed, Down moves the choice from "first" to "second", which must not count
    // as opening it.
    QTest::keyClick(w.box, Qt::Key_Down);
    QCOMPARE(w.box->currentText(), QStringLiteral("second"));

    w.box->showPopup();
    QAbstractItemView *list = w.box->view();
    QTRY_VERIFY(list->isVisible());
    const QRect third = list->visualRect(list->model()->index(2, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third.center());
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(w.box->currentText(), QStringLiteral("third"));

    // No page has loaded here either, so in a browser window choosing differs from scrolling,
    // which would have navigated.
    QVERIFY(w.view.navigations.isEmpty());
    QCOMPARE(readBytes(temp.program().historyFile()), QByteArray("first\r\nsecond\r\nthird\r\n"));
}

void TestAddressBox::choosingAnEntryInAPaneOpensIt_data()
{
    QTest::addColumn<bool>("navigationSeen");
    QTest::newRow("before any page has loaded") << false;
    QTest::newRow("after a page has loaded") << true;
}

void TestAddressBox::choosingAnEntryInAPaneOpensIt()
{
    QFETCH(bool, navigationSeen);
    TempProgram temp;
    const QByteArray history("first\r\nsecond\r\nthird\r\n");
    BoxWindow w(temp.program(), history, paneOptions());
    QVERIFY(w.ready());
    if (navigationSeen)
        temp.program().setNavigationSeen();

    // Three entries fit in the popup without scrolling, so a navigation can only come from the
    // choice.
    w.box->showPopup();
    QAbstractItemView *list = w.box->view();
    QTRY_VERIFY(list->isVisible());
    const QRect third = list->visualRect(list->model()->index(2, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third.center());
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(w.box->currentText(), QStringLiteral("third"));

    // The chosen entry opens, without the focus moving or the file growing.
    QCOMPARE(w.view.navigations, navigationSeen ? QStringList() : QStringList {"third"});
    QCOMPARE(w.view.focusCount, 0);
    QCOMPARE(readBytes(temp.program().historyFile()), history);
}

void TestAddressBox::focusIntoThePage_data()
{
    QTest::addColumn<AddressBoxOptions>("options");
    QTest::addColumn<bool>("reloads");
    QTest::newRow("browser window") << AddressBoxOptions() << true;
    QTest::newRow("review pane") << paneOptions() << false;
}

void TestAddressBox::focusIntoThePage()
{
    QFETCH(AddressBoxOptions, options);
    QFETCH(bool, reloads);
    TempProgram temp;
    BoxWindow w(temp.program(), QByteArray("a\r\nb\r\n"), options);
    QVERIFY(w.ready());
    const QStringList once {"a", "b"};

    w.view.widget()->setFocus();
    QVERIFY(w.view.widget()->hasFocus());
    // A browser window goes from two items to four here, a pane stays at two; leaving for the
    // other control then adds two more to each.
    QCOMPARE(itemsOf(*w.box), reloads ? once + once : once);
    // Any other control is the box losing the focus, in every twin.
    w.box->setFocus();
    w.other->setFocus();
    QCOMPARE(itemsOf(*w.box), reloads ? once + once + once : once + once);
    QVERIFY(w.view.navigations.isEmpty());
}

void TestAddressBox::closingTheWindowWithTheFocusInTheBox()
{
    // The box's line edit, going with the box, gives up the focus and sends
    // the controller a last focus event while the box is half destroyed
    // (the sanitizer run sees any use of it). Nothing may be read or written.
    TempProgram temp;
    // Held by pointer so that the window can be destroyed in mid-test while the program and its
    // history file live on.
    auto w = std::make_unique<BoxWindow>(temp.program(), QByteArray("a\r\n"));
    QVERIFY(w->ready());
    // The closing focus event is sent only if the line edit holds the focus, so without this check
    // the test might exercise nothing.
    QVERIFY(w->box->lineEdit()->hasFocus());
    // Copied before the reset, since `w` is empty afterwards; the QPointer turns null once the
    // controller is destroyed, which shows that it went with the window.
    QPointer<AddressBoxController> controller = w->controller;
    w.reset();
    QVERIFY(controller.isNull());
    QCOMPARE(readBytes(temp.program().historyFile()), QByteArray("a\r\n"));
}

QTEST_MAIN(TestAddressBox)
#include "tst_addressbox.moc"
