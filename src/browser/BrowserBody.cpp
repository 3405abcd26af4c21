#include "browser/BrowserBody.h"

#include "store/BidiText.h"
#include "store/Identity.h"
#include "browser/AddressBox.h"
#include "browser/BrowserRoutines.h"
#include "browser/BrowserTexts.h"
#include "controls/StatusBar.h"
#include "controls/ProgressBar.h"
#include "controls/Twips.h"
#include "controls/WindowIcon.h"
#include "controls/WindowLook.h"
#include "platform/desktop/Dialogs.h"
#include "platform/web/WebView.h"
#include "store/Settings.h"
#include "update/UpdateCheck.h"

#include <QComboBox>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>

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

const std::array<ButtonSpec, 5> ButtonSpecs {{
    {"MNU_BACK", "go-previous", "back", BrowserTexts::BackTip},
    {"MNU_FOWARD", "go-next", "forward", BrowserTexts::ForwardTip},
    {"MNU_STOP", "process-stop", "stop", BrowserTexts::StopTip},
    {"MNU_REFRESH", "view-refresh", "refresh", BrowserTexts::RefreshTip},
    {"MNU_BOOKMARK", "bookmark-new", "bookmark", BrowserTexts::BookmarkTip},
}};

QIcon buttonIcon(const ButtonSpec &spec)
{
    QIcon fallback;
    for (int size : {16, ButtonPicture, 32}) {
        fallback.addPixmap(QPixmap(QStringLiteral(":/toolbar/%1-%2.png")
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

BrowserBody::BrowserBody(Program &program, BrowserBehaviour behaviour, QWidget *window)
    : QWidget(window)
    , m_program(program)
    , m_behaviour(std::move(behaviour))
    , m_window(window)
    , m_geometry(m_behaviour.design)
{
    build();
    wireView();
    wireButtons();
    if (m_behaviour.standardAddressBox) {
        m_addressController = new AddressBoxController(m_program, m_addressBox, m_view,
                                                       m_goButton, this);
    }
    applyGeometry();
}

BrowserBody::~BrowserBody() = default;

void BrowserBody::loadWindow(BrowserStart start)
{
    applyWindowIcon(m_window, QStringLiteral("SETICO"), true);
    // Each single browser window checks; an MDI child leaves the check to
    // its frame, and a pane has no window of its own.
    if (m_behaviour.primarySlot == WindowRegistry::Slot::PrimaryExplorer)
        startUpdateCheck(m_program, m_window, {11640, 120});
    if (m_addressController)
        m_addressController->loadHistory();
    // The two window modes do not mix.
    if (m_behaviour.otherModePrimary) {
        if (QWidget *other = m_program.windows().window(*m_behaviour.otherModePrimary))
            other->close();
    }
    prepareBrowserView(m_view);
    if (start == BrowserStart::HomePage)
        navigateTo(m_view, Settings::readText(m_program.registry(), Settings::Homepage));
    setCaption(QLatin1String(Identity::ProductName) + QLatin1String(BrowserTexts::MainMenuSuffix));
}

void BrowserBody::openAddress(const QString &text)
{
    m_addressBox->setEditText(text);
    navigateTo(m_view, m_addressBox->currentText());
}

void BrowserBody::runClosingSteps()
{
    Settings::write(m_program.registry(), Settings::FirstRun, 1);
    closeToolWindows(m_program);
    // A closed primary window is gone for new-window requests at once, not
    // only once its deletion has run.
    if (m_behaviour.primarySlot)
        m_program.windows().release(*m_behaviour.primarySlot, m_window);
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
    page->setParent(this);

    m_toolbar = new QWidget(this);
    m_toolbar->setObjectName(QStringLiteral("TLB_NAVIGATE"));
    WindowLook::paintWhite(m_toolbar);

    for (int i = 0; i < int(ButtonSpecs.size()); ++i) {
        auto *button = new QToolButton(m_toolbar);
        button->setObjectName(QLatin1String(ButtonSpecs[i].name));
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setIcon(buttonIcon(ButtonSpecs[i]));
        // The design gives 25 by 25 pixel pictures on 375-unit buttons.
        button->setIconSize(QSize(ButtonPicture, ButtonPicture));
        button->setToolTip(QString::fromUtf8(ButtonSpecs[i].tip));
        m_buttons[i] = button;
    }

    m_addressBox = new QComboBox(m_toolbar);
    m_addressBox->setObjectName(QStringLiteral("TXT_NAVIGATEURL"));
    m_addressBox->setEditable(true);
    // Entries stay in the order they came, duplicates included; typing never
    // adds one by itself (the shared routines decide what the list holds).
    m_addressBox->setInsertPolicy(QComboBox::NoInsert);
    m_addressBox->setDuplicatesEnabled(true);
    m_addressBox->setMaxCount(std::numeric_limits<qint16>::max());
    m_addressBox->setToolTip(QString::fromUtf8(BrowserTexts::AddressToolTip));
    QPalette boxPalette = m_addressBox->palette();
    boxPalette.setColor(QPalette::Base, Qt::white);
    boxPalette.setColor(QPalette::Text, Qt::black);
    m_addressBox->setPalette(boxPalette);

    m_goButton = new QPushButton(m_toolbar);
    m_goButton->setObjectName(QStringLiteral("CMD_GO"));
    m_goButton->setDefault(true);
    m_goButton->hide();
    setTabOrder(m_addressBox, page);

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
    connect(m_view, &WebView::windowClosing, this,
            [this](bool, bool *cancel) { onWindowClosing(cancel); });
    connect(m_view, &WebView::navigateError, this, &BrowserBody::onNavigateError);
    if (m_behaviour.recordsNavigation)
        connect(m_view, &WebView::navigateComplete, this, &BrowserBody::onNavigateComplete);
    if (m_behaviour.quitCloses)
        connect(m_view, &WebView::onQuit, this, &BrowserBody::onQuit);
}

void BrowserBody::wireButtons()
{
    // Back and forward fail at the ends of the view's history; that is ignored.
    connect(backButton(), &QToolButton::clicked, this, [this] { m_view->goBack(); });
    connect(forwardButton(), &QToolButton::clicked, this, [this] { m_view->goForward(); });
    connect(stopButton(), &QToolButton::clicked, this, [this] { m_view->stop(); });
    connect(refreshButton(), &QToolButton::clicked, this, [this] { m_view->refresh(); });
    bookmarkButton()->setEnabled(bool(m_behaviour.addFavorite));
    connect(bookmarkButton(), &QToolButton::clicked, this, &BrowserBody::onBookmark);
}

void BrowserBody::setStatus(const QString &text)
{
    // Page text: shown without the controls that could make it read in another order.
    m_status->setSubCaption(withoutBidiControls(text));
}

void BrowserBody::setCaption(const QString &text)
{
    if (m_window)
        m_window->setWindowTitle(withoutBidiControls(text));
}

void BrowserBody::closeWindow()
{
    if (m_window)
        m_window->close();
}

void BrowserBody::setOpener(BrowserBody *opener, const QString &requestedUrl)
{
    m_opener = opener;
    m_requestedUrl = requestedUrl;
}

int BrowserBody::progressPercent(int progress, int progressMax)
{
    if (progressMax == 0)
        return 0;
    // Progress x 100 / max in one division, so that an exact half stays an
    // exact half and goes to its even neighbour.
    const double percent = roundHalfEven(double(progress) * 100.0 / double(progressMax));
    if (percent < double(std::numeric_limits<qint32>::min())
        || percent > double(std::numeric_limits<qint32>::max()))
        return 0;
    return int(percent);
}

void BrowserBody::notePopupClosed(const QString &address)
{
    const QString note = QLatin1String(PopupClosedText) + address;
    setStatus(note);
    if (m_loading)
        m_popupNote = note;
}

void BrowserBody::showThroughLoad(const QString &text)
{
    setStatus(text);
    m_loading = true;
    m_popupNote = text;
}

void BrowserBody::onProgress(int progress, int progressMax)
{
    if (progress >= 0)
        m_loading = true;
    const int percent = progressPercent(progress, progressMax);
    m_progress->updateStatus(percent);
    // A negative progress marks the end of a load: the bar follows, the
    // status line keeps what it said.
    if (progress >= 0)
        setStatus(QString::number(percent) + QLatin1String(BrowserTexts::DownloadSuffix));
}

void BrowserBody::onDownloadComplete()
{
    setStatus(QString::fromUtf8(BrowserTexts::DownloadCompleted));
    if (m_behaviour.captionFollowsPage)
        setCaption(m_view->LocationName());
}

void BrowserBody::onNewWindow(WebNewWindowRequest *request)
{
    handleNewWindow(m_program, m_behaviour.newWindowHost, m_view);
    if (!request || request->isHandled() || !m_behaviour.openRequestWindow)
        return;
    BrowserBody *target = m_behaviour.openRequestWindow(m_program);
    if (!target)
        return;
    target->setOpener(this, request->requestedUrl());
    request->openIn(target->view(), isCtrlDown());
}

void BrowserBody::onNavigateComplete()
{
    recordNavigation(m_program, m_view, m_addressBox, m_window);
}

void BrowserBody::onDocumentComplete()
{
    const QString name = m_view->LocationName();
    if (m_behaviour.captionFollowsPage)
        setCaption(name);
    setStatus(name + QLatin1String(BrowserTexts::PageTitleSeparator)
              + QLatin1String(Identity::ProductName));
    m_loading = false;
    if (!m_popupNote.isEmpty())
        setStatus(std::exchange(m_popupNote, QString()));
}

void BrowserBody::onQuit()
{
    closeWindow();
}

void BrowserBody::onToolBar()
{
    if (!onToolBarClosesWindow(m_program))
        return;
    if (!m_behaviour.pageMayClose) {
        closePageInPlace();
        return;
    }
    if (m_opener)
        m_opener->notePopupClosed(m_view->LocationURL().isEmpty() ? m_requestedUrl
                                                                  : m_view->LocationURL());
    closeWindow();
}

void BrowserBody::onWindowClosing(bool *cancel)
{
    const Dialogs::Answer answer = m_program.dialogs().ask(
        m_window, QString::fromUtf8(BrowserTexts::ClosingQuestion),
        QString::fromUtf8(BrowserTexts::ClosingTitle), Dialogs::Icon::Question);
    if (answer == Dialogs::Answer::No) {
        if (cancel)
            *cancel = true;
        return;
    }
    if (m_behaviour.pageMayClose)
        closeWindow();
    else
        closePageInPlace();
}

void BrowserBody::closePageInPlace()
{
    if (m_behaviour.closeInPlace)
        m_behaviour.closeInPlace(*this);
}

void BrowserBody::onNavigateError()
{
    // A failed load says so; a popup's word gives way to it.
    m_loading = false;
    m_popupNote.clear();
    setStatus(reportNavigationError(m_program, m_view));
}

void BrowserBody::onBookmark()
{
    if (!m_behaviour.addFavorite)
        return;
    const QString address = m_view->LocationURL();
    m_behaviour.addFavorite(m_program, address);
    m_program.dialogs().message(m_window, QString::fromUtf8(BrowserTexts::BookmarkAdded) + address,
                                QLatin1String(Identity::Title), Dialogs::Icon::None);
}

void BrowserBody::setGeometryUnits(const BrowserGeometry &geometry)
{
    m_geometry = geometry;
    applyGeometry();
}

void BrowserBody::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_behaviour.layout) {
        const QSize inner = Twips::fromPixels(this, event->size());
        m_geometry = m_behaviour.layout(m_geometry, inner.width(), inner.height());
    }
    applyGeometry();
}

void BrowserBody::applyGeometry()
{
    const auto px = [this](const QRect &units) { return Twips::toPixels(this, units); };
    // The panel and the status bar follow the window by their alignment.
    m_toolbar->setGeometry(0, 0, width(), Twips::toPixelsY(this, m_geometry.toolbarHeight));
    for (int i = 0; i < int(m_buttons.size()); ++i)
        m_buttons[i]->setGeometry(px(m_geometry.buttons[i]));
    m_addressBox->setGeometry(px(m_geometry.addressBox));
    m_goButton->setGeometry(px(m_geometry.goButton));
    m_view->widget()->setGeometry(px(m_geometry.webView));
    m_progress->setGeometry(px(m_geometry.progressBar));
    const int statusHeight = Twips::toPixelsY(this, m_geometry.statusHeight);
    m_status->setGeometry(0, height() - statusHeight, width(), statusHeight);
}
