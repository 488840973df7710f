// The worker behind the renderers: one instance writes one statement or fragment, carrying the type
// resolver (and its cache of catalogue columns) through the walk. The walk, the dialect's meaning of
// TOP, UPDATE/DELETE ... FROM, NULL comparisons and date literals are written once here; what differs
// between databases (names, parameters, stored dates, LIKE, functions, conversions) is asked of the
// subclass (SqliteWriter, PostgresWriter). Not part of the interface.
#pragma once

#include "ast.h"
#include "datestamp.h"
#include "renderer.h"
#include "result.h"
#include "scope.h"
#include "typeresolver.h"

#include <QString>
#include <QStringList>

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

class DialectWriter {
public:
    explicit DialectWriter(const RenderContext& context) : m_context(context), m_types(context.catalogue) {}
    virtual ~DialectWriter() = default;
    DialectWriter(const DialectWriter&) = delete;
    DialectWriter& operator=(const DialectWriter&) = delete;

    [[nodiscard]] Result<QString> statement(const Statement& s);
    [[nodiscard]] Result<QString> expr(const Expr& e, const Scope& scope);
    [[nodiscard]] Result<QString> query(const Query& q, const Scope* outer,
                                        const std::vector<ValueType>* itemTypes = nullptr);
    [[nodiscard]] Result<QString> from(const std::vector<TableRefPtr>& sources, const Scope& scope);
    [[nodiscard]] Result<QString> orderItems(const std::vector<OrderItem>& items, const Scope& scope);
    [[nodiscard]] Result<QString> exprList(const std::vector<ExprPtr>& items, const Scope& scope);
    [[nodiscard]] Result<QString> setItems(const std::vector<SetItem>& items, const QString& table, const Scope& scope);
    [[nodiscard]] const TypeResolver& types() const { return m_types; }

    // A string literal.
    [[nodiscard]] static QString quotedText(const QString& text);

protected:
    // ---- what each database writes its own way
    // A table, column or alias name.
    [[nodiscard]] virtual QString name(const QString& name) const = 0;
    // The marker of parameter `number` (1-based).
    [[nodiscard]] virtual QString parameterMarker(size_t number) const = 0;
    // Whether one parameter may stand for equal values at several places. Not on PostgreSQL: it
    // takes a parameter's type from its first use, so a text compared with a date and with a text
    // column could not be one parameter there.
    [[nodiscard]] virtual bool sharesEqualValues() const { return false; }
    // A date value from its stored text 'yyyy-mm-dd hh:mm:ss' (already a parameter or literal).
    [[nodiscard]] virtual QString storedDate(const QString& storedText) const = 0;
    // A literal that reads as a date, compared with a column whose type the catalogue does not know.
    [[nodiscard]] virtual Result<QString> uncertainDate(const Expr& column, const DateStamp& stamp, const Expr& literal,
                                                        const Scope& scope) = 0;
    // '+' or '-' of operands whose types are not both known numbers (or, for '+', both texts).
    [[nodiscard]] virtual QString looseArithmetic(const QString& op, const QString& left, const QString& right) const = 0;
    [[nodiscard]] virtual QString exclusiveOr(const QString& left, const QString& right) const = 0;
    [[nodiscard]] virtual Result<QString> like(const Expr& e, const Scope& scope) = 0;
    // A dialect function whose arguments are written (a date part as a quoted canonical name): the
    // arity, the date part and aggregates are checked before.
    [[nodiscard]] virtual Result<QString> functionCall(const Expr& e, const QStringList& args) = 0;
    [[nodiscard]] virtual Result<QString> conversion(const Expr& e, const Scope& scope) = 0;
    // @@ROWCOUNT, @@IDENTITY and other system values (upper case).
    [[nodiscard]] virtual Result<QString> systemValue(const Expr& e, const QString& upper) const = 0;
    [[nodiscard]] virtual QString binaryLiteral(const QString& hexDigits) const = 0;
    // The value of `SET column = DEFAULT` in an update of table: the column's declared default.
    [[nodiscard]] virtual Result<QString> columnDefault(const QString& table, const QString& column,
                                                        int position) const = 0;
    // The alias a sub-select in FROM needs ("" where the database needs none).
    [[nodiscard]] virtual QString derivedAlias(const QString& alias) const = 0;
    // The column that names a row of a table uniquely for UPDATE and DELETE with joined sources.
    [[nodiscard]] virtual QString rowIdentity() const = 0;
    // The direction of an ORDER BY item: NULLs sort below every value, first going up and last going
    // down, as the dialect has them (and SQLite does without being told).
    [[nodiscard]] virtual QString orderDirection(bool descending) const
    {
        return descending ? QStringLiteral(" DESC") : QString();
    }

    // ---- for the subclasses
    // A value standing beside `other` (compared with it, tested against it): a string literal
    // becomes a date or a number when the other side is one.
    [[nodiscard]] Result<QString> operand(const Expr& e, ValueType otherType, const Expr* other, const Scope& scope);
    // A value stored into a column of type `columnType`.
    [[nodiscard]] Result<QString> assigned(const Expr& e, ValueType columnType, const Scope& scope);
    [[nodiscard]] Result<QString> dateLiteral(const Expr& e);
    // A text value: a parameter when the statement collects them here, else a quoted literal.
    [[nodiscard]] QString textValue(const QString& value);
    // A number literal: a parameter when it is a whole number that the database reads as one.
    [[nodiscard]] QString numberValue(const QString& literal);
    [[nodiscard]] bool bindsValues() const;
    [[nodiscard]] QString columnText(const QStringList& parts) const;

    const RenderContext& m_context;
    TypeResolver m_types;

private:
    // The marker of a value collected into the statement's parameters (bindsValues() holds).
    [[nodiscard]] QString bound(BoundValue value);

private:
    [[nodiscard]] Result<QString> exprAt(const Expr& e, const Scope& scope);
    [[nodiscard]] Result<QString> queryAt(const Query& q, const Scope* outer, const std::vector<ValueType>* itemTypes);
    [[nodiscard]] Result<QString> chain(const Expr& e, const Scope& scope);
    [[nodiscard]] Result<QString> comparison(const Expr& e, const Scope& scope);
    [[nodiscard]] Result<QString> arithmetic(const Expr& e, const Scope& scope);
    [[nodiscard]] Result<QString> inList(const Expr& e, const Scope& scope);
    [[nodiscard]] Result<QString> caseExpr(const Expr& e, const Scope& scope);
    [[nodiscard]] Result<QString> function(const Expr& e, const Scope& scope);
    [[nodiscard]] Result<QString> core(const SelectCore& c, const Scope& scope, const std::vector<ValueType>* itemTypes);
    [[nodiscard]] Result<QString> source(const TableRef& ref, const Scope& scope);
    // A table's source: read through the row filter's rule (only its own rows' part when the join
    // adds it on its link to a record the reader sees), else as written.
    [[nodiscard]] Result<QString> tableSource(const TableRef& ref, bool onReadableRecord);
    // The rows of the table that the row filter's rule lets the reader see, under the table's name.
    [[nodiscard]] Result<QString> scopedSource(const TableRef& ref, const Expr& rule);
    // The row filter when the table's source is read through it (none: the source is read whole).
    [[nodiscard]] const RowFilter* filterOf(const TableRef& ref) const;
    // True when the join adds its right side, a table of hanging rows, on its link to a source of its
    // record table on the left that is read through the filter (see HangingRows).
    [[nodiscard]] bool joinedOnReadableRecord(const TableRef& join) const;
    [[nodiscard]] Result<QString> insert(const InsertStatement& s);
    [[nodiscard]] Result<QString> update(const UpdateStatement& s);
    [[nodiscard]] Result<QString> remove(const DeleteStatement& s);
    [[nodiscard]] WriteTarget writeTarget(const QStringList& targetParts, const std::vector<TableRefPtr>& from) const;
    // " WHERE condition", or nothing without a condition.
    [[nodiscard]] Result<QString> whereClause(const ExprPtr& condition, const Scope& scope);
    // Makes the target's columns known in scope (with its alias when withAlias).
    void addTarget(const WriteTarget& target, Scope& scope, bool withAlias);
    // The single-table form: head (the statement's words before the table), the table and its
    // alias; the caller adds what comes between and the condition.
    [[nodiscard]] QString targetText(const QString& head, const WriteTarget& target) const;

    int m_depth = 0; // expressions being written, one inside the other
    int m_queryDepth = 0; // queries being written, one inside the other
    int m_inlineDepth = 0; // inside parts whose values stay in the text (see RenderContext::parameters)
    int m_ruleDepth = 0; // inside a row rule, whose own sources are read unfiltered

    friend class InlineValues;
};

// Keeps values in the text while it lives (select items, ORDER BY, GROUP BY, TOP).
class InlineValues {
public:
    explicit InlineValues(DialectWriter& writer) : m_writer(writer) { ++m_writer.m_inlineDepth; }
    InlineValues(const InlineValues&) = delete;
    InlineValues& operator=(const InlineValues&) = delete;
    ~InlineValues() { --m_writer.m_inlineDepth; }

private:
    DialectWriter& m_writer;
};

// The Renderer interface over a writer class: each call gets a fresh writer.
template<class Writer>
class WriterRenderer : public Renderer {
public:
    [[nodiscard]] Result<QString> statement(const Statement& statement, const RenderContext& context) const override
    {
        Writer writer(context);
        return writer.statement(statement);
    }
    [[nodiscard]] Result<QString> expression(const Expr& expression, const RenderContext& context) const override
    {
        Writer writer(context);
        Scope scope(context.scope);
        return writer.expr(expression, scope);
    }
    [[nodiscard]] Result<QString> orderBy(const std::vector<OrderItem>& items, const RenderContext& context) const override
    {
        Writer writer(context);
        Scope scope(context.scope);
        return writer.orderItems(items, scope);
    }
    [[nodiscard]] Result<QString> expressionList(const std::vector<ExprPtr>& items,
                                                 const RenderContext& context) const override
    {
        Writer writer(context);
        Scope scope(context.scope);
        return writer.exprList(items, scope);
    }
    [[nodiscard]] Result<QString> setList(const std::vector<SetItem>& items, const QString& table,
                                          const RenderContext& context) const override
    {
        Writer writer(context);
        Scope scope(context.scope);
        TableRef ref;
        ref.nameParts = QStringList{table};
        writer.types().addSource(ref, scope);
        return writer.setItems(items, table, scope);
    }
    [[nodiscard]] Result<QString> fromList(const std::vector<TableRefPtr>& sources,
                                           const RenderContext& context) const override
    {
        Writer writer(context);
        Scope scope(context.scope);
        writer.types().addSources(sources, scope);
        return writer.from(sources, scope);
    }
};

} // namespace qv::sql::detail
