#pragma once

class QComboBox;
class QWidget;
class WebView;

// The page a page command acts on: a browser view, its address box, and
// the browser window that shows them (the single window, or an MDI child).
struct ActivePage {
    WebView *view = nullptr;
    QComboBox *addressBox = nullptr;
    QWidget *window = nullptr;

    explicit operator bool() const { return view != nullptr; }
};

// A window whose menus run the page commands: the single browser window
// hosts its own page, the MDI frame its active child's.
class PageHost
{
public:
    virtual ~PageHost() = default;
    // Empty when the window has no page to act on (a frame without children).
    virtual ActivePage activePage() const = 0;
};

// The page the commands of `commandWindow` act on, found through the
// top-level window it belongs to; empty when that window hosts no page.
ActivePage activePageOf(const QWidget *commandWindow);
