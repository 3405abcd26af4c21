/*
 * Tests the notice window that follows a failed navigation and the stored BugOnWeb value that
 * switches it on and off. A test builds a TempProgram, saves the value where the case depends on
 * it, then opens the notice by one of two routes: reportNavigationError, which obeys a stored 0,
 * or NavigationErrorWindow::showNotice, which returns a notice even with the value at 0 or absent.
 * Results are read back from the registry value, from the ErrorNotice slot of the program's
 * windows, and from the notice's child widgets, found by object name.
 */
#include "browser/BrowserRoutines.h"
#include "browser/NavigationErrorWindow.h"
#include "controls/HeaderBand.h"
#include "controls/Twips.h"
#include "store/RegistryAccess.h"
#include "support/FakeWebView.h"
#include "support/TempProgram.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QPointer>
#include <QTest>

namespace {

const QString SettingsKey = QStringLiteral("SOFTWARE\\Quarrystone\\BRINDLEMAR");
const QString BugOnWeb = QStringLiteral("BugOnWeb");

// Returns the stored value as text, so a REG_DWORD of 1 compares as "1". Comparing two readings
// shows whether anything wrote in between.
QString bugOnWeb(Program &program)
{
    return program.registry().getValue(HKEY_LOCAL_MACHINE, SettingsKey, BugOnWeb);
}

// Searches the application's windows instead of asking the ErrorNotice slot, because the slot
// holds one window and could not reveal a second notice. Hidden notices are left out.
QList<NavigationErrorWindow *> openNotices()
{
    QList<NavigationErrorWindow *> notices;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *notice = qobject_cast<NavigationErrorWindow *>(widget); notice && notice->isVisible())
            notices << notice;
    }
    return notices;
}

} // namespace

class TestWebBug : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void oneNoticeForSeveralFailures();
    void noticeOutlivesTheFailingWindow();
    void boxReflectsSetting_data();
    void boxReflectsSetting();
    void clearingTurnsTheNoticeOff();
    void design_data();
    void design();
    void texts();
    void closing_data();
    void closing();
};

void TestWebBug::cleanup()
{
    // Runs after each test function and each data row, once the test's locals are gone. The list
    // is a snapshot, so no window in it may own another one, which would then be deleted twice.
    qDeleteAll(QApplication::topLevelWidgets());
}

void TestWebBug::oneNoticeForSeveralFailures()
{
    TempProgram temp;
    Program &program = temp.program();
    // The notice has to be switched on first: clearingTurnsTheNoticeOff() shows that a stored 0
    // keeps it from appearing.
    program.registry().saveValue(REG_DWORD, HKEY_LOCAL_MACHINE, SettingsKey, BugOnWeb, 1);
    QWidget owner;
    owner.setGeometry(100, 80, 900, 700);
    FakeWebView view;
    // Gives the view a window around it, the one whose centre the notice's centre is compared with
    // below.
    view.widget()->setParent(&owner);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));

    for (int i = 0; i < 3; ++i)
        reportNavigationError(program, &view);

    // Both checks are needed: the count rules out a second visible notice, and the slot comparison
    // proves that the program knows the one that is open.
    const QList<NavigationErrorWindow *> notices = openNotices();
    QCOMPARE(notices.size(), 1);
    QCOMPARE(program.windows().window(WindowRegistry::Slot::ErrorNotice), notices.first());
    // A window of the program's own, placed over the failing one.
    QVERIFY(!notices.first()->parentWidget());
    // The notice's frame is only known once shown, so centring may be off by its margins.
    QVERIFY((notices.first()->frameGeometry().center() - owner.frameGeometry().center())
                .manhattanLength()
            <= 4);
    QVERIFY(notices.first()->findChild<QCheckBox *>(QStringLiteral("CHK_BUG"))->isChecked());
}

void TestWebBug::noticeOutlivesTheFailingWindow()
{
    TempProgram temp;
    Program &program = temp.program();
    program.registry().saveValue(REG_DWORD, HKEY_LOCAL_MACHINE, SettingsKey, BugOnWeb, 1);
    auto *owner = new QWidget;
    // Closing must really destroy this window, otherwise the test would only show that the notice
    // survives a hidden one.
    owner->setAttribute(Qt::WA_DeleteOnClose);
    FakeWebView view;
    view.widget()->setParent(owner);
    owner->show();
    QVERIFY(QTest::qWaitForWindowExposed(owner));

    reportNavigationError(program, &view);
    // Takes the view's widget out of the window before that is destroyed. A parent deletes its
    // children, and the view is still a local of this test.
    view.widget()->setParent(nullptr);
    const QPointer<QWidget> notice = program.windows().window(WindowRegistry::Slot::ErrorNotice);
    QVERIFY(notice && notice->isVisible());
    owner->close();
    // close() only schedules the deletion. Sending the DeferredDelete events explicitly carries it
    // out before the checks, so a notice owned by the window would be gone by now and the QPointer
    // null.
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(notice);
    QVERIFY(notice->isVisible());
}

void TestWebBug::boxReflectsSetting_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("ticked");

    QTest::newRow("1") << int(REG_DWORD) << QVariant(1) << true;
    QTest::newRow("0") << int(REG_DWORD) << QVariant(0) << false;
    // REG_NONE is a marker for the test, which then saves nothing at all.
    QTest::newRow("absent") << int(REG_NONE) << QVariant() << false;
    QTest::newRow("not a number") << int(REG_SZ) << QVariant("on") << false;
}

void TestWebBug::boxReflectsSetting()
{
    QFETCH(int, type);
    QFETCH(QVariant, value);
    QFETCH(bool, ticked);

    TempProgram temp;
    Program &program = temp.program();
    if (type != REG_NONE)
        program.registry().saveValue(type, HKEY_LOCAL_MACHINE, SettingsKey, BugOnWeb, value);
    // Read before the notice opens, to prove that setting the box from the stored value does not
    // write back. For the text "on" the box is clear, yet "on" must stay stored.
    const QString before = bugOnWeb(program);

    NavigationErrorWindow *notice = NavigationErrorWindow::showNotice(program);

    QCOMPARE(notice->findChild<QCheckBox *>(QStringLiteral("CHK_BUG"))->isChecked(), ticked);
    QCOMPARE(bugOnWeb(program), before);
}

void TestWebBug::clearingTurnsTheNoticeOff()
{
    TempProgram temp;
    Program &program = temp.program();
    program.registry().saveValue(REG_DWORD, HKEY_LOCAL_MACHINE, SettingsKey, BugOnWeb, 1);
    FakeWebView view;
    reportNavigationError(program, &view);
    QPointer<NavigationErrorWindow> notice = qobject_cast<NavigationErrorWindow *>(program.windows().window(WindowRegistry::Slot::ErrorNotice));
    QVERIFY(notice);
    auto *box = notice->findChild<QCheckBox *>(QStringLiteral("CHK_BUG"));

    // The box starts ticked because 1 is stored, so the three clicks write 0, 1 and 0 at once,
    // without the notice being closed. The odd number leaves the setting off for the second half
    // of the test.
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(bugOnWeb(program), QStringLiteral("0"));
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(bugOnWeb(program), QStringLiteral("1"));
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(bugOnWeb(program), QStringLiteral("0"));

    notice->close();
    // Deletion on close happens in the event loop, so this waits for the pointer to become null.
    // Only then does an empty slot after the next failure mean that no new notice was made.
    QTRY_VERIFY(!notice);
    reportNavigationError(program, &view);
    QVERIFY(!program.windows().window(WindowRegistry::Slot::ErrorNotice));
    QVERIFY(openNotices().isEmpty());
}

void TestWebBug::design_data()
{
    QTest::addColumn<QString>("name");
    // Positions and sizes are in twips. The bullets are 240 high and 240 apart (480, 720, 960,
    // 1200), so each starts where the one before ends, and the texts begin at 720, which is 120 to
    // the right of the bullets' edge at 360 + 240.
    QTest::addColumn<QRect>("units"); // in the panel; empty size: sized to its text

    QTest::newRow("LABEL_ISSUE") << "LABEL_ISSUE" << QRect(360, 120, 0, 0);
    QTest::newRow("imgImage2") << "imgImage2" << QRect(360, 480, 240, 240);
    QTest::newRow("CAUSE1") << "CAUSE1" << QRect(720, 480, 0, 0);
    QTest::newRow("imgImage3") << "imgImage3" << QRect(360, 720, 240, 240);
    QTest::newRow("CAUSE2") << "CAUSE2" << QRect(720, 720, 0, 0);
    QTest::newRow("imgImage4") << "imgImage4" << QRect(360, 960, 240, 240);
    QTest::newRow("CAUSE3") << "CAUSE3" << QRect(720, 960, 0, 0);
    QTest::newRow("imgImage5") << "imgImage5" << QRect(360, 1200, 240, 240);
    QTest::newRow("CAUSE4") << "CAUSE4" << QRect(720, 1200, 0, 0);
    QTest::newRow("CHK_BUG") << "CHK_BUG" << QRect(360, 1560, 4215, 255);
    QTest::newRow("CHK_CLOSE") << "CHK_CLOSE" << QRect(2280, 1920, 1500, 375);
}

void TestWebBug::design()
{
    QFETCH(QString, name);
    QFETCH(QRect, units);

    TempProgram temp;
    NavigationErrorWindow *notice = NavigationErrorWindow::showNotice(temp.program());
    auto *panel = notice->findChild<QWidget *>(QStringLiteral("PIC_ITEM"));
    QVERIFY(panel);
    QCOMPARE(panel->geometry(), Twips::toPixels(notice, QRect(0, 555, 6135, 2565)));
    auto *control = panel->findChild<QWidget *>(name);
    QVERIFY(control);

    const QRect expected = Twips::toPixels(panel, units);
    QCOMPARE(control->pos(), expected.topLeft());
    // A QSize is empty as soon as one side is zero or less, so the rows with 0, 0 are held to the
    // size hint instead, which depends on the font.
    if (!units.size().isEmpty())
        QCOMPARE(control->size(), expected.size());
    else
        QCOMPARE(control->size(), control->sizeHint());
    // Catches a text that has grown too wide for the panel, which the position check alone would
    // miss.
    QVERIFY(panel->rect().contains(control->geometry()));
}

void TestWebBug::texts()
{
    TempProgram temp;
    NavigationErrorWindow *notice = NavigationErrorWindow::showNotice(temp.program());

    QCOMPARE(notice->windowTitle(), QStringLiteral("Brindlemar 8 - Web Error"));
    QCOMPARE(notice->size(), Twips::toPixels(notice, QSize(6135, 3015)));
    // Equal limits are what makes the window impossible to resize.
    QCOMPARE(notice->minimumSize(), notice->maximumSize());
    QCOMPARE(notice->windowType(), Qt::Tool);
    QVERIFY(!(notice->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(notice->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(notice->palette().color(QPalette::Window), QColor(Qt::white));

    auto *header = notice->findChild<HeaderBand *>(QStringLiteral("HEADER1"));
    QVERIFY(header);
    QCOMPARE(header->caption(), QStringLiteral("WebBug"));
    QCOMPARE(header->geometry(), Twips::toPixels(notice, QRect(0, 0, 6135, 555)));

    // Compared character by character, so a change to a label's wording has to be made here as
    // well.
    const QList<QPair<QString, QString>> labels = {
        {"LABEL_ISSUE", "Oh no! we got a problem.Well let's see..The problem might be occur because..."},
        {"CAUSE1", "The Website did't not exist or no internet connection"},
        {"CAUSE2", "Download file from website had been blocked"},
        {"CAUSE3", "The web server might suffer from 'bottleneck' issue"},
        {"CAUSE4", "The web server insufficent bandwith."},
    };
    for (const auto &[name, text] : labels)
        QCOMPARE(notice->findChild<QLabel *>(name)->text(), text);
    QCOMPARE(notice->findChild<QCheckBox *>(QStringLiteral("CHK_BUG"))->text(),
             QStringLiteral("If the bug or problem occur,show this dialog window"));
    auto *close = notice->findChild<QPushButton *>(QStringLiteral("CHK_CLOSE"));
    QCOMPARE(close->text(), QStringLiteral("&Close"));
    QVERIFY(close->isDefault());

    const QImage bullet = QPixmap(QStringLiteral(":/pictures/bullet.png")).toImage();
    // Two null images compare equal, so without this check a missing picture resource would let
    // the loop below pass.
    QVERIFY(!bullet.isNull());
    for (const char *name : {"imgImage2", "imgImage3", "imgImage4", "imgImage5"})
        QCOMPARE(notice->findChild<QLabel *>(name)->pixmap().toImage(), bullet);
}

void TestWebBug::closing_data()
{
    // The flag only separates mouse from keyboard; the two keyboard rows are told apart by their
    // row name.
    QTest::addColumn<bool>("byKey");
    QTest::newRow("close button") << false;
    QTest::newRow("Enter on the check box") << true;
    QTest::newRow("Esc") << true;
}

void TestWebBug::closing()
{
    QFETCH(bool, byKey);

    TempProgram temp;
    QPointer<NavigationErrorWindow> notice = NavigationErrorWindow::showNotice(temp.program());
    QVERIFY(QTest::qWaitForWindowExposed(notice));
    if (byKey) {
        auto *box = notice->findChild<QCheckBox *>(QStringLiteral("CHK_BUG"));
        box->setFocus();
        // The key goes to the check box, not to the button, to show that the notice closes
        // wherever the focus is. Renaming the "Esc" row would make it send Return instead.
        QTest::keyClick(box, QByteArray(QTest::currentDataTag()) == "Esc" ? Qt::Key_Escape : Qt::Key_Return);
    } else {
        QTest::mouseClick(notice->findChild<QPushButton *>(QStringLiteral("CHK_CLOSE")),
                          Qt::LeftButton);
    }
    QTRY_VERIFY(!notice);
    QVERIFY(!temp.program().windows().window(WindowRegistry::Slot::ErrorNotice));
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestWebBug)
#include "tst_webbug.moc"
