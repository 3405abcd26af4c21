/*
 * Builds the frame the updater windows share and keeps its label in step with the download
 * control. The constructor makes the icon, label and control, ties the control's signals to
 * setStatus and places the window last, once its size is fixed. Icon and caption wait for
 * loadLook, which the derived windows call before they start any work.
 */
#include "update/UpdaterWindow.h"

#include "store/Identity.h"
#include "controls/Twips.h"
#include "controls/WindowIcon.h"
#include "controls/WindowLook.h"
#include "update/DownloadControl.h"
#include "update/UpdateTexts.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>

namespace {

// The design, in 1/1440 inch.
constexpr QRect IconUnits(240, 120, 480, 480);
constexpr QPoint LabelUnits(840, 240);

} // namespace

QPoint updaterWindowPlace(const QRect &owner, const QRect &screen, const QSize &frame)
{
    // An empty rectangle is not valid, so a missing or hidden owner leads to the screen.
    const QRect area = owner.isValid() ? owner : screen;
    // An owner of 800 x 600 at (100, 100) has its centre at (499, 399); a frame of 400 x 60 then
    // opens at (299, 369).
    return area.center() - QPoint(frame.width() / 2, frame.height() / 2);
}

UpdaterWindow::UpdaterWindow(Program &program, const char *name, QSize clientUnits,
                             const char *captionSuffix, QWidget *from)
    // A fixed single border: a title and a close button, nothing to resize,
    // minimise or maximise.
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_program(program)
    , m_caption(QLatin1String(Identity::Title) + QLatin1String(captionSuffix))
{
    setObjectName(QLatin1String(name));
    // The window has no parent to own it, so closing must delete it; the label and the download
    // control go with it as its children.
    setAttribute(Qt::WA_DeleteOnClose);
    WindowLook::apply(this);
    WindowLook::paintWhite(this);
    setFixedSize(Twips::toPixels(this, clientUnits));

    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("IMG_ICON"));
    icon->setPixmap(QPixmap(QStringLiteral(":/icons/SETICO-32.png")));
    // Stretches the picture to the label's square: 480 units are a third of an inch, 32 pixels at
    // 96 to the inch.
    icon->setScaledContents(true);
    icon->setGeometry(Twips::toPixels(this, IconUnits));

    m_label = new QLabel(QLatin1String(UpdateTexts::Waiting), this);
    m_label->setObjectName(QStringLiteral("LBL_UPDATE"));
    m_label->setAttribute(Qt::WA_TranslucentBackground);
    // Keeps a status text from being read as markup.
    m_label->setTextFormat(Qt::PlainText);
    m_label->move(Twips::toPixels(this, QRect(LabelUnits, QSize())).topLeft());
    m_label->adjustSize();

    m_control = new DownloadControl(program, this);
    m_control->setObjectName(QStringLiteral("CTL_DOWNUPDATE1"));
    // Progress brings its own text; the signals below put a fixed text in its place.
    connect(m_control, &DownloadControl::downloadProgress, this, &UpdaterWindow::setStatus);
    connect(m_control, &DownloadControl::downloadError, this,
            [this] { setStatus(QLatin1String(UpdateTexts::ServerError)); });
    connect(m_control, &DownloadControl::downloadComplete, this,
            [this] { setStatus(QLatin1String(UpdateTexts::Completed)); });
    connect(m_control, &DownloadControl::packageNotStarted, this,
            [this] { setStatus(QLatin1String(UpdateTexts::NotStartedLabel)); });

    placeOver(from);
}

void UpdaterWindow::loadLook()
{
    applyWindowIcon(this, QStringLiteral("SETICO"), true);
    // The constructor only stores the caption, so the window has no title until this runs.
    setWindowTitle(m_caption);
}

void UpdaterWindow::setStatus(const QString &text)
{
    m_label->setText(text);
    // No layout manages the label, so a text longer than the last would be cut off without this.
    m_label->adjustSize();
}

void UpdaterWindow::placeOver(QWidget *from)
{
    // `from` may be a control deep inside a window; centring goes by its top-level window.
    QWidget *owner = from ? from->window() : nullptr;
    const QRect ownerArea = owner && owner->isVisible() ? owner->frameGeometry() : QRect();
    // A hidden owner still chooses the screen, although its own area is not used.
    QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect screenArea = screen ? screen->availableGeometry() : QRect();
    // With neither area known, the window is not moved at all.
    if (ownerArea.isValid() || screenArea.isValid())
        move(updaterWindowPlace(ownerArea, screenArea, frameGeometry().size()));
}
