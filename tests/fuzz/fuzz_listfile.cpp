// The list-file reader and writer over any file content.
//
// Input: byte 0 is how many entries the list has room for (0 to 255, or
// unbounded for 255), byte 1 the longest entry it takes (255: whole
// lines), the rest the file's bytes.

#include "FuzzTarget.h"

#include "store/ListFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cstdlib>
#include <limits>
#include <unistd.h>

namespace {

QString scratchFile()
{
    static const QString path = [] {
        const QString folder = QString::fromLocal8Bit(fuzzScratchBase()) + QStringLiteral("/brindlemar-fuzz-listfile-%1").arg(getpid());
        QDir().mkpath(folder);
        static const QString scratch = folder;
        std::atexit([] { QDir(scratch).removeRecursively(); });
        return folder + QStringLiteral("/History.ini");
    }();
    return path;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    fuzzCheck(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    fuzzCheck(file.write(bytes) == bytes.size());
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    fuzzCheck(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const qsizetype limit = data[0] == 255 ? std::numeric_limits<qsizetype>::max() : data[0];
    const qsizetype maxLength = data[1] == 255 ? -1 : data[1];
    const QByteArray content(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));
    const QString path = scratchFile();
    writeFile(path, content);

    const QStringList whole = readListLines(path);
    const auto taken = loadListEntries(path, limit, maxLength);
    fuzzCheck(taken.has_value());
    fuzzCheck(taken->size() == std::min<qsizetype>(limit, whole.size()));
    for (qsizetype i = 0; i < taken->size(); ++i) {
        const QString &entry = taken->at(i);
        fuzzCheck(maxLength < 0 || entry.size() <= maxLength);
        fuzzCheck(whole[i].startsWith(entry));
        fuzzCheck(maxLength < 0 || entry.size() >= std::min(whole[i].size(), maxLength - 1));
        fuzzCheck(!entry.contains(QLatin1Char('\r')));
    }
    // Reading never changes the file.
    fuzzCheck(readFile(path) == content);

    // An appended line is one more entry after all the others, whatever
    // the file ended with.
    fuzzCheck(appendListLine(path, QStringLiteral("appended")));
    const QStringList afterAppend = readListLines(path);
    fuzzCheck(afterAppend == whole + QStringList{QStringLiteral("appended")});
    fuzzCheck(readFile(path).startsWith(content));

    // What was read writes back to a file that reads the same.
    fuzzCheck(saveListFile(path, whole));
    fuzzCheck(readListLines(path) == whole);
    return 0;
}
