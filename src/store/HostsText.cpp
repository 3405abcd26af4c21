/*
 * Reads hosts files leniently and checks them strictly. readHostsEntries() takes any bytes and
 * replaces what it cannot show, while checkHostsText() stops at the first line that breaks a rule
 * and gives its number. Both use isControl(), but they differ on a lone CR: it ends a line for the
 * reader and is a refused control character for the check. The check hands each decoded line to
 * isHostsLine(), which leaves the first field to isHostsAddressField().
 */
#include "store/HostsText.h"

#include <QStringDecoder>

#include <algorithm>

namespace {

constexpr QChar Replacement(QChar::ReplacementCharacter);

// Control characters never belong in a hosts line: tab separates fields,
// everything else below a space (and DEL) could end or hide part of one.
bool isControl(char16_t c)
{
    return (c < 0x20 && c != u'\t') || c == 0x7f;
}

QString cleanEntry(QByteArrayView line)
{
    QString entry = QString::fromUtf8(line);
    for (QChar &c : entry) {
        if (isControl(c.unicode()))
            c = Replacement;
    }
    return entry;
}

bool isZoneCharacter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
        || c == u'_' || c == u'.' || c == u'-';
}

// Plain ASCII ranges are compared because QChar's own digit test would also accept the digits of
// other scripts.
bool isAddressCharacter(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')
        || c == u'.' || c == u':';
}

// A line without its end: blank, a comment, or an address and a name.
bool isHostsLine(QStringView line)
{
    qsizetype i = 0;
    while (i < line.size() && (line[i] == u' ' || line[i] == u'\t'))
        ++i;
    if (i == line.size() || line[i] == u'#')
        return true;
    const qsizetype addressStart = i;
    while (i < line.size() && line[i] != u' ' && line[i] != u'\t')
        ++i;
    if (!isHostsAddressField(line.mid(addressStart, i - addressStart)))
        return false;
    while (i < line.size() && (line[i] == u' ' || line[i] == u'\t'))
        ++i;
    // "::1 localhost" passes; "::1" alone and "::1 # x" do not, as no name follows the address.
    // What the name consists of is not looked at.
    return i < line.size() && line[i] != u'#';
}

} // namespace

HostsPaths HostsPaths::in(const QString &folder)
{
    // With or without a closing slash the folder gives the same three paths, so two HostsPaths of
    // one folder compare equal.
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

QStringList readHostsEntries(QByteArrayView bytes)
{
    QStringList entries;
    qsizetype start = 0;
    const qsizetype size = bytes.size();
    while (start < size) {
        qsizetype end = start;
        while (end < size && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        const QByteArrayView line = bytes.sliced(start, end - start);
        if (!line.isEmpty() && line[0] != '#')
            entries.append(cleanEntry(line));
        start = end + 1;
        // The LF of a CR LF is stepped over here so that the pair counts as one line end. At the
        // end of the bytes `start` may be size + 1, which the loop condition allows for.
        if (end < size && bytes[end] == '\r' && start < size && bytes[start] == '\n')
            ++start;
    }
    return entries;
}

// The lines go out unchecked and uncleaned: a line end inside one would begin another line in the
// file. No lines give no bytes.
QByteArray hostsFileBytes(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes.append(line.toUtf8());
        bytes.append("\r\n", 2);
    }
    return bytes;
}

bool isHostsAddressField(QStringView field)
{
    // In "fe80::1%lo0" the "%" is at 7, which leaves "fe80::1" as the address and "lo0" as the
    // zone. Either part empty refuses the field, and so does a second "%", since it is no zone
    // character.
    const qsizetype zone = field.indexOf(u'%');
    const QStringView address = zone < 0 ? field : field.first(zone);
    if (address.isEmpty() || !std::all_of(address.begin(), address.end(), isAddressCharacter))
        return false;
    if (zone < 0)
        return true;
    const QStringView scope = field.sliced(zone + 1);
    return !scope.isEmpty() && std::all_of(scope.begin(), scope.end(), isZoneCharacter);
}

// An empty text has no faulty line and passes.
HostsTextCheck checkHostsText(QByteArrayView bytes)
{
    if (bytes.size() > MaxHostsFileBytes)
        return {HostsTextFault::TooLarge, 0};

    qsizetype start = 0;
    qsizetype number = 0;
    while (start < bytes.size()) {
        ++number;
        const qsizetype newline = bytes.indexOf('\n', start);
        // Even a good entry is refused without its LF, because a line cut short can still read as
        // a whole one.
        if (newline < 0)
            return {HostsTextFault::UnendedLine, number};
        qsizetype end = newline;
        // Just one CR is taken off; a second one before it stays in the line and is refused as a
        // control character.
        if (end > start && bytes[end - 1] == '\r')
            --end;
        const QByteArrayView raw = bytes.sliced(start, end - start);
        start = newline + 1;

        // Single bytes can be tested before decoding, since UTF-8 uses no byte below 0x80 inside a
        // longer sequence.
        for (char c : raw) {
            if (isControl(static_cast<unsigned char>(c)))
                return {HostsTextFault::ControlCharacter, number};
        }
        // Stateless makes a sequence broken off at the line's end an error instead of a remainder
        // kept for more input. The decoding happens on conversion to QString, so hasError() has to
        // be asked after it.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString line = decoder(raw);
        if (decoder.hasError())
            return {HostsTextFault::NotUtf8, number};
        if (!isHostsLine(line))
            return {HostsTextFault::NotAnEntry, number};
    }
    return {};
}
