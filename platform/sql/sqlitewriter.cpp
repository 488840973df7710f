// SQLite writes dates as their stored text, and the dialect's functions, LIKE, '+' of unknown types
// and conversions as the qv_* functions that registerFunctions() adds to a connection.
#include "sqlitewriter.h"

#include "likematcher.h"
#include "sqliterenderer.h"
#include "typeresolver.h"

namespace qv::sql::detail {

QString SqliteWriter::name(const QString& name) const
{
    return SqliteRenderer::quoteName(name);
}

QString SqliteWriter::parameterMarker(size_t number) const
{
    // Numbered markers let one bound value be used at several places, which sharesEqualValues()
    // relies on.
    return u'?' + QString::number(number);
}

QString SqliteWriter::storedDate(const QString& storedText) const
{
    return storedText;
}

Result<QString> SqliteWriter::uncertainDate(const Expr& column, const DateStamp& stamp, const Expr& literal,
                                            const Scope& scope)
{
    QV_TRY(columnValue, expr(column, scope));
    const QString stored = textValue(stamp.toStored());
    // The literal goes in twice, as a stored date and as it was typed, so that both readings are
    // at hand when the column's value is known.
    return QStringLiteral("qv_datecmp(%1, %2, %3)").arg(columnValue, stored, textValue(literal.text));
}

QString SqliteWriter::looseArithmetic(const QString& op, const QString& left, const QString& right) const
{
    // Any operator other than + becomes qv_minus, so callers must pass only + or -.
    return QStringLiteral("%1(%2, %3)").arg(op == u"+" ? QStringLiteral("qv_plus") : QStringLiteral("qv_minus"), left, right);
}

QString SqliteWriter::exclusiveOr(const QString& left, const QString& right) const
{
    // SQLite has no exclusive-or operator. The bits set in either operand less those set in both
    // give the same result: for 6 and 3 that is 7 - 2 = 5. Each operand is written, and may be
    // evaluated, twice.
    return QStringLiteral("((%1 | %2) - (%1 & %2))").arg(left, right);
}

Result<QString> SqliteWriter::systemValue(const Expr& e, const QString& upper) const
{
    // The comparison is exact, so upper must already be in capitals; the error message shows the
    // name as it was typed. changes() refers to the connection's last completed INSERT, UPDATE or
    // DELETE.
    if (upper == u"@@ROWCOUNT")
        return QStringLiteral("changes()");
    if (upper == u"@@IDENTITY")
        return QStringLiteral("last_insert_rowid()");
    return Error{QStringLiteral("Unknown system value '%1'").arg(e.text), e.position};
}

QString SqliteWriter::binaryLiteral(const QString& hexDigits) const
{
    // SQLite accepts only an even number of digits between the quotes, and no 0x prefix.
    return QStringLiteral("X'%1'").arg(hexDigits);
}

QString SqliteWriter::derivedAlias(const QString& alias) const
{
    Q_UNUSED(alias);
    return {};
}

QString SqliteWriter::rowIdentity() const
{
    // Tables declared WITHOUT ROWID do not have this column.
    return QStringLiteral("rowid");
}

Result<QString> SqliteWriter::like(const Expr& e, const Scope& scope)
{
    QV_TRY(value, expr(*e.args[0], scope));
    const Expr& pattern = *e.args[1];
    // The native LIKE needs a literal pattern without ESCAPE that passes every test below: '%abc%'
    // qualifies, '%a%b%' with its three percent signs goes to qv_like. SQLite's LIKE ignores case
    // for ASCII letters only, hence the ASCII test.
    const bool hasEscape = e.args.size() > 2;
    // SQLite's own LIKE cannot be stopped while it compares one value; it takes the short, simple
    // patterns, our matcher (which watches the statement's time-out) the others.
    if (pattern.kind == Expr::Kind::String && !hasEscape && LikeMatcher::isPlainAscii(pattern.text)
        && pattern.text.size() <= 256 && pattern.text.count(u'%') <= 2)
        return QStringLiteral("(%1 %2LIKE %3)")
            .arg(value, e.negated ? QStringLiteral("NOT ") : QString(), textValue(pattern.text));
    // Written only once the native form is ruled out, since that form writes the pattern itself
    // through textValue().
    QV_TRY(patternText, expr(pattern, scope));
    QString call = QStringLiteral("qv_like(%1, %2").arg(value, patternText);
    if (hasEscape) {
        QV_TRY(escape, expr(*e.args[2], scope));
        call += QStringLiteral(", ") + escape;
    }
    call += u')';
    // NOT of NULL is NULL, so a comparison with NULL selects no row in either form.
    return e.negated ? QStringLiteral("(NOT %1)").arg(call) : call;
}

Result<QString> SqliteWriter::functionCall(const Expr& e, const QStringList& args)
{
    // Names are compared exactly and have to arrive in capitals. The branches that use
    // args.first() also need at least one argument.
    const QString& n = e.name;
    auto call = [&](const QString& sqlName) { return QStringLiteral("%1(%2)").arg(sqlName, args.join(QStringLiteral(", "))); };

    if (n == u"GETDATE" || n == u"SYSDATETIME")
        return QStringLiteral("qv_getdate()");
    if (n == u"GETUTCDATE")
        return QStringLiteral("qv_getutcdate()");
    if (n == u"NEWID")
        return QStringLiteral("qv_newid()");
    if (n == u"SCOPE_IDENTITY")
        return QStringLiteral("last_insert_rowid()");
    if (n == u"ISNULL")
        return call(QStringLiteral("ifnull"));
    if (n == u"COALESCE" || n == u"NULLIF" || n == u"ABS" || n == u"UNICODE")
        return call(n.toLower());
    if (n == u"CHAR" || n == u"NCHAR")
        return call(QStringLiteral("char"));
    if (n == u"LTRIM" || n == u"RTRIM")
        return QStringLiteral("%1(%2, ' ')").arg(n.toLower(), args.first());
    if (n == u"YEAR" || n == u"MONTH" || n == u"DAY")
        return QStringLiteral("qv_datepart('%1', %2)").arg(n.toLower(), args.first());
    // Goes through qvReplicate, so its length limit and its NULL for a negative count hold for
    // SPACE too.
    if (n == u"SPACE")
        return QStringLiteral("qv_replicate(' ', %1)").arg(args.first());
    // Everything else maps by name, LEN to qv_len for instance. A name with no registered function
    // is therefore noticed only when SQLite prepares the statement.
    return call(QStringLiteral("qv_") + n.toLower());
}

Result<QString> SqliteWriter::conversion(const Expr& e, const Scope& scope)
{
    const Expr& value = *e.args[0];
    const TypeName& type = e.type;
    const QString& t = type.name;
    // This word is both the argument written into the SQL and the sign, tested further down, that
    // no style was given.
    QString style = QStringLiteral("NULL");
    if (e.kind == Expr::Kind::Convert && e.args.size() > 1) {
        // Not every conversion writes the style out, and a parameter must not be left unused.
        const InlineValues inlined(*this);
        // The guard ends with this block, so the converted value itself is written in the usual
        // way.
        QV_TRY(styleText, expr(*e.args[1], scope));
        style = styleText;
    }
    // The target type picks the branch; the source type matters only for texts, where a date needs
    // qv_datetostr.
    const ValueType target = TypeResolver::typeOf(type);
    const ValueType from = m_types.typeOf(value, scope);

    if (target == ValueType::Date) {
        // The number tells qv_todate which type is wanted, so the two must agree. 0 stands for
        // DATETIME, DATETIME2 and DATETIMEOFFSET alike.
        int kind = 0;
        if (t == u"SMALLDATETIME")
            kind = 1;
        else if (t == u"DATE")
            kind = 2;
        else if (t == u"TIME")
            kind = 3;
        else if (t != u"DATETIME" && t != u"DATETIME2" && t != u"DATETIMEOFFSET")
            return Error{QStringLiteral("Unknown data type '%1'").arg(t), e.position};
        // A literal in the system's own form becomes the stored text now; anything else is read
        // when the statement runs.
        if (value.kind == Expr::Kind::String && kind == 0 && style == u"NULL")
            return dateLiteral(value);
        // Comes after the literal's early return, so that the value is not written twice.
        QV_TRY(valueText, expr(value, scope));
        return QStringLiteral("qv_todate(%1, %2, %3)").arg(valueText, style).arg(kind);
    }
    QV_TRY(valueText, expr(value, scope));
    if (target == ValueType::Text) {
        if (t == u"UNIQUEIDENTIFIER")
            return QStringLiteral("upper(CAST(%1 AS TEXT))").arg(valueText);
        // A negative first parameter means no limit and becomes -1, which qvToStr reads the same
        // way. VARCHAR(50) gives 50 and VARCHAR without a length gives 30.
        const bool unlimited = t == u"TEXT" || t == u"NTEXT" || (!type.params.empty() && type.params.front() < 0);
        const int length = unlimited ? -1 : type.params.empty() ? 30 : type.params.front();
        const bool padded = t == u"CHAR" || t == u"NCHAR";
        if (!(t == u"CHAR" || t == u"NCHAR" || t == u"VARCHAR" || t == u"NVARCHAR" || t == u"TEXT" || t == u"NTEXT"
              || t == u"SYSNAME"))
            return Error{QStringLiteral("Unknown data type '%1'").arg(t), e.position};
        // A date, or a value given a date style, is written in the style's form.
        if (from == ValueType::Date || style != u"NULL")
            return QStringLiteral("qv_datetostr(%1, %2, %3, %4)")
                .arg(valueText, style)
                .arg(length)
                .arg(padded ? 1 : 0);
        return QStringLiteral("qv_tostr(%1, %2, %3)").arg(valueText).arg(length).arg(padded ? 1 : 0);
    }
    if (target == ValueType::Binary)
        return QStringLiteral("CAST(%1 AS BLOB)").arg(valueText);
    // SQLite's cast cuts toward zero, 2.9 to 2, and reads a text up to where its leading number
    // ends.
    if (t == u"INT" || t == u"INTEGER" || t == u"SMALLINT" || t == u"TINYINT" || t == u"BIGINT")
        return QStringLiteral("CAST(%1 AS INTEGER)").arg(valueText);
    if (t == u"FLOAT" || t == u"REAL")
        return QStringLiteral("CAST(%1 AS REAL)").arg(valueText);
    if (t == u"BIT")
        return QStringLiteral("qv_tobit(%1)").arg(valueText);
    if (t == u"DECIMAL" || t == u"NUMERIC" || t == u"MONEY" || t == u"SMALLMONEY") {
        // DECIMAL(10, 2) has scale 2, DECIMAL(10) has 0, and the money types always have 4.
        const int scale = t.endsWith(u"MONEY") ? 4 : type.params.size() > 1 ? type.params.at(1) : 0;
        // The rounding has to come before the cast, which alone would turn 12.7 into 12.
        if (scale == 0)
            return QStringLiteral("CAST(qv_round(%1, 0) AS INTEGER)").arg(valueText);
        return QStringLiteral("qv_round(CAST(%1 AS REAL), %2)").arg(valueText).arg(scale);
    }
    return Error{QStringLiteral("Unknown data type '%1'").arg(t), e.position};
}

Result<QString> SqliteWriter::columnDefault(const QString& table, const QString& column, int position) const
{
    // SQLite has no DEFAULT in an update: the column's declared default is written in its place
    // (the schema's own text, already SQLite's), NULL when it declares none.
    if (const auto columns = m_types.columns(table)) {
        // The parentheses keep a default that is an expression together as one operand.
        for (const ColumnInfo& c : *columns)
            if (c.name.compare(column, Qt::CaseInsensitive) == 0)
                return c.defaultText.isEmpty() ? QStringLiteral("NULL") : u'(' + c.defaultText + u')';
    }
    // Reached when the table is not known as well as when it has no such column.
    return Error{QStringLiteral("Unknown column '%1' has no default").arg(column), position};
}

} // namespace qv::sql::detail
