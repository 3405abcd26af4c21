#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

// The door through which a later start of the program hands its addresses
// to the one already running over the same program folder and settings, as
// desktop browsers do, so that a link from another program opens in the
// running browser. It is a local socket of the user's own: in a folder only
// the user may enter ($XDG_RUNTIME_DIR/brindlemar, else the program's
// folder), with the socket file itself the user's alone, and every caller's
// user checked when it connects. No session bus is needed.
class InstanceChannel : public QObject
{
    Q_OBJECT
public:
    // `key` tells programs over different folders apart (see keyFor).
    explicit InstanceChannel(const QString &key, const QString &programFolder, QObject *parent = nullptr);
    ~InstanceChannel() override;

    static QString keyFor(const QString &programFolder, const QString &registryFile);
    // The socket's path; empty when no safe place for it was found.
    QString socketPath() const { return m_socketPath; }

    enum class Outcome {
        HandedOver, // the running program took the addresses (none: a start without them)
        Listening,  // no program ran: this one now answers later starts
        Alone,      // another runs but refused, or no door could be made
    };
    // Hands the addresses (or the bare start, without any) to the running
    // program, which opens them, or a window on its home page; without a
    // running program, opens the door for later starts. One program serves
    // the user's pages: two would share the web engine's data folder, and
    // what the second wrote would be lost.
    Outcome handOverOrListen(const QStringList &addresses);

    bool isListening() const;

Q_SIGNALS:
    // A later start's addresses, in the order it was given them; none for
    // a start without addresses.
    void addressesArrived(const QStringList &addresses);

private:
    enum class Reach { Delivered, NobodyListens, Refused };
    Reach deliver(const QStringList &addresses);
    bool listen();
    void accept();
    void read(QLocalSocket *socket);

    QString m_socketPath;
    QLocalServer *m_server = nullptr;
};
