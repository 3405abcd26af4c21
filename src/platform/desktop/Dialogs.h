#pragma once

#include <QString>

class QWidget;

// Every message box of the program goes through this seam, so tests can read
// what would have been shown and answer questions by script.
class Dialogs
{
public:
    enum class Icon { None, Information, Question, Warning, Critical };
    enum class Answer { Ok, Yes, No };

    virtual ~Dialogs() = default;

    // An OK box. The caption defaults to the program's title.
    virtual void message(QWidget *parent, const QString &text, const QString &caption,
                         Icon icon = Icon::None) = 0;
    // A Yes/No question.
    virtual Answer ask(QWidget *parent, const QString &text, const QString &caption,
                       Icon icon = Icon::Question) = 0;
    // Asks where to save a file, starting at `proposedPath` (its folder and
    // name). Answers the path chosen, or an empty one when the user gave
    // up. It never asks about replacing a file of that name: the caller
    // does, in its own words. A stand-in that does not say gives up.
    virtual QString saveFileName(QWidget *parent, const QString &caption,
                                 const QString &proposedPath)
    {
        Q_UNUSED(parent) Q_UNUSED(caption) Q_UNUSED(proposedPath)
        return {};
    }
};

// The real message boxes.
class QtDialogs final : public Dialogs
{
public:
    void message(QWidget *parent, const QString &text, const QString &caption, Icon icon) override;
    Answer ask(QWidget *parent, const QString &text, const QString &caption, Icon icon) override;
    QString saveFileName(QWidget *parent, const QString &caption,
                         const QString &proposedPath) override;
};
