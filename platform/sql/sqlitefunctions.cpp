// Registration of the qv_* functions, and the ones that are neither about dates nor texts: '+' and
// '-' decided at run time, LIKE, the clock, NEWID, and the numeric functions.
#include "sqlitefunctions.h"

#include "likematcher.h"
#include "statementclock.h"
#include "sqlitefunctionsupport.h"
#include "sqlnumber.h"

#include <QUuid>

#include <cmath>
#include <memory>

namespace qv::sql {

namespace detail {
namespace {

// Defines the SQLite callbacks for run-time arithmetic, pattern matching, clock reading and
// numeric work, and binds them to a connection under their SQL names. registerFunctions() adds
// them one by one, goes on to the date and text functions, and stops at the first error code. When
// a statement calls one, SQLite passes the arguments in argv and the callback answers by setting a
// value, NULL or an error on ctx. What must outlive a call is held by SQLite: the prepared LIKE
// pattern as auxiliary data, the clock as user data.
bool readNumberText(const QString& text, double& out)
{
    if (!readsAsNumber(text))
        return false;
    out = text.trimmed().toDouble();
    return true;
}

QString conversionError(const QString& text, const char* type)
{
    // Both values go into one arg() call, which replaces in a single pass: a '%2' inside the
    // user's text stays as it is.
    return QStringLiteral("Conversion failed when converting the varchar value '%1' to data type %2.")
        .arg(text, QLatin1StringView(type));
}

// A number argument, or a text that reads as one (whole numbers stay whole).
struct Number {
    // A successful read fills d for whole numbers too; i is filled only from an integer or a text
    // that fits 64 bits.
    bool integral = false;
    sqlite3_int64 i = 0;
    double d = 0;
};

// Gives false for NULL and blobs, and for a text that does not read as a number.
bool readNumber(sqlite3_value* v, Number& out)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        out.integral = true;
        out.i = sqlite3_value_int64(v);
        out.d = double(out.i);
        return true;
    case SQLITE_FLOAT:
        out.d = sqlite3_value_double(v);
        return true;
    case SQLITE_TEXT: {
        const QString text = textOf(v);
        if (!readNumberText(text, out.d))
            return false;
        bool ok = false;
        // '12' also fills i, so that it adds exactly. '1.5', or a whole number too long for 64
        // bits, fails here and is kept as a double only.
        const qlonglong whole = text.trimmed().toLongLong(&ok);
        if (ok) {
            out.integral = true;
            out.i = whole;
        }
        return true;
    }
    default:
        return false;
    }
}

// Two whole numbers are computed in 64 bits, since a double is exact only up to 2^53. If that
// overflows, the doubles are used instead: 9223372036854775807 + 1 gives about 9.22e18 as a real,
// not an error.
void numericResult(sqlite3_context* ctx, const Number& a, const Number& b, bool subtract)
{
    if (a.integral && b.integral) {
        sqlite3_int64 r;
        const bool overflow = subtract ? __builtin_sub_overflow(a.i, b.i, &r) : __builtin_add_overflow(a.i, b.i, &r);
        if (!overflow) {
            sqlite3_result_int64(ctx, r);
            return;
        }
    }
    sqlite3_result_double(ctx, subtract ? a.d - b.d : a.d + b.d);
}

// A stored date moved by a number of days (fractions are parts of a day).
void dateByDays(sqlite3_context* ctx, sqlite3_value* date, double days)
{
    DateStamp d;
    if (readDate(date, d) != DateRead::Date) {
        resultError(ctx, dateConversionError());
        return;
    }
    // The date moves in whole milliseconds, so the product is rounded to the nearest one: 1.5 days
    // is one and a half times kMsecsPerDay. The result is empty when the move cannot be made,
    // which becomes the overflow error below.
    const auto moved = d.addMsecs(qint64(std::llround(days * double(kMsecsPerDay))));
    if (!moved) {
        resultError(ctx, QStringLiteral("Adding a value to a 'datetime' column caused an overflow."));
        return;
    }
    resultText(ctx, moved->toStored());
}

// Decides by the run-time types of the operands, and the order of the tests matters: a stored date
// is itself a text, so the date tests must come before the one that demands a numeric text. NULL
// on either side gives NULL.
void plusOrMinus(sqlite3_context* ctx, sqlite3_value** argv, bool subtract)
{
    sqlite3_value* a = argv[0];
    sqlite3_value* b = argv[1];
    if (isNull(a) || isNull(b)) {
        sqlite3_result_null(ctx);
        return;
    }
    const int ta = sqlite3_value_type(a);
    const int tb = sqlite3_value_type(b);
    Number an, bn;
    if (isNumber(a) && isNumber(b)) {
        readNumber(a, an);
        readNumber(b, bn);
        numericResult(ctx, an, bn, subtract);
        return;
    }
    // Two texts are joined before anything tries to read them as numbers: '1' + '2' gives '12'.
    // With '-' the same pair falls through to the numeric reading and gives -1.
    if (!subtract && ta == SQLITE_TEXT && tb == SQLITE_TEXT) {
        resultText(ctx, textOf(a) + textOf(b));
        return;
    }
    if (!subtract && ta == SQLITE_BLOB && tb == SQLITE_BLOB) {
        QByteArray joined(static_cast<const char*>(sqlite3_value_blob(a)), sqlite3_value_bytes(a));
        joined.append(static_cast<const char*>(sqlite3_value_blob(b)), sqlite3_value_bytes(b));
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because joined is
        // destroyed on return.
        sqlite3_result_blob(ctx, joined.constData(), int(joined.size()), SQLITE_TRANSIENT);
        return;
    }
    // A stored date and a number of days.
    if (hasStoredDateForm(a) && isNumber(b)) {
        dateByDays(ctx, a, subtract ? -sqlite3_value_double(b) : sqlite3_value_double(b));
        return;
    }
    // Only '+' accepts the number first; a number minus a date is not treated as date arithmetic.
    if (!subtract && isNumber(a) && hasStoredDateForm(b)) {
        dateByDays(ctx, b, sqlite3_value_double(a));
        return;
    }
    if (subtract && hasStoredDateForm(a) && hasStoredDateForm(b)) {
        // The dialect answers the difference as a date counted from 1900-01-01.
        DateStamp x, y;
        readDate(a, x);
        readDate(b, y);
        // Two dates one day apart give 1900-01-02 00:00:00; a later second operand gives a date
        // before 1900.
        const auto r = DateStamp(1900, 1, 1).addMsecs(x.totalMsecs() - y.totalMsecs());
        if (!r) {
            resultError(ctx, QStringLiteral("Adding a value to a 'datetime' column caused an overflow."));
            return;
        }
        resultText(ctx, r->toStored());
        return;
    }
    // A text and a number: the text must read as a number.
    for (sqlite3_value* v : {a, b}) {
        if (sqlite3_value_type(v) == SQLITE_TEXT && !readNumber(v, an)) {
            resultError(ctx, conversionError(textOf(v), "int"));
            return;
        }
    }
    if (readNumber(a, an) && readNumber(b, bn)) {
        numericResult(ctx, an, bn, subtract);
        return;
    }
    resultError(ctx, QStringLiteral("Operand types are not compatible with operator '%1'.").arg(subtract ? u'-' : u'+'));
}

void qvPlus(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    plusOrMinus(ctx, argv, false);
}

void qvMinus(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    plusOrMinus(ctx, argv, true);
}

// Returns the second argument when the first has the stored date form, otherwise the third, so a
// comparison can pick its right-hand side for each row.
void qvDateCmp(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_result_value(ctx, hasStoredDateForm(argv[0]) ? argv[1] : argv[2]);
}

// Belongs to SQLite once passed to sqlite3_set_auxdata(), which frees it through the deleter given
// there.
struct CachedPattern {
    QString pattern;
    QChar escape;
    LikeMatcher matcher;
};

// A comparison past the statement's time-out is stopped and fails the statement as interrupted.
void answerLike(sqlite3_context* ctx, const LikeMatcher& matcher, const QString& value)
{
    // The matcher polls this callback while it works, and an empty result means it gave up, not
    // that the value failed to match.
    const auto matched = matcher.matches(value, [] { return StatementClock::expired(); });
    if (!matched) {
        sqlite3_result_error(ctx, "interrupted", -1);
        // The code must be set after the message, because sqlite3_result_error() resets it to
        // SQLITE_ERROR.
        sqlite3_result_error_code(ctx, SQLITE_INTERRUPT);
        return;
    }
    sqlite3_result_int(ctx, *matched ? 1 : 0);
}

void qvLike(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (isNull(argv[0]) || isNull(argv[1]) || (argc > 2 && isNull(argv[2]))) {
        sqlite3_result_null(ctx);
        return;
    }
    // Stays the null character in the two-argument form, which stands for no escape.
    QChar escape;
    if (argc > 2) {
        const QString e = textOf(argv[2]);
        // The size counts UTF-16 units, so an empty text is refused, and so is a character that
        // needs a surrogate pair.
        if (e.size() != 1) {
            resultError(ctx, QStringLiteral("The escape character of LIKE must be one character."));
            return;
        }
        escape = e.at(0);
    }
    auto* cached = static_cast<CachedPattern*>(sqlite3_get_auxdata(ctx, 1));
    // SQLite keeps the data of slot 1 only while the pattern argument is constant in the
    // statement. It knows nothing of the escape argument, which may differ from row to row, so
    // that is compared here.
    if (!cached || cached->escape != escape) {
        const QString pattern = textOf(argv[1]);
        cached = new CachedPattern{pattern, escape, LikeMatcher(pattern, escape)};
        sqlite3_set_auxdata(ctx, 1, cached, [](void* p) { delete static_cast<CachedPattern*>(p); });
        // SQLite may drop the cache at once; it then owns and has freed it, so ask again.
        cached = static_cast<CachedPattern*>(sqlite3_get_auxdata(ctx, 1));
        if (!cached) {
            // Without a cache entry the matcher is built for this one call and dropped afterwards.
            answerLike(ctx, LikeMatcher(pattern, escape), textOf(argv[0]));
            return;
        }
    }
    answerLike(ctx, cached->matcher, textOf(argv[0]));
}

struct Clock {
    // Called without a test for empty, so registerFunctions() must always put a callable here.
    std::function<QDateTime()> now;
};

// Drops the milliseconds: 10:15:30.900 becomes 10:15:30.
DateStamp stampOf(const QDateTime& t)
{
    const QDate d = t.date();
    const QTime tm = t.time();
    return DateStamp(d.year(), d.month(), d.day(), tm.hour(), tm.minute(), tm.second());
}

void qvGetDate(sqlite3_context* ctx, int, sqlite3_value**)
{
    const auto* clock = static_cast<const Clock*>(sqlite3_user_data(ctx));
    resultText(ctx, stampOf(clock->now()).toStored());
}

void qvGetUtcDate(sqlite3_context* ctx, int, sqlite3_value**)
{
    const auto* clock = static_cast<const Clock*>(sqlite3_user_data(ctx));
    resultText(ctx, stampOf(clock->now().toUTC()).toStored());
}

void qvNewId(sqlite3_context* ctx, int, sqlite3_value**)
{
    // Gives 36 characters, upper-case hex digits with hyphens, as a text and not a blob.
    resultText(ctx, QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
}

void resultNumber(sqlite3_context* ctx, double v, bool integral)
{
    // The limit lies below 2^63 (about 9.22e18), so the cast cannot leave the 64-bit range. A NaN
    // fails the comparison and takes the double branch.
    if (integral && std::fabs(v) < 9.0e18)
        sqlite3_result_int64(ctx, sqlite3_int64(v));
    else
        sqlite3_result_double(ctx, v);
}

// ROUND(x, n [, f]): half away from zero; f other than 0 cuts instead of rounding.
void qvRound(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (isNull(argv[0]) || isNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    const int digits = sqlite3_value_int(argv[1]);
    const bool cut = argc > 2 && !isNull(argv[2]) && sqlite3_value_int(argv[2]) != 0;
    const bool integral = sqlite3_value_type(argv[0]) == SQLITE_INTEGER;
    // A whole number has no decimals to round, and returning it directly avoids the loss a large
    // one would suffer as a double.
    if (integral && digits >= 0) {
        sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
        return;
    }
    const double x = sqlite3_value_double(argv[0]);
    const double scale = std::pow(10.0, digits);
    // Remove the binary noise of the scaled value (2.675 * 100 = 267.49999...) before rounding.
    const double scaled = QString::number(x * scale, 'g', 15).toDouble();
    // Negative digits round to the left of the point: 1250 with -2 is scaled to 12.5, rounded to
    // 13 and divided by 0.01, giving 1300; with the cut flag it gives 1200.
    const double r = (cut ? std::trunc(scaled) : std::round(scaled)) / scale;
    resultNumber(ctx, r, integral);
}

void qvFloorCeiling(sqlite3_context* ctx, sqlite3_value* v, bool ceiling)
{
    if (isNull(v)) {
        sqlite3_result_null(ctx);
        return;
    }
    if (sqlite3_value_type(v) == SQLITE_INTEGER) {
        sqlite3_result_int64(ctx, sqlite3_value_int64(v));
        return;
    }
    const double x = sqlite3_value_double(v);
    // A real argument also yields an integer where it fits: -1.5 gives -2 for floor and -1 for
    // ceiling.
    resultNumber(ctx, ceiling ? std::ceil(x) : std::floor(x), true);
}

void qvFloor(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    qvFloorCeiling(ctx, argv[0], false);
}

void qvCeiling(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    qvFloorCeiling(ctx, argv[0], true);
}

void qvSign(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    const double x = sqlite3_value_double(argv[0]);
    sqlite3_result_int(ctx, x > 0 ? 1 : x < 0 ? -1 : 0);
}

void qvPower(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]) || isNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    const double r = std::pow(sqlite3_value_double(argv[0]), sqlite3_value_double(argv[1]));
    // Catches both an infinite result, such as 0 to the power -1, and a NaN, such as -8 to the
    // power 0.5.
    if (!std::isfinite(r)) {
        resultError(ctx, QStringLiteral("An invalid floating point operation occurred."));
        return;
    }
    // The type follows the base: 2 to the power 10 gives the integer 1024, 2.0 to the power 3 the
    // real 8.0. A fractional result stays real, as 2 to the power -1 gives 0.5.
    resultNumber(ctx, r, sqlite3_value_type(argv[0]) == SQLITE_INTEGER && r == std::floor(r));
}

void qvSqrt(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    const double x = sqlite3_value_double(argv[0]);
    // The test comes before the root, which would be NaN for a negative number. Zero passes, and
    // the answer is a real even for 9.
    if (x < 0) {
        resultError(ctx, QStringLiteral("An invalid floating point operation occurred."));
        return;
    }
    sqlite3_result_double(ctx, std::sqrt(x));
}

// Any number other than zero counts as 1, so 0.5 gives 1. A text is tried as TRUE or FALSE in any
// case, then as a number, and is otherwise an error.
void qvToBit(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_value* v = argv[0];
    if (isNull(v)) {
        sqlite3_result_null(ctx);
        return;
    }
    if (isNumber(v)) {
        sqlite3_result_int(ctx, sqlite3_value_double(v) != 0 ? 1 : 0);
        return;
    }
    const QString text = textOf(v).trimmed();
    double n = 0;
    if (text.compare(u"TRUE", Qt::CaseInsensitive) == 0)
        sqlite3_result_int(ctx, 1);
    else if (text.compare(u"FALSE", Qt::CaseInsensitive) == 0)
        sqlite3_result_int(ctx, 0);
    else if (readNumberText(text, n))
        sqlite3_result_int(ctx, n != 0 ? 1 : 0);
    else
        resultError(ctx, conversionError(text, "bit"));
}

} // namespace
} // namespace detail

Result<void> registerFunctions(sqlite3* db, const FunctionOptions& options)
{
    using namespace detail;
    if (!db)
        return Error{QStringLiteral("No database connection to register the SQL functions on")};
    // SQLITE_DETERMINISTIC lets SQLite reuse a result for equal arguments, so only functions that
    // depend on nothing else may have it. The clock and NEWID functions go without it.
    constexpr int pure = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    constexpr int volatileFn = SQLITE_UTF8 | SQLITE_INNOCUOUS;
    int rc = SQLITE_OK;
    // Once rc holds an error, later calls do nothing, so the first failure is the one reported at
    // the end.
    auto add = [&](const char* name, int argc, int flags, void (*fn)(sqlite3_context*, int, sqlite3_value**)) {
        if (rc == SQLITE_OK)
            rc = sqlite3_create_function_v2(db, name, argc, flags, nullptr, fn, nullptr, nullptr, nullptr);
    };
    add("qv_plus", 2, pure, qvPlus);
    add("qv_minus", 2, pure, qvMinus);
    add("qv_datecmp", 3, pure, qvDateCmp);
    add("qv_like", 2, pure, qvLike);
    // SQLite picks a function by name and argument count, so an optional argument needs a second
    // registration; the callback tells them apart by argc.
    add("qv_like", 3, pure, qvLike);
    add("qv_newid", 0, volatileFn, qvNewId);
    add("qv_round", 2, pure, qvRound);
    add("qv_round", 3, pure, qvRound);
    add("qv_floor", 1, pure, qvFloor);
    add("qv_ceiling", 1, pure, qvCeiling);
    add("qv_sign", 1, pure, qvSign);
    add("qv_power", 2, pure, qvPower);
    add("qv_sqrt", 1, pure, qvSqrt);
    add("qv_tobit", 1, pure, qvToBit);
    // These need user data and a destructor, which add() does not pass.
    struct ClockFunction {
        const char* name;
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
    };
    for (const ClockFunction& f : {ClockFunction{"qv_getdate", qvGetDate}, ClockFunction{"qv_getutcdate", qvGetUtcDate}}) {
        if (rc != SQLITE_OK)
            break;
        // Each function gets a Clock of its own, because SQLite runs the destructor once for each
        // registration and a shared one would be freed twice.
        auto* clock = new Clock{options.clock ? options.clock : [] { return QDateTime::currentDateTime(); }};
        // SQLite owns the clock from here on and frees it with the connection (also on failure).
        rc = sqlite3_create_function_v2(db, f.name, 0, volatileFn, clock, f.fn, nullptr, nullptr,
                                        [](void* p) { delete static_cast<Clock*>(p); });
    }
    if (rc == SQLITE_OK)
        registerDateFunctions(db, rc);
    if (rc == SQLITE_OK)
        registerTextFunctions(db, rc);
    // The message is read before any other call on db can replace it.
    if (rc != SQLITE_OK)
        return Error{QStringLiteral("Could not register the SQL functions: %1").arg(QString::fromUtf8(sqlite3_errmsg(db)))};
    return {};
}

} // namespace qv::sql
