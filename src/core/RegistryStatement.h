#pragma once

// The store's prepared statements, shared by its files and by no one else.

#include "core/RegistryStore.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <sqlite3.h>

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
