// The tree that the parser builds from the dialect and the renderers write out again. The nodes are
// plain data with one owner each (unique_ptr); one broad expression node keeps the walkers of the
// guard, the type resolver and the renderers short. Names keep their parts as written ([dbo].[T] ->
// "dbo", "T"), so that renderers decide what to drop.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace qv::sql {

// The one bound on the depth of a tree, whatever its node kinds (operators, brackets, NOT, CASE,
// functions, subqueries, joins): the parser refuses a deeper text, and the guard and the renderers
// refuse a deeper tree, so that no walker can exhaust the stack. Long chains of AND or OR are kept
// flat (one node with many operands) and do not count against it.
inline constexpr int kMaxTreeDepth = 128;

struct Query;
struct Expr;
struct TableRef;
using ExprPtr = std::unique_ptr<Expr>;
using QueryPtr = std::unique_ptr<Query>;
using TableRefPtr = std::unique_ptr<TableRef>;

// A data type named by CAST or CONVERT: VARCHAR(10), DECIMAL(12,4), DATETIME...
struct TypeName {
    QString name;             // upper case
    std::vector<int> params;  // length, or precision and scale; -1 stands for MAX
};

struct Expr {
    Expr() = default;
    Expr(const Expr&) = delete;
    Expr& operator=(const Expr&) = delete;
    // Frees the operands with a work list rather than by recursion, so that even a tree far deeper
    // than kMaxTreeDepth (one the parser is about to refuse) is freed safely.
    ~Expr();

    enum class Kind {
        Null,         // NULL
        Number,       // text holds the literal as written
        String,       // text holds the value; `unicode` for N'...'
        BinaryLit,    // text holds the hex digits of 0x...
        Column,       // parts: qualifiers then the column name
        Star,         // parts: the qualifiers of t.* (empty for *)
        Variable,     // text: @name, @@name or ?
        Unary,        // op: "-", "+", "~", "NOT"; args[0]
        Binary,       // op: + - * / % & | ^ = <> < > <= >= AND OR; args[0], args[1]; AND and OR
                      // hold the whole chain: args[0] op args[1] op ... args[n - 1]
        IsNull,       // args[0] IS [NOT] NULL
        Between,      // args[0] [NOT] BETWEEN args[1] AND args[2]
        Like,         // args[0] [NOT] LIKE args[1] [ESCAPE args[2]]
        InList,       // args[0] [NOT] IN (args[1..])
        InQuery,      // args[0] [NOT] IN (query)
        Exists,       // EXISTS (query)
        Subquery,     // (query) used as a value
        Case,         // CASE [args[0] when hasOperand] WHEN..THEN pairs, ELSE
        Function,     // name(args); `distinct`, `starArg` for COUNT(*)
        Cast,         // CAST(args[0] AS type)
        Convert,      // CONVERT(type, args[0] [, args[1] = style])
        DatePart,     // a date part keyword given to DATEADD, DATEDIFF, DATEPART, DATENAME (text)
        Default,      // DEFAULT: only as the whole value of a SET item (the column's declared default)
    };

    Kind kind = Kind::Null;
    int position = 0;
    QString text;
    QStringList parts;
    QString op;
    QString name;              // function name in upper case
    bool unicode = false;
    bool negated = false;
    bool distinct = false;
    bool starArg = false;
    bool hasOperand = false;   // simple CASE
    std::vector<ExprPtr> args; // see Kind; CASE: [operand,] when1, then1, when2, then2, ... [, else]
    bool hasElse = false;
    QueryPtr query;
    TypeName type;

    [[nodiscard]] static ExprPtr make(Kind kind, int position)
    {
        auto e = std::make_unique<Expr>();
        e->kind = kind;
        e->position = position;
        return e;
    }
    [[nodiscard]] bool isComparison() const
    {
        return kind == Kind::Binary
            && (op == u"=" || op == u"<>" || op == u"<" || op == u">" || op == u"<=" || op == u">=");
    }
    // The column name of a Column node (its last part).
    [[nodiscard]] QString columnName() const { return parts.isEmpty() ? QString() : parts.last(); }
};

struct SelectItem {
    ExprPtr expr;
    QString alias;
};

// A source in FROM: a table or view, a derived table, or a join of two sources.
struct TableRef {
    TableRef() = default;
    TableRef(const TableRef&) = delete;
    TableRef& operator=(const TableRef&) = delete;
    ~TableRef(); // a long chain of joins is freed without recursion
    enum class Kind { Table, Derived, Join };
    enum class JoinKind { Inner, Left, Right, Full, Cross };

    Kind kind = Kind::Table;
    int position = 0;
    QStringList nameParts;  // Table: [db.][schema.]name as written
    QString alias;          // Table, Derived
    QueryPtr derived;       // Derived
    JoinKind joinKind = JoinKind::Inner;
    TableRefPtr left, right; // Join
    ExprPtr on;             // Join (none for CROSS)

    [[nodiscard]] QString tableName() const { return nameParts.isEmpty() ? QString() : nameParts.last(); }
    // The name by which columns refer to this source: the alias, else the table name.
    [[nodiscard]] QString exposedName() const { return alias.isEmpty() ? tableName() : alias; }
};

struct SelectCore {
    bool distinct = false;
    ExprPtr top;            // TOP n, none when absent
    std::vector<SelectItem> items;
    std::vector<TableRefPtr> from;
    ExprPtr where;
    std::vector<ExprPtr> groupBy;
    ExprPtr having;
};

struct OrderItem {
    ExprPtr expr;
    bool descending = false;
};

// A query: one or more select cores (or parenthesised queries) joined by UNION, EXCEPT or
// INTERSECT, then ORDER BY for the whole.
struct Query {
    enum class SetOp { Union, UnionAll, Except, Intersect };
    struct Term {
        std::unique_ptr<SelectCore> core;
        QueryPtr nested; // a parenthesised query instead of a core
    };
    int position = 0;
    std::vector<Term> terms;
    std::vector<SetOp> ops; // ops[i] joins terms[i] and terms[i + 1]
    std::vector<OrderItem> orderBy;
};

struct SetItem {
    QStringList columnParts; // [alias.]column
    int position = 0;
    ExprPtr value;
    [[nodiscard]] QString column() const { return columnParts.isEmpty() ? QString() : columnParts.last(); }
};

struct InsertStatement {
    QStringList tableParts;
    QStringList columns;     // empty: every column of the table in order
    std::vector<int> columnPositions;
    std::vector<std::vector<ExprPtr>> rows; // VALUES (..), (..)
    QueryPtr select;         // INSERT ... SELECT
    bool defaultValues = false;
};

struct UpdateStatement {
    QStringList targetParts; // a table, or an alias defined in FROM
    std::vector<SetItem> sets;
    std::vector<TableRefPtr> from;
    ExprPtr where;
};

struct DeleteStatement {
    QStringList targetParts;
    std::vector<TableRefPtr> from;
    ExprPtr where;
};

struct Statement {
    enum class Kind { Select, Insert, Update, Delete, Begin, Commit, Rollback };
    Kind kind = Kind::Select;
    int position = 0;
    QueryPtr query;
    std::unique_ptr<InsertStatement> insert;
    std::unique_ptr<UpdateStatement> update;
    std::unique_ptr<DeleteStatement> del;
};

inline Expr::~Expr()
{
    if (args.empty())
        return;
    std::vector<ExprPtr> pending = std::move(args);
    while (!pending.empty()) {
        ExprPtr e = std::move(pending.back());
        pending.pop_back();
        if (!e)
            continue;
        for (ExprPtr& arg : e->args)
            pending.push_back(std::move(arg));
        e->args.clear();
    }
}

inline TableRef::~TableRef()
{
    std::vector<TableRefPtr> pending;
    if (left)
        pending.push_back(std::move(left));
    if (right)
        pending.push_back(std::move(right));
    while (!pending.empty()) {
        TableRefPtr r = std::move(pending.back());
        pending.pop_back();
        if (r->left)
            pending.push_back(std::move(r->left));
        if (r->right)
            pending.push_back(std::move(r->right));
    }
}

// The depth of a parsed tree (a leaf is 1), found without recursion.
[[nodiscard]] int treeDepth(const Statement& statement);
[[nodiscard]] int treeDepth(const Expr& expression);
[[nodiscard]] int treeDepth(const std::vector<TableRefPtr>& sources);

} // namespace qv::sql
