/*
 * Runs the MDI frame: a window with menus and a toolbar band over an area of browser children.
 * showMdiFrame keeps one frame in Program; when none is there it builds one, registers it and only
 * then calls load(), which opens the primary child if needed and applies the stored toolbar
 * setting. Commands for a page act on the child that activeChild() finds, while arranging works on
 * the whole list from children(). Closing the frame ends the program.
 */
#include "mdi/MainExplorer.h"

#include "app/Identity.h"
#include "app/Program.h"
#include "app/WindowIcon.h"
#include "app/WindowPlacement.h"
#include "browser/BrowserRoutines.h"
#include "browser/WebKillPopup.h"
#include "controls/Twips.h"
#include "mdi/ExplorerMDIForm.h"
#include "mdi/MdiLayout.h"
#include "mdi/MdiTexts.h"
#include "mdi/MdiToolbar.h"
#include "platform/WebView.h"
#include "settings/NumberText.h"
#include "settings/Settings.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Toolbar buttons by index.
enum Button {
    // The order is the toolbar's: a value serves both as the index for button() and as the number
    // clicked() reports, so inserting one shifts those after it.
    NewInstance = 0, Favorites, Print, SavePage, Settings_, History, Popup, Zoom, SortWindow,
};

} // namespace

MainExplorer *showMdiFrame(Program &program)
{
    auto *frame = qobject_cast<MainExplorer *>(program.mdiFrame.data());
    if (!frame) {
        frame = new MainExplorer(program);
        // Registered before load(), because load() may call openMdiChild, which calls showMdiFrame
        // again. With the pointer still unset, that inner call would build another frame, whose
        // load() would do the same without end.
        program.mdiFrame = frame;
        frame->load();
    }
    frame->show();
    frame->raise();
    frame->activateWindow();
    return frame;
}

// Builds the frame's own parts and opens no child: openMdiChild asks showMdiFrame for the frame,
// and that is registered only after this constructor has returned.
MainExplorer::MainExplorer(Program &program)
    : QMainWindow(nullptr)
    , m_program(program)
{
    setObjectName(QStringLiteral("MainExplorer"));
    setAttribute(Qt::WA_DeleteOnClose);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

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

    // wireMenus connects the actions stored here, so the menus must be built first.
    m_menus = buildMainExplorerMenus(menuBar(), this);
    wireMenus();
    connect(m_toolbar, &MdiToolbar::clicked, this, &MainExplorer::runToolbarCommand);

    // Restored, the frame has its designed size, centred; it opens maximised.
    prepareMaximised(this, Twips::toPixels(this, QSize(FrameDesignWidth, FrameDesignHeight)));
}

MainExplorer::~MainExplorer() = default;

void MainExplorer::load()
{
    SetWindowIcon(this, QStringLiteral("SETICO"), true);

    auto *primary = qobject_cast<ExplorerMDIForm *>(m_program.primaryMdiChild.data());
    if (!primary) {
        // The nested showMdiFrame finds the registered frame and shows it. When openMdiChild
        // itself brought up the frame, its own child therefore follows as a second one beside this
        // primary child.
        primary = openMdiChild(m_program);
        m_program.primaryMdiChild = primary;
    }
    setWindowTitle(QLatin1String(Identity::ProductName) + QLatin1String(MdiTexts::CaptionSeparator)
                   + primary->view()->LocationName());

    // The update check of the frame starts here once the program has one.

    ShowOnlineMarks(m_program, m_menus.online, m_menus.offline);
    // A fresh installation has no value: the band starts hidden. The value is
    // a 32-bit number; any number but 0 and 1 keeps the band as designed.
    const QString toolText = Settings::readText(m_program.registry(), Settings::ExploreTool);
    // Text that yields no number falls back to 0 and hides the band. The bounds admit signed and
    // unsigned 32-bit values, such as -1 and 4294967295; for both, neither branch below touches
    // the band.
    const qint64 tool = NumberText::wholeNumber(toolText, INT32_MIN, UINT32_MAX).value_or(0);
    if (tool == 0)
        m_toolbar->hide();
    else if (tool == 1)
        m_toolbar->show();
    // ToolbarCaptions needs at least MdiToolbar::Count entries, in button order.
    for (int i = 0; i < MdiToolbar::Count; ++i)
        m_toolbar->caption(i)->setText(QString::fromUtf8(MdiTexts::ToolbarCaptions[i]));
}

void MainExplorer::wireMenus()
{
    const MainExplorerMenus &m = m_menus;
    // A child opened here is not recorded as the primary one, so mdiChildHost does not pick it for
    // new-window requests.
    connect(m.newBrowser, &QAction::triggered, this, [this] { openMdiChild(m_program); });
    connect(m.useSingle, &QAction::triggered, this, [this] {
        Settings::write(m_program.registry(), Settings::ExplorerMDI, 0);
        ShowRestartNotice(m_program, this);
    });
    connect(m.online, &QAction::triggered, this, [this] { setWorkingOffline(false); });
    connect(m.offline, &QAction::triggered, this, [this] { setWorkingOffline(true); });
    connect(m.closeBrowser, &QAction::triggered, this, &MainExplorer::closeChildren);
    connect(m.closeProgram, &QAction::triggered, this, [this] { m_program.endNow(); });
    connect(m.showToolbar, &QAction::triggered, this, [this] { setToolbarShown(true); });
    connect(m.hideToolbar, &QAction::triggered, this, [this] { setToolbarShown(false); });
    connect(m.arrangeNormal, &QAction::triggered, this, [this] { arrange(Cascade); });
    connect(m.arrangeLarge, &QAction::triggered, this, [this] { arrange(TileHorizontally); });
    // The action carries its zoom level in data(), so one handler serves the whole menu.
    for (QAction *level : m.zoomLevels)
        connect(level, &QAction::triggered, this, [this, level] { setZoom(level->data().toInt()); });

    // These commands come with their windows and page tools; until then the
    // items and buttons show what the frame will hold.
    for (QAction *later : {m.snapshot, m.saveWebpage, m.print, m.printPreview, m.sourceCode,
                           m.webpageInformation, m.showReview, m.favorites, m.configuration,
                           m.translate, m.about})
        later->setEnabled(false);
    // The buttons not listed, 0, 6, 7 and 8, are those runToolbarCommand has a case for.
    for (int later : {Favorites, Print, SavePage, Settings_, History})
        m_toolbar->button(later)->setEnabled(false);
}

ExplorerMDIForm *MainExplorer::activeChild() const
{
    // currentSubWindow still answers while another application is active, when activeSubWindow
    // would give null.
    auto *child = qobject_cast<ExplorerMDIForm *>(m_area->currentSubWindow());
    // A closed child is hidden at once but deleted only later, by the event loop. Until then the
    // area still lists it, so the hidden test keeps commands from reaching a window that is
    // already closing.
    return child && !child->isHidden() ? child : nullptr;
}

QList<ExplorerMDIForm *> MainExplorer::children() const
{
    QList<ExplorerMDIForm *> open;
    // Creation order gives a child the same place at each tiling, whichever child was active last.
    for (QMdiSubWindow *window : m_area->subWindowList(QMdiArea::CreationOrder)) {
        if (auto *child = qobject_cast<ExplorerMDIForm *>(window); child && !child->isHidden())
            open.append(child);
    }
    return open;
}

void MainExplorer::arrange(Arrangement arrangement)
{
    const QList<ExplorerMDIForm *> open = children();
    // A maximised or minimised child would keep its state through the
    // arrangement; every child takes part restored.
    for (ExplorerMDIForm *child : open) {
        if (child->isMaximized() || child->isMinimized())
            child->showNormal();
    }
    if (arrangement == Cascade) {
        m_area->cascadeSubWindows();
        return;
    }
    // Rectangles and children are paired by index, so tileHorizontally must not return more places
    // than the number it was given.
    const QList<QRect> places = tileHorizontally(m_area->viewport()->rect(), int(open.size()));
    for (int i = 0; i < int(places.size()); ++i)
        open[i]->setGeometry(places[i]);
}

void MainExplorer::toggleArrangement()
{
    QCheckBox *state = m_toolbar->arrangeState();
    // Flipped before arranging, so the box names the arrangement being applied: unchecked becomes
    // checked and tiles, the next click unchecks it and cascades.
    state->setChecked(!state->isChecked());
    arrange(state->isChecked() ? TileHorizontally : Cascade);
}

// The active child goes first, then the oldest open one. A closed child is hidden and so no longer
// found, which moves the loop on; without the break, a child that refuses to close would be picked
// again forever.
void MainExplorer::closeChildren()
{
    // Each child closes through its own closing steps; one that stays open
    // ends the round, as does the last one gone.
    while (ExplorerMDIForm *child = activeChild() ? activeChild() : children().value(0)) {
        if (!child->close())
            break;
    }
}

void MainExplorer::runToolbarCommand(int index)
{
    switch (index) {
    case NewInstance: openMdiChild(m_program); break;
    case Popup: WebKillPopup::showDialog(m_program, this); break;
    // popup() returns at once; the chosen level arrives through the action's own connection to
    // setZoom.
    case Zoom: m_menus.zoom->popup(QCursor::pos()); break;
    case SortWindow: toggleArrangement(); break;
    default: break; // their windows and page tools come later
    }
}

void MainExplorer::setWorkingOffline(bool offline)
{
    // The stored value is the reverse of the argument: working offline writes 0, online writes 1.
    Settings::write(m_program.registry(), Settings::Online, offline ? 0 : 1);
    if (ExplorerMDIForm *child = activeChild())
        child->view()->setOffline(offline);
    // Both marks are set here, also when no child is open, so that the two items stay opposite.
    m_menus.online->setChecked(!offline);
    m_menus.offline->setChecked(offline);
}

void MainExplorer::setToolbarShown(bool shown)
{
    // Writes the values load() reads at the next start: 1 shows the band, 0 hides it.
    Settings::write(m_program.registry(), Settings::ExploreTool, shown ? 1 : 0);
    m_toolbar->setVisible(shown);
}

void MainExplorer::setZoom(int level)
{
    // The view answers whether it took the level; a refusal shows nothing.
    if (ExplorerMDIForm *child = activeChild())
        child->view()->ExecWB(WebView::CmdZoom, 2, level);
}

void MainExplorer::closeEvent(QCloseEvent *event)
{
    // The children's closeEvent stores this same value, but it does not run on this path, so the
    // frame stores it before ending the program.
    Settings::write(m_program.registry(), Settings::FirstRun, 1);
    // The children go with the frame without their closing steps.
    m_program.endNow();
    event->accept();
}
