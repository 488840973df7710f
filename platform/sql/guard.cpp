// The guard parses client text with comments, separators and variables refused, screens the tokens
// for words that only statements which write or administer the database use (so that the error
// names the word instead of a later syntax error), and walks the tree to check every table, column
// and function it names.
#include "guard.h"

#include "dialectfunctions.h"
#include "lexer.h"
#include "parser.h"
#include "plainliterals.h"

#include <optional>

namespace qv::sql {

namespace {

// Options that the guard's methods hand to the parser, so that the parser refuses the same things
// on its own and does not rely on screen() having run.
Parser::Options clientOptions()
{
    Parser::Options o;
    o.allowComments = false;
    o.allowSeparators = false;
    o.allowVariables = false;
    return o;
}

// The words are stored in upper case and the set compares exactly, so a lookup must convert its
// word first, as screen() does.
const QSet<QString>& forbiddenWords()
{
    static const QSet<QString> words = {
        QStringLiteral("INSERT"),   QStringLiteral("UPDATE"),     QStringLiteral("DELETE"),   QStringLiteral("MERGE"),
        QStringLiteral("DROP"),     QStringLiteral("CREATE"),     QStringLiteral("ALTER"),    QStringLiteral("TRUNCATE"),
        QStringLiteral("EXEC"),     QStringLiteral("EXECUTE"),    QStringLiteral("GRANT"),    QStringLiteral("REVOKE"),
        QStringLiteral("DENY"),     QStringLiteral("DECLARE"),    QStringLiteral("SET"),      QStringLiteral("INTO"),
        QStringLiteral("ATTACH"),   QStringLiteral("DETACH"),     QStringLiteral("PRAGMA"),   QStringLiteral("VACUUM"),
        QStringLiteral("REINDEX"),  QStringLiteral("ANALYZE"),    QStringLiteral("BACKUP"),   QStringLiteral("RESTORE"),
        QStringLiteral("SHUTDOWN"), QStringLiteral("KILL"),       QStringLiteral("BULK"),     QStringLiteral("OPENROWSET"),
        QStringLiteral("OPENQUERY"), QStringLiteral("OPENDATASOURCE"), QStringLiteral("OPENXML"), QStringLiteral("WAITFOR"),
        QStringLiteral("DBCC"),     QStringLiteral("USE"),        QStringLiteral("GO"),       QStringLiteral("BEGIN"),
        QStringLiteral("COMMIT"),   QStringLiteral("ROLLBACK"),   QStringLiteral("SAVE"),     QStringLiteral("RECONFIGURE"),
    };
    return words;
}

// Puts the kind of text in front of an inner error and keeps its position, so "Unknown column 'X'"
// becomes "Invalid condition: Unknown column 'X'".
Error framed(const QString& what, const Error& e)
{
    // Both values go into one arg() call, which replaces the markers in a single pass. With two
    // chained calls a %2 inside the first value would be taken for a marker.
    return Error{QStringLiteral("Invalid %1: %2").arg(what, e.message), e.position};
}

// Looks at the top node alone: F_COUNT > 1 is a test, F_COUNT + 1 is a value although both are
// Binary nodes. Kinds not named here count as values.
bool isPredicate(const Expr& e)
{
    switch (e.kind) {
    case Expr::Kind::Binary:
        return e.op == u"AND" || e.op == u"OR" || e.isComparison();
    case Expr::Kind::Unary:
        return e.op == u"NOT";
    case Expr::Kind::IsNull:
    case Expr::Kind::Between:
    case Expr::Kind::Like:
    case Expr::Kind::InList:
    case Expr::Kind::InQuery:
    case Expr::Kind::Exists:
        return true;
    default:
        return false;
    }
}

// The value list of most inserts read in one pass into the very trees the lexer and the parser make
// of it (a literal passes every check of the guard); none for anything else.
std::optional<std::vector<ExprPtr>> plainLiterals(const QString& text)
{
    // Filled by the callback while the text is being read. If the reader gives up halfway, the
    // values gathered so far are dropped and the caller starts again with the full parser.
    std::vector<ExprPtr> values;
    values.reserve(8);
    const bool plain = readPlainLiterals(text, [&values](const PlainLiteral& literal) {
        switch (literal.kind) {
        case PlainLiteral::Kind::String: {
            // The node takes the literal's start as its position, and the unicode mark is carried
            // over beside the text, as the tree has to equal the parser's.
            ExprPtr value = Expr::make(Expr::Kind::String, literal.start);
            value->text = literal.value();
            value->unicode = literal.unicode;
            values.push_back(std::move(value));
            break;
        }
        case PlainLiteral::Kind::Number: {
            ExprPtr value = Expr::make(Expr::Kind::Number, literal.start);
            value->text = literal.value();
            values.push_back(std::move(value));
            break;
        }
        case PlainLiteral::Kind::Null:
            values.push_back(Expr::make(Expr::Kind::Null, literal.start));
            break;
        }
        return true;
    });
    if (!plain)
        return std::nullopt;
    return values;
}

} // namespace

// Rule entries are trimmed and put in upper case here once; the lookups convert their own side and
// then compare exactly. The type helper receives the catalogue's address, so the catalogue has to
// outlive the guard.
Guard::Guard(const Catalogue& catalogue, GuardRules rules) : m_catalogue(catalogue), m_types(&catalogue)
{
    for (const QString& c : rules.deniedColumns)
        m_rules.deniedColumns.insert(c.trimmed().toUpper());
    for (const QString& c : rules.protectedColumns)
        m_rules.protectedColumns.insert(c.trimmed().toUpper());
}

// An entry is either a bare column, which denies that name in any table, or TABLE.COLUMN, which
// denies it in one. With an empty table name just the bare entries can match, so callers that know
// the table must pass it.
bool Guard::isDenied(const QString& table, const QString& column) const
{
    const QString c = column.toUpper();
    return m_rules.deniedColumns.contains(c)
        || (!table.isEmpty() && m_rules.deniedColumns.contains(table.toUpper() + u'.' + c));
}

// First step for client text, before the parser sees it. The length is tested before the lexer
// runs and the token count before the loop, so an oversized text is refused with little work.
Result<void> Guard::screen(const QString& text) const
{
    if (text.size() > kMaxClientTextLength)
        return Error{QStringLiteral("The SQL text is too long (more than %1 characters)").arg(kMaxClientTextLength)};
    auto tokens = Lexer::tokenize(text, Lexer::Options{false});
    if (!tokens)
        return tokens.error();
    if (tokens.value().size() > kMaxClientTokens)
        return Error{QStringLiteral("The SQL text is too long (more than %1 words, names and signs)").arg(kMaxClientTokens)};
    for (const Token& t : tokens.value()) {
        if (t.kind == TokenKind::Semicolon)
            return Error{QStringLiteral("Statement separators (;) are not allowed here"), t.position};
        if (t.kind == TokenKind::Variable)
            return Error{QStringLiteral("Variables and parameters are not allowed here"), t.position};
        // Matches whole unquoted words in any letter case. A quoted name passes here and is left
        // to the parser and the table and column checks.
        if (t.kind == TokenKind::Identifier && !t.quoted && forbiddenWords().contains(t.value.toUpper()))
            return Error{QStringLiteral("'%1' is not allowed in SQL sent by a client").arg(t.value.toUpper()), t.position};
    }
    return {};
}

// The position is where the name stands in the client's text; callers that got the table as an
// argument pass -1, as there is no such place.
Result<void> Guard::checkTable(const QString& table, int position) const
{
    // SQLite keeps names starting with sqlite_ for its own tables. They get the same answer as a
    // missing table, whatever the catalogue says about them.
    if (table.startsWith(QStringLiteral("sqlite_"), Qt::CaseInsensitive) || !m_catalogue.hasTable(table))
        return Error{QStringLiteral("Table or view '%1' does not exist").arg(table), position};
    return {};
}

// Used for the targets of a SET list and for column lists. Protected columns are refused just here
// and not in checkColumn(), so with F_COUNT protected, F_COUNT = 1 fails while F_NOTE = F_COUNT
// may still read it.
Result<void> Guard::checkWritable(const QString& table, const QString& column, int position) const
{
    if (isDenied(table, column))
        return Error{QStringLiteral("Access to column '%1' is denied").arg(column), position};
    const QString c = column.toUpper();
    if (m_rules.protectedColumns.contains(c) || m_rules.protectedColumns.contains(table.toUpper() + u'.' + c))
        return Error{QStringLiteral("Column '%1' is kept by the server and cannot be changed by clients").arg(column),
                     position};
    return {};
}

// A qualified name is checked against the one source it names; a bare name is resolved through the
// scope and its parents and then tested against each table it could come from.
Result<void> Guard::checkColumn(const Expr& column, const Scope& scope) const
{
    const QString name = column.columnName();
    const QString shown = column.parts.join(u'.');
    if (column.parts.size() >= 2) {
        // The part just before the column is the qualifier: in A.B.C it is B.
        const QString qualifier = column.parts.at(column.parts.size() - 2);
        const ScopeSource* source = scope.findSource(qualifier);
        if (!source)
            return Error{QStringLiteral("Unknown table or alias '%1' in '%2'").arg(qualifier, shown), column.position};
        // A source without a column list is one whose columns are not known. The name then cannot
        // be called unknown, but the denial check below still applies.
        if (source->columns) {
            bool found = false;
            for (const ScopeColumn& c : *source->columns)
                found = found || c.name.compare(name, Qt::CaseInsensitive) == 0;
            if (!found)
                return Error{QStringLiteral("Unknown column '%1'").arg(shown), column.position};
        }
        // Looks up the source's own table and not the qualifier as written, so a rule for
        // TBLUSER.F_ULOGINPSWD also holds when the client writes an alias.
        if (isDenied(source->table, name))
            return Error{QStringLiteral("Access to column '%1' is denied").arg(shown), column.position};
        return {};
    }
    const Scope::Resolution r = scope.resolve(column.parts);
    // A name can be called unknown just when some scope in the chain has a source to compare with.
    // If no caller supplied a table, a bare name passes this test and the denial rules decide.
    bool anySource = false;
    for (const Scope* s = &scope; s; s = s->parent())
        anySource = anySource || !s->sources().isEmpty();
    if (!r.source && !r.undecidable && anySource)
        return Error{QStringLiteral("Unknown column '%1'").arg(shown), column.position};
    // Bare rules apply whether or not the name could be resolved; the loop after it adds the rules
    // bound to a table, for each table that may own the name.
    if (isDenied(QString(), name))
        return Error{QStringLiteral("Access to column '%1' is denied").arg(shown), column.position};
    for (const QString& table : r.candidateTables)
        if (isDenied(table, name))
            return Error{QStringLiteral("Access to column '%1' is denied").arg(shown), column.position};
    return {};
}

Result<void> Guard::checkExpr(const Expr& e, const Scope& scope) const
{
    // The parser refuses deeper trees; a tree that did not come from it is refused here, not walked.
    if (m_depth >= kMaxTreeDepth)
        return Error{QStringLiteral("The SQL text is nested too deeply (more than %1 levels)").arg(kMaxTreeDepth),
                     e.position};
    ++m_depth;
    // The result is kept until the depth has been counted down, so a refusal restores the counter
    // just as a success does. An early return between the two steps would leave later checks with
    // fewer levels.
    auto result = checkExprAt(e, scope);
    --m_depth;
    return result;
}

// Settles the leaf kinds directly and sends the others on to their arguments and subquery. These
// go back through checkExpr(), so expressions inside a subquery add to the same depth.
Result<void> Guard::checkExprAt(const Expr& e, const Scope& scope) const
{
    switch (e.kind) {
    case Expr::Kind::Column:
        return checkColumn(e, scope);
    case Expr::Kind::Star:
        return Error{QStringLiteral("'*' is only allowed in a select list"), e.position};
    case Expr::Kind::Variable:
        return Error{QStringLiteral("Variables and parameters are not allowed here"), e.position};
    case Expr::Kind::Function:
        // The function name must be one the dialect table knows; the break then leads on to the
        // arguments, which are checked like any other expression.
        if (!dialectFunction(e.name))
            return Error{QStringLiteral("Unknown function '%1'").arg(e.name), e.position};
        break;
    // A date part is a bare word but not a column, so it is checked against the known parts and
    // does not go through the scope.
    case Expr::Kind::DatePart:
        if (canonicalDatePart(e.text).isEmpty())
            return Error{QStringLiteral("Unknown date part '%1'").arg(e.text), e.position};
        return {};
    default:
        break;
    }
    // An argument slot may be empty and is then skipped.
    for (const ExprPtr& arg : e.args)
        if (arg)
            if (auto r = checkExpr(*arg, scope); !r)
                return r;
    // The current scope becomes the outer one, so a subquery may name columns of the query around
    // it.
    if (e.query)
        return checkQuery(*e.query, &scope);
    return {};
}

// Checks that tables exist and descends into derived tables and joins. ON conditions are left out
// here because they need a scope holding the sources of the whole FROM list; checkQuery() and
// fromSource() check them afterwards.
Result<void> Guard::checkSource(const TableRef& ref, const Scope* outer) const
{
    switch (ref.kind) {
    case TableRef::Kind::Table:
        return checkTable(ref.tableName(), ref.position);
    case TableRef::Kind::Derived:
        // A derived table gets the outer scope and not its neighbours in the same FROM list, so it
        // cannot name their columns.
        return checkQuery(*ref.derived, outer);
    case TableRef::Kind::Join:
        if (auto r = checkSource(*ref.left, outer); !r)
            return r;
        return checkSource(*ref.right, outer);
    }
    return {};
}

Result<void> Guard::checkSources(const std::vector<TableRefPtr>& from, const Scope* outer) const
{
    for (const TableRefPtr& ref : from)
        if (auto r = checkSource(*ref, outer); !r)
            return r;
    return {};
}

// Checks each term of a query, joined by UNION or the like, in a scope of its own, and the common
// ORDER BY last. Within a term the sources come first, because the scope for its expressions is
// built from them.
Result<void> Guard::checkQuery(const Query& q, const Scope* outer) const
{
    // Scope for ORDER BY: the sources of the first term that is not nested, plus that term's
    // aliases.
    std::optional<Scope> orderScope;
    for (const Query::Term& term : q.terms) {
        if (term.nested) {
            if (auto r = checkQuery(*term.nested, outer); !r)
                return r;
            continue;
        }
        const SelectCore& c = *term.core;
        if (auto r = checkSources(c.from, outer); !r)
            return r;
        // The outer scope becomes the parent, where names are looked up that the term's own
        // sources do not have.
        Scope scope(outer);
        m_types.addSources(c.from, scope);
        // Join conditions.
        std::vector<const TableRef*> pending;
        for (const TableRefPtr& ref : c.from)
            pending.push_back(ref.get());
        // Walks the join trees with a list instead of recursion. For A JOIN B ON x JOIN C ON y the
        // upper join is taken first and y checked, then C is skipped, then the inner join gives x.
        while (!pending.empty()) {
            const TableRef* ref = pending.back();
            pending.pop_back();
            if (ref->kind != TableRef::Kind::Join)
                continue;
            if (ref->on)
                if (auto r = checkExpr(*ref->on, scope); !r)
                    return r;
            pending.push_back(ref->left.get());
            pending.push_back(ref->right.get());
        }
        ScopeSource aliases;
        // An empty list means columns that are known and so far none; leaving it unset would mean
        // columns that are unknown.
        aliases.columns = QList<ScopeColumn>();
        for (const SelectItem& item : c.items) {
            if (item.expr->kind == Expr::Kind::Star) {
                if (!item.expr->parts.isEmpty() && !scope.findSource(item.expr->parts.last()))
                    return Error{QStringLiteral("Unknown table or alias '%1'").arg(item.expr->parts.last()),
                                 item.expr->position};
                if (item.expr->parts.isEmpty() && c.from.empty())
                    return Error{QStringLiteral("SELECT * needs a FROM clause"), item.expr->position};
                continue;
            }
            if (auto r = checkExpr(*item.expr, scope); !r)
                return r;
            // Aliases are gathered apart from the scope, so WHERE, GROUP BY and HAVING do not see
            // them. In SELECT F_COUNT + 1 AS N FROM TBLNOTE ORDER BY N the name N is found in the
            // sort list alone.
            if (!item.alias.isEmpty())
                aliases.columns->append({item.alias, ValueType::Unknown});
        }
        if (c.top)
            if (auto r = checkExpr(*c.top, scope); !r)
                return r;
        for (const ExprPtr* e : {&c.where, &c.having})
            if (*e)
                if (auto r = checkExpr(**e, scope); !r)
                    return r;
        for (const ExprPtr& g : c.groupBy)
            if (auto r = checkExpr(*g, scope); !r)
                return r;
        // Later terms do not replace it, so the sort names of a UNION are those of its first plain
        // term.
        if (!orderScope) {
            orderScope.emplace(scope);
            orderScope->add(aliases);
        }
    }
    if (!q.orderBy.empty()) {
        // If each term is nested there is no such scope, and sort names are looked up in the outer
        // scopes.
        const Scope fallback(outer);
        const Scope& scope = orderScope ? *orderScope : fallback;
        for (const OrderItem& item : q.orderBy)
            if (auto r = checkExpr(*item.expr, scope); !r)
                return r;
    }
    return {};
}

Scope Guard::scopeOf(const std::vector<TableRefPtr>& from) const
{
    freshColumns();
    Scope scope;
    m_types.addSources(from, scope);
    return scope;
}

// Builds the scope as if the table stood alone in a FROM list. It does not test whether the table
// exists; checkSetItems() does that before it calls here.
Scope Guard::scopeOfTable(const QString& table) const
{
    freshColumns();
    Scope scope;
    TableRef ref;
    ref.nameParts = QStringList{table};
    m_types.addSource(ref, scope);
    return scope;
}

// Runs screen, parser, the test for a predicate and the name check in this order, and returns the
// tree for rendering. The scope may be null.
Result<ExprPtr> Guard::condition(const QString& text, const Scope* scope) const
{
    freshColumns();
    const QString what = QStringLiteral("condition");
    if (auto r = screen(text); !r)
        return framed(what, r.error());
    auto e = Parser::expression(text, clientOptions());
    if (!e)
        return framed(what, e.error());
    if (!isPredicate(*e.value()))
        return Error{QStringLiteral("Invalid condition: it must be a comparison or another test, not a value"),
                     e.value()->position};
    // A child scope without sources of its own, so a null scope and a given one take the same
    // path.
    Scope local(scope);
    if (auto r = checkExpr(*e.value(), local); !r)
        return framed(what, r.error());
    return e;
}

Result<Statement> Guard::select(const QString& text) const
{
    freshColumns();
    const QString what = QStringLiteral("SELECT text");
    if (auto r = screen(text); !r)
        return framed(what, r.error());
    auto s = Parser::statement(text, clientOptions());
    if (!s)
        return framed(what, s.error());
    // The word list in screen() does not prove that a statement is a SELECT, so the kind is tested
    // here. It must come before the next check, which dereferences the query.
    if (s.value().kind != Statement::Kind::Select)
        return Error{QStringLiteral("Invalid SELECT text: only one SELECT statement is allowed"), s.value().position};
    if (auto r = checkQuery(*s.value().query, nullptr); !r)
        return framed(what, r.error());
    return s;
}

// Checks words and syntax, but no names. The items must still pass checkSetItems() with the target
// table, as setList() does.
Result<std::vector<SetItem>> Guard::parseSetList(const QString& text) const
{
    const QString what = QStringLiteral("SET list");
    if (auto r = screen(text); !r)
        return framed(what, r.error());
    auto items = Parser::setList(text, clientOptions());
    if (!items)
        return framed(what, items.error());
    return items;
}

Result<std::vector<SetItem>> Guard::setList(const QString& text, const QString& table, const Scope* scope) const
{
    auto items = parseSetList(text);
    if (!items)
        return items;
    if (auto r = checkSetItems(items.value(), table, scope); !r)
        return r.error();
    return items;
}

// Tests the targets against the table itself and the values against the given scope, or against
// the table's own columns if none is given.
Result<void> Guard::checkSetItems(const std::vector<SetItem>& items, const QString& table, const Scope* scope) const
{
    freshColumns();
    const QString what = QStringLiteral("SET list");
    if (auto r = checkTable(table, -1); !r)
        return framed(what, r.error());
    if (m_catalogue.isView(table))
        return Error{QStringLiteral("Invalid SET list: '%1' is a view and cannot be changed").arg(table)};
    // If the columns cannot be determined, no target is found below and each item is refused.
    const auto columns = m_types.columns(table);
    const Scope own = scopeOfTable(table);
    const Scope& valueScope = scope ? *scope : own;
    QSet<QString> seen;
    for (const SetItem& item : items) {
        // Accepts F_NOTE and TBLNOTE.F_NOTE for the table TBLNOTE. An alias or a longer path in
        // front of the column is refused, as the qualifier is compared with the table name.
        if (item.columnParts.size() > 2
            || (item.columnParts.size() == 2 && item.columnParts.first().compare(table, Qt::CaseInsensitive) != 0))
            return Error{QStringLiteral("Invalid SET list: '%1' is not a column of table '%2'")
                             .arg(item.columnParts.join(u'.'), table),
                         item.position};
        bool exists = false;
        if (columns)
            for (const ColumnInfo& c : *columns)
                exists = exists || c.name.compare(item.column(), Qt::CaseInsensitive) == 0;
        if (!exists)
            return Error{QStringLiteral("Invalid SET list: '%1' is not a column of table '%2'").arg(item.column(), table),
                         item.position};
        if (auto r = checkWritable(table, item.column(), item.position); !r)
            return framed(what, r.error());
        // Compared in upper case, so F_NOTE = 'a', f_note = 'b' is refused at the second item.
        if (seen.contains(item.column().toUpper()))
            return Error{QStringLiteral("Invalid SET list: column '%1' is set more than once").arg(item.column()),
                         item.position};
        seen.insert(item.column().toUpper());
        if (auto r = checkExpr(*item.value, valueScope); !r)
            return framed(what, r.error());
    }
    return {};
}

Result<std::vector<OrderItem>> Guard::orderBy(const QString& text, const Scope* scope) const
{
    freshColumns();
    const QString what = QStringLiteral("sort list");
    if (auto r = screen(text); !r)
        return framed(what, r.error());
    auto items = Parser::orderList(text, clientOptions());
    if (!items)
        return framed(what, items.error());
    // Select aliases are not known here, so a sort name has to come from the given scope.
    const Scope local(scope);
    for (const OrderItem& item : items.value())
        if (auto r = checkExpr(*item.expr, local); !r)
            return framed(what, r.error());
    return items;
}

Result<std::vector<ExprPtr>> Guard::groupBy(const QString& text, const Scope* scope) const
{
    freshColumns();
    const QString what = QStringLiteral("group list");
    if (auto r = screen(text); !r)
        return framed(what, r.error());
    // Read as general expressions, so a group item may be a column or a computed value.
    auto items = Parser::expressionList(text, clientOptions());
    if (!items)
        return framed(what, items.error());
    const Scope local(scope);
    for (const ExprPtr& item : items.value())
        if (auto r = checkExpr(*item, local); !r)
            return framed(what, r.error());
    return items;
}

Result<std::vector<TableRefPtr>> Guard::fromSource(const QString& text) const
{
    freshColumns();
    const QString what = QStringLiteral("source list");
    if (auto r = screen(text); !r)
        return framed(what, r.error());
    auto from = Parser::fromList(text, clientOptions());
    if (!from)
        return framed(what, from.error());
    // The tables must be known to exist before the scope is built from them. The null outer scope
    // means that derived tables can use just their own sources.
    if (auto r = checkSources(from.value(), nullptr); !r)
        return framed(what, r.error());
    const Scope scope = scopeOf(from.value());
    std::vector<const TableRef*> pending;
    for (const TableRefPtr& ref : from.value())
        pending.push_back(ref.get());
    // The same walk over joins as in checkQuery(), needed here because checkSources() does not
    // look at ON conditions.
    while (!pending.empty()) {
        const TableRef* ref = pending.back();
        pending.pop_back();
        if (ref->kind != TableRef::Kind::Join)
            continue;
        if (ref->on)
            if (auto r = checkExpr(*ref->on, scope); !r)
                return framed(what, r.error());
        pending.push_back(ref->left.get());
        pending.push_back(ref->right.get());
    }
    return from;
}

// Checks the names for writing: each must exist in the table, be neither denied nor protected, and
// appear once in any letter case.
Result<QStringList> Guard::columnList(const QString& text, const QString& table) const
{
    freshColumns();
    const QString what = QStringLiteral("column list");
    if (auto r = checkTable(table, -1); !r)
        return framed(what, r.error());
    if (m_catalogue.isView(table))
        return Error{QStringLiteral("Invalid column list: '%1' is a view and cannot be changed").arg(table)};
    if (auto r = screen(text); !r)
        return framed(what, r.error());
    // Filled by the parser in step with the names, so entry i is the place of name i in the text
    // and errors can point to it.
    std::vector<int> positions;
    auto names = Parser::columnList(text, &positions, clientOptions());
    if (!names)
        return framed(what, names.error());
    const auto columns = m_types.columns(table);
    QSet<QString> seen;
    for (qsizetype i = 0; i < names.value().size(); ++i) {
        const QString& name = names.value().at(i);
        const int position = positions.at(size_t(i));
        bool exists = false;
        if (columns)
            for (const ColumnInfo& c : *columns)
                exists = exists || c.name.compare(name, Qt::CaseInsensitive) == 0;
        if (!exists)
            return Error{QStringLiteral("Invalid column list: '%1' is not a column of table '%2'").arg(name, table), position};
        if (auto r = checkWritable(table, name, position); !r)
            return framed(what, r.error());
        if (seen.contains(name.toUpper()))
            return Error{QStringLiteral("Invalid column list: column '%1' is named more than once").arg(name), position};
        seen.insert(name.toUpper());
    }
    return names;
}

// A list of plain literals such as 1, 'a', NULL is answered by the quick reader. Something like 1,
// 2 + 3 makes it return nothing, and the full path below then decides and words the errors.
Result<std::vector<ExprPtr>> Guard::valueList(const QString& text) const
{
    if (auto values = plainLiterals(text))
        return std::move(*values);
    const QString what = QStringLiteral("value list");
    if (auto r = screen(text); !r)
        return framed(what, r.error());
    auto items = Parser::expressionList(text, clientOptions());
    if (!items)
        return framed(what, items.error());
    // There is no table behind a value list, so a qualified column finds no source and is refused.
    // A subquery still brings the sources of its own FROM clause.
    const Scope none;
    for (const ExprPtr& item : items.value())
        if (auto r = checkExpr(*item, none); !r)
            return framed(what, r.error());
    return items;
}

} // namespace qv::sql
