#include "core/RegistryStore.h"

#include "core/FileLock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QUrl>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>

namespace {

// Long enough for another running copy of the program to finish its write.
constexpr int BusyTimeoutMs = 5000;
constexpr int SchemaVersion = 1;
constexpr quint32 Hives[] = {0x80000000u, 0x80000001u, 0x80000002u, 0x80000003u, 0x80000004u};

QString foldedPath(const QStringList &parts)
{
    return parts.join(u'\\').toCaseFolded();
}

bool isDamageCode(int code)
{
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
            sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        }
        return *this;
    }
    Statement &bindBlob(int index, const QByteArray &bytes)
    {
        if (!m_stmt)
            return *this;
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

    qint64 number(int column) const { return sqlite3_column_int64(m_stmt, column); }
    QString text(int column) const
    {
        const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
        return QString::fromUtf8(data, sqlite3_column_bytes(m_stmt, column));
    }
    QByteArray blob(int column) const
    {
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

QStringList RegistryStore::components(const QString &path)
{
    return path.split(u'\\', Qt::SkipEmptyParts);
}

void RegistryStore::open()
{
    const QFileInfo info(m_file);
    if (info.exists() && !info.isFile()) {
        m_openProblem = Problem::NotAFile;
        return;
    }
    QDir().mkpath(info.absolutePath());

    // Opening may create the file and switch its journal to WAL, which the
    // busy timeout does not cover: programs opening the store take turns.
    // The same turn lets only one of two programs that find a damaged file
    // move it aside; the other then finds the fresh store. In a folder that
    // cannot be written there is no lock to take, and nothing to create.
    const FileLock turn(m_file, FileLock::Mode::Exclusive);

    OpenResult result = openAndCheck();
    if (result == OpenResult::Damaged) {
        close();
        result = moveAside() ? openAndCheck() : OpenResult::Damaged;
        if (result != OpenResult::Ok) {
            close();
            m_openProblem = Problem::Damaged;
            return;
        }
    }
    if (result == OpenResult::Ok) {
        if (sqlite3_db_readonly(m_db, "main") == 1) {
            m_access = Access::ReadOnly;
            m_openProblem = Problem::NotWritable;
        } else {
            m_access = Access::ReadWrite;
        }
        return;
    }
    // What can be read is still worth having: the user's settings instead of
    // the defaults.
    if (openReadOnly())
        m_access = Access::ReadOnly;
}

bool RegistryStore::openAt(const QByteArray &name, int flags)
{
    if (sqlite3_open_v2(name.constData(), &m_db, flags, nullptr) != SQLITE_OK) {
        if (m_openProblem == Problem::None)
            m_openProblem = problemOfLastError();
        close();
        return false;
    }
    m_cache = new Cache;
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, BusyTimeoutMs);
    return true;
}

RegistryStore::OpenResult RegistryStore::openAndCheck()
{
    if (!openAt(QFile::encodeName(m_file), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE))
        return OpenResult::Failed;

    auto failure = [this] {
        if (isDamageCode(sqlite3_errcode(m_db)))
            return OpenResult::Damaged;
        m_openProblem = problemOfLastError();
        close();
        return OpenResult::Failed;
    };

    if (!exec("PRAGMA journal_mode=WAL"))
        return failure();
    {
        Statement check(*this, "PRAGMA quick_check(1)");
        if (!check.row())
            return failure();
        if (check.text(0) != QLatin1String("ok"))
            return OpenResult::Damaged;
    }
    // In WAL mode NORMAL keeps the file consistent through any crash; only the
    // last commits before a power cut can be lost, as with a lazily flushed
    // registry. flush() makes them durable.
    if (!exec("PRAGMA synchronous=NORMAL"))
        return failure();
    if (sqlite3_db_readonly(m_db, "main") != 1 && !initialiseSchema())
        return failure();
    return OpenResult::Ok;
}

bool RegistryStore::openReadOnly()
{
    // A WAL store in a folder that cannot be written has no shared-memory
    // file to read through; "immutable" reads the main file without one
    // (changes still in a journal left behind are then not seen).
    const QByteArray uri = QUrl::fromLocalFile(QFileInfo(m_file).absoluteFilePath()).toEncoded();
    for (const char *query : {"?mode=ro", "?immutable=1"}) {
        if (!openAt(uri + query, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI))
            continue;
        bool damaged = false;
        {
            Statement check(*this, "PRAGMA quick_check(1)");
            if (check.row()) {
                if (check.text(0) == QLatin1String("ok"))
                    return true;
                damaged = true;
            } else {
                damaged = isDamageCode(sqlite3_errcode(m_db));
            }
        }
        close();
        if (damaged) {
            m_openProblem = Problem::Damaged;
            return false;
        }
    }
    return false;
}

RegistryStore::Problem RegistryStore::problemOfLastError() const
{
    const int code = m_db ? sqlite3_extended_errcode(m_db) : SQLITE_CANTOPEN;
    const int error = m_db ? sqlite3_system_errno(m_db) : 0;
    // A write past the file-size limit comes back as a failed write without
    // its errno; like a full disk, it is a write that found no room.
    if ((code & 0xff) == SQLITE_FULL || code == SQLITE_IOERR_WRITE || code == SQLITE_IOERR_SHMSIZE
        || code == SQLITE_IOERR_TRUNCATE || error == ENOSPC || error == EFBIG || error == EDQUOT)
        return Problem::DiskFull;
    if (error == EACCES || error == EPERM || error == EROFS)
        return Problem::NotWritable;
    switch (code & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
        return Problem::NotWritable;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return Problem::Damaged;
    default:
        return Problem::Unreadable;
    }
}

void RegistryStore::noteWriteFailure()
{
    if (m_writeProblem != Problem::None || !m_db)
        return;
    // Only what lasts counts: another program holding the store past the
    // busy timeout, or a key that cannot go, is no fault of the store.
    switch (sqlite3_extended_errcode(m_db) & 0xff) {
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        m_writeProblem = problemOfLastError();
        break;
    default:
        break;
    }
}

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

bool RegistryStore::moveAside()
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString base = m_file + QStringLiteral(".damaged-") + stamp;
    QString target = base;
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
        Statement version(*this, "PRAGMA user_version");
        if (!version.row())
            return false;
        if (version.number(0) == SchemaVersion)
            return true;
    }
    if (!exec("BEGIN IMMEDIATE"))
        return false;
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
        Statement root(*this, "INSERT OR IGNORE INTO keys(hive, parent, folded, name, path)"
                              " VALUES(?1, NULL, '', '', '')");
        roots = root.bind(1, qint64(hive)).done();
    }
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
    if (m_db && !sqlite3_get_autocommit(m_db))
        exec("ROLLBACK");
}

bool RegistryStore::transaction(const std::function<bool()> &work)
{
    if (m_inTransaction || !beginWrite())
        return false;
    m_inTransaction = true;
    m_transactionFailed = false;
    const bool worked = work() && !m_transactionFailed;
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

std::optional<qint64> RegistryStore::ensureKey(quint32 hive, const QStringList &parts)
{
    // Every prefix of the path is a slice of the folded whole, so that no
    // step costs more than the path's length: a key whose parent exists
    // takes two look-ups, however deep it is.
    QList<qsizetype> ends;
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
    if (!parent)
        parent = keyId(hive, QString());
    if (!parent)
        return std::nullopt;
    for (qsizetype i = present; i < parts.size(); ++i) {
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
    return checkpoint.row() && checkpoint.number(0) == 0;
}
