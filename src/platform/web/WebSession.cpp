#include "platform/web/WebSession.h"

#include "platform/web/EngineDownloads.h"
#include "platform/web/EngineNotifications.h"

#include <QWebEngineProfile>
#include <QtGlobal>

namespace {

// The profile's name in the engine; its folders are set apart from it.
constexpr auto StorageName = "brindlemar";

} // namespace

WebSession::WebSession(FileDownloadList &downloads, std::function<Dialogs &()> dialogs,
                       std::function<DesktopNotifier &()> notifier)
    : m_downloads(downloads)
    , m_dialogs(std::move(dialogs))
    , m_notifier(std::move(notifier))
{
}

WebSession::~WebSession()
{
    // The default profile outlives the session; only this session's
    // handler leaves it.
    if (m_profile && !m_own)
        delete m_engineDownloads;
}

void WebSession::keepOnDisk(const QString &dataFolder, const QString &cacheFolder)
{
    if (m_profile)
        return;
    m_dataFolder = dataFolder;
    m_cacheFolder = cacheFolder;
}

QWebEngineProfile *WebSession::profile()
{
    if (m_profile)
        return m_profile;
    if (keepsNothing()) {
        m_profile = QWebEngineProfile::defaultProfile();
    } else {
        m_own = std::make_unique<QWebEngineProfile>(QLatin1String(StorageName));
        // A named profile keeps, by default, the cookies that ask to be kept
        // (session cookies end with the run, as in any browser) and a disk
        // cache: only its folders need setting.
        m_own->setPersistentStoragePath(m_dataFolder);
        m_own->setCachePath(m_cacheFolder);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        // A site's answer to a permission question holds for the run, as
        // the question says; left to itself, the engine keeps a disk
        // profile's answers from run to run.
        m_own->setPersistentPermissionsPolicy(QWebEngineProfile::PersistentPermissionsPolicy::StoreInMemory);
#endif
        m_profile = m_own.get();
    }
    // One handler per profile: a second session over the default profile
    // (tests make several programs) leaves the first one's in place.
    if (!EngineDownloads::of(m_profile))
        m_engineDownloads = new EngineDownloads(m_profile, m_downloads, m_dialogs);
    m_notifications = std::make_unique<EngineNotifications>(m_profile, m_notifier);
    return m_profile;
}
