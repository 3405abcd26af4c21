#pragma once

#include "browser/AddressBox.h"
#include "browser/BodyGeometry.h"
#include "browser/NewWindow.h"
#include "browser/PageFullScreen.h"
#include "browser/StatusNote.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>

class FindBar;
class ProgressBar;
class StatusBar;
class Program;
class QComboBox;
class QPushButton;
class QToolButton;
class WebNewWindowRequest;
class WebView;

// Where one twin's body differs from the others', stated by the twin: the
// design places and the resize rule, its address box's variant, and where
// its page's new-window requests go. Whether a window's caption follows the
// page, and what the page's own close closes, each twin says by what it
// connects to pageNamed and closeRequested.
struct BodyKind {
    BrowserGeometry design;
    // The resize rule over the body's inner width and height in units.
    BrowserGeometry (*layout)(BrowserGeometry geometry, int scaleWidth, int scaleHeight) = nullptr;
    AddressBoxOptions addressBox;
    NewWindowHost newWindows;
    // Ctrl+F opens the find bar from the body itself (a review pane, which
    // has no menus); a browser window's menu item holds the key instead.
    bool ownFindKey = false;
    // How the twin shows the page alone when it asks for the full screen;
    // none: such requests are refused.
    std::function<FullScreenScene(BrowserBody *)> fullScreenScene = {};
};

// The page body the three twins share: toolbar panel TLB_NAVIGATE with the
// picture buttons and the address box, the web view WEBGUI, the progress
// bar WEB_PROGRESS1 and the status bar CTLSTATUSBAR1, and the handling of
// the view's page events and the buttons, written once. It sits in the
// window given, which also owns its message boxes.
class BrowserBody : public QWidget
{
    Q_OBJECT
public:
    BrowserBody(Program &program, BodyKind kind, QWidget *window);
    ~BrowserBody() override;

    WebView *view() const { return m_view; }
    QComboBox *addressBox() const { return m_addressBox; }
    QPushButton *goButton() const { return m_goButton; }
    QWidget *toolbarPanel() const { return m_toolbar; }
    QToolButton *backButton() const { return m_buttons[0]; }
    QToolButton *forwardButton() const { return m_buttons[1]; }
    QToolButton *stopButton() const { return m_buttons[2]; }
    QToolButton *refreshButton() const { return m_buttons[3]; }
    QToolButton *bookmarkButton() const { return m_buttons[4]; }
    ProgressBar *progressBar() const { return m_progress; }
    StatusBar *statusBar() const { return m_status; }
    AddressBoxController *addressController() const { return m_addressController; }
    // The find bar, made the first time it is asked for: most windows never
    // search their page.
    FindBar *findBar();

    // The status line (subCaption of the status bar).
    void setStatus(const QString &text);
    // Puts the text into the address box and navigates to the text the box
    // then holds, as a window opened for an address does.
    void openAddress(const QString &text);

    // The body whose page opened this one as a new window, and the address
    // it asked for; told when this popup closes itself.
    void setOpener(BrowserBody *opener, const QString &requestedUrl);
    // Tells the user that a popup of this page closed itself. A page that is
    // still loading shows the word again once its load has ended, so the
    // load's own end texts do not hide it at once.
    void notePopupClosed(const QString &address);
    // Shows `text` in the status line now and again when the load just
    // started ends, over that load's own texts.
    void showThroughLoad(const QString &text);

    // The commands behind the body's keys (BodyKeys).
    // Opens the find bar, the focus in its field.
    void openFind();
    // F3 and Shift+F3: the next or the previous match while the find bar is
    // open; else they open it.
    void findAgain(bool backward);
    // The focus into the address box, its text selected.
    void focusAddressBox();
    // The focus into the page, as a window's start leaves it.
    void focusPage();
    // One text-size step larger or smaller, through the view's five steps.
    void zoomBy(int steps);
    void zoomToNormal();
    // The bookmark button's command.
    void addBookmark();
    // Leaves the page's full screen; else closes the find bar when the
    // focus is in it; else stops the page.
    void escape();

    // Only the page shows, over the whole body: the full screen a page asks
    // for. The other controls come back as they were.
    bool isPageOnly() const { return m_pageOnly; }
    void setPageOnly(bool on);

    BrowserGeometry geometryUnits() const { return m_geometry; }
    // Lays the controls out by the twin's resize rule over the present size.
    void layOut();

    // The whole percentage of a progress report, rounded half to even; 0 when
    // it cannot be computed (no maximum, or out of the 32-bit range).
    static int progressPercent(int progress, int progressMax);

Q_SIGNALS:
    // The page's name as a load ends (downloadComplete, documentComplete):
    // a window whose caption follows its page takes it.
    void pageNamed(const QString &name);
    // The page is to go: its own close was answered Yes, or the popup rule
    // closes it. What that closes is the twin's to say.
    void closeRequested();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void build();
    void wireView();
    void wireButtons();
    void applyGeometry();
    bool findBarOpen() const;

    void onProgress(int progress, int progressMax);
    void onDownloadComplete();
    void onNewWindow(WebNewWindowRequest *request);
    void onDocumentComplete();
    void onToolBar();
    void onWindowClosing(bool *cancel);
    void onNavigateError();
    void onFullScreenRequested(bool on, bool *granted);
    void orderTabs();

    Program &m_program;
    BodyKind m_kind;
    BrowserGeometry m_geometry;

    WebView *m_view = nullptr;
    QWidget *m_toolbar = nullptr;
    std::array<QToolButton *, 5> m_buttons {};
    QComboBox *m_addressBox = nullptr;
    QPushButton *m_goButton = nullptr;
    ProgressBar *m_progress = nullptr;
    StatusBar *m_status = nullptr;
    AddressBoxController *m_addressController = nullptr;
    FindBar *m_findBar = nullptr;
    bool m_pageOnly = false;

    QPointer<BrowserBody> m_opener;
    QString m_requestedUrl;
    StatusNote m_note;
};
