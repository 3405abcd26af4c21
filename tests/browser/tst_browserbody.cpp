// The browser body in each twin, as it loads and shows a page: its first
// load, a window made for a request, the view's events and progress, its
// toolbar and its status line. What it does with windows is in
// tst_bodywindows.

#include "browser/BodyTwins.h"

#include "controls/ProgressBar.h"
#include "support/RecordingClipboard.h"

#include <QToolButton>

#include <limits>

namespace {

// A slot of the program for a primary window, as a table value.
struct PrimarySlot {
    WindowRegistry::Slot slot = WindowRegistry::Slot::PrimaryExplorer;
};

enum class Event { StatusText, downloadComplete, documentComplete, NavigateComplete, navigateError, WholeLoad };

} // namespace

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

QTEST_MAIN(TestBrowserBody)
#include "tst_browserbody.moc"
