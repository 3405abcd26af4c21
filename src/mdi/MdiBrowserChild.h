#pragma once

#include "browser/WindowPart.h"

#include <QMdiSubWindow>

class Program;
class WebView;

// One browser window inside the MDI frame: the shared browser body as an
// MDI sub-window, without menus of its own (the frame's act on the active
// child). The frame creates every child; the one start-up opens is the
// program's primary MDI child. Its close box, the frame's "&Close Browser"
// and the page's own close requests all run the same closing steps.
class MdiBrowserChild : public QMdiSubWindow
{
    Q_OBJECT
public:
    // `newWindows` is the frame's: where the child's new-window requests go.
    // The caller adds the child to its MDI area, then runs load().
    MdiBrowserChild(Program &program, NewWindowHost newWindows);
    ~MdiBrowserChild() override;

    void load(BrowserStart start);

    BrowserBody *body() const { return m_part->body(); }
    WebView *view() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // The page alone in the frame: the frame's menus and toolbar band give
    // way, and this child fills the frame's area, maximised, until the page
    // leaves the full screen.
    FullScreenScene fullScreenScene();

    WindowPart *m_part = nullptr;
};
