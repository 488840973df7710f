// Expressions. Every compound expression is written inside brackets, because the databases'
// precedence differs from the dialect's (NOT, & and | bind differently), and the brackets keep the
// tree's grouping whatever the database's rules.
#include "dialectwriter.h"

#include "datestamp.h"
#include "dialectfunctions.h"
#include "sqlnumber.h"

#include <optional>

namespace qv::sql::detail {

namespace {

// A 0x literal beside a number is that number, as the dialect converts it: up to four bytes a
// signed 32-bit value, up to eight a signed 64-bit one; longer ones stay binary.
std::optional<QString> binaryAsNumber(const Expr& e)
{
    // The size counts hex digits, two to a byte, so 16 digits are the eight bytes that still fit
    // into 64 bits. An empty literal has no number to give and stays binary too.
    if (e.kind != Expr::Kind::BinaryLit || e.text.isEmpty() || e.text.size() > 16)
        return std::nullopt;
    bool ok = false;
    const quint64 bits = e.text.toULongLong(&ok, 16);
    if (!ok)
        return std::nullopt;
    // The width is judged by the digits written, leading zeros included. FFFFFFFF has 8 digits and
    // becomes -1, while 00000000FFFFFFFF has 16 and becomes 4294967295. The step through quint32
    // keeps the low 32 bits before they are read as signed.
    if (e.text.size() <= 8)
        return QString::number(qint32(quint32(bits)));
    return QString::number(qint64(bits));
}

} // namespace

// Doubles the quotes inside the text before adding the outer pair, so it's becomes 'it''s'. In the
// other order the enclosing quotes would be doubled as well.
QString DialectWriter::quotedText(const QString& text)
{
    QString quoted = text;
    quoted.replace(u'\'', QStringLiteral("''"));
    return u'\'' + quoted + u'\'';
}

} // namespace qv::sql::detail

namespace qv::sql {

// Gives code without a writer at hand the same quoting that the writer uses for its own inline
// texts.
QString textLiteral(const QString& text)
{
    return detail::DialectWriter::quotedText(text);
}

} // namespace qv::sql

namespace qv::sql::detail {

// Keeps at most the last two parts, so a.b.c is written as b.c and the leading qualifier is
// dropped. At least one part is required, since last() must not be called on an empty list.
QString DialectWriter::columnText(const QStringList& parts) const
{
    if (parts.size() >= 2)
        return name(parts.at(parts.size() - 2)) + u'.' + name(parts.last());
    return name(parts.last());
}

// A value is bound only when the context collects parameters, no inline section is open and there
// is room below kMaxBoundValues. Past that limit, further values are written into the SQL text
// instead of failing the statement.
bool DialectWriter::bindsValues() const
{
    const StatementParameters* p = m_context.parameters;
    return p && m_inlineDepth == 0 && p->values.size() < size_t(kMaxBoundValues);
}

QString DialectWriter::textValue(const QString& value)
{
    if (!bindsValues())
        return quotedText(value);
    return bound(BoundValue{BoundValue::Kind::Text, 0, value});
}

// Stores the value and returns the marker for its position. Callers must have checked
// bindsValues() first, because the parameters pointer is dereferenced here without a test.
QString DialectWriter::bound(BoundValue value)
{
    StatementParameters& parameters = *m_context.parameters;
    if (!m_context.shareEqualValues || !sharesEqualValues()) {
        parameters.values.push_back(std::move(value));
        // The size after the push is the new value's position counted from 1, so the first value
        // gets marker number 1.
        return parameterMarker(parameters.values.size());
    }
    // A number and a text of the same digits stay two values: they compare differently.
    const QString key = value.kind == BoundValue::Kind::Integer ? u'#' + QString::number(value.integer) : u'\'' + value.text;
    // The prefix in the key separates the kinds: the integer 5 is looked up as #5 and the text 5
    // as '5. A second integer 5 finds the first one's position and reuses its marker, and no value
    // is added. The key is built before the value is moved into the list, as the text may be gone
    // afterwards.
    const auto known = parameters.numbers.constFind(key);
    if (known != parameters.numbers.cend())
        return parameterMarker(known.value());
    parameters.values.push_back(std::move(value));
    parameters.numbers.insert(key, parameters.values.size());
    return parameterMarker(parameters.values.size());
}

// Binds a literal such as 42 as an integer, and returns 12.5 or 1e3 unchanged because of the
// character that is no digit. Fifteen digits reach at most 999999999999999, well inside 64 bits.
QString DialectWriter::numberValue(const QString& literal)
{
    if (!bindsValues())
        return literal;
    // Only plain whole numbers of at most 15 digits: a database reads a decimal or exponent literal
    // with its own conversion, and a whole number too large for 64 bits as a real; those stay as written.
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
    return bound(BoundValue{BoundValue::Kind::Integer, number, QString()});
}

// Turns a literal into the stored date form before it is bound or quoted, since a date kept as
// text compares correctly only in one fixed format. Parsing uses the default month-first order, so
// '03/04/2003' becomes '2003-03-04 00:00:00'. A text that is no date is an error at the literal's
// position.
Result<QString> DialectWriter::dateLiteral(const Expr& e)
{
    // The dialect reads an empty text as its first day.
    if (e.text.trimmed().isEmpty())
        return storedDate(textValue(DateStamp(1900, 1, 1).toStored()));
    const auto stamp = DateStamp::parse(e.text);
    if (!stamp)
        return Error{QStringLiteral("'%1' is not a valid date").arg(e.text), e.position};
    return storedDate(textValue(stamp->toStored()));
}

// Writes one side of a comparison to suit the type of the other side. `other` may be null; it is
// needed only for the case where a column's type is unknown. Whatever matches no special case goes
// through expr() unchanged.
Result<QString> DialectWriter::operand(const Expr& e, ValueType otherType, const Expr* other, const Scope& scope)
{
    if (otherType == ValueType::Number) {
        if (const auto number = binaryAsNumber(e))
            return *number;
    }
    if (e.kind == Expr::Kind::String) {
        if (otherType == ValueType::Date)
            return dateLiteral(e);
        // A numeric text beside a number is written bare, so ' 12 ' becomes 12 and the database
        // compares numbers instead of a number with a text.
        if (otherType == ValueType::Number && readsAsNumber(e.text))
            return e.text.trimmed();
        // With a column of unknown type, a literal that reads as a date may be meant as a date or
        // as plain text, so uncertainDate() gets the column, the parsed stamp and the original
        // literal. A literal that is no date is no error here and stays a text.
        if (otherType == ValueType::Unknown && other && other->kind == Expr::Kind::Column) {
            if (const auto stamp = DateStamp::parse(e.text))
                return uncertainDate(*other, *stamp, e, scope);
        }
    }
    return expr(e, scope);
}

// Converts only string literals meant for a date column. Unlike operand(), it leaves 0x literals
// and numeric texts as they are.
Result<QString> DialectWriter::assigned(const Expr& e, ValueType columnType, const Scope& scope)
{
    if (e.kind == Expr::Kind::String && columnType == ValueType::Date)
        return dateLiteral(e);
    return expr(e, scope);
}

Result<QString> DialectWriter::comparison(const Expr& e, const Scope& scope)
{
    const Expr& l = *e.args[0];
    const Expr& r = *e.args[1];
    // Comparisons with a NULL literal keep the meaning they have with ANSI_NULLS off.
    if (!m_context.ansiNulls && (e.op == u"=" || e.op == u"<>")
        && (l.kind == Expr::Kind::Null || r.kind == Expr::Kind::Null)) {
        // Picks the side that is not the NULL literal. If both are NULL the answer is fixed: =
        // gives (1 = 1) and <> gives (1 = 0). Otherwise x = NULL becomes (x IS NULL).
        const Expr& other = l.kind == Expr::Kind::Null ? r : l;
        if (other.kind == Expr::Kind::Null)
            return e.op == u"=" ? QStringLiteral("(1 = 1)") : QStringLiteral("(1 = 0)");
        QV_TRY(text, expr(other, scope));
        return QStringLiteral("(%1 %2)").arg(text, e.op == u"=" ? QStringLiteral("IS NULL") : QStringLiteral("IS NOT NULL"));
    }
    // Both types are worked out before either side is written, because each side is written for
    // the type of the other: in d = '03/04/2003' with a date column d, the literal becomes a
    // stored date.
    const ValueType lt = m_types.typeOf(l, scope);
    const ValueType rt = m_types.typeOf(r, scope);
    QV_TRY(left, operand(l, rt, &r, scope));
    QV_TRY(right, operand(r, lt, &l, scope));
    // The texts are filled in by one arg() call, which replaces all places in a single pass.
    // Chained calls would also replace a %2 that happens to stand inside a literal.
    return QStringLiteral("(%1 %2 %3)").arg(left, e.op, right);
}

Result<QString> DialectWriter::arithmetic(const Expr& e, const Scope& scope)
{
    ValueType lt = m_types.typeOf(*e.args[0], scope);
    ValueType rt = m_types.typeOf(*e.args[1], scope);
    // A 0x literal beside a number is taken as a number, and counts as one.
    const auto side = [&](const Expr& self, ValueType& selfType, ValueType otherType) -> Result<QString> {
        if (otherType == ValueType::Number) {
            if (const auto number = binaryAsNumber(self)) {
                selfType = ValueType::Number;
                return *number;
            }
        }
        return expr(self, scope);
    };
    // side() may change lt to Number, so the earlier type is kept for judging the right side. Each
    // side is then rewritten by the other's original type, whichever is written first.
    const ValueType leftBefore = lt;
    QV_TRY(left, side(*e.args[0], lt, rt));
    QV_TRY(right, side(*e.args[1], rt, leftBefore));
    if (e.op == u"+" || e.op == u"-") {
        // The dialect's + is split by type: two texts are joined with ||, two numbers are added,
        // and mixed or unknown types go to looseArithmetic(). For 0x10 + 5 with a number on the
        // right, the left side became 16 and counts as a number, giving (16 + 5).
        if (e.op == u"+" && lt == ValueType::Text && rt == ValueType::Text)
            return QStringLiteral("(%1 || %2)").arg(left, right);
        if (lt == ValueType::Number && rt == ValueType::Number)
            return QStringLiteral("(%1 %2 %3)").arg(left, e.op, right);
        return looseArithmetic(e.op, left, right);
    }
    if (e.op == u"^")
        return exclusiveOr(left, right);
    return QStringLiteral("(%1 %2 %3)").arg(left, e.op, right);
}

// args[0] is the tested value and the rest are the list items, each written for that value's type.
Result<QString> DialectWriter::inList(const Expr& e, const Scope& scope)
{
    const Expr& value = *e.args[0];
    QV_TRY(valueText, expr(value, scope));
    const ValueType type = m_types.typeOf(value, scope);
    QStringList items;
    bool hasNull = false;
    for (size_t i = 1; i < e.args.size(); ++i) {
        // With ANSI_NULLS off, a NULL item is taken out of the list and tested separately, since
        // IN does not match a null value by itself. With it on, NULL is written like the other
        // items.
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
    // A list of nothing but NULLs leaves no items, and the text in `in` would have empty brackets,
    // so the null test stands alone.
    if (items.isEmpty())
        return isNull;
    // x IN (1, NULL) becomes ((x IS NULL) OR (x IN (1))). The negated form needs AND, by De
    // Morgan: ((x IS NOT NULL) AND (x NOT IN (1))).
    return QStringLiteral("(%1 %2 %3)").arg(isNull, e.negated ? QStringLiteral("AND") : QStringLiteral("OR"), in);
}

Result<QString> DialectWriter::caseExpr(const Expr& e, const Scope& scope)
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
    // args holds the optional subject, then WHEN and THEN in turn, then the optional ELSE. With a
    // subject, two pairs and an ELSE there are 6 entries, so pairsEnd is 5 and the loop takes i =
    // 1 and i = 3, leaving entry 5 for the ELSE.
    const size_t pairsEnd = e.hasElse ? e.args.size() - 1 : e.args.size();
    for (; i + 1 < pairsEnd; i += 2) {
        QString when;
        if (subject) {
            // With a subject, a WHEN is a value compared with it and is written like the side of a
            // comparison. Without one, it is a condition of its own.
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

Result<QString> DialectWriter::function(const Expr& e, const Scope& scope)
{
    const DialectFunction* f = dialectFunction(e.name);
    if (!f)
        return Error{QStringLiteral("Unknown function '%1'").arg(e.name), e.position};
    // The star is not in args, so it is added to the count. SUM(*) therefore passes the count
    // check and is refused by the star check below.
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
        // Date parts must be caught before expr(), which refuses them anywhere else. The name is
        // quoted directly rather than through textValue(), so it stays visible in the SQL and uses
        // no bound value.
        if (a.kind == Expr::Kind::DatePart) {
            datePart = canonicalDatePart(a.text);
            if (datePart.isEmpty())
                return Error{QStringLiteral("Unknown date part '%1'").arg(a.text), a.position};
            args << quotedText(datePart);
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
    // In DATEADD(x, 1, d) the first argument may have been read as an ordinary expression; the
    // argument count is right, so only the empty datePart reveals it.
    if ((n == u"DATEADD" || n == u"DATEDIFF" || n == u"DATEPART" || n == u"DATENAME") && datePart.isEmpty())
        return Error{QStringLiteral("%1 needs a date part such as YEAR or MONTH").arg(n), e.position};
    // Aggregates are written here in lower case, with COUNT_BIG as count. The remaining functions
    // go to functionCall() with their arguments already written, in source order.
    if (f->aggregate) {
        const QString sqlName = n == u"COUNT_BIG" ? QStringLiteral("count") : n.toLower();
        if (e.starArg)
            return sqlName + QStringLiteral("(*)");
        return QStringLiteral("%1(%2%3)").arg(sqlName, e.distinct ? QStringLiteral("DISTINCT ") : QString(), args.join(QStringLiteral(", ")));
    }
    return functionCall(e, args);
}

Result<QString> DialectWriter::chain(const Expr& e, const Scope& scope)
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
    // Each pass joins up to 32 neighbours into one bracketed group. 1000 terms become 32 groups
    // and the last join finishes them; 2000 become 63 groups, then 2. AND and OR are associative,
    // so the grouping does not change the result, and the terms keep their order.
    while (level.size() > kGroup) {
        QStringList grouped;
        for (qsizetype i = 0; i < level.size(); i += kGroup)
            grouped << QLatin1Char('(') + level.mid(i, kGroup).join(glue) + QLatin1Char(')');
        level = std::move(grouped);
    }
    return QLatin1Char('(') + level.join(glue) + QLatin1Char(')');
}

// The counted entry to exprAt(). Nested expressions have to come through here, or their levels
// escape the depth limit.
Result<QString> DialectWriter::expr(const Expr& e, const Scope& scope)
{
    // Trees from the parser are never deeper than this; one built otherwise is refused, not walked.
    if (m_depth >= kMaxTreeDepth)
        return Error{QStringLiteral("The SQL text is nested too deeply (more than %1 levels)").arg(kMaxTreeDepth),
                     e.position};
    ++m_depth;
    // The result is held so that the depth is lowered on success and on error alike: exprAt()
    // returns errors as values. The refusal above comes before the increment, so it leaves the
    // count untouched.
    auto text = exprAt(e, scope);
    --m_depth;
    return text;
}

Result<QString> DialectWriter::exprAt(const Expr& e, const Scope& scope)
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
        // Two hex digits make a byte, so an odd count gets a leading zero: ABC becomes 0ABC, which
        // keeps its value.
        if (hex.size() % 2)
            hex.prepend(u'0');
        return binaryLiteral(hex);
    }
    case Expr::Kind::Column:
        return columnText(e.parts);
    case Expr::Kind::Star:
        return Error{QStringLiteral("'*' is only allowed in a select list"), e.position};
    case Expr::Kind::Variable: {
        const QString upper = e.text.toUpper();
        if (upper.startsWith(u"@@"))
            return systemValue(e, upper);
        // Records that the statement refers to a variable of the caller, whose name is written
        // unchanged. Names starting with @@ were handled before and do not set the flag.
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
        // The brackets also keep signs apart: a minus before a minus becomes (-(-5)), where --5
        // would start a comment in SQL.
        return QStringLiteral("(%1%2)").arg(e.op, operandText);
    }
    case Expr::Kind::Binary:
        // AND and OR are taken out first, as they go to chain() with all their operands;
        // comparison() and arithmetic() read exactly two.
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
            // When the tested value is itself a literal there is no column to refer to, so the
            // bounds are written by type alone. In '03/04/2003' BETWEEN d1 AND d2 the type comes
            // from d1, or from d2 if d1 is no date.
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
        // The inner query gets the current scope as its outer one, so names it does not define
        // itself can be looked up there.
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
    case Expr::Kind::Default:
        return Error{QStringLiteral("DEFAULT is only allowed as the value of a SET item"), e.position};
    }
    // The switch has no default label, so compilers that check enumerations can report a kind
    // without a case. Such a kind ends here as an error.
    return Error{QStringLiteral("Unsupported expression"), e.position};
}

Result<QString> DialectWriter::exprList(const std::vector<ExprPtr>& items, const Scope& scope)
{
    // The guard needs a name and must come before the loop: it then lives until the return and
    // covers each item, while an unnamed temporary would be destroyed at once.
    const InlineValues inlined(*this);
    QStringList out;
    for (const ExprPtr& item : items) {
        QV_TRY(text, expr(*item, scope));
        out << text;
    }
    return out.join(QStringLiteral(", "));
}

Result<QString> DialectWriter::orderItems(const std::vector<OrderItem>& items, const Scope& scope)
{
    const InlineValues inlined(*this);
    QStringList out;
    for (const OrderItem& item : items) {
        QV_TRY(text, expr(*item.expr, scope));
        // The direction follows the finished expression, outside its brackets, because it belongs
        // to the item and not to the value.
        out << text + orderDirection(item.descending);
    }
    return out.join(QStringLiteral(", "));
}

} // namespace qv::sql::detail
