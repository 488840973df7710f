// The calendar reports' loader: one-off activities as they stand, recurring ones expanded into their
// occurrences inside the report's range. Occurrence n is counted from the first occurrence (start
// plus n steps), so a monthly series of the 31st falls on each month's last day only where the month
// is shorter and comes back to the 31st after. Only whole dates decide whether an occurrence is listed,
// since every bound is a midnight.
#include "mdlrecordset.h"

#include "recordrows.h"

#include "datevalue.h"
#include "recordsettext.h"
#include "reportstate.h"

#include <QDate>

namespace qv::reports::mdlRecordSet {

using namespace detail;

namespace {

// Days of a fixed step, or months of a calendar step; none for an unknown kind.
struct Step {
    int days = 0;
    int months = 0;
};

std::optional<Step> stepOf(const Variant& kind)
{
    if (kind.isMissing() || (kind.isString() && kind.stringRef().trimmed().isEmpty()))
        return std::nullopt;
    const Result<qint32> value = kind.toLong();
    if (!value.ok())
        return std::nullopt;
    switch (value.value()) {
    case 1: return Step{1, 0};
    case 2: return Step{7, 0};
    case 3: return Step{0, 1};
    case 4: return Step{0, 3};
    case 5: return Step{0, 6};
    case 6: return Step{0, 12};
    default: return std::nullopt;
    }
}

std::optional<QDate> dateOf(const std::optional<Variant>& value)
{
    if (!value || value->isMissing())
        return std::nullopt;
    const Result<double> day = value->toDate();
    if (!day.ok())
        return std::nullopt;
    const QDate date = dates::toDate(day.value());
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

// A report date without its time; an unset one is day zero, as an unset date reads everywhere else.
QDate reportDay(const QDate& date)
{
    return date.isValid() ? date : dates::epoch();
}

QList<Variant> rowValues(const Recordset& rs)
{
    QList<Variant> values;
    values.reserve(rs.fieldCount());
    for (int col = 0; col < rs.fieldCount(); ++col)
        values.append(rs.value(col));
    return values;
}

// Appends the occurrences of the current (recurring) row of detail that fall in [begin, end).
void expand(const Recordset& detail, const QDate& begin, const QDate& end, int dateColumn, Recordset& out)
{
    const std::optional<Step> step = stepOf(cell(detail, u"F_ACTREPTIDX").value_or(Variant::null()));
    const std::optional<QDate> start = dateOf(cell(detail, u"F_ACTESDATE"));
    const std::optional<QDate> last = dateOf(cell(detail, u"F_ACTREPTEDATE"));
    if (!step || !start || !last)
        return;
    const QDate bound = std::min(end, last->addDays(1));
    // Jump to just before begin, so a series started long ago costs nothing for its past.
    qint64 n = 0;
    if (*start < begin) {
        if (step->days > 0) {
            n = start->daysTo(begin) / step->days;
        } else {
            const qint64 months = qint64(begin.year() - start->year()) * 12 + (begin.month() - start->month());
            n = std::max<qint64>(0, (months - 1) / step->months);
        }
    }
    QList<Variant> values = rowValues(detail);
    while (true) {
        const QDate date = step->days > 0 ? start->addDays(n * step->days) : start->addMonths(int(n * step->months));
        if (!date.isValid() || date >= bound)
            break;
        if (date >= begin) {
            if (dateColumn >= 0) {
                const Result<double> day = dates::fromDateTime(date, QTime());
                if (!day.ok())
                    break;
                values[dateColumn] = Variant::fromDate(day.value());
            }
            (void)out.appendRow(values);
        }
        ++n;
    }
}

} // namespace

void LoadCalendarRecords(Recordset& rs, qint32& count)
{
    ReportState& state = reportState();
    const QDate begin = reportDay(state.ReportBeginDate);
    const QDate end = reportDay(state.ReportEndDate);

    const Recordset detail = rs;
    Recordset occurrences(detail.fields());
    int dateColumn = -1;
    for (int col = 0; col < detail.fieldCount(); ++col) {
        if (detail.field(col).name == QLatin1String("F_ACTESDATE"))
            dateColumn = col;
    }
    if (detail.isOpen()) {
        // A filter that cannot be read (no F_ACTNEEDREPT) selects nothing, so no row is listed twice.
        if (Result<Recordset> once = filteredByText(detail, u"F_ACTNEEDREPT<>1"); once.ok()) {
            Recordset rows = std::move(once).value();
            for (; !rows.eof(); (void)rows.moveNext())
                (void)occurrences.appendRow(rowValues(rows));
        }
        if (Result<Recordset> repeated = filteredByText(detail, u"F_ACTNEEDREPT=1"); repeated.ok()) {
            Recordset rows = std::move(repeated).value();
            for (; !rows.eof(); (void)rows.moveNext())
                expand(rows, begin, end, dateColumn, occurrences);
        }
    }
    // An unreadable sort order leaves the rows in the order they were listed.
    (void)sortByText(occurrences, state.ReportSortOrder);
    count = occurrences.recordCount();

    state.ReportRecords = RecordList();
    (void)occurrences.moveFirst();
    loadCurrentRow(occurrences, state.ReportRecords, [](const Recordset& row, clsGetRecord& r) {
        setPlainItems(r, row, {{1, u"F_ACTESDATE"}, {2, u"F_ACTESTIME"}, {3, u"F_ACTEETIME"}, {4, u"F_ACTNAME"},
                               {5, u"F_ACTCOMMENT"}});
    });
    rs = std::move(occurrences);
}

} // namespace qv::reports::mdlRecordSet
