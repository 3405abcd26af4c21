#include "lists/HistoryWindow.h"

#include "lists/ListEntries.h"
#include "lists/ListTexts.h"
#include "lists/SimpleComboBox.h"
#include "program/Program.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

using namespace HistoryTexts;

HistoryWindow::HistoryWindow(Program &program)
    : ListWindow(program, program.history(),
                 {"WebHistoryListForm", HeaderCaption, CaptionCount, "WebHistoryList",
                  ListDesign::historyPlaces(), ListName, EntryName})
{
    setWindowTitle(QString::fromLatin1(DesignCaption));
    m_removeAll = makeButton("CMD_REMOVE_ALL", RemoveAll);
    m_remove = makeButton("CMD_REMOVE", Remove);

    connect(m_removeAll, &QPushButton::clicked, this, &HistoryWindow::removeAll);
    connect(m_remove, &QPushButton::clicked, this,
            [this] { removeChosen(NothingToRemove, NothingChosen); });
    connect(list(), &SimpleComboBox::entryOpened, this, [this] { openEntry(ChoosingFailed); });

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

void HistoryWindow::closeEvent(QCloseEvent *event)
{
    // Every change was written when it was made, or the user was told; a
    // failure now leaves the file as it was and is told too.
    rewrite();
    event->accept();
}
