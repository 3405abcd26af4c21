#pragma once

#include "support/RecordingDialogs.h"
#include "support/TempProgram.h"

#include <QStringList>

class BrowserWindow;

// What the browser window suites build their fixtures on: a program over a
// temporary folder with a recorder for its message boxes (the suite hands it
// to the program), the program's own settings key and its history file.
struct BrowserFixture {
    TempProgram temp;
    RecordingDialogs dialogs;

    Program &program() { return temp.program(); }
    void setNumber(const QString &name, int value);
    void setText(const QString &name, const QString &value);
    QString value(const QString &name);
    // The history file's lines, without the empty piece after the last line
    // break; no lines when there is no file.
    QStringList historyLines();
    // Shows the program's single browser window.
    BrowserWindow *primary();
};

// Deletes every window without a parent, open or waiting for deletion, so
// that none outlives the program and the fakes it uses. A fixture calls it
// in its destructor, before any member goes.
void deleteTopLevelWindows();
