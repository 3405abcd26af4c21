/*
 * Builds the page body's widgets around one web view and connects the view's signals, the buttons
 * and the key commands to it. The constructor makes the widgets first, because the address
 * controller, the shortcuts, the tab order and the first layout work on them. Page events end in
 * the status line, the progress bar, or in pageNamed and closeRequested, which leave the caption
 * and the closing to the listener. Places are kept in design units in m_geometry: a resize derives
 * the next record from the current one, and applyGeometry turns it into pixels.
 */
#include "browser/BrowserBody.h"

#include "store/BidiText.h"
#include "store/Identity.h"
#include "browser/BodyAccessible.h"
#include "browser/BodyKeys.h"
#include "browser/BrowserRoutines.h"
#include "browser/BrowserTexts.h"
#include "browser/FindBar.h"
#include "controls/CompositionPacer.h"
#include "controls/StatusBar.h"
#include "controls/ProgressBar.h"
#include "controls/SharedPicture.h"
#include "controls/Twips.h"
#include "controls/WindowLook.h"
#include "lists/ListWindows.h"
#include "platform/desktop/Dialogs.h"
#include "platform/web/WebView.h"
#include "platform/web/WebZoom.h"
#include "program/Program.h"

#include <QApplication>
#include <QComboBox>
#include <QIcon>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

constexpr int ButtonPicture = 25;

struct ButtonSpec {
    const char *name;
    const char *themeIcon;
    const char *picture; // bundled fallback, ":/toolbar/<picture>-{16,25,32}.png"
    const char *tip;
};

// The order is shared by index: entry i becomes m_buttons[i], takes key i of
// BodyKeys::pictureButtonKeys and rectangle i of the geometry, and accessors such as stopButton()
// count on it. Reorder all of them together.
const std::array<ButtonSpec, 5> ButtonSpecs {{
    {"MNU_BACK", "go-previous", "back", BrowserTexts::BackTip},
    {"MNU_FOWARD", "go-next", "forward", BrowserTexts::ForwardTip},
    {"MNU_STOP", "process-stop", "stop", BrowserTexts::StopTip},
    {"MNU_REFRESH", "view-refresh", "refresh", BrowserTexts::RefreshTip},
    {"MNU_BOOKMARK", "bookmark-new", "bookmark", BrowserTexts::BookmarkTip},
}};

// The bundled picture is loaded in three sizes so that Qt can choose the nearest for the size it
// draws. It also stands in when the desktop theme lacks the named icon.
QIcon buttonIcon(const ButtonSpec &spec)
{
    QIcon fallback;
    for (int size : {16, ButtonPicture, 32}) {
        fallback.addPixmap(sharedPicture(QStringLiteral(":/toolbar/%1-%2.png")
                                             .arg(QLatin1String(spec.picture))
                                             .arg(size)));
    }
    // "hicolor" is only the fallback theme every system has: with no desktop
    // theme chosen there is nothing to look up, and the lookup is slow.
    const QString theme = QIcon::themeName();
    if (theme.isEmpty() || theme == QLatin1String("hicolor"))
        return fallback;
    return QIcon::fromTheme(QLatin1String(spec.themeIcon), fallback);
}

} // namespace

// m_geometry starts from m_kind.design, not from `kind`, which has been moved from by then. This
// needs m_kind declared before m_geometry in the class, since members are initialised in
// declaration order.
BrowserBody::BrowserBody(Program &program, BodyKind kind, QWidget *window)
    : QWidget(window)
    , m_program(program)
    , m_kind(std::move(kind))
    , m_geometry(m_kind.design)
{
    build();
    wireView();
    wireButtons();
    m_addressController = new AddressBoxController(m_program, m_addressBox, m_view, m_goButton,
                                                   m_kind.addressBox, this);
    BodyAccessible::nameEditableBox(m_addressBox, QString::fromUtf8(BrowserTexts::AddressName));
    BodyKeys::install(this, m_kind.ownFindKey);
    orderTabs();
    // Gives the controls their design places; the twin's resize rule first runs with layOut.
    applyGeometry();
}

BrowserBody::~BrowserBody() = default;

void BrowserBody::openAddress(const QString &text)
{
    m_addressBox->setEditText(text);
    navigateTo(m_view, m_addressBox->currentText());
}

void BrowserBody::build()
{
    WindowLook::paintWhite(this);
    // The view comes first: the engine starts its page process while the
    // rest of the window is being built.
    m_view = m_program.createWebView(this);
    m_view->setObjectName(QStringLiteral("WEBGUI"));
    QWidget *page = m_view->widget();
    page->setObjectName(QStringLiteral("WEBGUI"));
    // Makes the page a child of the body, so its rectangle is in the body's coordinates. Siblings
    // created after it are stacked above it.
    page->setParent(this);

    m_toolbar = new QWidget(this);
    m_toolbar->setObjectName(QStringLiteral("TLB_NAVIGATE"));
    WindowLook::paintWhite(m_toolbar);

    for (int i = 0; i < int(ButtonSpecs.size()); ++i) {
        auto *button = new QToolButton(m_toolbar);
        button->setObjectName(QLatin1String(ButtonSpecs[i].name));
        // The resting look. The focus filter that describePictureButton installs turns this off
        // while the button has the keyboard's focus, and on again when the focus leaves.
        button->setAutoRaise(true);
        // Reached with Tab and pressed with Space; a click leaves the focus
        // where it was.
        button->setFocusPolicy(Qt::TabFocus);
        button->setIcon(buttonIcon(ButtonSpecs[i]));
        // The design gives 25 by 25 pixel pictures on 375-unit buttons.
        button->setIconSize(QSize(ButtonPicture, ButtonPicture));
        button->setToolTip(QString::fromUtf8(ButtonSpecs[i].tip));
        BodyAccessible::describePictureButton(button, QString::fromUtf8(ButtonSpecs[i].tip),
                                              BodyKeys::pictureButtonKeys()[std::size_t(i)]);
        m_buttons[i] = button;
    }

    // A drop-down combo box whose entries stay in the order they came,
    // duplicates included; the address-box protocol sets up the rest.
    m_addressBox = new QComboBox(m_toolbar);
    m_addressBox->setObjectName(QStringLiteral("TXT_NAVIGATEURL"));
    m_addressBox->setEditable(true);
    m_addressBox->setDuplicatesEnabled(true);
    QPalette boxPalette = m_addressBox->palette();
    boxPalette.setColor(QPalette::Base, Qt::white);
    boxPalette.setColor(QPalette::Text, Qt::black);
    m_addressBox->setPalette(boxPalette);

    m_goButton = new QPushButton(m_toolbar);
    m_goButton->setObjectName(QStringLiteral("CMD_GO"));
    m_goButton->setDefault(true);
    // Never shown by this class, yet handed to the address controller and still given its place by
    // applyGeometry.
    m_goButton->hide();

    m_progress = new ProgressBar(this);
    m_progress->setObjectName(QStringLiteral("WEB_PROGRESS1"));

    m_status = new StatusBar(this);
    m_status->setClipboard(m_program.services().clipboard.get());
    m_status->setObjectName(QStringLiteral("CTLSTATUSBAR1"));
    // The design stores this text, restored as it stands (no leading blank).
    m_status->readProperties({{QStringLiteral("SubCaption"),
                               QString::fromUtf8(BrowserTexts::InitialStatus)}});
}

void BrowserBody::wireView()
{
    connect(m_view, &WebView::statusTextChange, this, &BrowserBody::setStatus);
    connect(m_view, &WebView::progressChange, this, &BrowserBody::onProgress);
    connect(m_view, &WebView::downloadComplete, this, &BrowserBody::onDownloadComplete);
    connect(m_view, &WebView::newWindow, this, &BrowserBody::onNewWindow);
    connect(m_view, &WebView::documentComplete, this, &BrowserBody::onDocumentComplete);
    connect(m_view, &WebView::onToolBar, this, &BrowserBody::onToolBar);
    // The handler answers through `cancel` while the signal is being emitted, so the connection
    // has to stay a direct one; the same holds for `granted` in fullScreenRequested below.
    connect(m_view, &WebView::windowClosing, this,
            [this](bool, bool *cancel) { onWindowClosing(cancel); });
    connect(m_view, &WebView::navigateError, this, &BrowserBody::onNavigateError);
    connect(m_view, &WebView::fullScreenRequested, this, &BrowserBody::onFullScreenRequested);
}

void BrowserBody::wireButtons()
{
    // Back and forward fail at the ends of the view's history; that is ignored.
    connect(backButton(), &QToolButton::clicked, this, [this] { m_view->goBack(); });
    connect(forwardButton(), &QToolButton::clicked, this, [this] { m_view->goForward(); });
    connect(stopButton(), &QToolButton::clicked, this, [this] { m_view->stop(); });
    connect(refreshButton(), &QToolButton::clicked, this, [this] { m_view->refresh(); });
    connect(bookmarkButton(), &QToolButton::clicked, this, &BrowserBody::addBookmark);
}

// Runs in the constructor, and again once the find bar exists, to put the bar's fields into the
// chain. Without the bar it links seven widgets by six neighbouring pairs.
void BrowserBody::orderTabs()
{
    // Along the toolbar, the address box, the find bar, then the page.
    QList<QWidget *> order(m_buttons.begin(), m_buttons.end());
    order << m_addressBox;
    if (m_findBar) {
        for (QWidget *child : m_findBar->findChildren<QWidget *>()) {
            // A bit test, not a comparison: strong and wheel focus include the Tab bit and count
            // too, while children that take focus by click alone, or not at all, are left out.
            if (child->focusPolicy() & Qt::TabFocus)
                order << child;
        }
    }
    order << m_view->widget();
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void BrowserBody::setStatus(const QString &text)
{
    // Page text: shown without the controls that could make it read in another order.
    m_status->setSubCaption(withoutBidiControls(text));
}

void BrowserBody::setOpener(BrowserBody *opener, const QString &requestedUrl)
{
    // Held by a QPointer, which turns null when the opener's body is destroyed first; onToolBar
    // tests it before reporting.
    m_opener = opener;
    m_requestedUrl = requestedUrl;
}

// 1 of 8 is 12.5 and gives 12, while 3 of 8 is 37.5 and gives 38. Going to double before
// multiplying keeps progress x 100 from overflowing an int. A negative progress gives a negative
// percentage.
int BrowserBody::progressPercent(int progress, int progressMax)
{
    if (progressMax == 0)
        return 0;
    // Progress x 100 / max in one division, so that an exact half stays an
    // exact half and goes to its even neighbour.
    const double percent = roundHalfEven(double(progress) * 100.0 / double(progressMax));
    // Converting a double outside the int range is undefined, so the range is tested first:
    // 2147483647 of 1 would be 214748364700 percent and gives 0.
    if (percent < double(std::numeric_limits<qint32>::min())
        || percent > double(std::numeric_limits<qint32>::max()))
        return 0;
    return int(percent);
}

void BrowserBody::notePopupClosed(const QString &address)
{
    const QString note = QLatin1String(PopupClosedText) + address;
    setStatus(note);
    // Kept as composed, with the address unfiltered; onDocumentComplete shows it again through
    // setStatus, which removes the direction controls then.
    m_note.keep(note);
}

void BrowserBody::showThroughLoad(const QString &text)
{
    setStatus(text);
    m_note.keepThroughLoad(text);
}

// A report of 30 out of 120 moves the bar to 25 and writes 25 with the download suffix. The note
// is given the raw progress, the negative end mark included.
void BrowserBody::onProgress(int progress, int progressMax)
{
    m_note.progressed(progress);
    const int percent = progressPercent(progress, progressMax);
    m_progress->updateStatus(percent);
    // A negative progress marks the end of a load: the bar follows, the
    // status line keeps what it said.
    if (progress >= 0)
        setStatus(QString::number(percent) + QLatin1String(BrowserTexts::DownloadSuffix));
    else
        CompositionPacer::firstPageEnded(this);
}

void BrowserBody::onDownloadComplete()
{
    setStatus(QString::fromUtf8(BrowserTexts::DownloadCompleted));
    // The name goes out here and again from onDocumentComplete, so a listener has to accept the
    // same name twice for one load.
    Q_EMIT pageNamed(m_view->LocationName());
}

void BrowserBody::onNewWindow(WebNewWindowRequest *request)
{
    const NewWindowHost &host = m_kind.newWindows;
    // Runs for every request, even a null one, before the test below decides whether a body still
    // has to be found for it.
    handleNewWindow(m_program, host, m_view);
    if (!request || request->isHandled() || !host.openForRequest)
        return;
    BrowserBody *target = host.openForRequest(m_program);
    // With no target body the request is left as it is; nothing here marks it handled.
    if (!target)
        return;
    // The opener is set before the page starts loading in the target, so a popup that closes
    // itself early can already report back, with the requested address if it has none of its own
    // yet.
    target->setOpener(this, request->requestedUrl());
    request->openIn(target->view(), isCtrlDown());
}

// The title line goes straight to the status bar, because setStatus would strip the direction
// marks that the isolation adds. A kept note is written last, so that it replaces the title
// instead of being covered by it.
void BrowserBody::onDocumentComplete()
{
    const QString name = m_view->LocationName();
    Q_EMIT pageNamed(name);
    // A right-to-left title keeps its order; the product's name stays after it.
    m_status->setSubCaption(isolatedIfRightToLeft(withoutBidiControls(name))
                            + QLatin1String(BrowserTexts::PageTitleSeparator) + QLatin1String(Identity::ProductName));
    if (const QString again = m_note.loadEnded(); !again.isEmpty())
        setStatus(again);
}

void BrowserBody::onToolBar()
{
    if (!onToolBarClosesWindow(m_program))
        return;
    // The report comes before closeRequested, whose listener may take this body down. An empty
    // location means the popup never got to an address, so the one it was opened for is named.
    if (m_opener)
        m_opener->notePopupClosed(m_view->LocationURL().isEmpty() ? m_requestedUrl
                                                                  : m_view->LocationURL());
    Q_EMIT closeRequested();
}

void BrowserBody::onWindowClosing(bool *cancel)
{
    const Dialogs::Answer answer = m_program.dialogs().ask(
        parentWidget(), QString::fromUtf8(BrowserTexts::ClosingQuestion),
        QString::fromUtf8(BrowserTexts::ClosingTitle), Dialogs::Icon::Question);
    // Only No keeps the page: it sets `*cancel` and emits nothing. Any other answer leaves
    // `*cancel` untouched and asks for the close.
    if (answer == Dialogs::Answer::No) {
        if (cancel)
            *cancel = true;
        return;
    }
    Q_EMIT closeRequested();
}

void BrowserBody::onNavigateError()
{
    // A failed load says so; a popup's word gives way to it.
    m_note.loadFailed();
    setStatus(reportNavigationError(m_program, m_view));
}

void BrowserBody::addBookmark()
{
    const QString address = m_view->LocationURL();
    // Said only once the file holds it: a moment later the program may be
    // ended by force.
    const FavoriteAddition added = addToFavorites(m_program, address);
    // File and reason are filled in by one arg call and the address is appended afterwards, so a
    // percent sign followed by a digit in any of them is not taken for a placeholder.
    const QString text = added.written
        ? QString::fromUtf8(BrowserTexts::BookmarkAdded) + address
        : QString::fromUtf8(BrowserTexts::BookmarkNotAdded).arg(m_program.favoritesFile(), added.why) + address;
    m_program.dialogs().message(parentWidget(), text, QLatin1String(Identity::Title), Dialogs::Icon::None);
}

FindBar *BrowserBody::findBar()
{
    if (!m_findBar) {
        m_findBar = new FindBar(m_view, this);
        // Opening or closing the bar only reapplies the current record. The resize rule does not
        // run, so m_geometry keeps the page's full place for when the bar closes.
        connect(m_findBar, &FindBar::openChanged, this, &BrowserBody::applyGeometry);
        connect(m_view, &WebView::documentComplete, m_findBar, &FindBar::pageChanged);
        // A load that failed or was stopped may have changed the page too.
        connect(m_view, &WebView::downloadComplete, m_findBar, &FindBar::pageChanged);
        connect(m_view, &WebView::pageProcessEnded, m_findBar, &FindBar::pageChanged);
        orderTabs();
    }
    return m_findBar;
}

bool BrowserBody::findBarOpen() const
{
    // Asks without creating the bar, unlike findBar(), and when true lets callers use m_findBar
    // directly.
    return m_findBar && m_findBar->isOpen();
}

void BrowserBody::openFind()
{
    if (!m_pageOnly)
        findBar()->open();
}

void BrowserBody::findAgain(bool backward)
{
    if (!findBarOpen())
        openFind();
    else if (backward)
        m_findBar->findPrevious();
    else
        m_findBar->findNext();
}

void BrowserBody::focusAddressBox()
{
    // The toolbar is hidden while the page shows alone, so the focus stays with the page.
    if (m_pageOnly)
        return;
    m_addressBox->setFocus(Qt::ShortcutFocusReason);
    if (QLineEdit *edit = m_addressBox->lineEdit())
        edit->selectAll();
}

void BrowserBody::zoomBy(int steps)
{
    // The page commands' zoom menu and these keys share the view's steps.
    const int last = int(WebZoom::Factors.size()) - 1;
    // The steps are indices into WebZoom::Factors. With five of them, one step up from 4 is
    // clamped back to 4, and the test below then spares the view a needless call.
    const int step = std::clamp(m_view->zoomStep() + steps, 0, last);
    if (step != m_view->zoomStep())
        m_view->zoomTo(step);
}

void BrowserBody::zoomToNormal()
{
    m_view->zoomTo(WebZoom::NormalLevel);
}

void BrowserBody::focusPage()
{
    m_view->focus();
}

// The Esc key comes here, whereas the stop button calls the view's stop directly. The order
// matters: full screen is left first, and an open find bar is dismissed only if the focus is
// inside it. With the focus elsewhere the bar stays open and the load is stopped.
void BrowserBody::escape()
{
    if (m_pageOnly) {
        m_view->exitFullScreen();
        return;
    }
    QWidget *focus = QApplication::focusWidget();
    if (findBarOpen() && focus && m_findBar->isAncestorOf(focus)) {
        m_findBar->dismiss();
        return;
    }
    m_view->stop();
}

void BrowserBody::onFullScreenRequested(bool on, bool *granted)
{
    if (!on) {
        leavePageFullScreen(this);
        return;
    }
    // `*granted` is written only when the twin supplies a scene; otherwise it keeps the value the
    // sender gave it. Without a `granted` pointer nothing is shown.
    if (m_kind.fullScreenScene && granted)
        *granted = showPageFullScreen(this, m_kind.fullScreenScene(this));
}

void BrowserBody::setPageOnly(bool on)
{
    if (m_pageOnly == on)
        return;
    // Set before applyGeometry, which reads it to choose between the page alone and the full
    // layout.
    m_pageOnly = on;
    m_toolbar->setVisible(!on);
    m_progress->setVisible(!on);
    m_status->setVisible(!on);
    // Coming back, the bar reappears only if it is still open; a closed one must not be shown
    // along with the other controls.
    if (m_findBar)
        m_findBar->setVisible(!on && m_findBar->isOpen());
    applyGeometry();
    if (on)
        m_view->focus();
}

void BrowserBody::layOut()
{
    const QSize inner = Twips::fromPixels(this, size());
    // The rule gets the current record, not the design, so its result can depend on earlier runs,
    // as with the view's left in fitViewAcross. Every kind must supply `layout`, which is null by
    // default and called without a test.
    m_geometry = m_kind.layout(m_geometry, inner.width(), inner.height());
    applyGeometry();
}

void BrowserBody::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

// Reads m_geometry and never changes it, so it can be repeated at any time. The buttons, address
// box and go button are placed in the toolbar's coordinates, the rest in the body's.
void BrowserBody::applyGeometry()
{
    const auto px = [this](const QRect &units) { return Twips::toPixels(this, units); };
    // The panel and the status bar follow the window by their alignment.
    m_toolbar->setGeometry(0, 0, width(), Twips::toPixelsY(this, m_geometry.toolbarHeight));
    for (int i = 0; i < int(m_buttons.size()); ++i)
        m_buttons[i]->setGeometry(px(m_geometry.buttons[i]));
    m_addressBox->setGeometry(px(m_geometry.addressBox));
    m_goButton->setGeometry(px(m_geometry.goButton));
    if (m_pageOnly) {
        // Already in pixels, so no conversion. The controls skipped by the return are hidden and
        // are placed again when setPageOnly(false) calls this method.
        m_view->widget()->setGeometry(rect());
        return;
    }
    if (findBarOpen()) {
        // The bar's wanted height is in pixels and placeFindBar works in units, so it is converted
        // here and back again with the two places.
        const int barHeight = Twips::fromPixelsRounded(m_findBar->sizeHint().height(), logicalDpiY());
        const FindBarPlace place = placeFindBar(m_geometry.webView, barHeight);
        m_findBar->setGeometry(px(place.bar));
        m_view->widget()->setGeometry(px(place.webView));
    } else {
        m_view->widget()->setGeometry(px(m_geometry.webView));
    }
    m_progress->setGeometry(px(m_geometry.progressBar));
    const int statusHeight = Twips::toPixelsY(this, m_geometry.statusHeight);
    // The top is counted back from the pixel height, so the bar meets the bottom edge whatever the
    // rounding.
    m_status->setGeometry(0, height() - statusHeight, width(), statusHeight);
}
