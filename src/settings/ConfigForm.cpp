/*
 * Makes the fixed-size configuration window and stacks a title band, the menu strip and the
 * settings panel in it. The constructor builds the pieces, then loads the settings into the panel,
 * then centres the window, which needs the size that build has set. registerSettingsWindows ties
 * all this to the program, whose opener goes through showWindow and the window registry's slot.
 */
#include "settings/ConfigForm.h"

#include "store/Identity.h"
#include "controls/HeaderBand.h"
#include "controls/Twips.h"
#include "controls/WindowIcon.h"
#include "controls/WindowLook.h"
#include "program/Program.h"
#include "settings/ConfigPanel.h"
#include "settings/ConfigTexts.h"
#include "settings/AppMenuStrip.h"

#include <QFont>
#include <QGuiApplication>
#include <QScreen>

namespace {

// The style hint asks for another sans-serif font where Arial is not installed.
QFont arial(qreal points)
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

// The band's design: the control's font, then its caption label's.
PropertyBag headerDesign()
{
    // Font and FontSize each appear twice, so the order carries meaning; sorting the entries or
    // holding them in a map by key would mix or lose them.
    return {{QStringLiteral("Font"), arial(20.25)},
            {QStringLiteral("FontBold"), true},
            {QStringLiteral("FontSize"), 20.25},
            {QStringLiteral("Caption"), QString::fromLatin1(ConfigTexts::HeaderCaption)},
            {QStringLiteral("FontSize"), 9.75},
            {QStringLiteral("Font"), arial(9.75)}};
}

} // namespace

// Callers come through here and not through the constructor, which knows nothing of the registry's
// slot and would make a second window.
ConfigForm *ConfigForm::showWindow(Program &program)
{
    return program.windows().showOrCreate<ConfigForm>(WindowRegistry::Slot::Configuration,
                                            [&program] { return new ConfigForm(program); });
}

ConfigForm::ConfigForm(Program &program)
    // Not in the task bar: a tool window of the program, on its own.
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_program(program)
{
    setObjectName(QStringLiteral("ConfigForm"));
    // Closing destroys the form and its pieces, so pointers from showWindow, header, strip or
    // panel do not outlive it. The next opening builds a new form and reads the settings afresh.
    setAttribute(Qt::WA_DeleteOnClose);
    build();
    load();

    // availableGeometry leaves out the task bar. Without a primary screen the window stays where
    // the system puts it.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

void ConfigForm::build()
{
    WindowLook::apply(this);
    WindowLook::paintWhite(this);
    // 8100 by 7305 units are 540 by 487 pixels at 96 dpi.
    setFixedSize(Twips::toPixels(this, QSize(DesignWidth, DesignHeight)));

    m_header = new HeaderBand(this);
    m_header->setObjectName(QStringLiteral("HEADER1"));
    m_header->readProperties(headerDesign());
    m_header->setGeometry(Twips::toPixels(this, QRect(0, 0, DesignWidth, HeaderBand::DesignHeight)));

    m_strip = new AppMenuStrip(m_program, this);
    m_strip->setObjectName(QStringLiteral("CTL_SHORTCUTURL1"));
    m_strip->setGeometry(
        Twips::toPixels(this, QRect(0, HeaderBand::DesignHeight, DesignWidth, AppMenuStrip::DesignHeight)));

    m_panel = new ConfigPanel(m_program, this);
    m_panel->setObjectName(QStringLiteral("CTL_CONFIG1"));
    // The panel gets what the band and the strip leave, so a change to either height moves and
    // resizes it without another edit.
    const int panelTop = HeaderBand::DesignHeight + AppMenuStrip::DesignHeight;
    m_panel->setGeometry(Twips::toPixels(this, QRect(0, panelTop, DesignWidth, DesignHeight - panelTop)));
}

void ConfigForm::load()
{
    applyWindowIcon(this, QStringLiteral("SETICO"), true);
    setWindowTitle(QString::fromUtf8(Identity::Title) + QString::fromLatin1(ConfigTexts::CaptionSuffix));
    m_panel->getConfig();
}

void registerSettingsWindows(Program &program)
{
    program.setWindowOpener(Program::Window::Configuration,
                            [](Program &p, const Program::OpenRequest &) -> QWidget * {
                                // Centred on the screen, whichever window asks.
                                return ConfigForm::showWindow(p);
                            });
}
