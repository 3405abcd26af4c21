/*
 * Replaces Qt's message handler for just as long as the application object is being constructed.
 * Ordinary messages are stored meanwhile; a fatal one prints an explanation built from the
 * environment and ends the process there. If construction succeeds, the former handler is put back
 * and the stored messages are sent through it in their first order. The store and the former
 * handler are file-level variables, because a message handler is a plain function that carries no
 * state.
 */
#include "app/DisplayGuard.h"

#include "store/Identity.h"

#include <QList>

#include <cstdio>
#include <cstdlib>

namespace {

struct HeldMessage {
    // Type and texts are copied because the context only lends its strings for the length of the
    // handler call.
    QtMsgType type;
    QByteArray category;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
QList<HeldMessage> heldMessages;

// While the application object is being made, Qt's own words about the
// window system are held back: they only matter when it comes up after all.
void holdOrEnd(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtFatalMsg) {
        heldMessages.append({type, QByteArray(context.category ? context.category : ""), text});
        return;
    }
    QString words = noDisplayText(qEnvironmentVariable("QT_QPA_PLATFORM"), qEnvironmentVariable("DISPLAY"),
                                  qEnvironmentVariable("WAYLAND_DISPLAY"));
    // Where a display was named, Qt's first word on why it failed helps.
    if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        for (const HeldMessage &m : std::as_const(heldMessages)) {
            if (m.category.startsWith("qt.qpa")) {
                words += QStringLiteral("(Qt: %1)\n").arg(m.text);
                break;
            }
        }
    }
    std::fputs(words.toLocal8Bit().constData(), stderr);
    // _Exit() does not flush streams, so the text is pushed out first.
    std::fflush(stderr);
    // Nothing has been opened or written yet: no cleanup is owed.
    std::_Exit(1);
}

} // namespace

QString noDisplayText(const QString &platform, const QString &x11Display, const QString &waylandDisplay)
{
    const QString exe = QString::fromUtf8(Identity::ExeName);
    const QString product = QString::fromUtf8(Identity::ProductName);
    QString what;
    // A platform other than the two known here is blamed first, even with a display set. With no
    // platform chosen and both displays set, DISPLAY is the one named.
    if (!platform.isEmpty() && platform != QLatin1String("xcb") && platform != QLatin1String("wayland"))
        what = QStringLiteral("cannot start the window system \"%1\" that QT_QPA_PLATFORM names.").arg(platform);
    else if (!x11Display.isEmpty() || !waylandDisplay.isEmpty())
        what = QStringLiteral("cannot open the display %1.")
                   .arg(!x11Display.isEmpty() && platform != QLatin1String("wayland")
                            ? QStringLiteral("\"%1\" (DISPLAY)").arg(x11Display)
                            : QStringLiteral("\"%1\" (WAYLAND_DISPLAY)").arg(waylandDisplay));
    else
        what = QStringLiteral("no display to open: neither DISPLAY nor WAYLAND_DISPLAY is set.");
    return QStringLiteral("%1: %2\n%3 needs a desktop session to show its windows; \"%1 --help\" and\n"
                          "\"%1 --version\" work without one.\n")
        .arg(exe, what, product);
}

std::unique_ptr<QApplication> openApplication(int &argc, char **argv)
{
    heldMessages.clear();
    previousHandler = qInstallMessageHandler(holdOrEnd);
    auto app = std::make_unique<QApplication>(argc, argv);
    // Put back before the replay: with holdOrEnd() still installed, the messages sent below would
    // be stored again instead of shown.
    qInstallMessageHandler(previousHandler);
    const QList<HeldMessage> held = std::exchange(heldMessages, {});
    for (const HeldMessage &m : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, m.category.isEmpty() ? nullptr : m.category.constData());
        qt_message_output(m.type, context, m.text);
    }
    return app;
}
