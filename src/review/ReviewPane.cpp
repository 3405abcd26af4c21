#include "review/ReviewPane.h"

#include "browser/BrowserRoutines.h"
#include "controls/OleColor.h"
#include "controls/Twips.h"
#include "lists/ListWindows.h"
#include "platform/web/WebView.h"
#include "program/Program.h"
#include "review/ReviewAddressBox.h"
#include "review/ReviewLayout.h"
#include "review/ReviewTexts.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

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

} // namespace

BrowserBehaviour reviewPaneBehaviour()
{
    BrowserBehaviour b;
    b.design = reviewPaneDesign();
    b.layout = layoutReviewPane;
    b.standardAddressBox = false;
    b.captionFollowsPage = false;
    b.recordsNavigation = false;
    b.quitCloses = false;
    b.pageMayClose = false;
    b.closeInPlace = [](BrowserBody &body) {
        const QString address = body.view()->LocationURL();
        navigateTo(body.view(), QStringLiteral("about:blank"));
        body.showThroughLoad(QLatin1String(ReviewTexts::PageClosed) + address);
    };

    // In the MDI mode the child made as the host is handed on to take the
    // request; the two steps run one after the other for each request.
    auto madeHost = std::make_shared<QPointer<BrowserBody>>();
    b.newWindowHost = {[madeHost](Program &program) -> QComboBox * {
        *madeHost = nullptr;
        BrowserBody *host = nullptr;
        if (mdiModeRuns(program)) {
            host = openForRequest(program);
            *madeHost = host;
        } else {
            host = bodyOf(program.open(Program::Window::PrimarySingleBrowser));
        }
        return host ? host->addressBox() : nullptr;
    }};
    b.openRequestWindow = [madeHost](Program &program) -> BrowserBody * {
        if (BrowserBody *host = std::exchange(*madeHost, nullptr).data())
            return host;
        return openForRequest(program);
    };
    b.addFavorite = addToFavorites;
    return b;
}

ReviewPane::ReviewPane(Program &program, QWidget *reviewWindow)
    : BrowserBody(program, reviewPaneBehaviour(), reviewWindow)
{
    m_address = new ReviewAddressBox(program, addressBox(), view(), goButton(), this);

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
    addressBox()->setEditText(New_SetNavURL);
    navigateTo(view(), addressBox()->currentText());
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
    const QSize inner = Twips::fromPixels(this, size());
    setGeometryUnits(layoutReviewPane(geometryUnits(), inner.width(), inner.height()));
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
