#pragma once

#include "browser/ExplorerMenus.h"
#include "browser/NewWindow.h"

#include <QMainWindow>

class BrowserBody;
class Program;
struct BrowserBehaviour;
class WebView;

// The browser window of the single-window mode: the shared browser body
// under the File, Tools and Help menus. Any number can be open; the one
// start-up opens is the program's primary single browser window.
class ExplorerForm : public QMainWindow
{
    Q_OBJECT
public:
    // How the window's page starts: the home page, or nothing because the
    // window is made for a page's new-window request, which brings its own.
    enum class Start { HomePage, Request };

    explicit ExplorerForm(Program &program, Start start = Start::HomePage);
    ~ExplorerForm() override;

    BrowserBody *body() const { return m_body; }
    WebView *view() const;
    const ExplorerMenus &menus() const { return m_menus; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void load(Start start);
    void wireMenus();
    void setWorkingOffline(bool offline);

    Program &m_program;
    BrowserBody *m_body = nullptr;
    ExplorerMenus m_menus;
};

// How the single browser window's body behaves: its design, its resize
// rules, the events it handles, and where its new-window requests go.
BrowserBehaviour explorerBehaviour();
// The primary single browser window as the host of new-window requests.
NewWindowHost explorerHost();

// Shows the primary single browser window, loading it first when it is not open.
ExplorerForm *showPrimaryExplorer(Program &program);
// Opens and shows a further single browser window.
ExplorerForm *openExplorer(Program &program, ExplorerForm::Start start = ExplorerForm::Start::HomePage);

// Lets start-up open the primary single browser window.
void registerExplorerWindows(Program &program);
