#pragma once

#include <functional>

class Program;
class QComboBox;
class WebView;

// One kind of browser window as the new-window routine sees it.
struct NewWindowHost {
    // Shows the primary window of the kind, loading it first (with all its
    // load steps) when it is not open, and gives its address box; null when
    // the window could not be had.
    std::function<QComboBox *(Program &)> showPrimary;
};

// What every browser window runs when its view asks for a new window: the
// requesting view becomes a named target, the host's primary window comes
// up, and the host's address text is appended to the history file. The
// request itself is not touched here; it goes on in the platform's way.
void handleNewWindow(Program &program, const NewWindowHost &host, WebView *requestingView);

// The onToolBar rule: true when "Popup" is 1, that is, when the window
// whose view raised onToolBar (a popup) is to close itself. An absent or
// non-numeric value counts as not equal.
bool onToolBarClosesWindow(Program &program);

// Left in the opener's status line when a popup closed itself, so the user
// sees why no window stayed; the popup's address follows.
inline constexpr auto PopupClosedText = "Popup closed automatically: ";
