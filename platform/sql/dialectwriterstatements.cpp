// Queries and statements (SQLite and PostgreSQL read them alike).
//  - TOP n becomes LIMIT n; a UNION member with TOP is wrapped in a sub-select, since the databases
//    put LIMIT on the whole compound.
//  - UPDATE t SET ... FROM <sources> WHERE ...: when the sources are t alone, the FROM is dropped
//    (aliases kept); when t is one of several joined sources, the new values are computed in a
//    sub-select over the sources as written and matched back by the row's identity (rowid, ctid),
//    which keeps the dialect's meaning (t in FROM is the row being updated) in the databases'
//    UPDATE ... FROM, where the target is never part of FROM. When t is not among the sources, their
//    UPDATE ... FROM means the same.
//  - DELETE t FROM <sources> WHERE ... deletes the rows of t whose identity the sources select.
// Tables must therefore have a row identity (no WITHOUT ROWID tables in SQLite).
#include "dialectwriter.h"

#include <algorithm>

namespace qv::sql::detail {

namespace {

void collectTables(const TableRef& ref, std::vector<const TableRef*>& out)
{
    if (ref.kind == TableRef::Kind::Table)
        out.push_back(&ref);
    else if (ref.kind == TableRef::Kind::Join) {
        collectTables(*ref.left, out);
        collectTables(*ref.right, out);
    }
}

// The source in FROM that names the target of UPDATE or DELETE: the one with that alias, else the
// only one with that table name and no other alias.
const TableRef* findTarget(const std::vector<TableRefPtr>& from, const QString& target)
{
    std::vector<const TableRef*> tables;
    for (const TableRefPtr& ref : from)
        collectTables(*ref, tables);
    for (const TableRef* t : tables)
        if (!t->alias.isEmpty() && t->alias.compare(target, Qt::CaseInsensitive) == 0)
            return t;
    const TableRef* found = nullptr;
    for (const TableRef* t : tables) {
        if (t->tableName().compare(target, Qt::CaseInsensitive) != 0)
            continue;
        if (found)
            return nullptr; // the dialect requires an alias to tell two instances apart
        found = t;
    }
    return found;
}

QString setOpText(Query::SetOp op)
{
    switch (op) {
    case Query::SetOp::Union:
        return QStringLiteral("UNION");
    case Query::SetOp::UnionAll:
        return QStringLiteral("UNION ALL");
    case Query::SetOp::Except:
        return QStringLiteral("EXCEPT");
    case Query::SetOp::Intersect:
        return QStringLiteral("INTERSECT");
    }
    return QString();
}

} // namespace

Result<QString> DialectWriter::source(const TableRef& ref, const Scope& scope)
{
    switch (ref.kind) {
    case TableRef::Kind::Table:
        return tableSource(ref, false);
    case TableRef::Kind::Derived: {
        // A derived table sees only the queries around the FROM, not its sibling sources.
        QV_TRY(inner, query(*ref.derived, scope.parent()));
        QString out = u'(' + inner + u')';
        if (!ref.alias.isEmpty())
            out += QStringLiteral(" AS ") + name(ref.alias);
        return out;
    }
    case TableRef::Kind::Join: {
        QV_TRY(left, source(*ref.left, scope));
        QV_TRY(right, joinedOnReadableRecord(ref) ? tableSource(*ref.right, true) : source(*ref.right, scope));
        if (ref.right->kind == TableRef::Kind::Join)
            right = u'(' + right + u')';
        static const char* const words[] = {"INNER JOIN", "LEFT JOIN", "RIGHT JOIN", "FULL JOIN", "CROSS JOIN"};
        QString out = QStringLiteral("%1 %2 %3").arg(left, QLatin1StringView(words[int(ref.joinKind)]), right);
        if (ref.on) {
            QV_TRY(on, expr(*ref.on, scope));
            out += QStringLiteral(" ON ") + on;
        }
        return out;
    }
    }
    return Error{QStringLiteral("Unsupported source"), ref.position};
}

const RowFilter* DialectWriter::filterOf(const TableRef& ref) const
{
    // The rule's own sources are read as they are; so is the table a write changes (see RowFilter).
    const RowFilter* filter = m_context.rowFilter;
    if (!filter || !filter->condition || m_ruleDepth != 0 || ref.kind != TableRef::Kind::Table)
        return nullptr;
    if (m_queryDepth == filter->unfilteredDepth && !filter->unfilteredTable.isEmpty()
        && ref.tableName().compare(filter->unfilteredTable, Qt::CaseInsensitive) == 0)
        return nullptr;
    return filter;
}

Result<QString> DialectWriter::tableSource(const TableRef& ref, bool onReadableRecord)
{
    // A table with a row rule is read through the rule: the source becomes the rows the reader may
    // see, under the name the text uses for it.
    if (const RowFilter* filter = filterOf(ref)) {
        const Expr* rule = filter->condition(ref.tableName());
        if (rule && onReadableRecord)
            rule = filter->hanging(ref.tableName())->ownCondition;
        if (rule)
            return scopedSource(ref, *rule);
    }
    QString out = name(ref.tableName());
    if (!ref.alias.isEmpty())
        out += QStringLiteral(" AS ") + name(ref.alias);
    return out;
}

bool DialectWriter::joinedOnReadableRecord(const TableRef& join) const
{
    if ((join.joinKind != TableRef::JoinKind::Inner && join.joinKind != TableRef::JoinKind::Left) || !join.on
        || join.right->kind != TableRef::Kind::Table)
        return false;
    const TableRef& rows = *join.right;
    const RowFilter* filter = filterOf(rows);
    if (!filter || !filter->hanging || !filter->condition(rows.tableName()))
        return false;
    const HangingRows* hanging = filter->hanging(rows.tableName());
    if (!hanging || hanging->links.empty())
        return false;
    // The sources of the left side by the names their columns are read by (derived tables too, so
    // that a name two sources share is never taken for one of them).
    std::vector<const TableRef*> earlier;
    std::vector<const TableRef*> pending{join.left.get()};
    while (!pending.empty()) {
        const TableRef* at = pending.back();
        pending.pop_back();
        if (at->kind == TableRef::Kind::Join) {
            pending.push_back(at->left.get());
            pending.push_back(at->right.get());
        } else {
            earlier.push_back(at);
        }
    }
    const auto same = [](const QString& l, const QString& r) { return l.compare(r, Qt::CaseInsensitive) == 0; };
    const auto named = [&](const QString& exposed) -> const TableRef* {
        const TableRef* found = nullptr;
        for (const TableRef* t : earlier) {
            if (!same(t->exposedName(), exposed))
                continue;
            if (found)
                return nullptr;
            found = t;
        }
        return found;
    };
    const QString self = rows.exposedName();
    if (std::any_of(earlier.begin(), earlier.end(), [&](const TableRef* t) { return same(t->exposedName(), self); }))
        return false;
    const auto column = [](const Expr& e) { return e.kind == Expr::Kind::Column && e.parts.size() == 2; };
    const auto onRecord = [&](const Expr& term) {
        if (term.kind != Expr::Kind::Binary || term.op != u"=" || term.args.size() != 2 || !column(*term.args[0])
            || !column(*term.args[1]))
            return false;
        for (int side = 0; side < 2; ++side) {
            const Expr& mine = *term.args[side];
            const Expr& other = *term.args[1 - side];
            if (!same(mine.parts[0], self))
                continue;
            const TableRef* record = named(other.parts[0]);
            if (!record || !filterOf(*record))
                continue;
            for (const HangingRows::Link& link : hanging->links) {
                if (same(mine.parts[1], link.link) && same(record->tableName(), link.parent)
                    && same(other.parts[1], link.parentKey))
                    return true;
            }
        }
        return false;
    };
    const Expr& on = *join.on;
    if (on.kind == Expr::Kind::Binary && on.op == u"AND")
        return std::any_of(on.args.begin(), on.args.end(), [&](const ExprPtr& term) { return onRecord(*term); });
    return onRecord(on);
}

Result<QString> DialectWriter::scopedSource(const TableRef& ref, const Expr& rule)
{
    // The rule sees the table under its own name only: the statement's sources around it are not
    // part of its scope, so no name of the client's text can reach into it.
    ++m_ruleDepth;
    TableRef table;
    table.nameParts = QStringList{ref.tableName()};
    Scope scope;
    m_types.addSource(table, scope);
    auto condition = expr(rule, scope);
    --m_ruleDepth;
    if (!condition)
        return condition.error();
    QString items = QStringLiteral("*");
    if (m_context.rowFilter->columns) {
        QStringList columns = m_context.rowFilter->columns(ref.tableName());
        for (QString& column : columns)
            column = name(column);
        if (!columns.isEmpty())
            items = columns.join(QStringLiteral(", "));
    }
    return QStringLiteral("(SELECT %1 FROM %2 WHERE %3) AS %4")
        .arg(items, name(ref.tableName()), condition.value(), name(ref.exposedName()));
}

Result<QString> DialectWriter::from(const std::vector<TableRefPtr>& sources, const Scope& scope)
{
    QStringList out;
    for (const TableRefPtr& ref : sources) {
        QV_TRY(text, source(*ref, scope));
        out << text;
    }
    return out.join(QStringLiteral(", "));
}

Result<QString> DialectWriter::core(const SelectCore& c, const Scope& scope, const std::vector<ValueType>* itemTypes)
{
    QString out = QStringLiteral("SELECT ");
    if (c.distinct)
        out += QStringLiteral("DISTINCT ");
    QStringList items;
    for (size_t i = 0; i < c.items.size(); ++i) {
        const SelectItem& item = c.items[i];
        QString text;
        if (item.expr->kind == Expr::Kind::Star) {
            text = item.expr->parts.isEmpty() ? QStringLiteral("*")
                                              : name(item.expr->parts.last()) + QStringLiteral(".*");
        } else {
            // A select item's text names its result column when it has no alias.
            const InlineValues inlined(*this);
            const ValueType expected = itemTypes && i < itemTypes->size() ? (*itemTypes)[i] : ValueType::Unknown;
            QV_TRY(value, assigned(*item.expr, expected, scope));
            text = value;
            if (!item.alias.isEmpty())
                text += QStringLiteral(" AS ") + name(item.alias);
        }
        items << text;
    }
    out += items.join(QStringLiteral(", "));
    if (!c.from.empty()) {
        QV_TRY(sources, from(c.from, scope));
        out += QStringLiteral(" FROM ") + sources;
    }
    QV_TRY(where, whereClause(c.where, scope));
    out += where;
    if (!c.groupBy.empty()) {
        QV_TRY(groups, exprList(c.groupBy, scope));
        out += QStringLiteral(" GROUP BY ") + groups;
    }
    if (c.having) {
        QV_TRY(having, expr(*c.having, scope));
        out += QStringLiteral(" HAVING ") + having;
    }
    return out;
}

Result<QString> DialectWriter::query(const Query& q, const Scope* outer, const std::vector<ValueType>* itemTypes)
{
    ++m_queryDepth;
    auto text = queryAt(q, outer, itemTypes);
    --m_queryDepth;
    return text;
}

Result<QString> DialectWriter::queryAt(const Query& q, const Scope* outer, const std::vector<ValueType>* itemTypes)
{
    if (q.terms.size() == 1 && q.terms.front().nested && q.orderBy.empty())
        return query(*q.terms.front().nested, outer, itemTypes);

    if (q.terms.size() == 1) {
        const Query::Term& term = q.terms.front();
        if (term.nested) {
            QV_TRY(inner, query(*term.nested, outer, itemTypes));
            Scope scope(outer);
            QV_TRY(order, orderItems(q.orderBy, scope));
            return QStringLiteral("SELECT * FROM (%1)%2 ORDER BY %3").arg(inner, derivedAlias(QStringLiteral("qv_q")), order);
        }
        const SelectCore& c = *term.core;
        Scope scope(outer);
        m_types.addSources(c.from, scope);
        QV_TRY(out, core(c, scope, itemTypes));
        if (!q.orderBy.empty()) {
            QV_TRY(order, orderItems(q.orderBy, scope));
            out += QStringLiteral(" ORDER BY ") + order;
        }
        if (c.top) {
            const InlineValues inlined(*this);
            QV_TRY(top, expr(*c.top, scope));
            out += QStringLiteral(" LIMIT ") + top;
        }
        return out;
    }

    QString out;
    Scope firstScope(outer);
    for (size_t i = 0; i < q.terms.size(); ++i) {
        const Query::Term& term = q.terms[i];
        QString part;
        if (term.nested) {
            QV_TRY(inner, query(*term.nested, outer, itemTypes));
            part = QStringLiteral("SELECT * FROM (%1)%2").arg(inner, derivedAlias(QStringLiteral("qv_t%1").arg(i)));
        } else {
            const SelectCore& c = *term.core;
            Scope scope(outer);
            m_types.addSources(c.from, scope);
            if (i == 0)
                m_types.addSources(c.from, firstScope);
            QV_TRY(body, core(c, scope, itemTypes));
            if (c.top) {
                const InlineValues inlined(*this);
                QV_TRY(top, expr(*c.top, scope));
                part = QStringLiteral("SELECT * FROM (%1 LIMIT %2)%3").arg(body, top, derivedAlias(QStringLiteral("qv_t%1").arg(i)));
            } else {
                part = body;
            }
        }
        if (i > 0)
            out += u' ' + setOpText(q.ops[i - 1]) + u' ';
        out += part;
    }
    if (!q.orderBy.empty()) {
        QV_TRY(order, orderItems(q.orderBy, firstScope));
        out += QStringLiteral(" ORDER BY ") + order;
    }
    return out;
}

Result<QString> DialectWriter::setItems(const std::vector<SetItem>& items, const QString& table, const Scope& scope)
{
    QStringList out;
    for (const SetItem& item : items) {
        if (item.value->kind == Expr::Kind::Default) {
            QV_TRY(fallback, columnDefault(table, item.column(), item.position));
            out << name(item.column()) + QStringLiteral(" = ") + fallback;
            continue;
        }
        const ValueType type = m_types.columnType(table, item.column());
        QV_TRY(value, assigned(*item.value, type, scope));
        out << name(item.column()) + QStringLiteral(" = ") + value;
    }
    return out.join(QStringLiteral(", "));
}

Result<QString> DialectWriter::insert(const InsertStatement& s)
{
    const QString table = s.tableParts.last();
    QString out = QStringLiteral("INSERT INTO ") + name(table);
    // The type of each value's column: the listed columns, else every column of the table.
    std::vector<ValueType> types;
    if (!s.columns.isEmpty()) {
        QStringList names;
        for (const QString& column : s.columns) {
            names << name(column);
            types.push_back(m_types.columnType(table, column));
        }
        out += QStringLiteral(" (") + names.join(QStringLiteral(", ")) + u')';
    } else if (const auto columns = m_types.columns(table)) {
        for (const ColumnInfo& c : *columns)
            types.push_back(c.type());
    }
    if (s.defaultValues)
        return out + QStringLiteral(" DEFAULT VALUES");
    Scope scope(m_context.scope);
    if (s.select) {
        QV_TRY(select, query(*s.select, &scope, &types));
        return out + u' ' + select;
    }
    QStringList rows;
    for (const std::vector<ExprPtr>& row : s.rows) {
        QStringList values;
        for (size_t i = 0; i < row.size(); ++i) {
            QV_TRY(value, assigned(*row[i], i < types.size() ? types[i] : ValueType::Unknown, scope));
            values << value;
        }
        rows << u'(' + values.join(QStringLiteral(", ")) + u')';
    }
    return out + QStringLiteral(" VALUES ") + rows.join(QStringLiteral(", "));
}

WriteTarget DialectWriter::writeTarget(const QStringList& targetParts, const std::vector<TableRefPtr>& from) const
{
    WriteTarget t;
    const QString target = targetParts.last();
    t.named = from.empty() ? nullptr : findTarget(from, target);
    t.table = t.named ? t.named->tableName() : target;
    t.tableText = name(t.table);
    t.alone = from.empty() || (t.named && from.size() == 1 && from.front().get() == t.named);
    return t;
}

Result<QString> DialectWriter::whereClause(const ExprPtr& condition, const Scope& scope)
{
    if (!condition)
        return QString();
    QV_TRY(where, expr(*condition, scope));
    return QStringLiteral(" WHERE ") + where;
}

void DialectWriter::addTarget(const WriteTarget& target, Scope& scope, bool withAlias)
{
    TableRef ref;
    ref.nameParts = QStringList{target.table};
    if (withAlias && target.named)
        ref.alias = target.named->alias;
    m_types.addSource(ref, scope);
}

QString DialectWriter::targetText(const QString& head, const WriteTarget& target) const
{
    QString out = head + target.tableText;
    if (target.named && !target.named->alias.isEmpty())
        out += QStringLiteral(" AS ") + name(target.named->alias);
    return out;
}

Result<QString> DialectWriter::update(const UpdateStatement& s)
{
    const WriteTarget t = writeTarget(s.targetParts, s.from);
    const TableRef* named = t.named;
    const QString& table = t.table;
    const QString& tableText = t.tableText;

    if (t.alone) {
        Scope scope(m_context.scope);
        addTarget(t, scope, true);
        QV_TRY(sets, setItems(s.sets, table, scope));
        QV_TRY(where, whereClause(s.where, scope));
        return targetText(QStringLiteral("UPDATE "), t) + QStringLiteral(" SET ") + sets + where;
    }

    if (!named) {
        // The target is not among the sources: SQLite joins it to them the same way.
        Scope scope(m_context.scope);
        addTarget(t, scope, false);
        m_types.addSources(s.from, scope);
        QV_TRY(sets, setItems(s.sets, table, scope));
        QV_TRY(sources, from(s.from, scope));
        QV_TRY(where, whereClause(s.where, scope));
        return QStringLiteral("UPDATE %1 SET %2 FROM %3").arg(tableText, sets, sources) + where;
    }

    // The target is one of several joined sources: compute the new values over the sources as
    // written and match them back to the target's rows.
    Scope scope(m_context.scope);
    m_types.addSources(s.from, scope);
    QStringList values;
    QStringList assignments;
    values << name(named->exposedName()) + u'.' + rowIdentity() + QStringLiteral(" AS qv_rid");
    for (size_t i = 0; i < s.sets.size(); ++i) {
        const SetItem& item = s.sets[i];
        if (item.value->kind == Expr::Kind::Default) {
            QV_TRY(fallback, columnDefault(table, item.column(), item.position));
            assignments << name(item.column()) + QStringLiteral(" = ") + fallback;
            continue;
        }
        const ValueType type = m_types.columnType(table, item.column());
        QV_TRY(value, assigned(*item.value, type, scope));
        values << QStringLiteral("%1 AS qv_v%2").arg(value).arg(i);
        assignments << QStringLiteral("%1 = qv_u.qv_v%2").arg(name(item.column())).arg(i);
    }
    QV_TRY(sources, from(s.from, scope));
    QV_TRY(where, whereClause(s.where, scope));
    const QString select = QStringLiteral("SELECT %1 FROM %2").arg(values.join(QStringLiteral(", ")), sources) + where;
    return QStringLiteral("UPDATE %1 SET %2 FROM (%3) AS qv_u WHERE %1.%4 = qv_u.qv_rid")
        .arg(tableText, assignments.join(QStringLiteral(", ")), select, rowIdentity());
}

Result<QString> DialectWriter::remove(const DeleteStatement& s)
{
    const WriteTarget t = writeTarget(s.targetParts, s.from);
    if (t.alone) {
        Scope scope(m_context.scope);
        addTarget(t, scope, true);
        QV_TRY(where, whereClause(s.where, scope));
        return targetText(QStringLiteral("DELETE FROM "), t) + where;
    }

    if (!t.named) {
        Scope outer(m_context.scope);
        addTarget(t, outer, false);
        Scope scope(&outer);
        m_types.addSources(s.from, scope);
        QV_TRY(sources, from(s.from, scope));
        QV_TRY(where, whereClause(s.where, scope));
        return QStringLiteral("DELETE FROM %1 WHERE EXISTS (%2)").arg(t.tableText, QStringLiteral("SELECT 1 FROM ") + sources + where);
    }

    Scope scope(m_context.scope);
    m_types.addSources(s.from, scope);
    QV_TRY(sources, from(s.from, scope));
    QV_TRY(where, whereClause(s.where, scope));
    const QString select =
        QStringLiteral("SELECT %1.%2 FROM %3").arg(name(t.named->exposedName()), rowIdentity(), sources) + where;
    return QStringLiteral("DELETE FROM %1 WHERE %2 IN (%3)").arg(t.tableText, rowIdentity(), select);
}

Result<QString> DialectWriter::statement(const Statement& s)
{
    switch (s.kind) {
    case Statement::Kind::Select:
        return query(*s.query, m_context.scope);
    case Statement::Kind::Insert:
        return insert(*s.insert);
    case Statement::Kind::Update:
        return update(*s.update);
    case Statement::Kind::Delete:
        return remove(*s.del);
    case Statement::Kind::Begin:
        return QStringLiteral("BEGIN");
    case Statement::Kind::Commit:
        return QStringLiteral("COMMIT");
    case Statement::Kind::Rollback:
        return QStringLiteral("ROLLBACK");
    }
    return Error{QStringLiteral("Unsupported statement"), s.position};
}

} // namespace qv::sql::detail
