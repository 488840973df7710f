// The chart's data source is in user mode: its rows come only from Refresh.
#include "clsforcastschat.h"

#include "clsforcasts.h"
#include "forecaststexts.h"

#include "datevalue.h"
#include "forecastchart.h"
#include "grid.h"
#include "frmshowerr.h"
#include "frmshowinfor.h"

#include <cmath>
#include <exception>

namespace qv::forecasts {

using datasource::ClsFields;
using datasource::Enum_FieldType;

namespace {

// A value rounded to a whole number; 0 when Empty, Null or no number.
qint32 whole(const Variant& value)
{
    if (value.isMissing())
        return 0;
    const auto d = value.toDouble();
    // llround takes halves away from zero, so 1234.5 becomes 1235 and -0.5 becomes -1.
    return d.ok() ? qint32(std::llround(d.value())) : 0;
}

} // namespace

ClsForcastsChat::ClsForcastsChat(ClsForcasts* forecasts) : m_forecasts(forecasts) {}

ClsForcastsChat::~ClsForcastsChat()
{
    // Only this object's own rows are closed; the statistics recordset behind m_stat belongs to
    // ClsForcasts and is merely let go.
    MyCloseRecordset();
}

// Works on the digits of the key. Month key 200307 gives "2003/07/01". Quarter key 200333 ends in
// 3, so its month is 3 * 3 - 2 = 7 and the text is "2003/7/01", with no leading zero; quarter 4
// gives "2003/10/01". Year key 200300 gives "2003/01/01". Another kind gives a null string, which
// firstDay turns into an exception.
QString ClsForcastsChat::closeTime(qint32 key, qint32 kind)
{
    const QString s = QString::number(key);
    const QString year = s.left(4);
    switch (kind) {
    case 1: return year + u'/' + s.right(2) + QStringLiteral("/01");
    case 2: return year + u'/' + QString::number(3 * s.right(1).toInt() - 2) + QStringLiteral("/01");
    case 3: return year + QStringLiteral("/01/01");
    default: return {};
    }
}

Variant ClsForcastsChat::firstDay(qint32 key, qint32 kind)
{
    const QString text = closeTime(key, kind);
    // Quarters 1 to 3 have a one-digit month and so nine characters, which need the "M" pattern;
    // ten characters always mean a two-digit month.
    const QDate d = QDate::fromString(text, text.size() == 10 ? QStringLiteral("yyyy/MM/dd") : QStringLiteral("yyyy/M/dd"));
    // The 0.0 is a filler for an invalid date and never gets out, because the next check throws
    // first.
    const auto day = d.isValid() ? dates::fromDateTime(d, QTime(0, 0)) : Result<double>(0.0);
    if (!d.isValid() || !day.ok())
        throw std::runtime_error("period key");
    return Variant::fromDate(day.value());
}

// A value that cannot be read as a date comes back as an invalid QDate, which the callers test
// with isValid before comparing.
QDate ClsForcastsChat::dayOfRow(qint32 row) const
{
    ClsFields* f = m_stat ? m_stat->Item(QStringLiteral("F_OFCSDATE")) : nullptr;
    const auto day = f ? f->GetValue(row).toDate() : Result<double>(0.0);
    return day.ok() ? dates::toDate(day.value()) : QDate();
}

// While either end of the window is unset no row is inside, so Refresh then builds an empty chart
// instead of showing every version.
bool ClsForcastsChat::inWindow(qint32 row) const
{
    const QDate day = dayOfRow(row);
    return day.isValid() && m_windowStart.isValid() && m_windowEnd.isValid() && day >= m_windowStart
           && day <= m_windowEnd;
}

// Fixes the window, defines the columns for the current value kind, then lets Refresh fill them.
// The scope argument is ignored: member and kinds come from the statistics controller, whose
// records must be loaded beforehand.
qint16 ClsForcastsChat::MyOpenRecordset(std::optional<qint32>)
{
    try {
        if (!m_forecasts)
            return -1;
        const qint32 kind = m_forecasts->StatIntervalType;
        const qint32 destination = m_forecasts->DestinationType;
        if (FSChart) {
            FSChart->setDestinationType(destination);
            FSChart->setStatIntervalType(kind);
        }
        // Borrowed pointer to the controller's live recordset. Refresh reads through it and
        // returns at once while it is null.
        m_stat = &m_forecasts->ForcastStat;
        const qint32 rows = m_stat->Rows();
        // After a tree click the member has changed but the day of interest has not, so the first
        // row in record order dated on or after the reference day becomes current and starts the
        // window. m_referenceDate itself stays as it was, so going through several members keeps
        // looking for the same day. If no row qualifies, the previous window start remains.
        if (flgChartFromTree) {
            for (qint32 row = 1; row <= rows; ++row) {
                const QDate day = dayOfRow(row);
                if (day.isValid() && day >= m_referenceDate) {
                    m_stat->setAbsolutePosition(row);
                    m_windowStart = day;
                    break;
                }
            }
        } else if (rows > 0) {
            m_referenceDate = m_windowStart = dayOfRow(m_stat->AbsolutePosition());
        }
        const client::OtherSetup none;
        const client::OtherSetup& setup = m_setup ? *m_setup : none;
        // With QuarterLength 2, a start of 2003-07-15 gives 3 * 2 = 6 months and an end of
        // 2004-01-15. Without a setup the length is 0, the end equals the start, and only versions
        // of that one day are charted.
        if (m_windowStart.isValid()) {
            if (kind == 1)
                m_windowEnd = m_windowStart.addMonths(setup.MonthLength);
            else if (kind == 2)
                m_windowEnd = m_windowStart.addMonths(3 * setup.QuarterLength);
            else if (kind == 3)
                m_windowEnd = m_windowStart.addYears(setup.YearLength);
        }
        // Date columns get date and time here; CloseTime is narrowed to the day by its own line
        // below, while ForecastDate keeps the time of the version.
        const auto add = [this](const char* name, Enum_FieldType type) {
            ClsFields* f = ForcastChatRecordset.Add(QString::fromLatin1(name));
            if (!f)
                throw std::runtime_error(name);
            f->FieldType = type;
            if (type == Enum_FieldType::F_Date)
                f->DateType = datasource::Enum_DateType::D_YMDHNS;
            return f;
        };
        add("CloseTime", Enum_FieldType::F_Date)->DateType = datasource::Enum_DateType::D_YMD;
        // Refresh chooses its columns by the same test and throws for one that was not defined
        // here, so a change of DestinationType needs the recordset closed and opened again.
        if (destination == 1) {
            add("ExpectedValue", Enum_FieldType::F_Numeral);
            add("Exrate", Enum_FieldType::F_Numeral);
        } else {
            add("ForecastNumber", Enum_FieldType::F_Numeral);
        }
        add("ForecastDate", Enum_FieldType::F_Date);
        add("ForecastVer", Enum_FieldType::F_Numeral);
        add("Forecast", Enum_FieldType::F_Numeral);
        ForcastChatRecordset.UserOpenMode = datasource::Enum_UserMode::U_User;
        Refresh();
        State = 1;
        return 0;
    } catch (const std::exception&) {
        return -1;
    }
}

void ClsForcastsChat::Refresh()
{
    if (!m_forecasts || !m_stat)
        return;
    ClsForcasts& fc = *m_forecasts;
    try {
        const qint32 rows = m_stat->Rows();
        qint32 a = 0;
        // The count must use the same inWindow test as the filling loop below, since the rows are
        // allotted once from it.
        for (qint32 row = 1; row <= rows; ++row)
            a += inWindow(row) ? 1 : 0;
        // Entry 0 of the list is no period, so the difference of the bounds is the number of
        // periods: {0, 200307, 200308} gives 2 - 0 = 2.
        const qint32 periods = fc.ForcastDetailUBound() - fc.ForcastDetailLBound();
        // Also runs for a product of 0, which drops the rows of an earlier build.
        ForcastChatRecordset.setRows(periods * a);
        if (periods * a > 0) {
            const bool value = fc.DestinationType == 1;
            const auto field = [this](const char* name) {
                ClsFields* f = ForcastChatRecordset.Item(QString::fromLatin1(name));
                if (!f)
                    throw std::runtime_error(name);
                return f;
            };
            const auto statField = [this](const QString& name) {
                ClsFields* f = m_stat->Item(name);
                if (!f)
                    throw std::runtime_error("period column");
                return f;
            };
            ClsFields* date = statField(QStringLiteral("F_OFCSDATE"));
            ClsFields* revision = statField(QStringLiteral("F_REVISION"));
            qint32 next = 0;
            // Rows are grouped by period, with the versions inside each. With 3 periods and 2
            // versions in the window there are 6 rows, and the first version of the second period
            // is row 3.
            for (qint32 i = fc.ForcastDetailLBound() + 1; i <= fc.ForcastDetailUBound(); ++i) {
                const qint32 key = fc.ForcastDetailItem(i);
                // The statistics hold one column per period, named by the key's digits, such as
                // "200307".
                ClsFields* period = statField(QString::number(key));
                for (qint32 j = 1; j <= rows; ++j) {
                    if (!inWindow(j))
                        continue;
                    ++next;
                    (void)field("CloseTime")->SetValue(firstDay(key, fc.StatIntervalType), next);
                    // A version without a value for this period still gets its row, with the
                    // amount 0, so each period has the same number of rows.
                    const Variant amount = Variant::fromLong(whole(period->GetValue(j)));
                    if (value) {
                        (void)field("ExpectedValue")->SetValue(amount, next);
                        (void)field("Exrate")->SetValue(Variant::fromLong(1), next);
                    } else {
                        (void)field("ForecastNumber")->SetValue(amount, next);
                    }
                    (void)field("ForecastDate")->SetValue(date->GetValue(j), next);
                    (void)field("ForecastVer")->SetValue(Variant::fromLong(whole(revision->GetValue(j))), next);
                    (void)field("Forecast")->SetValue(Variant::fromLong(1), next);
                }
            }
        }
        // The chart is handed the rows only once they are complete, and also when there are none,
        // so it does not keep showing the former ones.
        if (FSChart) {
            FSChart->setChartRecordset(&ForcastChatRecordset);
            ForcastChatRecordset.CallUserEvent();
        }
    } catch (const std::exception& e) {
        showErrorBox(QStringLiteral("ForcastRecordsetCount"), 5, QString::fromUtf8(e.what()));
    }
}

void ClsForcastsChat::MyCloseRecordset()
{
    (void)ForcastChatRecordset.CloseDataSource();
    (void)ForcastChatRecordset.Clear();
    // From here Refresh does nothing until the next open. The window and the reference day are
    // kept on purpose of use: an open from the tree needs the reference day.
    m_stat = nullptr;
    State = 0;
}

void ClsForcastsChat::SwitchCommand()
{
    // Hidden first because the chart occupies the same place as the grid on the screen.
    if (FSChart)
        FSChart->setVisible(false);
    if (m_forecasts && m_forecasts->FSGrid) {
        m_forecasts->FSGrid->setVisible(true);
        m_forecasts->FSGrid->setFocus();
    }
}

} // namespace qv::forecasts
