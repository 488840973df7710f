// Writes a parsed statement or fragment in the SQL of one database. SQLite is the one built today;
// a PostgreSQL renderer implements the same interface. A renderer refuses what its database cannot
// do the dialect's way (an unknown function, a date text that is no date) with a clear error rather
// than writing SQL that would quietly mean something else.
#pragma once

#include "ast.h"
#include "catalogue.h"
#include "result.h"
#include "scope.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

#include <vector>

namespace qv::sql {

// The rows of a table that the reader of a statement may see: `condition` answers a condition on the
// table's own columns as a tree (none: every row), which the writer puts into the statement as a
// scoped source in place of the table, "(SELECT * FROM T WHERE condition) AS T", written with the
// statement and its values bound like the statement's own. The trees belong to the caller and live
// as long as the filter. A source naming `unfilteredTable` at query depth `unfilteredDepth` (0: the
// FROM of an UPDATE, 1: the FROM of the outermost SELECT) is left as it is: it is the table a write
// changes, whose rows the caller selects and checks itself.
//
// A table whose rows hang on records (addresses, the access list) says so through `hanging`: a row is
// readable when its record is (and it meets `ownCondition`, the rule's part on the row's own
// columns). Where an INNER or LEFT join adds such a table T as its right side and T's ON condition
// holds, as a top-level AND term, `T.link = P.key` with P a source of the join's left side that is
// T's record table read within the filter, every T row the statement can see hangs on a record the
// reader sees, so T is read with `ownCondition` alone (none: bare). Any other source of T (driving,
// RIGHT or FULL joined, in a sub-select, joined any other way) keeps the whole condition.
struct HangingRows {
    struct Link {
        QString parent;    // the record table
        QString parentKey; // its key column
        QString link;      // the column of the hanging row naming the record
    };
    std::vector<Link> links;
    const Expr* ownCondition = nullptr;
};

struct RowFilter {
    std::function<const Expr*(const QString& table)> condition;
    QString unfilteredTable;
    int unfilteredDepth = 0;
    std::function<const HangingRows*(const QString& table)> hanging; // none: no table hangs on records
    // The columns a scoped source of the table selects, where some may not be read at all (a write
    // must not read a secret column, not even as NULL); none, or an empty list: every column.
    std::function<QStringList(const QString& table)> columns;
};

// A value a statement carries, written as a parameter (?N) instead of into the text, so that the
// same statement with other values is the same text and its prepared form can be used again.
struct BoundValue {
    enum class Kind { Integer, Text };
    Kind kind = Kind::Text;
    qint64 integer = 0; // at most 15 digits
    QString text;
};

// The values taken out of one statement, in the order of their numbers (?1 is values[0]).
struct StatementParameters {
    std::vector<BoundValue> values;
    // The text names parameters of its own (?, @name): numbering ours beside them could make one
    // stand for another, so such a statement keeps its values in the text.
    bool hostVariable = false;
    // With RenderContext::shareEqualValues: each value's number, so that a value met again takes it.
    QHash<QString, size_t> numbers;
};

// More values than this stay in the text (SQLite's smallest limit on parameters is 999).
inline constexpr int kMaxBoundValues = 900;

struct RenderContext {
    const Catalogue* catalogue = nullptr; // column types; none: every column of unknown type
    const Scope* scope = nullptr;         // names visible around a fragment (the frame's sources)
    // With ANSI_NULLS off (the setting the system's connections run with) `x = NULL` is true for a
    // null x; with it on, a comparison with NULL is never true.
    bool ansiNulls = false;
    const RowFilter* rowFilter = nullptr; // none: every row of every table
    // Whole statements only: when set, literal texts, dates and whole numbers in values and
    // conditions become parameters collected here. Select items, ORDER BY, GROUP BY and TOP keep
    // theirs (they name result columns, count positions or must match the select list).
    StatementParameters* parameters = nullptr;
    // Equal values take one parameter where the database allows it (SQLite): the planner then sees
    // one value, as it does with literals (a month's end bound twice as two parameters is two terms
    // to SQLite, and it plans an OR of two index scans where one range serves).
    bool shareEqualValues = false;
};

// A text literal as every renderer writes one (its quotes doubled): the dialect, SQLite and PostgreSQL
// (with standard_conforming_strings, which its connections set) read it as the same text.
[[nodiscard]] QString textLiteral(const QString& text);

class Renderer {
public:
    virtual ~Renderer() = default;

    [[nodiscard]] virtual Result<QString> statement(const Statement& statement, const RenderContext& context) const = 0;
    // A value or condition (the body of WHERE, HAVING, ON).
    [[nodiscard]] virtual Result<QString> expression(const Expr& expression, const RenderContext& context) const = 0;
    // The body of ORDER BY.
    [[nodiscard]] virtual Result<QString> orderBy(const std::vector<OrderItem>& items,
                                                  const RenderContext& context) const = 0;
    // The body of GROUP BY (or any comma-separated list of values).
    [[nodiscard]] virtual Result<QString> expressionList(const std::vector<ExprPtr>& items,
                                                         const RenderContext& context) const = 0;
    // The body of SET for an update of `table`.
    [[nodiscard]] virtual Result<QString> setList(const std::vector<SetItem>& items, const QString& table,
                                                  const RenderContext& context) const = 0;
    // The body of FROM.
    [[nodiscard]] virtual Result<QString> fromList(const std::vector<TableRefPtr>& sources,
                                                   const RenderContext& context) const = 0;
};

} // namespace qv::sql
