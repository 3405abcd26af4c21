/*
 * Turns registry values into text and text into registry bytes, on top of a RegistryStore that
 * holds the keys. Saving runs the data through dataText and encode before the store gets the
 * bytes; reading passes the stored type and bytes to render, while enumRegistryValues formats some
 * types its own way. When the store refuses to save or delete a value or to create a key,
 * m_refusedWrites goes up and the caller is not told, whereas key deletion, export and flush
 * report through their return value.
 */
#include "store/RegistryAccess.h"

#include "core/RegText.h"
#include "core/RegistryStore.h"
#include "store/NumberText.h"

#include <QFile>
#include <QRegularExpression>
#include <QtEndian>

namespace {

const QLatin1String CrLf("\r\n");

struct HiveEntry
{
    quint32 number;
    const char *name;
};
constexpr HiveEntry HiveTable[] = {
    {HKEY_CLASSES_ROOT, "HKEY_CLASSES_ROOT"},   {HKEY_CURRENT_USER, "HKEY_CURRENT_USER"},
    {HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE"}, {HKEY_USERS, "HKEY_USERS"},
    {HKEY_PERFORMANCE_DATA, "HKEY_PERFORMANCE_DATA"},
};

struct TypeEntry
{
    const char *name;
    int code;
};
// Searched by name only: two names share the code REG_DWORD, so a code does not lead back to a
// single name.
constexpr TypeEntry TypeTable[] = {
    {"REG_SZ", REG_SZ},       {"REG_EXPAND_SZ", REG_EXPAND_SZ}, {"REG_BINARY", REG_BINARY},
    {"REG_DWORD", REG_DWORD}, {"REG_DWORD_HEX", REG_DWORD},     {"REG_MULTI_SZ", REG_MULTI_SZ},
};

// Data reaches saveValue as a number or a text and is written from its text
// form. A truth value counts as the number 1 or 0 rather than as a word that
// no numeric type could store.
QString dataText(const QVariant &data)
{
    if (data.typeId() == QMetaType::Bool)
        return data.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return data.toString();
}

// Reads hex digits in either case: "1F" gives 1 * 16 + 15 = 31. The caller passes at most two
// characters, which keeps the value within a byte.
std::optional<quint8> hexByte(QStringView piece)
{
    if (piece.isEmpty())
        return std::nullopt;
    int value = 0;
    for (QChar c : piece) {
        const int digit = QStringView(u"0123456789abcdef").indexOf(c.toLower());
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + digit;
    }
    return quint8(value);
}

// The bytes saveValue stores for the data, or nullopt when the data cannot
// be read for the type (or the type is not one it writes).
std::optional<QByteArray> encode(int rType, const QString &text)
{
    switch (rType) {
    case REG_SZ:
    case REG_EXPAND_SZ:
        // The closing NUL is stored with the text; textUpToNul cuts it off again on reading.
        return text.toUtf8() + '\0';
    case REG_MULTI_SZ:
        return text.toUtf8() + QByteArray(2, '\0');
    case REG_DWORD: {
        const auto number = NumberText::wholeNumber(QStringView(text).left(8), INT32_MIN, INT32_MAX);
        if (!number)
            return std::nullopt;
        QByteArray bytes(4, '\0');
        // Negative numbers are stored as two's complement, so -1 becomes FF FF FF FF and dword
        // reads it back as -1.
        qToLittleEndian<quint32>(quint32(*number), bytes.data());
        return bytes;
    }
    case REG_BINARY: {
        QByteArray bytes;
        // Only the last two characters of each piece count, so "0x1F,a" gives the bytes 1F 0A. An
        // empty piece refuses the whole text, and empty text is itself one empty piece.
        for (QStringView piece : QStringView(text).split(u',')) {
            const auto byte = hexByte(piece.right(2));
            if (!byte)
                return std::nullopt;
            bytes.append(char(*byte));
        }
        return bytes;
    }
    default:
        return std::nullopt;
    }
}

QString textUpToNul(const QByteArray &data)
{
    const qsizetype nul = data.indexOf('\0');
    return QString::fromUtf8(nul < 0 ? data : data.left(nul));
}

// The list ends at the first double NUL: "a", NUL, "b", NUL, NUL gives "a" and "b", and whatever
// follows is ignored.
QStringList multiTexts(const QByteArray &data)
{
    qsizetype end = data.indexOf(QByteArrayView("\0\0", 2));
    QByteArray list = end < 0 ? data : data.left(end);
    // Matters for data without a double NUL, where a single closing NUL would otherwise add an
    // empty last text.
    while (list.endsWith('\0'))
        list.chop(1);
    QStringList texts;
    // Splitting an empty array gives one empty piece, which would show up as a text that is not
    // there.
    if (list.isEmpty())
        return texts;
    for (const QByteArray &piece : list.split('\0'))
        texts.append(QString::fromUtf8(piece));
    return texts;
}

// Short data is filled up with zeros at the high end: the bytes 34 12 read as 0x1234, 4660, and no
// bytes read as 0. More than four bytes are not a number.
std::optional<qint32> dword(const QByteArray &data)
{
    if (data.size() > 4)
        return std::nullopt;
    QByteArray four = data;
    four.append(QByteArray(4 - data.size(), '\0'));
    return qFromLittleEndian<qint32>(four.constData());
}

QString hexBytes(const QByteArray &data, const char *separator)
{
    QStringList bytes;
    for (char byte : data)
        bytes.append(QStringLiteral("%1").arg(quint8(byte), 2, 16, QLatin1Char('0')).toUpper());
    return bytes.join(QLatin1String(separator));
}

// The text getValue gives for stored bytes of the type.
QString render(int type, const QByteArray &data)
{
    switch (type) {
    case REG_SZ:
    case REG_EXPAND_SZ:
        return textUpToNul(data);
    case REG_BINARY: {
        QString text;
        // Every byte is followed by a space, the last one too; hexBytes puts its separator only
        // between bytes.
        for (char byte : data)
            text += QStringLiteral("%1 ").arg(quint8(byte), 2, 16, QLatin1Char('0')).toUpper();
        return text;
    }
    case REG_DWORD: {
        const auto number = dword(data);
        return number ? QString::number(*number) : QString();
    }
    case REG_MULTI_SZ: {
        QString text;
        for (const QString &piece : multiTexts(data))
            text += piece + CrLf;
        return text;
    }
    // A type without a text form reads the same as an absent value; valueType tells the two apart.
    default:
        return QString();
    }
}

// %NAME% references replaced from the environment; unknown names stay as they stand.
QString expandEnvironment(const QString &text)
{
    // At least one character must stand between the percent signs, so "%%" is left alone.
    // Replacements are not searched again for further references.
    static const QRegularExpression reference(QStringLiteral("%([^%]+)%"));
    QString result;
    qsizetype last = 0;
    for (const auto &match : reference.globalMatch(text)) {
        result += QStringView(text).mid(last, match.capturedStart() - last).toString();
        const QByteArray name = match.captured(1).toLocal8Bit();
        result += qEnvironmentVariableIsSet(name.constData()) ? qEnvironmentVariable(name.constData())
                                                             : match.captured(0);
        last = match.capturedEnd();
    }
    return result + text.mid(last);
}

} // namespace

RegistryAccess::RegistryAccess(const QString &storeFile)
    : m_store(std::make_unique<RegistryStore>(storeFile))
{
}

// Defined here because the header only forward-declares RegistryStore, and unique_ptr needs the
// complete type to delete it.
RegistryAccess::~RegistryAccess() = default;

RegistryStore &RegistryAccess::store()
{
    return *m_store;
}

// The result is just the hive and path, not a handle, so there is nothing to close.
std::optional<RegistryAccess::OpenKey> RegistryAccess::openKey(quint32 hive, const QString &path)
{
    if (!m_store->keyExists(hive, path))
        return std::nullopt;
    return OpenKey{hive, path};
}

QString RegistryAccess::queryValueReg(const OpenKey &hKey, const QString &StringValueName)
{
    const auto value = m_store->value(hKey.hive, hKey.path, StringValueName);
    return value ? render(value->type, value->data) : QString();
}

QString RegistryAccess::getValue(quint32 RegHiveKeyVal, const QString &StringPath, const QString &StringValue)
{
    const auto key = openKey(RegHiveKeyVal, StringPath);
    return key ? queryValueReg(*key, StringValue) : QString();
}

void RegistryAccess::saveValue(int rType, quint32 RegHiveKeyVal, const QString &StringPath,
                            const QString &StringValue, const QVariant &VariableData)
{
    // The key path is created even when the data cannot be stored.
    const auto bytes = encode(rType, dataText(VariableData));
    // Data that encode rejects, such as "abc" for REG_DWORD, still creates the key, and it raises
    // the counter only if the store refuses that key.
    const bool written = bytes ? m_store->setValue(RegHiveKeyVal, StringPath, StringValue, rType, *bytes)
                               : m_store->createKey(RegHiveKeyVal, StringPath);
    if (!written)
        ++m_refusedWrites;
}

void RegistryAccess::deleteValue(quint32 RegHiveKeyVal, const QString &StringPath, const QString &StringValue)
{
    if (!m_store->deleteValue(RegHiveKeyVal, StringPath, StringValue))
        ++m_refusedWrites;
}

int RegistryAccess::valueType(quint32 RegHiveKeyVal, const QString &StringPath, const QString &StringValue)
{
    const auto value = m_store->value(RegHiveKeyVal, StringPath, StringValue);
    return value ? value->type : REG_NONE;
}

void RegistryAccess::writeOrDeleteValue(bool RegWR, int rType, quint32 RegHiveKeyVal, const QString &StringPath,
                              const QString &StringValue, const QVariant &VariableData)
{
    if (!RegWR) {
        deleteValue(RegHiveKeyVal, StringPath, StringValue);
        return;
    }
    getValue(RegHiveKeyVal, StringPath, StringValue);
    saveValue(rType, RegHiveKeyVal, StringPath, StringValue, VariableData);
}

void RegistryAccess::createKeyNull(quint32 RegHiveKeyVal, const QString &StringPath)
{
    if (!m_store->createKey(RegHiveKeyVal, StringPath))
        ++m_refusedWrites;
}

bool RegistryAccess::deleteKeyTree(quint32 hive, const QString &path)
{
    // The names are fetched once before any deletion, so the indexes stay valid while sub-keys
    // disappear.
    const QStringList subKeys = m_store->subKeys(hive, path);
    for (qsizetype i = subKeys.size() - 1; i >= 0; --i) {
        if (subKeys[i].startsWith(QLatin1String("Wow6432Node"), Qt::CaseInsensitive))
            continue;
        // Each sub-key is emptied depth first. A failure ends the whole walk, but what was deleted
        // before it stays deleted, and m_refusedWrites does not change.
        if (!deleteKeyTree(hive, path + QLatin1Char('\\') + subKeys[i]))
            return false;
    }
    return m_store->deleteKey(hive, path);
}

bool RegistryAccess::deleteKeyNt(quint32 RegHiveKeyVal, const QString &StringPath)
{
    // Without a path the recursion would empty the whole hive before
    // failing on its root.
    if (RegistryStore::components(StringPath).isEmpty())
        return false;
    return deleteKeyTree(RegHiveKeyVal, StringPath);
}

// The result of the deletion is ignored: if it stopped partway, the key keeps whatever was left in
// it.
void RegistryAccess::autoNullKey(quint32 RegHiveKeyVal, const QString &StringPath)
{
    deleteKeyNt(RegHiveKeyVal, StringPath);
    createKeyNull(RegHiveKeyVal, StringPath);
}

QStringList RegistryAccess::enumRegistryKeys(quint32 hKey, const QString &KeyName)
{
    return m_store->subKeys(hKey, KeyName);
}

QList<QPair<QString, QString>> RegistryAccess::enumRegistryValues(quint32 hKey, const QString &KeyName)
{
    QList<QPair<QString, QString>> entries;
    for (const RegistryValue &value : m_store->values(hKey, KeyName)) {
        QString text;
        // These three types differ from what getValue gives: references are expanded, and
        // separators stand only between items. A type that render does not know still gets an
        // entry, with empty text.
        switch (value.type) {
        case REG_EXPAND_SZ:
            text = expandEnvironment(textUpToNul(value.data));
            break;
        case REG_BINARY:
            text = hexBytes(value.data, " ");
            break;
        case REG_MULTI_SZ:
            text = multiTexts(value.data).join(QLatin1String(" , "));
            break;
        default:
            text = render(value.type, value.data);
        }
        entries.append({value.name, text});
    }
    return entries;
}

bool RegistryAccess::exportRegKey(quint32 KeyRoot, const QString &StringPath, const QString &sFileName)
{
    return RegText::exportKey(*m_store, KeyRoot, StringPath, sFileName);
}

int RegistryAccess::flushToDisk(quint32 hKey)
{
    // An unknown hive gives 1 without flushing. The hive is only checked; flush takes no hive.
    return RegistryStore::isKnownHive(hKey) && m_store->flush() ? 0 : 1;
}

quint32 RegistryAccess::hiveNumber(const QString &name)
{
    for (const HiveEntry &entry : HiveTable) {
        if (name.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return entry.number;
    }
    // No hive number is 0, so callers can take 0 as "not found".
    return 0;
}

QString RegistryAccess::hiveName(quint32 hive)
{
    for (const HiveEntry &entry : HiveTable) {
        if (entry.number == hive)
            return QLatin1String(entry.name);
    }
    return QString();
}

int RegistryAccess::typeCode(const QString &name)
{
    for (const TypeEntry &entry : TypeTable) {
        if (name.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return entry.code;
    }
    // The same number as REG_NONE, which has no entry in the table.
    return 0;
}
