// The two back-ends for typed tests of what every db::Database does: an empty SQLite database in memory
// and an empty PostgreSQL database on the program's private server (PgTestServer). A typed test names
// them as its types and opens its database through QV_OPEN_BACKEND, which skips the PostgreSQL case
// without a server (or fails it where one is required, as under CI):
//
//   template<class B> class StatementsTest : public ::testing::Test { ... };
//   TYPED_TEST_SUITE(StatementsTest, qv::testing::Backends, qv::testing::BackendNames);
//   TYPED_TEST(StatementsTest, X) { QV_OPEN_BACKEND(db, TypeParam); db->execute(...); }
//
// Each back-end also writes the few statements the tests need in its own SQL (a statement that runs
// long, a table whose key is the row).
#pragma once

#include "db/database.h"
#include "pgdb/pgconnection.h"

#include <gtest/gtest.h>

#include <QString>

#include <memory>

namespace qv::testing {

struct SqliteBackend {
    static constexpr db::Backend kind = db::Backend::Sqlite;
    // A new empty database; null with the reason in `why` when it cannot be opened.
    static std::unique_ptr<db::Database> open(QString &why);
    // A statement that runs for about `seconds` seconds unless stopped.
    static QString longStatement(int seconds);
};

struct PostgresBackend {
    static constexpr db::Backend kind = db::Backend::Postgres;
    static std::unique_ptr<db::Database> open(QString &why);
    static QString longStatement(int seconds);
    // True when the test must skip (no server and none required).
    static bool unavailable();
    // Options of the last database open() made, to open a second connection to it.
    static pg::ConnectOptions lastOptions();
};

using Backends = ::testing::Types<SqliteBackend, PostgresBackend>;

class BackendNames
{
public:
    template<class T>
    static std::string GetName(int)
    {
        return T::kind == db::Backend::Sqlite ? "Sqlite" : "Postgres";
    }
};

} // namespace qv::testing

// Opens `name` (a std::unique_ptr<db::Database>) on back-end B, or skips/fails the test as above.
#define QV_OPEN_BACKEND(name, B)                                                                                 \
    if constexpr (B::kind == ::qv::db::Backend::Postgres) {                                                       \
        if (::qv::testing::PostgresBackend::unavailable())                                                        \
            GTEST_SKIP() << "No PostgreSQL server for this test.";                                               \
    }                                                                                                            \
    QString name##Why;                                                                                           \
    std::unique_ptr<::qv::db::Database> name = B::open(name##Why);                                                \
    ASSERT_TRUE(name) << name##Why.toStdString()
