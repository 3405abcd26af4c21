#include "update/UpdateDownloadWindow.h"

#include "program/Program.h"
#include "update/DownloadControl.h"
#include "update/UpdateFiles.h"
#include "update/UpdateTexts.h"

#include <QTimer>

namespace {

constexpr QSize ClientUnits(7875, 735);

} // namespace

UpdateDownloadWindow::UpdateDownloadWindow(Program &program, QWidget *from)
    : UpdaterWindow(program, "MainUpdater", ClientUnits, UpdateTexts::UpdaterCaption, from)
{
    // Loaded once shown, so that a message of the load stands over it.
    QTimer::singleShot(0, this, &UpdateDownloadWindow::load);
}

void UpdateDownloadWindow::load()
{
    loadLook();
    downloadControl()->beginDownload(m_program.update().packageUrl(),
                                     UpdateFiles::packageFile(m_program.programFolder()));
}
