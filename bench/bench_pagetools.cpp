// How long the page tools take on the real engine: a snapshot of a
// maximised browser window from the command to the file on disk, and the
// source of a 5 MB page from the command to the text shown.
// Run on a 1280x1024 display, best under a window manager:
//     Xvfb :N -screen 0 1280x1024x24 & DISPLAY=:N openbox &
//     DISPLAY=:N QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu build/bench/bench_pagetools

#include "browser/BrowserBody.h"
#include "browser/BrowserWindow.h"
#include "controls/StatusBar.h"
#include "pagetools/PageCommands.h"
#include "pagetools/SourceFileName.h"
#include "pagetools/SourceWindow.h"
#include "platform/desktop/DesktopOpener.h"
#include "platform/web/EngineSetup.h"
#include "program/Program.h"
#include "store/RegistryAccess.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QTemporaryDir>
#include <QUrl>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

// The desktop's viewer is left out of the measure.
class NoViewer final : public DesktopOpener
{
public:
    QString lastFile;

    bool openFile(const QString &path) override
    {
        lastFile = path;
        return true;
    }
    bool openFolder(const QString &) override { return true; }
    bool openAddress(const QString &) override { return true; }
};

bool waitUntil(const std::function<bool()> &done, int timeoutMs = 30000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// A page of about `bytes` bytes: lines of markup as pages are written, or
// all on one line as a minified page is.
QByteArray bigPage(qsizetype bytes, bool oneLine)
{
    QByteArray page = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Big Page</title>"
                      "</head><body>\n";
    for (int row = 0; page.size() < bytes; ++row) {
        page += "<div class=\"row\" id=\"r" + QByteArray::number(row)
            + "\"><a href=\"/item/" + QByteArray::number(row) + "\">Item " + QByteArray::number(row)
            + "</a> <span>Lorem ipsum dolor sit amet, consectetur adipiscing elit.</span></div>";
        if (!oneLine)
            page += '\n';
    }
    return page + "</body></html>\n";
}

// A program over a temporary folder with one maximised browser window on a
// page of the given file.
struct Browser {
    QTemporaryDir dir;
    std::unique_ptr<Program> program;
    NoViewer viewer;
    BrowserWindow *form = nullptr;

    explicit Browser(const QByteArray &page)
    {
        const QString file = dir.filePath(QStringLiteral("page.html"));
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write(page);
        out.close();
        program = std::make_unique<Program>(dir.filePath(QStringLiteral("home")),
                                            dir.filePath(QStringLiteral("registry.sqlite3")));
        program->services().opener.replace(&viewer);
        const QString key = QStringLiteral("SOFTWARE\\Quarrystone\\BRINDLEMAR");
        program->registry().saveValue(REG_DWORD, HKEY_LOCAL_MACHINE, key, QStringLiteral("1stRun"), 1);
        program->registry().saveValue(REG_SZ, HKEY_LOCAL_MACHINE, key, QStringLiteral("Homepage"),
                                      QUrl::fromLocalFile(file).toString());
        registerExplorerWindows(*program);
        program->showPrimaryWindow(Program::StartMode::SingleWindow);
        form = qobject_cast<BrowserWindow *>(program->windows().window(WindowRegistry::Slot::PrimaryExplorer));
        // Without a window manager nothing maximises the window.
        if (form->geometry().size() != form->screen()->availableGeometry().size())
            form->setGeometry(form->screen()->availableGeometry());
        const QString done = QStringLiteral("  Big Page - Brindlemar 8");
        waitUntil([this, done] { return form->body()->statusBar()->subCaption() == done; });
        waitUntil([] { return false; }, 500); // painted
    }
    ~Browser()
    {
        if (program->windows().window(WindowRegistry::Slot::Source))
            delete program->windows().window(WindowRegistry::Slot::Source);
        delete form;
    }
};

void SnapshotMaximisedWindow(benchmark::State &state)
{
    Browser browser(bigPage(20000, false));
    for (auto _ : state)
        browser.form->menus().page.snapshot->trigger();
    // The file the snapshot went to, as it handed it to the viewer.
    const QString written = browser.viewer.lastFile;
    const QImage picture(QFileInfo(written).exists() ? written : QString());
    if (picture.isNull())
        state.SkipWithError("no snapshot written");
    state.counters["width"] = picture.width();
    state.counters["height"] = picture.height();
}
BENCHMARK(SnapshotMaximisedWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// From the command to the markup in the text box, drawn.
void OpenSource(benchmark::State &state, bool oneLine)
{
    Browser browser(bigPage(5 * 1024 * 1024, oneLine));
    qsizetype shown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (auto *source = qobject_cast<SourceWindow *>(browser.program->windows().window(WindowRegistry::Slot::Source)))
            source->setSource({}, {});
        QCoreApplication::processEvents();
        state.ResumeTiming();

        browser.form->menus().page.sourceCode->trigger();
        auto *source = qobject_cast<SourceWindow *>(browser.program->windows().window(WindowRegistry::Slot::Source));
        if (!waitUntil([source] { return !source->sourceText().isEmpty(); })) {
            state.SkipWithError("the source did not arrive");
            break;
        }
        source->repaint();
        shown = source->sourceText().size();
    }
    state.counters["characters"] = double(shown);
}
BENCHMARK_CAPTURE(OpenSource, lines_5MB, false)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK_CAPTURE(OpenSource, one_line_5MB, true)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void SafeFileNameOfLongTitle(benchmark::State &state)
{
    const QString title = QString(10240, QChar(0x4e2d)) + QStringLiteral("/../:*?");
    for (auto _ : state)
        benchmark::DoNotOptimize(SourceFileName::forTitle(title));
}
BENCHMARK(SafeFileNameOfLongTitle)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    prepareWebEngine();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
