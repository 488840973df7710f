// ClientGuard: the data server's check of every SQL text a client sends (conditions, SELECT texts,
// SET lists, FROM sources, order and group lists, insert column and value lists) and the one rule set
// that every statement carrying client text runs under at the database (reads and writes alike):
// secret columns (passwords, stored file data) can be neither named nor read, and a SELECT * of
// their table lists its other columns only (on SQLite the authorizer reads them as NULL behind that); server-only tables (the access list, the dictionary, the open-document bookkeeping) can
// be read but never changed by a client statement; server-managed columns (creator and modifier
// stamps, the update count, audit and recycle state, the shared flag) can be read but never written
// through a client text. A refused text fails with the database layer's BadArgument error and the
// guard's reason.
#pragma once

#include "db/readpolicy.h"
#include "db/sqlcatalogue.h"
#include "sql/guard.h"

#include "result.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace qv::db {
class Database;
}

namespace qv::datahost {

class ClientGuard {
public:
    explicit ClientGuard(db::Database& connection);

    // The columns no client may read or write, and those it may read but not write.
    [[nodiscard]] static sql::GuardRules rules();
    // What a client statement may read and change: secret columns read as NULL (a write that reads
    // them is refused), server-only tables are never changed.
    [[nodiscard]] static const db::ReadPolicy& readPolicy();
    // The same rule set for statements that write and for the rows a write selects: a secret column
    // is refused outright there, since even its NULL would answer a yes/no question about it.
    [[nodiscard]] static const db::ReadPolicy& writePolicy();
    // True for a table that only the data server itself writes.
    [[nodiscard]] static bool isServerOnlyTable(const QString& table);
    // The columns of a table that has secret columns, without them, for a read of the table through
    // its read scope's rule (sql::RowFilter::columns); empty for any other table.
    [[nodiscard]] static QStringList readableColumns(db::Database& connection, const QString& table);
    // True for a column the server keeps itself (see rules()).
    [[nodiscard]] static bool isServerManaged(const QString& column);

    // A scope given (see scopeOf) checks the fragment's names in it, so that it may name the
    // columns of the scope's sources by their aliases; without one only table names are known.
    [[nodiscard]] Status condition(const QString& text, const sql::Scope* scope = nullptr) const;
    // The items of a SET list as parsed, before any check; then the check of the items kept, and
    // their SQLite text for an update of table.
    [[nodiscard]] Result<std::vector<sql::SetItem>> parseSetList(const QString& text) const;
    [[nodiscard]] Status checkSetItems(const std::vector<sql::SetItem>& items, const QString& table) const;
    [[nodiscard]] Result<QString> renderSetItems(const std::vector<sql::SetItem>& items, const QString& table) const;
    [[nodiscard]] Status select(const QString& text) const;
    // The same, answering the accepted statement's tree (for the read to run without parsing it again).
    [[nodiscard]] Result<sql::Statement> acceptedSelect(const QString& text) const;
    [[nodiscard]] Status orderBy(const QString& text, const sql::Scope* scope = nullptr) const;
    [[nodiscard]] Status groupBy(const QString& text, const sql::Scope* scope = nullptr) const;
    // The names the sources of a FROM text of the server's own (a report's source) make visible.
    [[nodiscard]] Result<sql::Scope> scopeOf(const QString& fromSource) const;
    // A SET list of an update of table; fromSource (may be empty) names the update's sources.
    [[nodiscard]] Status setList(const QString& text, const QString& table, const QString& fromSource) const;
    [[nodiscard]] Status fromSource(const QString& text) const;
    // The columns of an insert into table, upper-cased as the guard read them.
    [[nodiscard]] Result<QStringList> columnList(const QString& text, const QString& table) const;
    // The value list of an insert, as checked trees.
    [[nodiscard]] Result<std::vector<sql::ExprPtr>> valueList(const QString& text) const;
    // The text of a value when it is a string literal, a null QString otherwise (so that the server
    // can compare the record key with its argument).
    [[nodiscard]] static QString literalText(const sql::Expr* value);
    // A string literal the server adds to a value list (the record key it binds).
    [[nodiscard]] static sql::ExprPtr stringValue(const QString& text);
    // The statement that inserts one row of values into the columns of table, built from the
    // pieces columnList and valueList accepted (and what the server adds to them), so that their
    // text is never put together and parsed again.
    [[nodiscard]] static sql::Statement insertStatement(const QString& table, const QStringList& columns,
                                                        std::vector<sql::ExprPtr> values);

private:
    // A column list accepted for a table, kept while the table's columns in the catalogue are the
    // ones it was checked against (SchemaCatalogue::sameColumns): a client inserting row after row
    // sends the same list each time.
    struct AcceptedColumns {
        QList<db::ColumnInfo> against;
        QStringList columns;
    };

    const db::SchemaCatalogue& m_schema;
    db::SqlCatalogue m_catalogue;
    sql::Guard m_guard;
    mutable QHash<QString, AcceptedColumns> m_acceptedColumns;
    // The list accepted last, told by its table and text as given without a key made and looked up.
    struct LastAccepted {
        QString table;
        QString text;
        AcceptedColumns accepted;
    };
    mutable std::optional<LastAccepted> m_lastAccepted;
};

} // namespace qv::datahost
