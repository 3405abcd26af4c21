#pragma once

#include <QKeySequence>
#include <QString>

class QComboBox;
class QToolButton;

// What assistive technology (screen readers, braille displays) is told
// about the controls of the browser body beyond what Qt says by itself.
namespace BodyAccessible {

// A picture button, told by `name` (its tooltip's words) with `key`, the key
// that runs its command, as its shortcut. It stands raised while it has the
// keyboard's focus.
void describePictureButton(QToolButton *button, const QString &name, const QKeySequence &key);

// An editable drop-down list told by `name`, whatever text it holds (on
// this desktop Qt tells it by its text alone), its text as its value. Its
// edit field is told by `name` as well.
void nameEditableBox(QComboBox *box, const QString &name);

} // namespace BodyAccessible
