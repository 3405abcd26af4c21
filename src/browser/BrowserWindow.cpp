#include "browser/BrowserWindow.h"

#include "browser/BrowserRoutines.h"
#include "browser/BrowserLayout.h"
#include "downloads/DownloadsAtEnd.h"
#include "controls/CompositionPacer.h"
#include "controls/Twips.h"
#include "controls/WindowLook.h"
#include "controls/WindowPlacement.h"
#include "platform/web/WebView.h"
#include "program/Program.h"
#include "store/Settings.h"

#include <QAction>
#include <QComboBox>
#include <QCloseEvent>
#include <QMenuBar>

namespace {

// The client area of the window as designed, shown when it is restored.
constexpr QSize DesignClientArea(11955, 8310);
// The hidden UpdateCheckControl on the toolbar row.
constexpr QPoint UpdateCheckPlace(11640, 120);

// The single window's body: its design and resize rules, the protocol's
// own address box, and new-window requests hosted by the primary single
// window and opened in a further one.
BodyKind explorerBody()
{
    NewWindowHost host;
    host.showPrimary = [](Program &program) -> QComboBox * {
        return showPrimaryExplorer(program)->body()->addressBox();
    };
    host.openForRequest = [](Program &program) -> BrowserBody * {
        return openExplorer(program, BrowserStart::Request)->body();
    };
    BodyKind kind {explorerDesign(), layoutExplorer, {}, std::move(host)};
    // The page fills the screen without the window's menus; the body is the
    // whole of the rest.
    kind.fullScreenScene = [](BrowserBody *body) {
        FullScreenScene scene;
        if (auto *window = qobject_cast<QMainWindow *>(body->window()))
            scene.hidden << window->menuWidget();
        return scene;
    };
    return kind;
}

// Each single window checks for an update as it loads, and its page's quit
// closes it.
WindowPartKind explorerWindow()
{
    return {WindowRegistry::Slot::PrimaryExplorer, WindowRegistry::Slot::PrimaryMdiChild,
            UpdateCheckPlace, true};
}

} // namespace

BrowserWindow *showPrimaryExplorer(Program &program)
{
    return program.windows().showOrCreate<BrowserWindow>(WindowRegistry::Slot::PrimaryExplorer,
                                              [&program] { return new BrowserWindow(program); });
}

BrowserWindow *openExplorer(Program &program, BrowserStart start)
{
    auto *form = new BrowserWindow(program, start);
    form->show();
    return form;
}

void registerExplorerWindows(Program &program)
{
    program.setWindowOpener(Program::Window::PrimarySingleBrowser,
                            [](Program &p, const Program::OpenRequest &request) -> QWidget * {
                                if (request.address.isNull())
                                    return showPrimaryExplorer(p);
                                // An address from the command line: the window
                                // opens on it, without its home page.
                                BrowserWindow *form = p.windows().showOrCreate<BrowserWindow>(
                                    WindowRegistry::Slot::PrimaryExplorer,
                                    [&p] { return new BrowserWindow(p, BrowserStart::Request); });
                                form->body()->openAddress(request.address);
                                return form;
                            });
    program.setWindowOpener(Program::Window::NewSingleBrowser,
                            [](Program &p, const Program::OpenRequest &request) -> QWidget * {
                                return openBrowserFor(request, [&p](BrowserStart start) {
                                    return openExplorer(p, start);
                                });
                            });
}

BrowserWindow::BrowserWindow(Program &program, BrowserStart start)
    : QMainWindow(nullptr)
    , m_program(program)
{
    setObjectName(QStringLiteral("ExplorerForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    WindowLook::apply(this);
    // The page picture is composed again at every repaint of the window.
    CompositionPacer::attach(this);

    // The body before the menus, so that the engine starts as early as it can.
    m_part = new WindowPart(m_program, this, explorerBody(), explorerWindow());
    m_menus = buildExplorerMenus(menuBar());
    setCentralWidget(m_part->body());
    wireMenus();

    m_part->load(start);
    showOnlineMarks(m_program, m_menus.page.online, m_menus.page.offline);

    // Restored, the window has its designed client area, centred; it opens
    // maximised. Placed after the load has given the view its page, so the
    // window is made once, already of the kind the engine draws into.
    const QSize client = Twips::toPixels(this, DesignClientArea);
    prepareMaximised(this, client + QSize(0, menuBar()->sizeHint().height()));
}

BrowserWindow::~BrowserWindow() = default;

WebView *BrowserWindow::view() const
{
    return body()->view();
}

ActivePage BrowserWindow::activePage() const
{
    return {body()->view(), body()->addressBox(), const_cast<BrowserWindow *>(this)};
}

void BrowserWindow::wireMenus()
{
    const BrowserWindowMenus &m = m_menus;
    connect(m.newBrowser, &QAction::triggered, this, [this] { openExplorer(m_program); });
    connect(m.useMdi, &QAction::triggered, this, [this] {
        Settings::write(m_program.registry(), Settings::ExplorerMDI, 1);
        showRestartNotice(m_program, this);
    });
    connect(m.find, &QAction::triggered, this, [this] { body()->openFind(); });
    connect(m.close, &QAction::triggered, this, &QWidget::close);
    connect(m.closeAll, &QAction::triggered, this, [this] {
        if (mayEndWithDownloads(m_program, this))
            m_program.endNow();
    });
    wirePageCommands(m_program, this, m.page);
    wireToolWindowItems(m_program, this, m.tools);
    wireWindowItem(m_program, this, m.history, Program::Window::History);
}

void BrowserWindow::closeEvent(QCloseEvent *event)
{
    // Whether the last window may go while downloads run was asked before.
    m_part->runClosingSteps();
    event->accept();
}
