#include "platform/net/PartialFile.h"

#include "platform/net/DownloadName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace PartialFile {

namespace {

constexpr auto Suffix = ".part";

bool exists(const QString &path)
{
    // A dangling link counts: writing through it would create its target.
    return QFileInfo(path).exists() || QFileInfo(path).isSymLink();
}

QString hiddenName()
{
    return QStringLiteral(".brindlemar-%1.part")
        .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
}

// "<base> (n).<ext>" beside `path`.
QString numbered(const QString &path, int n)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString base = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    const QString mark = QStringLiteral(" (%1)").arg(n);
    const QString fitted = DownloadName::cutToBytes(base, DownloadName::MaxNameBytes
                                                              - int(QString(mark + extension).toUtf8().size()));
    return info.dir().filePath(fitted + mark + extension);
}

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

} // namespace

QString pathFor(const QString &finalPath, const std::function<bool(const QString &)> &taken)
{
    const QFileInfo info(finalPath);
    const QString plain = finalPath + QLatin1String(Suffix);
    const bool fits = (info.fileName() + QLatin1String(Suffix)).toUtf8().size()
        <= DownloadName::MaxNameBytes;
    if (fits && !exists(plain) && !(taken && taken(plain)))
        return plain;
    for (;;) {
        const QString hidden = info.dir().filePath(hiddenName());
        if (!exists(hidden) && !(taken && taken(hidden)))
            return hidden;
    }
}

Committed commit(const QString &partial, const QString &finalPath, bool replace)
{
    const QByteArray from = QFile::encodeName(partial);
    if (replace) {
        // rename() puts the new file in the old one's place at once: there
        // is no moment without a file of that name.
        if (::rename(from.constData(), QFile::encodeName(finalPath).constData()) == 0)
            return {finalPath, {}};
        return {{}, systemError(errno)};
    }
    // A hard link is made only where no file is, and fails otherwise; then
    // the partial name goes.
    for (int n = 1; n < 1000; ++n) {
        const QString target = n == 1 ? finalPath : numbered(finalPath, n);
        if (::link(from.constData(), QFile::encodeName(target).constData()) == 0) {
            ::unlink(from.constData());
            return {target, {}};
        }
        if (errno == EEXIST)
            continue;
        // File systems without hard links: the name is checked, then taken.
        if (errno == EPERM || errno == EOPNOTSUPP || errno == EXDEV || errno == EMLINK) {
            if (exists(target))
                continue;
            if (::rename(from.constData(), QFile::encodeName(target).constData()) == 0)
                return {target, {}};
        }
        return {{}, systemError(errno)};
    }
    return {{}, systemError(EEXIST)};
}

QString freeVariant(const QString &path, const std::function<bool(const QString &)> &taken)
{
    for (int n = 2;; ++n) {
        const QString variant = numbered(path, n);
        if (!exists(variant) && !(taken && taken(variant)))
            return variant;
    }
}

void discard(const QString &partial)
{
    if (!partial.isEmpty())
        QFile::remove(partial);
}

} // namespace PartialFile
