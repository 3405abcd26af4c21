#pragma once

#include "update/UpdaterWindow.h"

// The window the app menu's update commands open: it starts the maker's
// updater tool when it lies in the program's folder and is the maker's own,
// and the program ends; without the tool it downloads it, and the next
// update command starts it.
class UpdaterToolWindow : public UpdaterWindow
{
    Q_OBJECT
public:
    UpdaterToolWindow(Program &program, QWidget *from);

private:
    void load();
};
