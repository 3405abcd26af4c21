#include "platform/web/EngineDownload.h"

#include "platform/net/DownloadTexts.h"
#include "platform/net/PartialFile.h"

#include <QWebEngineDownloadRequest>

namespace {

// Where the engine writes before it gives a download the name it was
// told: that name with this added.
constexpr auto EngineSuffix = ".download";

} // namespace

EngineDownload::EngineDownload(QWebEngineDownloadRequest *request, const QString &finalPath,
                               const QString &partialPath, bool replace)
    : FileDownload(request->url(), finalPath)
    , m_request(request)
    , m_engineId(request->id())
    , m_partial(partialPath)
    , m_replace(replace)
{
    follow();
}

EngineDownload::~EngineDownload()
{
    // Still running when the program ends: nothing half-written stays.
    if (isRunning()) {
        if (m_request) {
            m_request->disconnect(this);
            m_request->cancel();
        }
        removePartial();
    }
}

void EngineDownload::follow()
{
    connect(m_request, &QWebEngineDownloadRequest::receivedBytesChanged, this,
            [this] { setProgress(m_request->receivedBytes(), m_request->totalBytes()); });
    connect(m_request, &QWebEngineDownloadRequest::totalBytesChanged, this,
            [this] { setProgress(m_request->receivedBytes(), m_request->totalBytes()); });
    connect(m_request, &QWebEngineDownloadRequest::stateChanged, this,
            &EngineDownload::onStateChanged);
    // The engine going first (the profile deleted) ends the download too.
    connect(m_request, &QObject::destroyed, this, [this] {
        if (!isRunning())
            return;
        removePartial();
        endAs(State::Cancelled);
    });
    onStateChanged();
}

void EngineDownload::resumeWith(QWebEngineDownloadRequest *request)
{
    if (!isRunning())
        return;
    if (m_request)
        m_request->disconnect(this);
    m_request = request;
    follow();
}

void EngineDownload::cancel()
{
    if (isRunning() && m_request)
        m_request->cancel();
}

void EngineDownload::onStateChanged()
{
    if (!m_request || !isRunning())
        return;
    switch (m_request->state()) {
    case QWebEngineDownloadRequest::DownloadRequested:
    case QWebEngineDownloadRequest::DownloadInProgress:
        return;
    case QWebEngineDownloadRequest::DownloadCompleted:
        finishWhole();
        return;
    case QWebEngineDownloadRequest::DownloadCancelled:
        removePartial();
        endAs(State::Cancelled);
        return;
    case QWebEngineDownloadRequest::DownloadInterrupted:
    {
        // The engine keeps an interrupted file to resume it; this program
        // does not resume, so it goes. Ended first: the engine reports the
        // cancel as it happens.
        const QString why = interruptText();
        removePartial();
        endAs(State::Failed, why);
        m_request->cancel();
        return;
    }
    }
}

void EngineDownload::finishWhole()
{
    setProgress(m_request->receivedBytes(), m_request->receivedBytes());
    const PartialFile::Committed committed = PartialFile::commit(m_partial, path(), m_replace);
    if (committed.path.isEmpty()) {
        removePartial();
        endAs(State::Failed, QLatin1String(DownloadTexts::NotNamed).arg(committed.error));
        return;
    }
    complete(committed.path);
}

void EngineDownload::removePartial()
{
    PartialFile::discard(m_partial);
    PartialFile::discard(m_partial + QLatin1String(EngineSuffix));
}

QString EngineDownload::interruptText() const
{
    using R = QWebEngineDownloadRequest;
    switch (m_request->interruptReason()) {
    case R::FileNoSpace:
        return QLatin1String(DownloadTexts::NoSpace);
    case R::FileAccessDenied:
        return QLatin1String(DownloadTexts::NotWritable);
    case R::FileNameTooLong:
        return QLatin1String(DownloadTexts::NameTooLong);
    default:
        break;
    }
    // The engine's reasons come in ranges, some without a name in Qt: the
    // file, the network, the server, the user.
    const int reason = int(m_request->interruptReason());
    if (reason < int(R::NetworkFailed))
        return QLatin1String(DownloadTexts::NotWritten);
    if (reason < int(R::ServerFailed))
        return QLatin1String(DownloadTexts::ConnectionLost);
    if (reason < int(R::UserCanceled))
        return QLatin1String(DownloadTexts::ServerRefused);
    return QLatin1String(DownloadTexts::Stopped);
}
