/*
 * Shows the program's questions as modal Qt dialogs and turns their results into the answers of
 * the Dialogs interface. Each QtDialogs method builds its dialog on the stack, blocks in exec()
 * until the user is done, and reads the answer before the dialog goes. The base class versions of
 * the web view's questions show nothing and give a fixed refusal.
 */
#include "platform/desktop/Dialogs.h"

#include "platform/desktop/CertificateDialog.h"
#include "platform/desktop/LoginDialog.h"
#include "platform/desktop/PermissionDialog.h"

#include <QFileDialog>
#include <QMessageBox>

namespace {

QMessageBox::Icon toQt(Dialogs::Icon icon)
{
    switch (icon) {
    case Dialogs::Icon::None: return QMessageBox::NoIcon;
    case Dialogs::Icon::Information: return QMessageBox::Information;
    case Dialogs::Icon::Question: return QMessageBox::Question;
    case Dialogs::Icon::Warning: return QMessageBox::Warning;
    case Dialogs::Icon::Critical: return QMessageBox::Critical;
    }
    // Reached only by a value outside the enum; the switch has no default, so a compiler can warn
    // when a new icon is not handled.
    return QMessageBox::NoIcon;
}

} // namespace

std::optional<Dialogs::Login> Dialogs::askLogin(QWidget *, const LoginRequest &)
{
    return std::nullopt;
}

Dialogs::CertificateAnswer Dialogs::askCertificate(QWidget *, const CertificateProblem &)
{
    return CertificateAnswer::goBack;
}

bool Dialogs::askPermission(QWidget *, const PermissionRequest &)
{
    return false;
}

void QtDialogs::message(QWidget *parent, const QString &text, const QString &caption, Icon icon)
{
    QMessageBox box(toQt(icon), caption, text, QMessageBox::Ok, parent);
    // Messages may carry a page's address or title: never read them as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

Dialogs::Answer QtDialogs::ask(QWidget *parent, const QString &text, const QString &caption, Icon icon,
                               Answer preferred)
{
    QMessageBox box(toQt(icon), caption, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setTextFormat(Qt::PlainText);
    // Any preferred answer but Yes, Ok included, makes No the default button.
    box.setDefaultButton(preferred == Answer::Yes ? QMessageBox::Yes : QMessageBox::No);
    // Closing the box without choosing counts as No, since only the Yes button gives Yes.
    return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

std::optional<Dialogs::Login> QtDialogs::askLogin(QWidget *parent, const LoginRequest &request)
{
    LoginDialog dialog(request, parent);
    // Cancelling or closing the dialog drops whatever was typed, so the caller can tell giving up
    // from a login with empty fields.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.login();
}

Dialogs::CertificateAnswer QtDialogs::askCertificate(QWidget *parent, const CertificateProblem &problem)
{
    CertificateDialog dialog(problem, parent);
    // The result of exec() is not used: the dialog itself keeps the answer, also when it is closed
    // without a button.
    dialog.exec();
    return dialog.answer();
}

bool QtDialogs::askPermission(QWidget *parent, const PermissionRequest &request)
{
    PermissionDialog dialog(request, parent);
    dialog.exec();
    return dialog.allowed();
}

QString QtDialogs::saveFileName(QWidget *parent, const QString &caption, const QString &proposedPath)
{
    // Without this option the file dialog would ask about replacing a file itself, and the user
    // would be asked twice.
    return QFileDialog::getSaveFileName(parent, caption, proposedPath, QString(), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}
