// The table of dialect functions and date part keywords, with the abbreviations the dialect accepts.
#include "dialectfunctions.h"

#include <QHash>

namespace qv::sql {

namespace {

// Each row gives the name, the smallest and largest argument count, the result type, whether that
// type is taken from the arguments, and whether the function is an aggregate. Names must be upper
// case, because the lookup upper-cases what it is asked for, and unique, because a later row would
// replace an earlier one in the hash. Row order has no effect. COUNT and COUNT_BIG start at 0
// arguments, and the writer counts the star of COUNT(*) as one argument, so it fits the maximum of
// 1.
constexpr DialectFunction kFunctions[] = {
    {"GETDATE", 0, 0, ValueType::Date, false, false},
    {"SYSDATETIME", 0, 0, ValueType::Date, false, false},
    {"GETUTCDATE", 0, 0, ValueType::Date, false, false},
    {"NEWID", 0, 0, ValueType::Text, false, false},
    {"ISNULL", 2, 2, ValueType::Unknown, true, false},
    {"COALESCE", 1, -1, ValueType::Unknown, true, false},
    {"NULLIF", 2, 2, ValueType::Unknown, true, false},
    {"DATEADD", 3, 3, ValueType::Date, false, false},
    {"DATEDIFF", 3, 3, ValueType::Number, false, false},
    {"DATEPART", 2, 2, ValueType::Number, false, false},
    {"DATENAME", 2, 2, ValueType::Text, false, false},
    {"YEAR", 1, 1, ValueType::Number, false, false},
    {"MONTH", 1, 1, ValueType::Number, false, false},
    {"DAY", 1, 1, ValueType::Number, false, false},
    {"ISDATE", 1, 1, ValueType::Number, false, false},
    {"LEN", 1, 1, ValueType::Number, false, false},
    {"DATALENGTH", 1, 1, ValueType::Number, false, false},
    {"SUBSTRING", 3, 3, ValueType::Text, false, false},
    {"CHARINDEX", 2, 3, ValueType::Number, false, false},
    {"PATINDEX", 2, 2, ValueType::Number, false, false},
    {"LEFT", 2, 2, ValueType::Text, false, false},
    {"RIGHT", 2, 2, ValueType::Text, false, false},
    {"UPPER", 1, 1, ValueType::Text, false, false},
    {"LOWER", 1, 1, ValueType::Text, false, false},
    {"LTRIM", 1, 1, ValueType::Text, false, false},
    {"RTRIM", 1, 1, ValueType::Text, false, false},
    {"REPLACE", 3, 3, ValueType::Text, false, false},
    {"REPLICATE", 2, 2, ValueType::Text, false, false},
    {"SPACE", 1, 1, ValueType::Text, false, false},
    {"REVERSE", 1, 1, ValueType::Text, false, false},
    {"STR", 1, 3, ValueType::Text, false, false},
    {"ASCII", 1, 1, ValueType::Number, false, false},
    {"UNICODE", 1, 1, ValueType::Number, false, false},
    {"CHAR", 1, 1, ValueType::Text, false, false},
    {"NCHAR", 1, 1, ValueType::Text, false, false},
    {"ISNUMERIC", 1, 1, ValueType::Number, false, false},
    {"ABS", 1, 1, ValueType::Number, false, false},
    {"SIGN", 1, 1, ValueType::Number, false, false},
    {"ROUND", 2, 3, ValueType::Number, false, false},
    {"FLOOR", 1, 1, ValueType::Number, false, false},
    {"CEILING", 1, 1, ValueType::Number, false, false},
    {"POWER", 2, 2, ValueType::Number, false, false},
    {"SQRT", 1, 1, ValueType::Number, false, false},
    {"SCOPE_IDENTITY", 0, 0, ValueType::Number, false, false},
    {"COUNT", 0, 1, ValueType::Number, false, true},
    {"COUNT_BIG", 0, 1, ValueType::Number, false, true},
    {"SUM", 1, 1, ValueType::Number, false, true},
    {"AVG", 1, 1, ValueType::Number, false, true},
    {"MIN", 1, 1, ValueType::Unknown, true, true},
    {"MAX", 1, 1, ValueType::Unknown, true, true},
};

} // namespace

// Finds the row through a hash built from kFunctions on the first call. The pointer refers to the
// constant table itself, so it stays valid for the whole run and the caller must not delete it.
const DialectFunction* dialectFunction(const QString& name)
{
    // A function-local static is initialised once, even when several threads make the first call
    // together; after that it is only read.
    static const QHash<QString, const DialectFunction*> byName = [] {
        QHash<QString, const DialectFunction*> h;
        // The loop variable has to stay a reference: its address goes into the hash, and the
        // address of a copy would dangle once the loop moves on.
        for (const DialectFunction& f : kFunctions)
            h.insert(QString::fromLatin1(f.name), &f);
        return h;
    }();
    // value() leaves the hash unchanged on a miss and gives the null pointer, which callers have
    // to test before they use the row.
    return byName.value(name.toUpper(), nullptr);
}

// Maps long and short spellings to one lower-case name, so that code handling date parts needs to
// know a single spelling of each.
QString canonicalDatePart(const QString& keyword)
{
    // Some short forms are easy to confuse: Y is dayofyear while YY and YYYY are year, W is
    // weekday while WK and WW are week, and M and MM are month while MI and N are minute. Keys
    // must be upper case to be found.
    static const QHash<QString, QString> parts = {
        {QStringLiteral("YEAR"), QStringLiteral("year")},         {QStringLiteral("YY"), QStringLiteral("year")},
        {QStringLiteral("YYYY"), QStringLiteral("year")},         {QStringLiteral("QUARTER"), QStringLiteral("quarter")},
        {QStringLiteral("QQ"), QStringLiteral("quarter")},        {QStringLiteral("Q"), QStringLiteral("quarter")},
        {QStringLiteral("MONTH"), QStringLiteral("month")},       {QStringLiteral("MM"), QStringLiteral("month")},
        {QStringLiteral("M"), QStringLiteral("month")},           {QStringLiteral("DAYOFYEAR"), QStringLiteral("dayofyear")},
        {QStringLiteral("DY"), QStringLiteral("dayofyear")},      {QStringLiteral("Y"), QStringLiteral("dayofyear")},
        {QStringLiteral("DAY"), QStringLiteral("day")},           {QStringLiteral("DD"), QStringLiteral("day")},
        {QStringLiteral("D"), QStringLiteral("day")},             {QStringLiteral("WEEK"), QStringLiteral("week")},
        {QStringLiteral("WK"), QStringLiteral("week")},           {QStringLiteral("WW"), QStringLiteral("week")},
        {QStringLiteral("WEEKDAY"), QStringLiteral("weekday")},   {QStringLiteral("DW"), QStringLiteral("weekday")},
        {QStringLiteral("W"), QStringLiteral("weekday")},         {QStringLiteral("HOUR"), QStringLiteral("hour")},
        {QStringLiteral("HH"), QStringLiteral("hour")},           {QStringLiteral("MINUTE"), QStringLiteral("minute")},
        {QStringLiteral("MI"), QStringLiteral("minute")},         {QStringLiteral("N"), QStringLiteral("minute")},
        {QStringLiteral("SECOND"), QStringLiteral("second")},     {QStringLiteral("SS"), QStringLiteral("second")},
        {QStringLiteral("S"), QStringLiteral("second")},          {QStringLiteral("MILLISECOND"), QStringLiteral("millisecond")},
        {QStringLiteral("MS"), QStringLiteral("millisecond")},
    };
    // A miss gives a default-constructed, empty string, which the writer's function() turns into
    // an "Unknown date part" error.
    return parts.value(keyword.toUpper());
}

} // namespace qv::sql
