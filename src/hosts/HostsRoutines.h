#pragma once

#include "store/HostsText.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The hosts-file manager's routines that need no window: the entry line Add
// builds, what Add accepts, the text Reset writes and the list's type-ahead.

// Add's entry line: the address, seven spaces, the domain, seven spaces, "#"
// and the comment, or the time stamp when the comment is empty. Nothing is
// trimmed; line breaks and other control characters in the comment become
// spaces, so a pasted comment stays on its line.
QString hostsEntryLine(const QString &address, const QString &domain, const QString &comment,
                       const QDateTime &now);
// The time in the user's short date and long time formats, one space apart.
QString entryTimeStamp(const QDateTime &now);

// An IPv4 or IPv6 address (an IPv6 one may name its zone), spaces around it
// allowed; nothing else, so an address can never carry a second name or
// line.
bool isEntryAddress(const QString &text);
// A host name: dot-separated labels of letters, digits, "-" and "_", each
// 1 to 63 long and neither beginning nor ending with "-", 253 at most in all.
bool isHostName(const QString &text);

// The stock lines Reset writes, in order.
QStringList stockHostsLines();
// What Reset writes: the stock lines, then the entries of the current file
// the system needs kept: the lines that map the machine's own host name
// (Debian's "127.0.1.1 name" line among them) and the IPv6 loopback lines.
// Entries equal to a stock line are not written twice; kept entries keep
// their bytes.
QList<HostsLine> resetHostsLines(const QList<HostsLine> &currentEntries, const QString &hostName);

// The type-ahead's search text: the edit text left of the selection when
// there is one (selectionStart >= 0), else all of it, and the typed text.
QString typeAheadSearch(const QString &editText, qsizetype selectionStart, const QString &typed);
// The first entry that begins with the search text, in any letter case; -1
// when none does.
qsizetype typeAheadMatch(const QStringList &entries, const QString &search);
