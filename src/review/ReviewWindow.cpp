#include "review/ReviewWindow.h"

#include "store/BuildSettings.h"
#include "store/Identity.h"
#include "controls/CompositionPacer.h"
#include "controls/Twips.h"
#include "controls/WindowIcon.h"
#include "controls/WindowLook.h"
#include "controls/WindowPlacement.h"
#include "program/Program.h"
#include "review/ReviewPane.h"
#include "review/ReviewTexts.h"

#include <QCloseEvent>
#include <QResizeEvent>

ReviewWindow::ReviewWindow(Program &program)
    : QWidget(nullptr)
    , m_program(program)
{
    setObjectName(QStringLiteral("ExplorerReView"));
    setAttribute(Qt::WA_DeleteOnClose);
    WindowLook::apply(this);
    // Four page pictures are composed again at every repaint of the window.
    CompositionPacer::attach(this);

    // The panes first, so that the engine starts its page processes while
    // the rest of the window is being set up.
    for (int i = 0; i < ReviewPaneCount; ++i) {
        auto *pane = new ReviewPane(m_program, this);
        pane->setObjectName(QStringLiteral("CTL_REVIEW1(%1)").arg(i));
        m_panes[std::size_t(i)] = pane;
        m_paneUnits[std::size_t(i)] = QRect(QPoint(0, 0), Twips::fromPixels(this, pane->size()));
    }

    // Restored, the window has its designed client area, centred; it opens
    // maximised.
    prepareMaximised(this, Twips::toPixels(this, ReviewDesignClientArea));
    load();
}

ReviewWindow::~ReviewWindow() = default;

void ReviewWindow::load()
{
    applyWindowIcon(this, QStringLiteral("SETICO"), false);
    for (ReviewPane *pane : m_panes) {
        pane->reviewResize();
        pane->setAttribWebGUIDefault();
    }
    setWindowTitle(QLatin1String(Identity::ProductName) + QLatin1String(ReviewTexts::CaptionSuffix));
    // In pane order; each starts loading at once, so the four load together.
    const QStringList pages = BuildSettings::reviewStartPages();
    for (int i = 0; i < ReviewPaneCount; ++i)
        m_panes[std::size_t(i)]->setSetNavURL(pages.value(i));
}

void ReviewWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QSize inner = Twips::fromPixels(this, event->size());
    m_paneUnits = layoutReviewWindow(m_paneUnits, inner.width(), inner.height());
    for (int i = 0; i < ReviewPaneCount; ++i) {
        ReviewPane *pane = m_panes[std::size_t(i)];
        // A pane whose page fills the screen covers the whole window.
        pane->setGeometry(pane->isPageOnly() ? rect()
                                             : Twips::toPixels(this, m_paneUnits[std::size_t(i)]));
        pane->reviewResize();
        pane->setSetReviewName(reviewPaneName(i));
    }
}

void ReviewWindow::closeEvent(QCloseEvent *event)
{
    // Gone for "Show WebReview" at once, not only once its deletion has run.
    m_program.windows().release(WindowRegistry::Slot::Review, this);
    event->accept();
}

ReviewWindow *showReview(Program &program)
{
    ReviewWindow *window = program.windows().showOrCreate<ReviewWindow>(WindowRegistry::Slot::Review, [&program] { return new ReviewWindow(program); });
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    return window;
}

void registerReviewWindows(Program &program)
{
    program.setWindowOpener(Program::Window::Review,
                            [](Program &p, const Program::OpenRequest &) -> QWidget * {
                                return showReview(p);
                            });
}
