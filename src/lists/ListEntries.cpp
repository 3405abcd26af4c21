#include "lists/ListEntries.h"

int ListEntries::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

QVariant ListEntries::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_lines.size())
        return {};
    if (role == Qt::DisplayRole)
        return decode(m_lines.at(index.row()), ShownLength, true);
    if (role == Qt::EditRole)
        return text(index.row());
    return {};
}

QString ListEntries::text(int row) const
{
    if (row < 0 || row >= m_lines.size())
        return {};
    return decode(m_lines.at(row), TextLength, false);
}

void ListEntries::reset(ListLines lines)
{
    beginResetModel();
    m_lines = std::move(lines);
    endResetModel();
}

void ListEntries::append(const QString &text)
{
    append(ListLines {text.toUtf8()});
}

void ListEntries::append(const ListLines &lines)
{
    if (lines.isEmpty())
        return;
    const int first = int(m_lines.size());
    beginInsertRows({}, first, first + int(lines.size()) - 1);
    m_lines.append(lines);
    endInsertRows();
}

void ListEntries::removeAt(int row)
{
    if (row < 0 || row >= m_lines.size())
        return;
    beginRemoveRows({}, row, row);
    m_lines.removeAt(row);
    endRemoveRows();
}

QString ListEntries::decode(const QByteArray &line, qsizetype length, bool forDisplay)
{
    // A UTF-8 character takes at most four bytes: decoding no more than that
    // keeps a line of megabytes from being decoded whole for one row.
    QString text = QString::fromUtf8(line.left(4 * length)).left(length);
    if (forDisplay) {
        // A line feed or a NUL inside an entry would break or end the row.
        for (QChar &c : text) {
            if ((c.unicode() < 0x20 && c != u'\t') || c.unicode() == 0x7f)
                c = QChar(c.unicode() == 0x7f ? 0x2421 : 0x2400 + c.unicode());
        }
    }
    return text;
}
