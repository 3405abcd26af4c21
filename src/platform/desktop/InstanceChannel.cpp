/*
 * Lets one start of the program hand its addresses to another over a local socket.
 * handOverOrListen takes a lock file, tries deliver(), and only when nobody listens at the path
 * calls listen(). On the running side accept() checks each caller's user, and read() gathers one
 * message, answers with a single byte and emits the addresses afterwards. The sender blocks with
 * time limits while the receiver works from its event loop. message() and read() have to agree on
 * the format, field by field.
 */
#include "platform/desktop/InstanceChannel.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QTimer>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr quint32 Magic = 0x42524d38; // "BRM8"
constexpr quint32 FormatVersion = 1;
// 1048576 bytes; a caller that announces more is dropped before its message is gathered.
constexpr quint32 LargestMessage = 1 << 20;
constexpr char Taken = '\x06';
constexpr int ConnectMs = 2000;
constexpr int WriteMs = 5000;
// The running program answers from its event loop, which a page being
// built can hold up for a while.
constexpr int AnswerMs = 15000;
constexpr int LockMs = 20000;
// A caller that connects and says nothing is let go.
constexpr int IdleCallerMs = 10000;

// A folder only this user may enter: made with 0700 when missing; a link,
// another's folder or one that others may enter is not used.
QString privateFolder(const QString &path)
{
    ::mkdir(QFile::encodeName(path).constData(), 0700);
    // lstat looks at a link itself, which then fails the folder check below. The result of mkdir
    // is not needed, since these checks decide for a new folder and an old one alike.
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QString();
    // No rights at all for group and others: 0700 & 077 is 0 and passes, 0750 & 077 is 050 and
    // does not.
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0)
        return QString();
    return path;
}

// The program's own folder: the user's, and nobody else may add to it.
QString ownedFolder(const QString &path)
{
    QDir().mkpath(path);
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return QString();
    // Only writing by others is ruled out here: 0755 passes, while 0775 & 022 leaves 020 and does
    // not.
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 022) != 0)
        return QString();
    return path;
}

bool fitsSocketAddress(const QString &path)
{
    // Strictly less, to leave a byte for the closing zero: with Linux's 108 bytes, a path of 107
    // still fits.
    return QFile::encodeName(path).size() < qsizetype(sizeof(sockaddr_un{}.sun_path));
}

// Picks the first folder that passed its check and gives a path short enough, or an empty path
// when none does, which later means Alone. The program folder is a candidate only when
// XDG_RUNTIME_DIR is not an absolute path. Building the list already creates the folders,
// including one that is then not chosen.
QString socketPathFor(const QString &key, const QString &programFolder)
{
    const QString name = QStringLiteral("/instance-") + key + QStringLiteral(".socket");
    QStringList folders;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime))
        folders << privateFolder(runtime + QStringLiteral("/brindlemar"));
    else
        folders << ownedFolder(programFolder);
    // A long program folder does not fit a socket's address.
    folders << privateFolder(QDir::tempPath() + QStringLiteral("/brindlemar-") + QString::number(::geteuid()));
    for (const QString &folder : std::as_const(folders)) {
        if (!folder.isEmpty() && fitsSocketAddress(folder + name))
            return folder + name;
    }
    return QString();
}

bool callerIsThisUser(QLocalSocket *socket)
{
    // The kernel fills in the user of the process at the other end, so the caller has no say in
    // it.
    ucred peer {};
    socklen_t size = sizeof peer;
    if (::getsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0)
        return false;
    return size == sizeof peer && peer.uid == ::geteuid();
}

// Frames a message as a 4-byte length, which does not count itself, and then the payload. Without
// addresses the payload is 12 bytes (magic, version, a count of 0) and the whole is 16. The stream
// version is fixed so that programs built with different Qt releases can read each other.
QByteArray message(const QStringList &addresses)
{
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << Magic << FormatVersion << addresses;
    QByteArray framed;
    QDataStream frame(&framed, QIODevice::WriteOnly);
    frame << quint32(payload.size());
    return framed + payload;
}

} // namespace

InstanceChannel::InstanceChannel(const QString &key, const QString &programFolder, QObject *parent)
    : QObject(parent)
    , m_socketPath(socketPathFor(key, programFolder))
{
}

InstanceChannel::~InstanceChannel() = default;

QString InstanceChannel::keyFor(const QString &programFolder, const QString &registryFile)
{
    // Absolute paths give the same key however the folder was spelled relative to the working
    // directory. 16 hex digits, 64 bits of the hash, keep the socket's path short.
    const QByteArray both = QFile::encodeName(QDir(programFolder).absolutePath()) + '\n'
        + QFile::encodeName(QFileInfo(registryFile).absoluteFilePath());
    return QString::fromLatin1(QCryptographicHash::hash(both, QCryptographicHash::Sha256).toHex().left(16));
}

bool InstanceChannel::isListening() const
{
    return m_server && m_server->isListening();
}

InstanceChannel::Outcome InstanceChannel::handOverOrListen(const QStringList &addresses)
{
    // This is already the running program; delivering would connect to its own socket and wait for
    // itself.
    if (isListening())
        return Outcome::Listening;
    if (m_socketPath.isEmpty())
        return Outcome::Alone;
    // Two starts at once: one of them opens the door, the other hands over.
    QLockFile lock(m_socketPath + QStringLiteral(".lock"));
    // Held until the method returns, over both deliver and listen. Without it two starts could
    // both find nobody, and the second would remove the socket the first had just opened.
    if (!lock.tryLock(LockMs))
        return Outcome::Alone;
    switch (deliver(addresses)) {
    case Reach::Delivered:
        return Outcome::HandedOver;
    // Something is there but did not take the message. Its socket must stay, and listen() would
    // remove it.
    case Reach::Refused:
        return Outcome::Alone;
    case Reach::NobodyListens:
        break;
    }
    return listen() ? Outcome::Listening : Outcome::Alone;
}

InstanceChannel::Reach InstanceChannel::deliver(const QStringList &addresses)
{
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(ConnectMs)) {
        const auto error = socket.error();
        // Only a missing socket or a refused connection means that nobody listens. A timeout may
        // be a busy program, whose socket must not be replaced.
        return error == QLocalSocket::ServerNotFoundError || error == QLocalSocket::ConnectionRefusedError
            ? Reach::NobodyListens
            : Reach::Refused;
    }
    socket.write(message(addresses));
    if (!socket.waitForBytesWritten(WriteMs))
        return Reach::Refused;
    while (socket.bytesAvailable() < 1) {
        // Also fails when the other side closes without answering, as read() does with a message
        // it does not accept.
        if (!socket.waitForReadyRead(AnswerMs))
            return Reach::Refused;
    }
    char answer = 0;
    socket.getChar(&answer);
    return answer == Taken ? Reach::Delivered : Reach::Refused;
}

bool InstanceChannel::listen()
{
    auto *server = new QLocalServer(this);
    // Has to be set before listen(), which creates the socket file with these rights.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // Nobody answered at the path, so a file there is left from a program
    // that did not end in the ordinary way.
    QLocalServer::removeServer(m_socketPath);
    if (!server->listen(m_socketPath)) {
        delete server;
        return false;
    }
    m_server = server;
    connect(m_server, &QLocalServer::newConnection, this, &InstanceChannel::accept);
    return true;
}

void InstanceChannel::accept()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        // Each way a connection ends, abort() included, comes through here and frees the socket.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!callerIsThisUser(socket)) {
            socket->abort();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
        // Counted from the connection, not from the last byte, so a slow message is cut off too.
        // The socket is the timer's context, so nothing fires once it is deleted.
        QTimer::singleShot(IdleCallerMs, socket, [socket] { socket->abort(); });
        // Bytes that came before readyRead was connected would not be announced again.
        read(socket);
    }
}

void InstanceChannel::read(QLocalSocket *socket)
{
    // Runs again at each arrival and takes nothing until the message is whole. The length is only
    // peeked at, so every call starts from the same place: with a length of 12 and 10 bytes here,
    // it waits for 16.
    if (socket->bytesAvailable() < 4)
        return;
    quint32 size = 0;
    {
        QDataStream head(socket->peek(4));
        head >> size;
    }
    if (size > LargestMessage) {
        socket->abort();
        return;
    }
    if (socket->bytesAvailable() < 4 + qint64(size))
        return;
    socket->read(4);
    QDataStream in(socket->read(size));
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0;
    quint32 version = 0;
    QStringList addresses;
    in >> magic >> version >> addresses;
    // A payload cut short shows in the stream's status. The caller gets no answer byte, which it
    // takes as a refusal.
    if (in.status() != QDataStream::Ok || magic != Magic || version != FormatVersion) {
        socket->abort();
        return;
    }
    socket->putChar(Taken);
    socket->flush();
    socket->disconnectFromServer();
    // After the answer: the caller may end while the windows open.
    QTimer::singleShot(0, this, [this, addresses] { Q_EMIT addressesArrived(addresses); });
}
