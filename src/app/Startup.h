#pragma once

#include <QString>
#include <QStringList>

class Program;

// The start mode "ExplorerMDI" asks for: single window when absent, not a
// number or 0, MDI for 1, no window for any other number.
enum class StartChoice { SingleWindow, Mdi, NoWindow };
StartChoice startChoice(Program &program);

// The normal start: tidy up a leftover update package and the temporary
// files of rewrites that were cut off, write the first-run defaults when
// they are due and the connection limits every time, then open the primary
// window of the start mode, on the home page or, given addresses, on the
// first of them, with a further window for each other one. Returns false
// when no window opened, so the process should end.
bool normalStart(Program &program, const QString &tempFolder, const QStringList &addresses = {});

// The steps before the window, apart so tests can check what they wrote.
void removeLeftoverUpdate(Program &program, const QString &tempFolder);
void writeStartSettings(Program &program);
