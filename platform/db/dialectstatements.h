// Runs text in the system's SQL dialect on a connection. Session statements (SET LOCK_TIMEOUT,
// SET ANSI_NULLS, BEGIN/COMMIT/ROLLBACK TRANSACTION with or without IF @@TRANCOUNT > 0, EXEC of the
// database's procedures) act on the connection directly; every other statement is translated for
// the connection's back-end by the SQL layer, with the connection's catalogue giving column types, and then run.
// Text handed to these functions is trusted (the server's own statements, or client text that the
// server's guard has already accepted); client reads belong in queryReadOnly.
#pragma once

#include "database.h"
#include "readpolicy.h"

#include "recordset/recordset.h"
#include "sql/datestamp.h"
#include "value/result.h"

#include <QHash>
#include <QVarLengthArray>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace qv::sql {
struct PlainLiteral;
class Renderer;
struct RowFilter;
struct Statement;
struct Expr;
using ExprPtr = std::unique_ptr<Expr>;
}

namespace qv::db {

// The back-end's text of client inserts, kept by the shape of their one row: the table, the columns
// and the kind of each value (text, whole number, NULL). Rows of one shape are the same text with
// other bound values, so it is written once and each row only binds its own values. An entry holds
// while the table's columns are the very ones it was written against (SchemaCatalogue::sameColumns)
// and for the renderer that wrote it. Belongs to the one thread that uses its connection.
class InsertTexts
{
public:
    InsertTexts() = default;
    InsertTexts(const InsertTexts &) = delete;
    InsertTexts &operator=(const InsertTexts &) = delete;

    [[nodiscard]] qsizetype size() const { return m_kept.size(); }
    void clear()
    {
        m_kept.clear();
        m_recent = {};
    }

private:
    friend class DialectStatements;
    // How each value of the row becomes its parameter (a NULL stays in the text).
    enum class Binding : char { Text, Date, Integer, Null };
    struct Entry {
        QList<ColumnInfo> against;
        const sql::Renderer *renderer = nullptr;
        QString sql;
        std::vector<Binding> bindings;
        // The shape it was kept for: the table's name parts, the columns and a letter a value.
        QStringList tableParts;
        QStringList columns;
        QString kinds;
    };
    QHash<QString, std::shared_ptr<const Entry>> m_kept;
    // The entries the last rows used, the latest first: rows of a few shapes (a Null here or there)
    // come in turns, and are told from these by their shape without the key being made and looked up.
    std::array<std::shared_ptr<const Entry>, 4> m_recent;
    void used(std::shared_ptr<const Entry> entry);
};

// One row of an insert's plain literals bound for the text kept for its shape (DialectStatements::keptRow):
// the text, and its parameters where the literals lie (a date's stored form in the row itself).
class KeptRow
{
public:
    static constexpr int kMostValues = 64;

    KeptRow() = default;
    KeptRow(const KeptRow &) = delete;
    KeptRow &operator=(const KeptRow &) = delete;

    [[nodiscard]] const QString &sql() const { return m_sql; }
    [[nodiscard]] std::span<const ViewParameter> parameters() const
    {
        return {m_parameters.constData(), size_t(m_parameters.size())};
    }

private:
    friend class DialectStatements;
    QString m_sql;
    // Room on the stack that nothing fills before the row is bound.
    QVarLengthArray<ViewParameter, kMostValues> m_parameters;
    std::array<std::array<char16_t, sql::DateStamp::kStoredLength>, kMostValues> m_dates;
};

class DialectStatements
{
public:
    // Runs one statement that answers no rows and answers the rows it changed (0 for session
    // statements). A SELECT runs and its rows are dropped.
    [[nodiscard]] static Result<qint64> execute(Database &connection, const QString &text);
    // Runs one SELECT and answers its rows, detached.
    [[nodiscard]] static Result<Recordset> query(Database &connection, const QString &text);
    // Runs one SELECT under the read authorizer with the policy (see Database::queryReadOnly).
    // With a row filter, tables with a row rule are read through it.
    [[nodiscard]] static Result<Recordset> queryReadOnly(Database &connection, const QString &text,
                                                         const ReadPolicy &policy, const sql::RowFilter *rows = nullptr,
                                                         RowParts *parts = nullptr);
    // The same for a SELECT the caller has parsed already (the server's guard, which accepted it): the
    // tree is written for the back-end as it is, without a second parse. The tree is used up. With
    // parts, a long read's rows may be handed on in parts as they are read (Database::queryReadOnly).
    [[nodiscard]] static Result<Recordset> queryReadOnly(Database &connection, sql::Statement &statement,
                                                         const ReadPolicy &policy, const sql::RowFilter *rows = nullptr,
                                                         RowParts *parts = nullptr);
    // Runs one INSERT, UPDATE or DELETE that carries client text under the client authorizer: it may
    // read what the policy allows and change only the target (see Database::executeClient).
    [[nodiscard]] static Result<qint64> executeClient(Database &connection, const QString &text,
                                                      const ReadPolicy &policy, const WriteTarget &target,
                                                      const sql::RowFilter *rows = nullptr);
    // The same for a write the caller built as a tree from client fragments the guard accepted.
    // An INSERT of one row of literals takes its text from `texts` when one is given (see InsertTexts).
    [[nodiscard]] static Result<qint64> executeClient(Database &connection, sql::Statement &statement,
                                                      const ReadPolicy &policy, const WriteTarget &target,
                                                      const sql::RowFilter *rows = nullptr,
                                                      InsertTexts *texts = nullptr);
    // Runs an INSERT of one row of literals into the listed columns of `table` from the text kept for
    // its shape, without a statement tree; none when no text of its shape is kept or a value does not
    // fit it (the caller then runs the statement's tree through executeClient, which keeps one).
    [[nodiscard]] static std::optional<Result<qint64>> executeKeptInsert(Database &connection, const QString &table,
                                                                         const QStringList &columns,
                                                                         const std::vector<sql::ExprPtr> &row,
                                                                         const ReadPolicy &policy,
                                                                         const WriteTarget &target, InsertTexts &texts);
    // The text kept for the shape of a row of the client's plain literals into the listed columns of
    // `table` (`against`: its columns in the call's reading of the catalogue), with the row's values
    // bound where they lie, for Database::executeClientViews. False when no text of its shape is kept
    // or a value does not fit it: the caller then makes the statement's tree, which keeps one.
    [[nodiscard]] static bool keptRow(Database &connection, const QString &table, const QStringList &columns,
                                      std::span<const sql::PlainLiteral> literals, const QList<ColumnInfo> &against,
                                      InsertTexts &texts, KeptRow &row);
    // Runs one INSERT that carries client text as executeClient does, and answers the values of the
    // `returning` columns of the rows it inserted (see Database::insertClient).
    [[nodiscard]] static Result<Recordset> insertClient(Database &connection, const QString &text,
                                                        const ReadPolicy &policy, const WriteTarget &target,
                                                        const QStringList &returning,
                                                        const sql::RowFilter *rows = nullptr);
    // The same for an INSERT the caller built as a tree from client fragments the guard accepted, so
    // that their text is not put together and parsed again (and, with `texts`, written once a shape).
    [[nodiscard]] static Result<Recordset> insertClient(Database &connection, sql::Statement &statement,
                                                        const ReadPolicy &policy, const WriteTarget &target,
                                                        const QStringList &returning,
                                                        const sql::RowFilter *rows = nullptr,
                                                        InsertTexts *texts = nullptr);
    // The back-end's text of one statement of the dialect (what execute and query run).
    [[nodiscard]] static Result<QString> translate(Database &connection, const QString &text,
                                                   const sql::RowFilter *rows = nullptr);

private:
    struct Written {
        QString sql;
        QList<Variant> parameters;
    };
    [[nodiscard]] static Result<Written> writeInsert(Database &connection, sql::Statement &statement,
                                                     const sql::RowFilter *rows, InsertTexts &texts);
    // The entry kept for a row's shape (`kinds`, a letter a value) into `table` (or the name parts
    // `tableParts`) that still holds for these columns and this connection's renderer; null when none.
    [[nodiscard]] static std::shared_ptr<const InsertTexts::Entry> keptEntry(Database &connection,
                                                                            const QStringList *tableParts,
                                                                            const QString &table,
                                                                            const QStringList &columns, QStringView kinds,
                                                                            const QList<ColumnInfo> &against,
                                                                            InsertTexts &texts);
    [[nodiscard]] static std::optional<Written> keptWritten(Database &connection, const QStringList &tableParts,
                                                            const QStringList &columns,
                                                            const std::vector<sql::ExprPtr> &row, const QString &kinds,
                                                            const QList<ColumnInfo> &against, InsertTexts &texts);
};

} // namespace qv::db
