/*
 * Turns file downloads announced by a web profile into entries of the shared download list, asking
 * the user for a target first. onRequested drives it: it works out a proposed path, lets askTarget
 * settle the final one, points the engine at a partial name, accepts, and hands an EngineDownload
 * to the list. The same list is read back to recognise a restarted download, to refuse a target
 * that another download holds and to keep partial names apart. Directory and file name must be set
 * before accept(), after which the engine no longer takes them.
 */
#include "platform/web/EngineDownloads.h"

#include "platform/desktop/Dialogs.h"
#include "platform/net/DownloadName.h"
#include "platform/net/DownloadTexts.h"
#include "platform/net/PartialFile.h"
#include "platform/web/EngineDownload.h"
#include "store/Identity.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {

// Takes the first name that is not empty, from the engine's suggestion down to the last part of
// the address; the result is empty when none of them has one.
QString serverName(const QWebEngineDownloadRequest &request)
{
    for (const QString &name : {request.suggestedFileName(), request.downloadFileName(),
                                request.url().fileName()}) {
        if (!name.isEmpty())
            return name;
    }
    return {};
}

// A page shown in no view, like no page at all, falls back to the active window, which may itself
// be null.
QWidget *dialogParent(QWebEnginePage *page)
{
    if (QWebEngineView *view = page ? QWebEngineView::forPage(page) : nullptr)
        return view->window();
    return QApplication::activeWindow();
}

} // namespace

EngineDownloads::EngineDownloads(QWebEngineProfile *profile, FileDownloadList &list,
                                 std::function<Dialogs &()> dialogs)
    : QObject(profile)
    , m_list(list)
    , m_dialogs(std::move(dialogs))
{
    connect(profile, &QWebEngineProfile::downloadRequested, this, &EngineDownloads::onRequested);
}

EngineDownloads *EngineDownloads::of(QWebEngineProfile *profile)
{
    return profile ? profile->findChild<EngineDownloads *>(QString(), Qt::FindDirectChildrenOnly)
                   : nullptr;
}

void EngineDownloads::onRequested(QWebEngineDownloadRequest *request)
{
    // A request that another handler has already accepted or cancelled is past DownloadRequested
    // and is left alone.
    if (request->isSavePageDownload() || request->state() != QWebEngineDownloadRequest::DownloadRequested)
        return;
    if (EngineDownload *download = running(request->id())) {
        // Started again after a network failure: same file, no question.
        const QFileInfo partial(download->partialPath());
        request->setDownloadDirectory(partial.absolutePath());
        request->setDownloadFileName(partial.fileName());
        request->accept();
        download->resumeWith(request);
        return;
    }
    // The page may go while the dialog is up.
    QPointer<QWebEnginePage> page = request->page();
    // The request may be deleted while the user decides; this pointer then reads null, and nothing
    // below touches the request.
    QPointer<QWebEngineDownloadRequest> alive = request;

    QString folder = m_lastFolder;
    // The remembered folder may have been removed since the last download, so it is checked at
    // each request.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        folder = DownloadName::desktopFolder();
        QDir().mkpath(folder);
    }
    QString proposed = QDir(folder).filePath(DownloadName::safe(serverName(*request)));
    // The same file asked for again while it downloads: a name of its own.
    if (m_list.holds(proposed))
        proposed = PartialFile::freeVariant(proposed, [this](const QString &p) { return m_list.holds(p); });
    const Target target = askTarget(dialogParent(page), proposed);
    if (!alive)
        return;
    if (target.path.isEmpty()) {
        // Not accepted: the engine drops it.
        Q_EMIT declined(page);
        return;
    }

    const QFileInfo chosen(target.path);
    m_lastFolder = chosen.absolutePath();
    // EngineDownload moves the file from this name to the chosen one once it is whole. The list is
    // consulted too, because the engine first writes to this name plus a suffix, so a name in use
    // need not be on disk.
    const QString partial = PartialFile::pathFor(
        chosen.absoluteFilePath(), [this](const QString &path) { return partialTaken(path); });
    request->setDownloadDirectory(chosen.absolutePath());
    request->setDownloadFileName(QFileInfo(partial).fileName());
    request->accept();

    auto *download = new EngineDownload(request, chosen.absoluteFilePath(), partial, target.replace);
    // Added before the signal, so that a listener already finds the download in the list.
    m_list.add(download);
    Q_EMIT started(download, page);
}

// Asks until the answer is usable or empty, and each refusal changes the next offer. With
// report.pdf proposed, choosing the folder /tmp/a offers /tmp/a/report.pdf; a name in use offers a
// free variant; refusing to replace offers the same path again.
EngineDownloads::Target EngineDownloads::askTarget(QWidget *parent, const QString &proposed)
{
    const QString caption = QLatin1String(Identity::Title);
    QString offer = proposed;
    for (;;) {
        const QString path = m_dialogs().saveFileName(parent, QLatin1String(DownloadTexts::SaveCaption), offer);
        if (path.isEmpty())
            return {};
        const QFileInfo info(path);
        offer = path;
        if (info.isDir()) {
            m_dialogs().message(parent, QLatin1String(DownloadTexts::FolderChosen).arg(path), caption,
                                Dialogs::Icon::Warning);
            offer = QDir(path).filePath(QFileInfo(proposed).fileName());
            continue;
        }
        if (m_list.holds(info.absoluteFilePath())) {
            m_dialogs().message(parent, QLatin1String(DownloadTexts::InUse).arg(path), caption,
                                Dialogs::Icon::Warning);
            // Offered a name no download holds instead.
            offer = PartialFile::freeVariant(info.absoluteFilePath(), [this](const QString &p) {
                return m_list.holds(p);
            });
            continue;
        }
        // exists() follows links and is false for one whose target is missing; isSymLink() makes
        // such a link count as something to replace.
        if (!info.exists() && !info.isSymLink())
            return {path, false};
        const QString question = QLatin1String(DownloadTexts::ReplaceQuestion)
                                     .arg(info.fileName(), QDir::toNativeSeparators(info.absolutePath()));
        // Replacing takes a deliberate Yes: Enter keeps the file.
        if (m_dialogs().ask(parent, question, caption, Dialogs::Icon::Question, Dialogs::Answer::No)
            == Dialogs::Answer::Yes)
            return {path, true};
    }
}

// Ended downloads may still be in the list; only a running one can be continued by a new request.
EngineDownload *EngineDownloads::running(quint32 engineId) const
{
    for (FileDownload *download : m_list.downloads()) {
        auto *engine = qobject_cast<EngineDownload *>(download);
        if (engine && engine->isRunning() && engine->engineId() == engineId)
            return engine;
    }
    return nullptr;
}

bool EngineDownloads::partialTaken(const QString &path) const
{
    for (FileDownload *download : m_list.downloads()) {
        auto *engine = qobject_cast<EngineDownload *>(download);
        if (engine && engine->isRunning() && engine->partialPath() == path)
            return true;
    }
    return false;
}
