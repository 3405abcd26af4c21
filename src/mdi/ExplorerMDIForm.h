#pragma once

#include "browser/NewWindow.h"

#include <QMdiSubWindow>

class BrowserBody;
class MainExplorer;
class Program;
struct BrowserBehaviour;
class WebView;

// One browser window inside the MDI frame: the shared browser body as an
// MDI sub-window, without menus of its own (the frame's act on the active
// child). Any number can be open; the one start-up opens is the program's
// primary MDI child. Its close box, the frame's "&Close Browser" and the
// page's own close requests all run the same closing steps.
class ExplorerMDIForm : public QMdiSubWindow
{
    Q_OBJECT
public:
    // How the window's page starts: the home page, or nothing because the
    // window is made for a page's new-window request, which brings its own.
    enum class Start { HomePage, Request };

    // Adds itself to the frame's MDI area and loads; the caller shows it.
    ExplorerMDIForm(Program &program, MainExplorer *frame, Start start = Start::HomePage);
    ~ExplorerMDIForm() override;

    BrowserBody *body() const { return m_body; }
    WebView *view() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void load(Start start);

    Program &m_program;
    BrowserBody *m_body = nullptr;
};

// How an MDI child's body behaves: its design, its resize rules, the events
// it handles, and where its new-window requests go.
BrowserBehaviour mdiChildBehaviour();
// The primary MDI child as the host of new-window requests.
NewWindowHost mdiChildHost();

// Shows the primary MDI child, bringing up the frame and loading the child
// first when it is not open.
ExplorerMDIForm *showPrimaryMdiChild(Program &program);
// Opens and shows a further MDI child, maximised in the frame and active.
ExplorerMDIForm *openMdiChild(Program &program,
                              ExplorerMDIForm::Start start = ExplorerMDIForm::Start::HomePage);

// Lets start-up open the primary MDI child (and with it the frame).
void registerMdiWindows(Program &program);
