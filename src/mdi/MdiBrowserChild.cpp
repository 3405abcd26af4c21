#include "mdi/MdiBrowserChild.h"

#include "browser/BrowserLayout.h"
#include "controls/Twips.h"
#include "controls/WindowLook.h"
#include "mdi/MdiLayout.h"
#include "program/Program.h"

#include <QCloseEvent>

#include <utility>

namespace {

// A child's page has the single window's resize rules and address box; the
// frame checks for updates, and its menus end the program where a page's
// quit would.
WindowPartKind mdiChildWindow()
{
    return {WindowRegistry::Slot::PrimaryMdiChild, WindowRegistry::Slot::PrimaryExplorer,
            std::nullopt, false};
}

} // namespace

MdiBrowserChild::MdiBrowserChild(Program &program, NewWindowHost newWindows)
    : QMdiSubWindow(nullptr)
{
    setObjectName(QStringLiteral("ExplorerMDIForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    WindowLook::apply(this);

    m_part = new WindowPart(program, this,
                                   {mdiChildDesign(), layoutExplorer, {}, std::move(newWindows)},
                                   mdiChildWindow());
    setWidget(m_part->body());
    // Restored, the window has its designed size.
    resize(Twips::toPixels(this, QSize(ChildDesignWidth, ChildDesignHeight)));
}

MdiBrowserChild::~MdiBrowserChild() = default;

void MdiBrowserChild::load(BrowserStart start)
{
    m_part->load(start);
}

WebView *MdiBrowserChild::view() const
{
    return body()->view();
}

void MdiBrowserChild::closeEvent(QCloseEvent *event)
{
    m_part->runClosingSteps();
    QMdiSubWindow::closeEvent(event);
}
