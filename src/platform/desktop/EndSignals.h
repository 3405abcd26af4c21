#pragma once

#include <functional>

class QObject;

// Makes the signals that ask a program to end (SIGTERM when the desktop
// session ends, SIGHUP, SIGINT from a terminal) run `end` from the event
// loop, while `context` lives, instead of killing the process where it
// stands: what the program and its engine keep (cookies among it) is then
// written out first. Once per process.
void endOnSignals(QObject *context, std::function<void()> end);
