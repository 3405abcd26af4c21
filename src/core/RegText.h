#pragma once

#include "core/RegistryStore.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

// The ".reg" text format of registry exports, both ways.
//
// A file opens with its header, which also says how text data is encoded:
// "Windows Registry Editor Version 5.00" files hold hex(1), hex(2) and
// hex(7) text data as UTF-16LE (and are themselves UTF-16LE with a
// byte-order mark when the registry editor writes them); "REGEDIT4" files
// hold it in the ANSI code page, which is UTF-8 on this system. The store
// keeps texts as UTF-8, so text data is converted on the way in and out.
namespace RegText {

enum class Format { Version5, Regedit4 };

inline constexpr char Version5Header[] = "Windows Registry Editor Version 5.00";
inline constexpr char Regedit4Header[] = "REGEDIT4";

// The format a header line names; nullopt for any other line.
std::optional<Format> formatOf(QStringView headerLine);

// The full name of a predefined hive ("HKEY_LOCAL_MACHINE"); empty for any other number.
QString hiveName(quint32 hive);

// The file's text: UTF-16 after its byte-order mark, else UTF-8 (a UTF-8
// byte-order mark is passed over).
QString decodeFile(const QByteArray &bytes);
// The file's bytes: UTF-16LE with a byte-order mark for Version5, UTF-8 for Regedit4.
QByteArray encodeFile(const QString &text, Format format);

// The text between double quotes, with the \\ and \" escapes; `at` holds the
// opening quote and is left after the closing one. nullopt when unclosed.
std::optional<QString> quotedText(QStringView line, qsizetype &at);
// The text in double quotes with \ and " escaped.
QString quoted(const QString &text);

struct Data
{
    int type = 0;
    QByteArray bytes; // as the store keeps them
};
// The data after "name=": a quoted text (REG_SZ), dword:, hex: (REG_BINARY)
// or hex(N): for type N. nullopt when it is none of these.
std::optional<Data> valueData(QStringView text, Format format);

// One "name"=data line, without its line end, that valueData reads back
// to the same type and bytes. nullopt, with `why` saying so in words that
// name no value, when the value cannot be written that way.
std::optional<QString> valueLine(const RegistryValue &value, Format format, QString *why = nullptr);

// Writes the key and its whole subtree to `file` (replacing it) in the
// Version5 format. Nothing is written when the key is missing or when a key
// or value cannot be written so that an import gives it back byte for byte;
// then `problem` names it.
bool exportKey(RegistryStore &store, quint32 hive, const QString &path, const QString &file,
               QString *problem = nullptr);

} // namespace RegText
