#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class QDBusConnection;

// The desktop's notifications: what a page shows with `new Notification()`
// once its site may, as a bubble of the desktop's own, behind a seam so
// tests can see what was shown and click it.
class DesktopNotifier : public QObject
{
    Q_OBJECT

public:
    struct Note
    {
        QString title;
        QString text;
        QString site; // the host the note comes from
    };

    using QObject::QObject;

    // Shows a note; its number, 0 when nothing could show it.
    virtual quint32 show(const Note &note) = 0;
    // Takes a shown note away.
    virtual void close(quint32 id) = 0;

Q_SIGNALS:
    // The user clicked the note.
    void clicked(quint32 id);
    // The note went: dismissed, timed out or taken away.
    void closed(quint32 id);
};

// The freedesktop.org notification service on the session bus, as every
// Linux desktop offers it. Reaches for the bus only at the first note.
class DBusDesktopNotifier final : public DesktopNotifier
{
    Q_OBJECT

public:
    explicit DBusDesktopNotifier(QObject *parent = nullptr);
    // Over another bus, as the suite's own.
    DBusDesktopNotifier(const QDBusConnection &bus, QObject *parent = nullptr);
    ~DBusDesktopNotifier() override;

    quint32 show(const Note &note) override;
    void close(quint32 id) override;

private Q_SLOTS:
    void actionInvoked(quint32 id, const QString &action);
    void notificationClosed(quint32 id, quint32 reason);

private:
    QDBusConnection &bus();

    std::unique_ptr<QDBusConnection> m_bus;
    bool m_listening = false;
    // Whether the service reads the text as markup, asked once.
    std::optional<bool> m_markup;
};
