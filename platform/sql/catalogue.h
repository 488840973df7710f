// What the translator and the guard need to know of the database: which tables and views exist and
// which columns they have, with their declared types. The database layer implements it over the
// open database; tests implement it over a fixed list. Names are compared without regard to case.
#pragma once

#include "scope.h"
#include "valuetype.h"

#include <QList>
#include <QString>

#include <optional>

namespace qv::sql {

// The kind of value is read from the declared type once, when the column is described: statements
// ask it of every column of every source they name.
struct ColumnInfo {
    ColumnInfo() = default;
    ColumnInfo(QString columnName, QString declared)
        : name(std::move(columnName)), declaredType(std::move(declared)), m_type(valueTypeOfDeclared(declaredType))
    {
    }
    QString name;
    QString declaredType; // as declared (DATETIME, VARCHAR(50), INT ...); may be empty for view columns
    // The column's declared default as the database holds it, in the database's own text (on
    // SQLite e.g. 0 or datetime('now', 'localtime')); empty when it has none. It comes from the
    // schema, never from a client, and is what an update's SET column = DEFAULT stores where the
    // statement is written without that clause (the SQLite form, which the data server also sends
    // to PostgreSQL).
    QString defaultText;
    [[nodiscard]] ValueType type() const { return m_type; }

private:
    ValueType m_type = ValueType::Unknown;
};

class Catalogue {
public:
    virtual ~Catalogue() = default;

    // True when a table or view of this name exists.
    [[nodiscard]] virtual bool hasTable(const QString& name) const = 0;
    // The columns of a table or view in their defined order; none when the name is unknown.
    [[nodiscard]] virtual std::optional<QList<ColumnInfo>> columns(const QString& table) const = 0;
    // The columns as a statement's scope holds them (names and kinds of value); none when the name is
    // unknown. A catalogue that keeps its columns keeps these too, so that every statement naming the
    // table shares one list instead of building its own.
    [[nodiscard]] virtual std::optional<QList<ScopeColumn>> scopeColumns(const QString& table) const
    {
        return scopeColumnsOf(columns(table));
    }
    [[nodiscard]] static std::optional<QList<ScopeColumn>> scopeColumnsOf(const std::optional<QList<ColumnInfo>>& columns)
    {
        if (!columns)
            return std::nullopt;
        QList<ScopeColumn> list;
        list.reserve(columns->size());
        for (const ColumnInfo& c : *columns)
            list.append({c.name, c.type()});
        return list;
    }
    // True when the name is a view (views cannot be written to).
    [[nodiscard]] virtual bool isView(const QString& name) const
    {
        Q_UNUSED(name);
        return false;
    }
};

} // namespace qv::sql
