#include "downloads/DownloadsWindows.h"

#include "downloads/DownloadsForm.h"
#include "platform/net/FileDownloads.h"
#include "program/Program.h"

DownloadsForm *showDownloads(Program &program)
{
    return program.windows().showOrCreate<DownloadsForm>(
        WindowRegistry::Slot::Downloads, [&program] { return new DownloadsForm(program); });
}

void registerDownloadsWindows(Program &program)
{
    program.setWindowOpener(Program::Window::Downloads,
                            [](Program &p, const Program::OpenRequest &) -> QWidget * {
                                return showDownloads(p);
                            });
    QObject::connect(&program.services().fileDownloads, &FileDownloadList::added, &program,
                     [&program](FileDownload *) {
                         if (program.windows().isOpen(WindowRegistry::Slot::Downloads))
                             return;
                         auto *form = new DownloadsForm(program);
                         form->setAttribute(Qt::WA_ShowWithoutActivating);
                         program.windows().setWindow(WindowRegistry::Slot::Downloads, form);
                         form->show();
                     });
}
