/*
 * Builds a program whose message boxes, opener and clock are replaced by recording or fixed ones,
 * registers the about windows on it, and offers helpers that find children by name, send mouse
 * events and write files. A test makes a Fixture first, opens a window through it, acts on the
 * window's children, and then reads what the recorders or the program hold.
 */
#pragma once

// The about windows as their suites open them, over a program in a
// temporary folder.

#include "about/AboutInfo.h"
#include "about/AboutWindows.h"
#include "about/CreditWindow.h"
#include "about/OldCreditWindow.h"
#include "about/AboutWindow.h"
#include "about/UpdaterChoice.h"
#include "store/BuildSettings.h"
#include "browser/BrowserWindow.h"
#include "controls/HeaderBand.h"
#include "mdi/MdiFixture.h"
#include "platform/desktop/UserRights.h"
#include "support/BrowserFixture.h"
#include "support/FakeClock.h"
#include "support/FakeWebView.h"
#include "support/RecordingOpener.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include <unistd.h>

using RO = RecordingOpener;

// A program with the about windows, recorded message boxes and desktop,
// a clock at 5 June 2026, and a note of every old credit window asked for.
struct Fixture {
    TempProgram temp;
    RecordingDialogs dialogs;
    RecordingOpener opener;
    FakeClock clock;
    QList<QWidget *> oldCreditAskedFrom;

    explicit Fixture(bool realOldCredit = false)
    {
        program().services().dialogs.replace(&dialogs);
        program().services().opener.replace(&opener);
        program().services().clock.replace(&clock);
        clock.current = QDateTime(QDate(2026, 6, 5), QTime(10, 30));
        registerAboutWindows(program());
        if (!realOldCredit) {
            // Set after registerAboutWindows so that this opener is the one left in force. It
            // builds no window and returns null, so only the asking widget is noted.
            program().setWindowOpener(Program::Window::OldCredit,
                                      [this](Program &, const Program::OpenRequest &request) {
                                          oldCreditAskedFrom << request.from;
                                          return static_cast<QWidget *>(nullptr);
                                      });
        }
    }
    // Runs before the members are destroyed, so the windows go while the program and the recorders
    // still exist.
    ~Fixture() { deleteTopLevelWindows(); }

    Program &program() { return temp.program(); }
    AboutWindow *about() { return qobject_cast<AboutWindow *>(program().open(Program::Window::About)); }
    OldCreditWindow *oldCredit()
    {
        return qobject_cast<OldCreditWindow *>(program().open(Program::Window::OldCredit));
    }
    QString tool() const { return temp.path(QStringLiteral("ZOduzodo.exe")); }
};

// Searches at any depth and returns null when there is no such child. The warning then names it
// before a caller that uses the result unchecked goes down.
template<typename W>
W *child(QWidget *window, const char *name)
{
    W *found = window->findChild<W *>(QString::fromLatin1(name));
    if (!found)
        qWarning("no %s", name);
    return found;
}

inline QString labelText(QWidget *window, const char *name)
{
    QLabel *label = child<QLabel>(window, name);
    return label ? label->text() : QStringLiteral("(missing)");
}

inline void sendMouse(QWidget *target, QEvent::Type type, Qt::MouseButton button)
{
    const QPointF at = QRectF(target->rect()).center();
    // The buttons field holds what is down after the event, so a release reports none while a
    // press includes its own button.
    QMouseEvent event(type, at, target->mapToGlobal(at), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// Closes the window's menu as soon as it shows, as a user who presses Esc.
inline void closeMenuWhenShown(QMenu *menu, int *shown)
{
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, shown] {
        ++*shown;
        // Queued because aboutToShow comes before the menu is visible, when closing it would be
        // too early. The counter must stay valid for as long as the menu can open.
        QMetaObject::invokeMethod(menu, &QWidget::close, Qt::QueuedConnection);
    });
}

inline void writeFile(const QString &path)
{
    QFile file(path);
    // On failure QVERIFY records it and leaves only this function; the calling test goes on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("updater");
}
