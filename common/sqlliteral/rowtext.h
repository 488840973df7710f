// The columns and values of one statement the client sends: an insert's column and value lists, an
// update's assignments, a condition of equal columns. Each value is made a literal here (by
// sqlliteral's rules) as it is added, so no caller pastes a value into SQL text by hand; columns are
// the caller's own names, never outside text.
#pragma once

#include "sqlliteral.h"

#include <QList>
#include <QString>

namespace qv::sqlliteral {

class RowText {
public:
    RowText& text(const QString& column, const QString& value);
    // Null for an empty text (a column the row leaves unset).
    RowText& textOrNull(const QString& column, const QString& value);
    RowText& number(const QString& column, qint64 value);
    RowText& flag(const QString& column, bool value);
    RowText& null(const QString& column);
    // A value of a field of that type (sqlLiteral: Null and Empty give Null).
    RowText& value(const QString& column, const Variant& value, datasource::Enum_FieldType type,
                   const QString& dateFormat = {});
    // A literal another of the formatters made (sqlLiteral, a column format table's own).
    RowText& formatted(const QString& column, const QString& literal) { return add(column, literal); }
    // Another row's columns after these.
    RowText& append(const RowText& other);

    [[nodiscard]] bool isEmpty() const { return m_cells.isEmpty(); }
    [[nodiscard]] qsizetype size() const { return m_cells.size(); }
    [[nodiscard]] bool has(const QString& column) const;
    // "A,B,C", "'x',1,NULL", "A='x',B=1,C=NULL".
    [[nodiscard]] QString columns() const;
    [[nodiscard]] QString values() const;
    [[nodiscard]] QString assignments() const;
    // "A='x' And B=1" (a Null cell compares with Is Null).
    [[nodiscard]] QString equalities() const;

private:
    struct Cell {
        QString column;
        QString literal;
    };
    RowText& add(const QString& column, QString literal);
    QList<Cell> m_cells;
};

} // namespace qv::sqlliteral
