/*
 * Builds a fixed-size window on a blue ground and fills its texts from one of two language tables.
 * The constructor sets the look, makes the widgets and the menu, and last writes the English
 * texts; the two flag buttons later run the same text step again, so no widget is rebuilt for a
 * change of language. The menu of pages opens from the picture and from the author button through
 * one event filter, and from the button's own signal for the keyboard. The window has no parent
 * and deletes itself when it is closed.
 */
#include "about/OldCreditWindow.h"

#include "about/Centring.h"
#include "store/BuildSettings.h"
#include "controls/OleColor.h"
#include "controls/Twips.h"
#include "controls/WindowIcon.h"
#include "controls/WindowLook.h"
#include "platform/desktop/Clock.h"
#include "platform/desktop/DesktopOpener.h"
#include "program/Program.h"

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

using namespace OldCreditTexts;

namespace {

constexpr auto IconResource = "ZWREN57";
constexpr auto PhotoPicture = ":/pictures/oldcredit-photo.png";
constexpr auto EnglishFlag = ":/pictures/flag-en.png";
constexpr auto MalayFlag = ":/pictures/flag-my.png";
// An OLE colour holds blue above green above red: 0x00D87327 is red 0x27, green 0x73, blue 0xD8.
constexpr quint32 Blue = 0x00D87327u;

// The design, in 1/1440 inch.
constexpr QSize ClientUnits(7440, 4275);
// At 96 dots per inch 15 units make one pixel, so this is a picture of 120 by 150 pixels placed 16
// pixels from the left and top edges.
constexpr QRect PhotoUnits(240, 240, 1800, 2250);
constexpr QRect AuthorUnits(240, 2655, 1800, 420);
constexpr QRect EnglishUnits(240, 3600, 570, 330);
constexpr QRect MalayUnits(870, 3600, 570, 330);
constexpr QRect HeaderUnits(2280, 240, 4920, 315);
constexpr QRect DateUnits(2280, 660, 4920, 450);
constexpr QRect CreditUnits(2280, 1230, 4920, 2100);
constexpr QRect CloseUnits(5760, 3555, 1440, 450);

QLabel *textLine(QWidget *parent, const char *name, const QRect &units, bool wraps)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(wraps);
    label->setGeometry(Twips::toPixels(parent, units));
    return label;
}

QToolButton *flag(QWidget *parent, const char *name, const char *picture, const char *tip,
                  const QRect &units)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    const QPixmap image(QString::fromLatin1(picture));
    button->setIcon(QIcon(image));
    // Shows the flag at the picture's own size instead of the icon size the style would choose.
    button->setIconSize(image.size());
    button->setAutoRaise(true);
    button->setToolTip(QString::fromUtf8(tip));
    button->setCursor(Qt::PointingHandCursor);
    button->setGeometry(Twips::toPixels(parent, units));
    return button;
}

} // namespace

// Counts calendar years, not full ones: each day of 2013 gives 10, the first of January included.
// The blanks and commas around the date and the number come from the language table, so its pieces
// must keep their leading and trailing blanks.
QString oldCreditDateLine(const Language &language, const QDate &today)
{
    return QString::fromUtf8(language.dateLead) + today.toString(QString::fromLatin1(DateFormat))
        + QString::fromUtf8(language.dateMiddle) + QString::number(today.year() - NostalgiaStart)
        + QString::fromUtf8(language.dateEnd);
}

OldCreditWindow *OldCreditWindow::showWindow(Program &program, QWidget *from)
{
    return program.windows().showOrCreate<OldCreditWindow>(WindowRegistry::Slot::OldCredit, [&program, from] {
        auto *window = new OldCreditWindow(program);
        // Centring comes after the constructor, which has by then fixed the size.
        Centring::overOwner(window, from);
        return window;
    });
}

// CustomizeWindowHint drops the default title bar controls, so the hints named beside it leave a
// title and a close button, without minimise or maximise.
OldCreditWindow::OldCreditWindow(Program &program)
    // Not owned by the about window that may open it, so that either can
    // close first; "/vesk" shows it alone.
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint)
    , m_program(program)
{
    setObjectName(QStringLiteral("FRM_OLDCREDIT"));
    // Without a parent nothing else would free the window. A pointer got from showWindow() is
    // therefore dead once the window has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    WindowLook::apply(this);
    QPalette blue = palette();
    blue.setColor(QPalette::Window, OleColor::toQColor(Blue));
    // Child widgets inherit the palette, which is how the labels made in build() get white text.
    blue.setColor(QPalette::WindowText, Qt::white);
    setPalette(blue);
    setAutoFillBackground(true);
    setFixedSize(Twips::toPixels(this, ClientUnits));
    applyWindowIcon(this, QString::fromLatin1(IconResource), false);

    build();
    buildAuthorMenu();
    // Must come after build(): it writes through the label and close button pointers, which are
    // null until then.
    setLanguage(English);
}

void OldCreditWindow::build()
{
    m_photo = new QLabel(this);
    m_photo->setObjectName(QStringLiteral("IMG_PHOTO"));
    m_photo->setPixmap(QPixmap(QString::fromLatin1(PhotoPicture)));
    // Stretches the picture to the rectangle set below, whatever its own size or proportions.
    m_photo->setScaledContents(true);
    m_photo->setGeometry(Twips::toPixels(this, PhotoUnits));
    m_photo->installEventFilter(this);

    m_author = new QPushButton(QString::fromUtf8(AuthorButton), this);
    m_author->setObjectName(QStringLiteral("CMD_AUTHOR"));
    m_author->setGeometry(Twips::toPixels(this, AuthorUnits));
    m_author->installEventFilter(this);
    // From the keyboard the button opens the menu as a press does.
    connect(m_author, &QPushButton::clicked, this, &OldCreditWindow::popUpAuthorMenu);

    m_header = textLine(this, "LBL_HEADER", HeaderUnits, false);
    QFont bold = m_header->font();
    bold.setPointSizeF(9.75);
    bold.setBold(true);
    m_header->setFont(bold);
    m_date = textLine(this, "LBL_DATE", DateUnits, true);
    m_credit = textLine(this, "LBL_CREDIT", CreditUnits, true);

    QToolButton *english = flag(this, "CMD_EN", EnglishFlag, EnglishTip, EnglishUnits);
    connect(english, &QToolButton::clicked, this, [this] { setLanguage(English); });
    QToolButton *malay = flag(this, "CMD_MY", MalayFlag, MalayTip, MalayUnits);
    connect(malay, &QToolButton::clicked, this, [this] { setLanguage(Malay); });

    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("CMD_CLOSE"));
    m_close->setDefault(true);
    m_close->setGeometry(Twips::toPixels(this, CloseUnits));
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
}

void OldCreditWindow::buildAuthorMenu()
{
    m_authorMenu = new QMenu(this);
    m_authorMenu->setObjectName(QStringLiteral("MNU_AUTHOR"));
    const QStringList pages = BuildSettings::authorPages();
    for (int i = 0; i < int(std::size(AuthorPageCaptions)); ++i) {
        QAction *item = m_authorMenu->addAction(QString::fromUtf8(AuthorPageCaptions[i]));
        item->setObjectName(QStringLiteral("CMD_LINK%1").arg(i));
        // value() gives an empty string past the end of the list, so a setting with fewer pages
        // than captions still yields every menu item. The address is copied into the handler, so
        // it stays as it was when the window was made.
        const QString address = pages.value(i);
        connect(item, &QAction::triggered, this,
                [this, address] { m_program.services().opener->openAddress(address); });
    }
}

void OldCreditWindow::setLanguage(const Language &language)
{
    setWindowTitle(QString::fromUtf8(language.caption));
    m_header->setText(QString::fromUtf8(language.header));
    // The date is read afresh on each call; a window left open past midnight keeps the old day
    // until a flag is clicked.
    m_date->setText(oldCreditDateLine(language, m_program.services().clock->now().date()));
    m_credit->setText(QString::fromUtf8(language.credit));
    m_close->setText(QString::fromUtf8(language.close));
}

void OldCreditWindow::popUpAuthorMenu()
{
    // exec() returns only once the menu has closed. Its result is not needed, since each item
    // opens its page through its own triggered signal.
    m_authorMenu->exec(QCursor::pos());
}

bool OldCreditWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Opens the menu on the press, not on the release. Returning true keeps the press from the
    // button, so it does not go down and then emit clicked, which would open the menu a second
    // time.
    if (watched == m_author && event->type() == QEvent::MouseButtonPress) {
        popUpAuthorMenu();
        return true;
    }
    // A QLabel has no clicked signal, so the release stands in for one. Which mouse button it was
    // is not checked.
    if (watched == m_photo && event->type() == QEvent::MouseButtonRelease) {
        popUpAuthorMenu();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
