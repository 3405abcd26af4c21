/*
 * Builds two white sub-panels, protocol boxes above and buffer sizes below, and moves their values
 * between controls and settings. The protocol boxes feed computeTotal, which pairs them with the
 * bits in a hidden list and leaves the sum in a hidden label; the update button hands that sum to
 * protocolUpdate for writing. The buffer side asks TweakRules what to show and what to write. The
 * constructor leaves both size lists empty, so fillBufferLists has to run once before
 * loadBufferSettings can select an entry.
 */
#include "settings/InternetTweaks.h"

#include "store/Identity.h"
#include "controls/Accessibility.h"
#include "controls/OleColor.h"
#include "controls/Twips.h"
#include "controls/WindowLook.h"
#include "platform/desktop/Dialogs.h"
#include "program/Program.h"
#include "settings/ConfigCheckBox.h"
#include "settings/ConfigTexts.h"
#include "store/Settings.h"
#include "settings/TweakRules.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace ConfigTexts;

namespace {

// OLE colours hold blue in the high byte and red in the low one, so 0x00C00000 is blue 192 with no
// red or green.
constexpr quint32 DarkBlue = 0x00C00000u;
constexpr quint32 Teal = 0x00C0C000u;

// The design, in 1/1440 inch, relative to each sub-panel.
constexpr QRect Picture3Units(0, 1680, 4000, 1680);
// Starts where Picture3 ends: 1680 + 1680 = 3360.
constexpr QRect Picture4Units(0, 3360, 4000, 1680);
constexpr QRect HeadingUnits(0, 0, 4000, 255);
// Indexed by protocol, down the left column and then the right; it needs a place for each of the
// ProtocolCount boxes.
constexpr QPoint ProtocolPlaces[] = {{120, 360}, {120, 600}, {1440, 360}, {1440, 600}, {1440, 840}};
constexpr QSize ProtocolUnits(1000, 255);
constexpr QRect SelectAllUnits(120, 1320, 2415, 255);
constexpr QRect UpdateSslUnits(2640, 320, 1095, 375);
// The bits list overlaps the update button and the total overlaps the heading, which does not show
// because both controls are hidden.
constexpr QRect BitsUnits(2880, 240, 855, 1530);
constexpr QRect TotalUnits(2880, 0, 615, 255);
constexpr QRect SendBoxUnits(120, 360, 2175, 210);
constexpr QRect SendListUnits(120, 600, 3735, 330);
constexpr QRect ReceiveBoxUnits(120, 960, 2775, 210);
constexpr QRect ReceiveListUnits(120, 1200, 3735, 330);

QWidget *subPanel(QWidget *column, const char *name, const QRect &units)
{
    auto *panel = new QWidget(column);
    panel->setObjectName(QString::fromLatin1(name));
    WindowLook::paintWhite(panel);
    panel->setGeometry(Twips::toPixels(column, units));
    return panel;
}

ConfigCheckBox *box(QWidget *parent, const QString &name, const char *text, const QRect &units)
{
    auto *check = new ConfigCheckBox(QString::fromLatin1(text), parent);
    check->setObjectName(name);
    check->setGeometry(Twips::toPixels(parent, units));
    return check;
}

// A list is named after the box above it that switches it on.
QComboBox *bufferList(QWidget *parent, const char *name, const char *boxText, const QRect &units)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    Accessibility::nameComboBox(list, QString::fromLatin1(boxText));
    list->setEditable(false);
    list->setGeometry(Twips::toPixels(parent, units));
    return list;
}

QString title()
{
    return QString::fromUtf8(Identity::Title);
}

} // namespace

QLabel *makeHeading(QWidget *parent, const char *name, const char *text, const QRect &units, quint32 colour)
{
    auto *heading = new QLabel(QString::fromLatin1(text), parent);
    heading->setObjectName(QString::fromLatin1(name));
    QPalette palette = heading->palette();
    palette.setColor(QPalette::Window, OleColor::toQColor(colour));
    palette.setColor(QPalette::WindowText, Qt::white);
    heading->setPalette(palette);
    // A label does not fill its own background by default; without this the band colour would not
    // appear behind the white text.
    heading->setAutoFillBackground(true);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    heading->setGeometry(Twips::toPixels(parent, units));
    return heading;
}

// The column owns this object as well as the sub-panels, so they go together; the program is held
// by reference and must outlive them.
InternetTweaks::InternetTweaks(Program &program, QWidget *column) : QObject(column), m_program(program)
{
    QWidget *protocols = subPanel(column, "Picture3", Picture3Units);
    makeHeading(protocols, "Label7", SecureConnectionBit, HeadingUnits, DarkBlue);
    for (int i = 0; i < TweakRules::ProtocolCount; ++i) {
        ConfigCheckBox *check = box(protocols, QStringLiteral("CHK_SSL%1").arg(i), TweakRules::Protocols[i].caption,
                                    QRect(ProtocolPlaces[i], ProtocolUnits));
        // Boxes start ticked whatever is stored, as the methods here load only the buffer sizes.
        check->setChecked(true);
        m_protocols << check;
    }
    m_selectAll = box(protocols, QStringLiteral("CHK_SSLALL"), SelectAllSsl, SelectAllUnits);
    m_selectAll->setChecked(true);
    // The clicked signal follows a user's click, not setChecked, so the initial tick above would
    // not run selectAll. Unticking a single protocol leaves this box as it is.
    connect(m_selectAll, &QCheckBox::clicked, this, [this] { selectAll(m_selectAll->state() == 1); });

    auto *update = new QPushButton(QString::fromLatin1(UpdateSsl), protocols);
    update->setObjectName(QStringLiteral("CMD_UPDATESSL"));
    update->setGeometry(Twips::toPixels(protocols, UpdateSslUnits));
    connect(update, &QPushButton::clicked, this, &InternetTweaks::updateSsl);

    // The bits and the total are kept in hidden controls, as the panel
    // reads them back when it sums.
    m_bits = new QListWidget(protocols);
    m_bits->setObjectName(QStringLiteral("LIST_ENC"));
    m_bits->setGeometry(Twips::toPixels(protocols, BitsUnits));
    // Rows must follow the order of the protocol boxes, because computeTotal matches row and box
    // by position.
    for (const TweakRules::Protocol &protocol : TweakRules::Protocols)
        m_bits->addItem(QString::number(protocol.bit));
    // Hidden explicitly, so that showing the panel later does not bring the list up with its other
    // children.
    m_bits->hide();
    m_total = new QLabel(QStringLiteral("0"), protocols);
    m_total->setObjectName(QStringLiteral("LBL_TOTAL"));
    m_total->setGeometry(Twips::toPixels(protocols, TotalUnits));
    m_total->hide();

    QWidget *buffers = subPanel(column, "Picture4", Picture4Units);
    makeHeading(buffers, "Label8", BufferHeading, HeadingUnits, Teal);
    m_send = box(buffers, QStringLiteral("CHK_SEND"), BufferSend, SendBoxUnits);
    m_sendList = bufferList(buffers, "CMB_BUFSEND", BufferSend, SendListUnits);
    m_receive = box(buffers, QStringLiteral("CHK_RECV"), BufferReceive, ReceiveBoxUnits);
    m_receiveList = bufferList(buffers, "CMB_BUFRECV", BufferReceive, ReceiveListUnits);
    // Only the enabled state changes; the list keeps its selected entry while the box is off.
    connect(m_send, &QCheckBox::clicked, this, [this] { m_sendList->setEnabled(m_send->state() == 1); });
    connect(m_receive, &QCheckBox::clicked, this,
            [this] { m_receiveList->setEnabled(m_receive->state() == 1); });
}

// Entries are appended, so a second call would duplicate them. The first one added to an empty
// list becomes current until loadBufferSettings selects another.
void InternetTweaks::fillBufferLists()
{
    for (QComboBox *list : {m_receiveList, m_sendList}) {
        for (const char *entry : TweakRules::BufferEntries)
            list->addItem(QString::fromLatin1(entry));
    }
}

void InternetTweaks::loadBufferSettings()
{
    const struct {
        const Settings::Setting &setting;
        ConfigCheckBox *box;
        QComboBox *list;
    } sides[] = {{Settings::SocketSendBufferLength, m_send, m_sendList},
                 {Settings::SocketReceiveBufferLength, m_receive, m_receiveList}};
    for (const auto &side : sides) {
        // A stored "32768" ticks the box and selects index 2; text that gives no positive number
        // unticks it and greys the list.
        const TweakRules::BufferShown shown =
            TweakRules::bufferShown(Settings::readText(m_program.registry(), side.setting));
        side.box->setState(shown.ticked ? 1 : 0);
        // Set here directly, since the click handlers that normally do this answer only to clicks.
        side.list->setEnabled(shown.ticked);
        side.list->setCurrentIndex(shown.index);
    }
}

void InternetTweaks::writeBufferValues()
{
    const struct {
        const Settings::Setting &setting;
        ConfigCheckBox *box;
        QComboBox *list;
    } sides[] = {{Settings::SocketSendBufferLength, m_send, m_sendList},
                 {Settings::SocketReceiveBufferLength, m_receive, m_receiveList}};
    for (const auto &side : sides) {
        // No value comes back for an unticked box or an entry without a size, and the stored
        // setting is then deleted rather than set to zero.
        const auto bytes = TweakRules::bufferToWrite(side.box->state() == 1, side.list->currentIndex());
        if (bytes)
            Settings::write(m_program.registry(), side.setting, *bytes);
        else
            Settings::remove(m_program.registry(), side.setting);
    }
}

qint16 InternetTweaks::computeTotal()
{
    QList<int> states;
    for (const ConfigCheckBox *check : std::as_const(m_protocols))
        states << check->state();
    QStringList bits;
    for (int i = 0; i < m_bits->count(); ++i)
        bits << m_bits->item(i)->text();
    m_total->setText(QString::number(TweakRules::protocolTotal(states, bits)));
    // The label holds the decimal text of a qint16, so reading it back as a short cannot overflow.
    return qint16(m_total->text().toShort());
}

void InternetTweaks::protocolUpdate(qint16 total)
{
    // Summed once more, as the panel always did; the value written is the
    // one handed in.
    computeTotal();
    // Settings::protocolUpdate supplies the settings and their data; this loop only writes them in
    // the order given.
    for (const Settings::Write &w : Settings::protocolUpdate(total))
        Settings::write(m_program.registry(), w.setting, w.data);
}

// Changes the boxes and the hidden total but writes nothing; the stored set changes only through
// protocolUpdate.
void InternetTweaks::selectAll(bool ticked)
{
    for (ConfigCheckBox *check : std::as_const(m_protocols))
        check->setChecked(ticked);
    computeTotal();
}

void InternetTweaks::updateSsl()
{
    // The sum is taken from the boxes at the moment of the click, so single ticks made since the
    // last total are included.
    protocolUpdate(computeTotal());
    // This object is no widget, so the hidden list is used to find the window the message belongs
    // to.
    m_program.dialogs().message(m_bits->window(), QString::fromLatin1(SslUpdated), title(),
                                Dialogs::Icon::None);
}
