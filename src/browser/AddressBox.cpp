#include "browser/AddressBox.h"

#include "program/Program.h"
#include "browser/BrowserRoutines.h"
#include "lists/ListControls.h"
#include "store/ListFile.h"
#include "platform/web/WebView.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>

namespace {
constexpr auto AddressBoxToolTip = "Type URL here and press ENTER to start navigate..";
}

AddressBoxController::AddressBoxController(Program &program, QComboBox *box, WebView *view,
                                           QAbstractButton *goButton, QObject *parent)
    : QObject(parent)
    , m_program(program)
    , m_box(box)
    , m_view(view)
    , m_goButton(goButton)
{
    wire();
}

QComboBox *AddressBoxController::box() const
{
    // qobject_cast asks the object what it is now, which stays well defined
    // while it is being destroyed; a static cast would not.
    return qobject_cast<QComboBox *>(m_box.data());
}

void AddressBoxController::wire()
{
    QComboBox *box = this->box();
    if (!box)
        return;
    box->setEditable(true);
    box->setToolTip(QString::fromLatin1(AddressBoxToolTip));
    // What the user typed goes to the view and the history exactly as typed:
    // the box neither adds it to its list on Enter nor completes it inline.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    box->setMaxCount(MaxListEntries);

    box->installEventFilter(this);
    if (QLineEdit *edit = box->lineEdit())
        edit->installEventFilter(this);

    if (m_goButton)
        connect(m_goButton, &QAbstractButton::clicked, this, &AddressBoxController::go);

    // Scrolling the drop-down list navigates only until the first page of the
    // run has loaded. Only the user's scrolling counts (wheel, bar, arrows):
    // the list scrolling itself to the chosen entry as it opens is not one.
    if (QAbstractItemView *list = box->view()) {
        connect(list->verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] {
            if (!m_program.navigationSeen())
                go();
        });
    }
}

void AddressBoxController::loadHistory()
{
    if (QComboBox *box = this->box())
        loadListFile(m_program.historyFile(), box);
}

void AddressBoxController::go()
{
    QComboBox *box = this->box();
    if (!box)
        return;
    navigateTo(m_view, box->currentText());
    // Moving the focus away makes the box reload the history file into its
    // list, before the typed line is written below.
    if (m_view)
        m_view->focus();
    appendListLine(m_program.historyFile(), box);
}

bool AddressBoxController::focusLeavesBox(QComboBox *box, QWidget *newFocus) const
{
    if (!newFocus)
        return false;
    if (newFocus == box || box->isAncestorOf(newFocus))
        return false;
    // The drop-down list lives in a popup window of its own.
    if (QAbstractItemView *list = box->view()) {
        QWidget *popup = list->window();
        if (newFocus == popup || popup->isAncestorOf(newFocus))
            return false;
    }
    return true;
}

bool AddressBoxController::eventFilter(QObject *watched, QEvent *event)
{
    QComboBox *box = this->box();
    if (!box) {
        // The box is going: nothing of it is left to filter for.
        watched->removeEventFilter(this);
        return false;
    }

    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Swallowed, so neither the box nor the window's default button
            // sees it: one press, one "Go".
            go();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        auto *focus = static_cast<QFocusEvent *>(event);
        // Opening the box's own list or leaving the window is not the box
        // losing the focus to another control.
        if (focus->reason() != Qt::PopupFocusReason
            && focus->reason() != Qt::ActiveWindowFocusReason
            && focusLeavesBox(box, QApplication::focusWidget()))
            loadHistory();
    }
    return QObject::eventFilter(watched, event);
}
