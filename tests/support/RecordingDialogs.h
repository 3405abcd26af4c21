#pragma once

#include "platform/desktop/Dialogs.h"

#include <QList>
#include <QString>

// Records every message box and file dialog instead of showing it, and
// answers from a script: questions Yes, file dialogs with the proposed path
// when the script runs out (an empty path in the script gives up).
class RecordingDialogs final : public Dialogs
{
public:
    struct Shown {
        QString text;
        QString caption;
        Icon icon;
        bool question;
    };

    void message(QWidget *, const QString &text, const QString &caption, Icon icon) override
    {
        shown.append({text, caption, icon, false});
    }

    Answer ask(QWidget *, const QString &text, const QString &caption, Icon icon) override
    {
        shown.append({text, caption, icon, true});
        return answers.isEmpty() ? Answer::Yes : answers.takeFirst();
    }

    QString saveFileName(QWidget *, const QString &caption, const QString &proposedPath) override
    {
        fileRequests.append({caption, proposedPath});
        return savePaths.isEmpty() ? proposedPath : savePaths.takeFirst();
    }

    struct FileRequest {
        QString caption;
        QString proposedPath;
    };

    QList<Shown> shown;
    QList<Answer> answers;
    QList<FileRequest> fileRequests;
    QList<QString> savePaths;
};
