/*
 * Puts a question before the end of the program while downloads still run. A single event filter
 * on the application sees each window's close event, lets it through unless that window is the
 * last one keeping the program up, and then leaves the decision to mayEndWithDownloads(). Windows
 * that put the question themselves carry a property which makes the filter pass them by.
 */
#include "downloads/DownloadsAtEnd.h"

#include "downloads/DownloadsTexts.h"
#include "platform/desktop/Dialogs.h"
#include "platform/net/FileDownloads.h"
#include "program/Program.h"
#include "store/Identity.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QWidget>

namespace {

constexpr const char *AsksItself = "brindlemarAsksBeforeEnding";

class LastWindowGuard final : public QObject
{
public:
    explicit LastWindowGuard(Program &program)
        : QObject(&program)
        , m_program(program)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Close || !watched->isWidgetType())
            return false;
        auto *window = static_cast<QWidget *>(watched);
        // The order matters: the question comes last, so a dialog appears only for a visible,
        // unmarked window whose closing would end the program.
        if (!window->isWindow() || !window->isVisible() || window->property(AsksItself).toBool()
            || !closingEndsProgram(window) || mayEndWithDownloads(m_program, window))
            return false;
        // Ignoring the event keeps the window open; returning true keeps it from the window's own
        // closeEvent().
        event->ignore();
        return true;
    }

private:
    Program &m_program;
};

} // namespace

bool mayEndWithDownloads(Program &program, QWidget *parent)
{
    int running = 0;
    for (const FileDownload *download : program.services().fileDownloads.downloads())
        running += download->isRunning() ? 1 : 0;
    if (running == 0)
        return true;
    const QString question = running == 1 ? QString::fromLatin1(DownloadsTexts::EndWithOne)
                                          : QString::fromLatin1(DownloadsTexts::EndWithSeveral).arg(running);
    return program.dialogs().ask(parent, question, QLatin1String(Identity::Title), Dialogs::Icon::Question,
                                 Dialogs::Answer::No)
        == Dialogs::Answer::Yes;
}

bool closingEndsProgram(const QWidget *window)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget *other : windows) {
        // Hidden windows don't count, nor do the passing kinds below, such as a tooltip: none of
        // them would keep the program running.
        if (other == window || !other->isVisible() || !other->isWindow())
            continue;
        const Qt::WindowType type = other->windowType();
        if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen || type == Qt::Desktop)
            continue;
        return false;
    }
    return true;
}

void askBeforeTheLastWindowCloses(Program &program)
{
    // The guard is a child of the program, so the pointer clears itself when the program goes;
    // while it is set, further calls install nothing.
    static QPointer<LastWindowGuard> guard;
    if (guard || !qApp)
        return;
    guard = new LastWindowGuard(program);
    qApp->installEventFilter(guard);
}

void asksBeforeEndingItself(QWidget *window)
{
    window->setProperty(AsksItself, true);
}
