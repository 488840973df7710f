/*
 * Turns rows that were read by their key into an SQL condition that names just those rows.
 * rowKeyOf settles which columns form the key and in what order; the caller reads those columns,
 * and keyCondition writes their values as literals. The two halves agree by position: field n of
 * the recordset belongs to entry n of RowKey's columns. A value or table that cannot be named
 * exactly ends in an error, not in a looser condition.
 */
#include "rowkeys.h"

#include "db/database.h"
#include "db/dberrors.h"
#include "sql/renderer.h"

#include <algorithm>

namespace qv::datahost {

namespace {

// One key value as a literal; none for a kind that has no literal both back-ends read alike.
Result<QString> literalOf(const Variant& value, const QString& table)
{
    switch (value.type()) {
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long:
        return QString::number(value.toLong().valueOr(0));
    // The fallback 0.5 is not whole, so a failed conversion is refused as well.
    case VarType::Double: {
        // A whole number read as a double (a 64-bit key); anything else has no exact literal here.
        const double number = value.toDouble().valueOr(0.5);
        // The bounds lie just inside 2^53, up to which a double holds each whole number exactly.
        // 42.0 becomes 42, while 2.5 goes on to the error.
        if (number == double(qint64(number)) && number > -9.0e15 && number < 9.0e15)
            return QString::number(qint64(number));
        break;
    }
    case VarType::String:
        return sql::textLiteral(value.stringRef());
    default:
        break;
    }
    return db::layerError(db::err::BadArgument, QStringLiteral("A row of %1 has a key the data server cannot name.").arg(table));
}

QString isNull(const QString& column)
{
    // A comparison with = never holds for NULL, so missing key parts need this form.
    return column + QStringLiteral(" IS NULL");
}

} // namespace

Result<RowKey> rowKeyOf(db::Database& database, const QString& table)
{
    auto columns = database.catalogue().columns(table);
    if (!columns.ok())
        return columns.error();
    QList<db::ColumnInfo> key;
    for (const db::ColumnInfo& column : columns.value()) {
        // A position of 0 marks a column outside the key.
        if (column.keyPosition > 0)
            key << column;
    }
    // The catalogue may list columns in another order than the key does.
    std::sort(key.begin(), key.end(),
              [](const db::ColumnInfo& a, const db::ColumnInfo& b) { return a.keyPosition < b.keyPosition; });
    RowKey out{table.trimmed().toUpper(), {}};
    for (const db::ColumnInfo& column : key)
        out.columns << column.name.toUpper();
    if (out.columns.isEmpty()) {
        if (database.backend() != db::Backend::Sqlite)
            return db::layerError(db::err::BadArgument,
                                  QStringLiteral("The table %1 has no primary key, so the data server cannot name the rows "
                                                 "a write chooses.")
                                      .arg(out.table));
        out.columns << QStringLiteral("ROWID");
    }
    return out;
}

Result<QString> keyCondition(const RowKey& key, const Recordset& rows)
{
    // An empty IN list or empty brackets would not be a usable condition; this one is valid and
    // matches nothing.
    if (rows.recordCount() == 0)
        return QStringLiteral("( 1 = 0 )");
    // Only the number of fields is checked; their order is up to the caller.
    if (rows.fieldCount() != key.columns.size())
        return db::layerError(db::err::BadArgument, QStringLiteral("The rows of %1 were read without their key.").arg(key.table));
    QStringList columns;
    for (const QString& column : key.columns)
        columns << key.table + u'.' + column;

    if (columns.size() == 1) {
        QStringList values;
        // NULL cannot be matched through IN, so it is remembered apart. Keys 3, NULL and 7 give "(
        // T.K IN ( 3, 7 ) OR T.K IS NULL )".
        bool nullKey = false;
        values.reserve(rows.recordCount());
        for (int row = 0; row < rows.recordCount(); ++row) {
            const Variant value = rows.value(row, 0);
            if (value.isMissing()) {
                nullKey = true;
                continue;
            }
            auto literal = literalOf(value, key.table);
            if (!literal.ok())
                return literal.error();
            values << literal.value();
        }
        QStringList terms;
        if (!values.isEmpty())
            terms << columns.first() + QStringLiteral(" IN ( ") + values.join(QStringLiteral(", ")) + QStringLiteral(" )");
        if (nullKey)
            terms << isNull(columns.first());
        return QStringLiteral("( ") + terms.join(QStringLiteral(" OR ")) + QStringLiteral(" )");
    }

    // Each row keeps its values together in one AND term. Separate IN lists per column would also
    // match crossed pairs: rows (1, 'x') and (2, 'y') would bring in (1, 'y').
    QStringList terms;
    terms.reserve(rows.recordCount());
    for (int row = 0; row < rows.recordCount(); ++row) {
        QStringList parts;
        for (int c = 0; c < columns.size(); ++c) {
            const Variant value = rows.value(row, c);
            if (value.isMissing()) {
                parts << isNull(columns.at(c));
                continue;
            }
            auto literal = literalOf(value, key.table);
            if (!literal.ok())
                return literal.error();
            parts << columns.at(c) + QStringLiteral(" = ") + literal.value();
        }
        terms << QStringLiteral("( ") + parts.join(QStringLiteral(" AND ")) + QStringLiteral(" )");
    }
    // The outer brackets let a caller join the condition to others with AND.
    return QStringLiteral("( ") + terms.join(QStringLiteral(" OR ")) + QStringLiteral(" )");
}

} // namespace qv::datahost
