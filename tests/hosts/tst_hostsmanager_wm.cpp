/*
 * Opens the hosts manager on a real desktop and reads back, through xprop, how the window manager
 * sees it. The one test shows a plain widget as the opener and queues a lambda before calling the
 * blocking open(). The lambda runs inside the manager's event loop, stores what it sees in locals
 * and closes the window. Only then does open() return, and the checks run on those locals.
 */
#include "controls/Twips.h"
#include "store/HostsText.h"
#include "hosts/HostsWindows.h"
#include "store/Settings.h"
#include "support/RecordingDialogs.h"
#include "support/TempProgram.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QScreen>
#include <QtTest>

// Runs under a window manager (tests/wm/run-under-wm.sh): the manager must
// reach the desktop as a modal dialog of the window that opened it, the way
// the configuration window's "Launch IP Manager" opens it.

namespace {

// One property of the window as xprop prints it.
QString xprop(QWidget *window, const char *property)
{
    QProcess process;
    process.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window->winId()),
                                            QString::fromLatin1(property)});
    // The text given back on failure matches neither check below, so a missing xprop fails the
    // test and shows up in its message.
    if (!process.waitForFinished() || process.exitCode() != 0)
        return QStringLiteral("(xprop failed)");
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

} // namespace

class TestHostsManagerWm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void opensModalOverTheAskingWindow();
};

void TestHostsManagerWm::opensModalOverTheAskingWindow()
{
    TempProgram temp;
    Program &program = temp.program();
    RecordingDialogs dialogs;
    program.services().dialogs.replace(&dialogs);
    const QString systemRoot = temp.path(QStringLiteral("Windows"));
    Settings::write(program.registry(), Settings::SystemRoot, systemRoot);
    QVERIFY(QDir().mkpath(hostsFolderFor(systemRoot)));
    registerHostsWindows(program);

    QWidget configuration;
    configuration.setWindowTitle(QStringLiteral("Configuration"));
    configuration.resize(540, 478);
    configuration.show();
    QVERIFY(QTest::qWaitForWindowActive(&configuration));

    QString transientFor, state, name;
    QSize inner;
    QPoint centreOffset;
    bool blocked = false;
    // Queued, because open() does not return while the manager is shown: the call waits until an
    // event loop runs.
    QMetaObject::invokeMethod(
        this,
        [&] {
            QWidget *manager = QApplication::activeModalWidget();
            if (!manager)
                return;
            name = manager->objectName();
            if (QTest::qWaitForWindowActive(manager)) {
                transientFor = xprop(manager, "WM_TRANSIENT_FOR");
                state = xprop(manager, "_NET_WM_STATE");
                inner = manager->size();
                centreOffset = manager->frameGeometry().center()
                    - manager->screen()->availableGeometry().center();
                // No window of the program takes input while it is open.
                blocked = manager->windowModality() == Qt::ApplicationModal;
            }
            // This stands outside the activation check, so a manager that never became active is
            // closed too and open() can return.
            manager->close();
        },
        Qt::QueuedConnection);
    QCOMPARE(program.open(Program::Window::HostsManager, {&configuration, {}}), nullptr);

    QCOMPARE(name, QStringLiteral("IPMaskManForm"));
    // xprop prints window ids in hexadecimal, so the opener's id is compared as a base 16 suffix.
    QVERIFY2(transientFor.endsWith(QString::number(configuration.winId(), 16)), qPrintable(transientFor));
    QVERIFY2(state.contains(QLatin1String("_NET_WM_STATE_MODAL")), qPrintable(state));
    QVERIFY(blocked);
    QCOMPARE(inner, Twips::toPixels(&configuration, QSize(6435, 6915)));
    // The two distances are added: an offset of 20,10 passes and 20,11 fails.
    QVERIFY2(centreOffset.manhattanLength() <= 30, qPrintable(QStringLiteral("%1,%2").arg(centreOffset.x()).arg(centreOffset.y())));
    QVERIFY(dialogs.shown.isEmpty());
}

QTEST_MAIN(TestHostsManagerWm)
#include "tst_hostsmanager_wm.moc"
