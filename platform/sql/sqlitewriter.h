// The worker behind SqliteRenderer: one instance writes one statement or fragment, carrying the
// type resolver (and its cache of catalogue columns) through the walk. Not part of the interface.
#pragma once

#include "ast.h"
#include "renderer.h"
#include "result.h"
#include "scope.h"
#include "typeresolver.h"

#include <QString>

#include <vector>

// Declares name as the text of a Result<QString>, or returns its error from the function.
#define QV_TRY(name, expression)                                                                                   \
    auto name##Result = (expression);                                                                              \
    if (!name##Result)                                                                                             \
        return name##Result.error();                                                                               \
    QString name = std::move(name##Result).value()

namespace qv::sql::detail {

// The table an UPDATE or DELETE writes: its reference among the sources (none when it is not one
// of them), its name as written out, and whether it stands alone (no sources, or only itself).
struct WriteTarget {
    const TableRef* named = nullptr;
    QString table;
    QString tableText;
    bool alone = false;
};

class SqliteWriter {
public:
    explicit SqliteWriter(const RenderContext& context) : m_context(context), m_types(context.catalogue) {}

    [[nodiscard]] Result<QString> statement(const Statement& s);
    [[nodiscard]] Result<QString> expr(const Expr& e, const Scope& scope);
    [[nodiscard]] Result<QString> query(const Query& q, const Scope* outer,
                                        const std::vector<ValueType>* itemTypes = nullptr);
    [[nodiscard]] Result<QString> from(const std::vector<TableRefPtr>& sources, const Scope& scope);
    [[nodiscard]] Result<QString> orderItems(const std::vector<OrderItem>& items, const Scope& scope);
    [[nodiscard]] Result<QString> exprList(const std::vector<ExprPtr>& items, const Scope& scope);
    [[nodiscard]] Result<QString> setItems(const std::vector<SetItem>& items, const QString& table, const Scope& scope);
    [[nodiscard]] const TypeResolver& types() const { return m_types; }

private:
    // A value standing beside `other` (compared with it, tested against it): a string literal
    // becomes a date or a number when the other side is one.
    [[nodiscard]] Result<QString> operand(const Expr& e, ValueType otherType, const Expr* other, const Scope& scope);
    // A value stored into a column of type `columnType`.
    [[nodiscard]] Result<QString> assigned(const Expr& e, ValueType columnType, const Scope& scope);
    [[nodiscard]] Result<QString> dateLiteral(const Expr& e);
    // A text value: a parameter when the statement collects them here, else a quoted literal.
    [[nodiscard]] QString textValue(const QString& value);
    // A number literal: a parameter when it is a whole number that SQLite reads as one.
    [[nodiscard]] QString numberValue(const QString& literal);
    [[nodiscard]] bool bindsValues() const;
    [[nodiscard]] Result<QString> exprAt(const Expr& e, const Scope& scope);
    [[nodiscard]] Result<QString> queryAt(const Query& q, const Scope* outer, const std::vector<ValueType>* itemTypes);
    [[nodiscard]] Result<QString> chain(const Expr& e, const Scope& scope);
    [[nodiscard]] Result<QString> comparison(const Expr& e, const Scope& scope);
    [[nodiscard]] Result<QString> arithmetic(const Expr& e, const Scope& scope);
    [[nodiscard]] Result<QString> like(const Expr& e, const Scope& scope);
    [[nodiscard]] Result<QString> inList(const Expr& e, const Scope& scope);
    [[nodiscard]] Result<QString> caseExpr(const Expr& e, const Scope& scope);
    [[nodiscard]] Result<QString> function(const Expr& e, const Scope& scope);
    [[nodiscard]] Result<QString> conversion(const Expr& e, const Scope& scope);
    [[nodiscard]] Result<QString> core(const SelectCore& c, const Scope& scope, const std::vector<ValueType>* itemTypes);
    [[nodiscard]] Result<QString> source(const TableRef& ref, const Scope& scope);
    [[nodiscard]] Result<QString> insert(const InsertStatement& s);
    [[nodiscard]] Result<QString> update(const UpdateStatement& s);
    [[nodiscard]] Result<QString> remove(const DeleteStatement& s);
    // " WHERE condition", or nothing without a condition.
    [[nodiscard]] Result<QString> whereClause(const ExprPtr& condition, const Scope& scope);
    // Makes the target's columns known in scope (with its alias when withAlias).
    void addTarget(const WriteTarget& target, Scope& scope, bool withAlias);
    // The single-table form: head (the statement's words before the table), the table and its
    // alias; the caller adds what comes between and the condition.
    [[nodiscard]] QString targetText(const QString& head, const WriteTarget& target) const;

    const RenderContext& m_context;
    TypeResolver m_types;
    int m_depth = 0; // expressions being written, one inside the other
    int m_queryDepth = 0; // queries being written, one inside the other
    int m_inlineDepth = 0; // inside parts whose values stay in the text (see RenderContext::parameters)

    friend class InlineValues;
};

// Keeps values in the text while it lives (select items, ORDER BY, GROUP BY, TOP).
class InlineValues {
public:
    explicit InlineValues(SqliteWriter& writer) : m_writer(writer) { ++m_writer.m_inlineDepth; }
    InlineValues(const InlineValues&) = delete;
    InlineValues& operator=(const InlineValues&) = delete;
    ~InlineValues() { --m_writer.m_inlineDepth; }

private:
    SqliteWriter& m_writer;
};

} // namespace qv::sql::detail
