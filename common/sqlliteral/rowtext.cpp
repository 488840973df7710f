/*
 * Collects pairs of a column and its SQL literal in call order and joins them into the parts of a
 * statement. The adders turn their value into a literal and hand it to one private method, which
 * returns the row itself so that calls can be chained. The readers walk the same list front to
 * back, so the n-th name in the column list belongs to the n-th literal in the value list.
 */
#include "rowtext.h"

#include <QStringList>

namespace qv::sqlliteral {

RowText& RowText::add(const QString& column, QString literal)
{
    m_cells.append({column, std::move(literal)});
    return *this;
}

RowText& RowText::text(const QString& column, const QString& value)
{
    return add(column, quoteText(value));
}

RowText& RowText::textOrNull(const QString& column, const QString& value)
{
    return value.isEmpty() ? null(column) : text(column, value);
}

RowText& RowText::number(const QString& column, qint64 value)
{
    return add(column, QString::number(value));
}

RowText& RowText::flag(const QString& column, bool value)
{
    return add(column, value ? QStringLiteral("1") : QStringLiteral("0"));
}

RowText& RowText::null(const QString& column)
{
    return add(column, QStringLiteral("NULL"));
}

RowText& RowText::value(const QString& column, const Variant& value, datasource::Enum_FieldType type,
                        const QString& dateFormat)
{
    const QString literal = sqlLiteral(value, type, dateFormat.isEmpty() ? dateFormatOf({}) : dateFormat);
    // sqlLiteral gives an empty text for F_AutoCoding and F_Locked; without NULL in its place the
    // value list would hold two commas in a row.
    return add(column, literal.isEmpty() ? QStringLiteral("NULL") : literal);
}

RowText& RowText::append(const RowText& other)
{
    m_cells.append(other.m_cells);
    return *this;
}

bool RowText::has(const QString& column) const
{
    for (const Cell& c : m_cells) {
        if (c.column.compare(column, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString RowText::columns() const
{
    QStringList parts;
    for (const Cell& c : m_cells)
        parts << c.column;
    return parts.join(u',');
}

QString RowText::values() const
{
    QStringList parts;
    for (const Cell& c : m_cells)
        parts << c.literal;
    return parts.join(u',');
}

QString RowText::assignments() const
{
    QStringList parts;
    for (const Cell& c : m_cells)
        parts << c.column + u'=' + c.literal;
    return parts.join(u',');
}

QString RowText::equalities() const
{
    QStringList parts;
    // The comparison ignores case because null() writes NULL while sqlLiteral writes Null. A text
    // value "NULL" carries its quotes by now, so it is still compared with an equals sign.
    for (const Cell& c : m_cells)
        parts << (c.literal.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0 ? c.column + QStringLiteral(" Is Null") : c.column + u'=' + c.literal);
    return parts.join(QStringLiteral(" And "));
}

} // namespace qv::sqlliteral
