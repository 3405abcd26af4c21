#include "hosts/MaskList.h"

#include "hosts/HostsRoutines.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include <functional>

namespace {

// Where an entry keeps the bytes it was read from, when they are not its text.
constexpr int BytesRole = Qt::UserRole;

// Keys below a space (Backspace, Enter, Escape, Ctrl combinations) and
// Delete keep their usual work in the field; so do keys without text.
bool isTyping(const QString &text)
{
    return !text.isEmpty() && text.front().unicode() >= 0x20 && text.front().unicode() != 0x7f;
}

// The list; a double-click anywhere on it is told, after the press before
// it has picked the entry under the pointer.
class EntryList final : public QListWidget
{
public:
    using QListWidget::QListWidget;
    std::function<void()> doubleClicked;

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        QListWidget::mouseDoubleClickEvent(event);
        if (doubleClicked)
            doubleClicked();
    }
};

} // namespace

MaskList::MaskList(QWidget *parent)
    : QWidget(parent)
{
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("TXT_MASKLIST_EDIT"));
    m_edit->installEventFilter(this);

    auto *list = new EntryList(this);
    list->doubleClicked = [this] { emit doubleClicked(); };
    m_list = list;
    m_list->setObjectName(QStringLiteral("TXT_MASKLIST_LIST"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // A block list of several hundred thousand lines is laid out while the
    // window is already shown.
    m_list->setLayoutMode(QListView::Batched);
    m_list->setBatchSize(2000);
    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { m_edit->setText(item->text()); });
    connect(m_list, &QListWidget::currentTextChanged, this, [this](const QString &text) {
        if (m_list->currentItem() && m_list->currentItem()->isSelected())
            m_edit->setText(text);
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_edit);
    layout->addWidget(m_list, 1);
}

QStringList MaskList::entries() const
{
    QStringList texts;
    texts.reserve(m_list->count());
    for (int i = 0; i < m_list->count(); ++i)
        texts.append(m_list->item(i)->text());
    return texts;
}

void MaskList::addEntry(const QString &entry)
{
    m_list->addItem(entry);
}

QList<HostsLine> MaskList::lines() const
{
    QList<HostsLine> lines;
    lines.reserve(m_list->count());
    for (int i = 0; i < m_list->count(); ++i) {
        const QListWidgetItem *item = m_list->item(i);
        lines.append({item->text(), item->data(BytesRole).toByteArray()});
    }
    return lines;
}

void MaskList::addLines(const QList<HostsLine> &lines)
{
    QStringList texts;
    texts.reserve(lines.size());
    for (const HostsLine &line : lines)
        texts.append(line.text);
    const int first = m_list->count();
    m_list->addItems(texts);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines[i].bytes.isEmpty())
            m_list->item(first + int(i))->setData(BytesRole, lines[i].bytes);
    }
}

void MaskList::clear()
{
    m_list->clear();
    m_edit->clear();
}

void MaskList::clearSelection()
{
    m_list->clearSelection();
    m_list->setCurrentRow(-1);
    m_edit->clear();
}

int MaskList::selectedRow() const
{
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    return selected.isEmpty() ? -1 : m_list->row(selected.first());
}

bool MaskList::removeSelected()
{
    const int row = selectedRow();
    if (row < 0)
        return false;
    delete m_list->takeItem(row);
    clearSelection();
    return true;
}

void MaskList::typeAhead(const QString &typed)
{
    const qsizetype start = m_edit->hasSelectedText() ? m_edit->selectionStart() : -1;
    const QString search = typeAheadSearch(m_edit->text(), start, typed);
    const qsizetype row = typeAheadMatch(entries(), search);
    if (row < 0)
        return;
    m_list->setCurrentRow(int(row));
    const QString text = m_list->item(int(row))->text();
    m_edit->setText(text);
    // The caret stays after the search text; the rest is selected.
    m_edit->setSelection(int(text.size()), -int(text.size() - search.size()));
}

bool MaskList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (isTyping(key->text())) {
            typeAhead(key->text());
            return true; // the key itself is never typed
        }
    }
    return QWidget::eventFilter(watched, event);
}
