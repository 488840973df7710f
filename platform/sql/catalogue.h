// What the translator and the guard need to know of the database: which tables and views exist and
// which columns they have, with their declared types. The database layer implements it over the
// open database; tests implement it over a fixed list. Names are compared without regard to case.
#pragma once

#include "valuetype.h"

#include <QList>
#include <QString>

#include <optional>

namespace qv::sql {

struct ColumnInfo {
    QString name;
    QString declaredType; // as declared (DATETIME, VARCHAR(50), INT ...); may be empty for view columns
    [[nodiscard]] ValueType type() const { return valueTypeOfDeclared(declaredType); }
};

class Catalogue {
public:
    virtual ~Catalogue() = default;

    // True when a table or view of this name exists.
    [[nodiscard]] virtual bool hasTable(const QString& name) const = 0;
    // The columns of a table or view in their defined order; none when the name is unknown.
    [[nodiscard]] virtual std::optional<QList<ColumnInfo>> columns(const QString& table) const = 0;
    // True when the name is a view (views cannot be written to).
    [[nodiscard]] virtual bool isView(const QString& name) const
    {
        Q_UNUSED(name);
        return false;
    }
};

} // namespace qv::sql
