#pragma once

#include "browser/BrowserLayout.h"
#include "browser/NewWindow.h"
#include "program/Program.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class AddressBoxController;
class BrowserBody;
class ProgressBar;
class StatusBar;
class QComboBox;
class QPushButton;
class QToolButton;
class WebNewWindowRequest;
class WebView;

// How a browser window's page starts: the home page, or nothing because the
// window is made for a page's new-window request, which brings its own.
enum class BrowserStart { HomePage, Request };

// Where one browser twin (single window, MDI child, review pane) differs
// from the others. Everything else about the body is the same for all.
struct BrowserBehaviour {
    // Design places of the controls, in 1/1440 inch.
    BrowserGeometry design;
    // The resize rules over the body's inner width and height in units;
    // empty when the twin lays the body out itself (setGeometryUnits).
    std::function<BrowserGeometry(const BrowserGeometry &, int, int)> layout;

    // The shared address-box protocol on TXT_NAVIGATEURL; a twin with a
    // variant of its own sets this false and wires the box itself.
    bool standardAddressBox = true;
    // downloadComplete and documentComplete also set the window's caption.
    bool captionFollowsPage = true;
    // navigateComplete runs recordNavigation.
    bool recordsNavigation = true;
    // onQuit closes the window.
    bool quitCloses = true;
    // A page's windowClosing answered Yes, and the onToolBar rule, close the
    // window; a twin that cannot close by itself leaves the window open.
    bool pageMayClose = true;
    // What such a twin does instead; empty: nothing.
    std::function<void(BrowserBody &)> closeInPlace;

    // The host named to handleNewWindow on newWindow.
    NewWindowHost newWindowHost;
    // Where a new-window request then opens: a new window of the twin's
    // kind, made without its home page. Empty: the request is dropped.
    std::function<BrowserBody *(Program &)> openRequestWindow;
    // Adds an address to the favourites list; empty leaves the bookmark
    // button disabled.
    std::function<void(Program &, const QString &)> addFavorite;

    // A top-level browser window: the program's slot for the primary window
    // of its kind, and that of the other window mode, which its load closes.
    // Null for a pane, which has no window of its own.
    std::optional<WindowRegistry::Slot> primarySlot;
    std::optional<WindowRegistry::Slot> otherModePrimary;
};

// The browser body the three twins share: toolbar panel TLB_NAVIGATE with
// the picture buttons and the address box, the web view WEBGUI, the progress
// bar WEB_PROGRESS1 and the status bar CTLSTATUSBAR1, and the handling of
// the view's events and the buttons, written once. `window` is the browser
// window the body belongs to: its caption follows the page, and "close"
// closes it.
class BrowserBody : public QWidget
{
    Q_OBJECT
public:
    BrowserBody(Program &program, BrowserBehaviour behaviour, QWidget *window);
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
    // Null when the twin wires its own address box.
    AddressBoxController *addressController() const { return m_addressController; }

    // The status line (subCaption of the status bar).
    void setStatus(const QString &text);
    // The window's caption.
    void setCaption(const QString &text);
    // Closes the window through its ordinary close request.
    void closeWindow();

    // The load steps every top-level browser window runs: its icon, the
    // history file into the address box, closing the other mode's primary
    // window, preparing the view, the home page (for a HomePage start) and
    // the caption.
    void loadWindow(BrowserStart start);
    // Puts the text into the address box and navigates to the text the box
    // then holds, as a window opened for an address does.
    void openAddress(const QString &text);
    // The steps of an ordinary close: "1stRun" = 1, the tool windows close,
    // and a closing primary window leaves its slot at once.
    void runClosingSteps();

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

    BrowserGeometry geometryUnits() const { return m_geometry; }
    void setGeometryUnits(const BrowserGeometry &geometry);

    // The whole percentage of a progress report, rounded half to even; 0 when
    // it cannot be computed (no maximum, or out of the 32-bit range).
    static int progressPercent(int progress, int progressMax);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void build();
    void wireView();
    void wireButtons();
    void applyGeometry();

    void onProgress(int progress, int progressMax);
    void onDownloadComplete();
    void onNewWindow(WebNewWindowRequest *request);
    void onNavigateComplete();
    void onDocumentComplete();
    void onQuit();
    void onToolBar();
    void onWindowClosing(bool *cancel);
    void onNavigateError();
    void onBookmark();
    void closePageInPlace();

    Program &m_program;
    BrowserBehaviour m_behaviour;
    QPointer<QWidget> m_window;
    BrowserGeometry m_geometry;

    WebView *m_view = nullptr;
    QWidget *m_toolbar = nullptr;
    std::array<QToolButton *, 5> m_buttons {};
    QComboBox *m_addressBox = nullptr;
    QPushButton *m_goButton = nullptr;
    ProgressBar *m_progress = nullptr;
    StatusBar *m_status = nullptr;
    AddressBoxController *m_addressController = nullptr;

    QPointer<BrowserBody> m_opener;
    QString m_requestedUrl;
    bool m_loading = false;
    QString m_popupNote; // shown again at the end of the current load
};
