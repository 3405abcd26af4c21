#pragma once

#include "platform/desktop/Dialogs.h"

#include <QList>
#include <QString>

#include <functional>

// Records every message box and file dialog instead of showing it, and
// answers from a script: questions Yes, file dialogs with the proposed path
// when the script runs out (an empty path in the script gives up). The web
// view's questions are recorded apart, each with its own script; once that
// runs out they get the safe answer: no login, go back, deny.
class RecordingDialogs final : public Dialogs
{
public:
    struct Shown {
        QString text;
        QString caption;
        Icon icon;
        bool question;
        Answer preferred = Answer::Yes; // a question's answer on Enter
    };

    void message(QWidget *, const QString &text, const QString &caption, Icon icon) override
    {
        shown.append({text, caption, icon, false});
    }

    Answer ask(QWidget *, const QString &text, const QString &caption, Icon icon, Answer preferred) override
    {
        shown.append({text, caption, icon, true, preferred});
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

    QList<FileRequest> fileRequests;
    QList<QString> savePaths;

    std::optional<Login> askLogin(QWidget *, const LoginRequest &request) override
    {
        logins.append(request);
        return loginAnswers.isEmpty() ? std::nullopt : loginAnswers.takeFirst();
    }

    CertificateAnswer askCertificate(QWidget *, const CertificateProblem &problem) override
    {
        certificates.append(problem);
        return certificateAnswers.isEmpty() ? CertificateAnswer::goBack
                                            : certificateAnswers.takeFirst();
    }

    bool askPermission(QWidget *, const PermissionRequest &request) override
    {
        permissions.append(request);
        if (whileAsking)
            whileAsking();
        return !permissionAnswers.isEmpty() && permissionAnswers.takeFirst();
    }

    QList<Shown> shown;
    QList<Answer> answers;

    QList<LoginRequest> logins;
    QList<std::optional<Login>> loginAnswers;
    QList<CertificateProblem> certificates;
    QList<CertificateAnswer> certificateAnswers;
    QList<PermissionRequest> permissions;
    QList<bool> permissionAnswers;
    // Runs while a permission is being asked, as the user takes their time
    // over a real dialog (whose event loop goes on meanwhile).
    std::function<void()> whileAsking;
};
