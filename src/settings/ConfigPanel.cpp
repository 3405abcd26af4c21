/*
 * Builds the panel's two columns, fills them from the settings and writes them back. The
 * constructor makes and connects the controls but reads no check box state or text; getConfig has
 * to run for that. Five check boxes write their setting on each click, while the proxy and the
 * home page wait for save, which writes those and the boxes in one transaction. getConfig also
 * notes the proxy box's state in m_proxyLoadedState, which save needs to decide what to do with
 * the proxy.
 */
#include "settings/ConfigPanel.h"

#include "store/BuildSettings.h"
#include "store/Identity.h"
#include "controls/OleColor.h"
#include "controls/Twips.h"
#include "controls/WindowLook.h"
#include "platform/desktop/Dialogs.h"
#include "platform/desktop/ProcessLauncher.h"
#include "program/Program.h"
#include "settings/ConfigCheckBox.h"
#include "settings/ConfigTexts.h"
#include "settings/InternetTweaks.h"
#include "store/Settings.h"
#include "store/StoreProblemText.h"
#include "settings/TweakRules.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>

#include <limits>
#include <QPushButton>

using namespace ConfigTexts;

namespace {

// OLE colours hold red in the lowest byte and blue in the third, so this is blue 192 with no red
// or green; read as RGB it would be a dark red.
constexpr quint32 DarkBlue = 0x00C00000u;

// The design, in 1/1440 inch. The columns' positions are the panel's; the
// controls' are their column's.
constexpr QRect SetupUnits(0, 0, 4000, 5895);
// The first column ends at 4000, so a strip of 80 units, about 5 pixels at 96 dpi, shows the
// panel's grey between the two. This column reaches 8325, beyond the form's 8100, and is cut off
// there; its two buttons end by 4080 + 120 + 3800 = 8000.
constexpr QRect TweakUnits(4080, 0, 4245, 5895);
constexpr int HeadingWidth = 4000;
constexpr int HeadingHeight = 255;
constexpr QPoint HomepageLabelAt(120, 360);
constexpr QRect HomepageUnits(120, 600, 3700, 675);
constexpr QRect ProxyBoxUnits(120, 1320, 3375, 210);
constexpr QRect ProxyUnits(120, 1560, 3255, 315);
constexpr QRect ProxyHelpUnits(3480, 1560, 375, 315);
constexpr QRect SaveUnits(120, 5280, 3800, 495);
constexpr QRect HostsUnits(120, 1200, 3660, 375);
constexpr QRect ProxySettingsUnits(120, 5280, 3800, 495);

// A heading's object name, its top edge within its column in 1/1440 inch, and its text.
struct Heading {
    const char *name;
    int top;
    const char *text;
};
constexpr Heading SetupHeadings[] = {
    {"HEADER0", 0, MainSettings}, {"HEADER5", 2040, ManagePopup}, {"Label3", 2880, ErrorHandler},
    {"Label4", 3720, WorkingStatus}, {"Label5", 4440, WindowsLayout},
};
constexpr Heading TweakHeadings[] = {{"Label1", 0, ApiLevel}, {"Label2", 840, IpMaskManager}};

// A check box and how far down its caption may wrap: to the next control.
struct Box {
    const char *name;
    QRect units;
    int bottom;
    const char *text;
};
constexpr Box PopupBoxDesign{"CHK_POPUP", {120, 2400, 3700, 375}, 2880, PopupBox};
constexpr Box BugBoxDesign{"CHK_BUG", {120, 3240, 3700, 330}, 3720, BugBox};
constexpr Box OnlineBoxDesign{"CHK_ONLINE", {120, 4080, 3700, 210}, 4440, OnlineBox};
constexpr Box MdiBoxDesign{"CHK_MDI", {120, 4800, 3700, 210}, 5280, MdiBox};
constexpr Box ApiBoxDesign{"CHK_APILEVEL", {120, 360, 3700, 450}, 840, ApiLevelBox};

QWidget *column(QWidget *panel, const char *name, const QRect &units)
{
    auto *c = new QWidget(panel);
    c->setObjectName(QString::fromLatin1(name));
    WindowLook::paintWhite(c);
    c->setGeometry(Twips::toPixels(panel, units));
    return c;
}

// The geometry has to be set before growToFit, which wraps the caption at the box's current width.
ConfigCheckBox *makeBox(QWidget *parent, const Box &design)
{
    auto *box = new ConfigCheckBox(QString::fromLatin1(design.text), parent);
    box->setObjectName(QString::fromLatin1(design.name));
    box->setGeometry(Twips::toPixels(parent, design.units));
    // The limit is the room down to the next control, less 2 pixels. For the popup box that is
    // 2880 - 2400 = 480 units, 32 pixels at 96 dpi, so it may grow from 25 to 30 pixels.
    box->growToFit(Twips::toPixelsY(parent, design.bottom - design.units.top()) - 2);
    return box;
}

QPushButton *button(QWidget *parent, const char *name, const char *text, const QRect &units)
{
    auto *b = new QPushButton(QString::fromLatin1(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(Twips::toPixels(parent, units));
    return b;
}

// A QLineEdit stops at 32767 characters unless told otherwise, which would cut a longer value on
// loading and store it cut on the next save.
QLineEdit *textBox(QWidget *parent, const char *name, const QRect &units)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    // What the registry holds is shown and saved whole, however long.
    edit->setMaxLength(std::numeric_limits<int>::max());
    edit->setGeometry(Twips::toPixels(parent, units));
    return edit;
}

QString title()
{
    return QString::fromUtf8(Identity::Title);
}

} // namespace

ConfigPanel::ConfigPanel(Program &program, QWidget *parent) : QWidget(parent), m_program(program)
{
    WindowLook::apply(this);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, OleColor::toQColor(OleColor::LightGrey));
    setPalette(grey);
    setAutoFillBackground(true);

    buildSettings(column(this, "PIC_SETUP", SetupUnits));
    buildTweaks(column(this, "PIC_TWEAK", TweakUnits));
    // Has to follow both build calls, because it takes the box pointers as they are at that
    // moment.
    wireClickWrites();
}

void ConfigPanel::buildSettings(QWidget *setup)
{
    for (const Heading &h : SetupHeadings)
        makeHeading(setup, h.name, h.text, QRect(0, h.top, HeadingWidth, HeadingHeight), DarkBlue);

    auto *label = new QLabel(QString::fromLatin1(SetupHomepage), setup);
    label->setObjectName(QStringLiteral("lblSetLamanUtamaBagi"));
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->move(Twips::toPixels(setup, QRect(HomepageLabelAt, QSize())).topLeft());
    label->adjustSize();
    m_homepage = textBox(setup, "TXT_HOMEPAGE", HomepageUnits);
    label->setBuddy(m_homepage);

    // The proxy field below sets the limit: 1560 - 1320 = 240 units, 16 pixels at 96 dpi less 2,
    // which is the 14 pixels the box has already. A longer caption would not get a second line
    // here.
    m_proxyBox = makeBox(setup, {"CHK_PROXY", ProxyBoxUnits, ProxyUnits.top(), EnabledProxy});
    m_proxy = textBox(setup, "TXT_PROXY", ProxyUnits);
    m_proxy->setAccessibleName(QString::fromLatin1(ProxyServerName));
    auto *help = button(setup, "CMD_HELP_PROXY", ProxyHelpButton, ProxyHelpUnits);
    help->setToolTip(QString::fromLatin1(ProxyHelp));
    help->setAccessibleName(QString::fromLatin1(ProxyHelpName));
    connect(help, &QPushButton::clicked, this, &ConfigPanel::showProxyHelp);

    m_popup = makeBox(setup, PopupBoxDesign);
    m_bug = makeBox(setup, BugBoxDesign);
    m_online = makeBox(setup, OnlineBoxDesign);
    m_mdi = makeBox(setup, MdiBoxDesign);

    auto *saveButton = button(setup, "CMD_SAVE", SaveSettings, SaveUnits);
    connect(saveButton, &QPushButton::clicked, this, &ConfigPanel::save);
}

void ConfigPanel::buildTweaks(QWidget *tweak)
{
    for (const Heading &h : TweakHeadings)
        makeHeading(tweak, h.name, h.text, QRect(0, h.top, HeadingWidth, HeadingHeight), DarkBlue);
    m_apiLevel = makeBox(tweak, ApiBoxDesign);

    m_hostsButton = button(tweak, "CMD_IPMASK", LaunchIpManager, HostsUnits);
    // Present with its caption, and usable once the hosts manager exists.
    m_hostsButton->setEnabled(m_program.canOpen(Program::Window::HostsManager));
    connect(m_hostsButton, &QPushButton::clicked, this, &ConfigPanel::openHostsManager);

    m_tweaks = new InternetTweaks(m_program, tweak);

    auto *proxySettings = button(tweak, "CMD_IECPANEL", OpenIeConfig, ProxySettingsUnits);
    connect(proxySettings, &QPushButton::clicked, this, &ConfigPanel::openProxySettings);
}

void ConfigPanel::wireClickWrites()
{
    // Only the user's clicks write: filling the boxes from the settings
    // writes nothing back.
    const struct {
        ConfigCheckBox *box;
        const Settings::Setting &setting;
    } writes[] = {{m_popup, Settings::Popup},
                  {m_bug, Settings::BugOnWeb},
                  {m_online, Settings::Online},
                  {m_mdi, Settings::ExplorerMDI},
                  {m_apiLevel, Settings::APILevel}};
    for (const auto &w : writes) {
        // The table is local and gone when this method returns, so the lambda copies the box
        // pointer and refers to the Settings object itself, not to the table's entry. Those
        // settings must therefore outlive the panel.
        connect(w.box, &QCheckBox::clicked, this, [this, box = w.box, &setting = w.setting] {
            Settings::write(m_program.registry(), setting, box->state());
        });
    }
    // The proxy box is not in the table: a click on it writes nothing and just opens or closes the
    // field, until save. Both 0 and 2 close the field.
    connect(m_proxyBox, &QCheckBox::clicked, this, [this] { m_proxy->setEnabled(m_proxyBox->state() == 1); });
}

// Fills the controls from the store. Called again on an open panel, it replaces unsaved proxy and
// home page texts with the stored ones.
void ConfigPanel::getConfig()
{
    RegistryAccess &registry = m_program.registry();
    m_tweaks->fillBufferLists();
    const struct {
        ConfigCheckBox *box;
        const Settings::Setting &setting;
    } boxes[] = {{m_proxyBox, Settings::ProxyEnabled}, {m_bug, Settings::BugOnWeb},
                 {m_online, Settings::Online},         {m_popup, Settings::Popup},
                 {m_apiLevel, Settings::APILevel},     {m_mdi, Settings::ExplorerMDI}};
    for (const auto &b : boxes) {
        // An absent value, text that is no number or a number that is no
        // state leaves the box as it is.
        if (const auto state = Settings::readInt16(registry, b.setting))
            b.box->setState(*state);
    }
    m_homepage->setText(Settings::readText(registry, Settings::Homepage));
    m_proxy->setText(Settings::readText(registry, Settings::ProxyServer));
    // setText leaves the cursor at the end, which would scroll a long server text; this shows its
    // beginning.
    m_proxy->setCursorPosition(0);
    // Setting the box from code does not emit clicked, so the handler from wireClickWrites has not
    // run and the field is set here.
    m_proxy->setEnabled(m_proxyBox->state() == 1);
    // Taken from the box and not from the store, so it is the state the user was shown even when
    // the stored value was absent or no state.
    m_proxyLoadedState = m_proxyBox->state();
    m_tweaks->loadBufferSettings();
}

// Carries out a decision already made by TweakRules::proxySave. ProxyEnable and ProxyEnabled are
// two separate settings that are written together with the same value; getConfig reads back just
// ProxyEnabled. save calls this inside its transaction.
void ConfigPanel::saveProxy(const TweakRules::ProxySave &decision)
{
    RegistryAccess &registry = m_program.registry();
    switch (decision.action) {
    // save returns before its transaction on a refusal, so Refuse does not come from there; it is
    // listed to keep the switch complete.
    case TweakRules::ProxyAction::Refuse:
    case TweakRules::ProxyAction::Keep:
        break;
    case TweakRules::ProxyAction::Clear:
        // Clear also drops the stored server, while Disable below leaves it in place, so the
        // address is still there on the next load.
        Settings::remove(registry, Settings::ProxyServer);
        Settings::write(registry, Settings::ProxyEnable, 0);
        Settings::write(registry, Settings::ProxyEnabled, 0);
        break;
    case TweakRules::ProxyAction::Disable:
        Settings::write(registry, Settings::ProxyEnable, 0);
        Settings::write(registry, Settings::ProxyEnabled, 0);
        break;
    case TweakRules::ProxyAction::Enable:
        // The server comes from the decision, not straight from the text field.
        Settings::write(registry, Settings::ProxyServer, decision.server);
        Settings::write(registry, Settings::ProxyEnable, 1);
        Settings::write(registry, Settings::ProxyEnabled, 1);
        break;
    }
}

// Decides about the proxy first, then writes all settings in one transaction, then reports. Each
// way out shows one message, and neither failure changes what the controls hold.
void ConfigPanel::save()
{
    // A proxy the program could not use is refused before anything is
    // written, so the user can correct it and save again.
    const TweakRules::ProxySave proxy =
        TweakRules::proxySave(m_proxyBox->state(), m_proxy->text(), m_proxyLoadedState);
    if (proxy.action == TweakRules::ProxyAction::Refuse) {
        // Both values go in through one arg call, so a "%2" typed into the proxy field is not
        // taken for a placeholder.
        m_program.dialogs().message(window(),
                                    QString::fromLatin1(ProxyRefused).arg(quoted(m_proxy->text()), proxy.why),
                                    title(), Dialogs::Icon::None);
        m_proxy->setFocus();
        return;
    }

    RegistryAccess &registry = m_program.registry();
    const int refusedBefore = registry.refusedWrites();
    // One save is kept whole or not at all: a crash or a full disk half-way
    // leaves the settings as they were before it.
    const bool stored = registry.store().transaction([&] {
        // The five click-written boxes are written again, so a setting that was absent at loading
        // is stored with the state its box shows.
        Settings::write(registry, Settings::APILevel, m_apiLevel->state());
        Settings::write(registry, Settings::BugOnWeb, m_bug->state());
        Settings::write(registry, Settings::ExplorerMDI, m_mdi->state());
        Settings::write(registry, Settings::Online, m_online->state());
        Settings::write(registry, Settings::Popup, m_popup->state());
        saveProxy(proxy);
        const QString homepage = m_homepage->text();
        // An empty field stores the default page, but the field stays empty until the next
        // getConfig. Text made of spaces is not empty and is stored as it is.
        Settings::write(registry, Settings::Homepage,
                        homepage.isEmpty() ? BuildSettings::defaultHomePage() : homepage);
        m_tweaks->writeBufferValues();
        m_tweaks->protocolUpdate(m_tweaks->computeTotal());
        // The writes' own results are not looked at here; a refusal shows as a higher count. With
        // 3 refusals before and 4 now the answer is false, and the save is reported as failed.
        return registry.refusedWrites() == refusedBefore;
    });
    // "Saved" only for what the store took; the boxes keep the user's
    // choices either way, so a second save can still keep them.
    if (!stored) {
        const QString file = QDir::toNativeSeparators(registry.store().file());
        m_program.dialogs().message(window(),
                                    QString::fromUtf8(SaveFailed).arg(file, storeWriteProblemText(registry.store())),
                                    title(), Dialogs::Icon::None);
        return;
    }
    m_program.dialogs().message(window(), QString::fromLatin1(Saved), title(), Dialogs::Icon::None);
}

void ConfigPanel::showProxyHelp()
{
    m_program.dialogs().message(window(), QString::fromLatin1(ProxyHelp), title(), Dialogs::Icon::Information);
}

void ConfigPanel::openHostsManager()
{
    Program::OpenRequest request;
    request.from = window();
    m_program.open(Program::Window::HostsManager, request);
}

// Starts the first proxy settings tool that the launcher finds in the list, so the order of the
// candidates is their order of preference. The two failures have their own messages: no tool
// found, and a tool found that did not start.
void ConfigPanel::openProxySettings()
{
    const QList<LaunchCommand> candidates = proxySettingsCommands();
    const LaunchCommand command = m_program.services().launcher->findFirst(candidates);
    if (command.isEmpty()) {
        // Names each program that was looked for, so the user can see what could be installed.
        QStringList names;
        for (const LaunchCommand &c : candidates)
            names << c.program;
        m_program.dialogs().message(window(), QString::fromLatin1(NoProxyTool).arg(names.join(QStringLiteral(", "))),
                                    title(), Dialogs::Icon::None);
        return;
    }
    if (!m_program.services().launcher->start(command.program, command.arguments))
        m_program.dialogs().message(window(), QString::fromLatin1(ProxyToolFailed).arg(command.program), title(),
                                    Dialogs::Icon::None);
}
