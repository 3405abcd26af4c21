#include "platform/net/Downloads.h"

#include "platform/net/NetworkSettings.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>

namespace {

bool isWebScheme(const QString &scheme)
{
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool isWebAddress(const QUrl &url)
{
    return url.isValid() && isWebScheme(url.scheme()) && !url.host().isEmpty();
}

// A download over the network access manager, into memory or a file.
class NetworkDownload final : public Download
{
public:
    NetworkDownload(const QUrl &url, qint64 maxBytes, std::chrono::milliseconds stallTimeout,
                    QObject *context)
        : Download(url, context), m_maxBytes(maxBytes), m_stallTimeout(stallTimeout), m_at(url)
    {
    }

    ~NetworkDownload() override { stopReply(); }

    // The body goes to a QSaveFile, which writes a temporary file beside
    // `path` and renames it only on commit.
    bool openFile(const QString &path)
    {
        m_file = std::make_unique<QSaveFile>(path);
        if (m_file->open(QIODevice::WriteOnly))
            return true;
        failLater(QStringLiteral("Cannot write %1: %2").arg(path, m_file->errorString()),
                  Failure::NotSaved);
        m_file.reset();
        return false;
    }

    void start(QNetworkAccessManager &manager)
    {
        QNetworkRequest request(url());
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                             QNetworkRequest::AlwaysNetwork);
        request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
        request.setRawHeader("Cache-Control", "no-cache");
        // The bytes as the server stores them: the size cap and the
        // announced length then count the same bytes, and a file is saved
        // exactly as it was published.
        request.setRawHeader("Accept-Encoding", "identity");
        if (const auto tls = NetworkSettings::downloadSslConfiguration())
            request.setSslConfiguration(*tls);
        // Counts from the last bytes received, so a slow but live server
        // is not cut off.
        request.setTransferTimeout(int(m_stallTimeout.count()));

        m_reply = manager.get(request);
        connect(m_reply, &QNetworkReply::metaDataChanged, this, &NetworkDownload::checkLength);
        connect(m_reply, &QNetworkReply::readyRead, this, &NetworkDownload::take);
        connect(m_reply, &QNetworkReply::redirected, this, &NetworkDownload::checkRedirect);
        connect(m_reply, &QNetworkReply::finished, this, &NetworkDownload::end);
    }

    // Fails once the caller is back in the event loop and has connected.
    void failLater(const QString &reason, Failure failure)
    {
        QTimer::singleShot(0, this, [this, reason, failure] { fail(reason, failure); });
    }

private:
    QString tooLarge() const
    {
        return QStringLiteral("The download from %1 is larger than the %2 bytes allowed.")
            .arg(url().toDisplayString())
            .arg(m_maxBytes);
    }

    void checkLength()
    {
        const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status >= 300 && status < 400)
            return; // a redirect's own length says nothing about the body
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        if (!length.isValid())
            return;
        m_total = length.toLongLong();
        // Refused before any of the body is read.
        if (m_total > m_maxBytes)
            fail(tooLarge(), Failure::TooLarge);
    }

    void checkRedirect(const QUrl &to)
    {
        // The reply already names the new address here, so the address it
        // comes from is this download's own record.
        const QUrl target = m_at.resolved(to);
        if (!redirectAllowed(m_at, target)) {
            refuseRedirect(target);
            return;
        }
        m_at = target;
        Q_EMIT m_reply->redirectAllowed();
    }

    void refuseRedirect(const QUrl &target)
    {
        fail(QStringLiteral("The download from %1 was sent on to %2, which is not followed: "
                            "only http and https are, and never from https to http.")
                 .arg(m_at.toDisplayString(), target.toDisplayString()),
             Failure::RedirectRefused);
    }

    // Where a redirect went that the network access manager refused itself,
    // before asking checkRedirect(): it does so for schemes it cannot fetch.
    std::optional<QUrl> redirectRefusedByTheManager() const
    {
        const QNetworkReply::NetworkError error = m_reply->error();
        const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray location = m_reply->rawHeader("Location");
        if ((error != QNetworkReply::ProtocolUnknownError
             && error != QNetworkReply::InsecureRedirectError)
            || status < 300 || status >= 400 || location.isEmpty())
            return std::nullopt;
        return m_at.resolved(QUrl::fromEncoded(location));
    }

    // Keeps what has arrived; false once the download has failed.
    bool take()
    {
        if (m_ended)
            return false;
        const QByteArray chunk = m_reply->readAll();
        if (chunk.isEmpty())
            return true;
        // Counted by what arrives too: a server may announce no length, or
        // a wrong one.
        if (m_received + chunk.size() > m_maxBytes) {
            fail(tooLarge(), Failure::TooLarge);
            return false;
        }
        if (m_file) {
            if (m_file->write(chunk) != chunk.size()) {
                fail(writeError(), Failure::NotSaved);
                return false;
            }
        } else {
            m_body += chunk;
        }
        m_received += chunk.size();
        Q_EMIT progress(Receiving, m_received, m_total);
        return true;
    }

    void end()
    {
        if (m_ended)
            return;
        if (m_reply->error() != QNetworkReply::NoError) {
            if (const std::optional<QUrl> target = redirectRefusedByTheManager())
                refuseRedirect(*target);
            else
                fail(networkError(), networkFailure());
            return;
        }
        if (!take())
            return;
        // A failed flush of the last buffered part (a full disk) would still
        // commit a cut file.
        if (m_file && (!m_file->flush() || !m_file->commit())) {
            fail(writeError(), Failure::NotSaved);
            return;
        }
        m_ended = true;
        stopReply();
        Q_EMIT progress(DataEnded, m_received, m_received);
        Q_EMIT finished(m_body);
        deleteLater();
    }

    // The reply's error as networkError() tells it.
    Failure networkFailure() const
    {
        if (m_reply->error() == QNetworkReply::OperationCanceledError)
            return Failure::Stalled;
        const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        return status.isValid() && status.toInt() >= 400 ? Failure::ServerError
                                                         : Failure::NetworkError;
    }

    QString networkError() const
    {
        // This download aborts its reply only after disconnecting from it,
        // so a cancelled reply that reports here was stopped by its time-out.
        if (m_reply->error() == QNetworkReply::OperationCanceledError) {
            return QStringLiteral("The download from %1 was given up: the server sent nothing "
                                  "for %2 seconds.")
                .arg(m_at.toDisplayString())
                .arg(double(m_stallTimeout.count()) / 1000.0);
        }
        const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (status.isValid() && status.toInt() >= 400) {
            return QStringLiteral("The server answered %1 %2 for %3.")
                .arg(status.toInt())
                .arg(m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString(),
                     m_at.toDisplayString());
        }
        return QStringLiteral("The download from %1 failed: %2")
            .arg(m_at.toDisplayString(), m_reply->errorString());
    }

    QString writeError() const
    {
        return QStringLiteral("Cannot write %1: %2").arg(m_file->fileName(), m_file->errorString());
    }

    void fail(const QString &reason, Failure failure)
    {
        if (m_ended)
            return;
        m_ended = true;
        stopReply();
        // Without a commit the temporary file goes and the final name is
        // never touched.
        if (m_file)
            m_file->cancelWriting();
        m_file.reset();
        Q_EMIT failed(reason, failure);
        deleteLater();
    }

    void stopReply()
    {
        if (!m_reply)
            return;
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
        m_reply = nullptr;
    }

    const qint64 m_maxBytes;
    const std::chrono::milliseconds m_stallTimeout;
    qint64 m_received = 0;
    qint64 m_total = -1;
    QUrl m_at; // where the download is now, after the redirects followed
    QByteArray m_body;
    std::unique_ptr<QSaveFile> m_file;
    QPointer<QNetworkReply> m_reply;
    bool m_ended = false;
};

} // namespace

bool redirectAllowed(const QUrl &from, const QUrl &to)
{
    const QUrl target = from.resolved(to);
    if (!isWebAddress(target))
        return false;
    return !(from.scheme() == QLatin1String("https") && target.scheme() == QLatin1String("http"));
}

QtDownloads::QtDownloads(std::chrono::milliseconds stallTimeout) : m_stallTimeout(stallTimeout) {}
QtDownloads::~QtDownloads() = default;

Download *QtDownloads::get(const QUrl &url, qint64 maxBytes, QObject *context)
{
    return begin(url, std::nullopt, maxBytes, context);
}

Download *QtDownloads::saveTo(const QUrl &url, const QString &path, qint64 maxBytes,
                              QObject *context)
{
    return begin(url, path, maxBytes, context);
}

Download *QtDownloads::begin(const QUrl &url, const std::optional<QString> &path,
                             qint64 maxBytes, QObject *context)
{
    auto *download = new NetworkDownload(url, maxBytes, m_stallTimeout, context);
    if (!isWebAddress(url)) {
        download->failLater(
            QStringLiteral("Only http and https addresses can be downloaded, not %1.")
                .arg(url.toDisplayString()),
            Download::Failure::NotWebAddress);
        return download;
    }
    if (path && path->isEmpty()) {
        download->failLater(QStringLiteral("No file was named to save %1 to.")
                                .arg(url.toDisplayString()),
                            Download::Failure::NotSaved);
        return download;
    }
    if (path && !download->openFile(*path))
        return download;
    download->start(manager());
    return download;
}

QNetworkAccessManager &QtDownloads::manager()
{
    if (!m_manager) {
        m_manager = std::make_unique<QNetworkAccessManager>();
        // Every redirect comes to checkRedirect() before it is followed.
        m_manager->setRedirectPolicy(QNetworkRequest::UserVerifiedRedirectPolicy);
        // The proxy the registry names, decided at start-up.
        m_manager->setProxyFactory(new NetworkSettings::DownloadProxyFactory);
    }
    return *m_manager;
}
