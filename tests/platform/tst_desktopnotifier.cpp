// The desktop's notification service as the program speaks to it, against a
// stand-in service on a bus of the suite's own.
#include "platform/desktop/DesktopNotifier.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QVariantMap>

#include <memory>

namespace {

const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString Path = QStringLiteral("/org/freedesktop/Notifications");

// The service's side: keeps each call, numbers notes from 41.
class StandInService : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    QStringList capabilities;
    QList<QVariantList> notified;
    QList<uint> closed;

public Q_SLOTS:
    QStringList GetCapabilities() { return capabilities; }
    uint Notify(const QString &app, uint replaces, const QString &icon, const QString &summary, const QString &body,
                const QStringList &actions, const QVariantMap &hints, int timeout)
    {
        notified.append({app, replaces, icon, summary, body, actions, hints.value(QStringLiteral("desktop-entry")),
                         timeout});
        return uint(40 + notified.size());
    }
    void CloseNotification(uint id) { closed.append(id); }

Q_SIGNALS:
    void ActionInvoked(uint id, const QString &action);
    void NotificationClosed(uint id, uint reason);
};

// The stand-in on a thread of its own, as the program blocks on its calls,
// under the service's name on the suite's bus while it lives.
class ServiceOnBus
{
public:
    ServiceOnBus(const QString &address, const QString &name, const QStringList &capabilities = {})
        : service(std::make_unique<StandInService>())
        , m_name(name)
    {
        service->capabilities = capabilities;
        // Registered here, so that what the bus hangs on the object is made
        // in its thread and moves with it.
        QDBusConnection bus = QDBusConnection::connectToBus(address, m_name);
        registered = bus.registerObject(Path, service.get(),
                                        QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals)
            && bus.registerService(Service);
        service->moveToThread(&m_thread);
        m_thread.start();
    }
    ~ServiceOnBus()
    {
        // Gone in its own thread and before its connection, so that the
        // bus forgets it as it goes.
        StandInService *gone = service.release();
        QMetaObject::invokeMethod(gone, [gone] { delete gone; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
        QDBusConnection(m_name).unregisterService(Service);
        QDBusConnection::disconnectFromBus(m_name);
    }
    // Sends one of the service's signals, from its thread as the bus wants.
    template<typename Send>
    void signal(Send send)
    {
        StandInService *from = service.get();
        QMetaObject::invokeMethod(from, [from, send] { send(*from); }, Qt::BlockingQueuedConnection);
    }
    // What the service was sent, read once the calls are over.
    std::unique_ptr<StandInService> service;
    bool registered = false;

private:
    QString m_name;
    QThread m_thread;
};

} // namespace

class TestDesktopNotifier : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void notesAsTheServiceExpects_data();
    void notesAsTheServiceExpects();
    void clicksAndClosesComeBack();
    void noServiceShowsNothing();

private:
    QDBusConnection connect(const QString &name);

    QProcess m_bus;
    QString m_address;
};

void TestDesktopNotifier::initTestCase()
{
    m_bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                QStringLiteral("--print-address=1")});
    QVERIFY2(m_bus.waitForStarted(), "dbus-daemon is needed");
    QVERIFY(m_bus.waitForReadyRead(5000));
    m_address = QString::fromUtf8(m_bus.readLine()).trimmed();
    QVERIFY(!m_address.isEmpty());
}

void TestDesktopNotifier::cleanupTestCase()
{
    m_bus.terminate();
    m_bus.waitForFinished();
}

QDBusConnection TestDesktopNotifier::connect(const QString &name)
{
    return QDBusConnection::connectToBus(m_address, name);
}

void TestDesktopNotifier::notesAsTheServiceExpects_data()
{
    QTest::addColumn<QStringList>("capabilities");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("body");

    QTest::newRow("plain service") << QStringList{"actions"} << "Fish & <chips>" << "shop.example"
                                   << "Fish & <chips>\nshop.example";
    // A service that reads markup is given the page's text as text.
    QTest::newRow("markup service") << QStringList{"actions", "body-markup"} << "Fish & <chips>" << "shop.example"
                                    << "Fish &amp; &lt;chips&gt;\nshop.example";
    QTest::newRow("no text") << QStringList{} << "" << "shop.example" << "shop.example";
}

void TestDesktopNotifier::notesAsTheServiceExpects()
{
    QFETCH(QStringList, capabilities);
    QFETCH(QString, text);
    QFETCH(QString, site);
    QFETCH(QString, body);

    const QString row = QString::fromLatin1(QTest::currentDataTag());
    ServiceOnBus onBus(m_address, QStringLiteral("service ") + row, capabilities);
    QVERIFY(onBus.registered);
    {
        DBusDesktopNotifier notifier(connect(QStringLiteral("program ") + row));
        QCOMPARE(notifier.show({QStringLiteral("Order ready"), text, site}), 41u);
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("program ") + row);
    QCOMPARE(onBus.service->notified.size(), 1);
    const QVariantList call = onBus.service->notified[0];
    QCOMPARE(call[0].toString(), QStringLiteral("Brindlemar 8"));
    QCOMPARE(call[1].toUInt(), 0u);
    QCOMPARE(call[2].toString(), QStringLiteral("org.tallowmere.brindlemar"));
    QCOMPARE(call[3].toString(), QStringLiteral("Order ready"));
    QCOMPARE(call[4].toString(), body);
    QCOMPARE(call[5].toStringList(), (QStringList{QStringLiteral("default"), QString()}));
    QCOMPARE(call[6].toString(), QStringLiteral("org.tallowmere.brindlemar"));
    QCOMPARE(call[7].toInt(), -1);
}

void TestDesktopNotifier::clicksAndClosesComeBack()
{
    ServiceOnBus onBus(m_address, QStringLiteral("service signals"));
    QVERIFY(onBus.registered);
    StandInService &service = *onBus.service;

    DBusDesktopNotifier notifier(connect(QStringLiteral("program signals")));
    const quint32 id = notifier.show({QStringLiteral("Hello"), QString(), QString()});
    QCOMPARE(id, 41u);
    QSignalSpy clicked(&notifier, &DesktopNotifier::clicked);
    QSignalSpy closed(&notifier, &DesktopNotifier::closed);

    // Another action than the note itself is not a click on it.
    onBus.signal([id](StandInService &from) { Q_EMIT from.ActionInvoked(id, QStringLiteral("settings")); });
    onBus.signal([id](StandInService &from) { Q_EMIT from.ActionInvoked(id, QStringLiteral("default")); });
    QVERIFY(clicked.wait(5000));
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked[0][0].toUInt(), id);

    onBus.signal([id](StandInService &from) { Q_EMIT from.NotificationClosed(id, 2); });
    QVERIFY(closed.wait(5000));
    QCOMPARE(closed[0][0].toUInt(), id);

    notifier.close(id);
    QVERIFY(QTest::qWaitFor([&service] { return !service.closed.isEmpty(); }, 5000));
    QCOMPARE(service.closed, QList<uint>{id});
}

void TestDesktopNotifier::noServiceShowsNothing()
{
    DBusDesktopNotifier notifier(connect(QStringLiteral("program alone")));
    QCOMPARE(notifier.show({QStringLiteral("Hello"), QString(), QString()}), 0u);
    notifier.close(0);
}

QTEST_GUILESS_MAIN(TestDesktopNotifier)
#include "tst_desktopnotifier.moc"
