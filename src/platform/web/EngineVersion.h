#pragma once

#include <QString>

// What the program runs on, as Qt and its web engine report themselves at
// run time (not the versions it was built against): the Qt libraries, Qt
// WebEngine, and the Chromium that engine is made from.
struct EngineVersion {
    QString qt;
    QString webEngine;
    QString chromium;
};

EngineVersion runningEngineVersion();
