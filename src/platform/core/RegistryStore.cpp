/*
 * Keeps registry-style keys and typed values in an SQLite file, matching names without regard to
 * case. A path goes through components() and foldedPath() to the folded text that finds its row in
 * keys, and rows in vals refer to that row's id. Changes run between beginWrite() and commit(),
 * with rollback() when a step fails. The constructor opens the file and moves a damaged one aside;
 * when no usable store results, it stays closed and calls answer false or empty.
 */
#include "platform/core/RegistryStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>

#include <sqlite3.h>

#include <algorithm>

namespace {

// Long enough for another running copy of the program to finish its write.
constexpr int BusyTimeoutMs = 5000;
constexpr int SchemaVersion = 1;
// Both the hives that calls accept and the root rows that initialiseSchema() adds. A store already
// at SchemaVersion gets no new roots, so a hive added here alone would pass isKnownHive() while
// ensureKey() failed for want of its root.
constexpr quint32 Hives[] = {0x80000000u, 0x80000001u, 0x80000002u, 0x80000003u, 0x80000004u};

// The form in which keys are looked up: {"Software", "Foo"} becomes "software\foo". An empty list
// gives the empty text of the hive's root row.
QString foldedPath(const QStringList &parts)
{
    return parts.join(u'\\').toCaseFolded();
}

bool isDamageCode(int code)
{
    // Extended result codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779,
    // and 779 & 0xff is 11, SQLITE_CORRUPT.
    code &= 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

} // namespace

struct RegistryStore::Cache
{
    // Keyed by the address of the statement's literal text.
    QHash<const char *, sqlite3_stmt *> statements;
};

// A prepared statement taken from the store's cache; reset when it goes out
// of scope so that the next user finds it ready and no read stays open.
class RegistryStore::Statement
{
public:
    // Pass string literals only: a buffer refilled with other SQL would keep its address and get
    // the wrong statement from the cache. Two live Statements made from the same literal share one
    // handle and would disturb each other's bindings and position. When preparing fails, m_stmt
    // stays null, the binds do nothing, and row() and done() answer false.
    Statement(RegistryStore &store, const char *sql)
    {
        if (!store.m_db)
            return;
        auto &cache = store.m_cache->statements;
        m_stmt = cache.value(sql);
        if (m_stmt)
            return;
        if (sqlite3_prepare_v3(store.m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr) != SQLITE_OK) {
            m_stmt = nullptr;
            return;
        }
        cache.insert(sql, m_stmt);
    }
    ~Statement()
    {
        if (m_stmt) {
            sqlite3_reset(m_stmt);
            sqlite3_clear_bindings(m_stmt);
        }
    }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    Statement &bind(int index, qint64 number)
    {
        if (m_stmt)
            sqlite3_bind_int64(m_stmt, index, number);
        return *this;
    }
    Statement &bind(int index, const QString &text)
    {
        if (m_stmt) {
            const QByteArray utf8 = text.toUtf8();
            // SQLITE_TRANSIENT makes SQLite take its own copy, since utf8 is gone before the
            // statement is stepped.
            sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        }
        return *this;
    }
    Statement &bindBlob(int index, const QByteArray &bytes)
    {
        if (!m_stmt)
            return *this;
        // A null pointer given to sqlite3_bind_blob would bind NULL, which the data column
        // refuses; a blob of length zero is stored as empty data.
        if (bytes.isEmpty())
            sqlite3_bind_zeroblob(m_stmt, index, 0);
        else
            sqlite3_bind_blob(m_stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        return *this;
    }

    // True when a row is ready to read.
    bool row() { return m_stmt && sqlite3_step(m_stmt) == SQLITE_ROW; }
    // True when the statement ran to its end without error.
    bool done() { return m_stmt && sqlite3_step(m_stmt) == SQLITE_DONE; }

    // The column readers may be used only after row() has answered true.
    qint64 number(int column) const { return sqlite3_column_int64(m_stmt, column); }
    QString text(int column) const
    {
        // Fetch the text before its length: sqlite3_column_bytes then counts the UTF-8 bytes of
        // that same text.
        const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
        return QString::fromUtf8(data, sqlite3_column_bytes(m_stmt, column));
    }
    QByteArray blob(int column) const
    {
        // SQLite gives a null pointer for a blob of length zero, which is read back as an empty
        // array.
        const auto *data = static_cast<const char *>(sqlite3_column_blob(m_stmt, column));
        const int size = sqlite3_column_bytes(m_stmt, column);
        return data ? QByteArray(data, size) : QByteArray();
    }

private:
    sqlite3_stmt *m_stmt = nullptr;
};

RegistryStore::RegistryStore(const QString &file)
    : m_file(file)
{
    open();
}

RegistryStore::~RegistryStore()
{
    close();
}

bool RegistryStore::isKnownHive(quint32 hive)
{
    return std::find(std::begin(Hives), std::end(Hives), hive) != std::end(Hives);
}

// Empty parts are dropped, so "\Software\\Foo\" and "Software\Foo" name the same key, and an empty
// path names the hive's root.
QStringList RegistryStore::components(const QString &path)
{
    return path.split(u'\\', Qt::SkipEmptyParts);
}

// Only a Damaged result leads to repair. After Failed the store stays closed and the file is left
// where it is, since a locked or unreadable file need not be corrupt.
void RegistryStore::open()
{
    QDir().mkpath(QFileInfo(m_file).absolutePath());
    if (openAndCheck() != OpenResult::Damaged)
        return;

    // Two copies of the program may find the same damaged file at once: only
    // one moves it aside, and the other then finds the fresh store.
    close();
    QLockFile lock(m_file + QStringLiteral(".lock"));
    // Waits up to 2 * 5000 = 10000 ms, as the other copy may itself sit out a busy timeout while
    // it repairs. Without the lock nothing is moved and the store stays closed.
    if (!lock.tryLock(2 * BusyTimeoutMs))
        return;
    // Check again under the lock: the file judged damaged above may have been replaced while this
    // copy waited.
    if (openAndCheck() != OpenResult::Damaged)
        return;
    // Close before renaming, so that no connection of this store still has the old file open.
    close();
    if (!moveAside())
        return;
    if (openAndCheck() != OpenResult::Ok)
        close();
}

// Opens the file, tests it and sets up the tables. Ok and Damaged leave the connection open, so
// open() has to close it before moving a damaged file; Failed leaves it closed.
RegistryStore::OpenResult RegistryStore::openAndCheck()
{
    const QByteArray path = QFile::encodeName(m_file);
    // SQLite usually hands back a handle even when opening fails, and that handle has to be closed
    // too.
    if (sqlite3_open_v2(path.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        != SQLITE_OK) {
        close();
        return OpenResult::Failed;
    }
    m_cache = new Cache;
    // Set before the first statement, so that the set-up below also waits for another copy's lock.
    sqlite3_busy_timeout(m_db, BusyTimeoutMs);

    auto failure = [this] {
        // The error code belongs to the connection, so read it before close().
        const OpenResult result = isDamageCode(sqlite3_errcode(m_db)) ? OpenResult::Damaged
                                                                      : OpenResult::Failed;
        if (result == OpenResult::Failed)
            close();
        return result;
    };

    if (!exec("PRAGMA journal_mode=WAL"))
        return failure();
    {
        // quick_check reports damage as a row of text, not as an error code, so the text has to be
        // compared; the argument 1 stops it at the first problem.
        Statement check(*this, "PRAGMA quick_check(1)");
        if (!check.row())
            return failure();
        if (check.text(0) != QLatin1String("ok"))
            return OpenResult::Damaged;
    }
    // In WAL mode NORMAL keeps the file consistent through any crash; only the
    // last commits before a power cut can be lost, as with a lazily flushed
    // registry. flush() makes them durable.
    if (!exec("PRAGMA synchronous=NORMAL") || !initialiseSchema())
        return failure();
    return OpenResult::Ok;
}

// May be called repeatedly, as the pointers are cleared. Statements are finalized first, because
// sqlite3_close_v2 keeps a connection alive while any of its statements remain.
void RegistryStore::close()
{
    if (m_cache) {
        for (sqlite3_stmt *stmt : std::as_const(m_cache->statements))
            sqlite3_finalize(stmt);
        delete m_cache;
        m_cache = nullptr;
    }
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

// Call with the store closed and the lock file held. False means the damaged file or one of its
// companions could not be moved, and open() then makes no fresh store.
bool RegistryStore::moveAside()
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString base = m_file + QStringLiteral(".damaged-") + stamp;
    QString target = base;
    // A name counts as taken if either the file or its "-wal" exists, so no earlier copy is mixed
    // with this one. The first clash adds "-2", the next "-3".
    for (int n = 2; QFileInfo::exists(target) || QFileInfo::exists(target + QStringLiteral("-wal")); ++n)
        target = base + QLatin1Char('-') + QString::number(n);
    if (!QFile::rename(m_file, target))
        return false;
    m_damagedCopy = target;
    // A journal left beside the fresh file would be replayed into it; it
    // belongs with the damaged copy.
    for (const auto *suffix : {"-wal", "-shm"}) {
        const QString companion = m_file + QLatin1String(suffix);
        if (QFileInfo::exists(companion) && !QFile::rename(companion, target + QLatin1String(suffix)))
            return false;
    }
    return true;
}

bool RegistryStore::initialiseSchema()
{
    {
        // The inner scope ends this read before beginWrite() asks for the write lock.
        Statement version(*this, "PRAGMA user_version");
        if (!version.row())
            return false;
        if (version.number(0) == SchemaVersion)
            return true;
    }
    if (!beginWrite())
        return false;
    // Two copies may both find the old version number and come here in turn. IF NOT EXISTS and
    // INSERT OR IGNORE let the second one repeat the work without harm.
    const bool created = exec("CREATE TABLE IF NOT EXISTS keys("
                              " id INTEGER PRIMARY KEY,"
                              " hive INTEGER NOT NULL,"
                              " parent INTEGER,"
                              " folded TEXT NOT NULL,"
                              " name TEXT NOT NULL,"
                              " path TEXT NOT NULL,"
                              " UNIQUE(hive, folded))")
        && exec("CREATE INDEX IF NOT EXISTS keys_parent ON keys(parent)")
        && exec("CREATE TABLE IF NOT EXISTS vals("
                " key INTEGER NOT NULL,"
                " folded TEXT NOT NULL,"
                " name TEXT NOT NULL,"
                " type INTEGER NOT NULL,"
                " data BLOB NOT NULL,"
                " UNIQUE(key, folded))");
    bool roots = created;
    for (quint32 hive : Hives) {
        if (!roots)
            break;
        // Each hive has a root row with empty folded text, to which top-level keys attach. Its
        // parent is NULL, so subKeys() does not list it.
        Statement root(*this, "INSERT OR IGNORE INTO keys(hive, parent, folded, name, path)"
                              " VALUES(?1, NULL, '', '', '')");
        roots = root.bind(1, qint64(hive)).done();
    }
    // Set in the same transaction as the tables and roots, so the version is stored only if they
    // are.
    if (!roots || !exec("PRAGMA user_version=1")) {
        rollback();
        return false;
    }
    return commit();
}

bool RegistryStore::exec(const char *sql)
{
    return m_db && sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool RegistryStore::beginWrite()
{
    // Taking the write lock at the start means a busy store makes this call
    // wait (up to the busy timeout) instead of failing halfway through.
    return exec("BEGIN IMMEDIATE");
}

bool RegistryStore::commit()
{
    // A failed COMMIT can leave the transaction open, which would make the next BEGIN fail.
    if (exec("COMMIT"))
        return true;
    rollback();
    return false;
}

void RegistryStore::rollback()
{
    // SQLite ends the transaction by itself after some errors; autocommit is then on again and
    // ROLLBACK would only fail.
    if (m_db && !sqlite3_get_autocommit(m_db))
        exec("ROLLBACK");
}

std::optional<qint64> RegistryStore::keyId(quint32 hive, const QString &folded)
{
    Statement find(*this, "SELECT id FROM keys WHERE hive = ?1 AND folded = ?2");
    if (!find.bind(1, qint64(hive)).bind(2, folded).row())
        return std::nullopt;
    return find.number(0);
}

// Finds the key or creates it with its missing ancestors. Call it inside beginWrite(): when an
// insert fails, ancestors already added remain until the caller rolls back.
std::optional<qint64> RegistryStore::ensureKey(quint32 hive, const QStringList &parts)
{
    if (auto existing = keyId(hive, foldedPath(parts)))
        return existing;
    auto parent = keyId(hive, QString());
    if (!parent)
        return std::nullopt;
    QString parentPath;
    // Walks down from the root. If only "SOFTWARE" is stored and "Software\Foo" is asked for, the
    // first step finds that row and takes its spelling, and the second inserts folded
    // "software\foo" with path "SOFTWARE\Foo".
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString folded = foldedPath(parts.mid(0, i + 1));
        {
            Statement find(*this, "SELECT id, path FROM keys WHERE hive = ?1 AND folded = ?2");
            if (find.bind(1, qint64(hive)).bind(2, folded).row()) {
                parent = find.number(0);
                parentPath = find.text(1);
                continue;
            }
        }
        const QString path = i == 0 ? parts[i] : parentPath + QLatin1Char('\\') + parts[i];
        Statement insert(*this, "INSERT INTO keys(hive, parent, folded, name, path)"
                                " VALUES(?1, ?2, ?3, ?4, ?5)");
        if (!insert.bind(1, qint64(hive)).bind(2, *parent).bind(3, folded).bind(4, parts[i])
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

// Answers the path in the spelling it was created with, whatever case the caller used.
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

// Deletes a key only when it has no subkeys. A missing key and a hive's root are refused.
bool RegistryStore::deleteKey(quint32 hive, const QString &path)
{
    const QStringList parts = components(path);
    // beginWrite() comes last, so a refused call leaves no transaction open.
    if (!isOpen() || !isKnownHive(hive) || parts.isEmpty() || !beginWrite())
        return false;
    bool deleted = false;
    if (const auto id = keyId(hive, foldedPath(parts))) {
        bool hasSubKeys = true;
        {
            Statement child(*this, "SELECT 1 FROM keys WHERE parent = ?1 LIMIT 1");
            hasSubKeys = child.bind(1, *id).row();
        }
        if (!hasSubKeys) {
            // The tables declare no foreign key, so the values must be deleted here. Left behind,
            // they could turn up under a later key, since SQLite may reuse the id.
            Statement values(*this, "DELETE FROM vals WHERE key = ?1");
            Statement key(*this, "DELETE FROM keys WHERE id = ?1");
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

// Creates the key if need be. Replacing a value changes its type and data but not its name: "Foo"
// set again as "FOO" stays "Foo".
bool RegistryStore::setValue(quint32 hive, const QString &path, const QString &name, int type,
                             const QByteArray &data)
{
    if (!isOpen() || !isKnownHive(hive) || !beginWrite())
        return false;
    bool written = false;
    if (const auto id = ensureKey(hive, components(path))) {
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
        deleted = remove.bind(1, *id).bind(2, name.toCaseFolded()).done();
    }
    if (!deleted) {
        rollback();
        return false;
    }
    return commit();
}

// Lists direct children only, by name without the path. A missing key gives an empty list, just
// like a key without subkeys.
QStringList RegistryStore::subKeys(quint32 hive, const QString &path)
{
    QStringList names;
    if (!isOpen() || !isKnownHive(hive))
        return names;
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
    // Row order is the order in which values were first set; replacing one updates its row and so
    // keeps its place.
    Statement list(*this, "SELECT v.name, v.type, v.data FROM keys k JOIN vals v ON v.key = k.id"
                          " WHERE k.hive = ?1 AND k.folded = ?2 ORDER BY v.rowid");
    list.bind(1, qint64(hive)).bind(2, foldedPath(components(path)));
    while (list.row())
        result.append(RegistryValue{list.text(0), int(list.number(1)), list.blob(2)});
    return result;
}

bool RegistryStore::flush()
{
    if (!isOpen())
        return false;
    Statement checkpoint(*this, "PRAGMA wal_checkpoint(FULL)");
    // A blocked checkpoint still returns a row, with a nonzero first column, so getting a row is
    // not enough.
    return checkpoint.row() && checkpoint.number(0) == 0;
}
