/*
 * Joins an edit field and a list view over a ListEntries model into a combo box whose list stays
 * open. Selecting a row copies its text into the field; a double-click or an opening key goes
 * through open(), which copies the text and then emits entryOpened. Text flows from list to field
 * and not back, so typing changes neither the selection nor the model.
 */
#include "lists/SimpleComboBox.h"

#include "lists/ListEntries.h"

#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QVBoxLayout>

SimpleComboBox::SimpleComboBox(ListEntries *entries, QWidget *parent)
    : QWidget(parent)
    , m_entries(entries)
{
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("edit"));
    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("list"));
    // Rows of one height are laid out without measuring every entry, which
    // keeps a list of a hundred thousand entries quick to show.
    m_list->setUniformItemSizes(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setTextElideMode(Qt::ElideNone);
    // Set before the connection below, because setModel gives the view a new selection model and a
    // connection to the former one would stay silent.
    m_list->setModel(m_entries);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_edit);
    column->addWidget(m_list, 1);

    // Choosing an entry, not merely moving the focus into the list.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // Clearing the selection also arrives here, with row -1, and leaves the field's text
        // alone.
        if (const int row = selectedRow(); row >= 0)
            m_edit->setText(m_entries->text(row));
    });
    connect(m_list, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { open(index.row()); });
    m_list->installEventFilter(this);
}

bool SimpleComboBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Enter on the numeric keypad carries KeypadModifier, which must not count as a held
        // modifier.
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        const bool opens = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter
            || key->key() == Qt::Key_Space || key->key() == Qt::Key_Select;
        if (plain && opens && m_list->currentIndex().isValid()) {
            // The entry the keys stand on is chosen first, as a click would.
            const int row = m_list->currentIndex().row();
            m_list->selectionModel()->select(m_list->currentIndex(), QItemSelectionModel::ClearAndSelect);
            open(row);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SimpleComboBox::open(int row)
{
    // Needed even when the row was already selected: selectionChanged stays silent then, and the
    // user may have typed over the text.
    m_edit->setText(m_entries->text(row));
    Q_EMIT entryOpened();
}

int SimpleComboBox::selectedRow() const
{
    const QModelIndexList rows = m_list->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void SimpleComboBox::clearSelection()
{
    // Drops the current index too, so Enter in the list opens nothing until a row is current
    // again.
    m_list->selectionModel()->clear();
}
