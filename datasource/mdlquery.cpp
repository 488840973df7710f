// The criteria readers. Installed readers are kept per process and replace the built-in reader of
// their type for every data source of every thread. Values never reach a condition as typed: they
// are converted in the field's kind and written in a fixed, locale-free form.
#include "mdlquery.h"

#include "clsfields.h"
#include "clsrecordset.h"
#include "mdlprocessformat.h"

#include "currency.h"
#include "datevalue.h"

#include "errorinfo.h"

#include <QHash>
#include <QMutex>

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace qv::datasource::MdlQuery {

namespace {

// One instance per process, reached through readers(). byType may be read and written only while
// mutex is held, because data sources on different threads share it.
struct Readers {
    QMutex mutex;
    QHash<int, CriteriaReader> byType;
};

Readers& readers()
{
    static Readers instance;
    return instance;
}
} // namespace

void setCriteriaReader(Enum_FieldType type, CriteriaReader reader)
{
    Readers& all = readers();
    const QMutexLocker lock(&all.mutex);
    // An empty reader removes the entry, which brings the built-in one back. GetQueryCondition
    // looks here only for date, text, currency and number fields; a reader stored for another type
    // is not consulted.
    if (reader)
        all.byType.insert(int(type), std::move(reader));
    else
        all.byType.remove(int(type));
}

namespace {

constexpr qint32 MaxPosition = 32767;

enum class Connector { And, Or };

// pieces holds one entry more than connectors; joinTerms relies on this when it reads connectors[i
// - 1].
struct Terms {
    QStringList pieces;
    std::vector<Connector> connectors; // connectors[i] stands before pieces[i + 1]
};

// Cuts the text at every " AND " and " OR " (any letter case, one blank each side), earliest first.
qv::Result<Terms> splitTerms(const QString& query)
{
    if (query.size() > MaxPosition)
        return qv::ErrorInfo::make(qv::err::Overflow);
    const QString upper = query.toUpper();
    Terms terms;
    qsizetype start = 0;
    for (;;) {
        const qsizetype andAt = upper.indexOf(QLatin1String(" AND "), start);
        const qsizetype orAt = upper.indexOf(QLatin1String(" OR "), start);
        if (andAt < 0 && orAt < 0)
            break;
        // Takes whichever connector comes first. For ">5 and <10" andAt is 2: the piece is ">5",
        // start moves to 2 + 5 = 7 and the loop ends with "<10" left as the last piece.
        const bool isAnd = orAt < 0 || (andAt >= 0 && andAt < orAt);
        const qsizetype at = isAnd ? andAt : orAt;
        terms.pieces << query.mid(start, at - start);
        terms.connectors.push_back(isAnd ? Connector::And : Connector::Or);
        start = at + (isAnd ? 5 : 4);
    }
    terms.pieces << query.mid(start);
    return terms;
}

// The condition of every term joined in the connectors' order, in brackets; Null when a term gave
// none.
qv::Variant joinTerms(const Terms& terms, const std::vector<qv::Variant>& conditions)
{
    QString joined;
    for (size_t i = 0; i < conditions.size(); ++i) {
        // One term without a condition drops the condition of the whole field; leaving out that
        // term alone would silently change what the others select.
        if (conditions[i].isMissing() || conditions[i].displayText().isEmpty())
            return qv::Variant::null();
        if (i > 0)
            joined += terms.connectors[i - 1] == Connector::And ? QStringLiteral(" and ") : QStringLiteral(" or ");
        joined += conditions[i].displayText();
    }
    // The brackets let the result be joined with other conditions. Inside, the terms follow SQL's
    // own precedence, where "and" binds tighter than "or": "1 or 2 and 3" groups as 1 or (2 and
    // 3).
    return qv::Variant::fromString(QLatin1Char('(') + joined + QLatin1Char(')'));
}

// Whole-text match where each '*' of the pattern stands for any run of characters.
bool isLike(const QString& text, const QString& pattern)
{
    // split gives at least one part, and without a '*' the whole text must equal the pattern.
    // Letter case counts, so callers pass upper-case texts and patterns.
    const QStringList parts = pattern.split(QLatin1Char('*'));
    if (!text.startsWith(parts.first()))
        return false;
    qsizetype at = parts.first().size();
    for (qsizetype i = 1; i < parts.size() - 1; ++i) {
        const qsizetype found = text.indexOf(parts[i], at);
        if (found < 0)
            return false;
        at = found + parts[i].size();
    }
    if (parts.size() == 1)
        return text.size() == at;
    // The length test keeps the last part from overlapping what is already matched: "aba" starts
    // with "ab" and ends with "ba" but does not match "ab*ba", as only 1 character is left after
    // "ab".
    return text.size() - at >= parts.last().size() && text.endsWith(parts.last());
}

QString withoutBlanks(const QString& text)
{
    QString out = text;
    out.remove(QLatin1Char(' '));
    return out;
}

QString trimBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

// A number as SQL: digits, a leading minus, a point, no exponent and no group separators.
QString sqlNumber(const qv::Variant& value)
{
    switch (value.type()) {
    case qv::VarType::Byte:
    case qv::VarType::Integer:
    case qv::VarType::Long:
        return QString::number(value.toLong().valueOr(0));
    case qv::VarType::Currency:
        return value.toCurrency().valueOr(qv::Currency()).toString();
    default: {
        const double d = value.toDouble().valueOr(0);
        // Only as many significant digits as the type carries faithfully. A Single 0.1 widened to
        // Double is about 0.10000000149; 7 digits write it as 0.1.
        const int digits = value.type() == qv::VarType::Single ? 7 : 15;
        QString text = QString::number(d, 'g', digits);
        if (text.contains(QLatin1Char('e'))) {
            // The 'g' form switches to an exponent for very small and very large numbers. 0.00001
            // comes as "1e-05", is rewritten with 20 decimals and loses its trailing zeros again:
            // "0.00001". What is too small for 20 decimals becomes 0.
            text = QString::number(d, 'f', 20);
            if (text.contains(QLatin1Char('.'))) {
                while (text.endsWith(QLatin1Char('0')))
                    text.chop(1);
                if (text.endsWith(QLatin1Char('.')))
                    text.chop(1);
            }
        }
        return text;
    }
    }
}

enum class Kind { Number, Currency, Date };

qv::Result<qv::Variant> convert(Kind kind, const QString& text, const ClsFields& field)
{
    switch (kind) {
    case Kind::Number: return ConvertQueryNumber(text, field);
    case Kind::Currency: return ConvertQueryCurrency(text, field);
    case Kind::Date: return ConvertQueryDate(text, field);
    }
    return qv::Variant::null();
}

QString usDate(const QDate& date)
{
    return QStringLiteral("%1/%2/%3")
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

QDate today(const ClsFields& field)
{
    return field.Parent ? field.Parent->clockNow().date() : QDate::currentDate();
}

// TODAY() in a date term becomes today's date, moved by a whole number of days that follows it.
QString replaceToday(const QString& term, const QDate& day)
{
    // Only the first TODAY() is replaced, in any letter case. On 2024-05-10 the term "<=
    // today()-7" has the head "<=" and the tail "-7", which gives "<=05/03/2024".
    const qsizetype p = term.toUpper().indexOf(QLatin1String("TODAY()"));
    if (p < 0)
        return term;
    const QString head = trimBlanks(term.left(p));
    const QString tail = trimBlanks(term.mid(p + 7));
    if (!tail.isEmpty()) {
        const std::optional<double> offset = MdlProcess::readNumber(tail);
        if (offset && std::floor(*offset) == *offset && std::abs(*offset) < 3e6)
            return head + usDate(day.addDays(qint64(*offset)));
    }
    return head + usDate(day) + tail;
}

// Number, currency and date terms share one grammar.
qv::Result<qv::Variant> readOperatorTerm(Kind kind, const QString& term, const ClsFields& field)
{
    const QString t = term;
    const QString T = trimBlanks(t);
    const QString U = T.toUpper();
    const QString B = withoutBlanks(t).toUpper();
    const QString F = QLatin1Char('[') + field.Name + QLatin1Char(']');
    // Two-character operators must come first: with "<" ahead, "<=5" would leave "=5" as its
    // value.
    static const QString ops[] = {QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("<>"),
                                  QStringLiteral("="),  QStringLiteral("<"),  QStringLiteral(">")};

    // Converts the operand in the field's kind before build puts it into SQL. Conversion errors go
    // back unchanged; an operator with nothing behind it, such as ">", gives Null, and joinTerms
    // then answers Null for the field.
    auto valued = [&](const QString& valueText, const std::function<QString(const QString&)>& build)
        -> qv::Result<qv::Variant> {
        const qv::Result<qv::Variant> v = convert(kind, valueText, field);
        if (!v.ok())
            return v.error();
        if (v.value().isNull())
            return qv::Variant::null();
        return qv::Variant::fromString(build(v.value().displayText()));
    };

    for (const QString& op : ops) {
        if (T.startsWith(op))
            return valued(T.mid(op.size()), [&](const QString& v) { return F + op + v; });
    }
    for (const QString& op : ops) {
        // The test on B admits blanks between NOT and the operator; isLike makes sure the operator
        // itself stands unbroken in U, where its position is searched next.
        if (!B.startsWith(QLatin1String("NOT") + op) || !isLike(U, QLatin1String("NOT*") + op + QLatin1Char('*')))
            continue;
        const QString valueText = T.mid(U.indexOf(op) + op.size());
        if (kind == Kind::Currency && (op == QLatin1String("<=") || op == QLatin1String(">="))) {
            const QString flipped = op == QLatin1String("<=") ? QStringLiteral(">") : QStringLiteral("<");
            return valued(valueText, [&](const QString& v) {
                return QStringLiteral("(") + F + QStringLiteral(" is null or ") + F + flipped + v + QLatin1Char(')');
            });
        }
        // In SQL a comparison with NULL is unknown, and so is its negation; without "is null or"
        // the rows that have no value would be missing from "not =5".
        return valued(valueText, [&](const QString& v) {
            return QStringLiteral("(") + F + QStringLiteral(" is null or not ") + F + op + v + QLatin1Char(')');
        });
    }
    // Must precede the general NOT below, which would try to convert the word NULL as a value and
    // fail.
    if (B == QLatin1String("NOTNULL") || isLike(U, QStringLiteral("NOT*NULL")))
        return qv::Variant::fromString(QStringLiteral("not ") + F
                                       + (kind == Kind::Date ? QStringLiteral(" is null") : QStringLiteral(" is NULL")));
    if (U == QLatin1String("NULL"))
        return qv::Variant::fromString(F + QStringLiteral(" is NULL"));
    auto negated = [&](const QString& v) {
        return QStringLiteral("(") + F + QStringLiteral(" is null or not ") + F + QLatin1Char('=') + v + QLatin1Char(')');
    };
    if (kind == Kind::Date) {
        // replaceToday trims what stands before TODAY(), so "not today()" arrives as
        // "not05/10/2024". Dates therefore need NOT without a blank behind it; the other kinds
        // require one.
        if (U.startsWith(QLatin1String("NOT")))
            return valued(T.mid(3), negated);
    } else if (t.left(4).toUpper() == QLatin1String("NOT ")) {
        return valued(T.mid(4), negated);
    }
    return valued(T, [&](const QString& v) { return F + QLatin1Char('=') + v; });
}

qv::Result<qv::Variant> operatorCondition(Kind kind, const ClsFields& field)
{
    const qv::Result<Terms> terms = splitTerms(field.QueryValue);
    if (!terms.ok())
        return terms.error();
    // Read once for all terms, so that a criterion evaluated around midnight does not mix two
    // dates.
    const QDate day = kind == Kind::Date ? today(field) : QDate();
    std::vector<qv::Variant> conditions;
    for (const QString& piece : terms.value().pieces) {
        const QString term = kind == Kind::Date ? replaceToday(piece, day) : piece;
        const qv::Result<qv::Variant> condition = readOperatorTerm(kind, term, field);
        if (!condition.ok())
            return condition.error();
        conditions.push_back(condition.value());
    }
    return joinTerms(terms.value(), conditions);
}

QString textTerm(const QString& term, const QString& name)
{
    const QString T = trimBlanks(term);
    const QString U = T.toUpper();
    const QString B7 = withoutBlanks(T).toUpper().left(7);
    const QString F = QLatin1Char('[') + name + QLatin1Char(']');
    auto like = [&](const QString& before, const QString& valueText) {
        const QString q = QuoteQueryText(valueText);
        // An empty value gives an empty text, which GetTextCondition turns into Null; the pattern
        // '%%' would instead match every row that has a value.
        return q.isEmpty() ? QString() : F + before + QStringLiteral("'%") + q + QStringLiteral("%'");
    };
    if (B7 == QLatin1String("NOTLIKE") && isLike(U, QStringLiteral("NOT*LIKE*"))) {
        // "not like bolt" searches for bolt. Without a blank after LIKE the word is part of the
        // value: "not likeable" contains no "LIKE ", so the value is what follows "not ",
        // likeable.
        const qsizetype at = U.indexOf(QLatin1String("LIKE "));
        return like(QStringLiteral(" NOT LIKE "), at < 0 ? T.mid(4) : T.mid(at + 5));
    }
    // A text field counts as missing when it is NULL or empty, so both NULL forms test for both.
    // They come before the plain NOT and the bare word, which would search for the letters "null".
    if (B7 == QLatin1String("NOTNULL") || isLike(U, QStringLiteral("NOT*NULL")))
        return QStringLiteral("not ") + F + QStringLiteral(" is NULL and not ") + F + QStringLiteral("=''");
    if (U.startsWith(QLatin1String("LIKE ")))
        return like(QStringLiteral(" LIKE "), T.mid(5));
    // In brackets, so that the two tests stay one when the term is joined with AND.
    if (U == QLatin1String("NULL"))
        return QStringLiteral("(") + F + QStringLiteral(" is NULL or ") + F + QStringLiteral("='')");
    if (U.startsWith(QLatin1String("NOT ")))
        return like(QStringLiteral(" NOT  LIKE "), T.mid(4));
    // A bare word is a search anywhere in the text, not an equality: bolt in the field Name gives
    // "[Name] LIKE '%bolt%'".
    return like(QStringLiteral(" LIKE "), T);
}

} // namespace

QString QuoteQueryText(const QString& text)
{
    QString quoted = trimBlanks(text);
    // Doubling keeps an apostrophe inside the SQL literal: 5' pipe becomes 5'' pipe. The enclosing
    // quotes are left to the caller.
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return quoted;
}

qv::Result<qv::Variant> ConvertQueryNumber(const QString& text, const ClsFields& field)
{
    // Criteria are compared, not stored: a fraction typed against a whole-number column stays the
    // number it is instead of being rounded to a neighbour that the user never asked for.
    if (field.NumType == Enum_NumType::N_Integer) {
        const std::optional<double> read = MdlProcess::readNumber(trimBlanks(text));
        // Without this branch ">2.5" would go through FormatNumberValue, which rounds halves to
        // even, and ask for ">2". Whole numbers continue below, where they must fit the field's
        // size.
        if (read && std::floor(*read) != *read)
            return qv::Variant::fromString(sqlNumber(qv::Variant::fromDouble(*read)));
    }
    // No limits are passed, here or in the two converters below, so a criterion may lie outside
    // what the field accepts as a value. A percent typed as "15" becomes 0.15.
    const qv::Result<qv::Variant> number =
        MdlProcess::FormatNumberValue(qv::Variant::fromString(text), field.NumType, field.DefinedSize, field.DisplayName);
    if (!number.ok())
        return number.error();
    if (number.value().isNull())
        return qv::Variant::null();
    return qv::Variant::fromString(sqlNumber(number.value()));
}

qv::Result<qv::Variant> ConvertQueryCurrency(const QString& text, const ClsFields& field)
{
    qv::Variant sign = field.GetQuerySymbol();
    if (sign.isMissing())
        sign = qv::Variant::fromString(QString());
    const qv::Result<qv::Variant> amount =
        MdlProcess::FormatCurrencyValue(qv::Variant::fromString(text), sign, field.DisplayName);
    if (!amount.ok())
        return amount.error();
    if (amount.value().isNull())
        return qv::Variant::null();
    return qv::Variant::fromString(sqlNumber(amount.value()));
}

qv::Result<qv::Variant> ConvertQueryDate(const QString& text, const ClsFields& field)
{
    const qv::Result<qv::Variant> date =
        MdlProcess::FormatDateValue(qv::Variant::fromString(text), field.DateType, field.DisplayName);
    if (!date.ok())
        return date.error();
    if (date.value().isNull())
        return qv::Variant::null();
    const double day = date.value().toDate().valueOr(0);
    const QDate d = qv::dates::toDate(day);
    const QTime time = qv::dates::toTime(day);
    auto hm = [&time]() {
        return QStringLiteral("%1:%2").arg(time.hour(), 2, 10, QLatin1Char('0')).arg(time.minute(), 2, 10, QLatin1Char('0'));
    };
    const QString seconds = QStringLiteral(":%1").arg(time.second(), 2, 10, QLatin1Char('0'));
    QString literal;
    // FormatDateValue has already dropped what the type does not keep, so the fixed ":00" loses
    // nothing: "2024-05-03 08:05:09" as D_YMDHN gives '05/03/2024 08:05:00', as D_HNS '08:05:09'.
    switch (field.DateType) {
    case Enum_DateType::D_YMDHNS: literal = usDate(d) + QLatin1Char(' ') + hm() + seconds; break;
    case Enum_DateType::D_YMDHN: literal = usDate(d) + QLatin1Char(' ') + hm() + QStringLiteral(":00"); break;
    case Enum_DateType::D_YMD: literal = usDate(d); break;
    case Enum_DateType::D_HNS: literal = hm() + seconds; break;
    case Enum_DateType::D_HN: literal = hm() + QStringLiteral(":00"); break;
    default:
        return qv::ErrorInfo::make(qv::err::TypeMismatch, QLatin1Char('\'') + field.DisplayName
                                                               + QStringLiteral("' has no date form for criteria."));
    }
    return qv::Variant::fromString(QLatin1Char('\'') + literal + QLatin1Char('\''));
}

qv::Result<qv::Variant> GetNumberCondition(const ClsFields& field)
{
    return operatorCondition(Kind::Number, field);
}

qv::Result<qv::Variant> GetCurrencyCondition(const ClsFields& field)
{
    return operatorCondition(Kind::Currency, field);
}

qv::Result<qv::Variant> GetDateCondition(const ClsFields& field)
{
    return operatorCondition(Kind::Date, field);
}

qv::Result<qv::Variant> GetTextCondition(const ClsFields& field)
{
    const qv::Result<Terms> terms = splitTerms(field.QueryValue);
    if (!terms.ok())
        return terms.error();
    std::vector<qv::Variant> conditions;
    for (const QString& piece : terms.value().pieces) {
        const QString condition = textTerm(piece, field.Name);
        conditions.push_back(condition.isEmpty() ? qv::Variant::null() : qv::Variant::fromString(condition));
    }
    return joinTerms(terms.value(), conditions);
}

QString GetOtherCondition(const ClsFields& field)
{
    if (field.QueryValue.isEmpty())
        return {};
    // The value is compared whole: connectors, operators and outer blanks have no meaning here, so
    // "a or b" looks for exactly that text.
    QString literal = field.QueryValue;
    literal.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('[') + field.Name + QStringLiteral("]='") + literal + QLatin1Char('\'');
}

QString GetBooleanCondition(const ClsFields& field)
{
    if (field.QueryValue == QLatin1String("0"))
        return QLatin1Char('[') + field.Name + QStringLiteral("]=0");
    // The test is not "=1", so a true value stored as another non-zero number, such as -1, is
    // found too. Any other criterion, even "1" with a blank before it, gives no condition.
    if (field.QueryValue == QLatin1String("1"))
        return QLatin1Char('[') + field.Name + QStringLiteral("]<>0");
    return {};
}

qv::Result<qv::Variant> GetQueryCondition(const ClsFields& field)
{
    // An empty text means no condition on this field, as opposed to Null, which a criterion with
    // an incomplete term gives, and to an error.
    if (field.QueryValue.trimmed().isEmpty())
        return qv::Variant::fromString(QString());
    switch (field.FieldType) {
    case Enum_FieldType::F_Other:
        return qv::Variant::fromString(GetOtherCondition(field));
    case Enum_FieldType::F_Boolean:
    case Enum_FieldType::F_Locked:
        return qv::Variant::fromString(GetBooleanCondition(field));
    case Enum_FieldType::F_Date:
    case Enum_FieldType::F_Text:
    case Enum_FieldType::F_Currency:
    case Enum_FieldType::F_Numeral: {
        CriteriaReader reader;
        {
            Readers& all = readers();
            const QMutexLocker lock(&all.mutex);
            // The reader is copied under the lock and called after its release. QMutex is not
            // recursive, so a reader that calls setCriteriaReader would otherwise block itself,
            // and a slow one would hold up other threads.
            reader = all.byType.value(int(field.FieldType));
        }
        if (reader)
            return reader(field);
        switch (field.FieldType) {
        case Enum_FieldType::F_Date: return GetDateCondition(field);
        case Enum_FieldType::F_Text: return GetTextCondition(field);
        case Enum_FieldType::F_Currency: return GetCurrencyCondition(field);
        default: return GetNumberCondition(field);
        }
    }
    case Enum_FieldType::F_AutoCoding:
    case Enum_FieldType::F_MultiMode:
        break;
    }
    return qv::Variant::fromString(QString());
}

} // namespace qv::datasource::MdlQuery
