// The hosts-file reader over any file content.

#include "FuzzTarget.h"

#include "store/HostsText.h"

#include <QByteArrayView>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList entries = readHostsEntries(bytes);
    // No entry holds a line end, and reading twice gives the same list.
    for (const QString &entry : entries)
        fuzzCheck(!entry.contains(QLatin1Char('\n')) && !entry.contains(QLatin1Char('\r')));
    fuzzCheck(readHostsEntries(bytes) == entries);
    return 0;
}
