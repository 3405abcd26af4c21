#pragma once

class Program;
class QWidget;

// Gives the program the openers of the app menu's two update commands,
// "Get Update" (Updater) and "Download" (UpdaterTool). Both run the one
// update command: asked "Proceed with download update ?" and answered Yes,
// it writes "UPDATE.CFG" for the updater tool and shows UpdaterToolWindow, which
// starts the tool or fetches it.
void registerUpdateWindows(Program &program);

// The app menu's update command; null when it was not wanted.
QWidget *runUpdateCommand(Program &program, QWidget *from);

// Shows the program's one package downloader UpdateDownloadWindow, which the update
// prompt opens, centred on `from`.
QWidget *showMainUpdater(Program &program, QWidget *from);
