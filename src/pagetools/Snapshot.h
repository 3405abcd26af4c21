#pragma once

#include <QDateTime>
#include <QString>

class Program;
class QWidget;

// The snapshot: a picture of a whole browser window (frame, menus, toolbar,
// page and status bar), saved as a JPEG file in "Photo" in the program's
// folder and shown with the desktop's picture viewer.
namespace Snapshot {

inline constexpr auto PhotoFolder = "Photo";
inline constexpr auto Extension = ".jpg";
inline constexpr int Quality = 100;
inline constexpr int ColourDepth = 24;
// The most snapshots kept for one second.
inline constexpr int LastNumber = 999;

// "hhmmss@ddmmyyyy", the local time of `time` in 24 hours.
QString timeStamp(const QDateTime &time);
// programFolder/Photo/Brindlemar 8-<time stamp>.jpg; a later snapshot of
// the same second ends " -2.jpg", " -3.jpg" and so on.
QString fileName(const QString &programFolder, const QDateTime &time, int number = 1);

// Pictures the top-level window holding `window` at the program clock's
// time, saves it under the first name of that second that nothing holds
// (nothing is replaced, and nothing written through a link) and hands the
// file to the desktop. Answers the file written, or empty when nothing
// could be written; then the user has been told why.
QString take(Program &program, QWidget *window);

} // namespace Snapshot
