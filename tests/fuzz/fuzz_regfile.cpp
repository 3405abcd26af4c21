// The ".reg" reader over any file: it reads the file or refuses it with a
// line number, and each value it reads is written back so that it reads the
// same (or refused by the writer, for what a ".reg" line cannot hold).

#include "FuzzTarget.h"

#include "RegFile.h"
#include "core/RegText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const RegFileContent content = parseRegFile(bytes);
    if (!content.error.isEmpty()) {
        fuzzCheck(content.entries.isEmpty());
        fuzzCheck(content.errorLine >= 1);
        return 0;
    }
    const RegText::Format format = content.format;
    for (const RegFileEntry &entry : content.entries) {
        fuzzCheck(entry.key.hive >= 0x80000000u && entry.key.hive <= 0x80000004u);
        if (entry.kind != RegFileEntry::SetValue)
            continue;
        const auto line = RegText::valueLine(RegistryValue{entry.name, entry.type, entry.data}, format);
        if (!line)
            continue;
        qsizetype at = line->startsWith(QLatin1Char('@')) ? 1 : 0;
        if (at == 0)
            fuzzCheck(RegText::quotedText(*line, at).has_value());
        const auto read = RegText::valueData(QStringView(*line).sliced(at + 1), format);
        fuzzCheck(read && read->type == entry.type && read->bytes == entry.data);
    }
    return 0;
}
