#pragma once

#include <QPoint>
#include <QString>

class UpdateCheckControl;
class Program;
class QWidget;

// The update check of a browser frame: the MDI frame's as it loads, and a
// single browser window's as it loads. The program acts on one reply a run,
// so only the first window to load asks; later windows ask only when the
// window that asked closed before its reply came.

// Places a hidden UpdateCheckControl on `host` at `place` (1/1440 inch) and
// asks the update-check address, once the host's load has returned, so the
// check never holds up a window. The reply goes to takeUpdateReply. Null,
// and nothing asked, when the run has a check under way or a reply taken.
UpdateCheckControl *startUpdateCheck(Program &program, QWidget *host, QPoint place = {});

// The reply handler. The program acts on one reply per run, the first to
// arrive, in either window mode: it keeps the server's version and the
// package address for the run and compares the versions. Later replies
// only refresh their control's fields.
void takeUpdateReply(Program &program, const UpdateCheckControl &control, const QString &StatusStr,
                     QWidget *window);

// The version comparison: a newer version on the server asks the user;
// Yes opens the package downloader UpdateDownloadWindow, No says why the program
// cannot go on and ends it at once.
void compareVersions(Program &program, const QString &StatusStr, QWidget *window);
