#pragma once

#include "browser/WindowPart.h"
#include "browser/ExplorerMenus.h"
#include "pagetools/PageHost.h"

#include <QMainWindow>

class Program;
class WebView;

// The browser window of the single-window mode: the shared browser body
// under the File, Tools and Help menus. Any number can be open; the one
// start-up opens is the program's primary single browser window. Its page
// commands act on its own page.
class ExplorerForm : public QMainWindow, public PageHost
{
    Q_OBJECT
public:
    explicit ExplorerForm(Program &program, BrowserStart start = BrowserStart::HomePage);
    ~ExplorerForm() override;

    BrowserBody *body() const { return m_part->body(); }
    WebView *view() const;
    const ExplorerMenus &menus() const { return m_menus; }

    ActivePage activePage() const override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void wireMenus();

    Program &m_program;
    WindowPart *m_part = nullptr;
    ExplorerMenus m_menus;
};

// Shows the primary single browser window, loading it first when it is not open.
ExplorerForm *showPrimaryExplorer(Program &program);
// Opens and shows a further single browser window.
ExplorerForm *openExplorer(Program &program, BrowserStart start = BrowserStart::HomePage);

// Lets start-up open the primary single browser window.
void registerExplorerWindows(Program &program);
