#include "update/MainUpdater.h"

#include "program/Program.h"
#include "update/CTL_DOWNUPDATE.h"
#include "update/UpdateFiles.h"
#include "update/UpdateTexts.h"

#include <QTimer>

namespace {

constexpr QSize ClientUnits(7875, 735);

} // namespace

MainUpdater::MainUpdater(Program &program, QWidget *from)
    : UpdaterWindow(program, "MainUpdater", ClientUnits, UpdateTexts::UpdaterCaption, from)
{
    // Loaded once shown, so that a message of the load stands over it.
    QTimer::singleShot(0, this, &MainUpdater::load);
}

void MainUpdater::load()
{
    loadLook();
    downloadControl()->BeginDownload(m_program.update().packageUrl(),
                                     UpdateFiles::packageFile(m_program.programFolder()));
}
