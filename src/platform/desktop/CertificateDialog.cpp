/*
 * Builds the question about an untrusted certificate from the problem's details and the shared
 * texts. The answer starts as goBack and changes only in the Continue button's handler, so closing
 * the window or pressing Escape counts as going back.
 */
#include "platform/desktop/CertificateDialog.h"

#include "platform/desktop/CertificateTexts.h"
#include "platform/desktop/QuestionLayout.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CertificateDialog::CertificateDialog(const Dialogs::CertificateProblem &problem, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CertificateDialog"));
    setWindowTitle(CertificateTexts::caption);
    QuestionLayout::prepare(this);

    auto *layout = new QVBoxLayout(this);
    QLabel *heading = QuestionLayout::text(this, "heading", CertificateTexts::heading(problem.host));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);
    layout->addWidget(QuestionLayout::text(this, "problems", CertificateTexts::problemList(problem)));

    auto *details = new QFormLayout;
    details->addRow(CertificateTexts::IssuedTo, QuestionLayout::text(this, "issuedTo", problem.issuedTo));
    details->addRow(CertificateTexts::IssuedBy, QuestionLayout::text(this, "issuedBy", problem.issuedBy));
    details->addRow(CertificateTexts::Valid, QuestionLayout::text(this, "validity", problem.validity));
    layout->addLayout(details);
    layout->addWidget(QuestionLayout::text(this, "advice", CertificateTexts::advice(problem.overridable)));

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *back = buttons->addButton(CertificateTexts::goBack, QDialogButtonBox::RejectRole);
    back->setObjectName(QStringLiteral("goBack"));
    // The button box's own rejected signal is not connected to the dialog, so the button is wired
    // directly.
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    // Without this button nothing can set the answer to Continue, so a problem that is not
    // overridable can only be turned down.
    if (problem.overridable) {
        QPushButton *go = buttons->addButton(CertificateTexts::Continue, QDialogButtonBox::ActionRole);
        go->setObjectName(QStringLiteral("continue"));
        // Going on must be a deliberate click, never the Enter key.
        go->setAutoDefault(false);
        connect(go, &QPushButton::clicked, this, [this] {
            // Store the answer before accept(), which ends the dialog and lets the caller read it.
            m_answer = Dialogs::CertificateAnswer::Continue;
            accept();
        });
    }
    // Enter and the first keyboard focus both go to the harmless choice.
    back->setDefault(true);
    back->setFocus();
    layout->addWidget(buttons);
}
