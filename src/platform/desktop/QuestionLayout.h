#pragma once

#include <QString>

class QDialog;
class QLabel;

// What the program's questions share: the look of the window they are
// asked for, and texts that come from pages shown as written.
namespace QuestionLayout {

// The dialog takes the font and colours of its parent window.
void prepare(QDialog *dialog);
// A wrapped plain-text label named `name`.
QLabel *text(QDialog *dialog, const char *name, const QString &text);

} // namespace QuestionLayout
