#include "browser/ExplorerForm.h"

#include "app/Identity.h"
#include "app/Program.h"
#include "app/WindowIcon.h"
#include "app/WindowPlacement.h"
#include "browser/AddressBox.h"
#include "browser/BrowserBody.h"
#include "browser/BrowserRoutines.h"
#include "browser/ExplorerLayout.h"
#include "browser/ExplorerTexts.h"
#include "controls/Twips.h"
#include "platform/WebView.h"
#include "settings/Settings.h"

#include <QAction>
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
        return openExplorer(program, ExplorerForm::Start::Request)->body();
    };
    // The favourites list arrives with the favourites window; until then
    // the bookmark button stays disabled.
    return b;
}

NewWindowHost explorerHost()
{
    return {[](Program &program) -> BrowserBody * { return showPrimaryExplorer(program)->body(); }};
}

ExplorerForm *showPrimaryExplorer(Program &program)
{
    return program.showOrCreate<ExplorerForm>(program.primaryExplorer,
                                              [&program] { return new ExplorerForm(program); });
}

ExplorerForm *openExplorer(Program &program, ExplorerForm::Start start)
{
    auto *form = new ExplorerForm(program, start);
    form->show();
    return form;
}

void registerExplorerWindows(Program &program)
{
    program.setWindowOpener(Program::StartMode::SingleWindow,
                            [](Program &p) { showPrimaryExplorer(p); });
}

ExplorerForm::ExplorerForm(Program &program, Start start)
    : QMainWindow(nullptr)
    , m_program(program)
{
    setObjectName(QStringLiteral("ExplorerForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    setFont(font);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    // The body before the menus, so that the engine starts as early as it can.
    m_body = new BrowserBody(m_program, explorerBehaviour(), this);
    m_menus = buildExplorerMenus(menuBar());
    setCentralWidget(m_body);
    wireMenus();

    // Restored, the window has its designed client area, centred; it opens
    // maximised.
    const QSize client = Twips::toPixels(this, DesignClientArea);
    prepareMaximised(this, client + QSize(0, menuBar()->sizeHint().height()));

    load(start);
}

ExplorerForm::~ExplorerForm() = default;

WebView *ExplorerForm::view() const
{
    return m_body->view();
}

void ExplorerForm::load(Start start)
{
    SetWindowIcon(this, QStringLiteral("SETICO"), true);
    // The update check of the window starts here once the program has one.
    m_body->addressController()->loadHistory();
    // The two window modes do not mix.
    if (QWidget *mdiChild = m_program.primaryMdiChild.data())
        mdiChild->close();
    PrepareBrowserView(view());
    ShowOnlineMarks(m_program, m_menus.online, m_menus.offline);
    // A window made for a new-window request takes that request's page.
    if (start == Start::HomePage)
        NavigateTo(view(), Settings::readText(m_program.registry(), Settings::Homepage));
    setWindowTitle(QLatin1String(Identity::ProductName) + QLatin1String(ExplorerTexts::MainMenuSuffix));
}

void ExplorerForm::wireMenus()
{
    const ExplorerMenus &m = m_menus;
    connect(m.newBrowser, &QAction::triggered, this, [this] { openExplorer(m_program); });
    connect(m.offline, &QAction::triggered, this, [this] { setWorkingOffline(true); });
    connect(m.online, &QAction::triggered, this, [this] { setWorkingOffline(false); });
    connect(m.useMdi, &QAction::triggered, this, [this] {
        Settings::write(m_program.registry(), Settings::ExplorerMDI, 1);
        ShowRestartNotice(m_program, this);
    });
    connect(m.close, &QAction::triggered, this, &QWidget::close);
    connect(m.closeAll, &QAction::triggered, this, [this] { m_program.endNow(); });

    // These commands come with their windows and page tools; until then the
    // items show what the menu will hold.
    for (QAction *later : {m.snapshot, m.saveWebpage, m.print, m.printPreview, m.sourceCode,
                           m.webpageInformation, m.showReview, m.favorites, m.configuration,
                           m.history, m.translate, m.about})
        later->setEnabled(false);
}

void ExplorerForm::setWorkingOffline(bool offline)
{
    Settings::write(m_program.registry(), Settings::Online, offline ? 0 : 1);
    view()->setOffline(offline);
    m_menus.online->setChecked(!offline);
    m_menus.offline->setChecked(offline);
}

void ExplorerForm::closeEvent(QCloseEvent *event)
{
    Settings::write(m_program.registry(), Settings::FirstRun, 1);
    CloseToolWindows(m_program);
    // A closed primary window is gone for new-window requests at once, not
    // only once its deletion has run.
    if (m_program.primaryExplorer == this)
        m_program.primaryExplorer = nullptr;
    event->accept();
}
