// Dates are handled as calendar days (QDate) throughout: the period's bounds and the series' days
// have no time of day, so a series whose end carries a time still counts its last day whole.
#include "calendarperiod.h"

#include "datevalue.h"
#include "errorinfo.h"
#include "repeatrule.h"

#include <QList>

#include <algorithm>
#include <climits>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

namespace qv::calendar {

namespace {
const QString kDateFormat = QStringLiteral("MM/dd/yyyy");
} // namespace

std::optional<QDate> dayOf(const Variant& value)
{
    if (value.isMissing())
        return std::nullopt;
    const Result<double> day = value.toDate();
    if (!day.ok())
        return std::nullopt;
    const QDate date = dates::toDate(day.value());
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

bool isFlagSet(const Variant& value)
{
    if (value.isMissing())
        return false;
    const Result<double> number = value.toDouble();
    return !number.ok() || number.value() != 0.0;
}

std::optional<CalendarPeriod> periodOf(qint32 scope, const QDate& date)
{
    if (!date.isValid())
        return std::nullopt;
    const int weekday = date.dayOfWeek(); // Monday 1 .. Sunday 7
    switch (scope) {
    case 1:
        return CalendarPeriod{date, date.addDays(1)};
    case 2:
    case 4:
        return CalendarPeriod{date.addDays(1 - weekday), date.addDays(8 - weekday)};
    case 3: {
        const QDate first(date.year(), date.month(), 1);
        const QDate last(date.year(), date.month(), date.daysInMonth());
        return CalendarPeriod{first.addDays(1 - first.dayOfWeek()), last.addDays(8 - last.dayOfWeek())};
    }
    case 5: {
        const QDate first(date.year(), date.month(), 1);
        return CalendarPeriod{first, first.addMonths(1)};
    }
    default:
        return std::nullopt;
    }
}

QString fetchCondition(const CalendarPeriod& period, qint32 userId)
{
    const QString min = period.first.toString(kDateFormat);
    const QString max = period.end.toString(kDateFormat);
    return QStringLiteral("((F_ACTESDATE>='") + min + QStringLiteral(" 0:0:0' and F_ACTESDATE<'") + max
        + QStringLiteral(" 0:0:0') or (F_ACTNEEDREPT=1 and (F_ACTESDATE<'") + max
        + QStringLiteral(" 0:0:0' and F_ACTREPTEDATE>='") + min + QStringLiteral(" 0:0:0'))) and F_ACTORID=")
        + QString::number(userId);
}

namespace {

// One sort key's values for sortCompare's order. Where every value is missing or a Date, Single
// or Double, sortCompare orders them as doubles with the missing ones first, and the comparison is
// made on the doubles alone; other values are compared as they are.
struct SortValues {
    std::vector<Variant> values;
    std::vector<double> numbers;
    std::vector<char> missing;
    bool plain = false;

    void settle()
    {
        plain = std::all_of(values.begin(), values.end(), [](const Variant& v) {
            return v.isMissing() || v.type() == VarType::Date || v.type() == VarType::Double
                || v.type() == VarType::Single;
        });
        if (!plain)
            return;
        numbers.reserve(values.size());
        missing.reserve(values.size());
        for (const Variant& v : values) {
            missing.push_back(v.isMissing() ? 1 : 0);
            numbers.push_back(v.isMissing() ? 0.0 : v.toDouble().valueOr(0.0));
        }
    }

    [[nodiscard]] int compare(size_t a, size_t b) const
    {
        if (!plain)
            return sortCompare(values[a], values[b]);
        if (missing[a] || missing[b])
            return int(missing[b]) - int(missing[a]);
        return numbers[a] < numbers[b] ? -1 : (numbers[b] < numbers[a] ? 1 : 0);
    }
};

} // namespace

Result<Recordset> expandAppointments(const Recordset& fetched, const CalendarPeriod& period)
{
    const int repeats = fetched.fieldIndex(u"F_ACTNEEDREPT");
    const int day = fetched.fieldIndex(u"F_ACTESDATE");
    const int code = fetched.fieldIndex(u"F_ACTREPTIDX");
    const int lastDay = fetched.fieldIndex(u"F_ACTREPTEDATE");
    const int start = fetched.fieldIndex(u"F_ACTESTIME");
    const int duration = fetched.fieldIndex(u"ACT_DURATION");
    if (repeats < 0 || day < 0 || code < 0 || lastDay < 0 || start < 0 || duration < 0)
        return ErrorInfo::make(err::ItemNotFound, QStringLiteral("The fetch lacks the calendar's columns."));

    // The rows are picked column by column from the fetch (a single appointment once, a series once
    // for each of its days in the period), and only the occurrences' days are written anew: a month
    // of thousands of appointments is copied in whole columns, not cell by cell.
    const int count = fetched.recordCount();
    std::vector<int> picks;
    picks.reserve(size_t(count));
    std::vector<std::pair<int, double>> occurrenceDays; // output row, its day
    for (int row = 0; row < count; ++row) {
        if (!isFlagSet(fetched.value(row, repeats))) {
            picks.push_back(row);
            continue;
        }
        const std::optional<QDate> first = dayOf(fetched.value(row, day));
        const std::optional<QDate> until = dayOf(fetched.value(row, lastDay));
        if (!first || !until)
            continue;
        // A series whose frequency has no step shows its first day only (when that lies in the period).
        const QList<QDate> days = repeatrule::seriesOccurrences(fetched.value(row, code), *first, *until, period.first,
                                                                period.end, repeatrule::WithoutStep::FirstOnly);
        for (const QDate& date : days) {
            const Result<double> number = dates::fromDateTime(date, QTime(0, 0));
            if (!number.ok())
                return number.error();
            occurrenceDays.emplace_back(int(picks.size()), number.value());
            picks.push_back(row);
        }
    }
    if (picks.size() >= size_t(INT_MAX))
        return ErrorInfo::make(err::Overflow);

    // The order by day, start time, duration and repeat end is found on the picks, the way
    // Recordset::sort would find it on the picked rows (stably, by sortCompare), so that every
    // column is picked once, already in its place.
    SortValues days;
    for (size_t i = 0; i < picks.size(); ++i)
        days.values.push_back(fetched.value(picks[i], day));
    for (const auto& [row, number] : occurrenceDays)
        days.values[size_t(row)] = Variant::fromDate(number);
    days.settle();
    std::vector<SortValues> laterKeys(3); // the keys after the day, by fetched row
    const int laterColumns[] = {start, duration, lastDay};
    for (size_t k = 0; k < laterKeys.size(); ++k) {
        laterKeys[k].values.reserve(size_t(count));
        for (int row = 0; row < count; ++row)
            laterKeys[k].values.push_back(fetched.value(row, laterColumns[k]));
        laterKeys[k].settle();
    }
    std::vector<int> order(picks.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if (const int c = days.compare(size_t(a), size_t(b)); c != 0)
            return c < 0;
        for (const SortValues& key : laterKeys) {
            if (const int c = key.compare(size_t(picks[size_t(a)]), size_t(picks[size_t(b)])); c != 0)
                return c < 0;
        }
        return false;
    });
    std::vector<int> sortedPicks(picks.size());
    std::vector<char> isOccurrence(picks.size(), 0);
    for (const auto& occurrence : occurrenceDays)
        isOccurrence[size_t(occurrence.first)] = 1;
    for (size_t i = 0; i < order.size(); ++i)
        sortedPicks[i] = picks[size_t(order[i])];
    std::vector<Column> columns;
    columns.reserve(size_t(fetched.fieldCount()));
    for (int col = 0; col < fetched.fieldCount(); ++col)
        columns.push_back(fetched.column(col).picked(sortedPicks));
    for (size_t i = 0; i < order.size(); ++i) {
        if (isOccurrence[size_t(order[i])] && !columns[size_t(day)].set(qsizetype(i), days.values[size_t(order[i])]))
            return ErrorInfo::make(err::Overflow);
    }
    Result<Recordset> made = Recordset::fromColumns(fetched.fields(), std::move(columns), int(picks.size()));
    if (!made.ok())
        return made.error();
    Recordset rows = std::move(made).value();
    (void)rows.moveFirst();
    return rows;
}

} // namespace qv::calendar
