/*
 * Holds the text rules of the hosts manager: composing an entry, checking its address and domain,
 * choosing the lines a reset writes, and finding an entry by typed text. The functions keep no
 * state between calls; the time and the machine's name come in as arguments. Adding relies on the
 * two checks being made before the line is composed, because composing cleans only the comment. A
 * reset splits each current entry into fields to decide whether it joins the stock lines.
 */
#include "hosts/HostsRoutines.h"

#include <QHostAddress>
#include <QLocale>
#include <QRegularExpression>

namespace {

const QString Gap(7, u' ');

// The control category covers CR, LF and also the tab. U+2028 and U+2029 belong to categories of
// their own, so they are named separately.
bool isLineBreaking(QChar c)
{
    return c.category() == QChar::Other_Control || c == QChar::LineSeparator
        || c == QChar::ParagraphSeparator;
}

// An entry's address and names, up to its comment.
QStringList entryFields(const QString &entry)
{
    static const QRegularExpression blanks(QStringLiteral("[ \\t]+"));
    // Skipping empty parts keeps leading blanks from producing an empty first field. A line that
    // is all comment gives no fields.
    return entry.section(u'#', 0, 0).split(blanks, Qt::SkipEmptyParts);
}

bool isKeptAtReset(const QString &entry, const QString &hostName)
{
    const QStringList fields = entryFields(entry);
    // An address without a name maps nothing, and a commented-out entry ends here too.
    if (fields.size() < 2)
        return false;
    const QHostAddress address(fields.first());
    if (address.isNull())
        return false;
    // Compares parsed addresses, not spelling, so 0:0:0:0:0:0:0:1 counts as ::1. These two
    // addresses are kept whatever names follow them.
    if (address == QHostAddress(QHostAddress::LocalHostIPv6)
        || address == QHostAddress(QStringLiteral("127.0.1.1")))
        return true;
    if (hostName.isEmpty())
        return false;
    for (qsizetype i = 1; i < fields.size(); ++i) {
        if (fields[i].compare(hostName, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

QString entryTimeStamp(const QDateTime &now)
{
    const QLocale locale;
    return locale.toString(now.date(), QLocale::ShortFormat) + u' '
        + locale.toString(now.time(), QLocale::LongFormat);
}

QString hostsEntryLine(const QString &address, const QString &domain, const QString &comment,
                       const QDateTime &now)
{
    QString note = comment.isEmpty() ? entryTimeStamp(now) : comment;
    // Replaces character by character, so a pasted CR LF becomes two spaces.
    for (QChar &c : note) {
        if (isLineBreaking(c))
            c = u' ';
    }
    return address + Gap + domain + Gap + u'#' + note;
}

bool isEntryAddress(const QString &text)
{
    const QString address = text.trimmed();
    // trimmed() would drop a tab at either end unnoticed, so tabs are looked for in the untrimmed
    // text.
    if (address.isEmpty() || text.contains(u'\t'))
        return false;
    for (QChar c : text) {
        if (isLineBreaking(c))
            return false;
    }
    // QHostAddress also reads text with spaces inside; an entry's address
    // is one field.
    if (address.contains(u' '))
        return false;
    return !QHostAddress(address).isNull();
}

bool isHostName(const QString &text)
{
    // One character, then optionally up to 61 more and a closing one: 1 + 61 + 1 = 63. The
    // optional group is what lets a one-letter label through.
    static const QRegularExpression label(
        QStringLiteral("^[A-Za-z0-9_](?:[A-Za-z0-9_-]{0,61}[A-Za-z0-9_])?$"));
    if (text.isEmpty() || text.size() > 253)
        return false;
    // Empty parts are kept and fail the pattern, so "a..b" and "example.com." are both refused.
    const QStringList labels = text.split(u'.');
    return std::all_of(labels.begin(), labels.end(),
                       [](const QString &part) { return label.match(part).hasMatch(); });
}

QStringList stockHostsLines()
{
    // resetHostsLines() compares entries with these lines exactly, so a change of spacing here
    // also changes which entries count as duplicates.
    return {
        QStringLiteral("# Copyright (c) 1993-1999 Microsoft Corp."),
        QStringLiteral("#"),
        QStringLiteral("# This is a sample HOSTS file used by Microsoft TCP/IP for Windows."),
        QStringLiteral("#"),
        QStringLiteral("# This file contains the mappings of IP addresses to host names. Each"),
        QStringLiteral("# entry should be kept on an individual line. The IP address should"),
        QStringLiteral("# be placed in the first column followed by the corresponding host name."),
        QStringLiteral("# The IP address and the host name should be separated by at least one"),
        QStringLiteral("# space."),
        QStringLiteral("#"),
        QStringLiteral("# Additionally, comments (such as these) may be inserted on individual"),
        QStringLiteral("# lines or following the machine name denoted by a '#' symbol."),
        QStringLiteral("#"),
        QStringLiteral("# For example:"),
        QStringLiteral("#"),
        QStringLiteral("#      102.54.94.97     source.example          # source server"),
        QStringLiteral("#       38.25.63.10     xc.example              # x client host"),
        QString(),
        QStringLiteral("127.0.0.1        localhost"),
        QStringLiteral("::1              localhost       #[IPv6]"),
    };
}

QList<HostsLine> resetHostsLines(const QList<HostsLine> &currentEntries, const QString &hostName)
{
    const QStringList stock = stockHostsLines();
    QList<HostsLine> lines;
    for (const QString &line : stock)
        lines.append({line, {}});
    for (const HostsLine &entry : currentEntries) {
        // The stock ::1 line passes the first test and is dropped by the second. The same mapping
        // spaced differently is not equal to it and is written as well.
        if (isKeptAtReset(entry.text, hostName) && !stock.contains(entry.text))
            lines.append(entry);
    }
    return lines;
}

QString typeAheadSearch(const QString &editText, qsizetype selectionStart, const QString &typed)
{
    return (selectionStart >= 0 ? editText.left(selectionStart) : editText) + typed;
}

qsizetype typeAheadMatch(const QStringList &entries, const QString &search)
{
    // List order decides between several matches. An empty search matches a non-empty first entry.
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries[i].startsWith(search, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}
