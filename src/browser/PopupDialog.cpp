#include "browser/PopupDialog.h"

#include "store/Identity.h"
#include "program/Program.h"
#include "controls/HeaderDialogFrame.h"
#include "controls/Twips.h"
#include "store/Settings.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QWindow>

namespace {

constexpr auto HeaderCaption = "Web Popup";
constexpr auto AllowedSuffix = " - (Popup Allowed)";
constexpr auto AutoCloseSuffix = " - (Popup Auto Close)";
constexpr auto CloseText = "Close";

// The design, in 1/1440 inch.
constexpr QSize ClientUnits(5325, 2280);
constexpr int PanelHeight = 1575;

// The option buttons carry the "Popup" value they stand for as their id,
// in their order from the top of the panel.
struct Option {
    const char *name;
    int value;
    int top;
    const char *text;
};
constexpr Option Options[] = {
    {"CHK_POP2", 1, 240, "&Turn off the popup automatic"},
    {"CHK_POP1", 0, 480, "&Let's the popup continue"},
    {"CHK_POP3", 2, 720, "&Ignore it"},
};
constexpr int OptionLeft = 360;
constexpr QSize OptionUnits(3015, 210);
constexpr QRect CloseUnits(240, 1080, 4860, 495);

} // namespace

PopupDialog *PopupDialog::showDialog(Program &program, QWidget *owner)
{
    return program.windows().showOrCreate<PopupDialog>(WindowRegistry::Slot::Popup, [&program, owner] { return new PopupDialog(program, owner); });
}

PopupDialog::PopupDialog(Program &program, QWidget *owner)
    : QDialog(owner ? owner->window() : nullptr,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_program(program)
{
    setObjectName(QStringLiteral("WebKillPopup"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    build();
    load();

    // Centred on the screen, not on the owner; a position set before the
    // first show also keeps the dialog from centring itself on its owner.
    QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen)
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

bool PopupDialog::event(QEvent *event)
{
    const bool handled = QDialog::event(event);
    // Qt's X11 window writes the program's name into an empty title bar; a
    // blank keeps it empty, as the caption is.
    if ((event->type() == QEvent::Show || event->type() == QEvent::WindowTitleChange) && windowHandle()
        && windowTitle().isEmpty())
        windowHandle()->setTitle(QStringLiteral(" "));
    return handled;
}

void PopupDialog::build()
{
    QWidget *panel =
        HeaderDialogFrame::build(this, ClientUnits, QString::fromLatin1(HeaderCaption), PanelHeight).panel;

    m_options = new QButtonGroup(this);
    for (const Option &option : Options) {
        auto *button = new QRadioButton(QString::fromLatin1(option.text), panel);
        button->setObjectName(QString::fromLatin1(option.name));
        button->setGeometry(Twips::toPixels(panel, QRect(QPoint(OptionLeft, option.top), OptionUnits)));
        m_options->addButton(button, option.value);
    }
    // Every click writes the policy at once; the caption shows it only the
    // next time the dialog opens.
    connect(m_options, &QButtonGroup::idClicked, this, [this](int value) {
        Settings::write(m_program.registry(), Settings::Popup, value);
    });

    auto *close = new QPushButton(QString::fromLatin1(CloseText), panel);
    close->setObjectName(QStringLiteral("CMD_CLOSE"));
    close->setDefault(true);
    close->setGeometry(Twips::toPixels(panel, CloseUnits));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

void PopupDialog::load()
{
    const auto value = Settings::readInt16(m_program.registry(), Settings::Popup);
    // Only the two policies that change something are named in the caption;
    // any other value (or none) shows no choice and no caption.
    if (value && (*value == 0 || *value == 1)) {
        m_options->button(*value)->setChecked(true);
        setWindowTitle(QString::fromLatin1(Identity::ProductName)
                       + QString::fromLatin1(*value == 0 ? AllowedSuffix : AutoCloseSuffix));
    } else {
        setWindowTitle(QString());
    }
}
