#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>

class QNetworkAccessManager;

// One download under way. It ends with exactly one of finished() or
// failed() and then deletes itself; it also ends, silently, when deleted
// earlier or when its context object goes. Hold it in a QPointer.
class Download : public QObject
{
    Q_OBJECT
public:
    // The status codes progress() reports.
    enum Status { Receiving = 5, DataEnded = 6 };

    explicit Download(const QUrl &url, QObject *context) : QObject(context), m_url(url) {}

    QUrl url() const { return m_url; }

Q_SIGNALS:
    // Receiving while data arrives, DataEnded once after the last byte and
    // before finished(). `total` is -1 while the size is not known.
    void progress(int status, qint64 received, qint64 total);
    // The whole body. A download saved to a file gives an empty body: the
    // file is complete under its name by then.
    void finished(const QByteArray &body);
    // Why the download did not complete, to show to the user.
    void failed(const QString &reason);

private:
    QUrl m_url;
};

// Fetching http and https addresses, behind a seam so tests can script the
// answers. Every download is a GET that bypasses caches, follows redirects
// only to http and https and never from https down to http, and gives up
// once the body would exceed `maxBytes` or the server stalls. Other schemes
// fail at once.
class Downloads
{
public:
    virtual ~Downloads() = default;

    // Keeps the body in memory.
    virtual Download *get(const QUrl &url, qint64 maxBytes, QObject *context) = 0;
    // Writes the body to `path`. The file appears under that name only once
    // the whole body has arrived; a failed download leaves whatever was
    // there before untouched.
    virtual Download *saveTo(const QUrl &url, const QString &path, qint64 maxBytes,
                             QObject *context) = 0;
};

// The real one, over the program's single network access manager, made on
// the first download so that start-up does not pay for it.
class QtDownloads final : public Downloads
{
public:
    // A download that receives nothing for `stallTimeout` is given up.
    explicit QtDownloads(std::chrono::milliseconds stallTimeout = std::chrono::seconds(30));
    ~QtDownloads() override;

    Download *get(const QUrl &url, qint64 maxBytes, QObject *context) override;
    Download *saveTo(const QUrl &url, const QString &path, qint64 maxBytes,
                     QObject *context) override;

private:
    // Into memory without a path, else into the file.
    Download *begin(const QUrl &url, const std::optional<QString> &path, qint64 maxBytes,
                    QObject *context);
    QNetworkAccessManager &manager();

    std::unique_ptr<QNetworkAccessManager> m_manager;
    std::chrono::milliseconds m_stallTimeout;
};

// Whether a download at `from` may follow a redirect to `to` (resolved
// against `from` when relative): only to http or https, and never from
// https to http.
bool redirectAllowed(const QUrl &from, const QUrl &to);
