#include "RegFile.h"

#include "settings/SDK_REGEDIT.h"

#include <QStringDecoder>
#include <QtEndian>

namespace {

struct ShortHive
{
    const char *name;
    quint32 hive;
};
constexpr ShortHive ShortHives[] = {
    {"HKCR", HKEY_CLASSES_ROOT}, {"HKCU", HKEY_CURRENT_USER}, {"HKLM", HKEY_LOCAL_MACHINE}, {"HKU", HKEY_USERS}};

struct LineError
{
    QString message;
};

// A quoted text starting at `at` (which holds the opening quote), with the
// backslash-backslash and backslash-quote escapes; `at` is left after the
// closing quote.
std::optional<QString> quotedText(QStringView line, qsizetype &at)
{
    QString text;
    for (++at; at < line.size(); ++at) {
        const QChar c = line[at];
        if (c == u'"') {
            ++at;
            return text;
        }
        if (c == u'\\' && at + 1 < line.size())
            ++at;
        text += line[at];
    }
    return std::nullopt;
}

std::optional<quint32> hexNumber(QStringView text, int maxDigits)
{
    if (text.isEmpty() || text.size() > maxDigits)
        return std::nullopt;
    bool ok = false;
    const quint32 value = text.toUInt(&ok, 16);
    return ok ? std::optional<quint32>(value) : std::nullopt;
}

std::optional<QByteArray> hexList(QStringView text)
{
    QByteArray bytes;
    text = text.trimmed();
    if (text.isEmpty())
        return bytes;
    for (QStringView piece : text.split(u',')) {
        const auto byte = hexNumber(piece.trimmed(), 2);
        if (!byte)
            return std::nullopt;
        bytes.append(char(*byte));
    }
    return bytes;
}

// The data after "name=", as a type and the stored bytes.
std::optional<RegFileEntry> valueData(QStringView data)
{
    RegFileEntry entry;
    entry.kind = RegFileEntry::SetValue;
    if (data == u"-") {
        entry.kind = RegFileEntry::DeleteValue;
        return entry;
    }
    if (data.startsWith(u'"')) {
        qsizetype at = 0;
        const auto text = quotedText(data, at);
        if (!text || !data.sliced(at).trimmed().isEmpty())
            return std::nullopt;
        entry.type = REG_SZ;
        entry.data = text->toUtf8() + '\0';
        return entry;
    }
    if (data.startsWith(u"dword:", Qt::CaseInsensitive)) {
        const auto number = hexNumber(data.sliced(6).trimmed(), 8);
        if (!number)
            return std::nullopt;
        entry.type = REG_DWORD;
        entry.data = QByteArray(4, '\0');
        qToLittleEndian<quint32>(*number, entry.data.data());
        return entry;
    }
    if (!data.startsWith(u"hex", Qt::CaseInsensitive))
        return std::nullopt;
    QStringView rest = data.sliced(3);
    entry.type = REG_BINARY;
    if (rest.startsWith(u'(')) {
        const qsizetype close = rest.indexOf(u')');
        const auto type = close > 0 ? hexNumber(rest.sliced(1, close - 1), 8) : std::nullopt;
        if (!type)
            return std::nullopt;
        entry.type = int(*type);
        rest = rest.sliced(close + 1);
    }
    if (!rest.startsWith(u':'))
        return std::nullopt;
    const auto bytes = hexList(rest.sliced(1));
    if (!bytes)
        return std::nullopt;
    entry.data = *bytes;
    return entry;
}

QString decode(const QByteArray &bytes)
{
    if (bytes.startsWith("\xff\xfe"))
        return QStringDecoder(QStringDecoder::Utf16LE)(bytes.sliced(2));
    if (bytes.startsWith("\xfe\xff"))
        return QStringDecoder(QStringDecoder::Utf16BE)(bytes.sliced(2));
    return QString::fromUtf8(bytes.startsWith("\xef\xbb\xbf") ? bytes.sliced(3) : bytes);
}

} // namespace

std::optional<RegKeyName> parseKeyName(const QString &text)
{
    const qsizetype separator = text.indexOf(u'\\');
    const QString hiveName = separator < 0 ? text : text.left(separator);
    RegKeyName key;
    key.hive = SDK_REGEDIT::hiveNumber(hiveName);
    for (const ShortHive &entry : ShortHives) {
        if (hiveName.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            key.hive = entry.hive;
    }
    if (key.hive == 0)
        return std::nullopt;
    if (separator >= 0)
        key.path = text.mid(separator + 1).split(u'\\', Qt::SkipEmptyParts).join(u'\\');
    return key;
}

RegFileContent parseRegFile(const QByteArray &bytes)
{
    RegFileContent content;
    const QStringList lines = decode(bytes).split(u'\n');
    auto fail = [&content](int line, const QString &message) {
        content.entries.clear();
        content.errorLine = line;
        content.error = message;
        return content;
    };

    bool headerSeen = false;
    std::optional<RegKeyName> currentKey;
    for (int i = 0; i < lines.size(); ++i) {
        const int lineNumber = i + 1;
        QString line = lines[i].trimmed();
        if (line.isEmpty() || (headerSeen && line.startsWith(u';')))
            continue;
        if (!headerSeen) {
            if (line != QLatin1String("Windows Registry Editor Version 5.00") && line != QLatin1String("REGEDIT4"))
                return fail(lineNumber, QStringLiteral("the file does not begin with a registry editor header"));
            headerSeen = true;
            continue;
        }
        if (line.startsWith(u'[')) {
            const qsizetype close = line.lastIndexOf(u']');
            const bool remove = line.startsWith(QLatin1String("[-"));
            const auto key = close > 0 ? parseKeyName(line.mid(remove ? 2 : 1, close - (remove ? 2 : 1)))
                                       : std::nullopt;
            if (!key)
                return fail(lineNumber, QStringLiteral("the key name is not valid"));
            RegFileEntry entry;
            entry.kind = remove ? RegFileEntry::DeleteKey : RegFileEntry::CreateKey;
            entry.key = *key;
            content.entries.append(entry);
            currentKey = remove ? std::nullopt : key;
            continue;
        }
        if (!currentKey)
            return fail(lineNumber, QStringLiteral("a value appears outside a key"));

        QString name;
        qsizetype at = 0;
        if (line.startsWith(u'@')) {
            at = 1;
        } else if (line.startsWith(u'"')) {
            const auto quoted = quotedText(line, at);
            if (!quoted)
                return fail(lineNumber, QStringLiteral("the value name is not closed"));
            name = *quoted;
        } else {
            return fail(lineNumber, QStringLiteral("the line is not a key or a value"));
        }
        QString data = line.mid(at).trimmed();
        if (!data.startsWith(u'='))
            return fail(lineNumber, QStringLiteral("\"=\" is missing after the value name"));
        data = data.mid(1).trimmed();
        while (data.startsWith(QLatin1String("hex"), Qt::CaseInsensitive) && data.endsWith(u'\\')
               && i + 1 < lines.size()) {
            data.chop(1);
            data += lines[++i].trimmed();
        }
        auto entry = valueData(data);
        if (!entry)
            return fail(lineNumber, QStringLiteral("the value data is not valid"));
        entry->key = *currentKey;
        entry->name = name;
        content.entries.append(*entry);
    }
    if (!headerSeen)
        return fail(1, QStringLiteral("the file is empty"));
    return content;
}
