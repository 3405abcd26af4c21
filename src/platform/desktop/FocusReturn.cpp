/*
 * Filters the events of the whole application to remember, for each modal window, which window was
 * active when it was shown, and to activate that one again after it is hidden. The memory is an
 * Opener, a named child object of the question, written by shown() and used up by hidden(). The
 * return itself waits for the next turn of the event loop, and a count of windows shown tells it
 * whether something newer has appeared by then.
 */
#include "platform/desktop/FocusReturn.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

// Kept as a child of the question, so it goes with it.
class Opener final : public QObject
{
public:
    Opener(QWidget *question, QWidget *window)
        : QObject(question)
        , window(window)
    {
        setObjectName(QLatin1String(Name));
    }

    static Opener *of(QWidget *question)
    {
        // Direct children only: a question opened from this one may be its child and carry an
        // Opener of its own.
        return dynamic_cast<Opener *>(
            question->findChild<QObject *>(QLatin1String(Name), Qt::FindDirectChildrenOnly));
    }

    static constexpr const char *Name = "brindlemar-focus-return";
    QPointer<QWidget> window;
};

bool canTakeFocus(const QWidget *window)
{
    return window && window->isVisible() && !window->isMinimized();
}

class Watcher final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show && event->type() != QEvent::Hide)
            return false;
        if (!watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (!widget->isWindow() || widget->windowType() == Qt::Popup || widget->windowType() == Qt::ToolTip)
            return false;
        if (event->type() == QEvent::Show)
            shown(widget);
        else
            hidden(widget);
        return false;
    }

private:
    void shown(QWidget *window)
    {
        // Counted before the modal check, so ordinary windows also stop a pending return of the
        // focus.
        ++m_windowsShown;
        if (!window->isModal())
            return;
        if (auto *earlier = Opener::of(window)) {
            // The question was shown again without its Opener being used up: the first window
            // remembered stays.
            if (earlier->window)
                return;
            // Taken off the question at once, because deleteLater leaves it a child until the
            // event loop runs, and of() could still find it.
            earlier->setParent(nullptr);
            earlier->deleteLater();
        }
        QWidget *opener = QApplication::activeWindow();
        // With no active window of the program, or with the question already active itself, the
        // window its parent belongs to stands in.
        if (!opener || opener == window) {
            QWidget *parent = window->parentWidget();
            opener = parent ? parent->window() : nullptr;
        }
        if (opener && opener != window)
            new Opener(window, opener);
    }

    void hidden(QWidget *question)
    {
        auto *opener = Opener::of(question);
        if (!opener || !opener->window)
            return;
        // Copied because the Opener may be gone when the timer fires; the copy turns null if the
        // window is destroyed first.
        QPointer<QWidget> window = opener->window;
        // Qt is going through the question's children as it hides them.
        opener->window = nullptr;
        opener->deleteLater();
        // After the code that asked has gone on: what it opens keeps the focus.
        const quint64 shownBefore = m_windowsShown;
        QTimer::singleShot(0, this, [this, window, shownBefore] {
            // If the count was 7 at the hiding and the code that asked then opens a window, it is
            // 8 here and the focus is left alone.
            if (m_windowsShown != shownBefore || !canTakeFocus(window))
                return;
            QWidget *active = QApplication::activeWindow();
            // Another modal window is still open and has to keep the keyboard.
            if (active && active != window && active->isModal())
                return;
            window->raise();
            window->activateWindow();
        });
    }

    quint64 m_windowsShown = 0;
};

} // namespace

namespace FocusReturn {

void install()
{
    static QPointer<Watcher> watcher;
    // The pointer clears itself when the application deletes the watcher, so a second call does
    // nothing while the same application lives.
    if (watcher || !qApp)
        return;
    watcher = new Watcher(qApp);
    qApp->installEventFilter(watcher);
}

} // namespace FocusReturn
