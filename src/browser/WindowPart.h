#pragma once

#include "browser/BrowserBody.h"
#include "program/Program.h"
#include "program/WindowRegistry.h"

#include <QObject>
#include <QPoint>

#include <optional>

class QWidget;

// How a browser window's page starts: the home page, or nothing because the
// window is made for a page's new-window request, which brings its own.
enum class BrowserStart { HomePage, Request };

// Where one kind of browser window (the single window, the MDI child) goes
// its own way beyond its body, stated by the window.
struct WindowPartKind {
    // The program's place for the primary window of this kind.
    WindowRegistry::Slot primarySlot;
    // The other window mode's primary window, which this window's load
    // closes: the two modes do not mix.
    WindowRegistry::Slot otherModePrimary;
    // Where the window's hidden update-check control sits as its load starts
    // the update check; none: the window starts none (an MDI child leaves
    // the check to its frame).
    std::optional<QPoint> updateCheckAt;
    // The page's onQuit closes the window; an MDI child leaves the ending of
    // the program to its frame's menus.
    bool closesOnPageQuit = false;
};

// The part of a browser window (the single window, an MDI child) over the
// page body it shows, which a review pane does without: the load steps, the
// caption that follows the page, the record of every completed navigation,
// the page's own close and quit closing the window, and the closing steps
// with the primary slot.
class WindowPart : public QObject
{
    Q_OBJECT
public:
    // Makes the body of `window`; the window then places it.
    WindowPart(Program &program, QWidget *window, BodyKind body, WindowPartKind kind);

    BrowserBody *body() const { return m_body; }

    // The load steps: the window's icon, the update check where the kind
    // has one, the history file into the address box, closing the other
    // mode's primary window, preparing the view, the home page (for a
    // HomePage start) and the caption.
    void load(BrowserStart start);
    // The steps of an ordinary close: "1stRun" = 1, the tool windows close,
    // and a closing primary window leaves its slot at once.
    void runClosingSteps();

private:
    void wire();
    void setCaption(const QString &text);

    Program &m_program;
    QWidget *m_window;
    WindowPartKind m_kind;
    BrowserBody *m_body = nullptr;
};

// How the program's opener opens a further browser window: for a page's
// new-window request without a page of its own, for no address with the
// home page, else with the address asked for. `open` makes and shows the
// window for a start.
template <typename Open>
auto openBrowserFor(const Program::OpenRequest &request, Open open)
{
    if (request.forNewWindowRequest)
        return open(BrowserStart::Request);
    if (request.address.isNull())
        return open(BrowserStart::HomePage);
    auto *window = open(BrowserStart::Request);
    window->body()->openAddress(request.address);
    return window;
}
