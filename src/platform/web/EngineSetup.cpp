/*
 * Sets an environment variable for an effective root user and an application attribute for
 * everyone.
 */
#include "platform/web/EngineSetup.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <unistd.h>

void prepareWebEngine()
{
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}
