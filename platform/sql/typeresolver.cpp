// Type rules follow the dialect where it matters for writing the SQL: '+' of two texts is a text,
// of two numbers a number, of a date and a number a date; CASE, ISNULL, COALESCE, MIN and MAX give
// the type of their first argument whose type is known.
#include "typeresolver.h"

#include "dialectfunctions.h"

namespace qv::sql {

// Keys are upper-cased, so TblNote and TBLNOTE share one entry. A missing answer is kept as well:
// a table the catalogue doesn't know is asked for once, and stays unknown until forget() even if
// it is created in the meantime.
std::optional<QList<ColumnInfo>> TypeResolver::columns(const QString& table) const
{
    if (!m_catalogue)
        return std::nullopt;
    const QString key = table.toUpper();
    auto it = m_columns.constFind(key);
    if (it != m_columns.constEnd())
        return *it;
    auto cols = m_catalogue->columns(table);
    m_columns.insert(key, cols);
    return cols;
}

// Keeps a cache of its own next to that of columns(), with the same key and the same keeping of
// missing answers. forget() has to clear both, or the two could describe different states of one
// table.
std::optional<QList<ScopeColumn>> TypeResolver::scopeColumns(const QString& table) const
{
    if (!m_catalogue)
        return std::nullopt;
    const QString key = table.toUpper();
    auto it = m_scopeColumns.constFind(key);
    if (it != m_scopeColumns.constEnd())
        return *it;
    auto cols = m_catalogue->scopeColumns(table);
    m_scopeColumns.insert(key, cols);
    return cols;
}

ValueType TypeResolver::columnType(const QString& table, const QString& column) const
{
    const auto cols = columns(table);
    if (!cols)
        return ValueType::Unknown;
    for (const ColumnInfo& c : *cols)
        if (c.name.compare(column, Qt::CaseInsensitive) == 0)
            return c.type();
    return ValueType::Unknown;
}

// A source whose columns can't be told is added all the same, with no column list, so that its
// name is still visible in the scope.
void TypeResolver::addSource(const TableRef& ref, Scope& scope) const
{
    switch (ref.kind) {
    case TableRef::Kind::Table: {
        ScopeSource source;
        source.table = ref.tableName();
        source.exposed = ref.exposedName();
        source.columns = scopeColumns(source.table);
        scope.add(std::move(source));
        return;
    }
    case TableRef::Kind::Derived: {
        ScopeSource source;
        source.exposed = ref.alias;
        // The derived query is given the parent of this scope, not the scope itself: it may refer
        // to an enclosing statement, but not to its neighbours in the same FROM list.
        source.columns = outputColumns(*ref.derived, scope.parent());
        scope.add(std::move(source));
        return;
    }
    case TableRef::Kind::Join:
        // Left before right keeps the sources in written order, which outputColumns() relies on
        // when it lists the columns of a *. The ON condition adds no names and isn't looked at.
        addSource(*ref.left, scope);
        addSource(*ref.right, scope);
        return;
    }
}

void TypeResolver::addSources(const std::vector<TableRefPtr>& from, Scope& scope) const
{
    for (const TableRefPtr& ref : from)
        addSource(*ref, scope);
}

// The first SELECT decides names and types for the whole query, so later terms are never read. Its
// FROM list is resolved into a fresh scope under `outer`, which lets items of a correlated
// subquery find columns of the enclosing statement.
std::optional<QList<ScopeColumn>> TypeResolver::outputColumns(const Query& query, const Scope* outer) const
{
    if (query.terms.empty())
        return std::nullopt;
    const Query::Term& first = query.terms.front();
    if (first.nested)
        return outputColumns(*first.nested, outer);
    const SelectCore& core = *first.core;
    Scope scope(outer);
    addSources(core.from, scope);
    QList<ScopeColumn> out;
    for (const SelectItem& item : core.items) {
        if (item.expr->kind == Expr::Kind::Star) {
            for (const ScopeSource& source : scope.sources()) {
                // A bare * has no parts and takes every source; otherwise only the last part is
                // compared. With A(x, y) and B(z), * gives x, y, z and B.* gives z.
                if (!item.expr->parts.isEmpty()
                    && source.exposed.compare(item.expr->parts.last(), Qt::CaseInsensitive) != 0)
                    continue;
                // One unknown source makes the whole list unknown, since a partial list would put
                // later columns in the wrong place. Sources the star doesn't name were passed over
                // before this, so A.* can still be told when B is unknown.
                if (!source.columns)
                    return std::nullopt;
                out.append(*source.columns);
            }
            continue;
        }
        ScopeColumn c;
        // An expression without an alias gets an empty name but is still appended, so that
        // positions in the list match those in the result.
        c.name = !item.alias.isEmpty() ? item.alias
               : item.expr->kind == Expr::Kind::Column ? item.expr->columnName() : QString();
        c.type = typeOf(*item.expr, scope);
        out.append(c);
    }
    return out;
}

// Names are compared with case, so they have to arrive in upper case. Parts of names cover whole
// families: NVARCHAR contains CHAR, SMALLDATETIME contains DATE, VARBINARY contains BINARY.
// Whatever matches none of the tests, such as INT, MONEY or BIT, counts as a number.
ValueType TypeResolver::typeOf(const TypeName& type)
{
    const QString& n = type.name;
    if (n.contains(u"CHAR") || n == u"TEXT" || n == u"NTEXT" || n == u"SYSNAME" || n == u"UNIQUEIDENTIFIER")
        return ValueType::Text;
    if (n.contains(u"DATE") || n == u"TIME")
        return ValueType::Date;
    if (n.contains(u"BINARY") || n == u"IMAGE")
        return ValueType::Binary;
    return ValueType::Number;
}

ValueType TypeResolver::typeOf(const Expr& e, const Scope& scope) const
{
    switch (e.kind) {
    case Expr::Kind::Null:
        return ValueType::Null;
    case Expr::Kind::Number:
        return ValueType::Number;
    case Expr::Kind::String:
        return ValueType::Text;
    case Expr::Kind::BinaryLit:
        return ValueType::Binary;
    case Expr::Kind::Column:
        return scope.resolve(e.parts).type;
    case Expr::Kind::Star:
    case Expr::Kind::Variable:
    case Expr::Kind::DatePart:
    case Expr::Kind::Default:
        return ValueType::Unknown;
    case Expr::Kind::Unary:
        return e.op == u"NOT" ? ValueType::Boolean : ValueType::Number;
    case Expr::Kind::Binary: {
        if (e.op == u"AND" || e.op == u"OR" || e.isComparison())
            return ValueType::Boolean;
        if (e.op == u"+" || e.op == u"-") {
            const ValueType l = typeOf(*e.args[0], scope);
            const ValueType r = typeOf(*e.args[1], scope);
            // Tested before the other pairs because NULL on either side makes the result NULL,
            // even when the other side is of unknown type.
            if (l == ValueType::Null || r == ValueType::Null)
                return ValueType::Null;
            if (e.op == u"+" && l == ValueType::Text && r == ValueType::Text)
                return ValueType::Text;
            if (l == ValueType::Number && r == ValueType::Number)
                return ValueType::Number;
            // The order of the operands matters: date + 1, date - 1 and 1 + date are dates, but 1
            // - date is Unknown. So are mixed pairs such as a text and a number.
            if (l == ValueType::Date && r == ValueType::Number)
                return ValueType::Date;
            if (e.op == u"+" && l == ValueType::Number && r == ValueType::Date)
                return ValueType::Date;
            if (l == ValueType::Binary && r == ValueType::Binary)
                return ValueType::Binary;
            return ValueType::Unknown;
        }
        return ValueType::Number;
    }
    case Expr::Kind::IsNull:
    case Expr::Kind::Between:
    case Expr::Kind::Like:
    case Expr::Kind::InList:
    case Expr::Kind::InQuery:
    case Expr::Kind::Exists:
        return ValueType::Boolean;
    case Expr::Kind::Subquery: {
        // This scope becomes the outer one, so a correlated subquery can be typed. A scalar
        // subquery has the type of its first column.
        const auto cols = outputColumns(*e.query, &scope);
        return cols && !cols->isEmpty() ? cols->first().type : ValueType::Unknown;
    }
    case Expr::Kind::Case: {
        // The arguments are the operand if there is one, then WHEN and THEN in pairs, then ELSE.
        // For CASE x WHEN 1 THEN 'a' ELSE 'b' END they are x, 1, 'a', 'b': start is 1 and the
        // first THEN is at index 2. Steps of two never land on the ELSE.
        const size_t start = e.hasOperand ? 1 : 0;
        ValueType found = ValueType::Unknown;
        for (size_t i = start + 1; i < e.args.size(); i += 2) {
            const ValueType t = typeOf(*e.args[i], scope);
            if (t != ValueType::Unknown && t != ValueType::Null)
                return t;
        }
        if (e.hasElse) {
            const ValueType t = typeOf(*e.args.back(), scope);
            // A CASE whose branches are all NULL ends as Unknown, not Null.
            if (t != ValueType::Null)
                found = t;
        }
        return found;
    }
    case Expr::Kind::Function: {
        const DialectFunction* f = dialectFunction(e.name);
        if (!f)
            return ValueType::Unknown;
        // Functions with a fixed result type stop here. The others take the first argument that
        // tells something: ISNULL(NULL, 0) passes over the NULL and is a number.
        if (!f->resultOfArgs)
            return f->result;
        for (const ExprPtr& arg : e.args) {
            const ValueType t = typeOf(*arg, scope);
            if (t != ValueType::Unknown && t != ValueType::Null)
                return t;
        }
        return ValueType::Unknown;
    }
    case Expr::Kind::Cast:
    case Expr::Kind::Convert:
        return typeOf(e.type);
    }
    return ValueType::Unknown;
}

} // namespace qv::sql
