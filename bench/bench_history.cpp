// How long the history window takes to open on a large "History.ini" (read,
// load, show and first paint) and to run "&Remove" on it (the rewrite that
// takes in appended lines, a synced replace of the file). Run with
// QT_QPA_PLATFORM=offscreen; the argument is the number of lines.

#include "lists/ListEntries.h"
#include "store/ListFile.h"
#include "lists/ListWindows.h"
#include "lists/SimpleComboBox.h"
#include "lists/HistoryWindow.h"
#include "platform/desktop/Dialogs.h"
#include "program/Program.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Counts message boxes instead of showing them: a benchmark that shows one
// has failed.
class CountingDialogs final : public Dialogs
{
public:
    void message(QWidget *, const QString &, const QString &, Icon) override { ++shown; }
    Answer ask(QWidget *, const QString &, const QString &, Icon, Answer) override
    {
        ++shown;
        return Answer::Yes;
    }
    int shown = 0;
};

// A program over a temporary folder whose history holds `lines` typical
// addresses.
struct HistoryProgram
{
    QTemporaryDir dir;
    CountingDialogs dialogs;
    std::unique_ptr<Program> program;

    explicit HistoryProgram(int lines)
    {
        program = std::make_unique<Program>(dir.filePath(QStringLiteral("home")),
                                            dir.filePath(QStringLiteral("registry.sqlite3")));
        program->services().dialogs.replace(&dialogs);
        QStringList history;
        history.reserve(lines);
        for (int i = 0; i < lines; ++i)
            history.append(QStringLiteral("https://www.example%1.org/articles/%2/index.html?page=%3")
                               .arg(i % 97).arg(i).arg(i % 13));
        saveListFile(program->historyFile(), history);
    }
    ~HistoryProgram() { program->services().dialogs.replace(nullptr); }
};

void OpenHistoryWindow(benchmark::State &state)
{
    HistoryProgram p(int(state.range(0)));
    for (auto _ : state) {
        HistoryWindow *form = showHistory(*p.program);
        form->repaint();
        if (form->entries()->count() != state.range(0))
            state.SkipWithError("the list does not hold the file");
        state.PauseTiming();
        delete form;
        state.ResumeTiming();
    }
    if (p.dialogs.shown)
        state.SkipWithError("a message box was shown");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(OpenHistoryWindow)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void RemoveFromHistory(benchmark::State &state)
{
    HistoryProgram p(int(state.range(0)));
    HistoryWindow *form = showHistory(*p.program);
    QListView *list = form->list()->list();
    for (auto _ : state) {
        // The entry in the middle, chosen as a click chooses it.
        const QModelIndex middle = list->model()->index(int(form->entries()->count() / 2), 0);
        list->selectionModel()->select(middle, QItemSelectionModel::ClearAndSelect);
        form->removeButton()->click();
        form->repaint();
    }
    if (p.dialogs.shown)
        state.SkipWithError("a message box was shown");
    state.SetItemsProcessed(state.iterations() * state.range(0));
    delete form;
}
BENCHMARK(RemoveFromHistory)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
