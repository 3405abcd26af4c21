#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

class RegistryStore;

// Hive identifiers, as the registry numbers its predefined root keys.
enum RegHive : quint32 {
    HKEY_CLASSES_ROOT = 0x80000000u,
    HKEY_CURRENT_USER = 0x80000001u,
    HKEY_LOCAL_MACHINE = 0x80000002u,
    HKEY_USERS = 0x80000003u,
    HKEY_PERFORMANCE_DATA = 0x80000004u,
};

// Value type codes.
enum RegType : int {
    REG_NONE = 0,
    REG_SZ = 1,
    REG_EXPAND_SZ = 2,
    REG_BINARY = 3,
    REG_DWORD = 4,
    REG_MULTI_SZ = 7,
};

// The one way the program reads and writes its registry. No failure reaches
// a caller: a read that fails gives empty text, a write that fails does nothing.
class RegistryAccess
{
public:
    explicit RegistryAccess(const QString &storeFile);
    ~RegistryAccess();

    // The value rendered as text; empty when absent or unreadable. Creates nothing.
    QString getValue(quint32 RegHiveKeyVal, const QString &StringPath, const QString &StringValue);
    // Creates the key path, then writes the value (data turned into text and
    // encoded for rType).
    void saveValue(int rType, quint32 RegHiveKeyVal, const QString &StringPath,
                   const QString &StringValue, const QVariant &VariableData);
    // Creates the key path, then deletes the value.
    void deleteValue(quint32 RegHiveKeyVal, const QString &StringPath, const QString &StringValue);

    // The stored type of a value, REG_NONE when absent. Lets typed readers
    // treat a value of the wrong type as absent.
    int valueType(quint32 RegHiveKeyVal, const QString &StringPath, const QString &StringValue);

    // A general registry toolkit. The program itself calls only the members
    // above; these serve the registry tools.

    // RegWR true: writes as saveValue does; false: deletes the value.
    void writeOrDeleteValue(bool RegWR, int rType, quint32 RegHiveKeyVal, const QString &StringPath,
                     const QString &StringValue, const QVariant &VariableData);
    void createKeyNull(quint32 RegHiveKeyVal, const QString &StringPath);
    // Deletes the key and, first, its sub-keys (highest index first), passing
    // over those whose name begins with "Wow6432Node"; stops at the first
    // sub-key that cannot go. True only when the key itself was deleted.
    // A hive's root is never deleted.
    bool deleteKeyNt(quint32 RegHiveKeyVal, const QString &StringPath);
    // deleteKeyNt, then the key is created again, empty.
    void autoNullKey(quint32 RegHiveKeyVal, const QString &StringPath);
    // Sub-key names of KeyName below the hive (of the hive's root when
    // KeyName is empty), ordered without regard to case.
    QStringList enumRegistryKeys(quint32 hKey, const QString &KeyName);
    // (name, data as text) per value, in the order the values were created:
    // REG_SZ as stored, REG_EXPAND_SZ with %NAME% references expanded from the
    // environment, REG_BINARY as hex bytes with single spaces, REG_DWORD in
    // decimal as getValue gives it, REG_MULTI_SZ joined with " , ".
    QList<QPair<QString, QString>> enumRegistryValues(quint32 hKey, const QString &KeyName);
    // Writes the key and its whole subtree to sFileName as a ".reg" text file
    // (replacing the file). False when the key is missing or the file cannot
    // be written.
    bool exportRegKey(quint32 KeyRoot, const QString &StringPath, const QString &sFileName);
    // Makes every change so far durable on disk: 0 on success, else 1.
    int flushToDisk(quint32 hKey);

    // Hive name ("HKEY_LOCAL_MACHINE", any case) to number; 0 for any other name.
    static quint32 hiveNumber(const QString &name);
    // Number to hive name; empty for any other number.
    static QString hiveName(quint32 hive);
    // Type name to code: REG_SZ 1, REG_EXPAND_SZ 2, REG_BINARY 3, REG_DWORD and
    // REG_DWORD_HEX 4, REG_MULTI_SZ 7; 0 for any other name.
    static int typeCode(const QString &name);

    // How many writes (values saved or deleted, keys made) the store has
    // refused since it was opened. A caller that tells the user whether
    // changes were kept compares it before and after making them.
    int refusedWrites() const { return m_refusedWrites; }

    // The store underneath, for tools that move values byte for byte
    // (import, query); the program itself never needs it.
    RegistryStore &store();

private:
    struct OpenKey
    {
        quint32 hive;
        QString path;
    };
    // Opens an existing key; nullopt when it is missing. Creates nothing.
    std::optional<OpenKey> openKey(quint32 hive, const QString &path);
    QString queryValueReg(const OpenKey &hKey, const QString &StringValueName);
    bool deleteKeyTree(quint32 hive, const QString &path);

    std::unique_ptr<RegistryStore> m_store;
    int m_refusedWrites = 0;
};
