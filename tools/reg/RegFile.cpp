/*
 * Turns the text of a registry file into a list of changes, in file order. The first line with
 * content must be the header, whose format then governs how value data is decoded. After it, a key
 * line sets the current key and the value lines below belong to that key. The first error ends the
 * reading, and the result then carries a message and line number but no entries.
 */
#include "RegFile.h"

#include "core/RegText.h"
#include "store/RegistryAccess.h"

namespace {

struct ShortHive
{
    const char *name;
    quint32 hive;
};
constexpr ShortHive ShortHives[] = {
    {"HKCR", HKEY_CLASSES_ROOT}, {"HKCU", HKEY_CURRENT_USER}, {"HKLM", HKEY_LOCAL_MACHINE}, {"HKU", HKEY_USERS}};

// The data after "name=", as a type and the stored bytes.
std::optional<RegFileEntry> entryData(QStringView data, RegText::Format format)
{
    RegFileEntry entry;
    entry.kind = RegFileEntry::SetValue;
    // Only a bare minus deletes the value; a quoted one goes on to valueData as text. The key and
    // the name are left for the caller to fill in.
    if (data == u"-") {
        entry.kind = RegFileEntry::deleteValue;
        return entry;
    }
    const auto stored = RegText::valueData(data, format);
    if (!stored)
        return std::nullopt;
    entry.type = stored->type;
    entry.data = stored->bytes;
    return entry;
}

} // namespace

std::optional<RegKeyName> parseKeyName(const QString &text)
{
    const qsizetype separator = text.indexOf(u'\\');
    const QString hiveName = separator < 0 ? text : text.left(separator);
    RegKeyName key;
    key.hive = RegistryAccess::hiveNumber(hiveName);
    // The short names are tried as well as hiveNumber's; a hive still 0 after both means the name
    // is unknown.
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
    const QStringList lines = RegText::decodeFile(bytes).split(u'\n');
    // Clears what was gathered, so a file with an error is never half applied from this list.
    auto fail = [&content](int line, const QString &message) {
        content.entries.clear();
        content.errorLine = line;
        content.error = message;
        return content;
    };

    std::optional<RegText::Format> format;
    std::optional<RegKeyName> currentKey;
    for (int i = 0; i < lines.size(); ++i) {
        const int lineNumber = i + 1;
        QString line = lines[i].trimmed();
        // A comment counts as one only after the header; before it, the line is taken for a header
        // and refused.
        if (line.isEmpty() || (format && line.startsWith(u';')))
            continue;
        if (!format) {
            format = RegText::formatOf(line);
            if (!format)
                return fail(lineNumber, QStringLiteral("the file does not begin with a registry editor header"));
            content.format = *format;
            continue;
        }
        if (line.startsWith(u'[')) {
            // The last bracket closes the key, so a name may itself hold one. In [-HKCU\A] it is
            // at index 8, and the six characters from index 2 give HKCU\A.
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
            // A deleted key takes no values: a value line right after it is refused as outside a
            // key.
            currentKey = remove ? std::nullopt : key;
            continue;
        }
        if (!currentKey)
            return fail(lineNumber, QStringLiteral("a value appears outside a key"));

        QString name;
        qsizetype at = 0;
        if (line.startsWith(u'@')) {
            // The @ stands for the key's default value, whose name stays empty.
            at = 1;
        } else if (line.startsWith(u'"')) {
            // Relies on quotedText moving the position past the closing quote, because the data is
            // cut from there.
            const auto quoted = RegText::quotedText(line, at);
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
        auto entry = entryData(data, *format);
        if (!entry)
            return fail(lineNumber, QStringLiteral("the value data is not valid"));
        entry->key = *currentKey;
        entry->name = name;
        content.entries.append(*entry);
    }
    // Reached without a format only when every line was blank.
    if (!format)
        return fail(1, QStringLiteral("the file is empty"));
    return content;
}
