#pragma once

#include <QKeySequence>

#include <array>

class BrowserBody;

// The usual keys of a browser page, each acting on the body that has the
// focus (in the review window, on the pane the user is in).
namespace BodyKeys {

// Find in page; a browser window's menu item holds it.
QKeySequence findKey();
// The keys of the five picture buttons' commands, in button order: back,
// forward, stop, refresh, add to favourites.
const std::array<QKeySequence, 5> &pictureButtonKeys();

// Gives `body` its keys: back and forward, reload, Esc, the address box,
// the five zoom steps, add to favourites, find next and previous, and Ctrl+F
// itself when `findKey` (a body no menu holds it for).
void install(BrowserBody *body, bool findKey);

} // namespace BodyKeys
