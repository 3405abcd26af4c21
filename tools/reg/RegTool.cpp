/*
 * Runs one registry command from a list of arguments and returns its exit code. run() sorts the
 * arguments into an Options, checks them against a table of commands, and only then calls the
 * chosen handler, so a malformed command line never opens the store. Handlers get the store
 * through registry() or registryWithKey(), which open it on first use and share it in m_registry.
 * Both report their own failure, so a handler that gets null just returns 1. Handlers end through
 * done(), notFound() or fail(), except query, which prints its result lines and returns 0.
 */
#include "RegTool.h"

#include "RegFile.h"
#include "core/RegText.h"
#include "core/RegistryStore.h"
#include "store/RegistryAccess.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <optional>

namespace {

const QString NotFoundText =
    QStringLiteral("ERROR: The system was unable to find the specified registry key or value.");
const QString SuccessText = QStringLiteral("The operation completed successfully.");
// A word missing from this list is treated as a positional argument, not as a bad switch. "f" and
// "y" have no branch in run(): they are recorded and checked against the command's allowed list,
// but change nothing.
const QStringList KnownSwitches{"v", "ve", "va", "t", "d", "s", "f", "y"};

// Turns a stored type number into the name shown by query. An unlisted number is still shown, so 9
// gives REG_UNKNOWN(9).
QString typeName(int type)
{
    switch (type) {
    case 0: return QStringLiteral("REG_NONE");
    case REG_SZ: return QStringLiteral("REG_SZ");
    case REG_EXPAND_SZ: return QStringLiteral("REG_EXPAND_SZ");
    case REG_BINARY: return QStringLiteral("REG_BINARY");
    case REG_DWORD: return QStringLiteral("REG_DWORD");
    case 5: return QStringLiteral("REG_DWORD_BIG_ENDIAN");
    case 6: return QStringLiteral("REG_LINK");
    case REG_MULTI_SZ: return QStringLiteral("REG_MULTI_SZ");
    case 11: return QStringLiteral("REG_QWORD");
    default: return QStringLiteral("REG_UNKNOWN(%1)").arg(type);
    }
}

// The path is empty for a hive's root, which is then shown without a trailing backslash.
QString fullKeyName(quint32 hive, const QString &path)
{
    const QString name = RegistryAccess::hiveName(hive);
    return path.isEmpty() ? name : name + QLatin1Char('\\') + path;
}

// Stored text may carry a terminating NUL; the text is cut at the first one, so the bytes of "abc"
// plus NUL give "abc". Without a NUL the whole array is used.
QString textUpToNul(const QByteArray &data)
{
    const qsizetype nul = data.indexOf('\0');
    return QString::fromUtf8(nul < 0 ? data : data.left(nul));
}

// The data column of a query line.
QString displayData(const RegistryValue &value)
{
    switch (value.type) {
    case REG_SZ:
    case REG_EXPAND_SZ:
        return textUpToNul(value.data);
    case REG_DWORD:
        // The size check guards the four-byte read. Bytes 0A 00 00 00 print as 0xa; data of
        // another length falls through to the plain hex dump at the end.
        if (value.data.size() == 4)
            return QStringLiteral("0x") + QString::number(qFromLittleEndian<quint32>(value.data.constData()), 16);
        break;
    case REG_MULTI_SZ: {
        QByteArray list = value.data;
        // The list ends at the first pair of NULs, and the length 2 is explicit because a C string
        // would end at once. Bytes a, NUL, b, NUL, NUL are cut at index 3 and print as a\0b, with
        // a visible backslash and zero between the texts.
        const qsizetype end = list.indexOf(QByteArrayView("\0\0", 2));
        if (end >= 0)
            list.truncate(end);
        // Removes a single terminator left when the data had no double NUL; otherwise split would
        // yield an extra empty text at the end.
        while (list.endsWith('\0'))
            list.chop(1);
        return list.isEmpty() ? QString() : QString::fromUtf8(list).split(QChar(0)).join(QLatin1String("\\0"));
    }
    default:
        break;
    }
    // Reached by binary data, types without a case of their own, and REG_DWORD data that is not
    // four bytes long.
    return QString::fromLatin1(value.data.toHex().toUpper());
}

QString valueLine(const RegistryValue &value)
{
    const QString name = value.name.isEmpty() ? QStringLiteral("(Default)") : value.name;
    // The three texts go to a single arg() call, which replaces all markers in one pass. With
    // chained calls, a value name containing "%2" would itself be filled in.
    return QStringLiteral("    %1    %2    %3").arg(name, typeName(value.type), displayData(value));
}

// REG_DWORD data as the user may type it: decimal, or hex after "0x".
std::optional<qint32> dwordData(const QString &text)
{
    bool ok = false;
    qint64 number = 0;
    // Ten characters are "0x" plus eight digits, the most that fit in 32 bits. Longer text leaves
    // ok false and is refused below, as is a bare "0x".
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        number = text.size() <= 10 ? qint64(text.mid(2).toUInt(&ok, 16)) : 0;
    else
        number = text.toLongLong(&ok, 10);
    // Accepts both the signed and the unsigned reading of 32 bits, from -2147483648 to 4294967295.
    if (!ok || number < INT32_MIN || number > qint64(UINT32_MAX))
        return std::nullopt;
    // Keeps the bit pattern and changes only the reading: 4294967295 becomes -1, and both are
    // stored as FF FF FF FF.
    return qint32(quint32(number & 0xffffffff));
}

// Deletes subkeys before the key itself, depth first, and stops at the first failure. The path
// must not be empty, since subkey paths are built as path, backslash, name; both outside callers
// refuse a hive's root first.
bool deleteTree(RegistryStore &store, quint32 hive, const QString &path)
{
    for (const QString &sub : store.subKeys(hive, path)) {
        if (!deleteTree(store, hive, path + QLatin1Char('\\') + sub))
            return false;
    }
    return store.deleteKey(hive, path);
}

} // namespace

// The parsed command line. Handlers may rely on what run() checked beforehand: the number of
// positionals, the switches allowed, and, except for import, a key that parses.
struct RegTool::Options
{
    QString command;
    QStringList positional;
    // Unset means that neither /v nor /ve was given; set but empty means the key's default value.
    // Test the optional itself, not the text.
    std::optional<QString> valueName;
    bool allValues = false;
    std::optional<QString> type;
    std::optional<QString> data;
    QString separator = QStringLiteral("\\0");
    QStringList switches; // as given, lower case, to check what a command allows

    // With no positional this parses an empty string instead of failing on the index. Handlers
    // dereference the result without a test because run() has already refused a key that does not
    // parse.
    std::optional<RegKeyName> key() const { return parseKeyName(positional.value(0)); }
};

RegTool::RegTool(const QString &storeFile, QTextStream &out, QTextStream &err)
    : m_storeFile(storeFile)
    , m_out(out)
    , m_err(err)
{
}

// Defined here because the header only forward-declares RegistryAccess, and the unique_ptr needs
// the complete type to destroy it.
RegTool::~RegTool() = default;

int RegTool::run(const QStringList &arguments)
{
    if (arguments.isEmpty() || arguments.first() == QLatin1String("/?") || arguments.first() == QLatin1String("-?")
        || arguments.first() == QLatin1String("--help"))
        return usage();

    Options options;
    options.command = arguments.first().toLower();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        // Only a known switch name counts as a switch, so that an absolute
        // file path such as /tmp/x.reg stays an argument.
        const QString name = argument.mid(1).toLower();
        const bool isSwitch = (argument.startsWith(u'/') || argument.startsWith(u'-')) && KnownSwitches.contains(name);
        if (!isSwitch) {
            options.positional.append(argument);
            continue;
        }
        // Names are compared without their prefix and in lower case, so /v and -V count as the
        // same switch.
        if (options.switches.contains(name))
            return fail(QStringLiteral("ERROR: Invalid syntax. The switch %1 is given twice.").arg(argument));
        options.switches.append(name);
        const bool takesArgument = name == u"v" || name == u"t" || name == u"d" || name == u"s";
        if (takesArgument && i + 1 >= arguments.size())
            return fail(QStringLiteral("ERROR: Invalid syntax. The switch %1 needs a value.").arg(argument));
        // The next argument is taken as it stands, even if it looks like a switch: "/v /d" names a
        // value "/d". The bounds check above makes the increment valid.
        if (name == u"v")
            options.valueName = arguments[++i];
        else if (name == u"ve")
            options.valueName = QString();
        else if (name == u"va")
            options.allValues = true;
        else if (name == u"t")
            options.type = arguments[++i];
        else if (name == u"d")
            options.data = arguments[++i];
        else if (name == u"s")
            options.separator = arguments[++i];
    }

    // One row per operation: its exact number of positionals, the switches it accepts and the
    // member that runs it. A new switch must be added both to KnownSwitches and to the rows that
    // allow it.
    struct Command
    {
        const char *name;
        int positional;
        QStringList allowed;
        int (RegTool::*handler)(const Options &);
    };
    const Command commands[] = {
        {"query", 1, {"v", "ve"}, &RegTool::query},
        {"add", 1, {"v", "ve", "t", "d", "s", "f"}, &RegTool::add},
        {"delete", 1, {"v", "ve", "va", "f"}, &RegTool::remove},
        {"export", 2, {"y"}, &RegTool::exportKey},
        {"import", 1, {}, &RegTool::importFile},
    };
    for (const Command &command : commands) {
        if (options.command != QLatin1String(command.name))
            continue;
        if (options.positional.size() != command.positional)
            return fail(QStringLiteral("ERROR: Invalid syntax. Type \"brindlemar-reg /?\" for usage."));
        for (const QString &given : std::as_const(options.switches)) {
            if (!command.allowed.contains(given))
                return fail(QStringLiteral("ERROR: Invalid syntax. /%1 does not apply to %2.").arg(given, options.command));
        }
        // Adds up three booleans. The list of switches is consulted because /v and /ve both write
        // valueName, which alone cannot show that both were given.
        if (options.switches.contains(QStringLiteral("v")) + options.switches.contains(QStringLiteral("ve"))
                + options.allValues > 1)
            return fail(QStringLiteral("ERROR: Invalid syntax. Give only one of /v, /ve and /va."));
        // The one positional of import is a file path, so it must not be parsed as a key.
        if (command.handler != &RegTool::importFile && !options.key())
            return fail(QStringLiteral("ERROR: Invalid key name."));
        return (this->*command.handler)(options);
    }
    return fail(QStringLiteral("ERROR: Invalid syntax. Unknown operation \"%1\".").arg(arguments.first()));
}

int RegTool::query(const Options &options)
{
    const RegKeyName key = *options.key();
    RegistryAccess *reg = registryWithKey(key);
    if (!reg)
        return 1;
    // Lookups use the path as typed, while the printed lines use the path the store returns.
    const auto path = reg->store().storedPath(key.hive, key.path);
    if (!path)
        return notFound();

    if (options.valueName) {
        const auto value = reg->store().value(key.hive, key.path, *options.valueName);
        if (!value)
            return notFound();
        m_out << fullKeyName(key.hive, *path) << '\n' << valueLine(*value) << '\n';
        return 0;
    }
    m_out << fullKeyName(key.hive, *path) << '\n';
    for (const RegistryValue &value : reg->store().values(key.hive, key.path))
        m_out << valueLine(value) << '\n';
    const QStringList subKeys = reg->store().subKeys(key.hive, key.path);
    if (!subKeys.isEmpty())
        m_out << '\n';
    // Under a hive's root the path is empty, and the subkey's name then stands alone to avoid a
    // doubled backslash.
    for (const QString &sub : subKeys)
        m_out << fullKeyName(key.hive, path->isEmpty() ? sub : *path + QLatin1Char('\\') + sub) << '\n';
    return 0;
}

int RegTool::add(const Options &options)
{
    const RegKeyName key = *options.key();
    // Without /v or /ve only the key is created, so a type or data would have nothing to apply to.
    if (!options.valueName) {
        if (options.type || options.data)
            return fail(QStringLiteral("ERROR: Invalid syntax. /t and /d need /v or /ve."));
        RegistryAccess *reg = registry();
        if (!reg)
            return 1;
        if (!reg->store().createKey(key.hive, key.path))
            return fail(QStringLiteral("ERROR: The key could not be created."));
        return done();
    }

    const QString name = *options.valueName;
    const int type = RegistryAccess::typeCode(options.type.value_or(QStringLiteral("REG_SZ")));
    const QString data = options.data.value_or(QString());
    // What to hand saveValue, or the bytes to store as they are where
    // saveValue's own reading of the data would change it.
    QVariant saveData = data;
    std::optional<QByteArray> rawBytes;
    switch (type) {
    case REG_SZ:
    case REG_EXPAND_SZ:
        break;
    case REG_DWORD: {
        const auto number = dwordData(data);
        if (!number)
            return fail(QStringLiteral("ERROR: Invalid syntax. REG_DWORD data must be a 32-bit number, "
                                       "in decimal or after 0x in hex."));
        // saveValue keeps only the first eight characters of the number's text.
        saveData = *number;
        // 12345678 has eight characters and goes through saveValue, and so does 4294967295, which
        // is "-1" by now. 123456789 has nine, so it is written directly as the bytes 15 CD 5B 07.
        if (QString::number(*number).size() > 8) {
            rawBytes = QByteArray(4, '\0');
            qToLittleEndian<qint32>(*number, rawBytes->data());
        }
        break;
    }
    case REG_BINARY: {
        const QByteArray bytes = QByteArray::fromHex(data.toLatin1());
        // fromHex skips characters that are not hex digits instead of reporting them, so the bytes
        // are turned back into text and compared with the input. "0A1BFF" survives the round trip;
        // "zz" gives no bytes and is refused.
        if (data.size() % 2 != 0 || bytes.toHex().toUpper() != data.toUpper().toLatin1())
            return fail(QStringLiteral("ERROR: Invalid syntax. REG_BINARY data must be pairs of hex digits."));
        // saveValue reads bytes as comma-separated hex and stores no empty list.
        QStringList pieces;
        for (char byte : bytes)
            pieces.append(QString::fromLatin1(QByteArray(1, byte).toHex()));
        saveData = pieces.join(u',');
        // Empty data is valid here and also results when /d is left out. The optional is then set
        // although its array is empty, which is what selects the direct write below.
        if (bytes.isEmpty())
            rawBytes = bytes;
        break;
    }
    case REG_MULTI_SZ:
        // Splitting on an empty separator would cut between all characters.
        if (options.separator.isEmpty())
            return fail(QStringLiteral("ERROR: Invalid syntax. The separator after /s is empty."));
        // With the default separator, a backslash and a zero, the typed text a\0b becomes a, a
        // real NUL, b.
        saveData = data.split(options.separator).join(QChar(0));
        break;
    default:
        return fail(QStringLiteral("ERROR: Invalid syntax. Unsupported type \"%1\".").arg(*options.type));
    }

    RegistryAccess *reg = registry();
    if (!reg)
        return 1;
    // Tests whether raw bytes were chosen, not whether there are any.
    if (rawBytes)
        reg->store().setValue(key.hive, key.path, name, type, *rawBytes);
    else
        reg->saveValue(type, key.hive, key.path, name, saveData);
    // Success is judged by reading the value back: it must be there with the requested type.
    const auto written = reg->store().value(key.hive, key.path, name);
    if (!written || written->type != type)
        return fail(QStringLiteral("ERROR: The value could not be written."));
    return done();
}

int RegTool::remove(const Options &options)
{
    const RegKeyName key = *options.key();
    RegistryAccess *reg = registryWithKey(key);
    if (!reg)
        return 1;
    RegistryStore &store = reg->store();

    if (options.valueName) {
        if (!store.value(key.hive, key.path, *options.valueName))
            return notFound();
        reg->deleteValue(key.hive, key.path, *options.valueName);
        if (store.value(key.hive, key.path, *options.valueName))
            return fail(QStringLiteral("ERROR: The value could not be deleted."));
        return done();
    }
    if (options.allValues) {
        // values() is called once, before the first deletion, so the loop walks a fixed list; the
        // second call below checks what is left.
        for (const RegistryValue &value : store.values(key.hive, key.path))
            reg->deleteValue(key.hive, key.path, value.name);
        if (!store.values(key.hive, key.path).isEmpty())
            return fail(QStringLiteral("ERROR: The values could not be deleted."));
        return done();
    }
    // Refused only for deleting the key as a whole; /v, /ve and /va also work on a hive's root.
    if (key.path.isEmpty())
        return fail(QStringLiteral("ERROR: Invalid key name. A hive's root cannot be deleted."));
    if (!deleteTree(store, key.hive, key.path))
        return fail(QStringLiteral("ERROR: The key could not be deleted."));
    return done();
}

int RegTool::exportKey(const Options &options)
{
    const RegKeyName key = *options.key();
    RegistryAccess *reg = registryWithKey(key);
    if (!reg)
        return 1;
    const QString file = options.positional.at(1);
    QString problem;
    if (!RegText::exportKey(reg->store(), key.hive, key.path, file, &problem))
        return fail(QStringLiteral("ERROR: ") + problem + QStringLiteral(" Nothing was exported."));
    return done();
}

int RegTool::importFile(const Options &options)
{
    const QString path = options.positional.at(0);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("ERROR: The file \"%1\" could not be opened.").arg(path));
    // The whole file is parsed before the store is opened, so a syntax error on its last line
    // still leaves the store untouched.
    const RegFileContent content = parseRegFile(file.readAll());
    if (!content.error.isEmpty())
        return fail(QStringLiteral("ERROR: \"%1\", line %2: %3. Nothing was imported.")
                        .arg(path)
                        .arg(content.errorLine)
                        .arg(content.error));
    // Uses registry() and not registryWithKey(), because an import may bring keys that do not
    // exist yet.
    RegistryAccess *reg = registry();
    if (!reg)
        return 1;

    // One transaction: killed or failing at any moment, the store holds all
    // of the file or none of it.
    RegistryStore &store = reg->store();
    const bool imported = store.transaction([&store, &content] {
        // Entries are applied in file order, which matters when a file deletes a key and then
        // creates it again. The first entry that fails ends the loop.
        for (const RegFileEntry &entry : content.entries) {
            const quint32 hive = entry.key.hive;
            const QString &keyPath = entry.key.path;
            bool ok = true;
            switch (entry.kind) {
            case RegFileEntry::CreateKey:
                ok = store.createKey(hive, keyPath);
                break;
            case RegFileEntry::DeleteKey:
                // Deleting a key that is not there leaves nothing to do.
                if (store.keyExists(hive, keyPath))
                    ok = !keyPath.isEmpty() && deleteTree(store, hive, keyPath);
                break;
            case RegFileEntry::SetValue:
                ok = store.setValue(hive, keyPath, entry.name, entry.type, entry.data);
                break;
            case RegFileEntry::deleteValue:
                ok = store.deleteValue(hive, keyPath, entry.name);
                break;
            }
            if (!ok)
                return false;
        }
        return true;
    });
    if (!imported)
        return fail(QStringLiteral("ERROR: \"%1\" could not be written to the store. Nothing was imported.").arg(path));
    return done();
}

int RegTool::usage()
{
    m_out << "brindlemar-reg OPERATION [ARGUMENTS]\n"
             "\n"
             "  query  KEY [/v NAME | /ve]\n"
             "  add    KEY [/v NAME | /ve] [/t TYPE] [/d DATA] [/s SEPARATOR] [/f]\n"
             "  delete KEY [/v NAME | /ve | /va] [/f]\n"
             "  export KEY FILE [/y]\n"
             "  import FILE\n"
             "\n"
             "KEY is HKLM, HKCU, HKU or HKCR (or the full hive name) followed by \\ and the key path.\n"
             "TYPE is REG_SZ (the default), REG_EXPAND_SZ, REG_MULTI_SZ, REG_DWORD or REG_BINARY.\n"
             "REG_DWORD data is decimal or 0x hex; REG_BINARY data is hex digits (0A1BFF);\n"
             "REG_MULTI_SZ texts are separated by \\0 unless /s names another separator.\n"
             "FILE is a \".reg\" text file. Nothing is ever asked; /f and /y are accepted.\n"
             "The store is $BRINDLEMAR_REGISTRY, else ~/.config/brindlemar/registry.sqlite3.\n";
    return 0;
}

// Returns the exit code so that a handler can report and leave in one statement. registry() uses
// it only for the message and signals failure by returning null.
int RegTool::fail(const QString &message)
{
    m_err << message << '\n';
    return 1;
}

int RegTool::notFound()
{
    return fail(NotFoundText);
}

int RegTool::done()
{
    m_out << SuccessText << '\n';
    return 0;
}

RegistryAccess *RegTool::registry()
{
    if (!m_registry) {
        m_registry = std::make_unique<RegistryAccess>(m_storeFile);
        if (!m_registry->store().isOpen()) {
            // Dropping the unopened store keeps the rule that a non-null m_registry is open, which
            // is all that later calls test.
            m_registry.reset();
            fail(QStringLiteral("ERROR: The registry store \"%1\" cannot be opened.").arg(m_storeFile));
            return nullptr;
        }
    }
    return m_registry.get();
}

RegistryAccess *RegTool::registryWithKey(const RegKeyName &key)
{
    // Reading or deleting never creates the store: without a file there is
    // nothing to find.
    if (!QFileInfo::exists(m_storeFile)) {
        notFound();
        return nullptr;
    }
    RegistryAccess *reg = registry();
    // registry() has already reported when it returns null, so the missing-key message is printed
    // only for a store that did open.
    if (reg && !reg->store().keyExists(key.hive, key.path)) {
        notFound();
        return nullptr;
    }
    return reg;
}
