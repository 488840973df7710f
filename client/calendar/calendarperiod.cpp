// Dates are handled as calendar days (QDate) throughout: the period's bounds and the series' days
// have no time of day, so a series whose end carries a time still counts its last day whole.
#include "calendarperiod.h"

#include "columncells.h"

#include "datevalue.h"
#include "errorinfo.h"
#include "repeatrule.h"

#include <QList>

#include <algorithm>
#include <climits>
#include <cstring>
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

// One sort key's values over the rows it orders, for sortCompare's order, read from the key's
// column without a Variant a cell where its cells allow: where every cell is missing or a Date, the
// days are compared (the missing ones first); where every cell is missing or an ASCII text, the
// bytes (sortCompare's case-sensitive order of texts is their UTF-16 units', which is the bytes'
// for ASCII). Any other mix is compared as Variants.
class SortValues {
public:
    // The key of column's cells at rows[0..n); overrides put a day in place of the cell of some of
    // those places (a series' occurrence).
    SortValues(const Column& column, const std::vector<int>& rows,
               const std::vector<std::pair<int, double>>& overrides = {})
    {
        const ColumnCells cells(column);
        const size_t n = rows.size();
        std::vector<char> overridden(n, 0);
        for (const auto& entry : overrides)
            overridden[size_t(entry.first)] = 1;
        bool days = true;
        bool texts = overrides.empty();
        for (size_t i = 0; i < n && (days || texts); ++i) {
            if (overridden[i])
                continue;
            const qsizetype row = rows[i];
            if (cells.isMissing(row))
                continue;
            const VarType type = column.typeAt(row);
            days = days && type == VarType::Date;
            texts = texts && type == VarType::String && isAscii(column.bytes(row));
        }
        m_missing.resize(n, 0);
        if (days) {
            m_way = Way::Days;
            m_days.resize(n, 0.0);
            for (size_t i = 0; i < n; ++i) {
                if (overridden[i])
                    continue;
                if (const std::optional<double> day = cells.dateAt(rows[i]))
                    m_days[i] = *day;
                else
                    m_missing[i] = 1;
            }
            for (const auto& [at, day] : overrides)
                m_days[size_t(at)] = day;
        } else if (texts) {
            m_way = Way::Texts;
            m_texts.resize(n);
            for (size_t i = 0; i < n; ++i) {
                if (cells.isMissing(rows[i]))
                    m_missing[i] = 1;
                else
                    m_texts[i] = column.bytes(rows[i]);
            }
        } else {
            m_way = Way::Values;
            m_values.reserve(n);
            for (size_t i = 0; i < n; ++i)
                m_values.push_back(column.value(rows[i]));
            for (const auto& [at, day] : overrides)
                m_values[size_t(at)] = Variant::fromDate(day);
        }
    }

    [[nodiscard]] int compare(size_t a, size_t b) const
    {
        if (m_way == Way::Values)
            return sortCompare(m_values[a], m_values[b]);
        if (m_missing[a] || m_missing[b])
            return int(m_missing[b]) - int(m_missing[a]);
        if (m_way == Way::Days)
            return m_days[a] < m_days[b] ? -1 : (m_days[b] < m_days[a] ? 1 : 0);
        const QByteArrayView x = m_texts[a];
        const QByteArrayView y = m_texts[b];
        const int c = std::memcmp(x.data(), y.data(), size_t(std::min(x.size(), y.size())));
        if (c != 0)
            return c < 0 ? -1 : 1;
        return x.size() < y.size() ? -1 : (y.size() < x.size() ? 1 : 0);
    }

private:
    static bool isAscii(QByteArrayView bytes)
    {
        return std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
    }

    enum class Way { Days, Texts, Values };
    Way m_way = Way::Values;
    std::vector<char> m_missing;
    std::vector<double> m_days;
    std::vector<QByteArrayView> m_texts; // views into the key's column, which outlives the key
    std::vector<Variant> m_values;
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
    const SortValues days(fetched.column(day), picks, occurrenceDays);
    std::vector<int> everyRow(static_cast<size_t>(count));
    std::iota(everyRow.begin(), everyRow.end(), 0);
    // The keys after the day, by fetched row.
    const SortValues laterKeys[] = {SortValues(fetched.column(start), everyRow),
                                    SortValues(fetched.column(duration), everyRow),
                                    SortValues(fetched.column(lastDay), everyRow)};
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
    std::vector<std::optional<double>> occurrenceDay(picks.size()); // by pick: a series' day
    for (const auto& [at, number] : occurrenceDays)
        occurrenceDay[size_t(at)] = number;
    for (size_t i = 0; i < order.size(); ++i)
        sortedPicks[i] = picks[size_t(order[i])];
    std::vector<Column> columns;
    columns.reserve(size_t(fetched.fieldCount()));
    for (int col = 0; col < fetched.fieldCount(); ++col)
        columns.push_back(fetched.column(col).picked(sortedPicks));
    for (size_t i = 0; i < order.size(); ++i) {
        const std::optional<double>& occurrence = occurrenceDay[size_t(order[i])];
        if (occurrence && !columns[size_t(day)].set(qsizetype(i), Variant::fromDate(*occurrence)))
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
