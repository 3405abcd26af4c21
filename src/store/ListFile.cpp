#include "store/ListFile.h"

#include "store/FileUtil.h"
#include "core/FileLock.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <limits>
#include <optional>

namespace {

const QByteArray LineEnd = QByteArrayLiteral("\r\n");
constexpr qint64 ReadChunk = 64 * 1024;
constexpr qsizetype Unbounded = std::numeric_limits<qsizetype>::max();

// One entry from the bytes of its line, cut to `maxLength` characters (never
// between the two halves of a surrogate pair).
QString entryText(const QByteArray &bytes, qsizetype maxLength)
{
    QString text = QString::fromUtf8(bytes);
    if (maxLength >= 0 && text.size() > maxLength) {
        qsizetype cut = maxLength;
        if (cut > 0 && text.at(cut - 1).isHighSurrogate())
            --cut;
        text.truncate(cut);
        // The list keeps the entry for its lifetime: not the room of the whole line.
        text.squeeze();
    }
    return text;
}

// Reads the entries of a present file, at most `limit` of them, chunk by
// chunk so that the part of the file after the last entry taken is never
// read. CR or CR LF ends an entry, a lone LF does not; a last line without
// its end is an entry. Each line is decoded on its own, which gives the same
// text as decoding the whole file: CR is one byte in UTF-8 and never part of
// a longer sequence. nullopt when the file cannot be read. The caller holds
// the lock.
std::optional<QStringList> readEntries(const QString &path, qsizetype limit, qsizetype maxLength)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QStringList entries;
    // Enough bytes for maxLength characters whatever the sequences are; the
    // rest of a longer line is passed over, not kept.
    const qsizetype byteCap = maxLength < 0 ? Unbounded : maxLength * 4 + 8;
    QByteArray line;
    bool lineStarted = false;
    bool afterCr = false; // the last chunk ended with CR: an LF next is part of that line end
    QByteArray chunk(ReadChunk, Qt::Uninitialized);
    while (entries.size() < limit) {
        const qint64 got = file.read(chunk.data(), ReadChunk);
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        const char *at = chunk.constData();
        const char *const end = at + got;
        if (afterCr && *at == '\n')
            ++at;
        afterCr = false;
        while (at < end && entries.size() < limit) {
            const auto *cr = static_cast<const char *>(std::memchr(at, '\r', size_t(end - at)));
            const char *stop = cr ? cr : end;
            if (stop > at) {
                lineStarted = true;
                const qsizetype room = byteCap - line.size();
                if (room > 0)
                    line.append(at, std::min<qsizetype>(room, stop - at));
            }
            if (!cr)
                break;
            entries.append(entryText(line, maxLength));
            line.clear();
            lineStarted = false;
            at = cr + 1;
            if (at == end)
                afterCr = true;
            else if (*at == '\n')
                ++at;
        }
    }
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    if (lineStarted && entries.size() < limit)
        entries.append(entryText(line, maxLength));
    return entries;
}

QByteArray encodeLines(const QStringList &entries)
{
    QByteArray bytes;
    qsizetype size = 0;
    for (const QString &entry : entries)
        size += entry.size() + LineEnd.size();
    bytes.reserve(size);
    for (const QString &entry : entries) {
        bytes.append(entry.toUtf8());
        bytes.append(LineEnd);
    }
    return bytes;
}

// True unless the file's last line lacks its end (CR, or CR LF; a lone LF
// belongs to the entry). An empty file has no line to end.
bool lastLineEnded(const QString &path, qint64 size)
{
    if (size <= 0)
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(size - std::min<qint64>(size, 2)))
        return true; // nothing to go on; the line is written as it is
    const QByteArray tail = file.read(2);
    if (tail.endsWith('\r'))
        return true;
    return tail == LineEnd;
}

} // namespace

std::optional<QStringList> loadListEntries(const QString &path, qsizetype limit, qsizetype maxLength)
{
    if (fileIsPresent(path)) {
        // A list with no room takes nothing: the file is not even opened.
        if (limit <= 0)
            return QStringList();
        const FileLock lock(path, FileLock::Mode::Shared, false);
        return readEntries(path, limit, maxLength);
    }
    // Something that is not a normal file (a folder, a hidden file) is
    // neither read nor replaced.
    if (QFileInfo::exists(path))
        return std::nullopt;

    const FileLock lock(path, FileLock::Mode::Exclusive);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        // Another instance may have made it in the meantime; the list stays
        // as it was, as for any missing file.
        if (fileIsPresent(path))
            return QStringList();
        return std::nullopt;
    }
    const bool written = file.write(LineEnd) == LineEnd.size() && file.flush();
    file.close();
    if (!written) {
        QFile::remove(path);
        return std::nullopt;
    }
    return QStringList();
}

QStringList readListLines(const QString &path)
{
    if (!fileIsPresent(path))
        return {};
    const FileLock lock(path, FileLock::Mode::Shared, false);
    return readEntries(path, Unbounded, -1).value_or(QStringList());
}

bool appendListLine(const QString &path, const QString &text)
{
    QByteArray line = text.toUtf8() + LineEnd;

    const FileLock lock(path, FileLock::Mode::Exclusive);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    const qint64 before = file.size();
    if (!lastLineEnded(path, before))
        line.prepend(LineEnd);
    if (file.write(line) != line.size()) {
        // Never leave a cut line for the next reader.
        file.resize(before);
        return false;
    }
    return true;
}

bool saveListFile(const QString &path, const QStringList &entries)
{
    const QByteArray bytes = encodeLines(entries);
    const FileLock lock(path, FileLock::Mode::Exclusive);
    return replaceFileWhole(path, bytes);
}

bool updateListFile(const QString &path, const std::function<QStringList(QStringList)> &change)
{
    if (!fileIsPresent(path))
        return false;
    const FileLock lock(path, FileLock::Mode::Exclusive);
    const auto entries = readEntries(path, Unbounded, -1);
    if (!entries)
        return false;
    return replaceFileWhole(path, encodeLines(change(*entries)));
}
