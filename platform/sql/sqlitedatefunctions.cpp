// The dialect's date functions over stored date texts: DATEADD (months keep the day and fall back to
// the month's last day), DATEDIFF (counts the boundaries crossed, as the dialect does), DATEPART and
// DATENAME (Sunday is the first day of the week), ISDATE, and the conversions of CAST and CONVERT
// between dates and texts.
#include "sqlitefunctionsupport.h"

#include <cmath>

namespace qv::sql::detail {

namespace {

// C++ division rounds toward zero, which would miscount before 1970: -1 / 7 is 0, but the floor is
// -1. The step down is taken when there is a remainder and the signs differ.
qint64 floorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

QString partOf(sqlite3_value* v)
{
    return textOf(v);
}

// Sets the error as the function's result; the caller has to return right after, since a later
// result would replace it.
void overflow(sqlite3_context* ctx)
{
    resultError(ctx, QStringLiteral("Adding a value to a 'datetime' column caused an overflow."));
}

void qvDateAdd(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[1]) || isNull(argv[2])) {
        sqlite3_result_null(ctx);
        return;
    }
    DateStamp d;
    if (readDate(argv[2], d) != DateRead::Date) {
        resultError(ctx, dateConversionError());
        return;
    }
    // The dialect takes the whole part of the number.
    const double raw = sqlite3_value_double(argv[1]);
    // An infinite or NaN number has no defined conversion to qint64, so it is turned away before
    // the cast below.
    if (!std::isfinite(raw) || std::fabs(raw) > 1.0e12) {
        overflow(ctx);
        return;
    }
    const qint64 n = qint64(std::trunc(raw));
    const QString part = partOf(argv[0]);
    std::optional<DateStamp> r;
    if (part == u"year")
        r = d.addMonths(n * 12);
    else if (part == u"quarter")
        r = d.addMonths(n * 3);
    else if (part == u"month")
        r = d.addMonths(n);
    else if (part == u"day" || part == u"dayofyear" || part == u"weekday")
        r = d.addMsecs(n * kMsecsPerDay);
    else if (part == u"week")
        r = d.addMsecs(n * 7 * kMsecsPerDay);
    else if (part == u"hour")
        r = d.addMsecs(n * 3600000);
    else if (part == u"minute")
        r = d.addMsecs(n * 60000);
    else if (part == u"second")
        r = d.addMsecs(n * 1000);
    else if (part == u"millisecond")
        r = d.addMsecs(n);
    else {
        resultError(ctx, QStringLiteral("Unknown date part '%1'.").arg(part));
        return;
    }
    if (!r) {
        overflow(ctx);
        return;
    }
    resultText(ctx, r->toStored());
}

void qvDateDiff(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[1]) || isNull(argv[2])) {
        sqlite3_result_null(ctx);
        return;
    }
    DateStamp a, b;
    if (readDate(argv[1], a) != DateRead::Date || readDate(argv[2], b) != DateRead::Date) {
        resultError(ctx, dateConversionError());
        return;
    }
    const QString part = partOf(argv[0]);
    // Each branch numbers the units on a fixed scale and subtracts, so it counts crossings, not
    // elapsed time: 31 December to 1 January is one year. For weeks, Saturday 1970-01-03 is day 2
    // and (2 + 4) / 7 is 0, while the Sunday after it is day 3 and gives 1. An earlier second date
    // gives a negative count.
    qint64 r = 0;
    if (part == u"year")
        r = b.year() - a.year();
    else if (part == u"quarter")
        r = (qint64(b.year()) * 4 + (b.month() - 1) / 3) - (qint64(a.year()) * 4 + (a.month() - 1) / 3);
    else if (part == u"month")
        r = (qint64(b.year()) * 12 + b.month()) - (qint64(a.year()) * 12 + a.month());
    else if (part == u"day" || part == u"dayofyear" || part == u"weekday")
        r = b.dayNumber() - a.dayNumber();
    else if (part == u"week")
        // Weeks begin on Sunday; 1970-01-04 (day 3) was one.
        r = floorDiv(b.dayNumber() + 4, 7) - floorDiv(a.dayNumber() + 4, 7);
    else if (part == u"hour")
        r = floorDiv(b.totalMsecs(), 3600000) - floorDiv(a.totalMsecs(), 3600000);
    else if (part == u"minute")
        r = floorDiv(b.totalMsecs(), 60000) - floorDiv(a.totalMsecs(), 60000);
    else if (part == u"second")
        r = floorDiv(b.totalMsecs(), 1000) - floorDiv(a.totalMsecs(), 1000);
    else if (part == u"millisecond")
        r = b.totalMsecs() - a.totalMsecs();
    else {
        resultError(ctx, QStringLiteral("Unknown date part '%1'.").arg(part));
        return;
    }
    // A count of milliseconds passes the 32-bit range after about 25 days, hence the 64-bit
    // result.
    sqlite3_result_int64(ctx, r);
}

// Shared by DATEPART and DATENAME. Part names are compared in full and in lower case; an empty
// answer means the part is unknown, and both callers turn it into an error.
std::optional<int> datePart(const QString& part, const DateStamp& d)
{
    if (part == u"year")
        return d.year();
    if (part == u"quarter")
        return (d.month() - 1) / 3 + 1;
    if (part == u"month")
        return d.month();
    if (part == u"dayofyear")
        return d.dayOfYear();
    if (part == u"day")
        return d.day();
    if (part == u"week") {
        // Week 1 holds 1 January; weeks begin on Sunday.
        const int jan1 = DateStamp(d.year(), 1, 1).dayOfWeek();
        // jan1 is 1 for a Sunday. 1 January 2024 was a Monday, so jan1 is 2: Saturday, day 6,
        // gives (6 + 2 - 2) / 7 + 1 = 1, and Sunday, day 7, gives 2.
        return (d.dayOfYear() + jan1 - 2) / 7 + 1;
    }
    if (part == u"weekday")
        return d.dayOfWeek();
    if (part == u"hour")
        return d.hour();
    if (part == u"minute")
        return d.minute();
    if (part == u"second")
        return d.second();
    if (part == u"millisecond")
        return d.msec();
    return std::nullopt;
}

void qvDatePart(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    DateStamp d;
    if (readDate(argv[1], d) != DateRead::Date) {
        resultError(ctx, dateConversionError());
        return;
    }
    const auto value = datePart(partOf(argv[0]), d);
    if (!value) {
        resultError(ctx, QStringLiteral("Unknown date part '%1'.").arg(partOf(argv[0])));
        return;
    }
    sqlite3_result_int(ctx, *value);
}

void qvDateName(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // The order matters: entries are picked by month() - 1 and by dayOfWeek() - 1, where Sunday is
    // 1. The names stay English whatever the locale.
    static const char* const months[] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
    static const char* const days[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    if (isNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    DateStamp d;
    if (readDate(argv[1], d) != DateRead::Date) {
        resultError(ctx, dateConversionError());
        return;
    }
    const QString part = partOf(argv[0]);
    if (part == u"month") {
        resultText(ctx, QLatin1StringView(months[d.month() - 1]));
        return;
    }
    if (part == u"weekday") {
        resultText(ctx, QLatin1StringView(days[d.dayOfWeek() - 1]));
        return;
    }
    // The other parts come back as digits in a text: the quarter of a date in May is '2'.
    const auto value = datePart(part, d);
    if (!value) {
        resultError(ctx, QStringLiteral("Unknown date part '%1'.").arg(part));
        return;
    }
    resultText(ctx, QString::number(*value));
}

void qvIsDate(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    DateStamp d;
    // The type is tested first, so a number gives 0 even where readDate() could turn it into a
    // date. NULL gives 0 as well, not NULL.
    sqlite3_result_int(ctx, sqlite3_value_type(argv[0]) == SQLITE_TEXT && readDate(argv[0], d) == DateRead::Date ? 1 : 0);
}

// CAST/CONVERT to a date type: kind 0 DATETIME, 1 SMALLDATETIME (whole minutes), 2 DATE (no time),
// 3 TIME (on day zero).
void qvToDate(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    // The style is used for the order in which a text names day and month; a NULL style counts as
    // 0.
    const int style = isNull(argv[1]) ? 0 : sqlite3_value_int(argv[1]);
    const int kind = sqlite3_value_int(argv[2]);
    DateStamp d;
    if (readDate(argv[0], d, DateStamp::orderOfStyle(style)) != DateRead::Date) {
        resultError(ctx, dateConversionError());
        return;
    }
    std::optional<DateStamp> r = d;
    if (kind == 1) {
        // Drops seconds and milliseconds, then adds a minute from second 30 on: 23:59:30 becomes
        // 00:00 of the next day. That addition is the one step here that can leave r empty, hence
        // the check below.
        r = DateStamp(d.year(), d.month(), d.day(), d.hour(), d.minute());
        if (d.second() >= 30)
            r = r->addMsecs(60000);
    } else if (kind == 2) {
        r = DateStamp(d.year(), d.month(), d.day());
    } else if (kind == 3) {
        r = DateStamp(1899, 12, 30, d.hour(), d.minute(), d.second(), d.msec());
    }
    if (!r) {
        overflow(ctx);
        return;
    }
    resultText(ctx, r->toStored());
}

QString fitText(QString text, int length, bool padded)
{
    // A negative length means no limit and no padding. With length 5, 'abcdefg' becomes 'abcde',
    // and a padded 'abc' gains two spaces.
    if (length >= 0 && text.size() > length)
        text.truncate(length);
    if (padded && length >= 0 && text.size() < length)
        text = text.leftJustified(length, u' ');
    return text;
}

// CONVERT(VARCHAR(n), date, style); a value that is no date is written as CAST would write it.
void qvDateToStr(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    const int style = isNull(argv[1]) ? 0 : sqlite3_value_int(argv[1]);
    const int length = sqlite3_value_int(argv[2]);
    const bool padded = sqlite3_value_int(argv[3]) != 0;
    DateStamp d;
    // A number is not tried as a date here, so converting 5 gives the text '5' and not a day. The
    // style is not looked at for such values.
    const bool isDate = sqlite3_value_type(argv[0]) == SQLITE_TEXT ? readDate(argv[0], d) == DateRead::Date : false;
    if (!isDate) {
        resultText(ctx, fitText(textOf(argv[0]), length, padded));
        return;
    }
    const auto text = d.format(style);
    if (!text) {
        resultError(ctx, QStringLiteral("%1 is not a valid style number when converting from datetime to a character string.").arg(style));
        return;
    }
    resultText(ctx, fitText(*text, length, padded));
}

} // namespace

// Checks the shape 'YYYY-MM-DD HH:MM:SS', with a dot allowed after it, but not the ranges:
// '2024-99-99 00:00:00' passes, so the reader must test the date itself. The length test comes
// first so that the fixed positions lie inside the text; t[19] is looked at when n is above 19.
bool hasStoredDateForm(const char* t, int n)
{
    if (!t || n < 19)
        return false;
    auto digit = [&](int i) { return t[i] >= '0' && t[i] <= '9'; };
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18})
        if (!digit(i))
            return false;
    return t[4] == '-' && t[7] == '-' && t[10] == ' ' && t[13] == ':' && t[16] == ':' && (n == 19 || t[19] == '.');
}

bool hasStoredDateForm(sqlite3_value* v)
{
    // Asking for the text of a number would make SQLite convert the value, so the type is tested
    // first.
    if (sqlite3_value_type(v) != SQLITE_TEXT)
        return false;
    return hasStoredDateForm(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

// `out` is written when the answer is Date and left alone otherwise, so callers must test the
// answer before using it. `order` has no effect on numbers or on the 19-character stored form.
DateRead readDate(sqlite3_value* v, DateStamp& out, DateStamp::Order order)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return DateRead::Null;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: {
        const auto d = DateStamp::fromNumber(sqlite3_value_double(v));
        if (!d)
            return DateRead::Invalid;
        out = *d;
        return DateRead::Date;
    }
    case SQLITE_TEXT: {
        const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
        const int n = sqlite3_value_bytes(v);
        // The stored form is by far the most common: read it without building a QString.
        if (n == 19 && hasStoredDateForm(t, n)) {
            // Needs no checks of its own: hasStoredDateForm() has found a digit at each place read
            // here. In '2024-03-05 10:00:00', num(5, 2) gives 3.
            auto num = [&](int i, int len) {
                int r = 0;
                for (int k = 0; k < len; ++k)
                    r = r * 10 + (t[i + k] - '0');
                return r;
            };
            DateStamp d(num(0, 4), num(5, 2), num(8, 2), num(11, 2), num(14, 2), num(17, 2));
            // The shape says nothing about the calendar: '2024-02-30 00:00:00' gets this far and
            // is refused here, without a second try by parse().
            if (!d.isValid())
                return DateRead::Invalid;
            out = d;
            return DateRead::Date;
        }
        const QString text = QString::fromUtf8(t, n);
        if (text.trimmed().isEmpty()) {
            out = DateStamp(1900, 1, 1);
            return DateRead::Date;
        }
        const auto d = DateStamp::parse(text, order);
        if (!d)
            return DateRead::Invalid;
        out = *d;
        return DateRead::Date;
    }
    default:
        return DateRead::Invalid;
    }
}

QString dateConversionError()
{
    return QStringLiteral("Conversion failed when converting date and/or time from character string.");
}

void registerDateFunctions(sqlite3* db, int& rc)
{
    // The deterministic flag lets SQLite reuse an answer for the same arguments, so a function
    // that reads the clock must not be registered with these flags.
    constexpr int pure = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    auto add = [&](const char* name, int argc, void (*fn)(sqlite3_context*, int, sqlite3_value**)) {
        // After a failure the remaining calls do nothing and rc keeps the first error; an rc that
        // comes in as an error registers nothing.
        if (rc == SQLITE_OK)
            rc = sqlite3_create_function_v2(db, name, argc, pure, nullptr, fn, nullptr, nullptr, nullptr);
    };
    // SQLite refuses a call with another number of arguments than given here, which is why the
    // functions index argv without looking at the count.
    add("qv_dateadd", 3, qvDateAdd);
    add("qv_datediff", 3, qvDateDiff);
    add("qv_datepart", 2, qvDatePart);
    add("qv_datename", 2, qvDateName);
    add("qv_isdate", 1, qvIsDate);
    add("qv_todate", 3, qvToDate);
    add("qv_datetostr", 4, qvDateToStr);
}

} // namespace qv::sql::detail
