// Name lookup as the dialect does it: a qualifier matches an alias or, for a source without alias,
// the table name; an unqualified column is looked for in the innermost query first.
#include "scope.h"

namespace qv::sql {

namespace {

const ScopeColumn* findColumn(const ScopeSource& source, const QString& name)
{
    if (!source.columns)
        return nullptr;
    for (const ScopeColumn& c : *source.columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

} // namespace

const ScopeSource* Scope::findSource(const QString& qualifier) const
{
    for (const Scope* s = this; s; s = s->m_parent) {
        for (const ScopeSource& source : s->m_sources)
            if (source.exposed.compare(qualifier, Qt::CaseInsensitive) == 0)
                return &source;
        // A table that has an alias may still be named by its table name in lenient texts.
        for (const ScopeSource& source : s->m_sources)
            if (!source.table.isEmpty() && source.table.compare(qualifier, Qt::CaseInsensitive) == 0)
                return &source;
    }
    return nullptr;
}

Scope::Resolution Scope::resolve(const QStringList& parts) const
{
    Resolution r;
    if (parts.isEmpty())
        return r;
    const QString name = parts.last();
    if (parts.size() >= 2) {
        const ScopeSource* source = findSource(parts.at(parts.size() - 2));
        if (!source) {
            r.undecidable = false;
            return r;
        }
        if (const ScopeColumn* c = findColumn(*source, name)) {
            r.source = source;
            r.type = c->type;
            if (!source->table.isEmpty())
                r.candidateTables << source->table;
        } else if (!source->columns) {
            r.undecidable = true;
            r.source = source;
            if (!source->table.isEmpty())
                r.candidateTables << source->table;
        }
        return r;
    }
    for (const Scope* s = this; s; s = s->m_parent) {
        bool unknownHere = false;
        for (const ScopeSource& source : s->m_sources) {
            if (!source.columns) {
                unknownHere = true;
                if (!source.table.isEmpty())
                    r.candidateTables << source.table;
                continue;
            }
            if (const ScopeColumn* c = findColumn(source, name)) {
                if (!r.source) {
                    r.source = &source;
                    r.type = c->type;
                }
                if (!source.table.isEmpty())
                    r.candidateTables << source.table;
            }
        }
        if (r.source)
            return r;
        if (unknownHere)
            r.undecidable = true;
    }
    return r;
}

} // namespace qv::sql
