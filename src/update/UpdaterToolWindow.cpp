#include "update/UpdaterToolWindow.h"

#include "program/Program.h"
#include "update/DownloadControl.h"
#include "update/UpdateFiles.h"
#include "update/UpdateTexts.h"
#include "update/VerifiedStart.h"

#include <QFileInfo>
#include <QTimer>

namespace {

constexpr QSize ClientUnits(7635, 765);

} // namespace

UpdaterToolWindow::UpdaterToolWindow(Program &program, QWidget *from)
    : UpdaterWindow(program, "KX_UPDATER", ClientUnits, UpdateTexts::UpdaterToolCaption, from)
{
    // Loaded once shown, so that a message of the load stands over it.
    QTimer::singleShot(0, this, &UpdaterToolWindow::load);
}

void UpdaterToolWindow::load()
{
    loadLook();
    const QString tool = UpdateFiles::toolFile(m_program.programFolder());
    if (QFileInfo(tool).isFile()) {
        // The tool is checked against the signature its download address
        // publishes, whichever server it came from earlier.
        const QString address = m_program.update().updaterDownloadUrl().isEmpty()
            ? UpdateFiles::defaultUpdaterDownloadUrl()
            : m_program.update().updaterDownloadUrl();
        startVerified(m_program, tool, address, this, this, [this](bool started) {
            if (!started)
                setStatus(QLatin1String(UpdateTexts::NotStartedLabel));
            m_program.endNow();
        });
        return;
    }
    if (m_program.update().updaterDownloadUrl().isEmpty())
        m_program.update().setUpdaterDownloadUrl(UpdateFiles::defaultUpdaterDownloadUrl());
    downloadControl()->beginDownload(m_program.update().updaterDownloadUrl(), tool);
}
