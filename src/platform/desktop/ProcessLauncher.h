#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QObject;

// A program and its arguments, each argument passed as it is.
struct LaunchCommand {
    QString program;
    QStringList arguments;

    bool isEmpty() const { return program.isEmpty(); }
    friend bool operator==(const LaunchCommand &, const LaunchCommand &) = default;
};

// How a program that was run to its end ended.
struct RunOutcome {
    bool started = false; // false: it could not be started at all
    bool crashed = false; // ended by a signal
    int exitCode = -1;
    QByteArray errorOutput; // what it wrote to its standard error
};

// Starting other programs, behind a seam so tests can read what would have
// been started and decide which programs are installed.
class ProcessLauncher
{
public:
    virtual ~ProcessLauncher() = default;

    // Starts `program` on its own, so it outlives this program. Arguments
    // reach it exactly as given: nothing goes through a shell, so spaces,
    // quotes and metacharacters in them mean nothing special. An empty
    // working folder keeps this program's. Answers whether it started.
    virtual bool start(const QString &program, const QStringList &arguments,
                       const QString &workingFolder = {}) = 0;

    // Runs `program` with `input` on its standard input and, when it has
    // ended, calls `done` (in context's thread; not at all once context is
    // gone). Nothing goes through a shell. The program runs on to its end
    // when context goes, so work it has begun is never cut off.
    virtual void run(const QString &program, const QStringList &arguments, const QByteArray &input,
                     QObject *context, std::function<void(const RunOutcome &)> done) = 0;

    // The first of `candidates` whose program is found on PATH, as given;
    // an empty command when none is.
    virtual LaunchCommand findFirst(const QList<LaunchCommand> &candidates) const = 0;
};

// The real one: QProcess::startDetached and the PATH.
class QtProcessLauncher final : public ProcessLauncher
{
public:
    bool start(const QString &program, const QStringList &arguments,
               const QString &workingFolder) override;
    void run(const QString &program, const QStringList &arguments, const QByteArray &input,
             QObject *context, std::function<void(const RunOutcome &)> done) override;
    LaunchCommand findFirst(const QList<LaunchCommand> &candidates) const override;
};

// The desktops' own tools for their network proxy settings, the likeliest
// first: GNOME's, then KDE Plasma's, then older KDE's.
QList<LaunchCommand> proxySettingsCommands();
