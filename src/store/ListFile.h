#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The history and favourites files: one entry per line, UTF-8, every line
// ended by CR LF. Reading ends a line at CR or CR LF (a lone LF belongs to the
// entry), keeps blanks and duplicates, and takes a last line without its end
// as an entry. Running instances lock each other out around every read and
// write, and a rewrite replaces the file in one step.

// A list control counts its entries in 16 bits; loading stops there.
inline constexpr int MaxListEntries = 32767;

// The entries of the file when fileIsPresent holds for it, else none. Creates
// nothing.
QStringList readListLines(const QString &path);

// What a list with room for `limit` more entries takes from the file: its
// entries, or none after creating a missing file holding one empty line
// (CR LF). nullopt when the file can be neither read nor made. The file is
// read only as far as the list has room (not at all when it has none), and
// with `maxLength` >= 0 an entry holds at most that many characters of its
// line; the file keeps its bytes either way.
std::optional<QStringList> loadListEntries(const QString &path, qsizetype limit,
                                           qsizetype maxLength = -1);

// Appends one line to the file, creating it when missing. A last line
// without its end is ended first, so the new line never joins it.
bool appendListLine(const QString &path, const QString &text);

// Reads the whole file, hands its entries to `change` and writes back what
// that returns, all under one lock, so that no line another instance appends
// meanwhile is lost. The file must be present. On failure it stays as it was.
bool updateListFile(const QString &path, const std::function<QStringList(QStringList)> &change);

// Replaces the file by the entries; no entries give an empty file of 0 bytes.
// On failure the former file stays as it was.
bool saveListFile(const QString &path, const QStringList &entries);
