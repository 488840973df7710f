/*
 * Rewrites the stars of a parsed statement so that a * over a table with withheld columns names
 * only the columns that may be read. withholdColumns() walks the statement with two worklists, one
 * of queries and one of expressions, and so reaches subqueries, derived tables and nested terms at
 * any depth. For each SELECT core it finds, Expander replaces the select items, using leaves() for
 * the order of the sources and the catalogue for their columns. Only stars are changed: a withheld
 * column that is named outright stays in the tree.
 */
#include "withheldcolumns.h"

#include <vector>

namespace qv::sql {

namespace {

// The table and derived sources of a FROM list in the order a * lists their columns.
std::vector<const TableRef*> leaves(const std::vector<TableRefPtr>& from)
{
    std::vector<const TableRef*> out;
    std::vector<const TableRef*> pending;
    // Pushed in reverse, because the last entry is taken first. For A, B JOIN C the stack starts
    // as join, A; A comes out first, then the join is replaced by C and B, which gives A, B, C.
    for (auto it = from.rbegin(); it != from.rend(); ++it)
        pending.push_back(it->get());
    while (!pending.empty()) {
        const TableRef* ref = pending.back();
        pending.pop_back();
        if (!ref)
            continue;
        if (ref->kind == TableRef::Kind::Join) {
            pending.push_back(ref->right.get());
            pending.push_back(ref->left.get());
        } else {
            out.push_back(ref);
        }
    }
    return out;
}

// Keeps references to the catalogue and the predicate, so both must outlive it.
class Expander {
public:
    Expander(const Catalogue& catalogue, const WithheldColumn& withheld) : m_catalogue(catalogue), m_withheld(withheld) {}

    // The readable columns of a table source that withholds some; none for any other source.
    [[nodiscard]] std::optional<QStringList> readable(const TableRef& ref) const
    {
        if (ref.kind != TableRef::Kind::Table)
            return std::nullopt;
        const auto columns = m_catalogue.columns(ref.tableName());
        // When the columns can't be listed the source counts as withholding nothing, and its star
        // is kept.
        if (!columns)
            return std::nullopt;
        QStringList kept;
        bool withheld = false;
        for (const ColumnInfo& column : *columns) {
            if (m_withheld(ref.tableName(), column.name))
                withheld = true;
            else
                kept << column.name;
        }
        // No list at all means that the star can stay as it is; a list, even an empty one, means
        // that it has to be replaced.
        if (!withheld)
            return std::nullopt;
        return kept;
    }

    // Builds a new item list and swaps it in at the end, moving over what doesn't change. If B(x,
    // y) withholds y, SELECT * FROM A, B becomes SELECT A.*, B.x.
    void expand(SelectCore& core) const
    {
        std::vector<SelectItem> items;
        const std::vector<const TableRef*> sources = leaves(core.from);
        for (SelectItem& item : core.items) {
            if (!item.expr || item.expr->kind != Expr::Kind::Star) {
                items.push_back(std::move(item));
                continue;
            }
            const int position = item.expr->position;
            const QString qualifier = item.expr->parts.isEmpty() ? QString() : item.expr->parts.last();
            std::vector<SelectItem> replaced;
            bool expanded = false;
            for (const TableRef* source : sources) {
                const QString exposed = source->exposedName();
                if (!qualifier.isEmpty() && exposed.compare(qualifier, Qt::CaseInsensitive) != 0)
                    continue;
                if (const auto kept = readable(*source)) {
                    expanded = true;
                    // Each column is qualified with the exposed name, so that a name found in two
                    // sources doesn't become ambiguous.
                    for (const QString& column : *kept)
                        replaced.push_back(SelectItem{columnOf(exposed, column, position), {}});
                } else {
                    // A source that withholds nothing still needs a star of its own, since the
                    // original one goes away as soon as another source is expanded.
                    replaced.push_back(SelectItem{starOf(exposed, position), {}});
                }
            }
            // Nothing was withheld, or the qualifier matched no source: the original item goes
            // back untouched and the stars built above are dropped.
            if (!expanded) {
                items.push_back(std::move(item));
                continue;
            }
            for (SelectItem& r : replaced)
                items.push_back(std::move(r));
        }
        core.items = std::move(items);
    }

private:
    static ExprPtr columnOf(const QString& source, const QString& column, int position)
    {
        ExprPtr e = Expr::make(Expr::Kind::Column, position);
        e->parts = QStringList{source, column};
        return e;
    }
    static ExprPtr starOf(const QString& source, int position)
    {
        ExprPtr e = Expr::make(Expr::Kind::Star, position);
        e->parts = QStringList{source};
        return e;
    }

    const Catalogue& m_catalogue;
    const WithheldColumn& m_withheld;
};

} // namespace

void withholdColumns(Statement& statement, const Catalogue& catalogue, const WithheldColumn& withheld)
{
    if (!withheld)
        return;
    const Expander expander(catalogue, withheld);
    std::vector<Query*> queries;
    std::vector<Expr*> expressions;
    if (statement.query)
        queries.push_back(statement.query.get());
    if (statement.insert && statement.insert->select)
        queries.push_back(statement.insert->select.get());
    // Follows left and right for every source without asking for its kind; the null ones are
    // skipped when taken off. ON conditions are collected too, because they can hold subqueries.
    auto addSources = [&](std::vector<TableRefPtr>& from) {
        std::vector<TableRef*> pending;
        for (TableRefPtr& ref : from)
            pending.push_back(ref.get());
        while (!pending.empty()) {
            TableRef* ref = pending.back();
            pending.pop_back();
            if (!ref)
                continue;
            if (ref->derived)
                queries.push_back(ref->derived.get());
            if (ref->on)
                expressions.push_back(ref->on.get());
            pending.push_back(ref->left.get());
            pending.push_back(ref->right.get());
        }
    };
    // An UPDATE or DELETE has no select list of its own, but subqueries can stand in its sources,
    // its set values and its WHERE. A missing WHERE is pushed as null and skipped in the loop.
    if (statement.update) {
        addSources(statement.update->from);
        for (SetItem& item : statement.update->sets)
            expressions.push_back(item.value.get());
        expressions.push_back(statement.update->where.get());
    }
    if (statement.del) {
        addSources(statement.del->from);
        expressions.push_back(statement.del->where.get());
    }
    if (statement.insert) {
        for (auto& row : statement.insert->rows)
            for (ExprPtr& value : row)
                expressions.push_back(value.get());
    }
    // Null expressions are dropped when taken off, whereas queries are checked before they are
    // pushed. The order of the work doesn't matter, as each SELECT core is expanded on its own.
    while (!queries.empty() || !expressions.empty()) {
        if (!expressions.empty()) {
            Expr* e = expressions.back();
            expressions.pop_back();
            if (!e)
                continue;
            // Catches the query held by an expression, as in IN (SELECT ...), EXISTS or a scalar
            // subquery.
            if (e->query)
                queries.push_back(e->query.get());
            for (ExprPtr& arg : e->args)
                expressions.push_back(arg.get());
            continue;
        }
        Query* q = queries.back();
        queries.pop_back();
        for (Query::Term& term : q->terms) {
            if (term.nested) {
                queries.push_back(term.nested.get());
                continue;
            }
            if (!term.core)
                continue;
            SelectCore& core = *term.core;
            // Must run before the pointers to the items are collected below: it destroys the stars
            // it replaces, and a pointer taken earlier would dangle.
            expander.expand(core);
            addSources(core.from);
            for (SelectItem& item : core.items)
                expressions.push_back(item.expr.get());
            for (ExprPtr* e : {&core.top, &core.where, &core.having})
                expressions.push_back(e->get());
            for (ExprPtr& g : core.groupBy)
                expressions.push_back(g.get());
        }
        // ORDER BY belongs to the query as a whole, so it is read once after all the terms.
        for (OrderItem& o : q->orderBy)
            expressions.push_back(o.expr.get());
    }
}

} // namespace qv::sql
