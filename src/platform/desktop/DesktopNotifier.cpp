/*
 * Carries notes to the notification service over D-Bus and turns the service's signals back into
 * clicked and closed. Both show and close go through bus(), which takes the connection at first
 * use and subscribes to the two signals once it is connected, so the subscriptions are asked for
 * before the first note goes out. The number show returns is the one the service gave, and it is
 * what ties a later signal or close call to its note. The slots pass on the service's numbers
 * unchecked, so a listener has to match them with the notes it showed.
 */
#include "platform/desktop/DesktopNotifier.h"

#include "store/Identity.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QVariantMap>

namespace {

const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString Path = QStringLiteral("/org/freedesktop/Notifications");
const QString Interface = QStringLiteral("org.freedesktop.Notifications");
// The action the service sends for a click on the note itself.
const QString DefaultAction = QStringLiteral("default");
// A bus that does not answer must not hold the page's thread for long.
constexpr int CallMs = 2000;

} // namespace

DBusDesktopNotifier::DBusDesktopNotifier(QObject *parent) : DesktopNotifier(parent) {}

DBusDesktopNotifier::DBusDesktopNotifier(const QDBusConnection &bus, QObject *parent)
    : DesktopNotifier(parent)
    , m_bus(std::make_unique<QDBusConnection>(bus))
{
}

DBusDesktopNotifier::~DBusDesktopNotifier() = default;

QDBusConnection &DBusDesktopNotifier::bus()
{
    // A connection given to the constructor is used as it is; the session bus is taken only when
    // there was none.
    if (!m_bus)
        m_bus = std::make_unique<QDBusConnection>(QDBusConnection::sessionBus());
    // While the bus is not connected the flag stays false, so a later call tries again. Once set,
    // it keeps the slots from being connected twice, which would emit each signal twice.
    if (!m_listening && m_bus->isConnected()) {
        m_listening = true;
        m_bus->connect(Service, Path, Interface, QStringLiteral("ActionInvoked"), this,
                       SLOT(actionInvoked(quint32, QString)));
        m_bus->connect(Service, Path, Interface, QStringLiteral("NotificationClosed"), this,
                       SLOT(notificationClosed(quint32, quint32)));
    }
    return *m_bus;
}

quint32 DBusDesktopNotifier::show(const Note &note)
{
    QDBusConnection &connection = bus();
    if (!connection.isConnected())
        return 0;
    QDBusMessage call = QDBusMessage::createMethodCall(Service, Path, Interface, QStringLiteral("Notify"));
    // With the text "Hi" and the site "a.example" the body is "Hi", a line break and "a.example";
    // when either is empty the other stands alone, without a stray break.
    const QString body = note.site.isEmpty() ? note.text
                         : note.text.isEmpty() ? note.site
                                               : note.text + QLatin1Char('\n') + note.site;
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QString::fromUtf8(Identity::DesktopId));
    // Unset until the first note. A failed or late answer counts as no markup and is kept as well,
    // so the question is not asked again.
    if (!m_markup) {
        const QDBusReply<QStringList> capabilities = connection.call(
            QDBusMessage::createMethodCall(Service, Path, Interface, QStringLiteral("GetCapabilities")), QDBus::Block,
            CallMs);
        m_markup = capabilities.isValid() && capabilities.value().contains(QStringLiteral("body-markup"));
    }
    // A page's text is shown as it is: where the service reads markup, its
    // marks are escaped.
    call << QString::fromUtf8(Identity::Title) << quint32(0) << QString::fromUtf8(Identity::DesktopId)
         << note.title << (*m_markup ? body.toHtmlEscaped() : body) << QStringList{DefaultAction, QString()}
         << hints << qint32(-1);
    // Waits, because the service's number is in the reply; an error or a timeout gives 0. With the
    // question about markup before it, a first note can wait for 2 x 2000 ms.
    const QDBusReply<quint32> reply = connection.call(call, QDBus::Block, CallMs);
    return reply.isValid() ? reply.value() : 0;
}

void DBusDesktopNotifier::close(quint32 id)
{
    QDBusConnection &connection = bus();
    // 0 is what show answers for a failure, so there is no note to take away.
    if (id == 0 || !connection.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(Service, Path, Interface,
                                                       QStringLiteral("CloseNotification"));
    call << id;
    // Does not wait for an answer: that the note went is learnt from the NotificationClosed
    // signal.
    connection.send(call);
}

void DBusDesktopNotifier::actionInvoked(quint32 id, const QString &action)
{
    if (action == DefaultAction)
        Q_EMIT clicked(id);
}

void DBusDesktopNotifier::notificationClosed(quint32 id, quint32)
{
    Q_EMIT closed(id);
}
