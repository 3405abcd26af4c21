// The web view over the real engine, against a local server: its commands
// (zoom, find, properties, save and print and their dialogs) and the fake
// the window suites drive in its place.
#include "platform/WebViewHost.h"

#include "platform/web/EngineVersion.h"
#include "platform/web/WebAddress.h"
#include "platform/web/WebPropertiesDialog.h"
#include "support/FakeWebView.h"

#include <QApplication>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <optional>

#include <signal.h>

// Drives the commands of a web view over the real engine and checks their visible effect: a zoom
// factor, a scroll position, a menu, a file or a dialog. Most tests create a Host, load a page
// from the local server, issue the command and run the event loop until the result appears, since
// much of the engine's work finishes after the call returns. Commands that open a modal dialog
// need a timer started beforehand, which finds the dialog and dismisses it. One test replays the
// same loads on the scripted fake and compares the two event logs.
class TestWebViewCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void zoomLevels_data();
    void zoomLevels();
    void zoomSurvivesNavigation();
    void findScrollsToTheMatch();
    void pageMenu();
    void propertiesDialog();
    void propertiesShowPageTextsAsWritten();
    void describePage_data();
    void describePage();
    void saveAndPrint();
    void aPageWhoseProcessEndedIsNotSaved();
    void commandDialogs_data();
    void commandDialogs();
    void fakeMatchesEngine_data();
    void fakeMatchesEngine();

private:
    TestHttpServer m_server;
    // An address where the connection is refused; it feeds the failed load in
    // fakeMatchesEngine_data().
    QString m_closedUrl;
};

void TestWebViewCommands::initTestCase()
{
    QVERIFY(m_server.isListening());
    m_closedUrl = QStringLiteral("http://127.0.0.1:%1/").arg(TestHttpServer::closedPort());
}

void TestWebViewCommands::zoomLevels_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<qreal>("factor");

    // Five levels, each a quarter apart, starting at one half: level 3 gives 0.5 + 3 * 0.25 =
    // 1.25.
    QTest::newRow("smallest") << 0 << true << 0.5;
    QTest::newRow("small") << 1 << true << 0.75;
    QTest::newRow("normal") << 2 << true << 1.0;
    QTest::newRow("big") << 3 << true << 1.25;
    QTest::newRow("biggest") << 4 << true << 1.5;
    // Refused rows expect 1.25 because the test sets level 3 first and that factor must remain.
    QTest::newRow("below the steps") << -1 << false << 1.25;
    QTest::newRow("above the steps") << 5 << false << 1.25;
}

void TestWebViewCommands::zoomLevels()
{
    QFETCH(int, level);
    QFETCH(bool, accepted);
    QFETCH(qreal, factor);

    Host host;
    QVERIFY(host.load(m_server.url("/page").toString()));
    // A refused level leaves the level before it (here "big").
    QVERIFY(host.view->zoomTo(3));
    QCOMPARE(host.view->zoomTo(level), accepted);
    // The result of the wait is ignored on purpose: after a timeout the comparison below fails and
    // prints the factor actually in force.
    EngineWait::until([&host, factor] { return qFuzzyCompare(host.view->page()->zoomFactor(), factor); });
    QCOMPARE(host.view->page()->zoomFactor(), factor);
}

void TestWebViewCommands::zoomSurvivesNavigation()
{
    Host host;
    // Set before any page exists, so the level has to be remembered and applied to the first load.
    QVERIFY(host.view->zoomTo(4));
    QVERIFY(host.load(m_server.url("/page").toString()));
    QCOMPARE(host.view->page()->zoomFactor(), 1.5);
    // Another host, which the engine keeps no zoom for.
    QVERIFY(host.load(QStringLiteral("http://localhost:%1/other").arg(m_server.url("/").port())));
    QVERIFY(host.events.waitFor(QStringLiteral("document")));
    QCOMPARE(host.view->page()->zoomFactor(), 1.5);
    // Going back to normal is visible at once, without waiting, on a page that is already loaded.
    QVERIFY(host.view->zoomTo(2));
    QCOMPARE(host.view->page()->zoomFactor(), 1.0);
}

void TestWebViewCommands::findScrollsToTheMatch()
{
    Host host;
    QVERIFY(host.load(m_server.url("/long").toString()));
    QVERIFY(host.events.waitFor(QStringLiteral("document")));
    // Turns the callback into a plain return value by running the event loop until it has
    // answered. Without an answer the result is -1 and -1, which no check below accepts. The two
    // flags of a request are backward and match case, in that order.
    const auto find = [&host](const WebFindRequest &request) {
        std::optional<WebFindResult> found;
        host.view->find(request, host.window.get(), [&found](const WebFindResult &r) { found = r; });
        EngineWait::until([&found] { return found.has_value(); });
        return found.value_or(WebFindResult {-1, -1});
    };
    // Read afresh on each call, because scrolling goes on after the search has reported its match.
    const auto scrolledY = [&host] { return host.view->page()->scrollPosition().y(); };

    // A new text: its first match, near the top, the page where it was.
    WebFindResult found = find({QStringLiteral("needle"), false, false});
    QCOMPARE(found.activeMatch, 1);
    // Counted without regard to case; with case on, the same page gives a single match for
    // "Needle".
    QCOMPARE(found.numberOfMatches, 3);
    QCOMPARE(scrolledY(), 0.0);
    // The next match lies 4000 pixels down: the page goes there.
    found = find({QStringLiteral("needle"), false, false});
    QCOMPARE(found.activeMatch, 2);
    // The position is polled, as the answer can arrive before the page has moved. The bound of
    // 3000 leaves room for where in the window the match ends up.
    QVERIFY(EngineWait::until([&] { return scrolledY() > 3000; }));
    // Backward, and back up.
    found = find({QStringLiteral("needle"), true, false});
    QCOMPARE(found.activeMatch, 1);
    QVERIFY(EngineWait::until([&] { return scrolledY() < 100; }));
    // Case counts when asked to.
    found = find({QStringLiteral("Needle"), false, true});
    QCOMPARE(found.numberOfMatches, 1);
    // A text that is not on the page still gets an answer, with zero matches, and does not leave
    // the caller waiting.
    QCOMPARE(find({QStringLiteral("haystack"), false, false}).numberOfMatches, 0);
}

// The page's context menu: a link's offers a new window, the one kind the
// program opens, and no new tab; "Save page" asks where, as Save As does.
void TestWebViewCommands::pageMenu()
{
    Host host;
    QVERIFY(host.load(m_server.url("/link").toString()));
    QVERIFY(host.events.waitFor(QStringLiteral("document")));
    QWidget *surface = host.view->engineView()->focusProxy();
    QVERIFY(surface);
    // Clicks again until a popup is open, since the page builds its menu some time after the click
    // and an early click may go unanswered. Null after the timeout, which the callers check.
    const auto menuAt = [surface](QPoint at) {
        QMenu *menu = nullptr;
        EngineWait::until([&] {
            QTest::mouseClick(surface, Qt::RightButton, {}, at);
            EngineWait::pump(200);
            // A popup of another kind casts to null and counts as not yet open.
            menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            return menu != nullptr;
        });
        return menu;
    };
    // Separators have no text worth comparing, so only real entries are listed, in menu order.
    const auto entries = [](const QMenu *menu) {
        QStringList texts;
        for (const QAction *action : menu->actions()) {
            if (!action->isSeparator())
                texts << action->text();
        }
        return texts;
    };

    QMenu *menu = menuAt(QPoint(100, 100)); // on the link
    QVERIFY(menu);
    const QStringList onLink = entries(menu);
    // The texts are copied first and the menu is closed before the checks, so a failed check does
    // not leave a popup holding the mouse.
    menu->close();
    QVERIFY2(onLink.contains(QStringLiteral("Open link in new window")), qPrintable(onLink.join(", ")));
    QVERIFY2(!onLink.contains(QStringLiteral("Open link in new tab")), qPrintable(onLink.join(", ")));
    QVERIFY2(onLink.contains(QStringLiteral("Copy link address")), qPrintable(onLink.join(", ")));

    // Lets the first menu finish closing; otherwise it could be taken for the one the next click
    // opens.
    EngineWait::pump(100);
    menu = menuAt(QPoint(100, 350)); // below it
    QVERIFY(menu);
    QAction *save = nullptr;
    for (QAction *action : menu->actions()) {
        if (action->text() == QLatin1String("Save page"))
            save = action;
    }
    QVERIFY2(save, qPrintable(entries(menu).join(", ")));
    QString asked;
    QTimer dismiss;
    // The dialog blocks in its own event loop, where this timer still fires. It notes the title
    // before rejecting, so an empty text means no dialog has been seen.
    connect(&dismiss, &QTimer::timeout, this, [&asked] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            asked = dialog->windowTitle();
            dialog->reject();
        }
    });
    // Must run before the action is triggered, because the call may not return until the dialog is
    // closed.
    dismiss.start(50);
    save->trigger();
    menu->close();
    QVERIFY(EngineWait::until([&asked] { return !asked.isEmpty(); }));
    QCOMPARE(asked, QStringLiteral("Save Webpage"));
}

void TestWebViewCommands::propertiesDialog()
{
    Host host;
    QVERIFY(!host.view->showProperties()); // nothing loaded yet
    QVERIFY(host.load(m_server.url("/page").toString()));
    QVERIFY(host.view->showProperties());

    QPointer<WebPropertiesDialog> dialog;
    // A true return means only that the request was accepted; the dialog may appear later, so it
    // is looked for among the window's children until found.
    QVERIFY(EngineWait::until([&dialog, &host] {
        return (dialog = host.window->findChild<WebPropertiesDialog *>()) != nullptr;
    }));
    QVERIFY(dialog->isVisible());
    // Labels are found by object name, so those names are part of what the dialog promises. A
    // label that is not there reads as "<missing>" and no null pointer is followed.
    const auto field = [&dialog](const char *name) {
        auto *label = dialog->findChild<QLabel *>(QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("<missing>");
    };
    QCOMPARE(field("title"), QStringLiteral("Test Page"));
    QCOMPARE(field("address"), m_server.url("/page").toString());
    QCOMPARE(field("protocol"), QStringLiteral("HyperText Transfer Protocol"));
    QCOMPARE(field("type"), QStringLiteral("HTML Document"));
    QCOMPARE(field("encoding"), QStringLiteral("UTF-8"));
    QVERIFY2(field("size").endsWith(QLatin1String(" bytes")), qPrintable(field("size")));
    QVERIFY(field("lastModified") != QLatin1String("Not available"));
    dialog->accept();
    // Closing schedules the deletion for later; delivering the deferred deletes here shows that
    // the dialog removes itself and does not pile up in the window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(dialog.isNull());
}

// Titles, addresses and types come from the page; markup in them is shown
// as the characters it is made of, never rendered.
void TestWebViewCommands::propertiesShowPageTextsAsWritten()
{
    // Holds a tag, an image and an entity, each of which would look different if it were rendered.
    const QString markup = QStringLiteral("<b>Bold</b> <img src=\"x.png\"> &amp;");
    // All eight facts get the same text, so one expected value serves for each label.
    WebPageFacts facts{markup, markup, markup, markup, markup, markup, markup, markup};
    WebPropertiesDialog dialog(facts);
    for (const char *name : {"title", "address", "protocol", "security", "type", "encoding", "size",
                             "lastModified"}) {
        auto *label = dialog.findChild<QLabel *>(QString::fromLatin1(name));
        QVERIFY2(label, name);
        QCOMPARE(label->text(), markup);
        // The format is checked along with the text: left to itself a QLabel guesses, and would
        // render text that looks like markup.
        QCOMPARE(label->textFormat(), Qt::PlainText);
    }
}

void TestWebViewCommands::describePage_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<QVariantMap>("document");
    QTest::addColumn<QStringList>("expected"); // protocol, security, type, size

    const QVariantMap html{{QStringLiteral("type"), QStringLiteral("text/html")},
                           {QStringLiteral("bytes"), 1234}};
    // The number is written the way the user's locale groups digits, so the expected text is built
    // with QLocale and not spelled out.
    QTest::newRow("plain web page")
        << QUrl(QStringLiteral("http://example.org/")) << html
        << QStringList{QStringLiteral("HyperText Transfer Protocol"), QStringLiteral("Not encrypted"),
                       QStringLiteral("HTML Document"), QStringLiteral("%1 bytes").arg(QLocale().toString(1234))};
    // Zero bytes means that the size is unknown, and is shown as not available instead of "0
    // bytes".
    QTest::newRow("secure picture")
        << QUrl(QStringLiteral("https://example.org/a.png"))
        << QVariantMap{{QStringLiteral("type"), QStringLiteral("image/png")}, {QStringLiteral("bytes"), 0}}
        << QStringList{QStringLiteral("HyperText Transfer Protocol with Privacy"),
                       QStringLiteral("Encrypted connection"), QStringLiteral("Image (PNG)"),
                       QStringLiteral("Not available")};
    // With nothing from the page, type and size are not available, while protocol and security
    // still follow from the address alone.
    QTest::newRow("local file, script could not run")
        << QUrl(QStringLiteral("file:///tmp/a.html")) << QVariantMap()
        << QStringList{QStringLiteral("File Protocol"), QStringLiteral("Local content, no connection"),
                       QStringLiteral("Not available"), QStringLiteral("Not available")};
}

void TestWebViewCommands::describePage()
{
    QFETCH(QUrl, url);
    QFETCH(QVariantMap, document);
    QFETCH(QStringList, expected);

    // Plain data in and out, so the wording can be tested without a page or a dialog.
    const WebPageFacts facts = WebProperties::describe(QStringLiteral("Name"), url, document);
    QCOMPARE((QStringList{facts.protocol, facts.security, facts.type, facts.size}), expected);
    QCOMPARE(facts.address, url.toString());
}

void TestWebViewCommands::saveAndPrint()
{
    // Declared before the host, so the directory is removed only after the view has been
    // destroyed.
    QTemporaryDir dir;
    Host host;
    QVERIFY(!host.view->savePage(dir.filePath(QStringLiteral("none.mhtml")))); // nothing loaded
    QVERIFY(host.load(m_server.url("/page").toString()));

    const QString archive = dir.filePath(QStringLiteral("page.mhtml"));
    // True means that saving has begun; the file is written afterwards, hence the wait for its
    // size.
    QVERIFY(host.view->savePage(archive));
    QVERIFY(EngineWait::until([&archive] { return QFileInfo(archive).size() > 0; }));
    QFile saved(archive);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll().contains("Hello"));

    QPrinter printer(QPrinter::HighResolution);
    // Printing to a PDF file needs no printer on the machine and leaves a result whose size can be
    // checked.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("page.pdf")));
    // Connected before the print starts, so the signal cannot be missed.
    QSignalSpy finished(host.view->engineView(), &QWebEngineView::printFinished);
    QVERIFY(host.view->printInto(&printer));
    // The first print is still running, as the event loop has not turned since, so the second is
    // refused rather than queued.
    QVERIFY(!host.view->printInto(&printer)); // one print at a time
    QVERIFY(EngineWait::until([&finished] { return !finished.isEmpty(); }));
    // Gives a wrongly accepted second print time to report; the count must stay at one.
    EngineWait::pump(50);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toBool(), true);
    QVERIFY(QFileInfo(printer.outputFileName()).size() > 0);
}

// Nothing to save once the page's process has ended: no empty file, and the
// file saved after the reload is still there once the engine has gone.
void TestWebViewCommands::aPageWhoseProcessEndedIsNotSaved()
{
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("page.mhtml"));
    {
        // The inner scope ends the host, and with it the view, before the file is read again at
        // the bottom.
        Host host;
        QVERIFY(host.load(m_server.url("/page").toString()));
        const qint64 pid = host.view->page()->renderProcessPid();
        // Guards the kill() below: zero or a negative number would address a whole group of
        // processes, the test's own among them.
        QVERIFY(pid > 0);
        QSignalSpy ended(host.view, &WebView::pageProcessEnded);
        QCOMPARE(::kill(pid_t(pid), SIGKILL), 0);
        // The system ends the process at once, but the view learns of it through the event loop,
        // so the signal is awaited before saving is tried.
        QVERIFY(EngineWait::until([&ended] { return !ended.isEmpty(); }));
        // Both ways of saving are refused: directly to a path, and through the command that would
        // ask for one.
        QVERIFY(!host.view->savePage(archive));
        QVERIFY(!host.view->saveAs());
        EngineWait::pump(300);
        QVERIFY(!QFileInfo::exists(archive));

        // Loading again gives the page a new process, and saving works as before.
        QVERIFY(host.load(m_server.url("/page").toString()));
        QVERIFY(host.view->savePage(archive));
        QVERIFY(EngineWait::until([&archive] { return QFileInfo(archive).size() > 0; }));
    }
    EngineWait::pump(300);
    QFile saved(archive);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll().contains("Hello"));
}

void TestWebViewCommands::fakeMatchesEngine_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("succeeds");

    QTest::newRow("load") << m_server.url("/page").toString() << true;
    QTest::newRow("failed load") << m_closedUrl << false;
}

// Window tests drive the scripted fake; its whole loads must raise what the
// engine raises, in the same order (the engine's passing progress aside).
void TestWebViewCommands::fakeMatchesEngine()
{
    QFETCH(QString, url);
    QFETCH(bool, succeeds);

    // The real view goes first, because its log and page name are what the fake is measured
    // against.
    Host host;
    QVERIFY(host.load(url));
    QVERIFY(host.events.waitFor(succeeds ? QStringLiteral("document") : QStringLiteral("error")));

    FakeWebView fake;
    // Attached before the scripted load, so the fake's log is complete from its first event.
    Recorder fakeEvents(&fake);
    // The fake is told the name the engine found; what is compared is the events and how the name
    // is passed on, not the reading of a title.
    if (succeeds)
        fake.loadPage(url, host.view->LocationName());
    else
        fake.failLoad(url);

    // Works on a copy and drops the passing progress: of "progress:0/100" and "progress:-1/100"
    // only the second stays, since it marks the end of a load.
    const auto milestones = [](QStringList log) {
        log.removeIf([](const QString &e) {
            return e.startsWith(QLatin1String("progress:")) && e != QLatin1String("progress:-1/100");
        });
        return log;
    };
    QCOMPARE(milestones(fakeEvents.log), milestones(host.events.log));
    QCOMPARE(fake.LocationURL(), host.view->LocationURL());
    if (succeeds)
        QCOMPARE(fake.LocationName(), host.view->LocationName());
}

void TestWebViewCommands::commandDialogs_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("dialogClass");

    // Class names are taken from the meta objects, so they match what the open dialog reports
    // about itself.
    QTest::newRow("save") << int(WebView::CmdSaveAs) << QString::fromLatin1(QFileDialog::staticMetaObject.className());
    QTest::newRow("print") << int(WebView::CmdPrint) << QString::fromLatin1(QPrintDialog::staticMetaObject.className());
    QTest::newRow("preview") << int(WebView::CmdPrintPreview)
                             << QString::fromLatin1(QPrintPreviewDialog::staticMetaObject.className());
}

// Each command shows its dialog; here every dialog is dismissed. A preview
// is dismissed only once the engine has printed the page into it.
void TestWebViewCommands::commandDialogs()
{
    QFETCH(int, command);
    QFETCH(QString, dialogClass);
    // One call for the three commands, each returning whether it was carried out; the default
    // stands for the preview, the only row left.
    const auto run = [command](WebView *view) {
        switch (command) {
        case WebView::CmdSaveAs: return view->saveAs();
        case WebView::CmdPrint: return view->print();
        default: return view->printPreview();
        }
    };

    Host host;
    QVERIFY(!run(host.view)); // nothing loaded yet
    QVERIFY(host.load(m_server.url("/page").toString()));

    QString shown;
    int previewPages = 0;
    QTimer dismiss;
    // Runs inside the modal dialog's own event loop, again and again, until there is something to
    // dismiss.
    connect(&dismiss, &QTimer::timeout, this, [&shown, &previewPages] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Only the preview dialog holds such a widget. With no pages yet it is left open for the
        // next tick; the other dialogs are dismissed at the first.
        if (auto *preview = dialog->findChild<QPrintPreviewWidget *>()) {
            previewPages = preview->pageCount();
            if (previewPages == 0)
                return;
        }
        // The name comes from the actual object, not the QDialog pointer, so the kinds of dialog
        // can be told apart.
        shown = QString::fromLatin1(dialog->metaObject()->className());
        dialog->reject();
    });
    dismiss.start(50);
    QTimer giveUp; // a dialog that never becomes ready fails the test, not hangs it
    giveUp.setSingleShot(true);
    // Closing from here leaves the recorded name empty if the dialog was not dismissed in time,
    // and the comparison below then fails.
    connect(&giveUp, &QTimer::timeout, this, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    giveUp.start(LoadTimeoutMs);

    // Returns after the dialog has been closed, so the recorded name can be compared without a
    // further wait.
    QVERIFY(run(host.view));
    QCOMPARE(shown, dialogClass);
    if (command == WebView::CmdPrintPreview)
        QVERIFY(previewPages >= 1);
}

QTEST_MAIN(TestWebViewCommands)
#include "tst_webviewcommands_engine.moc"
