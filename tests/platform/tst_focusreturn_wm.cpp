#include "platform/desktop/FocusReturn.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

// Runs under a window manager (tests/wm/run-under-wm.sh): which window takes
// the keys after a question closes is the window manager's choice, and only
// a real one shows it. Openbox gives them to an ordinary window, not to the
// tool window the question was asked from.

namespace {

constexpr int WmTimeout = 5000;

using Question = std::function<void(QWidget *asker)>;

void answerOnceShown(int key)
{
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, key] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || QApplication::activeWindow() != modal)
            return;
        poll->deleteLater();
        QTest::keyClick(modal, Qt::Key(key));
    });
    poll->start(50);
}

Question messageBox()
{
    return [](QWidget *asker) {
        answerOnceShown(Qt::Key_Return);
        QMessageBox box(QMessageBox::Information, QStringLiteral("Saved"), QStringLiteral("Saved."),
                        QMessageBox::Ok, asker);
        box.exec();
    };
}

// A window of its own that the asker waits for, left with Esc.
Question windowOfItsOwn()
{
    return [](QWidget *asker) {
        answerOnceShown(Qt::Key_Escape);
        QDialog manager(asker);
        manager.resize(300, 200);
        manager.exec();
    };
}

struct Windows {
    Windows()
    {
        browser.setWindowTitle(QStringLiteral("browser"));
        browser.resize(600, 400);
        browser.show();
        tool.setWindowTitle(QStringLiteral("tool"));
        tool.resize(300, 200);
        tool.show();
        tool.activateWindow();
    }
    QWidget browser;
    QWidget tool{nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint};
};

bool stays(QWidget *window)
{
    if (!QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, WmTimeout))
        return false;
    QTest::qWait(400);
    return QApplication::activeWindow() == window;
}

} // namespace

Q_DECLARE_METATYPE(Question)

class TestFocusReturnWm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { FocusReturn::install(); }

    void askingWindowGetsTheKeysBack_data()
    {
        QTest::addColumn<Question>("question");
        QTest::newRow("message box") << messageBox();
        QTest::newRow("window of its own") << windowOfItsOwn();
    }

    void askingWindowGetsTheKeysBack()
    {
        QFETCH(Question, question);
        Windows windows;
        QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == &windows.tool; }, WmTimeout));
        question(&windows.tool);
        QVERIFY2(stays(&windows.tool), qPrintable(QStringLiteral("active: %1").arg(
                                           QApplication::activeWindow()
                                               ? QApplication::activeWindow()->windowTitle()
                                               : QStringLiteral("none"))));
    }

    // What the answer opens keeps the keys.
    void windowOpenedAfterTheAnswerKeepsTheKeys()
    {
        Windows windows;
        QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == &windows.tool; }, WmTimeout));
        messageBox()(&windows.tool);
        QWidget opened;
        opened.setWindowTitle(QStringLiteral("opened"));
        opened.resize(300, 200);
        opened.show();
        opened.activateWindow();
        QVERIFY(stays(&opened));
    }
};

QTEST_MAIN(TestFocusReturnWm)
#include "tst_focusreturn_wm.moc"
