#pragma once

#include <QAccessible>
#include <QString>

#include <functional>

class QComboBox;
class QWidget;

// What assistive technology (screen readers, braille displays) is told
// about the controls Qt cannot describe by itself.
namespace Accessibility {

// The window is told as a window or a dialog (`role`), as the user sees
// it, whatever widget it is made of. Call it before the window is shown.
void exposeAs(QWidget *window, QAccessible::Role role);

// A drop-down list named `name`, with its chosen entry as its value. (On
// this desktop Qt tells a drop-down list by its chosen entry alone, which
// leaves a list without a caption of its own nameless.)
void nameComboBox(QComboBox *box, const QString &name);

// A picture or a line of text that acts when it is clicked acts from the
// keyboard too: it takes the focus with Tab, shows a focus frame, and Enter
// or Space runs `act`, as assistive technology's "press" does. It is told as
// `role` (a button or a link) named `name`, or by its own text, which may
// change, when `name` is empty. Its clicks stay as they were.
void makeActing(QWidget *widget, QAccessible::Role role, const QString &name,
                std::function<void()> act);

} // namespace Accessibility
