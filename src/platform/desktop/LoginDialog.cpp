/*
 * Builds a modal form for a name and password from a login request and gives back what was typed.
 * The constructor lays out the question, the optional lines for the realm and for a failed earlier
 * try, the two fields and the buttons. The buttons only end the dialog as accepted or rejected;
 * the caller looks at that result first and calls login() after an acceptance.
 */
#include "platform/desktop/LoginDialog.h"

#include "platform/desktop/QuestionLayout.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString caption = QStringLiteral("Sign In");
const QString SiteAsks = QStringLiteral("The site %1 asks for a name and password.");
const QString ProxyAsks = QStringLiteral("The proxy server %1 asks for a name and password.");
const QString RealmSays = QStringLiteral("It says: \"%1\"");
const QString NotAccepted = QStringLiteral("The name or password was not accepted. Try again.");
const QString UserLabel = QStringLiteral("&User name:");
const QString PasswordLabel = QStringLiteral("&Password:");
const QString SignIn = QStringLiteral("Sign In");

} // namespace

LoginDialog::LoginDialog(const Dialogs::LoginRequest &request, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("LoginDialog"));
    setWindowTitle(caption);
    QuestionLayout::prepare(this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(QuestionLayout::text(
        this, "asks", (request.proxy ? ProxyAsks : SiteAsks).arg(request.host)));
    // The realm is the server's own wording, so it is shown in quotes as something the server
    // says, and left out when empty.
    if (!request.realm.isEmpty())
        layout->addWidget(QuestionLayout::text(this, "realm", RealmSays.arg(request.realm)));
    if (request.retry)
        layout->addWidget(QuestionLayout::text(this, "retry", NotAccepted));

    // Created before the password field and the buttons, since Qt's tab order follows the order of
    // creation.
    m_user = new QLineEdit(request.user, this);
    m_user->setObjectName(QStringLiteral("user"));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("password"));
    m_password->setEchoMode(QLineEdit::Password);
    auto *form = new QFormLayout;
    // A row made from text ties the label to its field, so the letter after the ampersand works as
    // a shortcut into it.
    form->addRow(UserLabel, m_user);
    form->addRow(PasswordLabel, m_password);
    layout->addLayout(form);

    auto *buttons = new QDialogButtonBox(this);
    // The style's OK, in the dialog's words: with its picture, as Cancel has.
    QPushButton *signIn = buttons->addButton(QDialogButtonBox::Ok);
    // Only the text changes: the button keeps its accepting role, which the connection to accept
    // relies on.
    signIn->setText(SignIn);
    signIn->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // A name offered again needs only its password.
    (request.user.isEmpty() ? m_user : m_password)->setFocus();
}

// Reads the fields as they stand, without trimming, because blanks can be part of a password.
// Either may be empty, as nothing here requires them to be filled.
Dialogs::Login LoginDialog::login() const
{
    return {m_user->text(), m_password->text()};
}
