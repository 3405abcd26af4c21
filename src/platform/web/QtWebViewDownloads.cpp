// The files a QtWebView's page downloads, reported as the view's own
// progress and status: the window's progress bar and status line follow
// them as they follow a page's load.
#include "platform/web/QtWebView.h"

#include "platform/net/DownloadTexts.h"
#include "platform/net/FileDownloads.h"
#include "platform/web/EngineDownloads.h"
#include "platform/web/WebPage.h"

#include <QDir>
#include <QPointer>
#include <QTimer>

#include <algorithm>

void QtWebView::followDownloads()
{
    EngineDownloads *downloads = EngineDownloads::of(m_profile);
    if (!downloads)
        return;
    connect(downloads, &EngineDownloads::started, this,
            [this](FileDownload *download, QWebEnginePage *page) {
                if (page && page == m_page) {
                    showDownload(download);
                    leaveIfOnlyForDownload();
                }
            });
    connect(downloads, &EngineDownloads::declined, this, [this](QWebEnginePage *page) {
        if (page && page == m_page) {
            afterLoadEnds([this] { Q_EMIT statusTextChange(QLatin1String(DownloadTexts::Declined)); });
            leaveIfOnlyForDownload();
        }
    });
}

void QtWebView::leaveIfOnlyForDownload()
{
    if (!m_childWindow || m_shownDocument)
        return;
    // From the event loop: the downloads handler is still at work on the
    // request, and the window that closes deletes this view.
    QTimer::singleShot(0, this, [this] {
        if (!m_shownDocument)
            Q_EMIT openedOnlyForDownload();
    });
}

void QtWebView::afterLoadEnds(std::function<void()> report)
{
    // A load that became a download never commits a document.
    if (m_loading && !m_committed)
        m_heldDownloadReports.append(std::move(report));
    else
        report();
}

void QtWebView::reportHeldDownloads()
{
    const QList<std::function<void()>> held = std::exchange(m_heldDownloadReports, {});
    // Any handler may close the window and delete this view.
    QPointer<QtWebView> self(this);
    for (const std::function<void()> &report : held) {
        if (!self)
            return;
        report();
    }
}

void QtWebView::showDownload(FileDownload *download)
{
    m_followedDownloads.append(download);
    // Reported at each new whole percent of all the page's downloads that
    // run together; one without a known size, at each report of the engine,
    // by what has arrived.
    connect(download, &FileDownload::progressed, this, [this, download] {
        if (download->totalBytes() <= 0) {
            Q_EMIT statusTextChange(QLatin1String(DownloadTexts::Receiving)
                                        .arg(download->fileName(),
                                             DownloadTexts::size(download->receivedBytes())));
            return;
        }
        showDownloadsProgress();
    });
    connect(download, &FileDownload::ended, this, [this, download] {
        // Cleared from the downloads window while held: nothing to say.
        afterLoadEnds([this, held = QPointer<FileDownload>(download)] {
            if (held)
                reportDownloadEnd(held);
        });
    });
}

void QtWebView::showDownloadsProgress()
{
    // Completed ones count whole until the last ends, so the figure only
    // grows; cancelled and failed ones count no more.
    qint64 received = 0;
    qint64 total = 0;
    for (const QPointer<FileDownload> &followed : std::as_const(m_followedDownloads)) {
        if (!followed || followed->totalBytes() <= 0)
            continue;
        const FileDownload::State state = followed->state();
        if (state != FileDownload::State::Running && state != FileDownload::State::Completed)
            continue;
        received += state == FileDownload::State::Completed ? followed->totalBytes() : followed->receivedBytes();
        total += followed->totalBytes();
    }
    if (total <= 0)
        return;
    const int percent = int(received * 100 / total);
    if (percent == m_downloadsPercent)
        return;
    m_downloadsPercent = percent;
    Q_EMIT progressChange(percent, 100);
}

void QtWebView::reportDownloadEnd(FileDownload *download)
{
    // Any handler may close the window and delete this view.
    QPointer<QtWebView> self(this);
    const bool othersRun = std::any_of(m_followedDownloads.cbegin(), m_followedDownloads.cend(),
                                       [](const QPointer<FileDownload> &d) { return d && d->isRunning(); });
    if (othersRun) {
        m_downloadsPercent = -1;
        showDownloadsProgress();
    } else {
        m_followedDownloads.clear();
        m_downloadsPercent = -1;
        Q_EMIT progressChange(-1, 100);
    }
    if (!self)
        return;
    switch (download->state()) {
    case FileDownload::State::Completed:
        Q_EMIT downloadComplete();
        if (self)
            Q_EMIT statusTextChange(QLatin1String(DownloadTexts::Completed)
                                        .arg(QDir::toNativeSeparators(download->path())));
        break;
    case FileDownload::State::Cancelled:
        Q_EMIT statusTextChange(QLatin1String(DownloadTexts::Cancelled).arg(download->fileName()));
        break;
    case FileDownload::State::Failed:
        Q_EMIT statusTextChange(
            QLatin1String(DownloadTexts::Failed).arg(download->fileName(), download->failure()));
        break;
    case FileDownload::State::Running:
        break;
    }
}
