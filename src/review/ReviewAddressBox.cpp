#include "review/ReviewAddressBox.h"

#include "browser/BrowserRoutines.h"
#include "lists/ListControls.h"
#include "program/Program.h"
#include "platform/web/WebView.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>

QComboBox *ReviewAddressBox::box() const
{
    return qobject_cast<QComboBox *>(m_box.data());
}

ReviewAddressBox::ReviewAddressBox(Program &program, QComboBox *box, WebView *view,
                                   QAbstractButton *goButton, QObject *parent)
    : QObject(parent)
    , m_program(program)
    , m_box(box)
    , m_view(view)
    , m_goButton(goButton)
{
    wire();
}

void ReviewAddressBox::wire()
{
    if (!box())
        return;
    // What the user typed goes to the view and the history exactly as typed.
    box()->setInsertPolicy(QComboBox::NoInsert);
    box()->setCompleter(nullptr);
    box()->installEventFilter(this);
    if (QLineEdit *edit = box()->lineEdit())
        edit->installEventFilter(this);

    if (m_goButton)
        connect(m_goButton, &QAbstractButton::clicked, this, &ReviewAddressBox::go);
    connect(box(), &QComboBox::activated, this, &ReviewAddressBox::openWhileNothingSeen);
    // Only the user's scrolling counts, not the list moving to its entry as
    // it opens.
    if (QAbstractItemView *list = box()->view()) {
        connect(list->verticalScrollBar(), &QScrollBar::actionTriggered, this,
                &ReviewAddressBox::openWhileNothingSeen);
    }
}

void ReviewAddressBox::go()
{
    if (!box())
        return;
    navigateTo(m_view, box()->currentText());
    if (m_view)
        m_view->focus();
    appendListLine(m_program.historyFile(), box());
}

void ReviewAddressBox::openWhileNothingSeen()
{
    if (box() && !m_program.navigationSeen())
        navigateTo(m_view, box()->currentText());
}

bool ReviewAddressBox::validatesOnFocus(QWidget *newFocus) const
{
    if (!newFocus || newFocus == box() || box()->isAncestorOf(newFocus))
        return false;
    // The drop-down list lives in a popup window of its own.
    if (QAbstractItemView *list = box()->view()) {
        QWidget *popup = list->window();
        if (newFocus == popup || popup->isAncestorOf(newFocus))
            return false;
    }
    // The page takes the focus without the box checking its text.
    if (m_view) {
        QWidget *page = m_view->widget();
        if (page && (newFocus == page || page->isAncestorOf(newFocus)))
            return false;
    }
    return true;
}

bool ReviewAddressBox::eventFilter(QObject *watched, QEvent *event)
{
    if (!box()) {
        // The box is going: nothing of it is left to filter for.
        watched->removeEventFilter(this);
        return false;
    }

    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Swallowed: one press, one "Go".
            go();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        auto *focus = static_cast<QFocusEvent *>(event);
        if (focus->reason() != Qt::PopupFocusReason
            && focus->reason() != Qt::ActiveWindowFocusReason
            && validatesOnFocus(QApplication::focusWidget()))
            loadListFile(m_program.historyFile(), box());
    }
    return QObject::eventFilter(watched, event);
}
