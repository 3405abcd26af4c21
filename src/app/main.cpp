#include "app/CommandLine.h"
#include "app/Program.h"
#include "app/Startup.h"
#include "browser/ExplorerForm.h"
#include "platform/EngineSetup.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QPointer>
#include <QTextStream>

namespace {

int unavailable(const QString &tail)
{
    QTextStream(stderr) << "brindlemar: \"" << tail << "\" is not available in this build.\n";
    return 1;
}

// Windows still open when the program ends at once are deleted without
// their close requests, before the engine shuts down.
void deleteRemainingWindows()
{
    QList<QPointer<QWidget>> windows;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (!w->parent())
            windows.append(w);
    }
    for (const QPointer<QWidget> &w : windows)
        delete w.data();
}

} // namespace

int main(int argc, char *argv[])
{
    const QString tail = commandTail(argc, argv);

    prepareWebEngine();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("brindlemar"));
    QApplication::setApplicationDisplayName(QStringLiteral("Brindlemar 8"));
    QApplication::setApplicationVersion(QStringLiteral("8.8.1068"));
    QApplication::setDesktopFileName(QStringLiteral("Brindlemar 8"));

    const EntryAction action = entryActionFor(tail);
    if (action != EntryAction::NormalStart)
        return unavailable(tail);

    int result = 0;
    {
        Program program(Paths::programFolder(), Paths::registryFile());
        registerExplorerWindows(program);
        if (NormalStart(program, Paths::tempFolder()))
            result = app.exec();
        deleteRemainingWindows();
    }
    return result;
}
