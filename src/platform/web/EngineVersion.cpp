/*
 * Collects three run-time version strings, in the order of EngineVersion's fields: Qt, WebEngine,
 * Chromium.
 */
#include "platform/web/EngineVersion.h"

#include <QtGlobal>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>

EngineVersion runningEngineVersion()
{
    return {QString::fromLatin1(qVersion()), QString::fromLatin1(qWebEngineVersion()),
            QString::fromLatin1(qWebEngineChromiumVersion())};
}
