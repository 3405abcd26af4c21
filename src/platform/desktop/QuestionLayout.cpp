/*
 * Gives the question dialogs their parent window's look and makes the text labels they show.
 */
#include "platform/desktop/QuestionLayout.h"

#include <QDialog>
#include <QLabel>

namespace QuestionLayout {

void prepare(QDialog *dialog)
{
    // The parent may be a widget deep inside a window, so the look comes from its window();
    // without a parent the dialog keeps its own.
    if (QWidget *parent = dialog->parentWidget()) {
        dialog->setFont(parent->window()->font());
        dialog->setPalette(parent->window()->palette());
    }
    dialog->setMinimumWidth(380);
}

QLabel *text(QDialog *dialog, const char *name, const QString &text)
{
    auto *label = new QLabel(dialog);
    label->setObjectName(QString::fromLatin1(name));
    // Hosts, realms and problems come from the network: never markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace QuestionLayout
