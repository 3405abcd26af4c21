#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

struct sqlite3;

// One value as the store keeps it: its name as first written, its type code
// and its raw bytes (texts are UTF-8 with their terminating NUL).
struct RegistryValue
{
    QString name;
    int type = 0;
    QByteArray data;
};

// The registry of this system: every hive in one SQLite file.
//
// Keys live one row each, under the hive's root row; key paths and value
// names are looked up through their case-folded form and keep the spelling
// they were created with. Every call is one transaction (writes take the
// write lock at once, so two programs writing at the same time wait for each
// other instead of failing); programs opening (and so perhaps creating) the
// file take turns as well. A file that is not a database, or whose content
// is damaged, is moved aside and a fresh store made in its place, so that
// the program can always start; the damaged copy is kept for the user.
// A store that cannot be written (a read-only file or folder, a full disk)
// is opened for reading only, and every write then fails without touching
// the file; one that cannot be read at all reads as empty.
//
// Key paths are "\"-separated; empty components (a leading, trailing or
// doubled separator) are ignored. An empty path is the hive's root. Only the
// five predefined hives exist; any other hive number fails every call.
// No call reports more than success or failure.
class RegistryStore
{
public:
    explicit RegistryStore(const QString &file);
    ~RegistryStore();
    RegistryStore(const RegistryStore &) = delete;
    RegistryStore &operator=(const RegistryStore &) = delete;

    // How far the store could be opened, and why not further.
    enum class Access { ReadWrite, ReadOnly, None };
    enum class Problem {
        None,
        NotWritable, // the file or its folder refuses writing
        DiskFull,    // no room left, or past the file-size limit
        NotAFile,    // something else (a folder) stands at the path
        Damaged,     // damaged, and it could not be moved aside
        Unreadable,  // any other failure to open or read it
    };

    QString file() const { return m_file; }
    // True when the store can at least be read.
    bool isOpen() const { return m_db != nullptr; }
    Access access() const { return m_access; }
    // Why access is less than ReadWrite; None when it is not.
    Problem openProblem() const { return m_openProblem; }
    // Why the first write that failed for a lasting reason (not merely a
    // busy store) failed, since the store was opened; None while none has.
    Problem writeProblem() const { return m_writeProblem; }
    // Where a damaged file was moved when this store was opened; else empty.
    QString damagedCopy() const { return m_damagedCopy; }

    static bool isKnownHive(quint32 hive);
    // The path split into its components, empty ones dropped.
    static QStringList components(const QString &path);

    bool keyExists(quint32 hive, const QString &path);
    // The path with every component spelt as stored; nullopt when missing.
    std::optional<QString> storedPath(quint32 hive, const QString &path);
    // Creates every missing key along the path.
    bool createKey(quint32 hive, const QString &path);
    // Deletes a key that has no sub-keys, with its values. The root of a
    // hive cannot be deleted.
    bool deleteKey(quint32 hive, const QString &path);

    std::optional<RegistryValue> value(quint32 hive, const QString &path, const QString &name);
    // Creates the key path, then writes the value, replacing a value of that
    // name whatever its type; the name keeps its first spelling.
    bool setValue(quint32 hive, const QString &path, const QString &name, int type,
                  const QByteArray &data);
    // Creates the key path, then deletes the value; a missing value is no failure.
    bool deleteValue(quint32 hive, const QString &path, const QString &name);

    // Sub-key names as stored, ordered without regard to case. Empty for a missing key.
    QStringList subKeys(quint32 hive, const QString &path);
    // Values in the order they were first written. Empty for a missing key.
    QList<RegistryValue> values(quint32 hive, const QString &path);

    // Copies every committed change into the main file and syncs it.
    bool flush();

    // Runs `work` as one transaction: every write it makes is kept when it
    // returns true and every write it asked for succeeded; otherwise none
    // is. Not nested.
    bool transaction(const std::function<bool()> &work);

private:
    class Statement;

    enum class OpenResult { Ok, Damaged, Failed };
    void open();
    OpenResult openAndCheck();
    bool openReadOnly();
    bool openAt(const QByteArray &name, int flags);
    Problem problemOfLastError() const;
    void noteWriteFailure();
    void close();
    bool moveAside();
    bool initialiseSchema();
    bool exec(const char *sql);
    bool beginWrite();
    bool commit();
    void rollback();
    std::optional<qint64> keyId(quint32 hive, const QString &folded);
    std::optional<qint64> ensureKey(quint32 hive, const QStringList &parts);

    QString m_file;
    QString m_damagedCopy;
    Access m_access = Access::None;
    Problem m_openProblem = Problem::None;
    Problem m_writeProblem = Problem::None;
    bool m_inTransaction = false;
    bool m_transactionFailed = false;
    sqlite3 *m_db = nullptr;
    struct Cache;
    Cache *m_cache = nullptr;
};
