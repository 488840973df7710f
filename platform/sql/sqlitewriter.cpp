// Expressions for SQLite. Every compound expression is written inside brackets, because SQLite's
// precedence differs from the dialect's (NOT, & and | bind differently), and the brackets keep the
// tree's grouping whatever the database's rules.
#include "sqlitewriter.h"

#include "datestamp.h"
#include "dialectfunctions.h"
#include "likematcher.h"
#include "sqliterenderer.h"
#include "sqlnumber.h"


namespace qv::sql::detail {

namespace {

QString columnText(const QStringList& parts)
{
    if (parts.size() >= 2)
        return SqliteRenderer::quoteName(parts.at(parts.size() - 2)) + u'.' + SqliteRenderer::quoteName(parts.last());
    return SqliteRenderer::quoteName(parts.last());
}

} // namespace

bool SqliteWriter::bindsValues() const
{
    const StatementParameters* p = m_context.parameters;
    return p && m_inlineDepth == 0 && p->values.size() < size_t(kMaxBoundValues);
}

QString SqliteWriter::textValue(const QString& value)
{
    if (!bindsValues())
        return SqliteRenderer::quoteText(value);
    auto& values = m_context.parameters->values;
    values.push_back(BoundValue{BoundValue::Kind::Text, 0, value});
    return u'?' + QString::number(values.size());
}

QString SqliteWriter::numberValue(const QString& literal)
{
    if (!bindsValues())
        return literal;
    // Only plain whole numbers of at most 15 digits: SQLite reads a decimal or exponent literal with
    // its own conversion, and a whole number too large for 64 bits as a real; those stay as written.
    if (literal.isEmpty() || literal.size() > 15)
        return literal;
    for (const QChar c : literal) {
        if (c < u'0' || c > u'9')
            return literal;
    }
    bool ok = false;
    const qint64 number = literal.toLongLong(&ok);
    if (!ok)
        return literal;
    auto& values = m_context.parameters->values;
    values.push_back(BoundValue{BoundValue::Kind::Integer, number, QString()});
    return u'?' + QString::number(values.size());
}

Result<QString> SqliteWriter::dateLiteral(const Expr& e)
{
    // The dialect reads an empty text as its first day.
    if (e.text.trimmed().isEmpty())
        return textValue(DateStamp(1900, 1, 1).toStored());
    const auto stamp = DateStamp::parse(e.text);
    if (!stamp)
        return Error{QStringLiteral("'%1' is not a valid date").arg(e.text), e.position};
    return textValue(stamp->toStored());
}

Result<QString> SqliteWriter::operand(const Expr& e, ValueType otherType, const Expr* other, const Scope& scope)
{
    if (e.kind == Expr::Kind::String) {
        if (otherType == ValueType::Date)
            return dateLiteral(e);
        if (otherType == ValueType::Number && readsAsNumber(e.text))
            return e.text.trimmed();
        if (otherType == ValueType::Unknown && other && other->kind == Expr::Kind::Column) {
            if (const auto stamp = DateStamp::parse(e.text)) {
                QV_TRY(otherText, expr(*other, scope));
                const QString stored = textValue(stamp->toStored());
                return QStringLiteral("qv_datecmp(%1, %2, %3)").arg(otherText, stored, textValue(e.text));
            }
        }
    }
    return expr(e, scope);
}

Result<QString> SqliteWriter::assigned(const Expr& e, ValueType columnType, const Scope& scope)
{
    if (e.kind == Expr::Kind::String && columnType == ValueType::Date)
        return dateLiteral(e);
    return expr(e, scope);
}

Result<QString> SqliteWriter::comparison(const Expr& e, const Scope& scope)
{
    const Expr& l = *e.args[0];
    const Expr& r = *e.args[1];
    // Comparisons with a NULL literal keep the meaning they have with ANSI_NULLS off.
    if (!m_context.ansiNulls && (e.op == u"=" || e.op == u"<>")
        && (l.kind == Expr::Kind::Null || r.kind == Expr::Kind::Null)) {
        const Expr& other = l.kind == Expr::Kind::Null ? r : l;
        if (other.kind == Expr::Kind::Null)
            return e.op == u"=" ? QStringLiteral("(1 = 1)") : QStringLiteral("(1 = 0)");
        QV_TRY(text, expr(other, scope));
        return QStringLiteral("(%1 %2)").arg(text, e.op == u"=" ? QStringLiteral("IS NULL") : QStringLiteral("IS NOT NULL"));
    }
    const ValueType lt = m_types.typeOf(l, scope);
    const ValueType rt = m_types.typeOf(r, scope);
    QV_TRY(left, operand(l, rt, &r, scope));
    QV_TRY(right, operand(r, lt, &l, scope));
    return QStringLiteral("(%1 %2 %3)").arg(left, e.op, right);
}

Result<QString> SqliteWriter::arithmetic(const Expr& e, const Scope& scope)
{
    QV_TRY(left, expr(*e.args[0], scope));
    QV_TRY(right, expr(*e.args[1], scope));
    if (e.op == u"+" || e.op == u"-") {
        const ValueType lt = m_types.typeOf(*e.args[0], scope);
        const ValueType rt = m_types.typeOf(*e.args[1], scope);
        if (e.op == u"+" && lt == ValueType::Text && rt == ValueType::Text)
            return QStringLiteral("(%1 || %2)").arg(left, right);
        if (lt == ValueType::Number && rt == ValueType::Number)
            return QStringLiteral("(%1 %2 %3)").arg(left, e.op, right);
        return QStringLiteral("%1(%2, %3)").arg(e.op == u"+" ? QStringLiteral("qv_plus") : QStringLiteral("qv_minus"),
                                               left, right);
    }
    if (e.op == u"^")
        return QStringLiteral("((%1 | %2) - (%1 & %2))").arg(left, right);
    return QStringLiteral("(%1 %2 %3)").arg(left, e.op, right);
}

Result<QString> SqliteWriter::like(const Expr& e, const Scope& scope)
{
    QV_TRY(value, expr(*e.args[0], scope));
    const Expr& pattern = *e.args[1];
    const bool hasEscape = e.args.size() > 2;
    // SQLite's own LIKE cannot be stopped while it compares one value; it takes the short, simple
    // patterns, our matcher (which watches the statement's time-out) the others.
    if (pattern.kind == Expr::Kind::String && !hasEscape && LikeMatcher::isPlainAscii(pattern.text)
        && pattern.text.size() <= 256 && pattern.text.count(u'%') <= 2)
        return QStringLiteral("(%1 %2LIKE %3)")
            .arg(value, e.negated ? QStringLiteral("NOT ") : QString(), textValue(pattern.text));
    QV_TRY(patternText, expr(pattern, scope));
    QString call = QStringLiteral("qv_like(%1, %2").arg(value, patternText);
    if (hasEscape) {
        QV_TRY(escape, expr(*e.args[2], scope));
        call += QStringLiteral(", ") + escape;
    }
    call += u')';
    return e.negated ? QStringLiteral("(NOT %1)").arg(call) : call;
}

Result<QString> SqliteWriter::inList(const Expr& e, const Scope& scope)
{
    const Expr& value = *e.args[0];
    QV_TRY(valueText, expr(value, scope));
    const ValueType type = m_types.typeOf(value, scope);
    QStringList items;
    bool hasNull = false;
    for (size_t i = 1; i < e.args.size(); ++i) {
        if (e.args[i]->kind == Expr::Kind::Null && !m_context.ansiNulls) {
            hasNull = true;
            continue;
        }
        QV_TRY(item, operand(*e.args[i], type, &value, scope));
        items << item;
    }
    const QString in = QStringLiteral("(%1 %2IN (%3))")
                           .arg(valueText, e.negated ? QStringLiteral("NOT ") : QString(), items.join(QStringLiteral(", ")));
    if (!hasNull)
        return in;
    // NULL in the list matches a null value, as `= NULL` does with ANSI_NULLS off.
    const QString isNull = QStringLiteral("(%1 IS %2NULL)").arg(valueText, e.negated ? QStringLiteral("NOT ") : QString());
    if (items.isEmpty())
        return isNull;
    return QStringLiteral("(%1 %2 %3)").arg(isNull, e.negated ? QStringLiteral("AND") : QStringLiteral("OR"), in);
}

Result<QString> SqliteWriter::caseExpr(const Expr& e, const Scope& scope)
{
    QString out = QStringLiteral("(CASE");
    size_t i = 0;
    const Expr* subject = nullptr;
    ValueType subjectType = ValueType::Unknown;
    if (e.hasOperand) {
        subject = e.args[0].get();
        subjectType = m_types.typeOf(*subject, scope);
        QV_TRY(subjectText, expr(*subject, scope));
        out += u' ' + subjectText;
        i = 1;
    }
    const size_t pairsEnd = e.hasElse ? e.args.size() - 1 : e.args.size();
    for (; i + 1 < pairsEnd; i += 2) {
        QString when;
        if (subject) {
            QV_TRY(w, operand(*e.args[i], subjectType, subject, scope));
            when = w;
        } else {
            QV_TRY(w, expr(*e.args[i], scope));
            when = w;
        }
        QV_TRY(then, expr(*e.args[i + 1], scope));
        out += QStringLiteral(" WHEN %1 THEN %2").arg(when, then);
    }
    if (e.hasElse) {
        QV_TRY(otherwise, expr(*e.args.back(), scope));
        out += QStringLiteral(" ELSE ") + otherwise;
    }
    out += QStringLiteral(" END)");
    return out;
}

Result<QString> SqliteWriter::function(const Expr& e, const Scope& scope)
{
    const DialectFunction* f = dialectFunction(e.name);
    if (!f)
        return Error{QStringLiteral("Unknown function '%1'").arg(e.name), e.position};
    const int argc = int(e.args.size()) + (e.starArg ? 1 : 0);
    if (argc < f->minArgs || (f->maxArgs >= 0 && argc > f->maxArgs))
        return Error{QStringLiteral("Wrong number of arguments for %1").arg(e.name), e.position};
    if (e.starArg && e.name != u"COUNT" && e.name != u"COUNT_BIG")
        return Error{QStringLiteral("%1(*) is not allowed").arg(e.name), e.position};

    const QString& n = e.name;
    QStringList args;
    QString datePart;
    for (size_t i = 0; i < e.args.size(); ++i) {
        const Expr& a = *e.args[i];
        if (a.kind == Expr::Kind::DatePart) {
            datePart = canonicalDatePart(a.text);
            if (datePart.isEmpty())
                return Error{QStringLiteral("Unknown date part '%1'").arg(a.text), a.position};
            args << SqliteRenderer::quoteText(datePart);
            continue;
        }
        // The replacement of ISNULL and COALESCE is stored like the first argument.
        if (i > 0 && (n == u"ISNULL" || n == u"COALESCE" || n == u"NULLIF")) {
            QV_TRY(text, operand(a, m_types.typeOf(*e.args[0], scope), e.args[0].get(), scope));
            args << text;
            continue;
        }
        QV_TRY(text, expr(a, scope));
        args << text;
    }
    if ((n == u"DATEADD" || n == u"DATEDIFF" || n == u"DATEPART" || n == u"DATENAME") && datePart.isEmpty())
        return Error{QStringLiteral("%1 needs a date part such as YEAR or MONTH").arg(n), e.position};
    auto call = [&](const QString& sqlName) { return QStringLiteral("%1(%2)").arg(sqlName, args.join(QStringLiteral(", "))); };

    if (f->aggregate) {
        const QString sqlName = n == u"COUNT_BIG" ? QStringLiteral("count") : n.toLower();
        if (e.starArg)
            return sqlName + QStringLiteral("(*)");
        return QStringLiteral("%1(%2%3)").arg(sqlName, e.distinct ? QStringLiteral("DISTINCT ") : QString(), args.join(QStringLiteral(", ")));
    }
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
    if (n == u"SPACE")
        return QStringLiteral("qv_replicate(' ', %1)").arg(args.first());
    return call(QStringLiteral("qv_") + n.toLower());
}

Result<QString> SqliteWriter::conversion(const Expr& e, const Scope& scope)
{
    const Expr& value = *e.args[0];
    const TypeName& type = e.type;
    const QString& t = type.name;
    QString style = QStringLiteral("NULL");
    if (e.kind == Expr::Kind::Convert && e.args.size() > 1) {
        // Not every conversion writes the style out, and a parameter must not be left unused.
        const InlineValues inlined(*this);
        QV_TRY(styleText, expr(*e.args[1], scope));
        style = styleText;
    }
    const ValueType target = TypeResolver::typeOf(type);
    const ValueType from = m_types.typeOf(value, scope);

    if (target == ValueType::Date) {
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
        QV_TRY(valueText, expr(value, scope));
        return QStringLiteral("qv_todate(%1, %2, %3)").arg(valueText, style).arg(kind);
    }
    QV_TRY(valueText, expr(value, scope));
    if (target == ValueType::Text) {
        if (t == u"UNIQUEIDENTIFIER")
            return QStringLiteral("upper(CAST(%1 AS TEXT))").arg(valueText);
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
    if (t == u"INT" || t == u"INTEGER" || t == u"SMALLINT" || t == u"TINYINT" || t == u"BIGINT")
        return QStringLiteral("CAST(%1 AS INTEGER)").arg(valueText);
    if (t == u"FLOAT" || t == u"REAL")
        return QStringLiteral("CAST(%1 AS REAL)").arg(valueText);
    if (t == u"BIT")
        return QStringLiteral("qv_tobit(%1)").arg(valueText);
    if (t == u"DECIMAL" || t == u"NUMERIC" || t == u"MONEY" || t == u"SMALLMONEY") {
        const int scale = t.endsWith(u"MONEY") ? 4 : type.params.size() > 1 ? type.params.at(1) : 0;
        if (scale == 0)
            return QStringLiteral("CAST(qv_round(%1, 0) AS INTEGER)").arg(valueText);
        return QStringLiteral("qv_round(CAST(%1 AS REAL), %2)").arg(valueText).arg(scale);
    }
    return Error{QStringLiteral("Unknown data type '%1'").arg(t), e.position};
}

Result<QString> SqliteWriter::chain(const Expr& e, const Scope& scope)
{
    // SQLite nests a flat "a AND b AND c ..." one level per operand and refuses past its expression
    // depth, so long chains are written as groups of groups: the nesting grows with the logarithm of
    // the length and even thousands of terms run.
    constexpr qsizetype kGroup = 32;
    const QString glue = QLatin1Char(' ') + e.op + QLatin1Char(' ');
    QStringList level;
    level.reserve(qsizetype(e.args.size()));
    for (const ExprPtr& arg : e.args) {
        QV_TRY(text, expr(*arg, scope));
        level << text;
    }
    while (level.size() > kGroup) {
        QStringList grouped;
        for (qsizetype i = 0; i < level.size(); i += kGroup)
            grouped << QLatin1Char('(') + level.mid(i, kGroup).join(glue) + QLatin1Char(')');
        level = std::move(grouped);
    }
    return QLatin1Char('(') + level.join(glue) + QLatin1Char(')');
}

Result<QString> SqliteWriter::expr(const Expr& e, const Scope& scope)
{
    // Trees from the parser are never deeper than this; one built otherwise is refused, not walked.
    if (m_depth >= kMaxTreeDepth)
        return Error{QStringLiteral("The SQL text is nested too deeply (more than %1 levels)").arg(kMaxTreeDepth),
                     e.position};
    ++m_depth;
    auto text = exprAt(e, scope);
    --m_depth;
    return text;
}

Result<QString> SqliteWriter::exprAt(const Expr& e, const Scope& scope)
{
    switch (e.kind) {
    case Expr::Kind::Null:
        return QStringLiteral("NULL");
    case Expr::Kind::Number:
        return numberValue(e.text);
    case Expr::Kind::String:
        return textValue(e.text);
    case Expr::Kind::BinaryLit: {
        QString hex = e.text;
        if (hex.size() % 2)
            hex.prepend(u'0');
        return QStringLiteral("X'%1'").arg(hex);
    }
    case Expr::Kind::Column:
        return columnText(e.parts);
    case Expr::Kind::Star:
        return Error{QStringLiteral("'*' is only allowed in a select list"), e.position};
    case Expr::Kind::Variable: {
        const QString upper = e.text.toUpper();
        if (upper == u"@@ROWCOUNT")
            return QStringLiteral("changes()");
        if (upper == u"@@IDENTITY")
            return QStringLiteral("last_insert_rowid()");
        if (upper.startsWith(u"@@"))
            return Error{QStringLiteral("Unknown system value '%1'").arg(e.text), e.position};
        if (m_context.parameters)
            m_context.parameters->hostVariable = true;
        return e.text;
    }
    case Expr::Kind::Unary: {
        QV_TRY(operandText, expr(*e.args[0], scope));
        if (e.op == u"NOT")
            return QStringLiteral("(NOT %1)").arg(operandText);
        if (e.op == u"+")
            return operandText;
        return QStringLiteral("(%1%2)").arg(e.op, operandText);
    }
    case Expr::Kind::Binary:
        if (e.op == u"AND" || e.op == u"OR")
            return chain(e, scope);
        if (e.isComparison())
            return comparison(e, scope);
        return arithmetic(e, scope);
    case Expr::Kind::IsNull: {
        QV_TRY(operandText, expr(*e.args[0], scope));
        return QStringLiteral("(%1 IS %2NULL)").arg(operandText, e.negated ? QStringLiteral("NOT ") : QString());
    }
    case Expr::Kind::Between: {
        const Expr& value = *e.args[0];
        ValueType type = m_types.typeOf(value, scope);
        const Expr* reference = &value;
        if (value.kind == Expr::Kind::String) {
            // A literal between two dates is a date.
            type = m_types.typeOf(*e.args[1], scope);
            if (type != ValueType::Date)
                type = m_types.typeOf(*e.args[2], scope);
            reference = nullptr;
        }
        QV_TRY(valueText, value.kind == Expr::Kind::String ? operand(value, type, nullptr, scope) : expr(value, scope));
        QV_TRY(low, operand(*e.args[1], type, reference, scope));
        QV_TRY(high, operand(*e.args[2], type, reference, scope));
        return QStringLiteral("(%1 %2BETWEEN %3 AND %4)")
            .arg(valueText, e.negated ? QStringLiteral("NOT ") : QString(), low, high);
    }
    case Expr::Kind::Like:
        return like(e, scope);
    case Expr::Kind::InList:
        return inList(e, scope);
    case Expr::Kind::InQuery: {
        QV_TRY(valueText, expr(*e.args[0], scope));
        QV_TRY(inner, query(*e.query, &scope));
        return QStringLiteral("(%1 %2IN (%3))").arg(valueText, e.negated ? QStringLiteral("NOT ") : QString(), inner);
    }
    case Expr::Kind::Exists: {
        QV_TRY(inner, query(*e.query, &scope));
        return QStringLiteral("(EXISTS (%1))").arg(inner);
    }
    case Expr::Kind::Subquery: {
        QV_TRY(inner, query(*e.query, &scope));
        return QStringLiteral("(%1)").arg(inner);
    }
    case Expr::Kind::Case:
        return caseExpr(e, scope);
    case Expr::Kind::Function:
        return function(e, scope);
    case Expr::Kind::Cast:
    case Expr::Kind::Convert:
        return conversion(e, scope);
    case Expr::Kind::DatePart:
        return Error{QStringLiteral("'%1' is only allowed as the date part of a date function").arg(e.text), e.position};
    }
    return Error{QStringLiteral("Unsupported expression"), e.position};
}

Result<QString> SqliteWriter::exprList(const std::vector<ExprPtr>& items, const Scope& scope)
{
    const InlineValues inlined(*this);
    QStringList out;
    for (const ExprPtr& item : items) {
        QV_TRY(text, expr(*item, scope));
        out << text;
    }
    return out.join(QStringLiteral(", "));
}

Result<QString> SqliteWriter::orderItems(const std::vector<OrderItem>& items, const Scope& scope)
{
    const InlineValues inlined(*this);
    QStringList out;
    for (const OrderItem& item : items) {
        QV_TRY(text, expr(*item.expr, scope));
        out << (item.descending ? text + QStringLiteral(" DESC") : text);
    }
    return out.join(QStringLiteral(", "));
}

} // namespace qv::sql::detail
