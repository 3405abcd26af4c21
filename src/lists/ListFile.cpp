#include "lists/ListFile.h"

#include "base/FileUtil.h"
#include "platform/core/FileLock.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <limits>
#include <optional>

namespace {

const QByteArray LineEnd = QByteArrayLiteral("\r\n");

// Splits decoded text into entries: CR or CR LF ends one, a lone LF does not.
// At most `limit` entries are taken.
QStringList splitEntries(QStringView text, qsizetype limit)
{
    QStringList entries;
    qsizetype start = 0;
    const qsizetype size = text.size();
    while (start < size && entries.size() < limit) {
        const qsizetype cr = text.indexOf(u'\r', start);
        if (cr < 0) {
            entries.append(text.mid(start).toString());
            break;
        }
        entries.append(text.mid(start, cr - start).toString());
        start = cr + 1;
        if (start < size && text[start] == u'\n')
            ++start;
    }
    return entries;
}

// Reads the entries of a present file; nullopt when it cannot be read.
// The caller holds the lock.
std::optional<QStringList> readEntries(const QString &path, qsizetype limit)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    // CR is a single byte in UTF-8 and survives the replacement of invalid
    // sequences, so the whole file can be decoded before it is split.
    return splitEntries(QString::fromUtf8(bytes), limit);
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

} // namespace

std::optional<QStringList> loadListEntries(const QString &path, qsizetype limit)
{
    if (FileIsPresent(path)) {
        const FileLock lock(path, FileLock::Mode::Shared, false);
        return readEntries(path, limit);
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
        if (FileIsPresent(path))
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
    if (!FileIsPresent(path))
        return {};
    const FileLock lock(path, FileLock::Mode::Shared, false);
    return readEntries(path, std::numeric_limits<qsizetype>::max()).value_or(QStringList());
}

bool AppendListLine(const QString &path, const QString &text)
{
    const QByteArray line = text.toUtf8() + LineEnd;

    const FileLock lock(path, FileLock::Mode::Exclusive);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    const qint64 before = file.size();
    if (file.write(line) != line.size()) {
        // Never leave a cut line for the next reader.
        file.resize(before);
        return false;
    }
    return true;
}

bool SaveListFile(const QString &path, const QStringList &entries)
{
    const QByteArray bytes = encodeLines(entries);

    const FileLock lock(path, FileLock::Mode::Exclusive);
    // The new file is written beside the old one, synced, and renamed over
    // it, so a crash or a full disk leaves one of the two whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A short write (a full disk) is no error to QSaveFile; it would commit
    // the cut file.
    if (file.write(bytes) != bytes.size())
        file.cancelWriting();
    return file.commit();
}
