#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <memory>

class RegistryAccess;
class RegistryStore;
struct RegKeyName;

// brindlemar-reg: query, add, delete, export and import over the program's
// registry store, never asking anything. Output goes to `out`, every
// "ERROR: " line to `err`; run() gives the exit code (0 success, 1 failure).
class RegTool
{
public:
    RegTool(const QString &storeFile, QTextStream &out, QTextStream &err);
    ~RegTool();

    int run(const QStringList &arguments);

private:
    struct Options;

    int query(const Options &options);
    int add(const Options &options);
    int remove(const Options &options);
    int exportKey(const Options &options);
    int importFile(const Options &options);
    int usage();

    int fail(const QString &message);
    int notFound();
    int done();
    // The store, opened on first use; null (after reporting) when it cannot be opened.
    RegistryAccess *registry();
    // The store, for a command on a key that must already be there; null
    // (after reporting) when the store file or the key is missing, or the
    // store cannot be opened.
    RegistryAccess *registryWithKey(const RegKeyName &key);

    QString m_storeFile;
    QTextStream &m_out;
    QTextStream &m_err;
    std::unique_ptr<RegistryAccess> m_registry;
};
