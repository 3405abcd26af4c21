/*
 * Runs the registry tool as a separate process and shares its registry file with the test's own
 * RegistryAccess, so a test can set up or inspect in process what the tool reads or writes. A
 * suite derives from the fixture and calls prepare() before any other method, as the rest go
 * through m_store, and release() after each test.
 */
#pragma once

#include "core/RegistryStore.h"
#include "store/RegistryAccess.h"
#include "support/TempRegistry.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTest>

#include <memory>

// brindlemar-reg run as a program against a registry file of its own, fresh
// for each test, and what it answers.

inline const QString NotFound =
    QStringLiteral("ERROR: The system was unable to find the specified registry key or value.");
inline const QString Success = QStringLiteral("The operation completed successfully.");
// The same key twice: with its hive as the tool takes it, and below without the hive for calls in
// process.
inline const QString Key = QStringLiteral("HKLM\\SOFTWARE\\Quarrystone\\BRINDLEMAR");
inline const QString KeyPath = QStringLiteral("SOFTWARE\\Quarrystone\\BRINDLEMAR");

struct Outcome
{
    // Stays -1 when the tool did not start, timed out or crashed.
    int code = -1;
    QString out;
    QString err;
};

// Every key below (hive, path) with its values, as one comparable text.
inline QStringList dump(RegistryStore &store, quint32 hive, const QString &path)
{
    QStringList lines{QStringLiteral("[%1]").arg(path)};
    // A DWORD 1 named v becomes "v 4 01000000": name, type number, bytes in hex.
    for (const RegistryValue &value : store.values(hive, path))
        lines.append(QStringLiteral("%1 %2 %3").arg(value.name).arg(value.type).arg(QString::fromLatin1(value.data.toHex())));
    for (const QString &sub : store.subKeys(hive, path))
        lines += dump(store, hive, path + QLatin1Char('\\') + sub);
    return lines;
}

// The suites' init() and cleanup() call prepare() and release().
class RegToolFixture
{
protected:
    void prepare()
    {
        m_store = std::make_unique<TempRegistry>();
        QVERIFY(m_store->isValid());
    }
    void release() { m_store.reset(); }

    QString storeFile() const { return m_store->file(); }
    RegistryAccess &registry() { return m_store->registry(); }

    Outcome reg(const QStringList &arguments)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Points the tool at the test's file; the rest of the environment is passed on.
        environment.insert(QStringLiteral("BRINDLEMAR_REGISTRY"), storeFile());
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(BRINDLEMAR_REG_PATH), arguments);
        Outcome outcome;
        if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
            return outcome;
        outcome.code = process.exitCode();
        outcome.out = QString::fromUtf8(process.readAllStandardOutput());
        outcome.err = QString::fromUtf8(process.readAllStandardError());
        return outcome;
    }

    std::unique_ptr<TempRegistry> m_store;
};
