#pragma once

#include <QByteArray>
#include <limits>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

// How long a connection waits for another one's lock before it gives up.
inline constexpr int sqliteBusyTimeoutMs = 5000;

// A failure of SQLite itself; the message carries SQLite's own text.
class StoreError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] inline void throwSqlite(sqlite3 *db, const char *what)
{
    throw StoreError(std::string("Falha no armazenamento (") + what + "): " + (db ? sqlite3_errmsg(db) : "sem conexão"));
}

// A prepared statement kept for the connection's life.
class Statement
{
public:
    Statement() = default;
    Statement(sqlite3 *db, const char *sql) : m_db(db)
    {
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr) != SQLITE_OK)
            throwSqlite(db, "preparar");
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    Statement &operator=(Statement &&o) noexcept
    {
        std::swap(m_db, o.m_db);
        std::swap(m_stmt, o.m_stmt);
        return *this;
    }

    sqlite3_stmt *get() const { return m_stmt; }
    void bindText(int index, const QByteArray &utf8)
    {
        if (sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT) != SQLITE_OK)
            throwSqlite(m_db, "vincular");
    }
    // Without a copy: the bytes must outlive the statement's next reset.
    void bindTextInPlace(int index, std::string_view utf8)
    {
        if (utf8.size() > std::size_t(std::numeric_limits<int>::max()))
            throw StoreError("Falha no armazenamento (gravar): valor grande demais.");
        if (sqlite3_bind_text(m_stmt, index, utf8.data(), int(utf8.size()), SQLITE_STATIC) != SQLITE_OK)
            throwSqlite(m_db, "vincular");
    }
    void bindInt(int index, std::int64_t value)
    {
        if (sqlite3_bind_int64(m_stmt, index, value) != SQLITE_OK)
            throwSqlite(m_db, "vincular");
    }
    // Without a copy, like bindTextInPlace.
    void bindBlobInPlace(int index, const void *data, int size)
    {
        if (sqlite3_bind_blob(m_stmt, index, data, size, SQLITE_STATIC) != SQLITE_OK)
            throwSqlite(m_db, "vincular");
    }
    // One step: true for a row, false when done; a failure throws after resetting.
    bool step(const char *what)
    {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        reset();
        throwSqlite(m_db, what);
    }
    // Leaves the statement ready for its next use, whatever happened.
    void reset()
    {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }

private:
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
};
