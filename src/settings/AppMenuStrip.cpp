/*
 * Puts a canvas with a caption, two clickable icons and a running clock across the window, and
 * drives a popup menu from them. The constructor builds the widgets and the menu once and starts
 * the timer; each show then runs refresh, which sets the captions, undoes the flip and reads the
 * menu's marks from the folders in m_places. Clicks on the icons and the clock come in through
 * eventFilter, as a QLabel has no clicked signal. The menu's actions end in toggle, migrate or
 * openWindow, and a migration that succeeds ends the program.
 */
#include "settings/AppMenuStrip.h"

#include "store/FileUtil.h"
#include "store/Identity.h"
#include "controls/MenuItems.h"
#include "controls/OleColor.h"
#include "controls/Twips.h"
#include "platform/desktop/Clock.h"
#include "platform/desktop/Dialogs.h"
#include "platform/desktop/ProcessLauncher.h"
#include "platform/desktop/ProgramShortcut.h"
#include "program/Program.h"
#include "settings/AppMenuTexts.h"

#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

using namespace AppMenuTexts;

namespace {

constexpr int TickMs = 1000;
constexpr quint32 CanvasColour = OleColor::LightGrey;
// The three colour bytes are equal, so this is mid grey (128, 128, 128) whether red or blue comes
// first.
constexpr quint32 LabelColour = 0x00808080u;
// The leading slash joins the name to programFolder() in refresh.
const QString UpdaterTool = QStringLiteral("/ZOduzodo.exe");

// Sets the background through the palette. A plain child widget does not paint its Window colour
// until autoFillBackground is on, so both steps are needed; starting from the widget's own palette
// keeps its other colours.
void fill(QWidget *widget, quint32 colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, OleColor::toQColor(colour));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QString product()
{
    return QString::fromUtf8(Identity::ProductName);
}

// The flip picture: two arrows pointing either way.
QPixmap flipPicture(int side)
{
    QPixmap picture(side, side);
    // A new QPixmap has undefined contents, so it has to be cleared before the arrows are drawn on
    // it.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), side / 12.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The arrows scale with the side. For 32 pixels the lines run from x = 5.76 to 26.24 and the
    // head is 5.12 long; the upper arrow lies at y = 11.2 and the lower at y = 20.8.
    const qreal a = side * 0.18, b = side * 0.82, head = side * 0.16;
    for (const auto &[y, forward] : {std::pair{side * 0.35, true}, std::pair{side * 0.65, false}}) {
        p.drawLine(QPointF(a, y), QPointF(b, y));
        // The upper arrow has its tip at the right end, the lower at the left. The two short
        // strokes run back from the tip, one head length along and one head length up or down.
        const qreal tip = forward ? b : a;
        const qreal back = forward ? b - head : a + head;
        p.drawLine(QPointF(tip, y), QPointF(back, y - head));
        p.drawLine(QPointF(tip, y), QPointF(back, y + head));
    }
    return picture;
}

// Makes an icon label whose pixmap stretches to the label's size, so layOut can give it a
// rectangle without making a new picture.
QLabel *picture(QWidget *parent, const char *name, const QPixmap &pixmap, const char *tip)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setPixmap(pixmap);
    label->setScaledContents(true);
    label->setToolTip(QString::fromLatin1(tip));
    label->setCursor(Qt::WhatsThisCursor);
    return label;
}

} // namespace

// The timer is a child of the strip and runs from here on, shown or not. Its first tick comes a
// second later: until then the clock text comes from refresh, and the title has no uptime tooltip,
// which showClock alone sets.
AppMenuStrip::AppMenuStrip(Program &program, QWidget *parent)
    : QWidget(parent), m_program(program), m_places(defaultAppMenuPlaces(program.programFolder()))
{
    build();
    buildMenu();
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("TMR_TIME"));
    m_timer->setInterval(TickMs);
    connect(m_timer, &QTimer::timeout, this, &AppMenuStrip::showClock);
    m_timer->start();
}

void AppMenuStrip::build()
{
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    m_canvas = new QWidget(this);
    m_canvas->setObjectName(QStringLiteral("PIC_CANVAS"));
    fill(m_canvas, CanvasColour);

    m_label = new QLabel(QString::fromLatin1(DesignLabel), m_canvas);
    m_label->setObjectName(QStringLiteral("CTL_LBL"));
    fill(m_label, LabelColour);
    QPalette whiteText = m_label->palette();
    whiteText.setColor(QPalette::WindowText, Qt::white);
    m_label->setPalette(whiteText);
    QFont bold = font();
    bold.setFamily(QStringLiteral("Arial"));
    bold.setStyleHint(QFont::SansSerif);
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    m_label->setFont(bold);

    // 480 units are a third of an inch, 32 pixels at 96 dpi. The floor of 16 below keeps the drawn
    // picture usable, and never empty, on a coarse screen.
    const int side = Twips::toPixelsX(this, 480);
    m_menuIcon = picture(m_canvas, "CMD_UPDATEW", QPixmap(QStringLiteral(":/icons/SETICO-32.png")), MenuTip);
    m_flipIcon = picture(m_canvas, "IMG_ETC", flipPicture(qMax(side, 16)), FlipTip);

    m_title = new QLabel(m_canvas);
    m_title->setObjectName(QStringLiteral("LBL_TITLE"));
    m_title->setAttribute(Qt::WA_TranslucentBackground);

    for (QLabel *clickable : {m_menuIcon, m_flipIcon, m_title})
        clickable->installEventFilter(this);
}

void AppMenuStrip::buildMenu()
{
    using namespace MenuItems;
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("MNU1"));
    m_startMenu = addItem(m_menu, StartMenu, "CHK_SHOWMENU");
    m_byProduct = addItem(m_menu, StartMenuByProduct, "CHK_SHOWMENUF");
    m_desktop = addItem(m_menu, Desktop, "CHK_SHOWDSK");
    for (QAction *check : {m_startMenu, m_byProduct, m_desktop})
        check->setCheckable(true);
    addSeparator(m_menu, "SP02");
    m_migrate = addItem(m_menu, Migrate, "CMD_MERGED");
    // This item, the download item and the about item start with their bare prefixes; refresh adds
    // the product's name on each show.
    m_update = addItem(m_menu, GetUpdatePrefix, "CMD_UPDATE");
    m_download = addItem(m_menu, DownloadPrefix, "CMD_MANUALU");
    addSeparator(m_menu, "SP03");
    m_about = addItem(m_menu, AboutPrefix, "CMD_ABOUT");

    // The menu folder and the product folder may not exist yet on a fresh
    // account; the desktop folder is the desktop's own and is never made.
    connect(m_startMenu, &QAction::triggered, this,
            [this] { toggle(m_startMenu, m_places.startMenu, true); });
    // The folder is read from m_places when the item is clicked, not when it is connected, so
    // setPlaces needs no new connections.
    connect(m_byProduct, &QAction::triggered, this,
            [this] { toggle(m_byProduct, m_places.byProduct, true); });
    connect(m_desktop, &QAction::triggered, this, [this] { toggle(m_desktop, m_places.desktop, false); });
    connect(m_migrate, &QAction::triggered, this, &AppMenuStrip::migrate);
    connect(m_update, &QAction::triggered, this, [this] { openWindow(Program::Window::Updater); });
    connect(m_download, &QAction::triggered, this,
            [this] { openWindow(Program::Window::UpdaterTool); });
    connect(m_about, &QAction::triggered, this, [this] { openWindow(Program::Window::About); });
}

QString AppMenuStrip::titleCaption() const
{
    return u' ' + m_label->text();
}

// The signal goes out on each call, even when the caption is the same as before.
void AppMenuStrip::setTitleCaption(const QString &New_Caption)
{
    m_label->setText(u' ' + New_Caption);
    Q_EMIT propertyChanged(QStringLiteral("TitleCaption"));
}

// A hidden strip just stores the folders, since showEvent refreshes it later. A visible one has to
// refresh now, or its marks and the migrate item would still describe the old folders; this also
// resets the caption and the flip.
void AppMenuStrip::setPlaces(const AppMenuPlaces &places)
{
    m_places = places;
    if (isVisible())
        refresh();
}

void AppMenuStrip::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    refresh();
}

void AppMenuStrip::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void AppMenuStrip::refresh()
{
    m_label->setText(u' ' + QString::fromLatin1(LabelPrefix) + product());
    m_about->setText(QString::fromLatin1(AboutPrefix) + product());
    m_update->setText(QString::fromLatin1(GetUpdatePrefix) + product());
    m_download->setText(QString::fromLatin1(DownloadPrefix) + product());
    // The reset has to come before layOut, which reads m_flipped; the other way round, the icons
    // would stay on their flipped sides until the next layout.
    m_flipped = false;
    layOut();
    // Looked up on each show, so the item appears once the updater's file is in the program folder
    // and goes when the file does. The download item stays visible in both cases.
    m_update->setVisible(fileIsPresent(m_program.programFolder() + UpdaterTool));
    // Present with their captions, and usable once their windows exist.
    m_update->setEnabled(m_program.canOpen(Program::Window::Updater));
    m_download->setEnabled(m_program.canOpen(Program::Window::UpdaterTool));
    m_about->setEnabled(m_program.canOpen(Program::Window::About));
    refreshMarks();
    m_migrate->setText(QString::fromLatin1(Migrate));
    m_migrate->setVisible(!runsFromMigrationFolder(m_places));
    setClockText();
}

// Places the pieces by hand, as there is no QLayout. It runs on resize, flip and refresh, and
// depends on nothing but the current width and m_flipped.
void AppMenuStrip::layOut()
{
    // The layout works in 1/1440 inch, so the pixel width is converted first: 540 pixels at 96 dpi
    // give 540 * 1440 / 96 = 8100.
    const int width = Twips::fromPixelsRounded(this->width(), logicalDpiX());
    const AppMenuStripLayout layout = appMenuStripLayout(width, m_flipped);
    // The canvas and the label span the strip exactly, whatever the rounding.
    m_canvas->setGeometry(0, 0, this->width(), Twips::toPixelsY(this, layout.canvas.height()));
    m_label->setGeometry(0, 0, this->width(), Twips::toPixelsY(this, layout.label.height()));
    m_menuIcon->setGeometry(Twips::toPixels(this, layout.menuIcon));
    m_flipIcon->setGeometry(Twips::toPixels(this, layout.flipIcon));
    // The rectangle just carries the point through the conversion; its size is not used.
    m_title->move(Twips::toPixels(this, QRect(layout.title, QSize())).topLeft());
    m_title->adjustSize();
}

// The text's width changes with the digits, and no layout resizes the label, so it is fitted after
// each change.
void AppMenuStrip::setClockText()
{
    m_title->setText(clockText(m_program.services().clock->now()));
    m_title->adjustSize();
}

void AppMenuStrip::showClock()
{
    setClockText();
    const Clock &clock = *m_program.services().clock;
    m_title->setToolTip(QString::fromLatin1(UptimePrefix) + uptimeText(clock.bootTime(), clock.now()));
}

// Setting a mark from code does not emit triggered, so reading the folders here cannot write or
// remove a shortcut.
void AppMenuStrip::refreshMarks()
{
    m_desktop->setChecked(holdsProgramShortcut(m_places.desktop));
    m_startMenu->setChecked(holdsProgramShortcut(m_places.startMenu));
    m_byProduct->setChecked(holdsProgramShortcut(m_places.byProduct));
}

// Qt has already turned the mark over when triggered arrives, so the mark is set again from what
// the folder really holds. If writing a shortcut fails, Qt's new tick is taken away again.
void AppMenuStrip::toggle(QAction *item, const QString &folder, bool makeFolder)
{
    item->setChecked(toggleProgramShortcut(folder, m_places, makeFolder));
}

void AppMenuStrip::flip()
{
    m_flipped = !m_flipped;
    layOut();
}

void AppMenuStrip::showUptime()
{
    const Clock &clock = *m_program.services().clock;
    m_program.dialogs().message(window(),
                                QString::fromLatin1(UptimePrefix) + uptimeText(clock.bootTime(), clock.now()),
                                QString::fromUtf8(Identity::Title), Dialogs::Icon::Information);
}

// Copies first and goes on only with a copy in place: it tells the user, starts the copy, leads
// the ticked shortcuts to it and then ends this program. On failure it returns early with the
// shortcuts untouched.
void AppMenuStrip::migrate()
{
    const MigrationResult result = migrateProgram(m_places);
    if (!result.copied) {
        // Nothing to start: say so, and leave the program running.
        m_program.dialogs().message(
            window(), QString::fromLatin1(MigrationFailed).arg(m_places.migration, result.why),
            QString::fromUtf8(Identity::Title), Dialogs::Icon::None);
        return;
    }
    m_program.dialogs().message(window(), QString::fromLatin1(Migrated), QString::fromUtf8(Identity::Title),
                                Dialogs::Icon::Information);
    const QString folder = QFileInfo(result.copy).absolutePath();
    m_program.services().launcher->start(result.copy, {}, folder);
    // The shortcuts that are there now lead to the copy.
    AppMenuPlaces moved = m_places;
    // Only the executable changes. The shortcuts keep programFolder as their working folder,
    // although the copy itself was started in its own.
    moved.executable = result.copy;
    for (const auto &[item, place] : {std::pair{m_startMenu, m_places.startMenu},
                                      std::pair{m_byProduct, m_places.byProduct},
                                      std::pair{m_desktop, m_places.desktop}}) {
        // Goes by the marks as refreshMarks or toggle last set them and does not look at the
        // folders again. An unticked place gets no shortcut.
        if (item->isChecked())
            writeProgramShortcut(place, moved.programFolder, moved.executable);
    }
    // Comes last, so that the shortcuts are rewritten while this program still runs.
    m_program.endNow();
}

void AppMenuStrip::openWindow(Program::Window kind)
{
    Program::OpenRequest request;
    request.from = window();
    m_program.open(kind, request);
}

// Acts on the release of the left button and returns true, so the label does not handle that event
// as well. All else goes to the base class.
bool AppMenuStrip::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == m_menuIcon) {
            // popup returns at once, unlike exec, so the filter does not wait for the menu to
            // close.
            m_menu->popup(QCursor::pos());
            return true;
        }
        if (watched == m_flipIcon) {
            flip();
            return true;
        }
        if (watched == m_title) {
            showUptime();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
