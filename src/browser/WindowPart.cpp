#include "browser/WindowPart.h"

#include "store/BidiText.h"
#include "store/Identity.h"
#include "browser/BrowserRoutines.h"
#include "browser/BrowserTexts.h"
#include "controls/WindowIcon.h"
#include "platform/web/WebView.h"
#include "program/Program.h"
#include "store/Settings.h"
#include "update/UpdateCheck.h"

#include <QWidget>

#include <utility>

WindowPart::WindowPart(Program &program, QWidget *window, BodyKind body, WindowPartKind kind)
    : QObject(window)
    , m_program(program)
    , m_window(window)
    , m_kind(kind)
{
    // Made after this part, the body goes after it too: nothing of the body
    // reaches the part while the window is being destroyed.
    m_body = new BrowserBody(m_program, std::move(body), m_window);
    wire();
}

void WindowPart::wire()
{
    WebView *view = m_body->view();
    connect(m_body, &BrowserBody::pageNamed, this, &WindowPart::setCaption);
    connect(m_body, &BrowserBody::closeRequested, m_window, &QWidget::close);
    connect(view, &WebView::navigateComplete, this, [this] {
        recordNavigation(m_program, m_body->view(), m_body->addressBox(), m_window);
    });
    if (m_kind.closesOnPageQuit)
        connect(view, &WebView::onQuit, m_window, &QWidget::close);
    // A new window that only started a download would stay empty. It goes,
    // and the downloads window, which shows how the file is doing, comes
    // over the windows left.
    connect(view, &WebView::openedOnlyForDownload, m_window, [program = &m_program, window = m_window] {
        window->close();
        if (QWidget *downloads = program->windows().window(WindowRegistry::Slot::Downloads))
            downloads->raise();
    });
}

void WindowPart::load(BrowserStart start)
{
    applyWindowIcon(m_window, QStringLiteral("SETICO"), true);
    if (m_kind.updateCheckAt)
        startUpdateCheck(m_program, m_window, *m_kind.updateCheckAt);
    m_body->addressController()->loadHistory();
    if (QWidget *other = m_program.windows().window(m_kind.otherModePrimary))
        other->close();
    prepareBrowserView(m_body->view());
    if (start == BrowserStart::HomePage)
        navigateTo(m_body->view(), Settings::readText(m_program.registry(), Settings::Homepage));
    setCaption(QLatin1String(Identity::ProductName) + QLatin1String(BrowserTexts::MainMenuSuffix));
}

void WindowPart::runClosingSteps()
{
    Settings::write(m_program.registry(), Settings::FirstRun, 1);
    closeToolWindows(m_program);
    // A closed primary window is gone for new-window requests at once, not
    // only once its deletion has run.
    m_program.windows().release(m_kind.primarySlot, m_window);
}

void WindowPart::setCaption(const QString &text)
{
    m_window->setWindowTitle(withoutBidiControls(text));
}
