#pragma once

#include <QString>

// Text a page supplies (its title, a status text, a name to save it under)
// may hold bidirectional formatting characters that make it show in another
// order than it reads: "Invoice\u202Efdp.exe" shows as "Invoiceexe.pdf".
// Wherever such text becomes a caption, a status line or a file name, the
// program shows it without them.

// True for the invisible characters that change the direction of the text
// around them: the embeddings and overrides U+202A to U+202E, the isolates
// U+2066 to U+2069, and the marks U+200E, U+200F and U+061C.
bool isBidiControl(char16_t c);

// The text with every such character removed; the text itself when it has none.
QString withoutBidiControls(const QString &text);

// Page text that reads right to left, set apart (U+2068 ... U+2069) so that
// it keeps its own order inside a line of the program that reads left to
// right, "<title> - Brindlemar 8"; other text as it is.
QString isolatedIfRightToLeft(const QString &text);
