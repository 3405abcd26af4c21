#pragma once

#include "platform/ProcessLauncher.h"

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

    LaunchCommand findFirst(const QList<LaunchCommand> &candidates) const override
    {
        for (const LaunchCommand &candidate : candidates) {
            if (installed.contains(candidate.program))
                return candidate;
        }
        return {};
    }

    QList<Started> started;
    QSet<QString> installed;
    bool startSucceeds = true;
};
