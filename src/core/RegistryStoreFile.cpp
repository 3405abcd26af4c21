#include "core/RegistryStore.h"

#include "core/FileLock.h"
#include "core/RegistryStatement.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

// Opening the file: taking turns with other programs, checking it, moving a
// damaged one aside, falling back to reading only, and the schema with the
// hives' root keys.

namespace {

// Long enough for another running copy of the program to finish its write.
constexpr int BusyTimeoutMs = 5000;
constexpr int SchemaVersion = 1;
constexpr quint32 Hives[] = {0x80000000u, 0x80000001u, 0x80000002u, 0x80000003u, 0x80000004u};

bool isDamageCode(int code)
{
    code &= 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

// SQLite makes a store's journal files with the store's own mode, so a run
// on a store the user may not write leaves them read-only, and through a
// read-only shared-memory file the store cannot be written even once it may
// be again. Such files of the user's get the store's mode back.
void letJournalFilesFollowTheStore(const QString &file)
{
    const QByteArray store = QFile::encodeName(file);
    struct stat storeState {};
    if (::stat(store.constData(), &storeState) != 0 || ::access(store.constData(), W_OK) != 0)
        return;
    for (const char *suffix : {"-wal", "-shm"}) {
        const QByteArray journal = store + suffix;
        struct stat state {};
        if (::lstat(journal.constData(), &state) != 0 || !S_ISREG(state.st_mode) || state.st_uid != ::geteuid()
            || ::access(journal.constData(), W_OK) == 0)
            continue;
        ::chmod(journal.constData(), storeState.st_mode & 0666);
    }
}

} // namespace

bool RegistryStore::isKnownHive(quint32 hive)
{
    return std::find(std::begin(Hives), std::end(Hives), hive) != std::end(Hives);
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
    letJournalFilesFollowTheStore(m_file);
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

bool RegistryStore::flush()
{
    if (!isOpen())
        return false;
    Statement checkpoint(*this, "PRAGMA wal_checkpoint(FULL)");
    return checkpoint.row() && checkpoint.number(0) == 0;
}
