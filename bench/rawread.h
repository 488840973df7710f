#pragma once
// The baseline of the read benchmarks: SQLite's own C API stepping through a SELECT and touching
// every cell (a checksum keeps the reads from being optimised away), with no layer of ours.

#include <QByteArray>

#include <sqlite3.h>

#include <cstdio>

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

} // namespace qv::bench
