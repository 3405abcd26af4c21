// The page tools on the real engine, from the browser windows' menus: the
// snapshot's picture, the page source, save, print, preview, page
// information, the text-size steps and translation, against local servers.
#include "browser/BrowserBody.h"
#include "browser/BrowserWindow.h"
#include "controls/StatusBar.h"
#include "mdi/MdiBrowserChild.h"
#include "mdi/MdiFrame.h"
#include "pagetools/PageCommands.h"
#include "pagetools/SourceWindow.h"
#include "platform/web/EngineSetup.h"
#include "platform/web/WebView.h"
#include "support/BrowserFixture.h"
#include "support/FileBytes.h"
#include "support/RecordingOpener.h"
#include "support/ScriptedHttpServer.h"
#include "support/TestHttpServer.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// In milliseconds. It bounds page loads, waits for drawing and files, and the time a dialog may
// stay unanswered.
constexpr int LoadTimeout = 20000;
// The same colour as "#3366cc" in the style of the "/colour" page below; the two have to change
// together.
const QColor PageColour(0x33, 0x66, 0xcc);

// The body has no margin, so content starts at the page's edge. The zoom test relies on this when
// it measures a row close to the top; a page's own style is added after the margin.
QByteArray page(const QByteArray &title, const QByteArray &body, const QByteArray &style = {})
{
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title + "</title></head>"
        "<body style=\"margin:0;" + style + "\">" + body + "</body></html>";
}

// Builds the whole raw answer, headers included. The length is counted in bytes from the body
// itself, so pages can be edited without touching a number.
QByteArray html(const QByteArray &body)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// A program with the real engine, in either mode, its pages on a local
// server and its desktop recorded.
struct Fixture : BrowserFixture {
    ScriptedHttpServer server;
    RecordingOpener opener;

    Fixture()
    {
        // Messages from the program are recorded instead of shown, so none of them can block a
        // test, and tests can check that there were none.
        program().services().dialogs.replace(&dialogs);
        program().services().opener.replace(&opener);
        registerExplorerWindows(program());
        registerMdiWindows(program());
        setNumber(QStringLiteral("1stRun"), 1);
        server.answer("/colour", html(page(
            "Colour", "<p style=\"color:#fff;font:20px sans-serif\">Brindlemar colour page</p>",
            "background:#3366cc")));
        server.answer("/text", html(page(
            "Printed", "<link rel=\"stylesheet\" href=\"/style.css\"><h1>Brindlemar printed page</h1>"
                       "<p>Second line of text.</p>")));
        // This length is written by hand: "h1 { color: #a1b2c3 }" is 21 bytes. The odd colour
        // serves as a mark that the save test looks for, as "a1b2c3" or in decimal as 161, 178,
        // 195.
        server.answer("/style.css", "HTTP/1.1 200 OK\r\nContent-Type: text/css\r\nContent-Length: 21\r\n"
                                    "Connection: close\r\n\r\nh1 { color: #a1b2c3 }");
        // A black box as wide as five letters: its width on screen is the text size.
        server.answer("/zoom", html(page(
            "Zoom", "<span style=\"font:40px/1 monospace;background:#000;color:#000\">MMMMM</span>",
            "background:#fff")));
        // Has to be set before a window opens, because single() and child() wait for the title of
        // this page.
        setText(QStringLiteral("Homepage"), url("/colour"));
    }
    // The body of a destructor runs before the members go, so the windows are deleted while the
    // server and the recorded desktop still exist.
    ~Fixture() { deleteTopLevelWindows(); }

    QString url(const QByteArray &path) const { return server.url(path).toString(); }

    // The window and page of the mode, with the home page shown.
    BrowserWindow *single()
    {
        program().showPrimaryWindow(Program::StartMode::SingleWindow);
        auto *form = qobject_cast<BrowserWindow *>(program().windows().window(WindowRegistry::Slot::PrimaryExplorer));
        // Null when the home page does not appear in time; callers check the result before using
        // it.
        return waitForPage(form, form->body(), QStringLiteral("Colour")) ? form : nullptr;
    }
    MdiBrowserChild *child()
    {
        program().showPrimaryWindow(Program::StartMode::Mdi);
        auto *child = qobject_cast<MdiBrowserChild *>(program().windows().window(WindowRegistry::Slot::PrimaryMdiChild));
        // As in single(), null stands for a home page that never came up.
        return waitForPage(child, child->body(), QStringLiteral("Colour")) ? child : nullptr;
    }
    MdiFrame *frame() { return qobject_cast<MdiFrame *>(program().windows().window(WindowRegistry::Slot::MdiFrame)); }

    static bool waitForPage(QWidget *window, BrowserBody *body, const QString &name)
    {
        // The caption is two spaces, the page's title and the program's name, for example "
        // Colour - Brindlemar 8". Only the title tells pages apart, so every page served here has
        // its own.
        const QString done = QStringLiteral("  ") + name + QStringLiteral(" - Brindlemar 8");
        return EngineWait::until([body, done] { return body->statusBar()->subCaption() == done; },
                                 LoadTimeout)
            && QTest::qWaitForWindowExposed(window);
    }
    static bool load(QWidget *window, BrowserBody *body, const QString &address, const QString &name)
    {
        // The wait ends at once if the page already shown has the same title, so `name` must
        // differ from the current page's.
        body->openAddress(address);
        return waitForPage(window, body, name);
    }
};

// Runs `answer` on each modal dialog that comes up while `command` runs, until
// it says it is done; a dialog left open fails the test instead of hanging it.
bool answerDialogs(const std::function<void()> &command, const std::function<bool(QDialog *)> &answer)
{
    // Declared before the two timers whose handlers refer to it, so it outlives them.
    bool done = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &poll, [&done, &answer] {
        // A modal dialog runs its own event loop inside `command`, and this timer keeps firing
        // there. When `answer` returns false the dialog is offered again at the next tick, which
        // lets a handler wait until the dialog is filled. After the first true it is not called
        // again.
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()); dialog && !done)
            done = answer(dialog);
    });
    poll.start(50);
    // Closing the dialog ends its event loop, so `command` can return and the helper reports
    // false.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, &giveUp, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    // Both timers have to be running before the command starts, since the command may not return
    // until its dialog is closed.
    giveUp.start(LoadTimeout);
    command();
    // A command may also return first and bring up its dialog later; the wait covers that case. It
    // ends at once when the dialog has been answered already.
    EngineWait::until([&done] { return done; }, LoadTimeout);
    return done;
}

// The widest run of near-black pixels along row `y`.
int blackRun(const QImage &picture, int y)
{
    // Greys of 0, 0, 255, 0, 0, 0 count as runs of 1, 2, 0, 1, 2, 3, so the result is 3. A row
    // without dark pixels gives 0; `y` has to lie inside the picture.
    int best = 0, run = 0;
    for (int x = 0; x < picture.width(); ++x) {
        // Grey runs from 0 to 255, and anything under 40 counts as black, so pixels need not be
        // perfectly black.
        run = qGray(picture.pixel(x, y)) < 40 ? run + 1 : 0;
        best = qMax(best, run);
    }
    return best;
}

// Compares each channel by itself, since JPEG does not keep colours exactly. With the default
// tolerance the page's red of 51 may read from 39 to 63. Where a test demands that colours are not
// near, a larger tolerance makes the demand stricter.
bool near(QColor a, QColor b, int tolerance = 12)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

// Each test starts a program and a local server of its own and drives the commands from the menus.
// Loading, drawing and saving go on while the event loop runs, so results are polled with
// EngineWait rather than read straight after a trigger.
class TestPageToolsEngine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void snapshotPicturesTheWindowAsShown_data();
    void snapshotPicturesTheWindowAsShown();
    void sourceShowsHeadFirstAndFollowsThePage();
    void printToPdfFileHoldsThePageText();
    void previewShowsThePrintedPages();
    void saveWritesCompletePageOrSingleFile_data();
    void saveWritesCompletePageOrSingleFile();
    void informationShowsThePage();
    void zoomStepsChangeTextSize();
    void translateSendsTheBuiltAddress();
    void screenshots();
};

void TestPageToolsEngine::snapshotPicturesTheWindowAsShown_data()
{
    QTest::addColumn<bool>("mdi");
    QTest::newRow("single window") << false;
    QTest::newRow("MDI frame") << true;
}

// A JPEG of the whole window at its size, menus included, with the page
// drawn in its own colour where the page is.
void TestPageToolsEngine::snapshotPicturesTheWindowAsShown()
{
    QFETCH(bool, mdi);

    Fixture f;
    QWidget *window = nullptr;
    QWidget *pageWidget = nullptr;
    QAction *item = nullptr;
    QWidget *menuBar = nullptr;
    if (mdi) {
        MdiBrowserChild *child = f.child();
        QVERIFY(child);
        window = f.frame();
        pageWidget = child->view()->widget();
        item = f.frame()->menus().page.snapshot;
    } else {
        BrowserWindow *form = f.single();
        QVERIFY(form);
        window = form;
        pageWidget = form->view()->widget();
        item = form->menus().page.snapshot;
    }
    menuBar = qobject_cast<QMainWindow *>(window)->menuBar();
    QVERIFY(menuBar);
    // The centre and two opposite corners, each 20 pixels inside the page. The far corner lies in
    // the part that is drawn last after the window has grown.
    const QPoint pageCentre = pageWidget->rect().center();
    const QList<QPoint> samples = {pageCentre, QPoint(20, 20),
                                   QPoint(pageWidget->width() - 20, pageWidget->height() - 20)};
    // The engine paints after the load ends, and the screen shows it a little
    // later; a window that has just grown shows the new part once the engine
    // has drawn the page at its new size.
    QVERIFY(EngineWait::until([pageWidget, samples] {
        for (const QPoint sample : samples) {
            // Reads one pixel from the screen itself and not from the widget, so it tells what is
            // really displayed at that spot.
            const QPoint at = pageWidget->mapToGlobal(sample);
            const QImage pixel = pageWidget->screen()->grabWindow(0, at.x(), at.y(), 1, 1).toImage();
            // One wrong sample is enough to poll again; the snapshot is taken only after all three
            // have the page's colour.
            if (!near(pixel.pixelColor(0, 0), PageColour))
                return false;
        }
        return true;
    }, LoadTimeout));

    item->trigger();
    QCOMPARE(f.opener.opened.size(), 1);
    const QString path = f.opener.opened.first().target;
    // The clock is the real one here, so the name is compared only up to the time.
    QVERIFY2(path.startsWith(f.program().programFolder() + QStringLiteral("/Photo/Brindlemar 8-")), qPrintable(path));
    QImageReader reader(path);
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    const QImage picture = reader.read();
    // Unlike geometry(), this counts the title bar and borders the window system adds, and the
    // picture is expected to have that size.
    const QRect frame = window->frameGeometry();
    QCOMPARE(picture.size(), frame.size());

    // Positions in the picture count from the frame's corner: a point at (130, 250) on the screen,
    // with the frame at (100, 200), is pixel (30, 50).
    const auto inPicture = [&frame](QWidget *w, QPoint at) { return w->mapToGlobal(at) - frame.topLeft(); };
    for (const QPoint at : samples)
        QVERIFY2(near(picture.pixelColor(inPicture(pageWidget, at)), PageColour),
                 qPrintable(picture.pixelColor(inPicture(pageWidget, at)).name()));
    // The menu bar is in the picture too, in its own colours.
    QVERIFY(!near(picture.pixelColor(inPicture(menuBar, QPoint(menuBar->width() / 2, menuBar->height() / 2))), PageColour, 40));
    QVERIFY(f.dialogs.shown.isEmpty());
}

// The page's markup inside its root element, head first; the source of a
// second page replaces it.
void TestPageToolsEngine::sourceShowsHeadFirstAndFollowsThePage()
{
    Fixture f;
    BrowserWindow *form = f.single();
    QVERIFY(form);
    form->menus().page.sourceCode->trigger();
    auto *source = qobject_cast<SourceWindow *>(f.program().windows().window(WindowRegistry::Slot::Source));
    QVERIFY(source && source->isVisible());
    // The markup arrives some time after the window is shown, so the text is empty at first.
    QVERIFY(EngineWait::until([source] { return !source->sourceText().isEmpty(); }));
    QVERIFY2(source->sourceText().startsWith(QLatin1String("<head><meta charset=\"utf-8\"><title>Colour</title></head>")),
             qPrintable(source->sourceText()));
    // The root element's own tag is left out, though the page was served with one.
    QVERIFY(!source->sourceText().contains(QLatin1String("<html")));
    QCOMPARE(source->pageTitle(), QStringLiteral("Colour"));

    QVERIFY(Fixture::load(form, form->body(), f.url("/text"), QStringLiteral("Printed")));
    form->menus().page.sourceCode->trigger();
    // The second request has to reuse the window that is open and not add another.
    QCOMPARE(f.program().windows().window(WindowRegistry::Slot::Source), source);
    // The first page's text is still there until the new markup comes, so waiting for any text
    // would end too early; this waits for words only the second page has.
    QVERIFY(EngineWait::until([source] { return source->sourceText().contains(QLatin1String("Brindlemar printed page")); }));
    QVERIFY(!source->sourceText().contains(QLatin1String("Colour")));
    // The file is named after the page's title in brackets: "Printed" gives "(Printed).html" in
    // the program's folder.
    QCOMPARE(source->saveTheCode(), f.program().programFolder() + QStringLiteral("/(Printed).html"));
}

// The print dialog, set to print into a PDF file, then the page printed
// into it.
void TestPageToolsEngine::printToPdfFileHoldsThePageText()
{
    // A missing tool fails the test instead of skipping it, so that printing does not go unchecked
    // unnoticed.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QFAIL("pdftotext is missing: scripts/install-deps.sh installs poppler-utils");
    Fixture f;
    MdiBrowserChild *child = f.child();
    QVERIFY(child);
    QVERIFY(Fixture::load(child, child->body(), f.url("/text"), QStringLiteral("Printed")));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));

    const bool answered = answerDialogs([&f] { f.frame()->menus().page.print->trigger(); },
                                        [&pdf](QDialog *dialog) {
        // Any other dialog is left alone and looked at again at the next tick.
        if (!qobject_cast<QPrintDialog *>(dialog))
            return false;
        // Both fields belong to Qt's own print dialog and are found by their object names, as is
        // the entry's text below. If a Qt release changes one of them, this handler never succeeds
        // and the test fails at `answered`.
        auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
        auto *file = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
        // findText gives -1 when the entry is absent, the same value as for a missing list, so one
        // check covers both.
        const int toFile = printers ? printers->findText(QStringLiteral("Print to File (PDF)")) : -1;
        if (toFile < 0 || !file)
            return false;
        printers->setCurrentIndex(toFile);
        file->setText(pdf);
        dialog->accept();
        return true;
    });
    QVERIFY(answered);
    // Accepting the dialog only starts the printing; the file appears later.
    QVERIFY(EngineWait::until([&pdf] { return QFileInfo(pdf).size() > 0; }, LoadTimeout));
    EngineWait::pump(200); // the engine finishes the file
    QProcess text;
    // The dash makes pdftotext write to its standard output, which is read below once it has
    // ended.
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(30000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(printed.contains(QLatin1String("Brindlemar printed page")), qPrintable(printed));

    QVERIFY(printed.contains(QLatin1String("Second line of text.")));
    QVERIFY(f.dialogs.shown.isEmpty());
}

void TestPageToolsEngine::previewShowsThePrintedPages()
{
    Fixture f;
    BrowserWindow *form = f.single();
    QVERIFY(form);
    int pages = 0;
    QVERIFY(answerDialogs([form] { form->menus().page.printPreview->trigger(); },
                          [&pages](QDialog *dialog) {
        auto *preview = dialog->findChild<QPrintPreviewWidget *>();
        // The count is zero until the preview has its pages, so the dialog stays open and is asked
        // again.
        if (!preview || preview->pageCount() == 0)
            return false;
        // Taken before the dialog is dismissed, while the preview widget is sure to exist.
        pages = preview->pageCount();
        dialog->reject();
        return true;
    }));
    QCOMPARE(pages, 1);
}

void TestPageToolsEngine::saveWritesCompletePageOrSingleFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("saved");  // the file that holds the page
    QTest::addColumn<QString>("folder"); // the folder of its files beside it, if any

    const QString archive = QStringLiteral("Web Archive, single file (*.mhtml *.mht)");
    const QString complete = QStringLiteral("Web Page, complete (*.html *.htm)");
    // The name has no ending, so it takes the first one of the chosen filter: "page" becomes
    // "page.mhtml". An empty folder column means that no folder may appear.
    QTest::newRow("single file") << "page" << archive << "page.mhtml" << "";
    QTest::newRow("complete page") << "page" << complete << "page.html" << "page_files";
    // An ending the user typed wins over the filter: with the archive filter chosen, "named.html"
    // is still saved as a complete page with its folder.
    QTest::newRow("the name's own kind") << "named.html" << archive << "named.html" << "named_files";
}

// The save dialog, then the engine's save in the kind chosen.
void TestPageToolsEngine::saveWritesCompletePageOrSingleFile()
{
    QFETCH(QString, name);
    QFETCH(QString, filter);
    QFETCH(QString, saved);
    QFETCH(QString, folder);

    Fixture f;
    BrowserWindow *form = f.single();
    QVERIFY(form);
    QVERIFY(Fixture::load(form, form->body(), f.url("/text"), QStringLiteral("Printed")));
    // New and empty, so whatever is found in it afterwards was written by this save.
    QTemporaryDir dir;
    QVERIFY(answerDialogs([form] { form->menus().page.saveWebpage->trigger(); },
                          [&dir, &name, &filter](QDialog *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        if (!files)
            return false;
        files->setDirectory(dir.path());
        files->selectNameFilter(filter);
        // The name field of Qt's own file dialog, found by its object name.
        auto *typed = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!typed)
            return false;
        typed->setText(name);
        // accept is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(files, "accept");
        return true;
    }));
    const QString path = dir.filePath(saved);
    // A size above zero shows only that writing has begun; the pause after it gives the engine
    // time for the rest and for the files beside it.
    QVERIFY(EngineWait::until([&path] { return QFileInfo(path).size() > 0; }, LoadTimeout));
    EngineWait::pump(300);
    QVERIFY(readBytes(path).contains("Brindlemar printed page"));
    // The page's style sheet: inside the one file, or in the folder beside it.
    const QStringList beside = QDir(dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (folder.isEmpty()) {
        QVERIFY(beside.isEmpty());
        QVERIFY(readBytes(path).contains("Content-Type: text/css"));
        // Inside the archive the style rule is written with decimal numbers: a1, b2 and c3 are
        // 161, 178 and 195.
        QVERIFY(readBytes(path).contains("rgb(161, 178, 195)"));
    } else {
        // Exactly one folder, named after the saved file: "page.html" has "page_files".
        QCOMPARE(beside, QStringList {folder});
        // Here the style sheet keeps the spelling it was served with, so the hexadecimal colour is
        // looked for.
        QVERIFY(readBytes(dir.filePath(folder + QStringLiteral("/style.css"))).contains("a1b2c3"));
    }
}

void TestPageToolsEngine::informationShowsThePage()
{
    Fixture f;
    BrowserWindow *form = f.single();
    QVERIFY(form);
    form->menus().page.webpageInformation->trigger();
    QDialog *dialog = nullptr;
    // The dialog is searched for anew in each round, since it may not exist right after the
    // trigger. The pointer is kept for the checks that follow.
    QVERIFY(EngineWait::until([form, &dialog] {
        dialog = form->findChild<QDialog *>(QStringLiteral("WebPropertiesDialog"));
        return dialog && dialog->isVisible();
    }));
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("title"))->text(), QStringLiteral("Colour"));
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("address"))->text(), f.url("/colour"));
    dialog->close();
}

// Each of the frame's five steps draws the text at its own size, larger to
// the right; "Normal" gives the size it had.
void TestPageToolsEngine::zoomStepsChangeTextSize()
{
    Fixture f;
    MdiBrowserChild *child = f.child();
    QVERIFY(child);
    QVERIFY(Fixture::load(child, child->body(), f.url("/zoom"), QStringLiteral("Zoom")));
    QWidget *pageWidget = child->view()->widget();
    // Row 5 crosses the box at every step: it starts at the top edge and is 40 pixels high at
    // normal size, still 20 at half size. Black letters on black leave no gaps in the run.
    const auto width = [pageWidget] { return blackRun(pageWidget->grab().toImage(), 5); };
    QVERIFY(EngineWait::until([&width] { return width() > 0; }, LoadTimeout));
    // Measured before any step is chosen; the widths below are compared with it.
    const int normal = width();

    QList<int> widths;
    for (QAction *level : f.frame()->menus().page.zoomLevels) {
        const int before = width();
        level->trigger();
        const bool isNormal = level->data().toInt() == 2;
        // The wait is for a change of width, which would never come when "Normal" is chosen while
        // the text already has its normal size. In every other case the step has to change the
        // picture.
        if (!isNormal || before != normal)
            QVERIFY(EngineWait::until([&width, before] { return width() != before; }, LoadTimeout));
        // Lets the drawing settle, so that a size caught halfway is not recorded.
        EngineWait::pump(100);
        widths << width();
    }
    // is_sorted accepts equal neighbours, so adjacent_find rules them out; together they demand
    // that each step is wider than the one before.
    QVERIFY2(std::is_sorted(widths.begin(), widths.end()) && widths.first() < widths.last()
                 && std::adjacent_find(widths.begin(), widths.end()) == widths.end(),
             qPrintable(QStringLiteral("%1").arg(widths.size())));
    QCOMPARE(widths[2], normal);
    // The smallest step is half the normal size. With a normal width of 120, for example, 58 to 62
    // pass, which leaves room for rounding.
    QVERIFY(qAbs(widths[0] * 2 - normal) <= 4);
    // The largest step is one and a half times the normal size, doubled on both sides to stay in
    // whole numbers: for 120, widths from 178 to 182 pass.
    QVERIFY(qAbs(widths[4] * 2 - normal * 3) <= 4);

    // Choosing the step already in force must keep its width, and the jump from there straight to
    // "Normal" must bring back the first width without passing the step between.
    f.frame()->menus().page.zoomLevels[4]->trigger();
    QVERIFY(EngineWait::until([&width, &widths] { return width() == widths[4]; }, LoadTimeout));
    f.frame()->menus().page.zoomLevels[2]->trigger();
    QVERIFY(EngineWait::until([&width, normal] { return width() == normal; }, LoadTimeout));
}

// The address goes to the service's host as built: the address box text,
// typed and unsent, after "u="; the engine encodes only what the wire
// cannot carry (the space).
void TestPageToolsEngine::translateSendsTheBuiltAddress()
{
    // The space typed below becomes "%20" on the wire, while the address's own "?", "&" and "="
    // pass unchanged. The server is given this exact path, so the "Translated" page comes back
    // only for it.
    const QByteArray sent = "/translate_c?hl=en&ie=UTF-8&oe=UTF-8&langpair=%7Cen"
                            "&u=http://example.test/my%20page?x=1&y=2&prev=/language_tools";
    ScriptedHttpServer service;
    service.answer(sent, html(page("Translated", "<p>translated</p>")));
    // The setting takes a port as well as a host, here the one the local server listens on. It has
    // to be in place before the menu command builds the address.
    qputenv("BRINDLEMAR_TRANSLATE_HOST", QStringLiteral("127.0.0.1:%1").arg(service.url("/").port()).toUtf8());

    Fixture f;
    BrowserWindow *form = f.single();
    QVERIFY(form);
    form->body()->addressBox()->setEditText(QStringLiteral("http://example.test/my page?x=1&y=2"));
    form->menus().page.translate->trigger();
    QVERIFY(Fixture::waitForPage(form, form->body(), QStringLiteral("Translated")));
    // The environment belongs to the whole process; tests that run later should not find this
    // server's port in it.
    qunsetenv("BRINDLEMAR_TRANSLATE_HOST");
    // The engine may also ask the host for its icon, on its own schedule.
    auto requests = service.requests;
    // Works on a copy, so the server's own record stays whole.
    requests.removeIf([](const auto &request) { return request.path == "/favicon.ico"; });
    // One request in all: the page is asked for once, and the typed address itself is not visited.
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().method, QByteArray("GET"));
    QCOMPARE(requests.first().path, sent);
}

// Pictures of the source window and of a snapshot file, for a person to
// look at: written when BRINDLEMAR_SCREENSHOT names a folder.
void TestPageToolsEngine::screenshots()
{
    const QString folder = qEnvironmentVariable("BRINDLEMAR_SCREENSHOT");
    if (folder.isEmpty())
        QSKIP("BRINDLEMAR_SCREENSHOT is not set");
    Fixture f;
    BrowserWindow *form = f.single();
    QVERIFY(form);
    EngineWait::pump(500);
    form->menus().page.snapshot->trigger();
    QCOMPARE(f.opener.opened.size(), 1);
    // QFile::copy does not overwrite, so the folder must exist and must not hold a "snapshot.jpg"
    // from an earlier run.
    QVERIFY(QFile::copy(f.opener.opened.first().target, folder + QStringLiteral("/snapshot.jpg")));
    form->menus().page.sourceCode->trigger();
    QWidget *source = f.program().windows().window(WindowRegistry::Slot::Source);
    QVERIFY(QTest::qWaitForWindowExposed(source));
    EngineWait::pump(500);
    // Window 0 stands for the whole screen, so the picture shows the source window with whatever
    // is around it.
    QVERIFY(source->screen()->grabWindow(0).save(folder + QStringLiteral("/source.png")));
}

int main(int argc, char *argv[])
{
    // Has to come before the application object is made. QTEST_MAIN would create that object
    // first, which is why this suite has a main of its own.
    prepareWebEngine();
    QApplication app(argc, argv);
    TestPageToolsEngine test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pagetools_engine.moc"
