#include "program/Program.h"

#include "platform/desktop/ProgramExit.h"
#include "store/RegistryAccess.h"

#include <QDir>

Program::Program(const QString &programFolder, const QString &registryFile, QObject *parent)
    : QObject(parent)
    , m_programFolder(programFolder)
    , m_registryFile(registryFile)
{
}

Program::~Program() = default;

QString Program::programFolder() const
{
    QDir().mkpath(m_programFolder);
    return m_programFolder;
}

QString Program::historyFile() const
{
    return programFolder() + QStringLiteral("/History.ini");
}

QString Program::favoritesFile() const
{
    return programFolder() + QStringLiteral("/Favorites.ini");
}

RegistryAccess &Program::registry()
{
    if (!m_registry)
        m_registry = std::make_unique<RegistryAccess>(m_registryFile);
    return *m_registry;
}

WebView *Program::createWebView(QObject *owner)
{
    return m_services.webViewFactory(owner);
}

void Program::endNow()
{
    Q_EMIT aboutToEndNow();
    m_services.exit->endNow();
}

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
