#include "WmFixture.h"

#include "program/Program.h"
#include "browser/BrowserWindow.h"
#include "controls/Twips.h"
#include "mdi/MdiBrowserChild.h"
#include "mdi/MdiFrame.h"
#include "mdi/MdiLayout.h"
#include "review/ReviewWindow.h"
#include "review/ReviewLayout.h"
#include "platform/web/EngineSetup.h"
#include "support/TestHttpServer.h"

#include <QApplication>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QStyle>
#include <QtTest>

#include <functional>

// Runs under a window manager (tests/wm/run-under-wm.sh) with the real web
// engine: the engine's page view is what makes Qt replace a window's native
// window, and only a window manager shows whether the maximised state
// survived that.

namespace {

using Fixture = WmFixture;

using Opener = std::function<QWidget *(Program &)>;

// The window manager's state atoms of the window, as xprop prints them.
QString wmState(QWidget *window)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(window->winId()),
                 QStringLiteral("_NET_WM_STATE")});
    if (!xprop.waitForFinished() || xprop.exitCode() != 0)
        return QStringLiteral("(xprop failed)");
    return QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
}

bool wmMaximised(QWidget *window)
{
    const QString state = wmState(window);
    return state.contains(QLatin1String("_NET_WM_STATE_MAXIMIZED_VERT"))
        && state.contains(QLatin1String("_NET_WM_STATE_MAXIMIZED_HORZ"));
}

bool waitFor(const std::function<bool()> &done)
{
    return EngineWait::until(done, WmTimeout);
}

} // namespace

Q_DECLARE_METATYPE(Opener)

class TestMaximisedWm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void opensMaximisedAndRestoresToItsDesign_data();
    void opensMaximisedAndRestoresToItsDesign();
};

void TestMaximisedWm::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"),
             "the suite runs on X11 under a window manager (tests/wm/run-under-wm.sh)");
}

void TestMaximisedWm::opensMaximisedAndRestoresToItsDesign_data()
{
    QTest::addColumn<Opener>("open");
    // The restored size as designed: units of the client area, and whether
    // the menu bar comes on top of them.
    QTest::addColumn<QSize>("designUnits");
    QTest::addColumn<bool>("plusMenuBar");

    const QSize explorer(11955, 8310);
    QTest::newRow("single window")
        << Opener([](Program &p) -> QMainWindow * { return showPrimaryExplorer(p); }) << explorer
        << true;
    QTest::newRow("further single window")
        << Opener([](Program &p) -> QMainWindow * { return openExplorer(p); }) << explorer << true;
    QTest::newRow("MDI frame")
        << Opener([](Program &p) -> QWidget * {
               showPrimaryMdiChild(p);
               return qobject_cast<MdiFrame *>(p.windows().window(WindowRegistry::Slot::MdiFrame));
           })
        << QSize(FrameDesignWidth, FrameDesignHeight) << false;
    QTest::newRow("review window")
        << Opener([](Program &p) { return p.open(Program::Window::Review); })
        << ReviewDesignClientArea << false;
}

void TestMaximisedWm::opensMaximisedAndRestoresToItsDesign()
{
    QFETCH(Opener, open);
    QFETCH(QSize, designUnits);
    QFETCH(bool, plusMenuBar);

    Fixture f;
    QWidget *window = open(f.program());
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));

    // The window manager holds the window maximised, and so does Qt once the
    // window manager has answered.
    QVERIFY2(waitFor([window] { return wmMaximised(window); }), qPrintable(wmState(window)));
    const QRect free = window->screen()->availableGeometry();
    QVERIFY2(waitFor([window, free] { return window->frameGeometry() == free; }),
             qPrintable(QStringLiteral("frame %1,%2 %3x%4")
                            .arg(window->frameGeometry().x()).arg(window->frameGeometry().y())
                            .arg(window->frameGeometry().width()).arg(window->frameGeometry().height())));
    QVERIFY(window->isMaximized());

    // Restored, it has its designed size, centred on the free area; the
    // window manager's frame may shift it by no more than the frame's edges.
    window->showNormal();
    QSize design = Twips::toPixels(window, designUnits);
    if (plusMenuBar)
        design.rheight() += qobject_cast<QMainWindow *>(window)->menuBar()->sizeHint().height();
    QVERIFY2(waitFor([window, design] { return !wmMaximised(window) && window->size() == design; }),
             qPrintable(QStringLiteral("%1, %2x%3").arg(wmState(window))
                            .arg(window->width()).arg(window->height())));
    QVERIFY(!window->isMaximized());
    const QRect centred = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, design, free);
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    const int edgeX = qMax(client.left() - frame.left(), frame.right() - client.right());
    const int edgeY = qMax(client.top() - frame.top(), frame.bottom() - client.bottom());
    QVERIFY2(qAbs(client.x() - centred.x()) <= edgeX && qAbs(client.y() - centred.y()) <= edgeY,
             qPrintable(QStringLiteral("at %1,%2, centred %3,%4")
                            .arg(client.x()).arg(client.y()).arg(centred.x()).arg(centred.y())));
}

int main(int argc, char *argv[])
{
    prepareWebEngine();
    QApplication app(argc, argv);
    TestMaximisedWm test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_maximised_wm.moc"
