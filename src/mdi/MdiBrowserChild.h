#pragma once

#include "browser/BrowserBody.h"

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
    // `behaviour` comes from mdiChildBehaviour(), completed by the frame
    // with where the child's new-window requests go. The caller adds the
    // child to its MDI area, then runs load().
    MdiBrowserChild(Program &program, BrowserBehaviour behaviour);
    ~MdiBrowserChild() override;

    void load(BrowserStart start);

    BrowserBody *body() const { return m_body; }
    WebView *view() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    Program &m_program;
    BrowserBody *m_body = nullptr;
};

// How an MDI child's body behaves: its design, its resize rules and the
// events it handles. Where its new-window requests go is the frame's to add.
BrowserBehaviour mdiChildBehaviour();
