#include "store/HostsText.h"

#include <algorithm>

namespace {

constexpr QChar Replacement(QChar::ReplacementCharacter);

// Control characters never belong in a hosts line: tab separates fields,
// everything else below a space (and DEL) could end or hide part of one.
bool isControl(char16_t c)
{
    return (c < 0x20 && c != u'\t') || c == 0x7f;
}

bool holdsControl(QByteArrayView line)
{
    return std::any_of(line.begin(), line.end(),
                       [](char c) { return isControl(static_cast<unsigned char>(c)); });
}

// Whether the list cannot show the line as its own bytes. A byte-order mark
// that begins a line is not counted: UTF-8 text drops it, as an editor's
// mark for the file, not a part of the entry.
bool isOdd(QByteArrayView line)
{
    return holdsControl(line) || !line.isValidUtf8();
}

HostsLine readLine(QByteArrayView line)
{
    QString entry = QString::fromUtf8(line);
    if (!isOdd(line))
        return {entry, {}};
    for (QChar &c : entry) {
        if (isControl(c.unicode()))
            c = Replacement;
    }
    return {entry, line.toByteArray()};
}

// Calls `take` with every line of the file, without its end: a line ends at
// LF, CR or CR LF.
template<typename Take>
void forEachLine(QByteArrayView bytes, Take take)
{
    qsizetype start = 0;
    const qsizetype size = bytes.size();
    while (start < size) {
        qsizetype end = start;
        while (end < size && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        take(bytes.sliced(start, end - start));
        start = end + 1;
        if (end < size && bytes[end] == '\r' && start < size && bytes[start] == '\n')
            ++start;
    }
}

bool isEntry(QByteArrayView line)
{
    return !line.isEmpty() && line[0] != '#';
}

bool isZoneCharacter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
        || c == u'_' || c == u'.' || c == u'-';
}

bool isAddressCharacter(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')
        || c == u'.' || c == u':';
}

char16_t unitOf(QChar c)
{
    return c.unicode();
}

// A byte beyond ASCII is no address character, as no character it may
// begin is one.
char16_t unitOf(char c)
{
    return static_cast<unsigned char>(c);
}

qsizetype zoneOf(QStringView field)
{
    return field.indexOf(u'%');
}

qsizetype zoneOf(QByteArrayView field)
{
    return field.indexOf('%');
}

// An address field, in text or in bytes.
template<typename View>
bool isAddressField(View field)
{
    const auto all = [](View part, bool (*allowed)(char16_t)) {
        return std::all_of(part.begin(), part.end(), [allowed](auto c) { return allowed(unitOf(c)); });
    };
    const qsizetype zone = zoneOf(field);
    const View address = zone < 0 ? field : field.first(zone);
    if (address.isEmpty() || !all(address, isAddressCharacter))
        return false;
    if (zone < 0)
        return true;
    const View scope = field.sliced(zone + 1);
    return !scope.isEmpty() && all(scope, isZoneCharacter);
}

// A line without its end: blank, a comment, or an address and a name. Only
// ASCII decides, so the bytes of a line answer as its text would.
bool isHostsLine(QByteArrayView line)
{
    qsizetype i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
        ++i;
    if (i == line.size() || line[i] == '#')
        return true;
    const qsizetype addressStart = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t')
        ++i;
    if (!isAddressField(line.sliced(addressStart, i - addressStart)))
        return false;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
        ++i;
    return i < line.size() && line[i] != '#';
}

} // namespace

HostsPaths HostsPaths::in(const QString &folder)
{
    const QString base = folder.endsWith(u'/') ? folder : folder + u'/';
    return {base + QStringLiteral("hosts"), base + QStringLiteral("hosts.brndl.bak"),
            base + QStringLiteral("hosts.bak")};
}

QString hostsFolderFor(const QString &systemRoot)
{
    if (systemRoot.isEmpty())
        return QString::fromLatin1(SystemHostsFolder);
    return systemRoot + QStringLiteral("/system32/drivers/etc");
}

QList<HostsLine> readHostsLines(QByteArrayView bytes)
{
    QList<HostsLine> lines;
    forEachLine(bytes, [&lines](QByteArrayView line) {
        if (isEntry(line))
            lines.append(readLine(line));
    });
    return lines;
}

QStringList readHostsEntries(QByteArrayView bytes)
{
    QStringList entries;
    forEachLine(bytes, [&entries](QByteArrayView line) {
        if (isEntry(line))
            entries.append(readLine(line).text);
    });
    return entries;
}

QByteArray hostsFileBytes(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes.append(line.toUtf8());
        bytes.append("\r\n", 2);
    }
    return bytes;
}

QByteArray hostsFileBytesOf(const QList<HostsLine> &lines)
{
    QByteArray bytes;
    for (const HostsLine &line : lines) {
        bytes.append(line.written());
        bytes.append("\r\n", 2);
    }
    return bytes;
}

QSet<QByteArray> oddHostsLines(QByteArrayView bytes)
{
    QSet<QByteArray> odd;
    forEachLine(bytes, [&odd](QByteArrayView line) {
        if (isOdd(line))
            odd.insert(line.toByteArray());
    });
    return odd;
}

bool isHostsAddressField(QStringView field)
{
    return isAddressField(field);
}

HostsTextCheck checkHostsText(QByteArrayView bytes, const QSet<QByteArray> &standing)
{
    if (bytes.size() > MaxHostsFileBytes)
        return {HostsTextFault::TooLarge, 0};

    qsizetype start = 0;
    qsizetype number = 0;
    while (start < bytes.size()) {
        ++number;
        const qsizetype newline = bytes.indexOf('\n', start);
        if (newline < 0)
            return {HostsTextFault::UnendedLine, number};
        qsizetype end = newline;
        if (end > start && bytes[end - 1] == '\r')
            --end;
        const QByteArrayView line = bytes.sliced(start, end - start);
        start = newline + 1;

        HostsTextFault fault = HostsTextFault::None;
        if (holdsControl(line))
            fault = HostsTextFault::ControlCharacter;
        else if (!line.isValidUtf8())
            fault = HostsTextFault::NotUtf8;
        if (fault != HostsTextFault::None
            && !standing.contains(QByteArray::fromRawData(line.data(), line.size())))
            return {fault, number};
        if (!isHostsLine(line))
            return {HostsTextFault::NotAnEntry, number};
    }
    return {};
}
