// The calendar reports' loader: one-off activities as they stand, recurring ones expanded into their
// occurrences inside the report's range by the shared repeat rule (common/repeatrule), so the reports
// list the days the calendar shows. Only whole dates decide whether an occurrence is listed, since
// every bound is a midnight.
#include "mdlrecordset.h"

#include "recordrows.h"

#include "datevalue.h"
#include "recordsettext.h"
#include "repeatrule.h"
#include "reportstate.h"

#include <QDate>

namespace qv::reports::mdlRecordSet {

using namespace detail;

namespace {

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

// Appends the occurrences of the current (recurring) row of detail that fall in [begin, end); a
// series whose code has no step lists none.
void expand(const Recordset& detail, const QDate& begin, const QDate& end, int dateColumn, Recordset& out)
{
    const std::optional<QDate> start = dateOf(cell(detail, u"F_ACTESDATE"));
    const std::optional<QDate> last = dateOf(cell(detail, u"F_ACTREPTEDATE"));
    if (!start || !last)
        return;
    const QList<QDate> days = repeatrule::seriesOccurrences(cell(detail, u"F_ACTREPTIDX").value_or(Variant::null()),
                                                             *start, *last, begin, end,
                                                             repeatrule::WithoutStep::Nothing);
    QList<Variant> values = rowValues(detail);
    for (const QDate& date : days) {
        if (dateColumn >= 0) {
            const Result<double> day = dates::fromDateTime(date, QTime());
            if (!day.ok())
                break;
            values[dateColumn] = Variant::fromDate(day.value());
        }
        (void)out.appendRow(values);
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
