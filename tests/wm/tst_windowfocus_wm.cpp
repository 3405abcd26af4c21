#include "WmFixture.h"

#include "program/Program.h"
#include "browser/BrowserBody.h"
#include "browser/BrowserWindow.h"
#include "mdi/MdiBrowserChild.h"
#include "mdi/MdiFrame.h"

#include <QApplication>
#include <QtTest>

#include <functional>

// Runs under a window manager (tests/wm/run-under-wm.sh) with the real web
// engine: where the keys are once the window manager has made a browser
// window active, at the start and after another window was in front of it.

namespace {

using Fixture = WmFixture;

// The window that opens and the page's part of it, whose keys (Ctrl+L, F5,
// Alt+Left ...) work only while the focus is inside it.
struct Opened {
    QWidget *window = nullptr;
    BrowserBody *body = nullptr;
};
using Opener = std::function<Opened(Program &)>;

QString focusName()
{
    QWidget *focus = QApplication::focusWidget();
    return focus ? QString::fromLatin1(focus->metaObject()->className()) + QLatin1Char(' ') + focus->objectName()
                 : QStringLiteral("none");
}

} // namespace

Q_DECLARE_METATYPE(Opener)

class TestWindowFocusWm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keysAreInThePageOnceTheWindowIsActive_data();
    void keysAreInThePageOnceTheWindowIsActive();
};

void TestWindowFocusWm::keysAreInThePageOnceTheWindowIsActive_data()
{
    QTest::addColumn<Opener>("open");
    QTest::newRow("single window") << Opener([](Program &p) {
        BrowserWindow *window = showPrimaryExplorer(p);
        return Opened{window, window->body()};
    });
    QTest::newRow("MDI frame") << Opener([](Program &p) {
        MdiBrowserChild *child = showPrimaryMdiChild(p);
        return Opened{p.windows().window(WindowRegistry::Slot::MdiFrame), child->body()};
    });
}

void TestWindowFocusWm::keysAreInThePageOnceTheWindowIsActive()
{
    QFETCH(Opener, open);
    Fixture f;
    const Opened opened = open(f.program());
    QVERIFY(opened.window && opened.body);
    QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == opened.window; }, WmTimeout));
    const auto inPage = [&] {
        QWidget *focus = QApplication::focusWidget();
        return focus && opened.body->isAncestorOf(focus);
    };
    QVERIFY2(QTest::qWaitFor(inPage, 2000), qPrintable(focusName()));

    // Another window of the program in front and gone again.
    {
        QWidget other;
        other.resize(300, 200);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == &other; }, WmTimeout));
    }
    opened.window->activateWindow();
    QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == opened.window; }, WmTimeout));
    QVERIFY2(QTest::qWaitFor(inPage, 2000), qPrintable(focusName()));
}

QTEST_MAIN(TestWindowFocusWm)
#include "tst_windowfocus_wm.moc"
