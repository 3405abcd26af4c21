/*
 * Decides whether a profile folder can be used and replaces a damaged one with a fresh one.
 * damage() looks at access rights and at the first bytes of a few known files, without changing
 * anything. prepare() acts on its answer: it renames a damaged folder, creates what is missing,
 * then runs damage() again on the result.
 */
#include "platform/web/ProfileFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ProfileFolder {

namespace {

// The engine's SQLite databases in a profile folder.
const char *const Databases[] = {"Cookies", "History", "Favicons"};

// A file that cannot be opened, or is shorter than `head`, counts as not matching.
bool startsWith(const QString &file, const QByteArray &head)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return f.read(head.size()) == head;
}

// A file that is there with something in it, but not what it should hold.
bool isForeign(const QString &file, const QByteArray &head)
{
    const QFileInfo info(file);
    if (!info.exists())
        return false;
    if (!info.isFile())
        return true;
    return info.size() > 0 && !startsWith(file, head);
}

QString asideName(const QString &folder)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = folder + QStringLiteral(".damaged-") + stamp;
    // The first clash gives "-2" after the stamp, the next "-3". isSymLink() also catches links
    // whose target is missing.
    for (int n = 2; QFileInfo(aside).exists() || QFileInfo(aside).isSymLink(); ++n)
        aside = folder + QStringLiteral(".damaged-%1-%2").arg(stamp).arg(n);
    return aside;
}

} // namespace

QString damage(const QString &folder)
{
    const QFileInfo info(folder);
    if (!info.exists() && !info.isSymLink())
        return {};
    if (!info.isDir())
        return QStringLiteral("it is not a folder");
    if (!info.isReadable() || !info.isWritable() || !info.isExecutable())
        return QStringLiteral("this user may not read and write it");
    const QDir dir(folder);
    for (const char *name : Databases) {
        // The literal's explicit \0 is part of the comparison, which covers all 16 bytes of the
        // SQLite header.
        if (isForeign(dir.filePath(QLatin1String(name)), QByteArrayLiteral("SQLite format 3\0")))
            return QStringLiteral("its %1 database is damaged").arg(QLatin1String(name));
    }
    if (isForeign(dir.filePath(QStringLiteral("Local Storage/leveldb/CURRENT")),
                  QByteArrayLiteral("MANIFEST-")))
        return QStringLiteral("its site storage is damaged");
    return {};
}

Prepared prepare(const QString &folder)
{
    Prepared prepared;
    prepared.damage = damage(folder);
    if (!prepared.damage.isEmpty()) {
        const QString aside = asideName(folder);
        if (!QDir().rename(folder, aside)) {
            prepared.outcome = Outcome::Unusable;
            return prepared;
        }
        prepared.outcome = Outcome::MovedAside;
        prepared.movedTo = aside;
    }
    // Checked again even after a successful move, since a new folder may still turn out unusable;
    // movedTo then stays filled in.
    if (!QDir().mkpath(folder) || !damage(folder).isEmpty())
        prepared.outcome = Outcome::Unusable;
    return prepared;
}

} // namespace ProfileFolder
