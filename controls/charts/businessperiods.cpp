// Period arithmetic goes through calendar dates, never through the day number's fraction: days
// before day zero count backwards with a forward fraction, so adding whole days to the number would
// move their time of day.
#include "businessperiods.h"

#include "charttexts.h"
#include "clsfields.h"
#include "clsrecordset.h"
#include "datevalue.h"

#include <limits>

namespace qv::charts {

namespace {

// A day number taken apart, so that date arithmetic can work on the calendar day and put the time
// of day back unchanged.
struct DayParts {
    QDate date;
    QTime time;
};

// Refuses a number outside the valid days with Overflow, so the callers below work on a real date
// and needn't test it again.
Result<DayParts> split(double day)
{
    if (!qv::dates::isValidDay(day))
        return ErrorInfo::make(err::Overflow);
    return DayParts{qv::dates::toDate(day), qv::dates::toTime(day)};
}

Result<double> join(const QDate& date, const QTime& time)
{
    // A date past the calendar's end is invalid, and an invalid date would read as day zero.
    if (!date.isValid())
        return ErrorInfo::make(err::Overflow);
    return qv::dates::fromDateTime(date, time);
}

// Days back to the Sunday on or before date.
int daysSinceSunday(const QDate& date)
{
    // Sunday gives 7 % 7 = 0, Monday 1 and Saturday 6, so subtracting the result from a date never
    // leaves its Sunday-to-Saturday week.
    return date.dayOfWeek() % 7; // Qt counts Monday 1 .. Sunday 7
}

// Quarters count from 0, by whole-number division: March gives (3 - 1) / 3 = 0, April 1 and
// December 3. periodBase and periodCount rely on the zero start.
int quarterOf(const QDate& date)
{
    return (date.month() - 1) / 3;
}

bool present(const Variant& v)
{
    return !v.isMissing();
}

// Only these types take addTo's whole-number path; a number held as text or as a double is added
// as a double.
bool isWhole(const Variant& v)
{
    switch (v.type()) {
    case VarType::Boolean:
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long:
        return true;
    default:
        return false;
    }
}

// held + added as adding numbers gives it: whole numbers stay whole while they fit, anything else is
// a double. A cell without a value takes the added value.
Result<Variant> addTo(const Variant& held, const Variant& added)
{
    // The added value is stored as it stands, type included, so the first amount to reach an empty
    // cell isn't turned into a double.
    if (!present(held))
        return added;
    if (isWhole(held) && isWhole(added)) {
        // Summed in 64 bits, as two 32-bit values can pass the 32-bit range: 2147483647 + 1 fails
        // the test below and goes on to the double sum instead of wrapping.
        const qint64 sum = qint64(held.toLong().valueOr(0)) + added.toLong().valueOr(0);
        if (sum >= std::numeric_limits<qint32>::min() && sum <= std::numeric_limits<qint32>::max())
            return Variant::fromLong(qint32(sum));
    }
    const auto a = held.toDouble();
    if (!a)
        return a.error();
    const auto b = added.toDouble();
    if (!b)
        return b.error();
    return Variant::fromDouble(a.value() + b.value());
}

// The product is a double even for two whole numbers, so a converted amount makes the running sum
// in addTo a double too.
Result<Variant> times(const Variant& value, const Variant& factor)
{
    const auto a = value.toDouble();
    if (!a)
        return a.error();
    const auto b = factor.toDouble();
    if (!b)
        return b.error();
    return Variant::fromDouble(a.value() * b.value());
}

// The input columns, each looked up when first needed: a missing one is reported by the data source
// once, at the point where the fill needs it.
class Columns {
public:
    // Holds a reference only: the recordset must outlive this object, and its columns must stay in
    // place while the pointers found here are in use.
    explicit Columns(qv::datasource::ClsRecordset& rs) : m_rs(rs) {}

    Result<qv::datasource::ClsFields*> operator()(const QString& name)
    {
        auto it = m_found.constFind(name);
        if (it != m_found.constEnd())
            return it.value();
        qv::datasource::ClsFields* f = m_rs.Item(name);
        if (!f)
            return ErrorInfo::make(91, QStringLiteral("Object variable or With block variable not set (%1)").arg(name));
        // Reached only by columns that exist. A failed lookup isn't remembered, so a second
        // request would ask the recordset again; the fill avoids that by stopping at the first
        // failure.
        m_found.insert(name, f);
        return f;
    }

private:
    qv::datasource::ClsRecordset& m_rs;
    QHash<QString, qv::datasource::ClsFields*> m_found;
};

} // namespace

std::optional<PeriodKind> periodKindAt(int listIndex)
{
    // The cast below takes the list position as the enum value, so the order of the list and of
    // PeriodKind must agree, and this limit must grow with a new kind. A position of -1, no
    // selection, ends here.
    if (listIndex < 0 || listIndex > 4)
        return std::nullopt;
    return PeriodKind(listIndex);
}

std::optional<DateBasis> dateBasisAt(int listIndex)
{
    // The same bond between list order and enum values holds for DateBasis.
    if (listIndex < 0 || listIndex > 1)
        return std::nullopt;
    return DateBasis(listIndex);
}

QString dateColumn(DateBasis basis)
{
    return basis == DateBasis::ByCreateDate ? QStringLiteral("CreateTime") : QStringLiteral("CloseTime");
}

Result<double> periodBase(double day, PeriodKind kind)
{
    // Split even for Day, which needs no parts, so that an invalid day number fails for every kind
    // alike.
    const auto parts = split(day);
    if (!parts)
        return parts.error();
    const QDate d = parts.value().date;
    switch (kind) {
    case PeriodKind::Day:
        return day;
    case PeriodKind::Week:
        // Wednesday 2024-05-15 at 09:00 goes back 3 days to Sunday 2024-05-12, still at 09:00.
        return join(d.addDays(-daysSinceSunday(d)), parts.value().time);
    case PeriodKind::Month:
        return join(QDate(d.year(), d.month(), 1), QTime(0, 0));
    case PeriodKind::Quarter:
        // The first month of the quarter: August has quarterOf 2, and 3 * 2 + 1 = 7 gives 1 July.
        return join(QDate(d.year(), 3 * quarterOf(d) + 1, 1), QTime(0, 0));
    case PeriodKind::Year:
        return join(QDate(d.year(), 1, 1), QTime(0, 0));
    }
    return day;
}

Result<double> periodDate(double base, qint64 k, PeriodKind kind)
{
    const auto parts = split(base);
    if (!parts)
        return parts.error();
    const QDate d = parts.value().date;
    const QTime t = parts.value().time;
    // Beyond ten thousand years every period lies past the calendar's end.
    if (k < 0 || k > 4'000'000)
        return ErrorInfo::make(err::Overflow);
    // The bound just tested makes this narrowing exact and keeps 3 * n, at most 12,000,000, within
    // int.
    const int n = int(k);
    switch (kind) {
    case PeriodKind::Day:
        return join(d.addDays(n), t);
    case PeriodKind::Week:
        return join(d.addDays(7 * qint64(n)), t);
    case PeriodKind::Month:
        // QDate cuts a day that the target month lacks to that month's last day. The base must
        // therefore be the first of a month, as periodBase gives it; 1 November 2023 with k = 3
        // becomes 1 February 2024.
        return join(d.addMonths(n), t);
    case PeriodKind::Quarter:
        return join(d.addMonths(3 * n), t);
    case PeriodKind::Year:
        return join(d.addYears(n), t);
    }
    return base;
}

// Expects earliest not to lie after latest; in the reverse order the result could be 0 or
// negative. findPeriodRange passes them in order.
qint64 periodCount(double earliest, double latest, PeriodKind kind)
{
    const QDate a = qv::dates::toDate(earliest);
    const QDate b = qv::dates::toDate(latest);
    if (!a.isValid() || !b.isValid())
        return 1;
    switch (kind) {
    case PeriodKind::Day:
        // Calendar days are counted, not elapsed hours: 1 March 23:00 to 2 March 01:00 makes 2
        // periods.
        return a.daysTo(b) + 1;
    case PeriodKind::Week:
        // Both ends move to their Sunday first, which makes the division by 7 exact. Saturday
        // 2024-05-04 and Sunday 2024-05-05 are one day apart but have the Sundays 28 April and 5
        // May, so 7 / 7 + 1 = 2 weeks.
        return a.addDays(-daysSinceSunday(a)).daysTo(b.addDays(-daysSinceSunday(b))) / 7 + 1;
    case PeriodKind::Month:
        // November 2023 to February 2024 gives 12 * 1 + (2 - 11) + 1 = 4; the negative month
        // difference is made up by the year term.
        return 12 * qint64(b.year() - a.year()) + (b.month() - a.month()) + 1;
    case PeriodKind::Quarter:
        // October 2023 to January 2024 gives 4 * 1 + (0 - 3) + 1 = 2.
        return 4 * qint64(b.year() - a.year()) + (quarterOf(b) - quarterOf(a)) + 1;
    case PeriodKind::Year:
        return qint64(b.year() - a.year()) + 1;
    }
    return 1;
}

bool inPeriod(double day, double periodStart, PeriodKind kind)
{
    const QDate d = qv::dates::toDate(day);
    const QDate p = qv::dates::toDate(periodStart);
    if (!d.isValid() || !p.isValid())
        return false;
    switch (kind) {
    case PeriodKind::Day:
        return d == p;
    case PeriodKind::Week:
        // Only the row's date is moved to its Sunday, so periodStart must already be one.
        // periodBase sees to that, and periodDate keeps it by moving in steps of 7 days.
        return d.addDays(-daysSinceSunday(d)) == p;
    case PeriodKind::Month:
        // The year is compared as well, or May of one year would collect the rows of May in every
        // other year.
        return d.year() == p.year() && d.month() == p.month();
    case PeriodKind::Quarter:
        return d.year() == p.year() && quarterOf(d) == quarterOf(p);
    case PeriodKind::Year:
        return d.year() == p.year();
    }
    return false;
}

Variant periodTitle(PeriodKind kind, double date, std::optional<double> previous)
{
    const QDate d = qv::dates::toDate(date);
    // Left invalid when there is no previous row; the tests below check previous first and so
    // never read it then.
    const QDate before = previous ? qv::dates::toDate(*previous) : QDate();
    const auto text = [date](int number) { return Variant::fromString(formatChartDate(date, number)); };
    switch (kind) {
    case PeriodKind::Day:
        // A bare day number would not tell the month, so the first row and each first of a month
        // carry a formatted date instead.
        if (!previous || d.day() == 1)
            return text(140);
        return Variant::fromLong(d.day());
    case PeriodKind::Week:
        // Comparing months is enough, as weeks that follow each other can't share a month across
        // two years. Rows of 28 April, 5 May and 12 May 2024 use formats 141, 141 and 148.
        return !previous || before.month() != d.month() ? text(141) : text(148);
    case PeriodKind::Month:
        // Here the year decides: a display of November, December, January and February uses
        // formats 142, 145, 142 and 145.
        return !previous || before.year() != d.year() ? text(142) : text(145);
    case PeriodKind::Quarter:
        return Variant::fromString(chartText(146).trimmed() + formatChartDate(date, 143));
    case PeriodKind::Year:
        return text(144);
    }
    return {};
}

Result<PeriodRange> findPeriodRange(qv::datasource::ClsRecordset& rows, const QString& column, PeriodKind kind)
{
    const qint32 n = rows.Rows();
    // Without rows the column is never read, so a data source not yet given its columns is no error.
    qv::datasource::ClsFields* dates = n > 0 ? rows.Item(column) : nullptr;
    if (n > 0 && !dates)
        return ErrorInfo::make(91, QStringLiteral("Object variable or With block variable not set (%1)").arg(column));
    // A separate flag, because 0 is itself a date and can't stand for "nothing found yet".
    bool found = false;
    double earliest = 0;
    double latest = 0;
    for (qint32 r = 1; r <= n; ++r) {
        const Variant v = dates->GetValue(r);
        if (!present(v))
            continue;
        // One unreadable date fails the whole range; it isn't skipped as an absent one is.
        const auto day = v.toDate();
        if (!day)
            return day.error();
        if (!found) {
            found = true;
            // The first date sets both ends. Comparing it with the initial zeroes instead would
            // stretch the range to day zero.
            earliest = latest = day.value();
            continue;
        }
        if (latest < day.value())
            latest = day.value();
        if (earliest > day.value())
            earliest = day.value();
    }
    // When no row is dated both ends are still 0, and periodCount gives 1, so the display has one
    // period even then.
    return PeriodRange{earliest, periodCount(earliest, latest, kind)};
}

const QStringList& periodTableColumns()
{
    // Built once at the first call, so the returned reference stays valid for later callers. The
    // names must match those that fillPeriodTable writes.
    static const QStringList kColumns{"Number",           "Revenue", "AvgRevenue", "ForecastNumber", "ExpectedValue",
                                      "AvgExpectedValue", "Date",    "DateTitle",  "UserDefine"};
    return kColumns;
}

// Works row by row: date and title, starting zeroes, one pass over all source rows to add up those
// in the period, and the averages last. The source is read in full for each table row, so the cost
// grows with shown periods times source rows.
Status fillPeriodTable(qv::datasource::ClsRecordset& table, qv::datasource::ClsRecordset& source, const QString& column,
                       PeriodKind kind, double startDate, qint64 firstPeriod)
{
    Columns out(table);
    Columns in(source);
    const auto base = periodBase(startDate, kind);
    if (!base)
        return base.error();
    // A named object, so it lives until the function returns, by whichever path, and spans every
    // cell written below.
    const qv::datasource::QuietAssignment quiet;
    const qint32 rows = table.Rows();
    // Starts empty at each fill, so the first row of a window gets its full title after a page
    // move as well.
    std::optional<double> previous;
    for (qint32 i = 1; i <= rows; ++i) {
        // firstPeriod and i count from 1 but periodDate from 0, hence the 2: with firstPeriod 13,
        // row 1 shows k = 12 and row 2 k = 13. Each date is reckoned from the base, not from the
        // row before.
        const auto date = periodDate(base.value(), firstPeriod + i - 2, kind);
        if (!date)
            return date.error();
        const auto cell = [&out, i](const char* name) -> Result<qv::datasource::ClsFields*> {
            return out(QString::fromLatin1(name));
        };
        // Writes one cell of row i; a missing column fails the fill.
        const auto put = [&cell, i](const char* name, const Variant& value) -> Status {
            const auto f = cell(name);
            if (!f)
                return f.error();
            f.value()->SetValue(value, i);
            return {};
        };
        if (Status s = put("Date", Variant::fromDate(date.value())); !s)
            return s;
        if (Status s = put("DateTitle", periodTitle(kind, date.value(), previous)); !s)
            return s;
        // Set only after the title is written, which needs the date of the row before.
        previous = date.value();
        QList<const char*> zeroes{"Number", "Revenue", "UserDefine"};
        // For the other kinds these two cells aren't reset here, so the table must come in with
        // them empty; add would otherwise count on top of old values.
        if (kind == PeriodKind::Day)
            zeroes << "ForecastNumber" << "ExpectedValue";
        for (const char* name : zeroes) {
            if (Status s = put(name, Variant::fromInteger(0)); !s)
                return s;
        }

        // Adds value to the cell of row i in name.
        const auto add = [&cell, i](const char* name, const Variant& value) -> Status {
            const auto f = cell(name);
            if (!f)
                return f.error();
            const auto sum = addTo(f.value()->GetValue(i), value);
            if (!sum)
                return sum.error();
            f.value()->SetValue(sum.value(), i);
            return {};
        };
        // Columns are looked up at the first read, so a source without "Revenue" fails only once a
        // row falls in a shown period.
        const auto read = [&in](const QString& name, qint32 j) -> Result<Variant> {
            const auto f = in(name);
            if (!f)
                return f.error();
            return f.value()->GetValue(j);
        };
        const qint32 inputRows = source.Rows();
        for (qint32 j = 1; j <= inputRows; ++j) {
            const auto when = read(column, j);
            if (!when)
                return when.error();
            // Tested before toDate, so that an undated row is passed over and can't end the fill
            // as an unreadable date.
            if (!present(when.value()))
                continue;
            const auto day = when.value().toDate();
            if (!day)
                return day.error();
            if (!inPeriod(day.value(), date.value(), kind))
                continue;
            // Counted before the amounts are looked at, so a row without revenue still lowers the
            // average: revenues of 100 and none give "Number" 2 and "AvgRevenue" 50.
            if (Status s = add("Number", Variant::fromInteger(1)); !s)
                return s;
            const auto revenue = read(QStringLiteral("Revenue"), j);
            if (!revenue)
                return revenue.error();
            // Converted by the row's rate when it has one, taken as it stands when not.
            const auto converted = [&read, j](const Variant& amount) -> Result<Variant> {
                const auto rate = read(QStringLiteral("Exrate"), j);
                if (!rate)
                    return rate.error();
                // Only an absent rate leaves the amount alone; a rate of 0 is present and makes it
                // 0. Amounts of 100 at rate 1.5 and 50 without a rate add up to 200.
                return present(rate.value()) ? times(amount, rate.value()) : Result<Variant>(amount);
            };
            if (present(revenue.value())) {
                const auto amount = converted(revenue.value());
                if (!amount)
                    return amount.error();
                if (Status s = add("Revenue", amount.value()); !s)
                    return s;
            }
            const auto forecast = read(QStringLiteral("Forecast"), j);
            if (!forecast)
                return forecast.error();
            if (present(forecast.value())) {
                const auto flag = forecast.value().toDouble();
                if (!flag)
                    return flag.error();
                if (flag.value() != 0) {
                    // Counted even when the expected value is absent, so such a row takes part in
                    // "AvgExpectedValue" as the divisor.
                    if (Status s = add("ForecastNumber", Variant::fromInteger(1)); !s)
                        return s;
                    const auto expected = read(QStringLiteral("ExpectedValue"), j);
                    if (!expected)
                        return expected.error();
                    if (present(expected.value())) {
                        const auto amount = converted(expected.value());
                        if (!amount)
                            return amount.error();
                        if (Status s = add("ExpectedValue", amount.value()); !s)
                            return s;
                    }
                }
            }
            const auto own = read(QStringLiteral("UserDefine"), j);
            if (!own)
                return own.error();
            if (present(own.value())) {
                if (Status s = add("UserDefine", own.value()); !s)
                    return s;
            }
        }

        // Averages: a real division where there is something to divide by, else 0.
        const auto average = [&cell, i](const char* sum, const char* count, const char* target) -> Status {
            // All three columns are fetched before any is tested for a value, so a missing one
            // fails the fill even where there is nothing to divide.
            const auto s = cell(sum);
            const auto c = cell(count);
            const auto t = cell(target);
            if (!s)
                return s.error();
            if (!c)
                return c.error();
            if (!t)
                return t.error();
            // A count that can't be read as a number is taken as 0; a "ForecastNumber" cell that
            // no forecast row reached thus leads to an average of 0, not to a failure.
            const double n = c.value()->GetValue(i).toDouble().valueOr(0);
            // Written as a negation so that a NaN count is caught too.
            if (!(n > 0)) {
                t.value()->SetValue(Variant::fromInteger(0), i);
                return {};
            }
            const auto total = s.value()->GetValue(i).toDouble();
            if (!total)
                return total.error();
            t.value()->SetValue(Variant::fromDouble(total.value() / n), i);
            return {};
        };
        // Both averages must come after the loop over the source rows, since they divide the
        // finished sums.
        if (Status s = average("Revenue", "Number", "AvgRevenue"); !s)
            return s;
        if (Status s = average("ExpectedValue", "ForecastNumber", "AvgExpectedValue"); !s)
            return s;
    }
    return {};
}

} // namespace qv::charts
