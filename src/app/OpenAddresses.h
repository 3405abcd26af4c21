#pragma once

#include "app/Startup.h"

#include <QStringList>

class Program;
class QWidget;

// Opens addresses given from outside the program, on its command line or
// by a later start, in browser windows of `mode`: with `firstInPrimary` the
// first one in the primary window, which then opens on it instead of the
// home page; every other one in a further window (or MDI child) of its own.
// A later start without addresses gets one further window on the home page.
// The window of the last one is raised. Returns it, or null when none opened.
QWidget *openAddresses(Program &program, StartChoice mode, const QStringList &addresses, bool firstInPrimary);
