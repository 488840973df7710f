// The business chart's periods: days, weeks (from Sunday), months, quarters (from January, April,
// July, October) and years over day numbers (days from 1899-12-30, the time of day the fraction),
// the range of periods that a data source's dated rows cover, and the period table: one row per
// shown period with its start date, its title and the seven measures of the rows that fall in it.
//
// Day and week periods keep the time of day of the range's start; a row belongs to a period when its
// calendar day (or the Sunday of its week, its month, quarter or year) is the period's, whatever its
// time. Absent values (Empty or Null) are skipped before any test, never taken as 0.
#pragma once

#include "result.h"
#include "variant.h"

#include <QString>

#include <optional>

namespace qv::datasource {
class ClsRecordset;
}

namespace qv::charts {

enum class PeriodKind { Day = 0, Week = 1, Month = 2, Quarter = 3, Year = 4 };
enum class DateBasis { ByCreateDate = 0, ByCloseDate = 1 };

// The kind or basis at a list position; none for a position outside the list (no selection).
[[nodiscard]] std::optional<PeriodKind> periodKindAt(int listIndex);
[[nodiscard]] std::optional<DateBasis> dateBasisAt(int listIndex);
// "CreateTime" or "CloseTime".
[[nodiscard]] QString dateColumn(DateBasis basis);

// The beginning of the period that holds day: day itself for Day, the Sunday on or before it (same
// time of day) for Week, the first day of its month, quarter or year at midnight otherwise.
[[nodiscard]] Result<double> periodBase(double day, PeriodKind kind);
// base moved forward by k periods (Overflow past the last valid day).
[[nodiscard]] Result<double> periodDate(double base, qint64 k, PeriodKind kind);
// The number of periods from the one holding earliest to the one holding latest, both counted.
[[nodiscard]] qint64 periodCount(double earliest, double latest, PeriodKind kind);
// Whether a row dated day lies in the period that begins at periodStart.
[[nodiscard]] bool inPeriod(double day, double periodStart, PeriodKind kind);
// The category title of a period starting at date; previous is the date of the row before on
// display (none for the first row). Day titles are the day of the month as a whole number except
// on the first row and on the first of a month.
[[nodiscard]] Variant periodTitle(PeriodKind kind, double date, std::optional<double> previous);

struct PeriodRange {
    double startDate = 0;  // the earliest date; the zero date when no row is dated
    qint64 periodCount = 1;
};
// The range that the present values of column cover; fails (after the data source's report) when
// the column is missing, and with a type mismatch for a value that is no date.
[[nodiscard]] Result<PeriodRange> findPeriodRange(qv::datasource::ClsRecordset& rows, const QString& column,
                                                  PeriodKind kind);

// The nine columns of the period table, in order.
[[nodiscard]] const QStringList& periodTableColumns();

// Fills every row of table (its rows already set; row i shows period firstPeriod + i - 1 of the
// range starting at startDate) from the rows of source dated in column. Counts are whole numbers;
// "Revenue" and "ExpectedValue" are multiplied by "Exrate" where it is present, "UserDefine" never;
// "ExpectedValue" counts for forecast rows only ("Forecast" present and not 0). Day periods start
// "ForecastNumber" and "ExpectedValue" at 0, the other kinds leave them empty until a forecast row
// reaches them. Fails at the first missing column or unreadable value, rows filled so far kept.
[[nodiscard]] Status fillPeriodTable(qv::datasource::ClsRecordset& table, qv::datasource::ClsRecordset& source,
                                     const QString& column, PeriodKind kind, double startDate, qint64 firstPeriod);

} // namespace qv::charts
