// Session statements never reach the translator: they change the connection, not data, and SQLite
// has no statements of its own for them. A procedure called inside a transaction joins it, as a
// stored procedure does.
#include "dialectstatements.h"

#include "dberrors.h"
#include "sessionstatement.h"
#include "storedprocedures.h"

#include "value/currency.h"
#include "sql/parser.h"
#include "sql/translate.h"

#include <limits>

namespace qv::db {

namespace {

// The longest wait a back-end is asked for; beyond it (and for -1) the wait has no limit.
constexpr int LongestWait = std::numeric_limits<int>::max();

Result<qint64> runSession(Database &connection, const SessionStatement &statement)
{
    using Kind = SessionStatement::Kind;
    switch (statement.kind) {
    case Kind::SetLockTimeout:
        if (Status s = connection.setLockTimeout(statement.number < 0 || statement.number > LongestWait
                                                     ? -1
                                                     : int(statement.number));
            !s.ok())
            return s.error();
        return qint64(0);
    case Kind::SetAnsiNulls:
        connection.setAnsiNulls(statement.on);
        return qint64(0);
    case Kind::BeginTransaction:
        if (Status s = connection.beginTransaction(); !s.ok())
            return s.error();
        return qint64(0);
    case Kind::CommitTransaction:
        if (statement.onlyWhenTransactionOpen && connection.transactionCount() == 0)
            return qint64(0);
        if (Status s = connection.commitTransaction(); !s.ok())
            return s.error();
        return qint64(0);
    case Kind::RollbackTransaction:
        if (statement.onlyWhenTransactionOpen && connection.transactionCount() == 0)
            return qint64(0);
        if (Status s = connection.rollbackTransaction(); !s.ok())
            return s.error();
        return qint64(0);
    case Kind::ExecuteProcedure: {
        auto outputs = StoredProcedures::call(connection, statement.procedure, statement.arguments);
        if (!outputs.ok())
            return outputs.error();
        return qint64(0);
    }
    case Kind::None:
        break;
    }
    return layerError(err::BadArgument, QStringLiteral("Not a session statement."));
}

// A statement written for SQLite with its values as parameters, so that the same statement with
// other values is the same text and its prepared form is used again.
struct BoundStatement {
    QString sql;
    QList<Variant> parameters;
};

Variant variantOf(const sql::BoundValue &value)
{
    if (value.kind == sql::BoundValue::Kind::Text)
        return Variant::fromString(value.text);
    if (value.integer >= std::numeric_limits<qint32>::min() && value.integer <= std::numeric_limits<qint32>::max())
        return Variant::fromLong(qint32(value.integer));
    // A whole currency amount binds as the same 64-bit integer (up to 15 digits fit).
    return Variant::fromCurrency(Currency::fromScaled(value.integer * Currency::Scale));
}

// With a policy, a * over a table with columns the policy keeps from the reader names the others.
Result<BoundStatement> renderBound(Database &connection, sql::Statement &statement, const sql::RowFilter *rows,
                                   const ReadPolicy *policy = nullptr)
{
    // Rendering asks the catalogue for every source it meets; writing the text changes no schema, so
    // one reading answers them all (one version probe instead of one a look-up).
    const SchemaCatalogue::OneReading reading(connection.catalogue());
    sql::StatementParameters parameters;
    sql::TranslateOptions options;
    options.catalogue = &connection.dialectCatalogue();
    options.rowFilter = rows;
    options.parameters = &parameters;
    if (policy && !policy->isEmpty()) {
        options.withheld = [policy](const QString &table, const QString &column) {
            return policy->columnAccess(table, column) != ReadPolicy::Access::Allowed;
        };
    }
    auto rendered = sql::render(statement, connection.renderer(), options);
    if (!rendered.ok())
        return layerError(err::BadArgument, rendered.error().text());
    BoundStatement out{std::move(rendered).value(), {}};
    out.parameters.reserve(qsizetype(parameters.values.size()));
    for (const sql::BoundValue &value : parameters.values)
        out.parameters << variantOf(value);
    return out;
}

Result<BoundStatement> translateBound(Database &connection, const QString &text, const sql::RowFilter *rows,
                                      const ReadPolicy *policy = nullptr)
{
    auto statement = sql::Parser::statement(text);
    if (!statement.ok())
        return layerError(err::BadArgument, statement.error().text());
    return renderBound(connection, statement.value(), rows, policy);
}

} // namespace

Result<QString> DialectStatements::translate(Database &connection, const QString &text, const sql::RowFilter *rows)
{
    const SchemaCatalogue::OneReading reading(connection.catalogue());
    sql::TranslateOptions options;
    options.catalogue = &connection.dialectCatalogue();
    options.rowFilter = rows;
    auto translated = sql::translate(text, connection.renderer(), options);
    if (!translated.ok())
        return layerError(err::BadArgument, translated.error().text());
    return translated.value();
}

Result<qint64> DialectStatements::execute(Database &connection, const QString &text)
{
    auto session = SessionStatement::parse(text);
    if (!session.ok())
        return session.error();
    if (session.value().kind != SessionStatement::Kind::None)
        return runSession(connection, session.value());
    auto translated = translateBound(connection, text, nullptr);
    if (!translated.ok())
        return translated.error();
    return connection.execute(translated.value().sql, translated.value().parameters);
}

Result<qint64> DialectStatements::executeClient(Database &connection, const QString &text, const ReadPolicy &policy,
                                               const WriteTarget &target, const sql::RowFilter *rows)
{
    auto translated = translateBound(connection, text, rows);
    if (!translated.ok())
        return translated.error();
    return connection.executeClient(translated.value().sql, policy, target, translated.value().parameters);
}

Result<qint64> DialectStatements::executeClient(Database &connection, sql::Statement &statement,
                                                const ReadPolicy &policy, const WriteTarget &target,
                                                const sql::RowFilter *rows)
{
    auto rendered = renderBound(connection, statement, rows);
    if (!rendered.ok())
        return rendered.error();
    return connection.executeClient(rendered.value().sql, policy, target, rendered.value().parameters);
}

Result<Recordset> DialectStatements::insertClient(Database &connection, const QString &text, const ReadPolicy &policy,
                                                  const WriteTarget &target, const QStringList &returning,
                                                  const sql::RowFilter *rows)
{
    auto translated = translateBound(connection, text, rows);
    if (!translated.ok())
        return translated.error();
    return connection.insertClient(translated.value().sql, policy, target, returning, translated.value().parameters);
}

Result<Recordset> DialectStatements::insertClient(Database &connection, sql::Statement &statement,
                                                  const ReadPolicy &policy, const WriteTarget &target,
                                                  const QStringList &returning, const sql::RowFilter *rows)
{
    if (statement.kind != sql::Statement::Kind::Insert || !statement.insert)
        return layerError(err::BadArgument, QStringLiteral("Not an INSERT statement."));
    auto rendered = renderBound(connection, statement, rows);
    if (!rendered.ok())
        return rendered.error();
    return connection.insertClient(rendered.value().sql, policy, target, returning, rendered.value().parameters);
}

Result<Recordset> DialectStatements::query(Database &connection, const QString &text)
{
    auto translated = translateBound(connection, text, nullptr);
    if (!translated.ok())
        return translated.error();
    return connection.query(translated.value().sql, translated.value().parameters);
}

Result<Recordset> DialectStatements::queryReadOnly(Database &connection, const QString &text,
                                                   const ReadPolicy &policy, const sql::RowFilter *rows)
{
    auto translated = translateBound(connection, text, rows, &policy);
    if (!translated.ok())
        return translated.error();
    return connection.queryReadOnly(translated.value().sql, policy, translated.value().parameters);
}

} // namespace qv::db
