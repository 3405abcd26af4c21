#pragma once

#include <QString>
#include <QVariant>

#include <memory>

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
class SDK_REGEDIT
{
public:
    explicit SDK_REGEDIT(const QString &storeFile);
    ~SDK_REGEDIT();

    // The value rendered as text; empty when absent or unreadable. Creates nothing.
    QString GetValue(quint32 RegHiveKeyVal, const QString &StringPath, const QString &StringValue);
    // Creates the key path, then writes the value (data turned into text and
    // encoded for rType).
    void SaveValue(int rType, quint32 RegHiveKeyVal, const QString &StringPath,
                   const QString &StringValue, const QVariant &VariableData);
    // Creates the key path, then deletes the value.
    void DeleteValue(quint32 RegHiveKeyVal, const QString &StringPath, const QString &StringValue);

    // The stored type of a value, REG_NONE when absent. Lets typed readers
    // treat a value of the wrong type as absent.
    int ValueType(quint32 RegHiveKeyVal, const QString &StringPath, const QString &StringValue);

private:
    std::unique_ptr<RegistryStore> m_store;
};
