#include "mdi/ExplorerMDIForm.h"

#include "base/Identity.h"
#include "program/Program.h"
#include "controls/WindowIcon.h"
#include "browser/AddressBox.h"
#include "browser/BrowserBody.h"
#include "browser/BrowserRoutines.h"
#include "browser/ExplorerTexts.h"
#include "controls/Twips.h"
#include "mdi/MainExplorer.h"
#include "mdi/MdiLayout.h"
#include "settings/Settings.h"

#include <QCloseEvent>
#include <QMdiArea>

BrowserBehaviour mdiChildBehaviour()
{
    BrowserBehaviour b;
    b.design = mdiChildDesign();
    b.layout = layoutExplorer;
    // The frame's menus end the program; a page's quit is not the child's.
    b.quitCloses = false;
    b.newWindowHost = mdiChildHost();
    b.openRequestWindow = [](Program &program) -> BrowserBody * {
        return openMdiChild(program, ExplorerMDIForm::Start::Request)->body();
    };
    // The favourites list arrives with the favourites window; until then
    // the bookmark button stays disabled.
    return b;
}

NewWindowHost mdiChildHost()
{
    return {[](Program &program) -> BrowserBody * { return showPrimaryMdiChild(program)->body(); }};
}

ExplorerMDIForm *showPrimaryMdiChild(Program &program)
{
    if (auto *child = qobject_cast<ExplorerMDIForm *>(program.primaryMdiChild.data())) {
        MainExplorer *frame = showMdiFrame(program);
        child->show();
        frame->mdiArea()->setActiveSubWindow(child);
        return child;
    }
    // A frame that loads now opens the primary child itself.
    showMdiFrame(program);
    if (auto *child = qobject_cast<ExplorerMDIForm *>(program.primaryMdiChild.data()))
        return child;
    ExplorerMDIForm *child = openMdiChild(program);
    program.primaryMdiChild = child;
    return child;
}

ExplorerMDIForm *openMdiChild(Program &program, ExplorerMDIForm::Start start)
{
    MainExplorer *frame = showMdiFrame(program);
    auto *child = new ExplorerMDIForm(program, frame, start);
    child->showMaximized();
    frame->mdiArea()->setActiveSubWindow(child);
    return child;
}

void registerMdiWindows(Program &program)
{
    program.setWindowOpener(Program::StartMode::Mdi, [](Program &p) { showPrimaryMdiChild(p); });
}

ExplorerMDIForm::ExplorerMDIForm(Program &program, MainExplorer *frame, Start start)
    : QMdiSubWindow(nullptr)
    , m_program(program)
{
    setObjectName(QStringLiteral("ExplorerMDIForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    setFont(font);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    m_body = new BrowserBody(m_program, mdiChildBehaviour(), this);
    setWidget(m_body);
    frame->mdiArea()->addSubWindow(this);
    // Restored, the window has its designed size.
    resize(Twips::toPixels(this, QSize(ChildDesignWidth, ChildDesignHeight)));

    load(start);
}

ExplorerMDIForm::~ExplorerMDIForm() = default;

WebView *ExplorerMDIForm::view() const
{
    return m_body->view();
}

void ExplorerMDIForm::load(Start start)
{
    SetWindowIcon(this, QStringLiteral("SETICO"), true);
    m_body->addressController()->loadHistory();
    // The two window modes do not mix.
    if (QWidget *single = m_program.primaryExplorer.data())
        single->close();
    PrepareBrowserView(view());
    // A window made for a new-window request takes that request's page.
    if (start == Start::HomePage)
        NavigateTo(view(), Settings::readText(m_program.registry(), Settings::Homepage));
    setWindowTitle(QLatin1String(Identity::ProductName) + QLatin1String(ExplorerTexts::MainMenuSuffix));
}

void ExplorerMDIForm::closeEvent(QCloseEvent *event)
{
    Settings::write(m_program.registry(), Settings::FirstRun, 1);
    CloseToolWindows(m_program);
    // A closed primary child is gone for new-window requests at once, not
    // only once its deletion has run.
    if (m_program.primaryMdiChild == this)
        m_program.primaryMdiChild = nullptr;
    QMdiSubWindow::closeEvent(event);
}
