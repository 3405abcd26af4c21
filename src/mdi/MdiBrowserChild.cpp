#include "mdi/MdiBrowserChild.h"

#include "browser/BrowserLayout.h"
#include "controls/Twips.h"
#include "controls/WindowLook.h"
#include "mdi/MdiFrame.h"
#include "mdi/MdiLayout.h"
#include "mdi/MdiToolbar.h"
#include "program/Program.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QToolButton>

#include <memory>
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

    BodyKind body {mdiChildDesign(), layoutExplorer, {}, std::move(newWindows)};
    body.fullScreenScene = [this](BrowserBody *) { return fullScreenScene(); };
    m_part = new WindowPart(program, this, std::move(body), mdiChildWindow());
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

FullScreenScene MdiBrowserChild::fullScreenScene()
{
    FullScreenScene scene;
    QMdiArea *area = mdiArea();
    if (auto *frame = qobject_cast<QMainWindow *>(window()))
        scene.hidden << frame->menuWidget();
    // The frame's toolbar band, and whatever else sits beside its area.
    if (QWidget *column = area ? area->parentWidget() : nullptr) {
        for (QWidget *beside : column->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (beside != area)
                scene.hidden << beside;
        }
    }
    struct Before {
        Qt::WindowStates state;
        QFrame::Shape frame = QFrame::NoFrame;
        bool hostsTitleBar = false;
    };
    auto before = std::make_shared<Before>();
    const QPointer<MdiBrowserChild> child(this);
    const QPointer<QMdiArea> guardedArea(area);
    scene.arrange = [child, guardedArea, before](bool fill) {
        if (!child || !guardedArea)
            return;
        QWidget *frame = child->window();
        if (fill) {
            before->state = child->windowState();
            before->frame = guardedArea->frameShape();
            before->hostsTitleBar = frame->testAttribute(Qt::WA_CanHostQMdiSubWindowTitleBar);
            // A maximised child draws its own caption once the frame's menu
            // bar, which holds its buttons, is hidden, unless the frame says
            // it hosts them.
            frame->setAttribute(Qt::WA_CanHostQMdiSubWindowTitleBar, true);
            guardedArea->setFrameShape(QFrame::NoFrame);
            guardedArea->setActiveSubWindow(child);
            child->showMaximized();
        } else {
            frame->setAttribute(Qt::WA_CanHostQMdiSubWindowTitleBar, before->hostsTitleBar);
            guardedArea->setFrameShape(before->frame);
            child->setWindowState(before->state);
        }
    };
    return scene;
}

void MdiBrowserChild::focusInEvent(QFocusEvent *event)
{
    QMdiSubWindow::focusInEvent(event);
    // A child made active before its frame was, with nothing inside it
    // focused yet, keeps the focus itself, where none of the page's keys
    // work; it goes on to the page, as in a window of its own.
    if (hasFocus() && event->reason() != Qt::TabFocusReason && event->reason() != Qt::BacktabFocusReason)
        body()->focusPage();
}

// A child keeps Tab to itself; from its page on, and back from its first
// button, Tab goes to the frame's pictures, as it goes round a window.
bool MdiBrowserChild::focusNextPrevChild(bool next)
{
    auto *frame = qobject_cast<MdiFrame *>(window());
    QWidget *focus = QApplication::focusWidget();
    if (frame && focus && frame->toolbar() && frame->toolbar()->isVisible()) {
        const QList<QToolButton *> pictures = frame->toolbar()->buttonsInTabOrder();
        QWidget *page = body()->view()->widget();
        if (next && (focus == page || page->isAncestorOf(focus))) {
            pictures.first()->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (!next && focus == body()->backButton()) {
            pictures.last()->setFocus(Qt::BacktabFocusReason);
            return true;
        }
    }
    return QMdiSubWindow::focusNextPrevChild(next);
}

void MdiBrowserChild::closeEvent(QCloseEvent *event)
{
    m_part->runClosingSteps();
    QMdiSubWindow::closeEvent(event);
}
