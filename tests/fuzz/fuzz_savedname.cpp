// The saved-source file-name maker over any page title (the input as UTF-8,
// invalid sequences included).

#include "FuzzTarget.h"

#include "pagetools/SourceFileName.h"

#include <QString>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString title = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString name = SourceFileName::forTitle(title);
    const QByteArray bytes = name.toUtf8();
    // One name, no folder, within the limit, framed, valid text.
    fuzzCheck(bytes.size() <= SourceFileName::LongestName);
    fuzzCheck(name.startsWith(QLatin1Char('(')) && name.endsWith(QLatin1String(").html")));
    fuzzCheck(!name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')));
    fuzzCheck(!name.contains(QChar(0)));
    fuzzCheck(QString::fromUtf8(bytes) == name);
    return 0;
}
