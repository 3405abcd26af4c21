#pragma once

#include "update/UpdaterWindow.h"

// The window the update prompt opens: it downloads the update package the
// server's reply named; once the package is in, it starts it if it is the
// maker's own and the program ends.
class UpdateDownloadWindow : public UpdaterWindow
{
    Q_OBJECT
public:
    UpdateDownloadWindow(Program &program, QWidget *from);

private:
    void load();
};
