#pragma once

#include "store/ListFileLines.h"

#include <QAbstractListModel>

// The entries of a favourites or history list, each kept as the bytes of
// its line in the file. Shown decoded; a line too long to show is cut in
// the list, never in the file.
class ListEntries : public QAbstractListModel
{
    Q_OBJECT
public:
    // Characters of an entry that the list shows, and that the edit field
    // can take (a line edit holds at most 32,767).
    static constexpr qsizetype ShownLength = 1024;
    static constexpr qsizetype TextLength = 32767;

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    const ListLines &lines() const { return m_lines; }
    qsizetype count() const { return m_lines.size(); }
    // The entry's text as the edit field takes it.
    QString text(int row) const;

    void reset(ListLines lines);
    void append(const QString &text);
    void append(const ListLines &lines);
    void removeAt(int row);

    // The text of a line: decoded, at most `length` characters; controls
    // other than tab are shown by their pictures when `forDisplay`.
    static QString decode(const QByteArray &line, qsizetype length, bool forDisplay);

private:
    ListLines m_lines;
};
