#include "lists/ListWindow.h"

#include "store/Identity.h"
#include "controls/Accessibility.h"
#include "controls/HeaderDialogFrame.h"
#include "controls/ScreenFit.h"
#include "controls/Twips.h"
#include "controls/WindowKeys.h"
#include "lists/ListDesign.h"
#include "lists/ListEntries.h"
#include "lists/ListTexts.h"
#include "lists/SimpleComboBox.h"
#include "platform/desktop/Dialogs.h"
#include "program/AddressList.h"
#include "program/Program.h"
#include "store/NumberText.h"
#include "store/Settings.h"

#include <QLineEdit>
#include <QListView>
#include <QPushButton>

#include <limits>

ListWindow::ListWindow(Program &program, AddressList &list, const Design &design)
    // Fixed size, no maximise button; a window of its own in the task bar.
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                           | Qt::WindowCloseButtonHint)
    , m_program(program)
    , m_file(list)
    , m_captionCount(design.captionCount)
    , m_places(design.places)
{
    setObjectName(QLatin1String(design.objectName));
    setAttribute(Qt::WA_DeleteOnClose);
    Accessibility::exposeAs(this, QAccessible::Window);
    m_panel = HeaderDialogFrame::build(this, ListDesign::clientUnits(),
                                       QString::fromLatin1(design.headerCaption))
                  .panel;

    m_entries = new ListEntries(this);
    m_list = new SimpleComboBox(m_entries, m_panel);
    place(m_list, design.listName);
    m_list->list()->setAccessibleName(QString::fromLatin1(design.listAccessibleName));
    m_list->editField()->setAccessibleName(QString::fromLatin1(design.entryAccessibleName));
    WindowKeys::closeOnEscape(this);
    // Centred on the screen.
    ScreenFit::fixedWindow(this);
}

QString ListWindow::path() const
{
    return m_file.file();
}

void ListWindow::place(QWidget *control, const char *name)
{
    control->setObjectName(QLatin1String(name));
    control->setGeometry(Twips::toPixels(m_panel, ListDesign::placeOf(m_places, name)));
}

QPushButton *ListWindow::makeButton(const char *name, const char *text)
{
    auto *button = new QPushButton(QString::fromLatin1(text), m_panel);
    place(button, name);
    return button;
}

void ListWindow::load(bool tellMaking)
{
    ListFileFailure failure;
    if (auto lines = m_file.read(&failure)) {
        m_entries->reset(std::move(*lines));
    } else if (failure.making) {
        // No file, so no entry is missing from the list; every later write
        // says for itself whether it went through.
        if (tellMaking)
            tell(QString::fromLatin1(ListFileTexts::NotMade).arg(path(), failure.why));
    } else {
        // The mark stays unknown: a later rewrite takes in every line the
        // file then holds, so nothing that could not be read is lost.
        tell(QString::fromLatin1(ListFileTexts::NotRead).arg(path()));
    }
    setCaption();
}

bool ListWindow::rewrite(bool takeInAppended)
{
    QString why;
    const bool written = rewriteQuietly(takeInAppended, &why);
    if (!written)
        tell(QString::fromLatin1(ListFileTexts::NotSaved).arg(path(), why));
    return written;
}

bool ListWindow::rewriteQuietly(bool takeInAppended, QString *why)
{
    const ListRewrite done = m_file.rewrite(m_entries->lines(), takeInAppended);
    m_entries->append(done.appended);
    if (!done.written && why)
        *why = done.why;
    return done.written;
}

bool ListWindow::appendToFile(const QString &text, QString *why)
{
    const QByteArray line = text.toUtf8();
    const ListRewrite done = m_file.appendLine(line, m_entries->lines());
    m_entries->append(done.appended);
    if (done.written)
        m_entries->append(ListLines {line});
    else if (why)
        *why = done.why;
    return done.written;
}

void ListWindow::setCaption()
{
    setWindowTitle(QString::fromLatin1(Identity::Title) + QString::fromLatin1(m_captionCount)
                   + QString::number(m_entries->count()) + u')');
}

bool ListWindow::removeChosen(const char *nothingToRemove, const char *nothingChosen)
{
    if (m_entries->count() == 0) {
        tell(QString::fromLatin1(nothingToRemove));
    } else if (const int row = m_list->selectedRow(); row < 0) {
        tell(QString::fromLatin1(nothingChosen));
    } else {
        // Unchosen first, so that the removal does not choose the next entry
        // and put its text into the edit field.
        m_list->clearSelection();
        m_entries->removeAt(row);
    }
    const bool written = rewrite();
    setCaption();
    return written;
}

void ListWindow::openEntry(const char *choosingFailed)
{
    // The text as it stands in the edit field, unchanged; an empty one too
    // (a null address would ask for the home page instead).
    QString address = m_list->editField()->text();
    if (address.isNull())
        address = QStringLiteral("");
    Program::OpenRequest request;
    request.from = this;
    request.address = address;

    // The mode as the setting says now, which may differ from the mode the
    // program started in.
    const auto mode = NumberText::wholeNumber(
        Settings::readText(m_program.registry(), Settings::ExplorerMDI),
        std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    if (!mode) {
        tell(QString::fromLatin1(choosingFailed));
        return;
    }
    if (*mode != 0 && *mode != 1)
        return;
    const Program::Window kind =
        *mode == 0 ? Program::Window::NewSingleBrowser : Program::Window::NewMdiBrowser;
    if (!m_program.open(kind, request))
        tell(QString::fromLatin1(choosingFailed));
}

void ListWindow::tell(const QString &text)
{
    // A window loaded hidden cannot hold a message box.
    m_program.dialogs().message(isVisible() ? this : nullptr, text, QString::fromLatin1(Identity::Title),
                                Dialogs::Icon::None);
}
