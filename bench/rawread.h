#pragma once
// The baseline of the read benchmarks: SQLite's own C API stepping through a SELECT and touching
// every cell (a checksum keeps the reads from being optimised away), with no layer of ours.

#include <QByteArray>

#include <sqlite3.h>

#include <cstdio>
#include <functional>

namespace qv::bench {

// The rows read and a checksum over their cells.
struct RawRead {
    qint64 rows = 0;
    qint64 checksum = 0;
};

inline RawRead rawRead(sqlite3* db, const QByteArray& sql)
{
    RawRead out;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "raw prepare: %s\n", sqlite3_errmsg(db));
        return out;
    }
    const int columns = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        ++out.rows;
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER: out.checksum += sqlite3_column_int64(stmt, c); break;
            case SQLITE_FLOAT: out.checksum += qint64(sqlite3_column_double(stmt, c)); break;
            case SQLITE_TEXT:
                out.checksum += sqlite3_column_text(stmt, c)[0];
                out.checksum += sqlite3_column_bytes(stmt, c);
                break;
            case SQLITE_BLOB: out.checksum += sqlite3_column_bytes(stmt, c); break;
            default: break;
            }
        }
    }
    sqlite3_finalize(stmt);
    return out;
}

// The least a C program does to have every cell: a connection without SQLite's mutexes (as the data
// server opens its own), the statement prepared once and reset, each row stepped and each cell taken
// by the accessor of its storage class into a checksum (a text's first byte and its length). Nothing
// a cell beyond what SQLite must do to hand it over, so it is the limit a read can only approach.
class LeanRawRead {
public:
    // Opens file read-only; ok() says whether it and the statement are ready. setUp, when given, runs on
    // the connection before the statement is prepared (the SQL functions a frame's SELECT calls).
    LeanRawRead(const QByteArray& file, const QByteArray& sql, const std::function<bool(sqlite3*)>& setUp = {})
    {
        if (sqlite3_open_v2(file.constData(), &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK
            || (setUp && !setUp(m_db))
            || sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &m_stmt, nullptr) != SQLITE_OK)
            std::fprintf(stderr, "lean raw prepare: %s\n", m_db ? sqlite3_errmsg(m_db) : "no connection");
    }
    ~LeanRawRead()
    {
        sqlite3_finalize(m_stmt);
        sqlite3_close(m_db);
    }
    LeanRawRead(const LeanRawRead&) = delete;
    LeanRawRead& operator=(const LeanRawRead&) = delete;

    [[nodiscard]] bool ok() const { return m_stmt != nullptr; }

    RawRead read()
    {
        RawRead out;
        if (!m_stmt)
            return out;
        const int columns = sqlite3_column_count(m_stmt);
        while (sqlite3_step(m_stmt) == SQLITE_ROW) {
            ++out.rows;
            for (int c = 0; c < columns; ++c) {
                switch (sqlite3_column_type(m_stmt, c)) {
                case SQLITE_INTEGER: out.checksum += sqlite3_column_int64(m_stmt, c); break;
                case SQLITE_FLOAT: out.checksum += qint64(sqlite3_column_double(m_stmt, c)); break;
                case SQLITE_TEXT:
                    out.checksum += sqlite3_column_text(m_stmt, c)[0];
                    out.checksum += sqlite3_column_bytes(m_stmt, c);
                    break;
                case SQLITE_BLOB: out.checksum += sqlite3_column_bytes(m_stmt, c); break;
                default: break;
                }
            }
        }
        sqlite3_reset(m_stmt);
        return out;
    }

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
};

} // namespace qv::bench
