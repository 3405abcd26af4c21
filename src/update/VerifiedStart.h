#pragma once

#include <QString>

#include <functional>

class Program;
class QObject;
class QWidget;

// Starts a downloaded program only when it is the maker's own. Its
// signature is fetched from its address with ".minisig" and checked against
// the maker's public key of this build. A program that passes is made
// executable and started on its own, from the program's folder, with no
// shell between. One that fails is deleted and never made executable, and
// the user is told why. `done` runs after that, with whether the program
// started; nothing runs once `context` is gone.
void startVerified(Program &program, const QString &path, const QString &address, QWidget *window,
                   QObject *context, std::function<void(bool started)> done);
