#pragma once

#include "browser/WindowPart.h"
#include "mdi/MdiFrameMenus.h"
#include "pagetools/PageHost.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>

class MdiBrowserChild;
class MdiToolbar;
class Program;
class QMdiArea;

// The frame of the MDI window mode: the menu bar and the picture toolbar of
// that mode over an MDI area of browser children. One per run; it is brought
// up by the first child that opens, creates every child, and closing it
// ends the program. Its page commands act on the active child's page.
class MdiFrame : public QMainWindow, public PageHost
{
    Q_OBJECT
public:
    // How the children are arranged.
    enum Arrangement { Cascade = 0, TileHorizontally = 1 };

    explicit MdiFrame(Program &program);
    ~MdiFrame() override;

    // The load steps; run once the program knows this frame. Loading opens
    // the primary child when the program has none, as `primaryStart` says.
    void load(BrowserStart primaryStart = BrowserStart::HomePage);

    // Opens and shows a further child, maximised in the frame and active.
    MdiBrowserChild *openChild(BrowserStart start = BrowserStart::HomePage);

    QMdiArea *mdiArea() const { return m_area; }
    MdiToolbar *toolbar() const { return m_toolbar; }
    const MdiFrameMenus &menus() const { return m_menus; }

    // The child that page commands act on: the active one, or the one last
    // active while the frame itself is not; null without children.
    MdiBrowserChild *activeChild() const;
    // The open children, in the order they were opened.
    QList<MdiBrowserChild *> children() const;

    // Restores every child, then cascades or tiles them.
    void arrange(Arrangement arrangement);

    ActivePage activePage() const override;

    // The primary child brought up as the host of a page's new-window
    // request (see bringUpPrimaryMdiChildForRequest).
    void bringUpForRequest(MdiBrowserChild *primary);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void wireMenus();
    void completeBringUp();
    void runToolbarCommand(int index);
    void toggleArrangement();
    void closeChildren();
    void setToolbarShown(bool shown);

    Program &m_program;
    QMdiArea *m_area = nullptr;
    MdiToolbar *m_toolbar = nullptr;
    MdiFrameMenus m_menus;
    // A primary child brought up for a request whose child has not opened.
    QPointer<MdiBrowserChild> m_broughtUp;
};

// Brings up the program's one frame, creating and loading it when it is not
// open.
MdiFrame *showMdiFrame(Program &program, BrowserStart primaryStart = BrowserStart::HomePage);
// Shows the primary MDI child, bringing up the frame and loading the child
// first when it is not open. With an address the child opens on it instead
// of the home page.
MdiBrowserChild *showPrimaryMdiChild(Program &program, const QString &address = QString());
// Shows the primary MDI child as the host of a page's new-window request:
// made the active child like any bring-up, but not maximised on the way,
// since the request's own child opens over it at once and takes the
// maximised state (and the primary child's page would be laid out and
// drawn twice for nothing). Should no child open for the request, the
// primary child is maximised once the event loop comes back. Without a
// primary child this is showPrimaryMdiChild.
MdiBrowserChild *bringUpPrimaryMdiChildForRequest(Program &program);
// Opens and shows a further MDI child in the program's frame.
MdiBrowserChild *openMdiChild(Program &program, BrowserStart start = BrowserStart::HomePage);

// Lets start-up open the primary MDI child (and with it the frame).
void registerMdiWindows(Program &program);
