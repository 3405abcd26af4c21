/*
 * Shows the entries of the hosts file in a fixed-size dialog, lets the user add and remove them,
 * and hands the result to a writer. Loading finds the file's path first and then fills the list
 * from it. Adding and removing touch only that list, while saving and resetting build the file's
 * bytes and go through one common write step. That step blocks the controls until the writer
 * reports its outcome, then either runs the caller's follow-up or shows the reason for the
 * failure.
 */
#include "hosts/HostsManagerWindow.h"

#include "store/Identity.h"
#include "controls/HeaderBand.h"
#include "controls/HeaderDialogFrame.h"
#include "controls/Twips.h"
#include "hosts/HostsRoutines.h"
#include "hosts/HostsTexts.h"
#include "hosts/MaskList.h"
#include "platform/desktop/Clock.h"
#include "platform/desktop/Dialogs.h"
#include "program/Program.h"
#include "store/Settings.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSysInfo>

namespace {

using namespace HostsTexts;

// The design, in 1/1440 inch: the inner area holds the header band and,
// under it, the panel with every control.
constexpr QSize ClientUnits(6435, 6915);
// Of the 6915 units of height, 6915 - 6360 = 555 are left for the header band.
constexpr int PanelHeight = 6360;

// Places inside the panel.
constexpr QRect LocalhostUnits(120, 120, 2655, 210);
constexpr QRect AddressUnits(120, 360, 2700, 315);
constexpr QRect DomainUnits(3480, 360, 2700, 315);
constexpr QRect CommentUnits(120, 1320, 6135, 315);
constexpr QRect AddUnits(120, 1920, 6135, 495);
constexpr QRect ListUnits(120, 2760, 6135, 2280);
constexpr QRect RemoveUnits(120, 5160, 3015, 495);
constexpr QRect SaveUnits(3240, 5160, 3015, 495);
constexpr QRect ResetUnits(120, 5760, 6135, 495);

// Plain keeps the font the label starts with, Example makes it italic and red, and Large makes it
// bold at 18 points.
enum class LabelLook { Plain, Example, Large };
// One caption of the panel as data. It has a position but no size, because addLabel fits the label
// to its text.
struct Label
{
    const char *name;
    QPoint units;
    const char *text;
    LabelLook look;
};
constexpr Label Labels[] = {
    {"Label6", {3000, 240}, To, LabelLook::Large},
    {"lblLamanWeb", {3480, 120}, DomainAddress, LabelLook::Plain},
    {"Label3", {120, 720}, AddressExample, LabelLook::Example},
    {"Label4", {3480, 720}, DomainExample, LabelLook::Example},
    {"Label2", {120, 1080}, CommentLabel, LabelLook::Plain},
    {"Label5", {120, 1680}, CommentExample, LabelLook::Example},
    {"Label1", {120, 2520}, ListLabel, LabelLook::Plain},
};

QString text(const char *latin1)
{
    return QString::fromLatin1(latin1);
}

// A label that sizes itself to its text, without a background of its own.
void addLabel(QWidget *panel, const Label &design)
{
    auto *label = new QLabel(text(design.text), panel);
    label->setObjectName(text(design.name));
    label->setTextFormat(Qt::PlainText);
    label->setAttribute(Qt::WA_TranslucentBackground);
    QFont font = label->font();
    if (design.look == LabelLook::Large) {
        font.setPointSizeF(18);
        font.setBold(true);
    }
    if (design.look == LabelLook::Example) {
        font.setItalic(true);
        QPalette red = label->palette();
        red.setColor(QPalette::WindowText, QColor(0xff, 0, 0));
        label->setPalette(red);
    }
    label->setFont(font);
    // Only the top left corner is used, so the size given here can stay empty.
    label->move(Twips::toPixels(panel, QRect(design.units, QSize())).topLeft());
    // Has to follow setFont: measured earlier, the size would be that of the unstyled text and
    // could cut off the large or italic one.
    label->adjustSize();
}

// Names and positions a new control and hands it back with its own type, so it can be made and
// stored in one expression. The widget needs its parent already, since the units are converted by
// way of it.
template<typename W>
W *place(W *widget, const char *name, const QRect &units)
{
    widget->setObjectName(text(name));
    widget->setGeometry(Twips::toPixels(widget->parentWidget(), units));
    return widget;
}

QPushButton *addButton(QWidget *panel, const char *name, const char *caption, const QRect &units)
{
    auto *button = place(new QPushButton(text(caption), panel), name, units);
    // Enter in a box adds, saves or resets nothing by itself.
    button->setAutoDefault(false);
    return button;
}

// The file's bytes when it is a regular file a hosts file may be; none else.
QByteArray hostsFileContent(const QString &path)
{
    const QFileInfo info(path);
    QFile file(path);
    if (!info.isFile() || info.size() > MaxHostsFileBytes || !file.open(QIODevice::ReadOnly))
        return {};
    // Asks for one byte more than the limit, so a file that grew after the size check shows
    // itself: exactly MaxHostsFileBytes is accepted, one more gives no content.
    const QByteArray bytes = file.read(MaxHostsFileBytes + 1);
    return bytes.size() > MaxHostsFileBytes ? QByteArray() : bytes;
}

} // namespace

HostsManagerWindow::HostsManagerWindow(Program &program, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                         | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                         | Qt::MSWindowsFixedSizeDialogHint)
    , m_program(program)
    , m_writer(*program.services().launcher, HostsWriter::installedHelper())
{
    setObjectName(QStringLiteral("IPMaskManForm"));
    // The dialog deletes itself when closed, so it must be made with new, and no pointer to it may
    // be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    build();
    // Comes after build() because the entries read here go straight into m_list.
    load();
}

void HostsManagerWindow::build()
{
    const HeaderDialogFrame frame = HeaderDialogFrame::build(this, ClientUnits, text(Header), PanelHeight);
    frame.header->readProperties({{QStringLiteral("Font"), QStringLiteral("Arial")},
                                  {QStringLiteral("FontBold"), true},
                                  {QStringLiteral("FontSize"), 20.25},
                                  {QStringLiteral("Caption"), text(Header)}});
    m_panel = frame.panel;
    m_panel->setObjectName(QStringLiteral("PIC_MASKIP"));

    m_localhost = place(new QCheckBox(text(LocalhostBox), m_panel), "CHK_LOCALHOST", LocalhostUnits);
    connect(m_localhost, &QCheckBox::clicked, this,
            [this](bool ticked) { m_address->setText(ticked ? text(Localhost) : QString()); });
    m_address = place(new QLineEdit(m_panel), "TXT_IP_MASK", AddressUnits);
    m_domain = place(new QLineEdit(m_panel), "TXT_URL_MASK", DomainUnits);
    m_comment = place(new QLineEdit(m_panel), "TXT_WEBCOMMENT", CommentUnits);
    for (const Label &label : Labels)
        addLabel(m_panel, label);

    connect(addButton(m_panel, "CMD_IP_MASK", Add, AddUnits), &QPushButton::clicked, this,
            &HostsManagerWindow::addEntry);
    m_list = place(new MaskList(m_panel), "TXT_MASKLIST", ListUnits);
    connect(m_list, &MaskList::doubleClicked, this, &HostsManagerWindow::removeEntry);
    connect(addButton(m_panel, "CMD_REMOVE", Remove, RemoveUnits), &QPushButton::clicked, this,
            &HostsManagerWindow::removeEntry);
    connect(addButton(m_panel, "CMD_SAVECFG_MASK", Save, SaveUnits), &QPushButton::clicked, this,
            &HostsManagerWindow::save);
    // The lambda is needed: clicked passes the button's checked state, which a direct connection
    // would hand to reset() as `ask`, and false there skips the question.
    connect(addButton(m_panel, "CMD_DEFAULT_MASK", Reset, ResetUnits), &QPushButton::clicked, this,
            [this] { reset(true); });

    // Centred on the screen, not on the window that opened it.
    if (const QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void HostsManagerWindow::load()
{
    setWindowTitle(text(Identity::ProductName) + text(CaptionSuffix));
    // Sets m_paths, which readHostsFile() depends on.
    readSystemFolder();
    readHostsFile();
}

void HostsManagerWindow::readSystemFolder()
{
    m_paths = HostsPaths::in(hostsFolderFor(Settings::readText(m_program.registry(), Settings::SystemRoot)));
}

// Appends to the list without clearing it, so a caller that wants a fresh view clears m_list
// first, as save() does.
void HostsManagerWindow::readHostsFile()
{
    const QFileInfo info(m_paths.hosts);
    // A link with a missing target is not treated as a missing file, so nothing is created in its
    // place.
    if (!info.exists() && !info.isSymLink()) {
        // A missing file is made with one empty line; the list stays as it was.
        QFile file(m_paths.hosts);
        // NewOnly makes open() fail if the file has appeared since the check, so its content is
        // not cut to an empty line.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            file.write("\r\n", 2);
        return;
    }
    // One that cannot be read, or is larger than a hosts file may be, shows nothing.
    for (const QString &entry : readHostsEntries(hostsFileContent(m_paths.hosts)))
        m_list->addEntry(entry);
}

void HostsManagerWindow::addEntry()
{
    const QString address = m_address->text();
    const QString domain = m_domain->text();
    // Empty boxes are reported before malformed ones, and the first failing check ends the
    // attempt. An address of spaces alone is not empty here, so it is reported as invalid rather
    // than missing.
    if (address.isEmpty())
        return tell(text(AddressMissing));
    if (domain.isEmpty())
        return tell(text(DomainMissing));
    // Spaces around the address pass this check and stay in the entry, as the text is used
    // untrimmed.
    if (!isEntryAddress(address))
        return tell(text(AddressInvalid));
    if (!isHostName(domain))
        return tell(text(DomainInvalid));

    // The comment needs no check of its own: hostsEntryLine() puts it on one line, or takes the
    // clock's time when it is empty.
    m_list->addEntry(hostsEntryLine(address, domain, m_comment->text(),
                                    m_program.services().clock->now()));
    // The list is rebuilt then, which leaves it without a selection.
    if (m_list->list()->count() >= 2)
        m_list->clearSelection();
}

// Serves both the button and a double click in the list. The file keeps the entry until the list
// is saved.
void HostsManagerWindow::removeEntry()
{
    if (!m_list->removeSelected())
        tell(text(NothingSelected));
}

void HostsManagerWindow::save()
{
    const QStringList entries = m_list->entries();
    // Saving an empty list does not write an empty file: it resets the file, without asking.
    if (entries.isEmpty())
        return reset(false);

    const QByteArray hostsText = hostsFileBytes(entries);
    const HostsTextCheck check = checkHostsText(hostsText);
    // Tested before the general case because this fault concerns the whole list, while the message
    // below names a single entry.
    if (check.fault == HostsTextFault::TooLarge)
        return tell(text(ListTooLarge));
    if (!check.ok())
        return tell(text(EntryRefused).arg(entries.value(check.line - 1)));

    // The follow-up runs only after a successful write. It clears the list and reads the file
    // again, so the list then shows what the file holds.
    write(HostsChange::Save, hostsText, SaveFailed, [this] {
        tell(text(Saved));
        m_list->clear();
        readHostsFile();
    });
}

void HostsManagerWindow::reset(bool ask)
{
    // With `ask` false the dialog is skipped altogether. With it true, only the answer No stops
    // the reset.
    if (ask
        && m_program.dialogs().ask(this, text(ResetQuestion), text(Identity::Title),
                                   Dialogs::Icon::Information)
            == Dialogs::Answer::No)
        return tell(text(ResetCancelled));

    // The folder is looked up again, so a setting changed since the window opened counts. The
    // entries to keep then come from the file there, not from the list, whose unsaved changes have
    // no say.
    readSystemFolder();
    const QStringList current = readHostsEntries(hostsFileContent(m_paths.hosts));
    const QStringList lines = resetHostsLines(current, QSysInfo::machineHostName());
    // The list keeps what it showed; a later save writes it back.
    write(HostsChange::Reset, hostsFileBytes(lines), ResetFailed, [this] { tell(text(ResetDone)); });
}

void HostsManagerWindow::write(HostsChange change, const QByteArray &hostsText, const char *failure,
                          const std::function<void()> &written)
{
    // Set before the call because the writer may report back before write() returns. The callback
    // has then cleared the flag already, and the test at the end leaves the panel enabled instead
    // of blocking it for good.
    m_writing = true;
    // `failure` is captured as a bare pointer and may be used long after this method returns, so
    // it must point to a constant such as SaveFailed.
    m_writer.write(m_paths, change, hostsText, this,
                   [this, failure, written](const HostsWriteOutcome &outcome) {
                       m_writing = false;
                       // Done for success and failure alike, so after a failed write the user can
                       // try again with the list intact.
                       m_panel->setEnabled(true);
                       if (outcome.end == HostsWriteOutcome::End::Written)
                           written();
                       else
                           tell(text(failure).arg(reasonOf(outcome)));
                   });
    // While the helper waits for the administrator's right, nothing else
    // may be started.
    if (m_writing)
        m_panel->setEnabled(false);
}

void HostsManagerWindow::tell(const QString &message)
{
    m_program.dialogs().message(this, message, text(Identity::Title));
}
