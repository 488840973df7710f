// The depth is found with an explicit work list: it is what stands between a hostile text and the
// recursive walkers, so it must not recurse itself.
#include "ast.h"

#include <algorithm>

namespace qv::sql {

namespace {

// Walks a tree depth first, with a vector as the stack. Each treeDepth overload seeds a Measure
// with its roots at depth 1; run() then pops a node, raises the maximum and pushes the children
// one level deeper until the vector is empty. An Item holds its node as an untyped pointer and the
// tag selects the cast back, so the two must always agree. The pointers are borrowed, so the tree
// must stay alive and unchanged during the walk.
struct Item {
    enum class Type { Expr, Query, Core, Source };
    Type type;
    const void* node;
    int depth;
};

class Measure {
public:
    void add(const Expr* e, int depth)
    {
        // An absent child is dropped here, which lets callers pass optional parts such as where or
        // having unchecked.
        if (e)
            m_pending.push_back({Item::Type::Expr, e, depth});
    }
    void add(const Query* q, int depth)
    {
        if (q)
            m_pending.push_back({Item::Type::Query, q, depth});
    }
    void add(const TableRef* r, int depth)
    {
        if (r)
            m_pending.push_back({Item::Type::Source, r, depth});
    }

    int run()
    {
        while (!m_pending.empty()) {
            const Item item = m_pending.back();
            m_pending.pop_back();
            m_depth = std::max(m_depth, item.depth);
            const int next = item.depth + 1;
            switch (item.type) {
            case Item::Type::Expr: {
                const auto* e = static_cast<const Expr*>(item.node);
                // A chain a AND b AND c is one node with three operands, so it measures 2 however
                // long it grows.
                for (const ExprPtr& arg : e->args)
                    add(arg.get(), next);
                add(e->query.get(), next);
                break;
            }
            case Item::Type::Query: {
                const auto* q = static_cast<const Query*>(item.node);
                for (const Query::Term& term : q->terms) {
                    // Cores have no add() overload, so the null test stands here; a term made of a
                    // nested query has no core.
                    if (term.core)
                        m_pending.push_back({Item::Type::Core, term.core.get(), next});
                    add(term.nested.get(), next);
                }
                for (const OrderItem& o : q->orderBy)
                    add(o.expr.get(), next);
                break;
            }
            case Item::Type::Core: {
                const auto* c = static_cast<const SelectCore*>(item.node);
                // Query and core each count as a level: in SELECT a the query is 1, the core 2 and
                // the column 3.
                add(c->top.get(), next);
                for (const SelectItem& s : c->items)
                    add(s.expr.get(), next);
                for (const TableRefPtr& r : c->from)
                    add(r.get(), next);
                add(c->where.get(), next);
                for (const ExprPtr& g : c->groupBy)
                    add(g.get(), next);
                add(c->having.get(), next);
                break;
            }
            case Item::Type::Source: {
                const auto* r = static_cast<const TableRef*>(item.node);
                add(r->derived.get(), next);
                // Joins nest to the left or right, so (a JOIN b) JOIN c measures 3.
                add(r->left.get(), next);
                add(r->right.get(), next);
                add(r->on.get(), next);
                break;
            }
            }
        }
        return m_depth;
    }

private:
    std::vector<Item> m_pending;
    int m_depth = 0;
};

} // namespace

int treeDepth(const Expr& expression)
{
    Measure m;
    m.add(&expression, 1);
    return m.run();
}

int treeDepth(const std::vector<TableRefPtr>& sources)
{
    Measure m;
    for (const TableRefPtr& r : sources)
        m.add(r.get(), 1);
    return m.run();
}

int treeDepth(const Statement& statement)
{
    // The statement itself adds no level, and one without any nodes, such as a BEGIN, yields 0.
    Measure m;
    m.add(statement.query.get(), 1);
    if (statement.insert) {
        for (const auto& row : statement.insert->rows)
            for (const ExprPtr& e : row)
                m.add(e.get(), 1);
        m.add(statement.insert->select.get(), 1);
    }
    if (statement.update) {
        for (const SetItem& s : statement.update->sets)
            m.add(s.value.get(), 1);
        for (const TableRefPtr& r : statement.update->from)
            m.add(r.get(), 1);
        m.add(statement.update->where.get(), 1);
    }
    if (statement.del) {
        for (const TableRefPtr& r : statement.del->from)
            m.add(r.get(), 1);
        m.add(statement.del->where.get(), 1);
    }
    return m.run();
}

} // namespace qv::sql
