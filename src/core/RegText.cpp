/*
 * Writes registry keys and values as ".reg" text and reads such text back piece by piece. On the
 * way in, decodeFile gives the text, formatOf reads the header line and valueData parses what
 * follows a name; splitting the text into lines is left to the caller. On the way out, exportKey
 * walks the store, lets valueLine write the values and encodes the collected text at the end.
 * valueLine and valueData have to stay mirror images, with the Format choosing the encoding of
 * text data on both sides.
 */
#include "core/RegText.h"

#include "core/Windows1252.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QtEndian>

namespace RegText {

namespace {

constexpr int TextType = 1, ExpandTextType = 2, BinaryType = 3, DwordType = 4, MultiTextType = 7;

const QLatin1String CrLf("\r\n");

struct HiveEntry
{
    quint32 number;
    const char *name;
};
constexpr HiveEntry Hives[] = {
    {0x80000000u, "HKEY_CLASSES_ROOT"}, {0x80000001u, "HKEY_CURRENT_USER"}, {0x80000002u, "HKEY_LOCAL_MACHINE"},
    {0x80000003u, "HKEY_USERS"},        {0x80000004u, "HKEY_PERFORMANCE_DATA"},
};

bool isTextType(int type)
{
    return type == TextType || type == ExpandTextType || type == MultiTextType;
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
    // Empty data is valid: "hex:" alone gives no bytes. Past this point an empty piece is an
    // error, so "01,,02" and a trailing comma are refused.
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

QString hexText(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size() * 3);
    static constexpr char Digits[] = "0123456789abcdef";
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (i > 0)
            text += QLatin1Char(',');
        // Through quint8, since a plain char may be signed and 0xff would then index the table
        // with a negative number.
        const auto byte = quint8(bytes[i]);
        text += QLatin1Char(Digits[byte >> 4]);
        text += QLatin1Char(Digits[byte & 15]);
    }
    return text;
}

// Stored text bytes (UTF-8) as the file's text data holds them, or nullopt
// when they are not UTF-8 and so would not come back the same.
std::optional<QByteArray> fileTextData(const QByteArray &stored, Format format)
{
    const QString text = QString::fromUtf8(stored);
    if (text.toUtf8() != stored)
        return std::nullopt;
    if (format == Format::Regedit4)
        return stored;
    // No byte-order mark is added: a stored "A" with its NUL, 41 00, becomes 41 00 00 00.
    return QByteArray(QStringEncoder(QStringEncoder::Utf16LE)(text));
}

bool isUtf8(QByteArrayView bytes)
{
    // Stateless makes a sequence cut off at the end count as an error instead of being kept for a
    // next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder does its work when its result is turned into a QString, so hasError() has to be
    // asked after this line.
    const QString text = decoder(bytes);
    return !decoder.hasError();
}

// A text of bytes: UTF-8 as this system writes it, or the Windows code page
// as the registry editor writes REGEDIT4 files.
QString eightBitText(QByteArrayView bytes)
{
    return isUtf8(bytes) ? QString::fromUtf8(bytes) : Windows1252::toUnicode(bytes);
}

QByteArray storedTextData(const QByteArray &fileData, Format format)
{
    if (format == Format::Regedit4)
        return eightBitText(fileData).toUtf8();
    return QString(QStringDecoder(QStringDecoder::Utf16LE)(fileData)).toUtf8();
}

bool hasLineBreak(const QString &text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

void setWhy(QString *why, const QString &text)
{
    if (why)
        *why = text;
}

} // namespace

std::optional<Format> formatOf(QStringView headerLine)
{
    if (headerLine == QLatin1String(Version5Header))
        return Format::Version5;
    if (headerLine == QLatin1String(Regedit4Header))
        return Format::Regedit4;
    return std::nullopt;
}

QString hiveName(quint32 hive)
{
    for (const HiveEntry &entry : Hives) {
        if (entry.number == hive)
            return QLatin1String(entry.name);
    }
    return QString();
}

QString decodeFile(const QByteArray &bytes)
{
    if (bytes.startsWith("\xff\xfe"))
        return QStringDecoder(QStringDecoder::Utf16LE)(bytes.sliced(2));
    if (bytes.startsWith("\xfe\xff"))
        return QStringDecoder(QStringDecoder::Utf16BE)(bytes.sliced(2));
    const QByteArrayView text = bytes.startsWith("\xef\xbb\xbf") ? bytes.sliced(3) : QByteArrayView(bytes);
    // Without a UTF-16 mark, any header: bytes that are not UTF-8 are the
    // Windows code page's (a file written by hand or by another tool), read
    // as such rather than lost to replacement characters.
    return eightBitText(text);
}

QByteArray encodeFile(const QString &text, Format format)
{
    if (format == Format::Regedit4)
        return text.toUtf8();
    return QByteArray("\xff\xfe", 2) + QByteArray(QStringEncoder(QStringEncoder::Utf16LE)(text));
}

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

QString quoted(const QString &text)
{
    QString escaped = text;
    // Backslashes are doubled first; the other way round, those added before quotes would be
    // doubled too. Between the outer quotes, a"b\c comes out as a\"b\\c.
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

// Tells the forms apart by their opening characters, so the text has to start right at the data,
// without leading blanks. A hex list continued over several lines must be joined beforehand, since
// a backslash left in it makes hexList fail.
std::optional<Data> valueData(QStringView text, Format format)
{
    Data data;
    if (text.startsWith(u'"')) {
        qsizetype at = 0;
        const auto content = quotedText(text, at);
        if (!content || !text.sliced(at).trimmed().isEmpty())
            return std::nullopt;
        data.type = TextType;
        // The stored text ends in a NUL that the quoted form leaves out; valueLine quotes only
        // data that has it.
        data.bytes = content->toUtf8() + '\0';
        return data;
    }
    if (text.startsWith(u"dword:", Qt::CaseInsensitive)) {
        const auto number = hexNumber(text.sliced(6).trimmed(), 8);
        if (!number)
            return std::nullopt;
        data.type = DwordType;
        data.bytes = QByteArray(4, '\0');
        // dword:00000010 is stored as 10 00 00 00, whatever the machine's own byte order.
        qToLittleEndian<quint32>(*number, data.bytes.data());
        return data;
    }
    if (!text.startsWith(u"hex", Qt::CaseInsensitive))
        return std::nullopt;
    QStringView rest = text.sliced(3);
    data.type = BinaryType;
    if (rest.startsWith(u'(')) {
        const qsizetype close = rest.indexOf(u')');
        const auto type = close > 0 ? hexNumber(rest.sliced(1, close - 1), 8) : std::nullopt;
        if (!type)
            return std::nullopt;
        // Types above 7fffffff turn negative in the int; valueLine casts back to quint32 and so
        // writes the same digits.
        data.type = int(*type);
        rest = rest.sliced(close + 1);
    }
    if (!rest.startsWith(u':'))
        return std::nullopt;
    const auto bytes = hexList(rest.sliced(1));
    if (!bytes)
        return std::nullopt;
    data.bytes = isTextType(data.type) ? storedTextData(*bytes, format) : *bytes;
    return data;
}

std::optional<QString> valueLine(const RegistryValue &value, Format format, QString *why)
{
    if (hasLineBreak(value.name)) {
        setWhy(why, QStringLiteral("its name holds a line break, which a \".reg\" file cannot hold"));
        return std::nullopt;
    }
    const QString name = value.name.isEmpty() ? QStringLiteral("@") : quoted(value.name);
    if (value.type == TextType) {
        const QString text = QString::fromUtf8(value.data.left(value.data.indexOf('\0')));
        // Quoted only when the data is exactly one UTF-8 text with a single NUL at its end. For 61
        // 00 62 00 the text is "a", which does not give all four bytes back, so the data goes out
        // as hex(1). Text with a line break goes there too, since a quoted text has to stay on one
        // line.
        if (value.data.endsWith('\0') && text.toUtf8() + '\0' == value.data && !hasLineBreak(text))
            return name + QLatin1Char('=') + quoted(text);
    }
    // A dword of another length, say 2 bytes, falls through to hex(4), which keeps its length.
    if (value.type == DwordType && value.data.size() == 4)
        return name + QStringLiteral("=dword:%1").arg(qFromLittleEndian<quint32>(value.data.constData()), 8, 16,
                                                        QLatin1Char('0'));
    QByteArray bytes = value.data;
    if (isTextType(value.type)) {
        const auto text = fileTextData(value.data, format);
        if (!text) {
            setWhy(why, QStringLiteral("its text is not valid UTF-8"));
            return std::nullopt;
        }
        bytes = *text;
    }
    // Type 7 gives hex(7), type 10 gives hex(a).
    const QString kind = value.type == BinaryType
        ? QStringLiteral("hex")
        : QStringLiteral("hex(%1)").arg(quint32(value.type), 0, 16);
    return name + QLatin1Char('=') + kind + QLatin1Char(':') + hexText(bytes);
}

bool exportKey(RegistryStore &store, quint32 hive, const QString &path, const QString &file, QString *problem)
{
    // The whole text is built in memory before the file is touched, so a key or value that cannot
    // be written ends the export with the former file still there.
    const QString hiveText = hiveName(hive);
    const auto root = store.storedPath(hive, path);
    if (hiveText.isEmpty() || !root) {
        setWhy(problem, QStringLiteral("The key is not in the store."));
        return false;
    }

    QString text = QLatin1String(Version5Header) + CrLf;
    QStringList pending{*root}; // a stack: the last entry is the next key
    while (!pending.isEmpty()) {
        const QString key = pending.takeLast();
        const QString fullName = key.isEmpty() ? hiveText : hiveText + QLatin1Char('\\') + key;
        if (hasLineBreak(key)) {
            setWhy(problem, QStringLiteral("The key \"%1\" cannot be exported: its name holds a line break, "
                                           "which a \".reg\" file cannot hold.")
                                .arg(fullName));
            return false;
        }
        text += CrLf + QLatin1Char('[') + fullName + QLatin1Char(']') + CrLf;
        for (const RegistryValue &value : store.values(hive, key)) {
            QString why;
            const auto line = valueLine(value, Format::Version5, &why);
            if (!line) {
                setWhy(problem, QStringLiteral("The value \"%1\" of \"%2\" cannot be exported: %3.")
                                    .arg(value.name.isEmpty() ? QStringLiteral("(Default)") : value.name,
                                         fullName, why));
                return false;
            }
            text += *line + CrLf;
        }
        const QStringList children = store.subKeys(hive, key);
        // Pushed last to first, so that the first child comes off the stack next: with children A
        // and B, A and all below it are written before B.
        for (qsizetype i = children.size() - 1; i >= 0; --i)
            pending.append(key.isEmpty() ? children[i] : key + QLatin1Char('\\') + children[i]);
    }

    // The former file goes first, as it always has; a file that cannot go
    // is not overwritten either.
    if (QFile::exists(file) && !QFile::remove(file)) {
        setWhy(problem, QStringLiteral("The file \"%1\" could not be replaced.").arg(file));
        return false;
    }
    // Left uncommitted by a failed step, QSaveFile drops its temporary file, so no half-written
    // file appears under the name.
    QSaveFile out(file);
    const QByteArray bytes = encodeFile(text, Format::Version5);
    // A failed flush of a small buffered file (a full disk) would still commit.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush()
        || !out.commit()) {
        setWhy(problem, QStringLiteral("The file \"%1\" could not be written.").arg(file));
        return false;
    }
    return true;
}

} // namespace RegText
