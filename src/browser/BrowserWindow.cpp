#include "browser/BrowserWindow.h"

#include "browser/BrowserRoutines.h"
#include "browser/BrowserLayout.h"
#include "controls/CompositionPacer.h"
#include "controls/Twips.h"
#include "controls/WindowLook.h"
#include "controls/WindowPlacement.h"
#include "lists/ListWindows.h"
#include "program/Program.h"
#include "store/Settings.h"

#include <QAction>
#include <QComboBox>
#include <QCloseEvent>
#include <QMenuBar>

namespace {

// The client area of the window as designed, shown when it is restored.
constexpr QSize DesignClientArea(11955, 8310);

} // namespace

BrowserBehaviour explorerBehaviour()
{
    BrowserBehaviour b;
    b.design = explorerDesign();
    b.layout = layoutExplorer;
    b.newWindowHost = explorerHost();
    b.openRequestWindow = [](Program &program) -> BrowserBody * {
        return openExplorer(program, BrowserStart::Request)->body();
    };
    b.primarySlot = WindowRegistry::Slot::PrimaryExplorer;
    b.otherModePrimary = WindowRegistry::Slot::PrimaryMdiChild;
    b.addFavorite = addToFavorites;
    return b;
}

NewWindowHost explorerHost()
{
    return {[](Program &program) -> QComboBox * {
        return showPrimaryExplorer(program)->body()->addressBox();
    }};
}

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
                            [](Program &p, const Program::OpenRequest &) -> QWidget * {
                                return showPrimaryExplorer(p);
                            });
    program.setWindowOpener(Program::Window::NewSingleBrowser,
                            [](Program &p, const Program::OpenRequest &request) -> QWidget * {
                                if (request.forNewWindowRequest)
                                    return openExplorer(p, BrowserStart::Request);
                                if (request.address.isNull())
                                    return openExplorer(p);
                                BrowserWindow *form = openExplorer(p, BrowserStart::Request);
                                form->body()->openAddress(request.address);
                                return form;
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
    m_body = new BrowserBody(m_program, explorerBehaviour(), this);
    m_menus = buildExplorerMenus(menuBar());
    setCentralWidget(m_body);
    wireMenus();

    m_body->loadWindow(start);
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
    return m_body->view();
}

ActivePage BrowserWindow::activePage() const
{
    return {m_body->view(), m_body->addressBox(), const_cast<BrowserWindow *>(this)};
}

void BrowserWindow::wireMenus()
{
    const BrowserWindowMenus &m = m_menus;
    connect(m.newBrowser, &QAction::triggered, this, [this] { openExplorer(m_program); });
    connect(m.useMdi, &QAction::triggered, this, [this] {
        Settings::write(m_program.registry(), Settings::ExplorerMDI, 1);
        showRestartNotice(m_program, this);
    });
    connect(m.close, &QAction::triggered, this, &QWidget::close);
    connect(m.closeAll, &QAction::triggered, this, [this] { m_program.endNow(); });
    wirePageCommands(m_program, this, m.page);
    wireToolWindowItems(m_program, this, m.tools);
    wireWindowItem(m_program, this, m.history, Program::Window::History);
}

void BrowserWindow::closeEvent(QCloseEvent *event)
{
    m_body->runClosingSteps();
    event->accept();
}
