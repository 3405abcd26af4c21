#pragma once

#include "core/RegText.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// A key as the user writes it: a hive, short (HKLM, HKCU, HKU, HKCR) or in
// full (HKEY_LOCAL_MACHINE, ...), in any case, then "\" and the path.
struct RegKeyName
{
    quint32 hive = 0;
    QString path;
};
std::optional<RegKeyName> parseKeyName(const QString &text);

// One change that a ".reg" file asks for.
struct RegFileEntry
{
    enum Kind { CreateKey, DeleteKey, SetValue, deleteValue };
    Kind kind = CreateKey;
    RegKeyName key;
    QString name;
    int type = 0;
    QByteArray data; // as the store keeps it
};

struct RegFileContent
{
    QList<RegFileEntry> entries;
    // What the header says the file is (how its texts are encoded).
    RegText::Format format = RegText::Format::Version5;
    // Set when the file cannot be read as a whole; then entries are not to be used.
    QString error;
    int errorLine = 0;
};

// Reads a ".reg" text file ("Windows Registry Editor Version 5.00" or
// "REGEDIT4"; UTF-8, or UTF-16 with its byte-order mark). Quoted data is a
// REG_SZ text, dword: a REG_DWORD, hex: bytes of REG_BINARY and hex(N): the
// bytes of type N, texts (types 1, 2 and 7) encoded as the header says (see
// RegText); "=-" deletes a value and "[-KEY]" a key with its subtree. Hex
// lists may continue on the next line after a "\".
RegFileContent parseRegFile(const QByteArray &bytes);
