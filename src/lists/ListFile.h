#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The history and favourites files: one entry per line, UTF-8, every line
// ended by CR LF. Reading ends a line at CR or CR LF (a lone LF belongs to the
// entry), keeps blanks and duplicates, and takes a last line without its end
// as an entry. Running instances lock each other out around every read and
// write, and a rewrite replaces the file in one step.

// A list control counts its entries in 16 bits; loading stops there.
inline constexpr int MaxListEntries = 32767;

// The entries of the file when FileIsPresent holds for it, else none. Creates
// nothing.
QStringList readListLines(const QString &path);

// What a list with room for `limit` more entries takes from the file: its
// entries, or none after creating a missing file holding one empty line
// (CR LF). nullopt when the file can be neither read nor made.
std::optional<QStringList> loadListEntries(const QString &path, qsizetype limit);

// Appends one line to the file, creating it when missing.
bool AppendListLine(const QString &path, const QString &text);

// Replaces the file by the entries; no entries give an empty file of 0 bytes.
// On failure the former file stays as it was.
bool SaveListFile(const QString &path, const QStringList &entries);
