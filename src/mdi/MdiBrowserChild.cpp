#include "mdi/MdiBrowserChild.h"

#include "controls/Twips.h"
#include "controls/WindowLook.h"
#include "lists/ListWindows.h"
#include "mdi/MdiLayout.h"
#include "program/Program.h"

#include <QCloseEvent>

BrowserBehaviour mdiChildBehaviour()
{
    BrowserBehaviour b;
    b.design = mdiChildDesign();
    b.layout = layoutExplorer;
    // The frame's menus end the program; a page's quit is not the child's.
    b.quitCloses = false;
    b.primarySlot = WindowRegistry::Slot::PrimaryMdiChild;
    b.otherModePrimary = WindowRegistry::Slot::PrimaryExplorer;
    b.addFavorite = addToFavorites;
    return b;
}

MdiBrowserChild::MdiBrowserChild(Program &program, BrowserBehaviour behaviour)
    : QMdiSubWindow(nullptr)
    , m_program(program)
{
    setObjectName(QStringLiteral("ExplorerMDIForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    WindowLook::apply(this);

    m_body = new BrowserBody(m_program, std::move(behaviour), this);
    setWidget(m_body);
    // Restored, the window has its designed size.
    resize(Twips::toPixels(this, QSize(ChildDesignWidth, ChildDesignHeight)));
}

MdiBrowserChild::~MdiBrowserChild() = default;

void MdiBrowserChild::load(BrowserStart start)
{
    m_body->loadWindow(start);
}

WebView *MdiBrowserChild::view() const
{
    return m_body->view();
}

void MdiBrowserChild::closeEvent(QCloseEvent *event)
{
    m_body->runClosingSteps();
    QMdiSubWindow::closeEvent(event);
}
