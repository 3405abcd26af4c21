#include "downloads/DownloadsWindows.h"

#include "downloads/DownloadsForm.h"
#include "platform/net/FileDownloads.h"
#include "program/Program.h"

#include <QApplication>
#include <QTimer>

DownloadsForm *showDownloads(Program &program, QWidget *from)
{
    return program.windows().showOrCreate<DownloadsForm>(
        WindowRegistry::Slot::Downloads, [&program, from] { return new DownloadsForm(program, from); });
}

void registerDownloadsWindows(Program &program)
{
    program.setWindowOpener(Program::Window::Downloads,
                            [](Program &p, const Program::OpenRequest &request) -> QWidget * {
                                return showDownloads(p, request.from);
                            });
    QObject::connect(&program.services().fileDownloads, &FileDownloadList::added, &program,
                     [&program](FileDownload *) {
                         // Brought up over the other windows, the keys left where they are;
                         // after the save question has given the keys back to its window.
                         if (QWidget *open = program.windows().window(WindowRegistry::Slot::Downloads)) {
                             QTimer::singleShot(0, open, [open] {
                                 if (!open->isMinimized())
                                     open->raise();
                             });
                             return;
                         }
                         // Over the window the user is in, most likely the page's.
                         auto *form = new DownloadsForm(program, QApplication::activeWindow());
                         form->setAttribute(Qt::WA_ShowWithoutActivating);
                         program.windows().setWindow(WindowRegistry::Slot::Downloads, form);
                         form->show();
                     });
}
