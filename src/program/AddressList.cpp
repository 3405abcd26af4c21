/*
 * Puts one list file behind an object that adds a recording switch, a mark and change signals to
 * the list-file functions. read() sets the mark that rewrite() and appendLine() pass on, so the
 * list window reads first. The signals go out only after a write has succeeded.
 */
#include "program/AddressList.h"

#include "store/ListFile.h"

#include <QDir>

AddressList::AddressList(const QString &folder, const QString &fileName, QObject *parent)
    : QObject(parent)
    , m_folder(folder)
    , m_fileName(fileName)
{
}

QString AddressList::file() const
{
    QDir().mkpath(m_folder);
    return m_folder + QLatin1Char('/') + m_fileName;
}

bool AddressList::append(const QString &address, QString *why)
{
    // Reports success but emits no appended(), since the file has not changed.
    if (!m_recording)
        return true;
    if (!appendListLine(file(), address, why))
        return false;
    Q_EMIT appended(address);
    return true;
}

std::optional<ListLines> AddressList::read(ListFileFailure *failure)
{
    auto read = readListFileLines(file(), failure);
    // A failed read leaves the earlier mark in place.
    if (!read)
        return std::nullopt;
    m_mark = read->mark;
    return std::move(read->lines);
}

ListRewrite AddressList::rewrite(const ListLines &lines, bool takeInAppended)
{
    ListRewrite done = rewriteListFile(file(), lines, m_mark, takeInAppended);
    if (done.written)
        Q_EMIT rewritten();
    return done;
}

ListRewrite AddressList::appendLine(const QByteArray &line, const ListLines &current)
{
    ListRewrite done = appendListFileLine(file(), line, current, m_mark);
    if (done.written)
        Q_EMIT appended(QString::fromUtf8(line));
    return done;
}
