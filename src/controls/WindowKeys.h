#pragma once

class QWidget;

// The keys every window of the program shares.
namespace WindowKeys {

// Escape that no control of the window uses closes it, as its close box
// does (so the window's closing steps run).
void closeOnEscape(QWidget *window);

// A letter typed with Alt that is no key of a menu or a button types
// nothing into a text field (left alone, the field would take it as the
// letter). Once for the whole program; every window asks for it.
void keepAltLettersOutOfFields();

} // namespace WindowKeys
