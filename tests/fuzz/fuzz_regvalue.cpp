// The registry value codecs: a value's ".reg" line read back, and the text
// saveValue stores rendered by getValue.
//
// Input: byte 0 picks the ".reg" format (bit 0) and the saveValue type
// (bits 1 to 3); bytes 1 to 4 are the value's type code, little-endian;
// byte 5 the length of the name; then the name (UTF-8) and the data bytes.

#include "FuzzTarget.h"

#include "core/RegText.h"
#include "store/RegistryAccess.h"

#include <QDir>
#include <QtEndian>

#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace {

RegistryAccess &scratchRegistry()
{
    static std::unique_ptr<RegistryAccess> registry = [] {
        const QString folder = QString::fromLocal8Bit(fuzzScratchBase()) + QStringLiteral("/brindlemar-fuzz-regvalue-%1").arg(getpid());
        QDir(folder).removeRecursively();
        static const QString scratch = folder;
        // Registered before the store exists, so it runs after the store is closed.
        std::atexit([] { QDir(scratch).removeRecursively(); });
        return std::make_unique<RegistryAccess>(folder + QStringLiteral("/registry.sqlite3"));
    }();
    return *registry;
}

void checkRegLine(const RegistryValue &value, RegText::Format format)
{
    const auto line = RegText::valueLine(value, format);
    if (!line)
        return; // refused: a ".reg" file cannot hold it
    fuzzCheck(!line->contains(QLatin1Char('\n')) && !line->contains(QLatin1Char('\r')));
    qsizetype at = 0;
    QString name;
    if (line->startsWith(QLatin1Char('@'))) {
        at = 1;
    } else {
        const auto quoted = RegText::quotedText(*line, at);
        fuzzCheck(quoted.has_value());
        name = *quoted;
    }
    fuzzCheck(name == value.name);
    fuzzCheck(at < line->size() && line->at(at) == QLatin1Char('='));
    const auto read = RegText::valueData(QStringView(*line).sliced(at + 1), format);
    fuzzCheck(read.has_value());
    fuzzCheck(read->type == value.type);
    fuzzCheck(read->bytes == value.data);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 6)
        return 0;
    const auto format = (data[0] & 1) ? RegText::Format::Regedit4 : RegText::Format::Version5;
    const int type = qFromLittleEndian<qint32>(data + 1);
    const size_t nameLength = std::min<size_t>(data[5], size - 6);
    const QByteArray nameBytes(reinterpret_cast<const char *>(data + 6), qsizetype(nameLength));
    const QByteArray bytes(reinterpret_cast<const char *>(data + 6 + nameLength), qsizetype(size - 6 - nameLength));
    // Names reach the store as text: what cannot be UTF-8 never becomes one.
    const QString name = QString::fromUtf8(nameBytes);

    checkRegLine(RegistryValue{name, type, bytes}, format);

    // saveValue turns the data into text and encodes it for the type;
    // getValue gives back the text for text types, up to the first NUL.
    static constexpr int SaveTypes[] = {REG_SZ, REG_EXPAND_SZ, REG_BINARY, REG_DWORD, REG_MULTI_SZ, 0, 11, 5};
    const int saveType = SaveTypes[(data[0] >> 1) & 7];
    const QString text = QString::fromUtf8(bytes);
    RegistryAccess &registry = scratchRegistry();
    const QString key = QStringLiteral("Fuzz");
    registry.deleteValue(HKEY_CURRENT_USER, key, QStringLiteral("v"));
    registry.saveValue(saveType, HKEY_CURRENT_USER, key, QStringLiteral("v"), text);
    const QString got = registry.getValue(HKEY_CURRENT_USER, key, QStringLiteral("v"));
    if (saveType == REG_SZ || saveType == REG_EXPAND_SZ)
        fuzzCheck(got == text.left(text.indexOf(QChar(0))));
    return 0;
}
