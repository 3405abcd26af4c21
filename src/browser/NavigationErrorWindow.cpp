#include "browser/NavigationErrorWindow.h"

#include "store/Identity.h"
#include "controls/WindowKeys.h"
#include "program/Program.h"
#include "controls/HeaderDialogFrame.h"
#include "controls/Twips.h"
#include "store/Settings.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace {

// The window whose page failed; one not on screen cannot hold the notice.
QWidget *ownerWindow(QWidget *owner)
{
    QWidget *window = owner ? owner->window() : nullptr;
    return window && window->isVisible() ? window : nullptr;
}

constexpr auto CaptionSuffix = " - Web Error";
constexpr auto HeaderCaption = "WebBug";
constexpr auto IssueText = "Oh no! we got a problem.Well let's see..The problem might be occur because...";
constexpr auto BugBoxText = "If the bug or problem occur,show this dialog window";
constexpr auto CloseText = "&Close";
constexpr auto BulletPicture = ":/pictures/bullet.png";

// The design, in 1/1440 inch.
constexpr QSize ClientUnits(6135, 3015);
constexpr int PanelHeight = 2565;

// Places inside the panel under the header.
struct Cause {
    const char *labelName;
    const char *bulletName;
    int top;
    int width;
    const char *text;
};
constexpr Cause Causes[] = {
    {"CAUSE1", "imgImage2", 480, 3735, "The Website did't not exist or no internet connection"},
    {"CAUSE2", "imgImage3", 720, 3315, "Download file from website had been blocked"},
    {"CAUSE3", "imgImage4", 960, 3735, "The web server might suffer from 'bottleneck' issue"},
    {"CAUSE4", "imgImage5", 1200, 2745, "The web server insufficent bandwith."},
};
constexpr int BulletLeft = 360;
constexpr int BulletSide = 240;
constexpr int CauseLeft = 720;
constexpr int CauseHeight = 210;
constexpr QRect IssueUnits(360, 120, 5775, 255);
constexpr QRect BugBoxUnits(360, 1560, 4215, 255);
constexpr QRect CloseUnits(2280, 1920, 1500, 375);

// A label that sizes itself to its text, without a background of its own.
QLabel *autoSizedLabel(QWidget *panel, const char *name, const QString &text, const QPoint &units)
{
    auto *label = new QLabel(text, panel);
    label->setObjectName(QString::fromLatin1(name));
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->move(Twips::toPixels(panel, QRect(units, QSize())).topLeft());
    label->adjustSize();
    return label;
}

} // namespace

NavigationErrorWindow *NavigationErrorWindow::showNotice(Program &program, QWidget *owner)
{
    return program.windows().showOrCreate<NavigationErrorWindow>(WindowRegistry::Slot::ErrorNotice, [&program, owner] { return new NavigationErrorWindow(program, owner); });
}

NavigationErrorWindow::NavigationErrorWindow(Program &program, QWidget *owner)
    // A tool window of the program, not a child of the failing window: it
    // stays open when that window closes.
    : QWidget(nullptr,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_program(program)
{
    setObjectName(QStringLiteral("WebBugIssueForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    WindowKeys::closeOnEscape(this);
    build();
    load();
    placeOver(owner);
}

void NavigationErrorWindow::build()
{
    QWidget *panel =
        HeaderDialogFrame::build(this, ClientUnits, QString::fromLatin1(HeaderCaption), PanelHeight).panel;

    autoSizedLabel(panel, "LABEL_ISSUE", QString::fromLatin1(IssueText), IssueUnits.topLeft());

    const QPixmap bullet(QString::fromLatin1(BulletPicture));
    for (const Cause &cause : Causes) {
        auto *picture = new QLabel(panel);
        picture->setObjectName(QString::fromLatin1(cause.bulletName));
        picture->setPixmap(bullet);
        picture->setScaledContents(true);
        picture->setGeometry(
            Twips::toPixels(panel, QRect(BulletLeft, cause.top, BulletSide, BulletSide)));
        autoSizedLabel(panel, cause.labelName, QString::fromLatin1(cause.text),
                       QPoint(CauseLeft, cause.top));
    }

    m_bugBox = new QCheckBox(QString::fromLatin1(BugBoxText), panel);
    m_bugBox->setObjectName(QStringLiteral("CHK_BUG"));
    m_bugBox->setGeometry(Twips::toPixels(panel, BugBoxUnits));
    // The setting follows every click at once, not the closing of the notice.
    connect(m_bugBox, &QCheckBox::clicked, this, [this](bool ticked) {
        Settings::write(m_program.registry(), Settings::BugOnWeb, ticked ? 1 : 0);
    });

    m_closeButton = new QPushButton(QString::fromLatin1(CloseText), panel);
    m_closeButton->setObjectName(QStringLiteral("CHK_CLOSE"));
    m_closeButton->setDefault(true);
    m_closeButton->setGeometry(Twips::toPixels(panel, CloseUnits));
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
}

void NavigationErrorWindow::load()
{
    setWindowTitle(QString::fromLatin1(Identity::ProductName) + QString::fromLatin1(CaptionSuffix));
    // An absent or non-numeric value leaves the box cleared.
    if (const auto value = Settings::readInt16(m_program.registry(), Settings::BugOnWeb))
        m_bugBox->setChecked(*value == 1);
}

void NavigationErrorWindow::placeOver(QWidget *owner)
{
    QRect area;
    if (QWidget *window = ownerWindow(owner)) {
        area = window->frameGeometry();
        // Above the failing window while that one is open; the window
        // system forgets the link when it closes.
        createWinId();
        if (QWindow *handle = windowHandle())
            handle->setTransientParent(window->windowHandle());
    }
    else if (QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isValid())
        move(area.center() - QPoint(width() / 2, height() / 2));
}

void NavigationErrorWindow::keyPressEvent(QKeyEvent *event)
{
    // The close button is the notice's default: Enter anywhere closes it.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        m_closeButton->click();
        return;
    }
    QWidget::keyPressEvent(event);
}
