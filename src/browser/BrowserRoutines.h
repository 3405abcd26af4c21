#pragma once

#include <QString>

class Program;
class QAction;
class QComboBox;
class QWidget;
class WebView;

// The routines every browser window shares: each window wires its own view
// and address box to them.

// What a window shows in its status line when its view fails to load a page.
inline constexpr auto NavigationErrorText = "ERROR : Can't transfer/receive data from host or server";
// Told after the start mode has been switched; the new mode applies at the next start.
inline constexpr auto RestartNoticeText = "STATUS : Brindlemar need to restart to take an effect.. ";

// Hands the text to the view exactly as given: no scheme is added, nothing
// is completed or searched; the view decides how to read it.
void navigateTo(WebView *view, const QString &text);

// For a completed navigation of `view`: the window's caption becomes the
// page's name, the reached address goes to the top of the box's list and is
// selected, the program notes that a navigation has completed, and the box's
// text is appended to the history file.
void recordNavigation(Program &program, WebView *view, QComboBox *addressBox, QWidget *window);

// For a failed navigation: stops the view, opens the navigation-error notice
// when "BugOnWeb" is 1, and returns the text for the status line.
QString reportNavigationError(Program &program, WebView *view);

// The properties every browser view starts with: no chrome of its own,
// silent, not a named new-window target, navigating to what is dropped on it.
void prepareBrowserView(WebView *view);

// Checks the online or offline menu item after "Online"; any other value
// (or none) leaves both items as they are.
void showOnlineMarks(Program &program, QAction *exOnline, QAction *exOffline);

// Closes the configuration, favourites and page source windows, each only
// when it is open.
void closeToolWindows(Program &program);

// The notice that a start-mode switch needs a restart.
void showRestartNotice(Program &program, QWidget *parent);

// True while the Ctrl key is held down at the moment of the call.
bool isCtrlDown();
