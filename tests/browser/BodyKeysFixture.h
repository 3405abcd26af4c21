#pragma once

// The body's keyboard suites open one twin's window, active, with the focus
// in its page.

#include "program/Program.h"
#include "browser/BrowserBody.h"
#include "browser/BrowserWindow.h"
#include "browser/FindBar.h"
#include "controls/ProgressBar.h"
#include "controls/StatusBar.h"
#include "mdi/MdiBrowserChild.h"
#include "mdi/MdiFrame.h"
#include "mdi/MdiToolbar.h"
#include "review/ReviewPane.h"
#include "review/ReviewWindow.h"
#include "support/BrowserFixture.h"
#include "support/FakeWebView.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QtTest>

enum class Twin { Single, Mdi, Review };

// A program over a temporary folder that opens the window of one twin with
// fake views and recorded message boxes. Each twin has a neighbour the keys
// must leave alone: a second MDI child, the other review panes, a second
// single window.
struct Fixture : BrowserFixture {
    FakeWebViewFactory views;
    Twin twin;
    QWidget *window = nullptr;
    BrowserBody *body = nullptr;

    explicit Fixture(Twin which)
        : twin(which)
    {
        program().services().webViewFactory = views.function();
        program().services().dialogs.replace(&dialogs);
        registerExplorerWindows(program());
        registerMdiWindows(program());
        registerReviewWindows(program());
        qputenv("BRINDLEMAR_REVIEW_START_PAGES",
                "http://start.test/0;http://start.test/1;http://start.test/2;http://start.test/3");
        setText(QStringLiteral("Homepage"), QStringLiteral("http://home.test/"));
        // The MDI frame shows its toolbar band.
        setNumber(QStringLiteral("ExploreTool"), 1);
        QFile history(program().historyFile());
        history.open(QIODevice::WriteOnly);
    }
    ~Fixture() { deleteTopLevelWindows(); }

    // Opens the twin's window, active, with the focus in the page of `body`.
    bool open()
    {
        switch (twin) {
        case Twin::Single: {
            openExplorer(program());
            auto *own = openExplorer(program());
            window = own;
            body = own->body();
            break;
        }
        case Twin::Mdi: {
            program().showPrimaryWindow(Program::StartMode::Mdi);
            auto *frame = frameOf();
            auto *primary = qobject_cast<MdiBrowserChild *>(
                program().windows().window(WindowRegistry::Slot::PrimaryMdiChild));
            frame->openChild();
            frame->mdiArea()->setActiveSubWindow(primary);
            window = frame;
            body = primary->body();
            break;
        }
        case Twin::Review:
            window = program().open(Program::Window::Review);
            body = window->findChild<BrowserBody *>(QStringLiteral("CTL_REVIEW1(1)"));
            break;
        }
        if (!window || !body)
            return false;
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            return false;
        page()->setFocus(Qt::OtherFocusReason);
        return page()->hasFocus();
    }

    MdiFrame *frameOf()
    {
        return qobject_cast<MdiFrame *>(program().windows().window(WindowRegistry::Slot::MdiFrame));
    }
    FakeWebView *view() const { return qobject_cast<FakeWebView *>(body->view()); }
    QWidget *page() const { return body->view()->widget(); }
    QLineEdit *addressEdit() const { return body->addressBox()->lineEdit(); }
    QMenuBar *menuBar() const
    {
        auto *main = qobject_cast<QMainWindow *>(window);
        return main ? main->menuBar() : nullptr;
    }

    // What the body's view and controls show of the keys pressed so far.
    QStringList seen(FakeWebView *of) const
    {
        QStringList seen;
        for (int i = 0; i < of->goBackCalls; ++i)
            seen << QStringLiteral("back");
        for (int i = 0; i < of->goForwardCalls; ++i)
            seen << QStringLiteral("forward");
        for (int i = 0; i < of->stopCount; ++i)
            seen << QStringLiteral("stop");
        for (int i = 0; i < of->refreshCount; ++i)
            seen << QStringLiteral("refresh");
        for (const FakeWebView::ExecCall &call : of->execCalls) {
            if (call.commandId == WebView::CmdZoom)
                seen << QStringLiteral("zoom %1").arg(call.input.toInt());
        }
        if (of != view())
            return seen;
        const QWidget *focus = QApplication::focusWidget();
        // The box takes the focus for its edit field.
        if (focus == body->addressBox() && addressEdit()->selectedText() == addressEdit()->text())
            seen << QStringLiteral("address box, all selected");
        if (body->findBar()->isOpen() && focus == body->findBar()->field())
            seen << QStringLiteral("find bar");
        for (const RecordingDialogs::Shown &box : dialogs.shown) {
            if (box.text.startsWith(QLatin1String("STATUS : This web page had been added to favorites")))
                seen << QStringLiteral("favourites");
        }
        return seen;
    }
};

inline void twinRows()
{
    QTest::addColumn<Twin>("twin");
    QTest::newRow("single") << Twin::Single;
    QTest::newRow("mdi") << Twin::Mdi;
    QTest::newRow("review") << Twin::Review;
}

// Adds `name` once for each twin; `rest` streams the case's other columns.
template <typename Rest>
void addForEachTwin(const char *name, Rest rest)
{
    for (auto [twin, label] : {std::pair {Twin::Single, "single"}, std::pair {Twin::Mdi, "mdi"},
                               std::pair {Twin::Review, "review"}})
        rest(QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(label), QLatin1String(name))))
             << twin);
}

inline void press(QWidget *target, QKeyCombination key)
{
    QTest::keyClick(target, key.key(), key.keyboardModifiers());
}

inline bool isFullScreen(QWidget *window)
{
    return window->windowState() & Qt::WindowFullScreen;
}

Q_DECLARE_METATYPE(Twin)
