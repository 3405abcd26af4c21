#include "platform/desktop/ProgramExit.h"

#include <QCoreApplication>
#include <QGuiApplication>

void QtProgramExit::endNow()
{
    // Windows still open must not run their close requests on the way out.
    if (auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        gui->setQuitOnLastWindowClosed(false);
    QCoreApplication::exit(0);
}
