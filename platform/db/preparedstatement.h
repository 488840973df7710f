// One prepared SQLite statement in use: a move-only lease that resets the statement and hands it back to
// the StatementCache it came from when it goes out of scope (or finalizes it when it came from none).
// Leases must not outlive their connection.
#pragma once

#include "dberrors.h"
#include "value/result.h"

#include <QString>

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace qv::db {

class StatementCache;
// What a connection worked out from a statement's result columns (their names, declared types and
// whether they take Nulls); defined by the connection that reads it.
struct ResultDescription;

class PreparedStatement
{
public:
    PreparedStatement() = default;
    PreparedStatement(PreparedStatement &&other) noexcept;
    PreparedStatement &operator=(PreparedStatement &&other) noexcept;
    PreparedStatement(const PreparedStatement &) = delete;
    PreparedStatement &operator=(const PreparedStatement &) = delete;
    ~PreparedStatement();

    // Prepares one statement outside any cache (for statements that must be prepared afresh, such as
    // reads under an authorizer). Text after the first statement other than blanks and ';' is refused.
    [[nodiscard]] static Result<PreparedStatement> prepare(sqlite3 *db, const QString &sql);

    [[nodiscard]] sqlite3_stmt *handle() const { return m_stmt; }
    [[nodiscard]] const QString &sql() const { return m_sql; }
    [[nodiscard]] bool isValid() const { return m_stmt != nullptr; }
    // True when the statement cannot change the database (SQLite's own judgement).
    [[nodiscard]] bool isReadOnly() const;
    // The description of the result columns kept with the statement (in the cache too), so that it
    // is worked out once per preparation of the text; null until a reader describes it.
    [[nodiscard]] const std::shared_ptr<const ResultDescription> &description() const { return m_description; }
    void describe(std::shared_ptr<const ResultDescription> description) { m_description = std::move(description); }
    // Whether the values bound last may stay bound while the statement waits in its cache (small
    // ones, where every use binds all the parameters again); they are cleared when it comes back
    // otherwise.
    void keepBindings(bool keep) { m_keepBindings = keep; }

private:
    friend class StatementCache;
    PreparedStatement(sqlite3_stmt *stmt, QString sql, StatementCache *owner)
        : m_stmt(stmt), m_sql(std::move(sql)), m_owner(owner) {}
    void release();

    sqlite3_stmt *m_stmt = nullptr;
    QString m_sql;
    QString m_key; // the tag the cache keeps it under beside its text (empty for the text alone)
    size_t m_hash = 0; // the cache's hash of tag and text
    bool m_keepBindings = false;
    StatementCache *m_owner = nullptr;
    std::shared_ptr<const ResultDescription> m_description;
};

} // namespace qv::db
