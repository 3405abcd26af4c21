#include "store/ListFileLines.h"

#include "store/FileUtil.h"
#include "core/FileLock.h"

#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace {

const QByteArray LineEnd = QByteArrayLiteral("\r\n");

ListFileMark markOf(QByteArrayView bytes)
{
    ListFileMark mark;
    mark.known = true;
    mark.size = bytes.size();
    mark.hash = qHashBits(bytes.data(), size_t(bytes.size()));
    if (bytes.isEmpty() || bytes.endsWith(LineEnd))
        mark.end = ListFileMark::End::Line;
    else if (bytes.endsWith('\r'))
        mark.end = ListFileMark::End::AfterCr;
    else
        mark.end = ListFileMark::End::InLine;
    return mark;
}

// The file's bytes; the caller holds the lock.
std::optional<QByteArray> readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

std::optional<ListFileRead> readLocked(const QString &path)
{
    const auto bytes = readBytes(path);
    if (!bytes)
        return std::nullopt;
    return ListFileRead {splitListLines(*bytes), markOf(*bytes)};
}

// Makes the missing file with its one empty line; the caller holds the
// exclusive lock. That line is the new file's own, not an entry the list
// lacks, so the mark covers it.
std::optional<ListFileRead> createLocked(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return std::nullopt;
    const bool written = file.write(LineEnd) == LineEnd.size() && file.flush();
    file.close();
    if (!written) {
        QFile::remove(path);
        return std::nullopt;
    }
    return ListFileRead {ListLines(), markOf(LineEnd)};
}

// The lines of `current` that were appended after what `mark` accounts
// for. When the file no longer starts with those bytes, someone replaced
// it: then every line it holds more often than `lines` does.
ListLines appendedSince(const QByteArray &current, const ListFileMark &mark, const ListLines &lines)
{
    if (mark.known && current.size() >= mark.size
        && qHashBits(current.constData(), size_t(mark.size)) == mark.hash) {
        QByteArrayView tail = QByteArrayView(current).sliced(mark.size);
        if (mark.end == ListFileMark::End::AfterCr && tail.startsWith('\n'))
            tail = tail.sliced(1);
        else if (mark.end == ListFileMark::End::InLine && tail.startsWith(LineEnd))
            tail = tail.sliced(LineEnd.size());
        else if (mark.end == ListFileMark::End::InLine && tail.startsWith('\r'))
            tail = tail.sliced(1);
        return splitListLines(tail.toByteArray());
    }

    QHash<QByteArray, qsizetype> held;
    for (const QByteArray &line : lines)
        ++held[line];
    ListLines missing;
    for (const QByteArray &line : splitListLines(current)) {
        auto found = held.find(line);
        if (found != held.end() && *found > 0)
            --*found;
        else
            missing.append(line);
    }
    return missing;
}

QByteArray encodeLines(const ListLines &first, const ListLines &second)
{
    qsizetype size = 0;
    for (const ListLines *part : {&first, &second})
        for (const QByteArray &line : *part)
            size += line.size() + LineEnd.size();
    QByteArray bytes;
    bytes.reserve(size);
    for (const ListLines *part : {&first, &second}) {
        for (const QByteArray &line : *part) {
            bytes.append(line);
            bytes.append(LineEnd);
        }
    }
    return bytes;
}

} // namespace

ListLines splitListLines(const QByteArray &bytes)
{
    // CR and LF never occur inside a UTF-8 sequence, so splitting the bytes
    // gives the lines that splitting the decoded text gives.
    ListLines lines;
    qsizetype start = 0;
    const qsizetype size = bytes.size();
    while (start < size) {
        const qsizetype cr = bytes.indexOf('\r', start);
        if (cr < 0) {
            lines.append(bytes.sliced(start));
            break;
        }
        lines.append(bytes.sliced(start, cr - start));
        start = cr + 1;
        if (start < size && bytes[start] == '\n')
            ++start;
    }
    return lines;
}

std::optional<ListFileRead> readListFileLines(const QString &path)
{
    if (fileIsPresent(path)) {
        const FileLock lock(path, FileLock::Mode::Shared, false);
        return readLocked(path);
    }
    // Something that is not a normal file (a folder, a hidden file) is
    // neither read nor replaced.
    if (QFileInfo::exists(path))
        return std::nullopt;

    const FileLock lock(path, FileLock::Mode::Exclusive);
    // Another instance may have made it while this one waited.
    if (fileIsPresent(path))
        return readLocked(path);
    return createLocked(path);
}

ListRewrite rewriteListFile(const QString &path, const ListLines &lines, ListFileMark &mark,
                            bool takeInAppended)
{
    ListRewrite result;
    const FileLock lock(path, FileLock::Mode::Exclusive);
    std::optional<QByteArray> current;
    if (takeInAppended && fileIsPresent(path)) {
        current = readBytes(path);
        // Lines that cannot be read cannot be taken in; the file stays.
        if (!current)
            return result;
        result.appended = appendedSince(*current, mark, lines);
    }

    const QByteArray bytes = encodeLines(lines, result.appended);
    // The caller holds the exclusive lock.
    result.written = replaceFileWhole(path, bytes);
    if (result.written)
        mark = markOf(bytes);
    else if (current)
        mark = markOf(*current);
    return result;
}
