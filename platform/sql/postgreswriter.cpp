// Dates are timestamps (timestamp(3): the dialect keeps milliseconds); texts are cast to text before
// the functions that take them, since a column of another type is read as text by the dialect there.
#include "postgreswriter.h"

#include "postgresrenderer.h"
#include "typeresolver.h"

namespace qv::sql::detail {

namespace {

// to_char/to_timestamp patterns of the CONVERT styles that have one (century and two-digit years).
const char* stylePattern(int style)
{
    // Styles 0 and 100 are absent because dateToText() and textToDate() deal with them before
    // asking here. Both turn a null answer into an error that names the style.
    switch (style) {
    case 1: return "MM/DD/YY";
    case 101: return "MM/DD/YYYY";
    case 2: return "YY.MM.DD";
    case 102: return "YYYY.MM.DD";
    case 3: return "DD/MM/YY";
    case 103: return "DD/MM/YYYY";
    case 4: return "DD.MM.YY";
    case 104: return "DD.MM.YYYY";
    case 5: return "DD-MM-YY";
    case 105: return "DD-MM-YYYY";
    case 6: return "DD Mon YY";
    case 106: return "DD Mon YYYY";
    case 7: return "Mon DD, YY";
    case 107: return "Mon DD, YYYY";
    case 8:
    case 108: return "HH24:MI:SS";
    case 10: return "MM-DD-YY";
    case 110: return "MM-DD-YYYY";
    case 11: return "YY/MM/DD";
    case 111: return "YYYY/MM/DD";
    case 12: return "YYMMDD";
    case 112: return "YYYYMMDD";
    case 20:
    case 120: return "YYYY-MM-DD HH24:MI:SS";
    case 21:
    case 121:
    case 25: return "YYYY-MM-DD HH24:MI:SS.MS";
    case 23: return "YYYY-MM-DD";
    case 126: return "YYYY-MM-DD\"T\"HH24:MI:SS.MS";
    default: return nullptr;
    }
}

// Works on the style as already written in SQL, so it accepts a plain whole number such as 103 and
// turns down a column or a calculation.
bool readStyle(const QString& text, int& style)
{
    if (text == u"NULL") {
        style = 0;
        return true;
    }
    bool ok = false;
    style = text.toInt(&ok);
    return ok;
}

// An explicit cast to varchar(n) or char(n) cuts a longer text without an error: 'abcdef' becomes
// 'abcd' for length 4. char(n) also fills a shorter one with spaces. A negative length means no
// limit.
QString fitted(const QString& text, int length, bool padded)
{
    if (length < 0)
        return text;
    return padded ? QStringLiteral("CAST(%1 AS char(%2))").arg(text).arg(length)
                  : QStringLiteral("CAST(%1 AS varchar(%2))").arg(text).arg(length);
}

} // namespace

QString PostgresWriter::name(const QString& name) const
{
    return PostgresRenderer::quoteName(name);
}

QString PostgresWriter::parameterMarker(size_t number) const
{
    return u'$' + QString::number(number);
}

QString PostgresWriter::storedDate(const QString& storedText) const
{
    return QStringLiteral("CAST(%1 AS timestamp(3))").arg(storedText);
}

// The literal keeps its own wording, and the date already read from it is left aside. Beside a
// timestamp column the server reads '01/02/2024' as a date; beside a text column it stays a text.
Result<QString> PostgresWriter::uncertainDate(const Expr& column, const DateStamp& stamp, const Expr& literal,
                                              const Scope& scope)
{
    // The server knows the column's type: an untyped literal is read as a date only beside a date.
    Q_UNUSED(column);
    Q_UNUSED(stamp);
    Q_UNUSED(scope);
    return textValue(literal.text);
}

// Casting both operands to text gives the call one signature whatever their types turn out to be.
// An operator other than + is written as a subtraction, so callers must pass + or -.
QString PostgresWriter::looseArithmetic(const QString& op, const QString& left, const QString& right) const
{
    return QStringLiteral("%1(CAST(%2 AS text), CAST(%3 AS text))")
        .arg(op == u"+" ? QStringLiteral("qv_plus") : QStringLiteral("qv_minus"), left, right);
}

// PostgreSQL writes exclusive or as #, since its ^ raises to a power: 5 # 3 is 6.
QString PostgresWriter::exclusiveOr(const QString& left, const QString& right) const
{
    return QStringLiteral("(%1 # %2)").arg(left, right);
}

// e.args holds the value, the pattern and, if written, the escape text. The pattern is examined as
// a tree before it is written, because in SQL it may be a parameter marker that no longer shows
// its characters.
Result<QString> PostgresWriter::like(const Expr& e, const Scope& scope)
{
    QV_TRY(value, expr(*e.args[0], scope));
    if (m_types.typeOf(*e.args[0], scope) != ValueType::Text)
        value = QStringLiteral("CAST(%1 AS text)").arg(value);
    const Expr& pattern = *e.args[1];
    const bool hasEscape = e.args.size() > 2;
    const QString negation = e.negated ? QStringLiteral("NOT ") : QString();
    // A literal pattern without classes means the same to ILIKE once backslash is no escape.
    if (pattern.kind == Expr::Kind::String && !hasEscape && !pattern.text.contains(u'['))
        return QStringLiteral("(%1 %2ILIKE %3 ESCAPE '')").arg(value, negation, textValue(pattern.text));
    QV_TRY(patternText, expr(pattern, scope));
    QString escape = QStringLiteral("NULL");
    if (hasEscape) {
        QV_TRY(escapeText, expr(*e.args[2], scope));
        escape = escapeText;
    }
    return QStringLiteral("(%1qv_like(%2, CAST(%3 AS text), CAST(%4 AS text)))").arg(negation, value, patternText, escape);
}

// Takes the arguments already written in SQL and compares the name in upper case. The arguments
// are read by index without a count, so their number must be settled before this is called.
Result<QString> PostgresWriter::functionCall(const Expr& e, const QStringList& args)
{
    const QString& n = e.name;
    auto call = [&](const QString& sqlName) { return QStringLiteral("%1(%2)").arg(sqlName, args.join(QStringLiteral(", "))); };
    auto text = [&](int i) { return QStringLiteral("CAST(%1 AS text)").arg(args.at(i)); };
    auto date = [&](int i) { return QStringLiteral("CAST(%1 AS timestamp(3))").arg(args.at(i)); };

    if (n == u"GETDATE" || n == u"SYSDATETIME")
        return QStringLiteral("qv_getdate()");
    if (n == u"GETUTCDATE")
        return QStringLiteral("qv_getutcdate()");
    if (n == u"NEWID")
        return QStringLiteral("qv_newid()");
    if (n == u"SCOPE_IDENTITY")
        return QStringLiteral("lastval()");
    if (n == u"ISNULL" || n == u"COALESCE")
        return call(QStringLiteral("COALESCE"));
    if (n == u"NULLIF" || n == u"ABS" || n == u"SIGN" || n == u"FLOOR" || n == u"POWER" || n == u"SQRT")
        return call(n.toLower());
    if (n == u"CEILING")
        return call(QStringLiteral("ceil"));
    // The casts are needed because PostgreSQL's round() and trunc() with a number of places exist
    // for numeric, not for double precision. A third argument other than 0 cuts instead of
    // rounding: ROUND(2.567, 2, 1) gives 2.56, ROUND(2.567, 2, 0) gives 2.57.
    if (n == u"ROUND") {
        const QString number = QStringLiteral("CAST(%1 AS numeric)").arg(args.at(0));
        const QString places = QStringLiteral("CAST(%1 AS integer)").arg(args.at(1));
        if (args.size() < 3)
            return QStringLiteral("round(%1, %2)").arg(number, places);
        return QStringLiteral("(CASE WHEN %3 = 0 THEN round(%1, %2) ELSE trunc(%1, %2) END)").arg(number, places, args.at(2));
    }
    if (n == u"DATEADD")
        return QStringLiteral("qv_dateadd(%1, CAST(%2 AS double precision), %3)").arg(args.at(0), args.at(1), date(2));
    if (n == u"DATEDIFF")
        return QStringLiteral("qv_datediff(%1, %2, %3)").arg(args.at(0), date(1), date(2));
    if (n == u"DATEPART" || n == u"DATENAME")
        return QStringLiteral("qv_%1(%2, %3)").arg(n.toLower(), args.at(0), date(1));
    if (n == u"YEAR" || n == u"MONTH" || n == u"DAY")
        return QStringLiteral("qv_datepart('%1', %2)").arg(n.toLower(), date(0));
    // The argument is cast to text, not to the type being asked about: a cast to timestamp would
    // stop the statement on a text that is no date.
    if (n == u"ISDATE" || n == u"ISNUMERIC")
        return QStringLiteral("qv_%1(%2)").arg(n.toLower(), text(0));
    // Trailing spaces do not count in the dialect's LEN: 'ab  ' gives 2, where length() alone
    // gives 4.
    if (n == u"LEN")
        return QStringLiteral("length(rtrim(%1, ' '))").arg(text(0));
    if (n == u"DATALENGTH")
        return call(QStringLiteral("octet_length"));
    // PostgreSQL also has a substring() that takes patterns after FROM and FOR; the integer casts
    // pick the one that counts characters. From 0 for 3 on 'abcdef' gives 'ab', since position 0
    // uses up one of the three.
    if (n == u"SUBSTRING")
        return QStringLiteral("substring(%1 FROM CAST(%2 AS integer) FOR CAST(%3 AS integer))").arg(text(0), args.at(1), args.at(2));
    if (n == u"CHARINDEX")
        return args.size() > 2 ? QStringLiteral("qv_charindex(%1, %2, CAST(%3 AS integer))").arg(text(0), text(1), args.at(2))
                               : QStringLiteral("qv_charindex(%1, %2)").arg(text(0), text(1));
    if (n == u"LEFT" || n == u"RIGHT")
        return QStringLiteral("%1(%2, CAST(%3 AS integer))").arg(n.toLower(), text(0), args.at(1));
    if (n == u"UPPER" || n == u"LOWER" || n == u"REVERSE" || n == u"ASCII")
        return QStringLiteral("%1(%2)").arg(n.toLower(), text(0));
    if (n == u"UNICODE")
        return QStringLiteral("ascii(%1)").arg(text(0));
    if (n == u"LTRIM" || n == u"RTRIM")
        return QStringLiteral("%1(%2, ' ')").arg(n.toLower(), text(0));
    if (n == u"REPLACE")
        return QStringLiteral("qv_replace(%1, %2, %3)").arg(text(0), text(1), text(2));
    if (n == u"REPLICATE")
        return QStringLiteral("qv_replicate(%1, CAST(%2 AS integer))").arg(text(0), args.at(1));
    if (n == u"SPACE")
        return QStringLiteral("qv_replicate(' ', CAST(%1 AS integer))").arg(args.at(0));
    if (n == u"CHAR" || n == u"NCHAR")
        return QStringLiteral("chr(CAST(%1 AS integer))").arg(args.at(0));
    if (n == u"STR") {
        QString call = QStringLiteral("qv_str(CAST(%1 AS numeric)").arg(args.at(0));
        for (int i = 1; i < args.size(); ++i)
            call += QStringLiteral(", CAST(%1 AS integer)").arg(args.at(i));
        return call + u')';
    }
    return Error{QStringLiteral("%1 is not available on PostgreSQL").arg(n), e.position};
}

Result<QString> PostgresWriter::dateToText(const QString& value, int style, const Expr& e)
{
    // Built from pieces because the day and the hour are padded with a space, not a zero:
    // 2024-01-05 09:07 gives 'Jan  5 2024  9:07AM'. A null date makes each piece null, and so the
    // whole text.
    if (style == 0 || style == 100)
        return QStringLiteral("(to_char(%1, 'Mon ') || lpad(to_char(%1, 'FMDD'), 2) || to_char(%1, ' YYYY ') || "
                              "lpad(to_char(%1, 'FMHH12'), 2) || to_char(%1, ':MIAM'))")
            .arg(value);
    const char* pattern = stylePattern(style);
    if (!pattern)
        return Error{QStringLiteral("Style %1 of CONVERT is not available on PostgreSQL").arg(style), e.position};
    return QStringLiteral("to_char(%1, '%2')").arg(value, QLatin1StringView(pattern));
}

Result<QString> PostgresWriter::textToDate(const QString& value, int style, const Expr& e)
{
    if (style == 0 || style == 100 || style == 101 || style == 1 || style == 120 || style == 20 || style == 121
        || style == 21 || style == 23 || style == 126)
        return QStringLiteral("CAST(%1 AS timestamp(3))").arg(value); // the server reads these month first
    // From here the pattern decides the order of day and month: '31.12.2024' with style 104 is
    // read by DD.MM.YYYY, where a month-first reading would reject month 31.
    const char* pattern = stylePattern(style);
    if (!pattern)
        return Error{QStringLiteral("Style %1 of CONVERT is not available on PostgreSQL").arg(style), e.position};
    // to_timestamp() answers with a time zone, reading the text in the session's zone; the cast
    // drops it in that same zone, so the clock time stays as written.
    return QStringLiteral("CAST(to_timestamp(%1, '%2') AS timestamp(3))").arg(value, QLatin1StringView(pattern));
}

Result<QString> PostgresWriter::conversion(const Expr& e, const Scope& scope)
{
    const Expr& value = *e.args[0];
    const TypeName& type = e.type;
    const QString& t = type.name;
    int style = 0;
    bool styled = false;
    if (e.kind == Expr::Kind::Convert && e.args.size() > 1) {
        // The style must come out as digits: readStyle() cannot read a parameter marker such as
        // $3, and the pattern is chosen now, not when the statement runs. The guard ends with this
        // block, before the value is written.
        const InlineValues inlined(*this);
        QV_TRY(styleText, expr(*e.args[1], scope));
        if (!readStyle(styleText, style))
            return Error{QStringLiteral("The style of CONVERT must be a number on PostgreSQL"), e.args[1]->position};
        // A NULL style leaves this false, as if none had been written, while an explicit 0 sets
        // it.
        styled = styleText != u"NULL";
    }
    const ValueType target = TypeResolver::typeOf(type);
    const ValueType from = m_types.typeOf(value, scope);

    if (target == ValueType::Date) {
        if (t != u"DATETIME" && t != u"DATETIME2" && t != u"DATETIMEOFFSET" && t != u"SMALLDATETIME" && t != u"DATE"
            && t != u"TIME")
            return Error{QStringLiteral("Unknown data type '%1'").arg(t), e.position};
        QString at;
        // A literal without a style is read while the SQL is being written, so a text that is no
        // date fails before the statement reaches the server.
        if (value.kind == Expr::Kind::String && !styled) {
            QV_TRY(literal, dateLiteral(value));
            at = literal;
        } else {
            QV_TRY(valueText, expr(value, scope));
            if (from == ValueType::Date) {
                at = QStringLiteral("CAST(%1 AS timestamp(3))").arg(valueText);
            } else {
                QV_TRY(read, textToDate(QStringLiteral("CAST(%1 AS text)").arg(valueText), style, e));
                at = read;
            }
        }
        // Adding half a minute before cutting rounds to the nearest minute: 10:15:29 becomes
        // 10:15:59 and is cut to 10:15, while 10:15:30 becomes 10:16.
        if (t == u"SMALLDATETIME")
            return QStringLiteral("date_trunc('minute', %1 + interval '30 seconds')").arg(at);
        if (t == u"DATE")
            return QStringLiteral("CAST(CAST(%1 AS date) AS timestamp(3))").arg(at);
        // A time of day sits on 1899-12-30, the same day qvToDate() uses for SQLite, so 08:30 is
        // the same moment on both back-ends.
        if (t == u"TIME")
            return QStringLiteral("(DATE '1899-12-30' + CAST(%1 AS time(3)))").arg(at);
        return at;
    }
    QV_TRY(valueText, expr(value, scope));
    if (target == ValueType::Text) {
        if (t == u"UNIQUEIDENTIFIER")
            return QStringLiteral("upper(CAST(%1 AS text))").arg(valueText);
        if (!(t == u"CHAR" || t == u"NCHAR" || t == u"VARCHAR" || t == u"NVARCHAR" || t == u"TEXT" || t == u"NTEXT"
              || t == u"SYSNAME"))
            return Error{QStringLiteral("Unknown data type '%1'").arg(t), e.position};
        const bool unlimited = t == u"TEXT" || t == u"NTEXT" || (!type.params.empty() && type.params.front() < 0);
        // -1 stands for no limit, as fitted() expects. VARCHAR with no length gets 30, and
        // VARCHAR(50) gets 50.
        const int length = unlimited ? -1 : type.params.empty() ? 30 : type.params.front();
        const bool padded = t == u"CHAR" || t == u"NCHAR";
        // An explicit style asks for a date form, so a value of another type is first cast to a
        // timestamp. The length then cuts the result: CONVERT(VARCHAR(10), d, 120) gives
        // '2024-03-05' out of '2024-03-05 14:20:00'.
        if (from == ValueType::Date || styled) {
            QV_TRY(formatted, dateToText(from == ValueType::Date ? valueText
                                                                 : QStringLiteral("CAST(%1 AS timestamp(3))").arg(valueText),
                                         style, e));
            return fitted(formatted, length, padded);
        }
        return fitted(QStringLiteral("CAST(%1 AS text)").arg(valueText), length, padded);
    }
    if (target == ValueType::Binary)
        return QStringLiteral("CAST(%1 AS bytea)").arg(valueText);
    // Numbers: whole-number types drop the fraction of a number, as the dialect does.
    const QString number = from == ValueType::Number ? QStringLiteral("trunc(CAST(%1 AS numeric))").arg(valueText) : valueText;
    // trunc() comes first because PostgreSQL's cast to a whole number rounds: 2.7 would become 3
    // instead of 2. A value not known to be a number is cast directly, without trunc().
    if (t == u"INT" || t == u"INTEGER")
        return QStringLiteral("CAST(%1 AS integer)").arg(number);
    if (t == u"SMALLINT" || t == u"TINYINT")
        return QStringLiteral("CAST(%1 AS smallint)").arg(number);
    if (t == u"BIGINT")
        return QStringLiteral("CAST(%1 AS bigint)").arg(number);
    if (t == u"FLOAT")
        return QStringLiteral("CAST(%1 AS double precision)").arg(valueText);
    if (t == u"REAL")
        return QStringLiteral("CAST(%1 AS real)").arg(valueText);
    // A number other than 0 becomes 1. Null is tested first, since it would otherwise fall through
    // to ELSE and become 0. The result is a smallint, not a boolean.
    if (t == u"BIT")
        return QStringLiteral("CAST(CASE WHEN %1 IS NULL THEN NULL WHEN CAST(%1 AS numeric) <> 0 THEN 1 ELSE 0 END AS smallint)")
            .arg(valueText);
    if (t == u"MONEY" || t == u"SMALLMONEY")
        return QStringLiteral("CAST(%1 AS numeric(19,4))").arg(valueText);
    if (t == u"DECIMAL" || t == u"NUMERIC") {
        const int precision = type.params.empty() ? 18 : type.params.front();
        const int scale = type.params.size() > 1 ? type.params.at(1) : 0;
        return QStringLiteral("CAST(%1 AS numeric(%2,%3))").arg(valueText).arg(precision).arg(scale);
    }
    return Error{QStringLiteral("Unknown data type '%1'").arg(t), e.position};
}

Result<QString> PostgresWriter::systemValue(const Expr& e, const QString& upper) const
{
    if (upper == u"@@IDENTITY")
        return QStringLiteral("lastval()");
    return Error{QStringLiteral("'%1' is not available on PostgreSQL").arg(e.text), e.position};
}

// Null sorts as the lowest value: first going up, last going down. PostgreSQL's default is the
// reverse in both directions, so the placement has to be written out.
QString PostgresWriter::orderDirection(bool descending) const
{
    return descending ? QStringLiteral(" DESC NULLS LAST") : QStringLiteral(" NULLS FIRST");
}

// The digits come without a 0x prefix: 1F gives '\x1F'::bytea. The single backslash relies on
// standard_conforming_strings being on.
QString PostgresWriter::binaryLiteral(const QString& hexDigits) const
{
    return QStringLiteral("'\\x%1'::bytea").arg(hexDigits);
}

QString PostgresWriter::derivedAlias(const QString& alias) const
{
    return QStringLiteral(" AS ") + alias;
}

// ctid is the row's physical place and changes when the row is updated, so it can identify rows
// within a statement but must not be kept for later.
QString PostgresWriter::rowIdentity() const
{
    return QStringLiteral("ctid");
}

// The server fills in the column's own default, so the arguments are not needed. DEFAULT is
// accepted as a whole value in VALUES or SET, not inside an expression.
Result<QString> PostgresWriter::columnDefault(const QString&, const QString&, int) const
{
    return QStringLiteral("DEFAULT");
}

} // namespace qv::sql::detail
