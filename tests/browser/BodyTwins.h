#pragma once

// The browser body as every twin shows it: the body suites run each case
// once per twin (the "twin" column), and where the twins differ the
// difference is a column of the case's table, taken from the twin's kind
// below.

#include "program/Program.h"
#include "browser/BrowserBody.h"
#include "browser/BrowserRoutines.h"
#include "browser/BrowserWindow.h"
#include "browser/NewWindow.h"
#include "controls/StatusBar.h"
#include "mdi/MdiBrowserChild.h"
#include "mdi/MdiFrame.h"
#include "review/ReviewPane.h"
#include "review/ReviewWindow.h"
#include "support/BrowserFixture.h"
#include "support/FakeWebView.h"
#include "support/ItemTexts.h"
#include "support/RecordingExit.h"

#include <QComboBox>
#include <QFile>
#include <QPointer>
#include <QtTest>

#include <array>
#include <optional>

inline const QString Home = QStringLiteral("http://home.test/");
inline const QString MainMenu = QStringLiteral("Brindlemar 8 : Main Menu");
inline const QString PageClosedNote = QStringLiteral("Page closed, this pane shows a blank page: ");

enum class Twin { Single, Mdi, Review };

// One twin: how the program opens and closes its windows, and the facts in
// which its body behaves unlike the others'. A twin joins the suite with its
// Twin value and one entry in Kinds.
struct TwinKind {
    Twin twin;
    const char *name;
    Program::StartMode mode;
    WindowRegistry::Slot primarySlot;
    // The other window mode's primary, which loading this twin closes.
    std::optional<WindowRegistry::Slot> otherModePrimary;
    // The page's onQuit closes the window.
    bool quitCloses;
    // The twin's windows share one frame with their primary: a further window
    // brings the frame up and, with it, the primary; a new-window request and
    // a reloaded primary open beside their opener.
    bool framed;
    QWidget *(*openFurther)(Program &, BrowserStart);
    // The twin's own close command.
    void (*closeByUser)(QWidget *window);
    // The twin's windows now open.
    QList<QWidget *> (*openWindows)(Program &);

    // Where the review pane differs; the window twins keep the defaults.
    // Opens the twin's window; empty: the primary window of `mode`.
    QWidget *(*openOwn)(Program &) = nullptr;
    // The twin is a browser window of its own: further windows of its kind
    // open, and its closed primary comes back for new-window requests.
    bool ownWindow = true;
    // The caption the window keeps whatever the page does; empty: the
    // caption follows the page.
    const char *fixedCaption = nullptr;
    const char *firstPage = "http://home.test/";
    bool loadsHistory = true;
    bool takesDrops = true;
    bool recordsNavigation = true;
    bool runsClosingSteps = true;
    // A page's close, and the popup rule, leave the pane on a blank page.
    bool closesInPlace = false;
};

inline MdiFrame *frameOf(Program &program)
{
    return qobject_cast<MdiFrame *>(program.windows().window(WindowRegistry::Slot::MdiFrame));
}

inline const std::array<TwinKind, 3> Kinds {{
    {.twin = Twin::Single,
     .name = "single",
     .mode = Program::StartMode::SingleWindow,
     .primarySlot = WindowRegistry::Slot::PrimaryExplorer,
     .otherModePrimary = WindowRegistry::Slot::PrimaryMdiChild,
     .quitCloses = true,
     .framed = false,
     .openFurther = [](Program &program, BrowserStart start) -> QWidget * {
         return openExplorer(program, start);
     },
     .closeByUser = [](QWidget *window) {
         qobject_cast<BrowserWindow *>(window)->menus().close->trigger();
     },
     .openWindows = [](Program &) {
         QList<QWidget *> open;
         for (QWidget *w : QApplication::topLevelWidgets()) {
             if (qobject_cast<BrowserWindow *>(w) && w->isVisible())
                 open.append(w);
         }
         return open;
     }},
    {.twin = Twin::Mdi,
     .name = "mdi",
     .mode = Program::StartMode::Mdi,
     .primarySlot = WindowRegistry::Slot::PrimaryMdiChild,
     .otherModePrimary = WindowRegistry::Slot::PrimaryExplorer,
     .quitCloses = false,
     .framed = true,
     .openFurther = [](Program &program, BrowserStart start) -> QWidget * {
         return openMdiChild(program, start);
     },
     // As the sub-window's close box and system menu run it.
     .closeByUser = [](QWidget *window) { window->close(); },
     .openWindows = [](Program &program) {
         QList<QWidget *> open;
         if (MdiFrame *frame = frameOf(program)) {
             for (MdiBrowserChild *child : frame->children())
                 open.append(child);
         }
         return open;
     }},
    // The review window's first pane; its new-window requests go to the
    // windows of the single-window mode.
    {.twin = Twin::Review,
     .name = "review",
     .mode = Program::StartMode::SingleWindow,
     .primarySlot = WindowRegistry::Slot::Review,
     .otherModePrimary = std::nullopt,
     .quitCloses = false,
     .framed = false,
     .openFurther = nullptr,
     .closeByUser = [](QWidget *window) { window->close(); },
     .openWindows = [](Program &) {
         QList<QWidget *> open;
         for (QWidget *w : QApplication::topLevelWidgets()) {
             if (qobject_cast<ReviewWindow *>(w) && w->isVisible())
                 open.append(w);
         }
         return open;
     },
     .openOwn = [](Program &program) { return program.open(Program::Window::Review); },
     .ownWindow = false,
     .fixedCaption = "Brindlemar 8 - WebReview",
     .firstPage = "http://start.test/0",
     .loadsHistory = false,
     .takesDrops = false,
     .recordsNavigation = false,
     .runsClosingSteps = false,
     .closesInPlace = true},
}};

inline const TwinKind &kindOf(Twin twin)
{
    const TwinKind &kind = Kinds[std::size_t(twin)];
    Q_ASSERT(kind.twin == twin);
    return kind;
}

// Starts a table with the twin column.
inline void twinColumn()
{
    QTest::addColumn<Twin>("twin");
}

// Adds the case `name` once for each twin (only for the twins that are
// windows of their own with `ownWindowsOnly`); `rest` streams the case's
// other columns for that twin.
template <typename Rest>
void addCase(const QString &name, Rest rest, bool ownWindowsOnly = false)
{
    for (const TwinKind &kind : Kinds) {
        if (ownWindowsOnly && !kind.ownWindow)
            continue;
        const QString row = name.isEmpty() ? QLatin1String(kind.name)
                                           : QLatin1String(kind.name) + QLatin1String(": ") + name;
        rest(QTest::newRow(qPrintable(row)) << kind.twin, kind);
    }
}

// A table of the twin column alone: one row per twin.
inline void twinRows()
{
    twinColumn();
    addCase(QString(), [](QTestData &, const TwinKind &) {});
}

// The caption a window shows after its load or a page of `name`.
inline QString captionOf(const TwinKind &kind, const QString &name)
{
    return kind.fixedCaption ? QString::fromLatin1(kind.fixedCaption) : name;
}

// A program over a temporary folder that can open the windows of every twin,
// with fake views, recorded message boxes, a counted "end at once", the home
// page Home and an empty history file (a missing one would be created with
// one empty line).
struct TwinFixture : BrowserFixture {
    const TwinKind &kind;
    FakeWebViewFactory views;
    RecordingExit exit;

    explicit TwinFixture(Twin twin)
        : kind(kindOf(twin))
    {
        program().services().webViewFactory = views.function();
        program().services().dialogs.replace(&dialogs);
        program().services().exit.replace(&exit);
        registerExplorerWindows(program());
        registerMdiWindows(program());
        registerReviewWindows(program());
        qputenv("BRINDLEMAR_REVIEW_START_PAGES",
                "http://start.test/0;http://start.test/1;http://start.test/2;http://start.test/3");
        setText(QStringLiteral("Homepage"), Home);
        QFile history(program().historyFile());
        history.open(QIODevice::WriteOnly);
    }
    ~TwinFixture() { deleteTopLevelWindows(); }

    // Shows the twin's primary window, as start-up does.
    QWidget *open()
    {
        if (kind.openOwn)
            return kind.openOwn(program());
        program().showPrimaryWindow(kind.mode);
        return primarySlot();
    }
    QWidget *openFurther(BrowserStart start = BrowserStart::HomePage)
    {
        return kind.openFurther(program(), start);
    }
    void closeByUser(QWidget *window) { kind.closeByUser(window); }
    QList<QWidget *> openWindows() { return kind.openWindows(program()); }
    QWidget *primarySlot() { return program().windows().window(kind.primarySlot); }

    static BrowserBody *bodyOf(QWidget *window) { return window->findChild<BrowserBody *>(); }
    static FakeWebView *viewOf(QWidget *window)
    {
        return qobject_cast<FakeWebView *>(bodyOf(window)->view());
    }
    static QComboBox *boxOf(QWidget *window) { return bodyOf(window)->addressBox(); }
    static QString statusOf(QWidget *window) { return bodyOf(window)->statusBar()->subCaption(); }
    // The browser window that shows `view`: the one its body belongs to.
    static QWidget *windowOf(WebView *view)
    {
        for (QWidget *w = view->widget(); w; w = w->parentWidget()) {
            if (qobject_cast<BrowserBody *>(w))
                return w->parentWidget();
        }
        return nullptr;
    }
};

inline bool isOpen(const QPointer<QWidget> &window)
{
    return window && window->isVisible();
}

// The label's text carries one blank in front of what was written, and the
// read adds one more.
inline QString shown(const QString &written)
{
    return QStringLiteral("  ") + written;
}

inline void writeHistory(Program &program, const QByteArray &lines)
{
    QFile history(program.historyFile());
    QVERIFY(history.open(QIODevice::WriteOnly));
    history.write(lines);
}

Q_DECLARE_METATYPE(Twin)
