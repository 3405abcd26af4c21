/*
 * Builds the question put to the user when a site wants a feature: two text labels above an Allow
 * and a Deny button. The answer stays in m_allowed, which starts false and is set only by a click
 * on Allow, so Escape or closing the window counts as a denial.
 */
#include "platform/desktop/PermissionDialog.h"

#include "platform/desktop/QuestionLayout.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString caption = QStringLiteral("Permission Request");
const QString Asks = QStringLiteral("%1 asks to %2.");
const QString Holds = QStringLiteral("Your answer holds for this site until Brindlemar 8 ends.");
const QString Allow = QStringLiteral("Allow");
const QString Deny = QStringLiteral("Deny");

} // namespace

PermissionDialog::PermissionDialog(const Dialogs::PermissionRequest &request, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PermissionDialog"));
    setWindowTitle(caption);
    QuestionLayout::prepare(this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(QuestionLayout::text(this, "asks", Asks.arg(request.site, request.feature)));
    layout->addWidget(QuestionLayout::text(this, "holds", Holds));

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *allow = buttons->addButton(Allow, QDialogButtonBox::AcceptRole);
    allow->setObjectName(QStringLiteral("allow"));
    // With auto-default on, moving the focus here would make Enter press Allow; without it Enter
    // still goes to Deny.
    allow->setAutoDefault(false);
    QPushButton *deny = buttons->addButton(Deny, QDialogButtonBox::RejectRole);
    deny->setObjectName(QStringLiteral("deny"));
    // The flag is set before accept(), so it is already true when the dialog reports that it has
    // finished.
    connect(allow, &QPushButton::clicked, this, [this] {
        m_allowed = true;
        accept();
    });
    connect(deny, &QPushButton::clicked, this, &QDialog::reject);
    deny->setDefault(true);
    deny->setFocus();
    layout->addWidget(buttons);
}
