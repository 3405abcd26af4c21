// The browser body as every twin shows it: each case runs once per twin (the
// "twin" column), and where the twins differ the difference is a column of
// the case's table, taken from the twin's kind below.

#include "program/Program.h"
#include "browser/BrowserBody.h"
#include "browser/BrowserRoutines.h"
#include "browser/BrowserWindow.h"
#include "browser/NewWindow.h"
#include "controls/StatusBar.h"
#include "controls/ProgressBar.h"
#include "mdi/MdiBrowserChild.h"
#include "mdi/MdiFrame.h"
#include "review/ReviewPane.h"
#include "review/ReviewWindow.h"
#include "support/BrowserFixture.h"
#include "support/FakeWebView.h"
#include "support/ItemTexts.h"
#include "support/RecordingClipboard.h"
#include "support/RecordingExit.h"

#include <QComboBox>
#include <QFile>
#include <QToolButton>
#include <QtTest>

#include <array>
#include <limits>
#include <optional>

namespace {

const QString Home = QStringLiteral("http://home.test/");
const QString MainMenu = QStringLiteral("Brindlemar 8 : Main Menu");
const QString PageClosedNote = QStringLiteral("Page closed, this pane shows a blank page: ");

enum class Twin { Single, Mdi, Review };

// A slot of the program for a primary window, as a table value.
struct PrimarySlot {
    WindowRegistry::Slot slot = WindowRegistry::Slot::PrimaryExplorer;
};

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

MdiFrame *frameOf(Program &program)
{
    return qobject_cast<MdiFrame *>(program.windows().window(WindowRegistry::Slot::MdiFrame));
}

const std::array<TwinKind, 3> Kinds {{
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

const TwinKind &kindOf(Twin twin)
{
    const TwinKind &kind = Kinds[std::size_t(twin)];
    Q_ASSERT(kind.twin == twin);
    return kind;
}

// Starts a table with the twin column.
void twinColumn()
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
void twinRows()
{
    twinColumn();
    addCase(QString(), [](QTestData &, const TwinKind &) {});
}

// The caption a window shows after its load or a page of `name`.
QString captionOf(const TwinKind &kind, const QString &name)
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

bool isOpen(const QPointer<QWidget> &window)
{
    return window && window->isVisible();
}

// The label's text carries one blank in front of what was written, and the
// read adds one more.
QString shown(const QString &written)
{
    return QStringLiteral("  ") + written;
}

void writeHistory(Program &program, const QByteArray &lines)
{
    QFile history(program.historyFile());
    QVERIFY(history.open(QIODevice::WriteOnly));
    history.write(lines);
}

enum class Event { StatusText, downloadComplete, documentComplete, NavigateComplete, navigateError, WholeLoad };

} // namespace

Q_DECLARE_METATYPE(Twin)
Q_DECLARE_METATYPE(PrimarySlot)
Q_DECLARE_METATYPE(Event)

class TestBrowserBody : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadSteps_data();
    void loadSteps();
    void requestWindowSkipsHomePage_data();
    void requestWindowSkipsHomePage();
    void viewEvents_data();
    void viewEvents();
    void progressChange_data();
    void progressChange();
    void toolbarButtons_data() { twinRows(); }
    void toolbarButtons();
    void statusLineCopiesThroughTheProgramsClipboard_data() { twinRows(); }
    void statusLineCopiesThroughTheProgramsClipboard();

    void popupRule_data();
    void popupRule();
    void newWindowRequest_data();
    void newWindowRequest();
    void popupNoteOutlastsOpenerLoad_data() { twinRows(); }
    void popupNoteOutlastsOpenerLoad();
    void newWindowReloadsClosedPrimary_data();
    void newWindowReloadsClosedPrimary();

    void closeRunsClosingSteps_data();
    void closeRunsClosingSteps();
    void pageClosingAsks_data();
    void pageClosingAsks();
    void quit_data();
    void quit();
};

void TestBrowserBody::loadSteps_data()
{
    twinColumn();
    QTest::addColumn<PrimarySlot>("closedPrimary");
    QTest::addColumn<bool>("closesIt");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("firstPage");
    QTest::addColumn<bool>("loadsHistory");
    QTest::addColumn<bool>("takesDrops");
    addCase(QString(), [](QTestData &row, const TwinKind &kind) {
        // A pane closes no window: the MDI child's slot shows that.
        row << PrimarySlot {kind.otherModePrimary.value_or(WindowRegistry::Slot::PrimaryMdiChild)}
            << bool(kind.otherModePrimary) << captionOf(kind, MainMenu)
            << QString::fromLatin1(kind.firstPage) << kind.loadsHistory << kind.takesDrops;
    });
}

void TestBrowserBody::loadSteps()
{
    QFETCH(Twin, twin);
    QFETCH(PrimarySlot, closedPrimary);
    QFETCH(bool, closesIt);
    QFETCH(QString, caption);
    QFETCH(QString, firstPage);
    QFETCH(bool, loadsHistory);
    QFETCH(bool, takesDrops);

    TwinFixture f(twin);
    writeHistory(f.program(), "http://a.test/\r\nhttp://b.test/\r\n");
    f.setNumber(QStringLiteral("Online"), 0);
    // The other window mode's primary window gives way.
    QPointer<QWidget> otherMode = new QWidget;
    otherMode->show();
    f.program().windows().setWindow(closedPrimary.slot, otherMode);

    QWidget *window = f.open();
    QVERIFY(window);
    FakeWebView *view = TwinFixture::viewOf(window);
    QCOMPARE(window->windowTitle(), caption);
    QVERIFY(window->isVisible());
    QVERIFY(window->isMaximized());
    QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(view->navigations, QStringList {firstPage});
    QCOMPARE(!isOpen(otherMode), closesIt);

    auto *box = window->findChild<QComboBox *>(QStringLiteral("TXT_NAVIGATEURL"));
    QVERIFY(box);
    const QStringList lines {QStringLiteral("http://a.test/"), QStringLiteral("http://b.test/")};
    QCOMPARE(itemsOf(*box), loadsHistory ? lines : QStringList());

    QVERIFY(!view->addressBar && !view->fullScreen && !view->menuBar);
    QVERIFY(view->silent && !view->registerAsBrowser);
    QCOMPARE(view->registerAsDropTarget, takesDrops);
    // The page stays online whatever the marks say.
    QVERIFY(!view->offline);
    QCOMPARE(TwinFixture::statusOf(window), QStringLiteral(" Loading status : ..."));

    // Showing the primary window again brings up the same one, unchanged.
    QCOMPARE(f.open(), window);
    QCOMPARE(view->navigations.size(), 1);
}

void TestBrowserBody::requestWindowSkipsHomePage_data()
{
    twinColumn();
    QTest::addColumn<bool>("primaryComesAlong");
    addCase(QString(), [](QTestData &row, const TwinKind &kind) { row << kind.framed; }, true);
}

void TestBrowserBody::requestWindowSkipsHomePage()
{
    QFETCH(Twin, twin);
    QFETCH(bool, primaryComesAlong);

    TwinFixture f(twin);
    QWidget *window = f.openFurther(BrowserStart::Request);
    QVERIFY(TwinFixture::viewOf(window)->navigations.isEmpty());
    QCOMPARE(window->windowTitle(), MainMenu);
    // The window made for a request never becomes the primary.
    QCOMPARE(f.primarySlot() != nullptr, primaryComesAlong);
    QVERIFY(f.primarySlot() != window);
}

void TestBrowserBody::viewEvents_data()
{
    twinColumn();
    QTest::addColumn<Event>("event");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("history");

    const QString url = QStringLiteral("http://site.test/x");
    const QString name = QStringLiteral("Site X");
    const auto add = [](const char *row, Event event, const QString &caption, const QString &status,
                        const QStringList &history) {
        addCase(QLatin1String(row), [&](QTestData &data, const TwinKind &kind) {
            data << event << captionOf(kind, caption) << status
                 << (kind.recordsNavigation ? history : QStringList());
        });
    };
    add("StatusTextChange", Event::StatusText, MainMenu, shown(QStringLiteral("Opening page")), {});
    add("DownloadComplete", Event::downloadComplete, name, shown(QStringLiteral("Download completed..")), {});
    add("DocumentComplete", Event::documentComplete, name, shown(QStringLiteral("Site X - Brindlemar 8")), {});
    add("NavigateComplete2", Event::NavigateComplete, name, QStringLiteral(" Loading status : ..."), {url});
    add("NavigateError", Event::navigateError, MainMenu, shown(QString::fromLatin1(NavigationErrorText)), {});
    add("whole load", Event::WholeLoad, name, shown(QStringLiteral("Site X - Brindlemar 8")), {url});
}

void TestBrowserBody::viewEvents()
{
    QFETCH(Twin, twin);
    QFETCH(Event, event);
    QFETCH(QString, caption);
    QFETCH(QString, status);
    QFETCH(QStringList, history);

    TwinFixture f(twin);
    QWidget *window = f.open();
    FakeWebView *view = TwinFixture::viewOf(window);
    const QString url = QStringLiteral("http://site.test/x");
    const QString name = QStringLiteral("Site X");
    view->locationUrl = url;
    view->locationName = name;
    const QString boxBefore = TwinFixture::boxOf(window)->currentText();

    switch (event) {
    case Event::StatusText: view->emitStatusText(QStringLiteral("Opening page")); break;
    case Event::downloadComplete: view->emitDownloadComplete(); break;
    case Event::documentComplete: view->emitDocumentComplete(); break;
    case Event::NavigateComplete: view->completeNavigation(url, name); break;
    case Event::navigateError: view->emitNavigateError(); break;
    case Event::WholeLoad: view->loadPage(url, name); break;
    }

    QCOMPARE(window->windowTitle(), caption);
    QCOMPARE(TwinFixture::statusOf(window), status);
    QCOMPARE(f.historyLines(), history);
    if (!history.isEmpty()) {
        QComboBox *box = TwinFixture::boxOf(window);
        QCOMPARE(box->itemText(0), url);
        QCOMPARE(box->currentText(), url);
        QVERIFY(f.program().navigationSeen());
    } else {
        QCOMPARE(TwinFixture::boxOf(window)->currentText(), boxBefore);
        QVERIFY(!f.program().navigationSeen());
    }
    QCOMPARE(view->stopCount, event == Event::navigateError ? 1 : 0);
    if (event == Event::navigateError)
        QVERIFY(!f.program().windows().isOpen(WindowRegistry::Slot::ErrorNotice)); // "BugOnWeb" is not 1
}

void TestBrowserBody::progressChange_data()
{
    twinColumn();
    QTest::addColumn<int>("progress");
    QTest::addColumn<int>("progressMax");
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("statusChanges");

    const auto add = [](const char *row, int progress, int progressMax, int percent, bool statusChanges) {
        addCase(QLatin1String(row), [&](QTestData &data, const TwinKind &) {
            data << progress << progressMax << percent << statusChanges;
        });
    };
    add("1 of 8, half to even", 1, 8, 12, true);
    add("3 of 8, half to even", 3, 8, 38, true);
    add("1 of 200", 1, 200, 0, true);
    add("3 of 200", 3, 200, 2, true);
    add("25 of 100", 25, 100, 25, true);
    add("done", 100, 100, 100, true);
    add("0 of 0", 0, 0, 0, true);
    add("5 of 0", 5, 0, 0, true);
    add("overflow", std::numeric_limits<int>::max(), 1, 0, true);
    add("end of load", -1, 100, -1, false);
}

void TestBrowserBody::progressChange()
{
    QFETCH(Twin, twin);
    QFETCH(int, progress);
    QFETCH(int, progressMax);
    QFETCH(int, percent);
    QFETCH(bool, statusChanges);

    QCOMPARE(BrowserBody::progressPercent(progress, progressMax), percent);

    TwinFixture f(twin);
    QWidget *window = f.open();
    auto *bar = window->findChild<ProgressBar *>(QStringLiteral("WEB_PROGRESS1"));
    QVERIFY(bar);
    TwinFixture::viewOf(window)->emitStatusText(QStringLiteral("before"));
    TwinFixture::viewOf(window)->emitProgress(progress, progressMax);

    const QString expected = statusChanges
        ? shown(QString::number(percent) + QStringLiteral(" % download."))
        : shown(QStringLiteral("before"));
    QCOMPARE(TwinFixture::statusOf(window), expected);
    // The bar drew the same percentage.
    const double widthUnits = bar->picture()->width() * 1440.0 / bar->logicalDpiX();
    QCOMPARE(bar->fillBoundary(), progressFillBoundary(percent, widthUnits));
}

void TestBrowserBody::toolbarButtons()
{
    QFETCH(Twin, twin);
    TwinFixture f(twin);
    QWidget *window = f.open();
    FakeWebView *view = TwinFixture::viewOf(window);
    auto button = [window](const char *name) {
        return window->findChild<QToolButton *>(QLatin1String(name));
    };
    for (const char *name : {"MNU_BACK", "MNU_FOWARD", "MNU_STOP", "MNU_REFRESH", "MNU_BOOKMARK"}) {
        QToolButton *b = button(name);
        QVERIFY2(b, name);
        QVERIFY(b->autoRaise());
        QVERIFY(!b->icon().isNull());
        // 25 by 25 pixel pictures, drawn at that size rather than scaled.
        QCOMPARE(b->iconSize(), QSize(25, 25));
        QVERIFY2(b->icon().availableSizes().contains(QSize(25, 25)), name);
    }
    button("MNU_BACK")->click();
    button("MNU_FOWARD")->click();
    button("MNU_STOP")->click();
    button("MNU_REFRESH")->click();
    QCOMPARE(view->goBackCalls, 1);
    QCOMPARE(view->goForwardCalls, 1);
    QCOMPARE(view->stopCount, 1);
    QCOMPARE(view->refreshCount, 1);
    // The favourites take the page; tst_favorites follows it there.
    QVERIFY(button("MNU_BOOKMARK")->isEnabled());
    QVERIFY(f.dialogs.shown.isEmpty());
}

void TestBrowserBody::statusLineCopiesThroughTheProgramsClipboard()
{
    QFETCH(Twin, twin);
    TwinFixture f(twin);
    RecordingClipboard clipboard;
    f.program().services().clipboard.replace(&clipboard);
    StatusBar *bar = TwinFixture::bodyOf(f.open())->statusBar();
    bar->setSubCaption(QStringLiteral("Download completed.."));
    QTest::mouseDClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 2, bar->height() / 2));
    QCOMPARE(clipboard.text, QStringLiteral("Download completed.."));
    QCOMPARE(clipboard.clears, 1);
    f.program().services().clipboard.replace(nullptr);
}

void TestBrowserBody::popupRule_data()
{
    twinColumn();
    QTest::addColumn<QString>("popup"); // empty: absent
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("blanks");
    const auto add = [](const char *row, const QString &popup, bool applies) {
        addCase(QLatin1String(row), [&](QTestData &data, const TwinKind &kind) {
            data << popup << (applies && !kind.closesInPlace) << (applies && kind.closesInPlace);
        });
    };
    add("absent", QString(), false);
    add("0 allowed", QStringLiteral("0"), false);
    add("1 auto close", QStringLiteral("1"), true);
    add("2 ignore", QStringLiteral("2"), false);
    add("not a number", QStringLiteral("one"), false);
}

void TestBrowserBody::popupRule()
{
    QFETCH(Twin, twin);
    QFETCH(QString, popup);
    QFETCH(bool, closes);
    QFETCH(bool, blanks);

    TwinFixture f(twin);
    if (popup == QLatin1String("one"))
        f.setText(QStringLiteral("Popup"), popup);
    else if (!popup.isEmpty())
        f.setNumber(QStringLiteral("Popup"), popup.toInt());
    QPointer<QWidget> window = f.open();
    QPointer<FakeWebView> view = TwinFixture::viewOf(window);
    view->locationUrl = QStringLiteral("http://site.test/x");
    const QString status = TwinFixture::statusOf(window);
    view->emitToolBar(false);
    QCOMPARE(!isOpen(window), closes);
    QCOMPARE(f.value(QStringLiteral("1stRun")), closes ? QStringLiteral("1") : QString());
    if (closes)
        return;
    QCOMPARE(view->navigations.last() == QLatin1String("about:blank"), blanks);
    QCOMPARE(TwinFixture::statusOf(window),
             blanks ? shown(PageClosedNote + view->locationUrl) : status);
}

void TestBrowserBody::newWindowRequest_data()
{
    twinColumn();
    QTest::addColumn<int>("popup");
    QTest::addColumn<bool>("popupStays");
    QTest::addColumn<bool>("fromPrimary"); // else from a further window
    QTest::addColumn<bool>("opensBesideOpener");
    for (bool fromPrimary : {true, false}) {
        const QString from = fromPrimary ? QStringLiteral(", from the primary")
                                         : QStringLiteral(", from a further window");
        const auto add = [&](const char *row, int popup, bool popupStays) {
            addCase(QLatin1String(row) + from, [&](QTestData &data, const TwinKind &kind) {
                data << popup << popupStays << fromPrimary << kind.framed;
            }, true);
        };
        add("0 allowed", 0, true);
        add("1 auto close", 1, false);
        add("2 ignore", 2, true);
    }
}

void TestBrowserBody::newWindowRequest()
{
    QFETCH(Twin, twin);
    QFETCH(int, popup);
    QFETCH(bool, popupStays);
    QFETCH(bool, fromPrimary);
    QFETCH(bool, opensBesideOpener);

    TwinFixture f(twin);
    f.setNumber(QStringLiteral("Popup"), popup);
    QWidget *primary = f.open();
    TwinFixture::boxOf(primary)->setEditText(QStringLiteral("primary text"));
    QWidget *opener = fromPrimary ? primary : f.openFurther();
    FakeWebView *openerView = TwinFixture::viewOf(opener);
    const QString target = QStringLiteral("http://site.test/popup");

    FakeNewWindowRequest *request = openerView->requestNewWindow(target, true);
    QVERIFY(openerView->registerAsBrowser);
    // The host is the primary window, brought up unchanged: its address text
    // is the history's one line.
    QCOMPARE(f.primarySlot(), primary);
    QCOMPARE(f.historyLines(), QStringList {QStringLiteral("primary text")});
    QCOMPARE(TwinFixture::viewOf(primary)->navigations.size(), 1);
    // The request opened, without Ctrl held, in a new window of the twin's
    // kind, which did not go to the home page.
    QCOMPARE(request->openCalls.size(), 1);
    QVERIFY(!request->openCalls[0].ctrlHeld);
    auto *popupView = qobject_cast<FakeWebView *>(request->openCalls[0].target.data());
    QVERIFY(popupView && popupView != openerView && popupView != TwinFixture::viewOf(primary));
    QCOMPARE(popupView->adopted, QStringList {target});
    QVERIFY(popupView->navigations.isEmpty());
    QPointer<QWidget> popupWindow = TwinFixture::windowOf(popupView);
    QVERIFY(popupWindow && popupWindow != opener && popupWindow->isVisible());
    QCOMPARE(popupWindow->window() == opener->window(), opensBesideOpener);
    QCOMPARE(f.openWindows().size(), fromPrimary ? 2 : 3);
    QVERIFY(f.openWindows().contains(popupWindow));

    // The script popup raises onToolBar from the event loop.
    QTRY_COMPARE(isOpen(popupWindow), popupStays);
    QTest::qWait(20);
    QCOMPARE(isOpen(popupWindow), popupStays);
    QCOMPARE(f.openWindows().size(), (fromPrimary ? 2 : 3) - (popupStays ? 0 : 1));
    QVERIFY(opener->isVisible());
    const QString note = shown(QStringLiteral("Popup closed automatically: ") + target);
    QCOMPARE(TwinFixture::statusOf(opener) == note, !popupStays);
}

void TestBrowserBody::popupNoteOutlastsOpenerLoad()
{
    // A page that opens its popup while loading: the end of its own load
    // must not wipe out the word that the popup was closed.
    QFETCH(Twin, twin);
    TwinFixture f(twin);
    f.setNumber(QStringLiteral("Popup"), 1);
    QWidget *opener = f.open();
    FakeWebView *view = TwinFixture::viewOf(opener);
    const QString target = QStringLiteral("http://site.test/ad");
    const QString note = shown(QStringLiteral("Popup closed automatically: ") + target);

    view->emitProgress(40, 100);
    view->requestNewWindow(target, true);
    QTRY_COMPARE(TwinFixture::statusOf(opener), note);
    view->emitProgress(-1, 100);
    view->emitStatusText(QStringLiteral("Done"));
    view->emitDownloadComplete();
    view->emitDocumentComplete();
    QCOMPARE(TwinFixture::statusOf(opener), note);

    // The next page's end shows its own text again.
    view->loadPage(QStringLiteral("http://site.test/next"), QStringLiteral("Next"));
    QCOMPARE(TwinFixture::statusOf(opener), shown(QStringLiteral("Next - Brindlemar 8")));
}

void TestBrowserBody::newWindowReloadsClosedPrimary_data()
{
    twinColumn();
    QTest::addColumn<bool>("opensBesideOpener");
    addCase(QString(), [](QTestData &row, const TwinKind &kind) { row << kind.framed; }, true);
}

void TestBrowserBody::newWindowReloadsClosedPrimary()
{
    QFETCH(Twin, twin);
    QFETCH(bool, opensBesideOpener);

    TwinFixture f(twin);
    writeHistory(f.program(), "http://a.test/\r\n");
    QPointer<QWidget> first = f.open();
    QWidget *further = f.openFurther();
    TwinFixture::boxOf(further)->setEditText(QStringLiteral("further text"));
    first->close();
    QVERIFY(!f.primarySlot());

    TwinFixture::viewOf(further)->requestNewWindow(QStringLiteral("http://site.test/new"));
    QWidget *host = f.primarySlot();
    QVERIFY(host && host != first && host != further);
    QVERIFY(host->isVisible());
    QCOMPARE(host->window() == further->window(), opensBesideOpener);
    QCOMPARE(TwinFixture::viewOf(host)->navigations, QStringList {Home});
    // One line, the new host's address text as its load left it.
    const QString hostText = TwinFixture::boxOf(host)->currentText();
    QVERIFY(hostText != QLatin1String("further text"));
    QCOMPARE(f.historyLines(), (QStringList {QStringLiteral("http://a.test/"), hostText}));
}

void TestBrowserBody::closeRunsClosingSteps_data()
{
    twinColumn();
    QTest::addColumn<bool>("closingSteps");
    addCase(QString(), [](QTestData &row, const TwinKind &kind) { row << kind.runsClosingSteps; });
}

void TestBrowserBody::closeRunsClosingSteps()
{
    QFETCH(Twin, twin);
    QFETCH(bool, closingSteps);
    TwinFixture f(twin);
    QPointer<QWidget> configuration = new QWidget;
    QPointer<QWidget> history = new QWidget;
    configuration->show();
    history->show();
    f.program().windows().setWindow(WindowRegistry::Slot::Configuration, configuration);
    f.program().windows().setWindow(WindowRegistry::Slot::History, history);

    QPointer<QWidget> window = f.open();
    f.closeByUser(window);
    QVERIFY(!isOpen(window));
    QCOMPARE(f.value(QStringLiteral("1stRun")), closingSteps ? QStringLiteral("1") : QString());
    QCOMPARE(configuration->isVisible(), !closingSteps);
    QVERIFY(history->isVisible());
    // The primary slot is free at once, before the window's deletion runs.
    QVERIFY(!f.primarySlot());
    QCOMPARE(f.exit.calls, 0);
    QTRY_VERIFY(window.isNull());
}

void TestBrowserBody::pageClosingAsks_data()
{
    twinColumn();
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("blanks");
    addCase(QStringLiteral("yes closes"), [](QTestData &row, const TwinKind &kind) {
        row << true << kind.closesInPlace;
    });
    addCase(QStringLiteral("no keeps the page"), [](QTestData &row, const TwinKind &) {
        row << false << false;
    });
}

void TestBrowserBody::pageClosingAsks()
{
    QFETCH(Twin, twin);
    QFETCH(bool, yes);
    QFETCH(bool, blanks);
    const bool closes = yes && !blanks;

    TwinFixture f(twin);
    f.dialogs.answers = {yes ? Dialogs::Answer::Yes : Dialogs::Answer::No};
    QPointer<QWidget> window = f.open();
    QPointer<FakeWebView> view = TwinFixture::viewOf(window);
    view->locationUrl = QStringLiteral("http://site.test/x");

    const bool cancel = view->requestClose();
    QCOMPARE(f.dialogs.shown.size(), 1);
    const RecordingDialogs::Shown &asked = f.dialogs.shown.first();
    QVERIFY(asked.question);
    QCOMPARE(asked.text, QStringLiteral("This web page trying to close it's,Would you like to ?\n"));
    QCOMPARE(asked.caption, QStringLiteral("Close This Window ?"));
    QCOMPARE(asked.icon, Dialogs::Icon::Question);
    QCOMPARE(cancel, !yes);
    QCOMPARE(isOpen(window), !closes);
    QCOMPARE(f.value(QStringLiteral("1stRun")), closes ? QStringLiteral("1") : QString());
    if (closes)
        return;
    QCOMPARE(view->navigations.last() == QLatin1String("about:blank"), blanks);
    if (blanks)
        QCOMPARE(TwinFixture::statusOf(window), shown(PageClosedNote + view->locationUrl));
}

void TestBrowserBody::quit_data()
{
    twinColumn();
    QTest::addColumn<bool>("quitCloses");
    addCase(QString(), [](QTestData &row, const TwinKind &kind) { row << kind.quitCloses; });
}

void TestBrowserBody::quit()
{
    QFETCH(Twin, twin);
    QFETCH(bool, quitCloses);

    TwinFixture f(twin);
    QPointer<QWidget> window = f.open();
    TwinFixture::viewOf(window)->emitQuit();
    QCOMPARE(!isOpen(window), quitCloses);
    QCOMPARE(f.openWindows().size(), quitCloses ? 0 : 1);
    QCOMPARE(f.value(QStringLiteral("1stRun")), quitCloses ? QStringLiteral("1") : QString());
}

QTEST_MAIN(TestBrowserBody)
#include "tst_browserbody.moc"
