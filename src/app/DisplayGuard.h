#pragma once

#include <QApplication>
#include <QString>

#include <memory>

// Makes the application object. When the window system cannot be reached
// Qt ends the process with abort() and a hint to reinstall; this ends it
// with status 1 and says what is wrong in the program's own words.
std::unique_ptr<QApplication> openApplication(int &argc, char **argv);

// The words, from the environment that named the display: the platform
// chosen (QT_QPA_PLATFORM), DISPLAY and WAYLAND_DISPLAY.
QString noDisplayText(const QString &platform, const QString &x11Display, const QString &waylandDisplay);
