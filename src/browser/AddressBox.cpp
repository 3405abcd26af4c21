#include "browser/AddressBox.h"

#include "program/Program.h"
#include "browser/BrowserRoutines.h"
#include "browser/BrowserTexts.h"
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
bool isWithin(const QWidget *widget, const QWidget *container)
{
    return container && (widget == container || container->isAncestorOf(widget));
}
} // namespace

bool isUntakenAltLetter(const QKeyEvent &key)
{
    const Qt::KeyboardModifiers held = key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    return held == Qt::AltModifier && !key.text().isEmpty() && key.text().front().isPrint();
}

AddressBoxController::AddressBoxController(Program &program, QComboBox *box, WebView *view,
                                           QAbstractButton *goButton, AddressBoxOptions options,
                                           QObject *parent)
    : QObject(parent)
    , m_program(program)
    , m_options(options)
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
    box->setToolTip(QString::fromUtf8(BrowserTexts::AddressToolTip));
    // What the user typed goes to the view and the history exactly as typed:
    // the box neither adds it to its list on Enter nor completes it inline.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    box->setMaxCount(MaxListEntries);

    box->installEventFilter(this);
    if (QLineEdit *edit = box->lineEdit())
        edit->installEventFilter(this);
    m_list = box->view();
    if (m_list)
        m_list->installEventFilter(this);

    if (m_goButton)
        connect(m_goButton, &QAbstractButton::clicked, this, &AddressBoxController::go);
    wireList(box);
}

void AddressBoxController::wireList(QComboBox *box)
{
    // Only the user's scrolling counts (wheel, bar, arrows): the list
    // scrolling itself to the chosen entry as it opens is not one.
    if (QAbstractItemView *list = box->view()) {
        connect(list->verticalScrollBar(), &QScrollBar::actionTriggered, this,
                &AddressBoxController::listUsed);
    }
    if (m_options.earlyList == AddressBoxOptions::EarlyList::ScrollOrChoiceOpens)
        connect(box, &QComboBox::activated, this, &AddressBoxController::listUsed);
}

void AddressBoxController::listUsed()
{
    // The list navigates only until the first page of the run has loaded.
    QComboBox *box = this->box();
    if (!box || m_program.navigationSeen())
        return;
    if (m_options.earlyList == AddressBoxOptions::EarlyList::ScrollGoes)
        go();
    else
        navigateTo(m_view, box->currentText());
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
    m_program.history().append(box->currentText());
}

bool AddressBoxController::focusLeavesBox(QComboBox *box, QWidget *newFocus) const
{
    if (!newFocus || isWithin(newFocus, box))
        return false;
    // The drop-down list lives in a popup window of its own.
    if (m_list && isWithin(newFocus, m_list->window()))
        return false;
    if (!m_options.pageFocusLeavesBox && m_view && isWithin(newFocus, m_view->widget()))
        return false;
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

    if (m_list && watched == m_list) {
        // The open list takes the keys, as a menu does: Esc closes it and
        // no key of the window runs meanwhile.
        if (event->type() == QEvent::ShortcutOverride && m_list->isVisible())
            event->accept();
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
        if (isUntakenAltLetter(*key))
            return true;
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
