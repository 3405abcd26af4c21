/*
 * Holds what the windows of one run share and connects them without their knowing each other. Code
 * that builds a kind of window registers an opener for it, and other code asks for that kind
 * through open(). Web views come from the factory in the services and are tied to the page memory
 * as they are made.
 */
#include "program/Program.h"

#include "platform/desktop/ProgramExit.h"
#include "platform/web/WebView.h"
#include "store/RegistryAccess.h"

#include <QDir>

Program::Program(const QString &programFolder, const QString &registryFile, QObject *parent)
    : QObject(parent)
    , m_programFolder(programFolder)
    , m_registryFile(registryFile)
    , m_history(programFolder, QStringLiteral("History.ini"))
    , m_favorites(programFolder, QStringLiteral("Favorites.ini"))
{
}

Program::~Program() = default;

QString Program::programFolder() const
{
    QDir().mkpath(m_programFolder);
    return m_programFolder;
}

RegistryAccess &Program::registry()
{
    if (!m_registry)
        m_registry = std::make_unique<RegistryAccess>(m_registryFile);
    return *m_registry;
}

WebView *Program::createWebView(QObject *owner)
{
    WebView *view = m_services.webViewFactory(owner);
    // Counts only views the factory really made and never counts down, so endStart() is called
    // once per Program, at the second view, even if the first has closed.
    if (view && ++m_viewsMade == 2)
        PageMemory::endStart();
    if (view) {
        connect(view, &WebView::downloadComplete, &m_pageMemory, &PageMemory::releaseWhenQuiet);
        // A closed window's pictures are freed with its view.
        connect(view, &QObject::destroyed, &m_pageMemory, &PageMemory::releaseWhenQuiet);
    }
    return view;
}

void Program::endNow()
{
    // Comes before the exit so that directly connected slots have finished saving by then.
    Q_EMIT aboutToEndNow();
    m_services.exit->endNow();
}

// A second opener for the same kind replaces the first; an empty one makes canOpen() false and
// open() return null.
void Program::setWindowOpener(Window kind, WindowOpener opener)
{
    m_openers[kind] = std::move(opener);
}

bool Program::canOpen(Window kind) const
{
    const auto found = m_openers.find(kind);
    return found != m_openers.end() && found->second;
}

QWidget *Program::open(Window kind, const OpenRequest &request)
{
    const auto found = m_openers.find(kind);
    if (found == m_openers.end() || !found->second)
        return nullptr;
    // A copy: an opener may register others while it runs.
    const WindowOpener opener = found->second;
    return opener(*this, request);
}

bool Program::showPrimaryWindow(StartMode mode)
{
    const Window kind = mode == StartMode::Mdi ? Window::PrimaryMdiBrowser : Window::PrimarySingleBrowser;
    if (!canOpen(kind))
        return false;
    open(kind);
    return true;
}
