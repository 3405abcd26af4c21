/*
 * Keeps registry keys and values in two SQLite tables and finds both by case-folded names. A key's
 * row holds its folded path for look-ups, the path as spelled and its parent's id; the empty path
 * is the hive's root row. The writing methods call beginWrite, run their statements, then commit
 * or rollback. Inside transaction() those calls send nothing to the database: rollback only marks
 * the whole as failed, and transaction() commits or rolls back at the end.
 */
#include "core/RegistryStore.h"

#include "core/RegistryStatement.h"

#include <QList>

#include <sqlite3.h>

namespace {

QString foldedPath(const QStringList &parts)
{
    // ensureKey builds the same folded text by itself, so the two must stay in step.
    return parts.join(u'\\').toCaseFolded();
}

} // namespace

RegistryStore::RegistryStore(const QString &file)
    : m_file(file)
{
    open();
}

RegistryStore::~RegistryStore()
{
    close();
}

QStringList RegistryStore::components(const QString &path)
{
    // Leading, trailing and doubled backslashes vanish; an empty path gives no components and so
    // names the hive's root.
    return path.split(u'\\', Qt::SkipEmptyParts);
}

bool RegistryStore::exec(const char *sql)
{
    return m_db && sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool RegistryStore::beginWrite()
{
    if (m_access != Access::ReadWrite)
        return false;
    if (m_inTransaction)
        return true;
    // Taking the write lock at the start means a busy store makes this call
    // wait (up to the busy timeout) instead of failing halfway through.
    if (exec("BEGIN IMMEDIATE"))
        return true;
    noteWriteFailure();
    return false;
}

bool RegistryStore::commit()
{
    if (m_inTransaction)
        return true;
    if (exec("COMMIT"))
        return true;
    noteWriteFailure();
    // A COMMIT that fails can leave the transaction open, for example when the store is busy;
    // without this the next BEGIN would fail.
    rollback();
    return false;
}

void RegistryStore::rollback()
{
    if (m_inTransaction) {
        // One failed write spoils the whole transaction; it ends in a rollback.
        m_transactionFailed = true;
        return;
    }
    noteWriteFailure();
    // SQLite ends the transaction by itself on some errors, such as a full disk, and a ROLLBACK
    // with none open is an error.
    if (m_db && !sqlite3_get_autocommit(m_db))
        exec("ROLLBACK");
}

bool RegistryStore::transaction(const std::function<bool()> &work)
{
    // Does not nest: a call from within work returns false.
    if (m_inTransaction || !beginWrite())
        return false;
    m_inTransaction = true;
    m_transactionFailed = false;
    // The flag is read after work has run, so a failed write that called rollback() counts even
    // when work ignores it and returns true.
    const bool worked = work() && !m_transactionFailed;
    // Cleared first, or rollback() and commit() below would act as nested calls and leave the
    // transaction open.
    m_inTransaction = false;
    if (!worked) {
        rollback();
        return false;
    }
    return commit();
}

std::optional<qint64> RegistryStore::keyId(quint32 hive, const QString &folded)
{
    Statement find(*this, "SELECT id FROM keys WHERE hive = ?1 AND folded = ?2");
    if (!find.bind(1, qint64(hive)).bind(2, folded).row())
        return std::nullopt;
    return find.number(0);
}

// Needs a write already begun: when an insert fails, the parents inserted before it stay until the
// caller rolls back.
std::optional<qint64> RegistryStore::ensureKey(quint32 hive, const QStringList &parts)
{
    // Every prefix of the path is a slice of the folded whole, so that no
    // step costs more than the path's length: a key whose parent exists
    // takes two look-ups, however deep it is.
    QList<qsizetype> ends;
    // For A\BC\D the folded text is a\bc\d and the ends are 1, 4 and 6, so folded.left(4) is the
    // key a\bc.
    ends.reserve(parts.size());
    QString folded;
    for (const QString &part : parts) {
        if (!folded.isEmpty() || !ends.isEmpty())
            folded += QLatin1Char('\\');
        folded += part.toCaseFolded();
        ends.append(folded.size());
    }
    if (auto existing = keyId(hive, folded))
        return existing;

    std::optional<qint64> parent;
    QString parentPath;
    qsizetype present = parts.size() - 1; // components of the deepest key that exists
    for (; present > 0; --present) {
        Statement find(*this, "SELECT id, path FROM keys WHERE hive = ?1 AND folded = ?2");
        if (find.bind(1, qint64(hive)).bind(2, folded.left(ends[present - 1])).row()) {
            parent = find.number(0);
            parentPath = find.text(1);
            break;
        }
    }
    // No key above it was found, so the new ones hang from the hive's root row; without that row
    // nothing is created.
    if (!parent)
        parent = keyId(hive, QString());
    if (!parent)
        return std::nullopt;
    for (qsizetype i = present; i < parts.size(); ++i) {
        // Takes the parent's stored spelling: below an existing "Software", "SOFTWARE\Tool" is
        // stored as "Software\Tool". At i == 0 the parent is the root, which has no path to put in
        // front.
        const QString path = i == 0 ? parts[i] : parentPath + QLatin1Char('\\') + parts[i];
        Statement insert(*this, "INSERT INTO keys(hive, parent, folded, name, path)"
                                " VALUES(?1, ?2, ?3, ?4, ?5)");
        if (!insert.bind(1, qint64(hive)).bind(2, *parent).bind(3, folded.left(ends[i])).bind(4, parts[i])
                 .bind(5, path).done())
            return std::nullopt;
        parent = sqlite3_last_insert_rowid(m_db);
        parentPath = path;
    }
    return parent;
}

bool RegistryStore::keyExists(quint32 hive, const QString &path)
{
    return isOpen() && isKnownHive(hive) && keyId(hive, foldedPath(components(path))).has_value();
}

std::optional<QString> RegistryStore::storedPath(quint32 hive, const QString &path)
{
    if (!isOpen() || !isKnownHive(hive))
        return std::nullopt;
    Statement find(*this, "SELECT path FROM keys WHERE hive = ?1 AND folded = ?2");
    if (!find.bind(1, qint64(hive)).bind(2, foldedPath(components(path))).row())
        return std::nullopt;
    return find.text(0);
}

bool RegistryStore::createKey(quint32 hive, const QString &path)
{
    if (!isOpen() || !isKnownHive(hive) || !beginWrite())
        return false;
    if (!ensureKey(hive, components(path))) {
        rollback();
        return false;
    }
    return commit();
}

bool RegistryStore::deleteKey(quint32 hive, const QString &path)
{
    const QStringList parts = components(path);
    // The empty path is refused, because ensureKey needs the hive's root row to build on.
    if (!isOpen() || !isKnownHive(hive) || parts.isEmpty() || !beginWrite())
        return false;
    bool deleted = false;
    // A missing key, or one with subkeys, counts as a failure, which inside transaction() undoes
    // the whole of it.
    if (const auto id = keyId(hive, foldedPath(parts))) {
        bool hasSubKeys = true;
        {
            // The block closes this read, through the Statement's destructor, before anything is
            // deleted.
            Statement child(*this, "SELECT 1 FROM keys WHERE parent = ?1 LIMIT 1");
            hasSubKeys = child.bind(1, *id).row();
        }
        if (!hasSubKeys) {
            Statement values(*this, "DELETE FROM vals WHERE key = ?1");
            Statement key(*this, "DELETE FROM keys WHERE id = ?1");
            // The values go first, so that no row of vals is left pointing at a deleted key.
            deleted = values.bind(1, *id).done() && key.bind(1, *id).done();
        }
    }
    if (!deleted) {
        rollback();
        return false;
    }
    return commit();
}

std::optional<RegistryValue> RegistryStore::value(quint32 hive, const QString &path, const QString &name)
{
    if (!isOpen() || !isKnownHive(hive))
        return std::nullopt;
    Statement find(*this, "SELECT v.name, v.type, v.data FROM keys k JOIN vals v ON v.key = k.id"
                          " WHERE k.hive = ?1 AND k.folded = ?2 AND v.folded = ?3");
    if (!find.bind(1, qint64(hive)).bind(2, foldedPath(components(path))).bind(3, name.toCaseFolded()).row())
        return std::nullopt;
    return RegistryValue{find.text(0), int(find.number(1)), find.blob(2)};
}

bool RegistryStore::setValue(quint32 hive, const QString &path, const QString &name, int type,
                             const QByteArray &data)
{
    if (!isOpen() || !isKnownHive(hive) || !beginWrite())
        return false;
    bool written = false;
    if (const auto id = ensureKey(hive, components(path))) {
        // A write under another case updates the same row: "Size", then "SIZE", stays "Size" with
        // the new type and data.
        Statement upsert(*this, "INSERT INTO vals(key, folded, name, type, data) VALUES(?1, ?2, ?3, ?4, ?5)"
                                " ON CONFLICT(key, folded) DO UPDATE SET type = excluded.type,"
                                " data = excluded.data");
        written = upsert.bind(1, *id).bind(2, name.toCaseFolded()).bind(3, name).bind(4, qint64(type))
                      .bindBlob(5, data).done();
    }
    if (!written) {
        rollback();
        return false;
    }
    return commit();
}

bool RegistryStore::deleteValue(quint32 hive, const QString &path, const QString &name)
{
    if (!isOpen() || !isKnownHive(hive) || !beginWrite())
        return false;
    bool deleted = false;
    if (const auto id = ensureKey(hive, components(path))) {
        Statement remove(*this, "DELETE FROM vals WHERE key = ?1 AND folded = ?2");
        // A DELETE that matches no row also ends in SQLITE_DONE, so an absent value counts as
        // deleted.
        deleted = remove.bind(1, *id).bind(2, name.toCaseFolded()).done();
    }
    if (!deleted) {
        rollback();
        return false;
    }
    return commit();
}

QStringList RegistryStore::subKeys(quint32 hive, const QString &path)
{
    QStringList names;
    if (!isOpen() || !isKnownHive(hive))
        return names;
    // Direct children only, by name and not by path. A missing key gives an empty list, just like
    // one without subkeys.
    Statement list(*this, "SELECT c.name FROM keys p JOIN keys c ON c.parent = p.id"
                          " WHERE p.hive = ?1 AND p.folded = ?2 ORDER BY c.folded");
    list.bind(1, qint64(hive)).bind(2, foldedPath(components(path)));
    while (list.row())
        names.append(list.text(0));
    return names;
}

QList<RegistryValue> RegistryStore::values(quint32 hive, const QString &path)
{
    QList<RegistryValue> result;
    if (!isOpen() || !isKnownHive(hive))
        return result;
    // In rowid order: setValue updates an existing row in place, so a changed value keeps its
    // position here and in an export.
    Statement list(*this, "SELECT v.name, v.type, v.data FROM keys k JOIN vals v ON v.key = k.id"
                          " WHERE k.hive = ?1 AND k.folded = ?2 ORDER BY v.rowid");
    list.bind(1, qint64(hive)).bind(2, foldedPath(components(path)));
    while (list.row())
        result.append(RegistryValue{list.text(0), int(list.number(1)), list.blob(2)});
    return result;
}
