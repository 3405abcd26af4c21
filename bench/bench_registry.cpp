// Per-call cost of registry reads and writes, and the registry work of one
// program start, over a store in a temporary folder.

#include "store/RegistryAccess.h"
#include "store/Settings.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Callers declare the folder before the store, so the store is destroyed first and the folder
// removed after it.
QString storeFile(const QTemporaryDir &dir)
{
    return dir.filePath(QStringLiteral("registry.sqlite3"));
}

void BM_GetValue(benchmark::State &state)
{
    QTemporaryDir dir;
    RegistryAccess registry(storeFile(dir));
    // The defaults are written before the loop, so the reads run against a filled store and the
    // writes are not timed.
    for (const Settings::Write &w : Settings::firstRunDefaults())
        Settings::write(registry, w.setting, w.data);
    for (auto _ : state) {
        QString text = registry.getValue(HKEY_LOCAL_MACHINE, Settings::ProgramKey, QStringLiteral("Popup"));
        benchmark::DoNotOptimize(text);
    }
}

// Writes nothing before it reads, unlike BM_GetValue, so that the look-up is for a value this
// benchmark has not stored.
void BM_GetValueMissing(benchmark::State &state)
{
    QTemporaryDir dir;
    RegistryAccess registry(storeFile(dir));
    for (auto _ : state) {
        QString text = registry.getValue(HKEY_LOCAL_MACHINE, Settings::ProgramKey, QStringLiteral("1stRun"));
        benchmark::DoNotOptimize(text);
    }
}

void BM_SaveValue(benchmark::State &state)
{
    QTemporaryDir dir;
    RegistryAccess registry(storeFile(dir));
    int n = 0;
    // The data runs 1, 2, 0, 1 and so on, so each write differs from the one before it and none
    // merely repeats the stored value.
    for (auto _ : state)
        registry.saveValue(REG_DWORD, HKEY_LOCAL_MACHINE, Settings::ProgramKey, QStringLiteral("Popup"), ++n % 3);
}

// What start-up asks of the registry: read "1stRun", write the seven
// first-run defaults, the eight connection limits, then read "ExplorerMDI".
void BM_StartupRegistryWork(benchmark::State &state)
{
    QTemporaryDir dir;
    RegistryAccess registry(storeFile(dir));
    for (auto _ : state) {
        // A missing value counts as 0, just like a stored 0, so the first pass over the new store
        // writes the defaults. All passes share one store: a later pass writes them again only if
        // the value still reads 0.
        if (Settings::readInt16(registry, Settings::FirstRun).value_or(0) == 0) {
            for (const Settings::Write &w : Settings::firstRunDefaults())
                Settings::write(registry, w.setting, w.data);
        }
        // Outside the condition, so these writes are part of every pass.
        for (const Settings::Write &w : Settings::connectionLimits())
            Settings::write(registry, w.setting, w.data);
        benchmark::DoNotOptimize(Settings::readInt16(registry, Settings::ExplorerMDI));
    }
}

// Opening an existing store, as every start does before its first read.
void BM_OpenStore(benchmark::State &state)
{
    QTemporaryDir dir;
    {
        // The inner scope destroys this store before timing starts, so the loop opens a file that
        // is already filled and that no other object here holds open.
        RegistryAccess registry(storeFile(dir));
        for (const Settings::Write &w : Settings::firstRunDefaults() + Settings::connectionLimits())
            Settings::write(registry, w.setting, w.data);
    }
    for (auto _ : state) {
        // Made and destroyed in each pass, so the time covers opening, one read and closing.
        RegistryAccess registry(storeFile(dir));
        benchmark::DoNotOptimize(registry.getValue(HKEY_LOCAL_MACHINE, Settings::ProgramKey,
                                                   QStringLiteral("Popup")));
    }
}

} // namespace

// Nine repetitions with only the aggregates printed, such as mean and median, make one disturbed
// run easier to tell from a real change.
BENCHMARK(BM_GetValue)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetValueMissing)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveValue)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartupRegistryWork)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenStore)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// Supplies main. No QApplication is made, so a benchmark that needs widgets cannot simply be added
// here.
BENCHMARK_MAIN();
