// Preparing checks that the text holds exactly one statement: a second statement would otherwise be
// silently ignored by sqlite3_prepare_v2, which hides mistakes and lets smuggled text go unnoticed.
#include "preparedstatement.h"

#include "statementcache.h"

#include <sqlite3.h>

namespace qv::db {

namespace {

// True when the rest of a text after its first statement holds nothing but blanks and semicolons.
bool onlyBlanksAfter(const char *tail)
{
    // A null tail counts as blank. For "SELECT 1; ;" the rest is " ;" and passes, while for
    // "SELECT 1; -- done" the first '-' ends the loop with false, so a trailing comment is refused
    // too.
    for (; tail && *tail; ++tail) {
        const char c = *tail;
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != ';')
            return false;
    }
    return true;
}

} // namespace

PreparedStatement::PreparedStatement(PreparedStatement &&other) noexcept
    : m_stmt(std::exchange(other.m_stmt, nullptr)), m_sql(std::move(other.m_sql)), m_key(std::move(other.m_key)),
      m_hash(other.m_hash), m_keepBindings(other.m_keepBindings), m_owner(std::exchange(other.m_owner, nullptr)),
      m_description(std::move(other.m_description))
{
}

// The statement held so far is released before the new one is taken over. The source is left
// without a handle, so only one lease ever gives it back.
PreparedStatement &PreparedStatement::operator=(PreparedStatement &&other) noexcept
{
    if (this != &other) {
        release();
        m_stmt = std::exchange(other.m_stmt, nullptr);
        m_sql = std::move(other.m_sql);
        m_key = std::move(other.m_key);
        m_hash = other.m_hash;
        m_keepBindings = other.m_keepBindings;
        m_owner = std::exchange(other.m_owner, nullptr);
        m_description = std::move(other.m_description);
    }
    return *this;
}

PreparedStatement::~PreparedStatement()
{
    release();
}

void PreparedStatement::release()
{
    // A default-built, moved-from or already released lease ends here, which makes a second call
    // harmless.
    if (!m_stmt)
        return;
    if (m_owner)
        m_owner->giveBack(m_stmt, std::move(m_key), std::move(m_sql), m_hash, m_keepBindings, std::move(m_description));
    else
        sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
    m_owner = nullptr;
    m_keepBindings = false;
    m_description.reset();
}

bool PreparedStatement::isReadOnly() const
{
    // An empty lease answers false, the same as a statement that may write.
    return m_stmt && sqlite3_stmt_readonly(m_stmt) != 0;
}

Result<PreparedStatement> PreparedStatement::prepare(sqlite3 *db, const QString &sql)
{
    if (!db)
        return layerError(err::NotOpen, QStringLiteral("The database connection is not open."));
    // The bytes must live until the tail has been checked, because tail points into this buffer.
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt *stmt = nullptr;
    const char *tail = nullptr;
    const int rc = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &stmt, &tail);
    if (rc != SQLITE_OK) {
        // The error is read first, since a later call on the connection may replace it.
        ErrorInfo error = engineError(db);
        sqlite3_finalize(stmt);
        return error;
    }
    // SQLite reports success with a null statement for text that is empty or holds only comments.
    if (!stmt)
        return layerError(err::BadArgument, QStringLiteral("The statement text is empty."));
    if (!onlyBlanksAfter(tail)) {
        // No lease owns the statement yet, so it has to be finalized by hand.
        sqlite3_finalize(stmt);
        return layerError(err::BadArgument, QStringLiteral("The text holds more than one statement."));
    }
    // With a null owner, release() finalizes the statement instead of giving it to a cache.
    return PreparedStatement(stmt, sql, nullptr);
}

} // namespace qv::db
