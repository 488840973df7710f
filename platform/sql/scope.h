// The names visible at one point of a statement: the sources of the enclosing FROM clauses, each
// with the name columns use for it (alias or table name) and, when the catalogue knows them, its
// columns and their types. Inner queries see the sources of the outer ones. The translator uses it
// to find the type of a column; the guard uses it to check that names exist and are not denied.
#pragma once

#include "valuetype.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace qv::sql {

struct ScopeColumn {
    QString name;
    ValueType type = ValueType::Unknown;
};

struct ScopeSource {
    QString table;   // base table or view name; empty for a derived table
    QString exposed; // the name columns use: the alias, else the table name
    std::optional<QList<ScopeColumn>> columns; // none when not known
};

class Scope {
public:
    Scope() = default;
    explicit Scope(const Scope* parent) : m_parent(parent) {}

    void add(ScopeSource source) { m_sources.append(std::move(source)); }
    [[nodiscard]] const QList<ScopeSource>& sources() const { return m_sources; }
    [[nodiscard]] const Scope* parent() const { return m_parent; }
    void setParent(const Scope* parent) { m_parent = parent; }

    // The source a qualifier names, searched from this level outwards; none when unknown.
    [[nodiscard]] const ScopeSource* findSource(const QString& qualifier) const;

    struct Resolution {
        const ScopeSource* source = nullptr; // where the column was found (none: not found)
        ValueType type = ValueType::Unknown;
        bool undecidable = false;            // a source with unknown columns might hold it
        QStringList candidateTables;         // base tables that hold a column of this name
    };
    // Looks a column up by its parts (qualifier parts, then the name).
    [[nodiscard]] Resolution resolve(const QStringList& parts) const;

private:
    const Scope* m_parent = nullptr;
    QList<ScopeSource> m_sources;
};

} // namespace qv::sql
