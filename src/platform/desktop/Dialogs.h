#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// Every message box of the program goes through this seam, so tests can read
// what would have been shown and answer questions by script.
class Dialogs
{
public:
    enum class Icon { None, Information, Question, Warning, Critical };
    enum class Answer { Ok, Yes, No };

    // A site or proxy asking for a name and password.
    struct LoginRequest {
        QString host;   // the site's host (with its port when it names one), or the proxy's
        QString realm;  // the server's own name for what it protects
        bool proxy = false;
        // The last answer for this host and realm was not accepted.
        bool retry = false;
        QString user;   // the name to offer, from that last answer
    };
    struct Login {
        QString user;
        QString password;
    };

    // A certificate the engine could not trust, in the program's words.
    struct CertificateProblem {
        QString host;
        QStringList problems; // what is wrong with it, most serious first
        QString issuedTo;
        QString issuedBy;
        QString validity;     // the dates it is valid between
        // The engine lets the user go on to the site anyway.
        bool overridable = false;
    };
    enum class CertificateAnswer { goBack, Continue };

    // A page asking for a feature of the computer.
    struct PermissionRequest {
        QString site;
        QString feature; // what it asks for, as "use your camera"
    };

    virtual ~Dialogs() = default;

    // An OK box. The caption defaults to the program's title.
    virtual void message(QWidget *parent, const QString &text, const QString &caption,
                         Icon icon = Icon::None) = 0;
    // A Yes/No question; Enter gives the preferred answer.
    virtual Answer ask(QWidget *parent, const QString &text, const QString &caption,
                       Icon icon = Icon::Question, Answer preferred = Answer::Yes) = 0;
    // The web view's questions. Here they get the safe answer, for a seam
    // that has no one to ask: no login, go back, deny.
    //
    // Asks for a name and password; nothing when the user cancels.
    virtual std::optional<Login> askLogin(QWidget *parent, const LoginRequest &request);
    // Go back unless the user deliberately continues; only an overridable
    // problem offers that.
    virtual CertificateAnswer askCertificate(QWidget *parent, const CertificateProblem &problem);
    // True when the user allows it; denied unless the user says otherwise.
    virtual bool askPermission(QWidget *parent, const PermissionRequest &request);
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

// The real message boxes and dialogs.
class QtDialogs final : public Dialogs
{
public:
    void message(QWidget *parent, const QString &text, const QString &caption, Icon icon) override;
    Answer ask(QWidget *parent, const QString &text, const QString &caption, Icon icon,
               Answer preferred) override;
    std::optional<Login> askLogin(QWidget *parent, const LoginRequest &request) override;
    CertificateAnswer askCertificate(QWidget *parent, const CertificateProblem &problem) override;
    bool askPermission(QWidget *parent, const PermissionRequest &request) override;
    QString saveFileName(QWidget *parent, const QString &caption,
                         const QString &proposedPath) override;
};
