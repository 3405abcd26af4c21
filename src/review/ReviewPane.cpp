#include "review/ReviewPane.h"

#include "browser/BrowserRoutines.h"
#include "controls/OleColor.h"
#include "controls/Twips.h"
#include "platform/web/WebView.h"
#include "program/Program.h"
#include "review/ReviewLayout.h"
#include "review/ReviewTexts.h"

#include <QComboBox>
#include <QLabel>

#include <memory>
#include <utility>

namespace {

constexpr quint32 NameColour = 0x00C0C000u; // teal

// The MDI mode runs while the program has its frame: closing the frame ends
// the program.
bool mdiModeRuns(Program &program)
{
    return program.windows().isOpen(WindowRegistry::Slot::MdiFrame);
}

BrowserBody *bodyOf(QWidget *window)
{
    return window ? window->findChild<BrowserBody *>() : nullptr;
}

BrowserBody *openForRequest(Program &program)
{
    Program::OpenRequest request;
    request.forNewWindowRequest = true;
    return bodyOf(program.open(mdiModeRuns(program) ? Program::Window::NewMdiBrowser
                                                    : Program::Window::NewSingleBrowser,
                               request));
}

// New-window requests name the primary single browser window as their host
// in the single-window mode and open in a further single window; in the MDI
// mode the host is a new child in the frame, which also takes the request
// (the primary single window would close the frame's primary child as it
// loads).
NewWindowHost reviewNewWindows()
{
    // In the MDI mode the child made as the host is handed on to take the
    // request; the two steps run one after the other for each request.
    auto madeHost = std::make_shared<QPointer<BrowserBody>>();
    NewWindowHost host;
    host.showPrimary = [madeHost](Program &program) -> QComboBox * {
        *madeHost = nullptr;
        BrowserBody *body = nullptr;
        if (mdiModeRuns(program)) {
            body = openForRequest(program);
            *madeHost = body;
        } else {
            body = bodyOf(program.open(Program::Window::PrimarySingleBrowser));
        }
        return body ? body->addressBox() : nullptr;
    };
    host.openForRequest = [madeHost](Program &program) -> BrowserBody * {
        if (BrowserBody *body = std::exchange(*madeHost, nullptr).data())
            return body;
        return openForRequest(program);
    };
    return host;
}

// A pane's page fills the screen in place of the whole review window: the
// other panes give way, and the pane covers the window until its page
// leaves the full screen (the window keeps such a pane over all of it as it
// is resized).
FullScreenScene fullScreenScene(BrowserBody *pane)
{
    FullScreenScene scene;
    QWidget *window = pane->parentWidget();
    if (!window)
        return scene;
    for (BrowserBody *other : window->findChildren<BrowserBody *>(Qt::FindDirectChildrenOnly)) {
        if (other != pane)
            scene.hidden << other;
    }
    const QPointer<BrowserBody> guarded(pane);
    auto place = std::make_shared<QRect>();
    scene.arrange = [guarded, place](bool fill) {
        if (!guarded || !guarded->parentWidget())
            return;
        if (fill) {
            *place = guarded->geometry();
            guarded->setGeometry(guarded->parentWidget()->rect());
        } else {
            guarded->setGeometry(*place);
        }
    };
    return scene;
}

// The pane's body: its own design and resize rule, and the address box's
// variant in which the list opens its entry and the page takes the focus
// unchecked.
BodyKind reviewPaneBody()
{
    AddressBoxOptions box;
    box.earlyList = AddressBoxOptions::EarlyList::ScrollOrChoiceOpens;
    box.pageFocusLeavesBox = false;
    BodyKind kind {reviewPaneDesign(), layoutReviewPane, box, reviewNewWindows()};
    // The review window has no menus to hold Ctrl+F.
    kind.ownFindKey = true;
    kind.fullScreenScene = fullScreenScene;
    return kind;
}

} // namespace

ReviewPane::ReviewPane(Program &program, QWidget *reviewWindow)
    : BrowserBody(program, reviewPaneBody(), reviewWindow)
{
    connect(this, &BrowserBody::closeRequested, this, &ReviewPane::showBlankPage);

    m_name = new QLabel(toolbarPanel());
    m_name->setObjectName(QStringLiteral("LBL_REVIEWNAME"));
    m_name->setTextFormat(Qt::PlainText);
    QFont bold = m_name->font();
    bold.setBold(true);
    m_name->setFont(bold);
    QPalette palette = m_name->palette();
    palette.setColor(QPalette::WindowText, OleColor::toQColor(NameColour));
    m_name->setPalette(palette);
    m_name->move(Twips::toPixelsX(this, ReviewNamePlace.x()),
                 Twips::toPixelsY(this, ReviewNamePlace.y()));
    setSetReviewName(QLatin1String(ReviewTexts::DesignPaneName));
}

ReviewPane::~ReviewPane() = default;

QString ReviewPane::SetNavURL() const
{
    return addressBox()->currentText();
}

void ReviewPane::setSetNavURL(const QString &New_SetNavURL)
{
    // The pane persists nothing, so the property's change is not recorded.
    openAddress(New_SetNavURL);
}

QString ReviewPane::SetReviewName() const
{
    return m_name->text();
}

void ReviewPane::setSetReviewName(const QString &New_SetReviewName)
{
    m_name->setText(New_SetReviewName);
    m_name->adjustSize();
}

void ReviewPane::reviewResize()
{
    layOut();
}

void ReviewPane::setAttribWebGUIDefault()
{
    WebView *page = view();
    page->setAddressBar(false);
    page->setFullScreen(false);
    page->setMenuBar(false);
    page->setSilent(true);
    page->setRegisterAsBrowser(false);
    page->setRegisterAsDropTarget(false);
}

void ReviewPane::showBlankPage()
{
    const QString address = view()->LocationURL();
    navigateTo(view(), QStringLiteral("about:blank"));
    showThroughLoad(QLatin1String(ReviewTexts::PageClosed) + address);
}
