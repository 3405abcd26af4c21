#include "browser/PageFullScreen.h"

#include "browser/BrowserBody.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

// What a window was before one of its pages filled the screen. It lives on
// the window; a body that goes meanwhile (its window closed it) leaves the
// window put back.
class FullScreenState final : public QObject
{
public:
    FullScreenState(QWidget *window, BrowserBody *body, FullScreenScene scene)
        : QObject(window)
        , m_window(window)
        , m_body(body)
        , m_scene(std::move(scene))
        , m_state(window->windowState())
    {
        setObjectName(QString::fromLatin1(Name));
        for (QWidget *widget : std::as_const(m_scene.hidden)) {
            if (widget && widget->isVisible())
                m_shown.append(widget);
        }
        // A widget says it goes before its guards are cleared; nothing of the
        // body may be used from then on.
        connect(body, &QObject::destroyed, this, [this] {
            m_body = nullptr;
            restore();
        });
    }

    static constexpr const char *Name = "brindlemarPageFullScreen";

    static FullScreenState *of(QWidget *window)
    {
        // Found by its name as a plain object: a class without a meta-object
        // of its own cannot be asked for by type.
        return window ? dynamic_cast<FullScreenState *>(window->findChild<QObject *>(
                            QString::fromLatin1(Name), Qt::FindDirectChildrenOnly))
                      : nullptr;
    }

    BrowserBody *body() const { return m_body; }

    void enter()
    {
        // The body's place first, so that it fills what the controls leave.
        if (m_scene.arrange)
            m_scene.arrange(true);
        for (const QPointer<QWidget> &widget : std::as_const(m_shown)) {
            if (widget)
                widget->hide();
        }
        m_body->setPageOnly(true);
        // Maximised stays in the state under full screen, so that leaving
        // full screen gives the maximised window back as it was.
        m_window->setWindowState((m_state & ~Qt::WindowMinimized) | Qt::WindowFullScreen);
    }

    // Puts everything back and goes.
    void restore()
    {
        if (m_restored)
            return;
        m_restored = true;
        setObjectName(QString());
        if (m_window)
            m_window->setWindowState(m_state);
        if (m_body)
            m_body->setPageOnly(false);
        if (m_scene.arrange && m_body)
            m_scene.arrange(false);
        for (const QPointer<QWidget> &widget : std::as_const(m_shown)) {
            if (widget)
                widget->show();
        }
        // The window manager may still report the full screen it was asked
        // for a moment ago after the way back was asked for, and the window
        // would stay filling the screen; for a while, the state it had is
        // asked for again then.
        if (m_window && !(m_state & Qt::WindowFullScreen)) {
            m_window->installEventFilter(this);
            QTimer::singleShot(SettleMs, this, &QObject::deleteLater);
        } else {
            deleteLater();
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::WindowStateChange
            && (m_window->windowState() & Qt::WindowFullScreen) && !FullScreenState::of(m_window)) {
            QTimer::singleShot(0, this, [this] {
                if (m_window && !FullScreenState::of(m_window))
                    m_window->setWindowState(m_state);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static constexpr int SettleMs = 2000;

    QPointer<QWidget> m_window;
    QPointer<BrowserBody> m_body;
    FullScreenScene m_scene;
    Qt::WindowStates m_state;
    QList<QPointer<QWidget>> m_shown;
    bool m_restored = false;
};

} // namespace

bool showPageFullScreen(BrowserBody *body, const FullScreenScene &scene)
{
    QWidget *window = body ? body->window() : nullptr;
    if (!window)
        return false;
    if (FullScreenState *shown = FullScreenState::of(window)) {
        if (shown->body() == body)
            return true;
        shown->restore();
    }
    (new FullScreenState(window, body, scene))->enter();
    return true;
}

void leavePageFullScreen(BrowserBody *body)
{
    FullScreenState *shown = body ? FullScreenState::of(body->window()) : nullptr;
    if (shown && shown->body() == body)
        shown->restore();
}
