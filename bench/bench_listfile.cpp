// How long the list files take at the size a list control can hold.
// Run with QT_QPA_PLATFORM=offscreen.

#include "lists/ListControls.h"
#include "store/ListFile.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A history file of typical addresses, as long as a list can hold.
QStringList fullHistory()
{
    QStringList lines;
    lines.reserve(MaxListEntries);
    for (int i = 0; i < MaxListEntries; ++i)
        lines.append(QStringLiteral("https://www.example%1.org/articles/%2/index.html?page=%3")
                         .arg(i % 97).arg(i).arg(i % 13));
    return lines;
}

struct HistoryFile
{
    // Must stay declared before path: members are initialised in declaration order, and path asks
    // this folder for its name. The folder is removed with the object, so the object has to
    // outlive the timed loop.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("History.ini"));
    HistoryFile() { saveListFile(path, fullHistory()); }
};

// The box is made and destroyed inside the loop, so every load starts from an empty box and both
// steps count in the time.
void LoadIntoComboBox(benchmark::State &state)
{
    const HistoryFile file;
    for (auto _ : state) {
        QComboBox box;
        box.setEditable(true);
        // The count is checked as well as the result, so a load that reports success but drops
        // lines still fails the benchmark.
        if (!loadListFile(file.path, &box) || box.count() != MaxListEntries)
            state.SkipWithError("load failed");
    }
    state.SetItemsProcessed(state.iterations() * MaxListEntries);
}
BENCHMARK(LoadIntoComboBox)->Unit(benchmark::kMillisecond);

void LoadIntoListWidget(benchmark::State &state)
{
    const HistoryFile file;
    for (auto _ : state) {
        QListWidget list;
        if (!loadListFile(file.path, &list) || list.count() != MaxListEntries)
            state.SkipWithError("load failed");
    }
    // An item is one line, so the reported rate is lines per second and can be compared with the
    // other whole-file benchmarks.
    state.SetItemsProcessed(state.iterations() * MaxListEntries);
}
BENCHMARK(LoadIntoListWidget)->Unit(benchmark::kMillisecond);

void ReadLines(benchmark::State &state)
{
    const HistoryFile file;
    // DoNotOptimize keeps the compiler from dropping a result that nothing else uses.
    for (auto _ : state)
        benchmark::DoNotOptimize(readListLines(file.path));
    state.SetItemsProcessed(state.iterations() * MaxListEntries);
}
BENCHMARK(ReadLines)->Unit(benchmark::kMillisecond);

void AppendOneLine(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("History.ini"));
    QComboBox box;
    box.setEditable(true);
    box.setEditText(QStringLiteral("https://www.example.org/articles/1234/index.html"));
    for (auto _ : state)
        if (!appendListLine(path, &box))
            state.SkipWithError("append failed");
    // Here an item is one append, not one line of a full list.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(AppendOneLine)->Unit(benchmark::kMicrosecond);

void RewriteFullList(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("History.ini"));
    // Built before the loop, so that only the rewrite is timed.
    const QStringList lines = fullHistory();
    for (auto _ : state)
        if (!saveListFile(path, lines))
            state.SkipWithError("rewrite failed");
    state.SetItemsProcessed(state.iterations() * MaxListEntries);
}
BENCHMARK(RewriteFullList)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Has to come before QApplication, which picks its platform when it is constructed. A platform
    // already set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // QApplication has already taken Qt's own options out of argv, so what remains after this call
    // is unknown to both and ends the run with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
