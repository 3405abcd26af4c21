#include "mdi/MdiFrame.h"

#include "downloads/DownloadsAtEnd.h"
#include "store/BidiText.h"
#include "store/Identity.h"
#include "program/Program.h"
#include "controls/WindowIcon.h"
#include "browser/BrowserRoutines.h"
#include "browser/PopupDialog.h"
#include "controls/CompositionPacer.h"
#include "controls/MenuItems.h"
#include "controls/Twips.h"
#include "controls/WindowLook.h"
#include "controls/WindowPlacement.h"
#include "mdi/MdiBrowserChild.h"
#include "mdi/MdiLayout.h"
#include "mdi/MdiTexts.h"
#include "mdi/MdiToolbar.h"
#include "platform/web/WebView.h"
#include "store/NumberText.h"
#include "store/Settings.h"
#include "update/UpdateCheck.h"

#include <QApplication>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// Toolbar buttons by index.
enum Button {
    NewInstance = 0, Favorites, Print, SavePage, Settings_, History, Popup, Zoom, SortWindow,
};

// The window a toolbar picture opens.
Program::Window toolbarWindow(int button)
{
    switch (button) {
    case Favorites: return Program::Window::Favorites;
    case Settings_: return Program::Window::Configuration;
    default: return Program::Window::History;
    }
}

// The height of the caption the style draws over a restored child.
int titleBarHeight(QMdiSubWindow *child)
{
    QStyleOptionTitleBar option;
    option.initFrom(child);
    return child->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, child);
}

} // namespace

MdiFrame *showMdiFrame(Program &program, BrowserStart primaryStart)
{
    auto *frame = qobject_cast<MdiFrame *>(program.windows().window(WindowRegistry::Slot::MdiFrame));
    const bool loading = !frame;
    if (loading) {
        frame = new MdiFrame(program);
        program.windows().setWindow(WindowRegistry::Slot::MdiFrame, frame);
    }
    // On screen before its children open: a child maximised in a frame that
    // is not shown yet would not carry its caption into the frame's.
    frame->show();
    frame->raise();
    frame->activateWindow();
    if (loading)
        frame->load(primaryStart);
    return frame;
}

MdiBrowserChild *showPrimaryMdiChild(Program &program, const QString &address)
{
    const BrowserStart start = address.isNull() ? BrowserStart::HomePage : BrowserStart::Request;
    // A frame that loads now opens the primary child itself.
    MdiFrame *frame = showMdiFrame(program, start);
    auto *child = qobject_cast<MdiBrowserChild *>(program.windows().window(WindowRegistry::Slot::PrimaryMdiChild));
    if (!child) {
        child = frame->openChild(start);
        program.windows().setWindow(WindowRegistry::Slot::PrimaryMdiChild, child);
    } else {
        child->show();
        frame->mdiArea()->setActiveSubWindow(child);
    }
    if (!address.isNull())
        child->body()->openAddress(address);
    return child;
}

MdiBrowserChild *bringUpPrimaryMdiChildForRequest(Program &program)
{
    auto *frame = qobject_cast<MdiFrame *>(program.windows().window(WindowRegistry::Slot::MdiFrame));
    auto *child = qobject_cast<MdiBrowserChild *>(program.windows().window(WindowRegistry::Slot::PrimaryMdiChild));
    if (!frame || !child)
        return showPrimaryMdiChild(program);
    frame->show();
    frame->raise();
    frame->activateWindow();
    child->show();
    frame->bringUpForRequest(child);
    return child;
}

MdiBrowserChild *openMdiChild(Program &program, BrowserStart start)
{
    return showMdiFrame(program)->openChild(start);
}

void registerMdiWindows(Program &program)
{
    program.setWindowOpener(Program::Window::PrimaryMdiBrowser,
                            [](Program &p, const Program::OpenRequest &request) -> QWidget * {
                                return showPrimaryMdiChild(p, request.address);
                            });
    program.setWindowOpener(Program::Window::NewMdiBrowser,
                            [](Program &p, const Program::OpenRequest &request) -> QWidget * {
                                return openBrowserFor(request, [&p](BrowserStart start) {
                                    return openMdiChild(p, start);
                                });
                            });
}

MdiFrame::MdiFrame(Program &program)
    : QMainWindow(nullptr)
    , m_program(program)
{
    setObjectName(QStringLiteral("MainExplorer"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Its closing ends the program whatever else is open: it asks itself.
    asksBeforeEndingItself(this);
    WindowLook::paintWhite(this);
    // Every child's page picture is composed again at every repaint.
    CompositionPacer::attach(this);

    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_toolbar = new MdiToolbar(central);
    m_area = new QMdiArea(central);
    m_area->setObjectName(QStringLiteral("MDIClient"));
    column->addWidget(m_toolbar);
    column->addWidget(m_area, 1);
    setCentralWidget(central);

    m_menus = buildMainExplorerMenus(menuBar(), this);
    wireMenus();
    connect(m_toolbar, &MdiToolbar::clicked, this, &MdiFrame::runToolbarCommand);

    // Restored, the frame has its designed size, centred; it opens maximised.
    prepareMaximised(this, Twips::toPixels(this, QSize(FrameDesignWidth, FrameDesignHeight)));
}

MdiFrame::~MdiFrame() = default;

void MdiFrame::load(BrowserStart primaryStart)
{
    applyWindowIcon(this, QStringLiteral("SETICO"), true);

    auto *primary = qobject_cast<MdiBrowserChild *>(m_program.windows().window(WindowRegistry::Slot::PrimaryMdiChild));
    if (!primary) {
        primary = openChild(primaryStart);
        m_program.windows().setWindow(WindowRegistry::Slot::PrimaryMdiChild, primary);
    }
    setWindowTitle(QLatin1String(Identity::ProductName) + QLatin1String(MdiTexts::CaptionSeparator)
                   + withoutBidiControls(primary->view()->LocationName()));

    startUpdateCheck(m_program, this);

    showOnlineMarks(m_program, m_menus.page.online, m_menus.page.offline);
    // A fresh installation has no value: the band starts hidden. The value is
    // a 32-bit number; any number but 0 and 1 keeps the band as designed.
    const QString toolText = Settings::readText(m_program.registry(), Settings::ExploreTool);
    const qint64 tool = NumberText::wholeNumber(toolText, INT32_MIN, UINT32_MAX).value_or(0);
    if (tool == 0)
        m_toolbar->hide();
    else if (tool == 1)
        m_toolbar->show();
    for (int i = 0; i < MdiToolbar::Count; ++i)
        m_toolbar->caption(i)->setText(QString::fromUtf8(MdiTexts::ToolbarCaptions[i]));
}

void MdiFrame::bringUpForRequest(MdiBrowserChild *primary)
{
    // As an activation does: a maximised child is restored and the primary
    // child becomes the active one, on top, first in the activation order.
    // Only its taking the maximised state waits for the request's child,
    // which takes it from the primary child at once otherwise.
    bool maximise = false;
    for (QMdiSubWindow *child : m_area->subWindowList()) {
        if (child != primary && child->isMaximized()) {
            child->showNormal();
            maximise = true;
        }
    }
    const bool keeping = m_area->testOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    m_area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, true);
    m_area->setActiveSubWindow(primary);
    m_area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, keeping);
    if (!maximise || keeping)
        return;
    m_broughtUp = primary;
    QTimer::singleShot(0, this, &MdiFrame::completeBringUp);
}

void MdiFrame::completeBringUp()
{
    MdiBrowserChild *primary = std::exchange(m_broughtUp, nullptr);
    // No child came for the request: the primary child is maximised as its
    // activation would have left it.
    if (primary && m_area->activeSubWindow() == primary && !primary->isMaximized())
        primary->showMaximized();
}

MdiBrowserChild *MdiFrame::openChild(BrowserStart start)
{
    // A child that opens completes any bring-up for a request: activating
    // it hands the maximised state on to it.
    m_broughtUp = nullptr;
    NewWindowHost host;
    host.showPrimary = [](Program &program) -> QComboBox * {
        return bringUpPrimaryMdiChildForRequest(program)->body()->addressBox();
    };
    // A page's new-window request opens in a further child of this frame.
    const QPointer<MdiFrame> frame(this);
    host.openForRequest = [frame](Program &) -> BrowserBody * {
        return frame ? frame->openChild(BrowserStart::Request)->body() : nullptr;
    };
    auto *child = new MdiBrowserChild(m_program, std::move(host));
    m_area->addSubWindow(child);
    child->load(start);
    child->showMaximized();
    m_area->setActiveSubWindow(child);
    return child;
}

void MdiFrame::wireMenus()
{
    const MdiFrameMenus &m = m_menus;
    connect(m.newBrowser, &QAction::triggered, this, [this] { openChild(); });
    connect(m.useSingle, &QAction::triggered, this, [this] {
        Settings::write(m_program.registry(), Settings::ExplorerMDI, 0);
        showRestartNotice(m_program, this);
    });
    connect(m.find, &QAction::triggered, this, [this] {
        if (MdiBrowserChild *child = activeChild())
            child->body()->openFind();
    });
    connect(m.closeBrowser, &QAction::triggered, this, &MdiFrame::closeChildren);
    connect(m.closeProgram, &QAction::triggered, this, [this] {
        if (mayEndWithDownloads(m_program, this))
            m_program.endNow();
    });
    connect(m.showToolbar, &QAction::triggered, this, [this] { setToolbarShown(true); });
    connect(m.hideToolbar, &QAction::triggered, this, [this] { setToolbarShown(false); });
    connect(m.arrangeNormal, &QAction::triggered, this, [this] { arrange(Cascade); });
    connect(m.arrangeLarge, &QAction::triggered, this, [this] { arrange(TileHorizontally); });
    wirePageCommands(m_program, this, m.page);
    wireToolWindowItems(m_program, this, m.tools);
    wireWindowItem(m_program, this, m.history, Program::Window::History);
    // Pictures of windows the program cannot open yet are there but disabled.
    for (int button : {Favorites, Settings_, History})
        m_toolbar->button(button)->setEnabled(m_program.canOpen(toolbarWindow(button)));
}

MdiBrowserChild *MdiFrame::activeChild() const
{
    auto *child = qobject_cast<MdiBrowserChild *>(m_area->currentSubWindow());
    return child && !child->isHidden() ? child : nullptr;
}

QList<MdiBrowserChild *> MdiFrame::children() const
{
    QList<MdiBrowserChild *> open;
    for (QMdiSubWindow *window : m_area->subWindowList(QMdiArea::CreationOrder)) {
        if (auto *child = qobject_cast<MdiBrowserChild *>(window); child && !child->isHidden())
            open.append(child);
    }
    return open;
}

void MdiFrame::arrange(Arrangement arrangement)
{
    const QList<MdiBrowserChild *> open = children();
    // A maximised or minimised child would keep its state through the
    // arrangement; every child takes part restored.
    for (MdiBrowserChild *child : open) {
        if (child->isMaximized() || child->isMinimized())
            child->showNormal();
    }
    if (arrangement == Cascade) {
        // Bottom of the stack first: the window on top, the active one, ends
        // in front and lowest, and the captions of those behind stay in view.
        QList<MdiBrowserChild *> stacked;
        for (QMdiSubWindow *window : m_area->subWindowList(QMdiArea::StackingOrder)) {
            if (auto *child = qobject_cast<MdiBrowserChild *>(window); open.contains(child))
                stacked.append(child);
        }
        const int step = stacked.isEmpty() ? 0 : titleBarHeight(stacked.first());
        const QList<QRect> places = cascade(m_area->viewport()->rect(), int(stacked.size()), step);
        for (int i = 0; i < int(places.size()); ++i)
            stacked[i]->setGeometry(places[i]);
        return;
    }
    const QList<QRect> places = tileHorizontally(m_area->viewport()->rect(), int(open.size()));
    for (int i = 0; i < int(places.size()); ++i)
        open[i]->setGeometry(places[i]);
}

void MdiFrame::toggleArrangement()
{
    QCheckBox *state = m_toolbar->arrangeState();
    state->setChecked(!state->isChecked());
    arrange(state->isChecked() ? TileHorizontally : Cascade);
}

void MdiFrame::closeChildren()
{
    // Each child closes through its own closing steps; one that stays open
    // ends the round, as does the last one gone.
    while (MdiBrowserChild *child = activeChild() ? activeChild() : children().value(0)) {
        if (!child->close())
            break;
    }
}

void MdiFrame::runToolbarCommand(int index)
{
    switch (index) {
    case NewInstance: openChild(); break;
    case Favorites:
    case Settings_:
    case History: {
        Program::OpenRequest request;
        request.from = this;
        m_program.open(toolbarWindow(index), request);
        break;
    }
    case Print: m_menus.page.print->trigger(); break;
    case SavePage: m_menus.page.saveWebpage->trigger(); break;
    case Popup: PopupDialog::showDialog(m_program, this); break;
    case Zoom: m_menus.page.zoom->popup(MenuItems::popupPoint(m_toolbar->button(Zoom))); break;
    case SortWindow: toggleArrangement(); break;
    default: break;
    }
}

void MdiFrame::setToolbarShown(bool shown)
{
    Settings::write(m_program.registry(), Settings::ExploreTool, shown ? 1 : 0);
    m_toolbar->setVisible(shown);
}

ActivePage MdiFrame::activePage() const
{
    MdiBrowserChild *child = activeChild();
    if (!child)
        return {};
    return {child->view(), child->body()->addressBox(), child};
}

// Past the last picture Tab goes into the active child, at its first
// button; back from the first picture, to its page.
bool MdiFrame::focusNextPrevChild(bool next)
{
    MdiBrowserChild *child = activeChild();
    QWidget *focus = QApplication::focusWidget();
    if (child && focus && m_toolbar->isVisible()) {
        const QList<QToolButton *> pictures = m_toolbar->buttonsInTabOrder();
        if (next && focus == pictures.last()) {
            child->body()->backButton()->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (!next && focus == pictures.first()) {
            child->body()->view()->widget()->setFocus(Qt::BacktabFocusReason);
            return true;
        }
    }
    return QMainWindow::focusNextPrevChild(next);
}

void MdiFrame::closeEvent(QCloseEvent *event)
{
    if (!mayEndWithDownloads(m_program, this)) {
        event->ignore();
        return;
    }
    Settings::write(m_program.registry(), Settings::FirstRun, 1);
    // The children go with the frame without their closing steps.
    m_program.endNow();
    event->accept();
}
