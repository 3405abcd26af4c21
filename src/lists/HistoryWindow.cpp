#include "lists/HistoryWindow.h"

#include "lists/ListEntries.h"
#include "lists/ListTexts.h"
#include "lists/SimpleComboBox.h"
#include "program/Program.h"
#include "store/NumberText.h"
#include "store/Settings.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

#include <limits>

using namespace HistoryTexts;

HistoryWindow::HistoryWindow(Program &program)
    : ListWindow(program, program.historyFile(),
                 {"WebHistoryListForm", HeaderCaption, CaptionCount, "WebHistoryList",
                  ListDesign::historyPlaces()})
{
    setWindowTitle(QString::fromLatin1(DesignCaption));
    m_removeAll = makeButton("CMD_REMOVE_ALL", RemoveAll);
    m_remove = makeButton("CMD_REMOVE", Remove);

    connect(m_removeAll, &QPushButton::clicked, this, &HistoryWindow::removeAll);
    connect(m_remove, &QPushButton::clicked, this,
            [this] { removeChosen(NothingToRemove, NothingChosen); });
    connect(list(), &SimpleComboBox::entryDoubleClicked, this, &HistoryWindow::openEntry);

    load();
}

void HistoryWindow::removeAll()
{
    list()->clearSelection();
    entries()->reset({});
    setCaption();
    // All means also the lines the browser windows appended since the list
    // was read: none is taken in.
    if (!rewriteQuietly(false))
        tell(QString::fromLatin1(RemoveAllFailed));
}

void HistoryWindow::openEntry()
{
    // The text as it stands in the edit field, unchanged; an empty one too
    // (a null address would ask for the home page instead).
    QString address = list()->editField()->text();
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
        tell(QString::fromLatin1(ChoosingFailed));
        return;
    }
    if (*mode != 0 && *mode != 1)
        return;
    const Program::Window kind =
        *mode == 0 ? Program::Window::NewSingleBrowser : Program::Window::NewMdiBrowser;
    if (!m_program.open(kind, request))
        tell(QString::fromLatin1(ChoosingFailed));
}

void HistoryWindow::closeEvent(QCloseEvent *event)
{
    // Every change was written when it was made, or the user was told; a
    // failure now leaves the file as it was and is told too.
    rewrite();
    event->accept();
}
