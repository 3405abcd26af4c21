/*
 * Builds the about window once, in its constructor, and then reacts to clicks, keys and mouse
 * events. The build functions create the widgets, many of them still empty, and load() afterwards
 * fills them from the version record and places the title band. Object names tie the two stages
 * together, since load() finds its targets by name. The info and terms pages lie on the same
 * rectangle and showInfoPage() switches between them. Mouse actions on the two pictures and on two
 * of the buttons pass through eventFilter(), which hands them to a handler for each widget.
 * Positions come from AboutLayout in layout units and are converted to pixels before use.
 */
#include "about/AboutWindow.h"

#include "about/AboutInfo.h"
#include "about/AboutLayout.h"
#include "about/AboutTexts.h"
#include "about/LinkLabel.h"
#include "about/UpdaterChoice.h"
#include "store/BuildSettings.h"
#include "store/Identity.h"
#include "controls/Accessibility.h"
#include "controls/MenuItems.h"
#include "controls/ScreenFit.h"
#include "controls/Twips.h"
#include "controls/WindowIcon.h"
#include "controls/WindowKeys.h"
#include "controls/WindowLook.h"
#include "platform/desktop/DesktopOpener.h"
#include "platform/desktop/Dialogs.h"
#include "platform/desktop/UserRights.h"
#include "program/Program.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFrame>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

using namespace AboutTexts;

namespace {

constexpr auto IconResource = "ZTLWMERE";
constexpr auto ProgramPicture = ":/pictures/about-program.png";
constexpr auto AccountPicture = ":/pictures/account.png";

const QColor HeadingBand(0xE8, 0x7A, 0x1E);
const QColor SectionBand(0xFF, 0xE6, 0xC8);
const QColor Rule(0xD8, 0xD8, 0xD8);
// The right-aligned version keeps off the band's edge, as the headers' lead
// space keeps off the left one.
constexpr int VersionInset = 60;

// For the constants of AboutTexts, which are UTF-8; object names, being ASCII, go through
// fromLatin1 instead.
QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Works on a copy, so the caller's font stays as it is and the result has to be set on a widget.
// Leaving out `bold` switches bold off rather than keeping what the font had.
QFont sized(QFont font, qreal points, bool bold = false)
{
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// The object name is what load() searches for, so it must match the name given there or in
// aboutLabelTexts(). The parent owns the label.
QLabel *label(QWidget *parent, const char *name, const QString &caption)
{
    auto *line = new QLabel(caption, parent);
    line->setObjectName(QString::fromLatin1(name));
    // Keeps a value that happens to contain "<" or a tag from being drawn as rich text, which
    // QLabel's automatic detection could do.
    line->setTextFormat(Qt::PlainText);
    return line;
}

// A band of colour across the page with its caption.
QLabel *band(QWidget *parent, const char *name, const char *caption, const QColor &colour,
             const QColor &textColour, const QRect &units)
{
    QLabel *line = label(parent, name, text(caption));
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::WindowText, textColour);
    line->setPalette(palette);
    // A label does not paint its own Window colour by default; without this the band's colour
    // would not show.
    line->setAutoFillBackground(true);
    line->setFont(sized(line->font(), 8.25, true));
    line->setGeometry(Twips::toPixels(parent, units));
    return line;
}

// The menu key (or Shift+F10) on a control, which does there what the right
// button does.
bool isKeyboardMenu(const QEvent *event)
{
    // The type is tested first because the cast is valid only for a context menu event. The reason
    // matters too: a right click also produces such an event, and accepting it would run the
    // action a second time after the mouse handling.
    return event->type() == QEvent::ContextMenu
        && static_cast<const QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard;
}

// `top` is in pixels, not layout units. The width is taken from the parent once, so the parent
// needs its final geometry before this call.
QFrame *rule(QWidget *parent, int top)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::NoFrame);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, Rule);
    line->setPalette(palette);
    line->setAutoFillBackground(true);
    line->setGeometry(0, top, parent->width(), 1);
    return line;
}

// A caption and the clickable address after it, from `at` on.
void addressLine(QWidget *page, const char *captionName, const char *caption, const char *linkName,
                const QString &address, QPoint at, Program &program)
{
    QLabel *lead = label(page, captionName, text(caption));
    // The label must have its real size before its width is used to place the link. With `at` at x
    // = 10 and a caption 60 pixels wide, the link starts at 10 + 60 + 4 = 74.
    lead->adjustSize();
    lead->move(at);
    auto *link = new LinkLabel(address, page);
    link->setObjectName(QString::fromLatin1(linkName));
    link->adjustSize();
    link->move(at.x() + lead->width() + 4, at.y());
    // The address is captured by value because the lambda outlives this call. The program is
    // captured by reference and so has to outlive the page, which as the connection's context ends
    // it when destroyed.
    QObject::connect(link, &LinkLabel::clicked, page,
                     [&program, address] { program.services().opener->openAddress(address); });
}

} // namespace

// `from` serves only to place a new window and does not become its parent. The window deletes
// itself when closed, so a caller must not hold on to the returned pointer beyond that.
AboutWindow *AboutWindow::showWindow(Program &program, QWidget *from)
{
    return program.windows().showOrCreate<AboutWindow>(WindowRegistry::Slot::About, [&program, from] {
        auto *window = new AboutWindow(program);
        ScreenFit::fixedWindow(window, from);
        return window;
    });
}

AboutWindow::AboutWindow(Program &program)
    // A window of its own, not owned by the one that opened it: "/about"
    // shows it alone, and the configuration window may close before it.
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint)
    , m_program(program)
{
    setObjectName(QStringLiteral("SDK_ABOUT"));
    // Closing destroys the object, so code that runs an event loop in a member function has to
    // check afterwards that the window still exists, as pressUpdaterButton() does.
    setAttribute(Qt::WA_DeleteOnClose);
    Accessibility::exposeAs(this, QAccessible::Dialog);
    WindowLook::apply(this);
    WindowLook::paintWhite(this);
    setFixedSize(Twips::toPixels(this, AboutLayout::ClientUnits));

    // All four build functions come before load(), which looks up their widgets by name and uses
    // several of the results without a null check.
    buildTitleBand();
    // Both pages receive this one rectangle, so the visible one fully replaces the other.
    const QRect pages = Twips::toPixels(this, AboutLayout::pageArea(AboutLayout::ClientUnits));
    buildInfoPage(pages);
    buildTermsPage(pages);
    buildButtonBar();
    load();
    // The window opens with the keyboard on its first button, not on the
    // picture and the links above it.
    findChild<QPushButton *>(QStringLiteral("CMD_TERM"))->setFocus();
    WindowKeys::closeOnEscape(this);
}

// No geometry is set here. The places depend on how large the title and description turn out,
// which is known only after load() has filled them.
void AboutWindow::buildTitleBand()
{
    auto *bandPanel = new QWidget(this);
    bandPanel->setObjectName(QStringLiteral("PIC_TITLE"));
    WindowLook::paintWhite(bandPanel);

    m_picture = label(bandPanel, "ICO_RES", QString());
    m_picture->setPixmap(QPixmap(QString::fromLatin1(ProgramPicture)));
    // A plain label has no click signal; its mouse events reach pictureEvent() through this
    // filter.
    m_picture->installEventFilter(this);

    // A placeholder, which load() replaces when aboutLabelTexts() has a line of this name.
    QLabel *title = label(bandPanel, "APPTITLE", QStringLiteral("MyApp"));
    // 14.25 points are 19 pixels at 96 dots per inch (14.25 × 96 / 72); the 8.25 points of the
    // bands are 11.
    title->setFont(sized(font(), 14.25));
    QLabel *description = label(bandPanel, "APPDESP", QStringLiteral("MyApp"));
    showDoubledAmpersandsOnce(description);

    m_account = label(bandPanel, "IMG_ACCOUNT", QString());
    m_account->setPixmap(QPixmap(QString::fromLatin1(AccountPicture)));
    // Without tracking, move events arrive only while a button is held, and accountEvent() could
    // not refresh the tool tip on plain hovering.
    m_account->setMouseTracking(true);
    m_account->installEventFilter(this);
    // Gives assistive technology the same message that a left click shows in accountEvent(). The
    // name is worked out once here, while the message asks for the rights again each time.
    Accessibility::makeActing(m_account, QAccessible::Button, administratorText(), [this] {
        m_program.dialogs().message(this, administratorText(), QString::fromUtf8(Identity::Title),
                                    Dialogs::Icon::Information);
    });
}

void AboutWindow::buildInfoPage(const QRect &area)
{
    m_infoPage = new QWidget(this);
    m_infoPage->setObjectName(QStringLiteral("PIC_APPSINFO"));
    WindowLook::paintWhite(m_infoPage);
    m_infoPage->setGeometry(area);

    const AboutLayout::InfoPage page = AboutLayout::infoPage(AboutLayout::ClientUnits.width());
    band(m_infoPage, "LBL_INFOHEADING", InfoHeading, HeadingBand, Qt::white, page.heading);

    enum class Shows { Text, TextWithAmpersands, Folder };
    struct Section {
        const char *headerName;
        const char *header;
        const char *textName;
        Shows shows;
    };
    // Row i takes its place from page.sections[i], so the order must follow the layout's. The text
    // names have to match those of aboutLabelTexts(), or the value stays empty. A row too many
    // does not compile, but a missing one would leave a zero-filled entry and an empty band.
    static constexpr Section Sections[AboutLayout::SectionCount] = {
        {"HDR_PRODUCT", ProductNameHeader, "APPPRODUCT", Shows::Text},
        {"HDR_COMDATE", BuildDateHeader, "LBL_COMDATE", Shows::Text},
        {"HDR_COMPANY", CompanyHeader, "APPCOMPANY", Shows::Text},
        {"HDR_COMMENTS", CommentsHeader, "APPCOMMENTS", Shows::TextWithAmpersands},
        {"HDR_DEV", DevelopmentCodeHeader, "APPDEV", Shows::Text},
        {"HDR_COPYTRADE", CopyrightHeader, "APPCOPYTRADE", Shows::Text},
        {"HDR_PATHRUN", ApplicationPathHeader, "LBL_PATHRUN", Shows::Folder},
    };
    for (size_t i = 0; i < std::size(Sections); ++i) {
        const Section &section = Sections[i];
        const AboutLayout::InfoSection &place = page.sections[i];
        QLabel *header = band(m_infoPage, section.headerName, section.header, SectionBand, Qt::black,
                              place.header);
        // A header's text is already known and can be tested for an ampersand. The values arrive
        // later, in load(), which is why the table marks the one that needs this treatment.
        if (header->text().contains(u'&'))
            showDoubledAmpersandsOnce(header);
        QLabel *value = nullptr;
        if (section.shows == Shows::Folder) {
            auto *path = new LinkLabel(QString(), m_infoPage);
            path->setObjectName(QString::fromLatin1(section.textName));
            // The path is read at the moment of the click, because the label is still empty when
            // the connection is made.
            connect(path, &LinkLabel::clicked, this, [this, path] {
                m_program.services().opener->openFolder(folderPart(path->text()));
            });
            value = path;
        }
        else {
            value = label(m_infoPage, section.textName, QString());
            if (section.shows == Shows::TextWithAmpersands)
                showDoubledAmpersandsOnce(value);
        }
        value->setGeometry(Twips::toPixels(m_infoPage, place.text));
    }

    // The version sits at the right of the product's name, on its band, and
    // what the program runs on at the right of the company's.
    auto atTheRight = [this, &page](size_t section, const char *headerName, const char *header,
                                    const char *textName) {
        // Both labels cover the whole width of the section and rely on right alignment. They paint
        // no background, and being created later they lie above the band, whose colour shows
        // through.
        const AboutLayout::InfoSection &place = page.sections[section];
        QLabel *rightHeader = label(m_infoPage, headerName, text(header));
        rightHeader->setFont(sized(font(), 8.25, true));
        rightHeader->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Only the right edge moves, by 60 units: 1/24 inch, or 4 pixels at 96 dots per inch.
        rightHeader->setGeometry(Twips::toPixels(m_infoPage, place.header.adjusted(0, 0, -VersionInset, 0)));
        QLabel *rightText = label(m_infoPage, textName, QString());
        rightText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        rightText->setGeometry(Twips::toPixels(m_infoPage, place.text.adjusted(0, 0, -VersionInset, 0)));
    };
    // The numbers are row positions in Sections; moving a row there means changing them here.
    atTheRight(0, "HDR_VERSION", ProductVersionHeader, "APPVERSION"); // Sections[0]: the product
    atTheRight(2, "HDR_ENGINE", EngineHeader, "APPENGINE");           // Sections[2]: the company

    // The first lower line is shared by two addresses, the second one starting at the middle. A
    // line at x = 10 that is 480 pixels wide puts the blog at 10 + 240 = 250.
    const QRect first = Twips::toPixels(m_infoPage, page.lowerLines[0]);
    const int blogLeft = first.left() + first.width() / 2;
    addressLine(m_infoPage, "LBL_WEBSITECAPTION", WebSiteCaption, "LBL_WEBSITE",
                BuildSettings::makerSite(), first.topLeft(), m_program);
    addressLine(m_infoPage, "LBL_BLOGCAPTION", BlogCaption, "LBL_BLOG", BuildSettings::makerBlog(),
                QPoint(blogLeft, first.top()), m_program);

    const QRect second = Twips::toPixels(m_infoPage, page.lowerLines[1]);
    auto *country = new LinkLabel(text(CountryLine), m_infoPage);
    country->setObjectName(QStringLiteral("LBL_COUNTRY"));
    country->adjustSize();
    country->move(second.topLeft());
    connect(country, &LinkLabel::clicked, this,
            [this] { m_program.services().opener->openAddress(BuildSettings::countryArticle()); });
    QLabel *pictures = label(m_infoPage, "LBL_PICTURES", text(PicturesLine));
    pictures->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pictures->setGeometry(second);
}

void AboutWindow::buildTermsPage(const QRect &area)
{
    m_termsPage = new QWidget(this);
    m_termsPage->setObjectName(QStringLiteral("PIC_TERMS"));
    WindowLook::paintWhite(m_termsPage);
    m_termsPage->setGeometry(area);

    // The layout wants units, so the pixel size of the page is converted back; the info page needs
    // only the constant client width.
    const AboutLayout::TermsPage page =
        AboutLayout::termsPage(Twips::fromPixels(this, area.size()));
    band(m_termsPage, "LBL_TERMSHEADING", TermsHeading, HeadingBand, Qt::white, page.heading);

    // Stays empty until load() puts the terms in.
    auto *terms = new QPlainTextEdit(m_termsPage);
    terms->setObjectName(QStringLiteral("TXT_TERM"));
    terms->setAccessibleName(text(TermsName));
    QFont tahoma(QStringLiteral("Tahoma"));
    // Without Tahoma a face of Arial's widths keeps each rule on one line.
    tahoma.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    // The last resort when none of the three families is installed: any sans serif face.
    tahoma.setStyleHint(QFont::SansSerif);
    tahoma.setPointSizeF(9.75);
    terms->setFont(tahoma);
    terms->setReadOnly(true);
    terms->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A scroll bar that is always there keeps the text width constant, so lines do not wrap anew
    // when it appears. With wrapping at the widget's width, a horizontal bar has nothing to
    // scroll.
    terms->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    terms->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    terms->setGeometry(Twips::toPixels(m_termsPage, page.text));
}

void AboutWindow::buildButtonBar()
{
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("PIC_BMENU"));
    WindowLook::paintWhite(bar);
    // Has to come before rule(), which copies the bar's width.
    bar->setGeometry(Twips::toPixels(this, AboutLayout::buttonBar(AboutLayout::ClientUnits)));
    rule(bar, 0);

    struct Button {
        const char *name;
        const char *caption;
    };
    // The order is used twice: row i gets places[i], and the connections below pick the buttons by
    // index 0 to 3.
    static constexpr Button Buttons[] = {
        {"CMD_TERM", TermsButton},
        {"CMD_ABOUT", InfoButton},
        {"CMD_UPDATEDEL", LatestUpdaterButton},
        {"CMD_CLOSE", CloseButton},
    };
    const auto places = AboutLayout::barButtons(AboutLayout::ClientUnits.width());
    QList<QPushButton *> buttons;
    for (size_t i = 0; i < std::size(Buttons); ++i) {
        auto *button = new QPushButton(text(Buttons[i].caption), bar);
        button->setObjectName(QString::fromLatin1(Buttons[i].name));
        button->setGeometry(Twips::toPixels(bar, places[i]));
        buttons.append(button);
    }
    connect(buttons[0], &QPushButton::clicked, this, [this] { showInfoPage(false); });
    connect(buttons[1], &QPushButton::clicked, this, [this] { showInfoPage(true); });

    m_updaterButton = buttons[2];
    m_updaterButton->installEventFilter(this);
    // Every removal runs through this signal. A mouse press gets here by way of
    // pressUpdaterButton() and click(), whereas the Space key triggers it directly, without the
    // server menu.
    connect(m_updaterButton, &QPushButton::clicked, this,
            [this] { UpdaterChoice::deleteUpdaterTool(m_program, this); });

    m_closeButton = buttons[3];
    m_closeButton->installEventFilter(this);
    // Keys close the window as the left button does.
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);

    m_serverMenu = new QMenu(this);
    m_serverMenu->setObjectName(QStringLiteral("MNU_SERVER"));
    for (const auto server : {UpdaterChoice::Server::Default, UpdaterChoice::Server::Mirror}) {
        QAction *item = m_serverMenu->addAction(UpdaterChoice::serverCaption(server));
        item->setObjectName(QStringLiteral("CMD_QSTONSERVER%1").arg(int(server)));
        // Each action holds its own copy of `server`; a reference to the loop variable would
        // dangle once the loop moves on.
        connect(item, &QAction::triggered, this,
                [this, server] { UpdaterChoice::chooseServer(m_program, server, this); });
    }
}

void AboutWindow::load()
{
    applyWindowIcon(this, QString::fromLatin1(IconResource), false);
    const VersionRecord record = programVersionRecord();
    setWindowTitle(aboutCaption(record));
    // A name without a matching label is skipped silently, so a misspelt one shows up only as a
    // missing text.
    for (const LabelText &line : aboutLabelTexts(record, QLocale())) {
        if (auto *target = findChild<QLabel *>(QString::fromLatin1(line.name)))
            target->setText(line.text);
    }

    // Size hints follow text and font, so the measuring must wait until the loop above has filled
    // both labels.
    const QSize titleUnits = Twips::fromPixels(this, findChild<QLabel *>(QStringLiteral("APPTITLE"))->sizeHint());
    const QSize descriptionUnits =
        Twips::fromPixels(this, findChild<QLabel *>(QStringLiteral("APPDESP"))->sizeHint());
    const AboutLayout::TitleBand places =
        AboutLayout::titleBand(AboutLayout::ClientUnits.width(), titleUnits, descriptionUnits);
    auto place = [this](const char *name, const QRect &units) {
        // The lookup is not checked, so every name passed must exist. Coordinates count from the
        // widget's parent: the window for PIC_TITLE, that band for the other four.
        findChild<QWidget *>(QString::fromLatin1(name))->setGeometry(Twips::toPixels(this, units));
    };
    place("PIC_TITLE", places.band);
    place("ICO_RES", places.picture);
    place("APPTITLE", places.title);
    place("APPDESP", places.description);
    place("IMG_ACCOUNT", places.account);
    // Stretches each picture to the rectangle the layout gave it instead of drawing it at its own
    // size.
    m_picture->setScaledContents(true);
    m_account->setScaledContents(true);

    findChild<QPlainTextEdit *>(QStringLiteral("TXT_TERM"))->setPlainText(termsText());
    showInfoPage(true);
}

// Sets both pages on every call, so exactly one of them is meant to show, whatever was visible
// before.
void AboutWindow::showInfoPage(bool info)
{
    m_infoPage->setVisible(info);
    m_termsPage->setVisible(!info);
}

// Goes through the opener that registerAboutWindows() sets for OldCredit, so this class does not
// depend on that window's class.
void AboutWindow::showOldCredit()
{
    Program::OpenRequest request;
    request.from = this;
    m_program.open(Program::Window::OldCredit, request);
}

QString AboutWindow::administratorText() const
{
    // The leading :: selects the free function; without it the name would resolve to this member,
    // which takes no argument. The rights are queried on each call, not stored.
    return ::administratorText(isUserAnAdmin());
}

void AboutWindow::pressUpdaterButton(Qt::MouseButton button)
{
    // Becomes null if the window is destroyed while the menu is open. Members, m_updaterButton
    // included, may be touched after exec() only once this has been checked.
    QPointer<AboutWindow> self(this);
    m_serverMenu->exec(MenuItems::popupPoint(m_updaterButton));
    // The menu runs its own event loop, in which the window may have closed.
    if (self && button == Qt::LeftButton)
        m_updaterButton->click();
}

// Returning true stops the event before the watched widget sees it; false lets the widget handle
// it as usual.
bool AboutWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_picture)
        return pictureEvent(event);
    if (watched == m_closeButton)
        return closeButtonEvent(event);
    if (watched == m_account)
        return accountEvent(event);
    // Any mouse button opens the menu, and the press is withheld from the push button. Its clicked
    // signal therefore comes from click() in pressUpdaterButton(), and only for the left button.
    if (watched == m_updaterButton && event->type() == QEvent::MouseButtonPress) {
        pressUpdaterButton(static_cast<QMouseEvent *>(event)->button());
        return true;
    }
    // The menu key chooses the server, as the right button does.
    if (watched == m_updaterButton && isKeyboardMenu(event)) {
        pressUpdaterButton(Qt::RightButton);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool AboutWindow::pictureEvent(QEvent *event)
{
    // Every press restores the normal caption, and a right press also opens the old credit window.
    // So a left click leaves the hint in the title after its release, and a following right press
    // removes it again.
    if (event->type() == QEvent::MouseButtonPress) {
        setWindowTitle(aboutCaption(programVersionRecord()));
        if (static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
            showOldCredit();
    }
    else if (event->type() == QEvent::MouseButtonRelease
             && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        setWindowTitle(text(CaptionHint));
    }
    return false;
}

bool AboutWindow::closeButtonEvent(QEvent *event)
{
    // Closes on the press, without waiting for the release. close() only schedules the deletion,
    // so returning from here still works; true keeps the press from the button, whose own clicked
    // signal serves the keyboard.
    if (event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        close();
        return true;
    }
    if ((event->type() == QEvent::MouseButtonRelease
         && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
        || isKeyboardMenu(event)) {
        showOldCredit();
        return true;
    }
    return false;
}

bool AboutWindow::accountEvent(QEvent *event)
{
    if (event->type() == QEvent::MouseMove) {
        // Set anew on every move, so the tip reflects the rights at that moment.
        m_account->setToolTip(administratorText());
    }
    else if (event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // The widget pressed receives the release even when the pointer has left it, so the
        // position decides whether this was a click. On a picture 32 pixels wide, a release at x =
        // 40 shows nothing.
        if (mouse->button() == Qt::LeftButton && m_account->rect().contains(mouse->position().toPoint()))
            m_program.dialogs().message(this, administratorText(), QString::fromUtf8(Identity::Title),
                                        Dialogs::Icon::Information);
    }
    return false;
}
