#include "controls/ScreenFit.h"

#include "controls/WindowFit.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// The smallest a window that does not fit may be made by the user.
constexpr QSize SmallestFitted(160, 120);
// Before the window manager has framed a window its frame is not known:
// the style's title bar and a narrow border stand in for it.
constexpr int BorderGuess = 4;

QMargins guessedFrame(const QWidget *window)
{
    const int title = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    return {BorderGuess, title + BorderGuess, BorderGuess, BorderGuess};
}

QMargins frameOf(const QWidget *window)
{
    const QWindow *native = window->windowHandle();
    return native ? native->frameMargins() : QMargins();
}

// Applies the placement to the window and follows its frame: the first
// time the window manager tells the frame it gave the window, the window
// is placed again with it.
class Fitter final : public QObject
{
public:
    Fitter(QWidget *window, QScrollArea *scroller, const QWidget *owner, ScreenFit::Centre centre)
        : QObject(window)
        , m_window(window)
        , m_scroller(scroller)
        , m_owner(owner)
        , m_centre(centre)
        , m_design(window->size())
    {
        window->installEventFilter(this);
        apply(guessedFrame(window));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window)
            return false;
        if (event->type() == QEvent::Resize && m_scroller)
            m_scroller->setGeometry(m_window->rect());
        if (!m_framed && m_window->isVisible()
            && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
            const QMargins frame = frameOf(m_window);
            if (!frame.isNull()) {
                m_framed = true;
                if (frame != m_frame)
                    apply(frame);
            }
        }
        return false;
    }

private:
    const QScreen *screen() const
    {
        if (m_owner && m_owner->screen())
            return m_owner->screen();
        return m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
    }

    QPoint centreIn(const QRect &area) const
    {
        const QWidget *ownerWindow = m_owner ? m_owner->window() : nullptr;
        if (m_centre == ScreenFit::Centre::Owner && ownerWindow && ownerWindow->isVisible())
            return ownerWindow->frameGeometry().center();
        return area.center();
    }

    void apply(const QMargins &frame)
    {
        const QScreen *on = screen();
        if (!on)
            return;
        m_frame = frame;
        const QRect area = on->availableGeometry();
        const int bar = m_window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_window);
        const WindowFit::Placement placement =
            WindowFit::place(m_design, frame, area, centreIn(area), m_scroller ? bar : 0);
        if (m_scroller && !placement.scrolls) {
            m_window->setFixedSize(m_design);
        } else if (m_scroller) {
            m_window->setMinimumSize(placement.client.size().boundedTo(SmallestFitted));
            m_window->setMaximumSize(m_design.expandedTo(placement.client.size()));
            m_window->resize(placement.client.size());
        } else {
            m_window->resize(placement.client.size());
        }
        // A window's position is that of its frame.
        m_window->move(placement.client.topLeft() - QPoint(frame.left(), frame.top()));
    }

    QWidget *m_window;
    QScrollArea *m_scroller;
    QPointer<const QWidget> m_owner;
    ScreenFit::Centre m_centre;
    QSize m_design;
    QMargins m_frame;
    bool m_framed = false;
};

} // namespace

namespace ScreenFit {

QScrollArea *fixedWindow(QWidget *window, const QWidget *owner, Centre centre)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("FIT_CONTENT"));
    content->resize(window->size());
    // The controls keep their places, their order, their tab order and the
    // one that is to have the keyboard (moving a control drops its focus).
    QWidget *focused = window->focusWidget();
    for (QObject *child : window->children()) {
        auto *control = qobject_cast<QWidget *>(child);
        if (control && !control->isWindow())
            control->setParent(content);
    }

    auto *scroller = new QScrollArea(window);
    scroller->setObjectName(QStringLiteral("FIT_SCROLLER"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setWidget(content);
    scroller->setGeometry(window->rect());
    // The window's own background shows, as it did without the scroll area.
    scroller->setAutoFillBackground(false);
    scroller->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    // Whatever takes the focus is brought into view.
    QObject::connect(qApp, &QApplication::focusChanged, scroller, [scroller, content](QWidget *, QWidget *now) {
        if (now && content->isAncestorOf(now))
            scroller->ensureWidgetVisible(now);
    });

    if (focused)
        focused->setFocus();
    new Fitter(window, scroller, owner, centre);
    return scroller;
}

void resizableWindow(QWidget *window, const QWidget *owner, Centre centre)
{
    new Fitter(window, nullptr, owner, centre);
}

} // namespace ScreenFit
