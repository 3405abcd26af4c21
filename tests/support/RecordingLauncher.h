#pragma once

#include "platform/desktop/ProcessLauncher.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// Records every program start instead of starting it. Only the programs in
// `installed` are found on the PATH; `startSucceeds` is what start() answers.
class RecordingLauncher final : public ProcessLauncher
{
public:
    struct Started {
        QString program;
        QStringList arguments;
        QString workingFolder;
    };

    bool start(const QString &program, const QStringList &arguments,
               const QString &workingFolder = {}) override
    {
        started.append({program, arguments, workingFolder});
        return startSucceeds;
    }

    // Records the run and ends it at once with `runOutcome`.
    void run(const QString &program, const QStringList &arguments, const QByteArray &input,
             QObject *, std::function<void(const RunOutcome &)> done) override
    {
        ran.append({program, arguments, input});
        if (done)
            done(runOutcome);
    }

    LaunchCommand findFirst(const QList<LaunchCommand> &candidates) const override
    {
        for (const LaunchCommand &candidate : candidates) {
            if (installed.contains(candidate.program))
                return candidate;
        }
        return {};
    }

    struct Ran {
        QString program;
        QStringList arguments;
        QByteArray input;
    };

    QList<Started> started;
    QList<Ran> ran;
    RunOutcome runOutcome{true, false, 0, {}};
    QSet<QString> installed;
    bool startSucceeds = true;
};
