#pragma once

#include "browser/BrowserBody.h"
#include "browser/BrowserWindowMenus.h"
#include "browser/NewWindow.h"
#include "pagetools/PageHost.h"

#include <QMainWindow>

class Program;
class WebView;

// The browser window of the single-window mode: the shared browser body
// under the File, Tools and Help menus. Any number can be open; the one
// start-up opens is the program's primary single browser window. Its page
// commands act on its own page.
class BrowserWindow : public QMainWindow, public PageHost
{
    Q_OBJECT
public:
    explicit BrowserWindow(Program &program, BrowserStart start = BrowserStart::HomePage);
    ~BrowserWindow() override;

    BrowserBody *body() const { return m_body; }
    WebView *view() const;
    const BrowserWindowMenus &menus() const { return m_menus; }

    ActivePage activePage() const override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void wireMenus();

    Program &m_program;
    BrowserBody *m_body = nullptr;
    BrowserWindowMenus m_menus;
};

// How the single browser window's body behaves: its design, its resize
// rules, the events it handles, and where its new-window requests go.
BrowserBehaviour explorerBehaviour();
// The primary single browser window as the host of new-window requests.
NewWindowHost explorerHost();

// Shows the primary single browser window, loading it first when it is not open.
BrowserWindow *showPrimaryExplorer(Program &program);
// Opens and shows a further single browser window.
BrowserWindow *openExplorer(Program &program, BrowserStart start = BrowserStart::HomePage);

// Lets start-up open the primary single browser window.
void registerExplorerWindows(Program &program);
