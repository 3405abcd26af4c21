/*
 * Calls the routines the browser windows share one at a time, then reads back what each changed: a
 * caption, an address list, the history file, menu marks, open windows or a recorded message.
 * Tests that need a Program build a temporary one, and store any setting in its registry before
 * the call, since the routine reads it from there. A fake view stands in for the page and notes
 * what was asked of it. The calls are written with a leading :: because the test slots bear the
 * same names and would otherwise be found first.
 */
#include "browser/BrowserRoutines.h"
#include "browser/NavigationErrorWindow.h"
#include "store/RegistryAccess.h"
#include "support/ItemTexts.h"
#include "support/FakeWebView.h"
#include "support/FileBytes.h"
#include "support/RecordingDialogs.h"
#include "support/TempProgram.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QTest>

namespace {

// The key under HKEY_LOCAL_MACHINE in which store() puts the values the routines look up by name.
const QString SettingsKey = QStringLiteral("SOFTWARE\\Quarrystone\\BRINDLEMAR");

// How a setting is left before the routine reads it.
enum class Stored { Absent, Number, Text };

// Absent writes nothing at all, so the routine meets a missing value. Text goes in as REG_SZ,
// which gives a value that exists but has the wrong type.
void store(Program &program, const QString &name, Stored how, const QVariant &value)
{
    if (how == Stored::Number)
        program.registry().saveValue(REG_DWORD, HKEY_LOCAL_MACHINE, SettingsKey, name, value);
    else if (how == Stored::Text)
        program.registry().saveValue(REG_SZ, HKEY_LOCAL_MACHINE, SettingsKey, name, value);
}

// Ignoring the close event makes QWidget::close() leave the window open, as a window does when it
// will not be closed.
class RefusingWindow : public QWidget
{
protected:
    void closeEvent(QCloseEvent *event) override { event->ignore(); }
};

} // namespace

// Lets Stored be a column of the test tables. The macro specialises a Qt template, so it has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Stored)

class TestRoutines : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void recordNavigation_data();
    void recordNavigation();
    void reportNavigationError_data();
    void reportNavigationError();
    void prepareBrowserView();
    void showOnlineMarks_data();
    void showOnlineMarks();
    void closeToolWindows_data();
    void closeToolWindows();
    void showRestartNotice();
    void isCtrlDown();
};

void TestRoutines::recordNavigation_data()
{
    QTest::addColumn<QStringList>("listBefore");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("historyBefore");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("caption");

    QTest::newRow("first page") << QStringList() << "exam" << QByteArray()
                                << "http://example.org/" << "Example" << "Example";
    QTest::newRow("typed text replaced")
        << QStringList{"a", "b"} << "exam" << QByteArray("a\r\nb\r\n")
        << "http://example.org/" << "Example" << "Example";
    // An address already in the list is neither moved nor merged: it ends up there twice. The
    // history starts with one empty line, which must survive in front of the new one.
    QTest::newRow("known address inserted again")
        << QStringList{"http://example.org/", "b"} << QString() << QByteArray("\r\n")
        << "http://example.org/" << "Example" << "Example";
    // With no title the caption falls back to the address, its space left as it is.
    QTest::newRow("untitled page shows its address")
        << QStringList{"x"} << QString() << QByteArray() << "file:///tmp/a b.html" << QString()
        << "file:///tmp/a b.html";
}

void TestRoutines::recordNavigation()
{
    QFETCH(QStringList, listBefore);
    QFETCH(QString, typed);
    QFETCH(QByteArray, historyBefore);
    QFETCH(QString, url);
    QFETCH(QString, title);
    QFETCH(QString, caption);

    TempProgram temp;
    Program &program = temp.program();
    // A row without history writes no file here, so the address line alone is expected afterwards.
    if (!historyBefore.isEmpty())
        writeBytes(program.historyFile(), historyBefore);

    QWidget window;
    window.setWindowTitle(QStringLiteral("before"));
    QComboBox box(&window);
    box.setEditable(true);
    box.addItems(listBefore);
    // A null text means nothing was typed, and the box keeps the text of its first item.
    // setEditText changes only the field, not the list.
    if (!typed.isNull())
        box.setEditText(typed);
    FakeWebView view;
    view.locationUrl = url;
    view.locationName = title;

    // The mark must be unset beforehand, so that the later check shows the routine set it.
    QVERIFY(!program.navigationSeen());
    ::recordNavigation(program, &view, &box, &window);

    QCOMPARE(window.windowTitle(), caption);
    // The address goes on top and the old entries keep their order: "a", "b" with "exam" typed
    // becomes the address, "a", "b". The typed text never becomes an entry.
    QCOMPARE(itemsOf(box), QStringList{url} + listBefore);
    QCOMPARE(box.currentIndex(), 0);
    QCOMPARE(box.currentText(), url);
    QVERIFY(program.navigationSeen());
    // Compared as bytes, so the old content must be untouched and the new line must end in CR LF.
    QCOMPARE(readBytes(program.historyFile()), historyBefore + url.toUtf8() + "\r\n");

    // The same address again: one more entry and one more line.
    ::recordNavigation(program, &view, &box, &window);
    QCOMPARE(itemsOf(box), QStringList({url, url}) + listBefore);
    QCOMPARE(readBytes(program.historyFile()),
             historyBefore + url.toUtf8() + "\r\n" + url.toUtf8() + "\r\n");
}

void TestRoutines::reportNavigationError_data()
{
    QTest::addColumn<Stored>("how");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("noticeShown");

    // Only the number 1 turns the notice on; 2, a text and a missing value all count as off.
    QTest::newRow("on") << Stored::Number << QVariant(1) << true;
    QTest::newRow("off") << Stored::Number << QVariant(0) << false;
    QTest::newRow("other number") << Stored::Number << QVariant(2) << false;
    QTest::newRow("absent") << Stored::Absent << QVariant() << false;
    QTest::newRow("not a number") << Stored::Text << QVariant("yes") << false;
}

void TestRoutines::reportNavigationError()
{
    QFETCH(Stored, how);
    QFETCH(QVariant, value);
    QFETCH(bool, noticeShown);

    TempProgram temp;
    Program &program = temp.program();
    store(program, QStringLiteral("BugOnWeb"), how, value);
    FakeWebView view;

    const QString text = ::reportNavigationError(program, &view);

    QCOMPARE(text, QStringLiteral("ERROR : Can't transfer/receive data from host or server"));
    // The page is stopped and the text returned in every row; the setting decides only about the
    // notice.
    QCOMPARE(view.stopCount, 1);
    // Null when the slot is empty, and also when it holds another kind of window.
    auto *notice = qobject_cast<NavigationErrorWindow *>(program.windows().window(WindowRegistry::Slot::ErrorNotice));
    QCOMPARE(notice != nullptr, noticeShown);
    if (notice) {
        QVERIFY(notice->isVisible());
        // Deleted here, while the program that lists it still exists.
        delete notice;
    }
}

void TestRoutines::prepareBrowserView()
{
    FakeWebView view;
    // Each property starts as the opposite of what is expected, so one the routine forgot would
    // fail.
    view.addressBar = view.fullScreen = view.menuBar = true;
    view.silent = false;
    view.registerAsBrowser = true;
    view.registerAsDropTarget = false;

    ::prepareBrowserView(&view);

    QVERIFY(!view.addressBar);
    QVERIFY(!view.fullScreen);
    QVERIFY(!view.menuBar);
    QVERIFY(view.silent);
    QVERIFY(!view.registerAsBrowser);
    QVERIFY(view.registerAsDropTarget);
}

void TestRoutines::showOnlineMarks_data()
{
    QTest::addColumn<Stored>("how");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("onlineBefore");
    QTest::addColumn<bool>("offlineBefore");
    QTest::addColumn<bool>("onlineAfter");
    QTest::addColumn<bool>("offlineAfter");

    QTest::newRow("online") << Stored::Number << QVariant(1) << false << true << true << false;
    QTest::newRow("offline") << Stored::Number << QVariant(0) << true << false << false << true;
    // Numbers other than 0 and 1 leave both marks alone. Starting with both set and with both
    // clear shows that the routine does not reset them first.
    QTest::newRow("other number, both marked")
        << Stored::Number << QVariant(7) << true << true << true << true;
    QTest::newRow("other number, none marked")
        << Stored::Number << QVariant(7) << false << false << false << false;
    QTest::newRow("absent") << Stored::Absent << QVariant() << true << true << true << true;
    QTest::newRow("not a number") << Stored::Text << QVariant("on") << false << false << false
                                  << false;
}

void TestRoutines::showOnlineMarks()
{
    QFETCH(Stored, how);
    QFETCH(QVariant, value);
    QFETCH(bool, onlineBefore);
    QFETCH(bool, offlineBefore);
    QFETCH(bool, onlineAfter);
    QFETCH(bool, offlineAfter);

    TempProgram temp;
    store(temp.program(), QStringLiteral("Online"), how, value);
    QAction exOnline(QStringLiteral("Online Mode"));
    QAction exOffline(QStringLiteral("Offline Mode"));
    exOnline.setCheckable(true);
    exOffline.setCheckable(true);
    // The two actions belong to no group, so setting one does not clear the other and both can be
    // marked at once.
    exOnline.setChecked(onlineBefore);
    exOffline.setChecked(offlineBefore);

    ::showOnlineMarks(temp.program(), &exOnline, &exOffline);

    QCOMPARE(exOnline.isChecked(), onlineAfter);
    QCOMPARE(exOffline.isChecked(), offlineAfter);
}

void TestRoutines::closeToolWindows_data()
{
    QTest::addColumn<bool>("configurationRefuses");
    QTest::addColumn<bool>("favoritesOpen");

    QTest::newRow("all open") << false << true;
    QTest::newRow("configuration refuses") << true << true;
    QTest::newRow("favourites not open") << false << false;
}

void TestRoutines::closeToolWindows()
{
    QFETCH(bool, configurationRefuses);
    QFETCH(bool, favoritesOpen);

    TempProgram temp;
    Program &program = temp.program();
    QWidget *configuration = configurationRefuses ? new RefusingWindow : new QWidget;
    // The test owns the windows, so they outlive being closed and can still be asked whether they
    // are visible. They are declared after temp and so are destroyed before the program.
    std::unique_ptr<QWidget> owned[] = {
        std::unique_ptr<QWidget>(configuration), std::make_unique<QWidget>(),
        std::make_unique<QWidget>(), std::make_unique<QWidget>(), std::make_unique<QWidget>(),
        std::make_unique<QWidget>(), std::make_unique<QWidget>(),
    };
    program.windows().setWindow(WindowRegistry::Slot::Configuration, owned[0].get());
    // In the row without favourites the window exists and is shown, but is not registered. It must
    // stay open, which shows that the routine goes by the slots and not by what is on the screen.
    if (favoritesOpen)
        program.windows().setWindow(WindowRegistry::Slot::Favorites, owned[1].get());
    program.windows().setWindow(WindowRegistry::Slot::Source, owned[2].get());
    program.windows().setWindow(WindowRegistry::Slot::History, owned[3].get());
    program.windows().setWindow(WindowRegistry::Slot::Review, owned[4].get());
    program.windows().setWindow(WindowRegistry::Slot::ErrorNotice, owned[5].get());
    program.windows().setWindow(WindowRegistry::Slot::PrimaryExplorer, owned[6].get());
    for (auto &window : owned)
        window->show();

    ::closeToolWindows(program);

    // A refusal does not end the work: the windows after this one are still expected to close.
    QCOMPARE(owned[0]->isVisible(), configurationRefuses);
    QCOMPARE(owned[1]->isVisible(), !favoritesOpen);
    QVERIFY(!owned[2]->isVisible());
    // History, Review, ErrorNotice and PrimaryExplorer are registered too, but are not among those
    // to be closed.
    for (int i = 3; i < 7; ++i)
        QVERIFY2(owned[i]->isVisible(), qPrintable(QString::number(i)));
}

void TestRoutines::showRestartNotice()
{
    TempProgram temp;
    RecordingDialogs dialogs;
    // Replaced before the call, so the message is recorded and no box waits for an answer.
    temp.program().services().dialogs.replace(&dialogs);

    ::showRestartNotice(temp.program(), nullptr);

    QCOMPARE(dialogs.shown.size(), 1);
    const RecordingDialogs::Shown &shown = dialogs.shown.first();
    QCOMPARE(shown.text, QStringLiteral("STATUS : Brindlemar need to restart to take an effect.. "));
    QCOMPARE(shown.caption, QStringLiteral("Brindlemar 8"));
    QCOMPARE(shown.icon, Dialogs::Icon::None);
    QVERIFY(!shown.question);
}

void TestRoutines::isCtrlDown()
{
    // A display server answers with the real keyboard, which synthetic key
    // events do not reach; the offscreen platform answers with what it was sent.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        QSKIP("the key state comes from the display server");
    QWidget window;
    window.show();
    // The keys are sent to the native window, which exists only once the widget has been shown.
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QVERIFY(!::isCtrlDown());
    // Sent to the QWindow, the key passes through Qt's platform layer, which keeps the modifier
    // state; a key sent to a widget goes straight to that widget. The release carries no modifier,
    // so the state is clear again.
    QTest::keyPress(window.windowHandle(), Qt::Key_Control, Qt::ControlModifier);
    QVERIFY(::isCtrlDown());
    QTest::keyRelease(window.windowHandle(), Qt::Key_Control, Qt::NoModifier);
    QVERIFY(!::isCtrlDown());
}

// Makes a QApplication, which the widgets in these tests need.
QTEST_MAIN(TestRoutines)
#include "tst_routines.moc"
