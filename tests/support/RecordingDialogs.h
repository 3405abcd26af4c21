#pragma once

#include "platform/desktop/Dialogs.h"

#include <QList>
#include <QString>

// Records every message box instead of showing it, and answers questions
// from a script (Yes when the script runs out).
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

    QList<Shown> shown;
    QList<Answer> answers;
};
