// The store of the personal option values over the user's T_PMISC row and the local defaults.
// Values that decide whether a row is taken are checked as a whole before any out-value is set, so a
// refused row never leaves half of its values behind. Every SQL text is put together from the
// literal helpers; only whole numbers read from the session (the user id) and the caller's numbers
// are written, as decimal digits.
#include "mdlpublicfunction.h"

#include "mdlprocess.h"
#include "optiondatacenter.h"
#include "optiontexts.h"
#include "storesql.h"

#include "bytelength.h"
#include "datevalue.h"
#include "db/connection.h"
#include "recordset.h"
#include "settingvalues.h"
#include "sqlliteral.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>

namespace qv::options::MdlPublicFunction {
namespace {

using datasource::Enum_DateType;
using storesql::numberLiteral;
using storesql::withSource;
using datasource::Enum_FieldType;

constexpr quint32 kInvalidValue = err::ComponentBase + 1;   // text 2023
constexpr quint32 kRecordNotFound = err::ComponentBase + 2; // text 2026
constexpr std::array<qint32, 6> kHistorySizes{5, 10, 15, 20, 30, 50};
constexpr std::array<qint32, 6> kSlotIntervals{15, 30, 60, 120, 180, 240};
constexpr std::array<qint32, 7> kComparisonCounts{0, 5, 10, 20, 30, 40, 50};
constexpr qint32 kDefaultForecastLength = 6;

const QString kTable = QStringLiteral("T_PMISC");

template <std::size_t N>
bool isOneOf(qint32 value, const std::array<qint32, N>& set)
{
    return std::find(set.begin(), set.end(), value) != set.end();
}

// A time alone (day zero) is written as the time; any other value as date and time.
QString dateLiteral(double day)
{
    const bool timeAlone = day >= 0 && day < 1;
    return sqlliteral::sqlLiteral(Variant::fromDate(day), Enum_FieldType::F_Date,
                                  sqlliteral::dateFormatOf(timeAlone ? Enum_DateType::D_HNS : Enum_DateType::D_YMDHNS));
}

QString moneyLiteral(Currency value)
{
    return sqlliteral::sqlLiteral(Variant::fromCurrency(value), Enum_FieldType::F_Currency, {});
}

// The value of a column of the answer's first row.
Result<Variant> firstRowValue(const Recordset& rs, const QString& column)
{
    const int index = rs.fieldIndex(column);
    if (index < 0) {
        ErrorInfo e = ErrorInfo::make(err::ItemNotFound);
        e.description = QStringLiteral("%1 (%2)").arg(e.description, column);
        return e;
    }
    return rs.value(0, index);
}

// ---- reading

// The installation's defaults: the answer with its first row, else the error to show.
Result<Recordset> openDefaults(db::Connection& conn, const QString& sql, const QString& source)
{
    Result<Recordset> rs = conn.query(sql);
    if (!rs.ok())
        return withSource(rs.error(), source);
    if (rs.value().recordCount() == 0)
        return ErrorInfo{kRecordNotFound, source, optionText(2026)};
    return rs;
}

ErrorInfo invalidValue(const QString& source)
{
    return ErrorInfo{kInvalidValue, source, optionText(2023)};
}

// The user's row as a server reader sees it: none when the reader must fall back (the query failed
// or found no row), an error when not even the user could be had.
Result<std::optional<Recordset>> userRow(OptionDataCenter& dc, const QString& select)
{
    const Result<qint32> uid = dc.MyInfoUID();
    if (!uid.ok())
        return uid.error();
    Recordset rs;
    if (dc.OpenRecordsetByString(rs, select + numberLiteral(uid.value())) < 0 || rs.recordCount() == 0)
        return std::optional<Recordset>();
    return std::optional<Recordset>(std::move(rs));
}

struct Calendar {
    double duration = 0;
    double start = 0;
    double end = 0;
    double alarm = 0;
    qint32 interval = 0;
};

// The five appointment values of the first row: none when they are not acceptable as a whole, the
// error of a value that does not convert.
Result<std::optional<Calendar>> calendarOf(const Recordset& rs, const std::array<QString, 5>& columns)
{
    std::array<Variant, 5> values;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        Result<Variant> value = firstRowValue(rs, columns[i]);
        if (!value.ok())
            return value.error();
        if (value.value().isMissing())
            return std::optional<Calendar>();
        values[i] = value.value();
    }
    std::array<double, 4> times{};
    bool onFiveMinutes = true;
    for (std::size_t i = 0; i < times.size(); ++i) {
        const Result<double> time = settingvalues::timeOfDayValue(values[i]);
        if (!time.ok())
            return time.error();
        times[i] = time.value();
        onFiveMinutes = onFiveMinutes && dates::toTime(times[i]).minute() % 5 == 0;
    }
    const Result<qint32> interval = values[4].toLong();
    if (!interval.ok())
        return interval.error();
    if (!onFiveMinutes || !isOneOf(interval.value(), kSlotIntervals) || !(times[1] < times[2]))
        return std::optional<Calendar>();
    return std::optional<Calendar>(Calendar{times[0], times[1], times[2], times[3], interval.value()});
}

void giveCalendar(const Calendar& c, double& duration, double& start, double& end, double& alarm, qint32& interval)
{
    duration = c.duration;
    start = c.start;
    end = c.end;
    alarm = c.alarm;
    interval = c.interval;
}

// ---- writing

struct RowWrite {
    QString insertColumns;
    QStringList insertValues;
    QStringList setList;
};

// Writes the user's row: inserts it when the user has none, else updates it. The existence check
// reads inside the caller's transaction, so a row an earlier writer of the same save inserted is
// found and updated. On failure the caller's transaction is rolled back before the error is shown.
qint16 saveUserRow(OptionDataCenter& dc, const QString& source,
                   const std::function<Result<RowWrite>(const Recordset& row, const QString& uid)>& build)
{
    const Status done = [&]() -> Status {
        const Result<qint32> uid = dc.MyInfoUID();
        if (!uid.ok())
            return uid.error();
        const QString uidText = numberLiteral(uid.value());
        Recordset row;
        if (dc.OpenRecordsetByString(row, QStringLiteral("Select * From T_PMISC Where F_UID=") + uidText) < 0)
            return dc.ErrInfo();
        const Result<RowWrite> write = build(row, uidText);
        if (!write.ok())
            return write.error();
        const qint32 answer = row.recordCount() == 0
                                  ? dc.Insert(kTable, write.value().insertColumns,
                                              write.value().insertValues.join(QStringLiteral(", ")))
                                  : dc.Update(kTable, write.value().setList.join(QStringLiteral(", ")), QString(),
                                              QStringLiteral("F_UID= ") + uidText);
        if (answer < 0)
            return dc.ErrInfo();
        return {};
    }();
    return storesql::saveAnswer(dc, done, source);
}

} // namespace

// ---- history bar

qint16 GetDefValMaxHistoryRecords(db::Connection& t_BaseConn, qint32& MaxHistoryRecords)
{
    const QString source = QStringLiteral("GetDefValMaxHistoryRecords");
    const Result<qint32> read = [&]() -> Result<qint32> {
        const Result<Recordset> rs =
            openDefaults(t_BaseConn, QStringLiteral("Select MaxHistoricalRecords From DefaultOtherStyle"), source);
        if (!rs.ok())
            return rs.error();
        const Result<Variant> value = firstRowValue(rs.value(), QStringLiteral("MaxHistoricalRecords"));
        if (!value.ok())
            return value.error();
        if (value.value().isMissing())
            return invalidValue(source);
        const Result<qint32> number = value.value().toLong();
        if (!number.ok())
            return number.error();
        if (!isOneOf(number.value(), kHistorySizes))
            return invalidValue(source);
        return number.value();
    }();
    if (!read.ok()) {
        MdlProcess::ShowErrorMessage(withSource(read.error(), source));
        MaxHistoryRecords = 0;
        return -1;
    }
    MaxHistoryRecords = read.value();
    return 0;
}

qint16 GetSvrValMaxHistoryRecords(OptionDataCenter& t_DataCenter, db::Connection& t_BaseConn, qint32& MaxHistoryRecords)
{
    const Result<std::optional<Recordset>> row =
        userRow(t_DataCenter, QStringLiteral("Select F_MAXHISTORY From T_PMISC Where F_UID= "));
    if (!row.ok()) {
        MaxHistoryRecords = 0;
        return -1;
    }
    if (!row.value())
        return GetDefValMaxHistoryRecords(t_BaseConn, MaxHistoryRecords);
    const Result<Variant> value = firstRowValue(*row.value(), QStringLiteral("F_MAXHISTORY"));
    if (!value.ok()) {
        MaxHistoryRecords = 0;
        return -1;
    }
    if (value.value().isMissing())
        return GetDefValMaxHistoryRecords(t_BaseConn, MaxHistoryRecords);
    const Result<qint32> number = value.value().toLong();
    if (!number.ok()) {
        MaxHistoryRecords = 0;
        return -1;
    }
    if (!isOneOf(number.value(), kHistorySizes))
        return GetDefValMaxHistoryRecords(t_BaseConn, MaxHistoryRecords);
    MaxHistoryRecords = number.value();
    return 0;
}

qint16 SaveValMaxHistoryRecordsToSvr(OptionDataCenter& t_DataCenter, qint32 MaxHistoryRecords)
{
    return saveUserRow(t_DataCenter, QStringLiteral("SaveValMaxHistoryRecordsToSvr"),
                       [&](const Recordset&, const QString& uid) -> Result<RowWrite> {
                           const QString n = numberLiteral(MaxHistoryRecords);
                           return RowWrite{QStringLiteral("F_UID,F_MAXHISTORY"), {uid, n},
                                           {QStringLiteral("F_MAXHISTORY= ") + n}};
                       });
}

// ---- product comparisons

qint16 GetSvrValProductComparisonRecords(OptionDataCenter& t_DataCenter, qint32& ProductComparisonRecords)
{
    const Result<std::optional<Recordset>> row =
        userRow(t_DataCenter, QStringLiteral("Select F_PRDACMPMAX From T_PMISC Where F_UID= "));
    if (!row.ok()) {
        ProductComparisonRecords = 0;
        return -1;
    }
    if (!row.value()) {
        ProductComparisonRecords = 0;
        return 0;
    }
    const Result<Variant> value = firstRowValue(*row.value(), QStringLiteral("F_PRDACMPMAX"));
    const Result<qint32> number =
        !value.ok() ? Result<qint32>(value.error())
                    : value.value().isMissing() ? Result<qint32>(0) : value.value().toLong();
    if (!number.ok()) {
        ProductComparisonRecords = 0;
        return -1;
    }
    ProductComparisonRecords = isOneOf(number.value(), kComparisonCounts) ? number.value() : 0;
    return 0;
}

qint16 SaveValProductComparisonRecordsToSvr(OptionDataCenter& t_DataCenter, qint32 ProductComparisonRecords)
{
    return saveUserRow(t_DataCenter, QStringLiteral("SaveValProductComparisonRecordsToSvr"),
                       [&](const Recordset&, const QString& uid) -> Result<RowWrite> {
                           const QString n = numberLiteral(ProductComparisonRecords);
                           return RowWrite{QStringLiteral("F_UID,F_PRDACMPMAX"), {uid, n},
                                           {QStringLiteral("F_PRDACMPMAX = ") + n}};
                       });
}

// ---- forecast lengths

qint16 GetSvrValForecast(OptionDataCenter& t_DataCenter, qint32& t_MonthLength, qint32& t_QuarterLength,
                         qint32& t_YearLength)
{
    const Result<std::optional<Recordset>> row = userRow(
        t_DataCenter, QStringLiteral("Select F_FCSLENGTH_MM, F_FCSLENGTH_QT, F_FCSLENGTH_YR From T_PMISC Where F_UID = "));
    if (!row.ok())
        return -1;
    std::array<qint32, 3> lengths{kDefaultForecastLength, kDefaultForecastLength, kDefaultForecastLength};
    if (row.value()) {
        const std::array<QString, 3> columns{QStringLiteral("F_FCSLENGTH_MM"), QStringLiteral("F_FCSLENGTH_QT"),
                                             QStringLiteral("F_FCSLENGTH_YR")};
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const Result<Variant> value = firstRowValue(*row.value(), columns[i]);
            if (!value.ok())
                return -1;
            if (value.value().isMissing())
                continue;
            const Result<qint32> number = value.value().toLong();
            if (!number.ok())
                return -1;
            lengths[i] = number.value();
        }
    }
    t_MonthLength = lengths[0];
    t_QuarterLength = lengths[1];
    t_YearLength = lengths[2];
    return 0;
}

qint16 SaveValForecastToSvr(OptionDataCenter& t_DataCenter, qint32 MonthLength, qint32 QuarterLength, qint32 YearLength)
{
    // The user's row is made when it is missing, so the lengths of a user without one are stored too.
    return saveUserRow(t_DataCenter, QStringLiteral("SaveValForecastToSvr"),
                       [&](const Recordset&, const QString& uid) -> Result<RowWrite> {
                           const QString m = numberLiteral(MonthLength);
                           const QString q = numberLiteral(QuarterLength);
                           const QString y = numberLiteral(YearLength);
                           return RowWrite{QStringLiteral("F_UID,F_FCSLENGTH_MM,F_FCSLENGTH_QT,F_FCSLENGTH_YR"),
                                           {uid, m, q, y},
                                           {QStringLiteral("F_FCSLENGTH_MM = ") + m, QStringLiteral("F_FCSLENGTH_QT = ") + q,
                                            QStringLiteral("F_FCSLENGTH_YR = ") + y}};
                       });
}

// ---- appointment defaults

qint16 GetDefValsCalendar(db::Connection& t_BaseConn, double& t_AppointmentDuration, double& t_AppointmentStartDayTime,
                          double& t_AppointmentEndDayTime, double& t_AppointmentAlarmBeforeTime,
                          qint32& t_AppointTimeSlotInterval)
{
    const QString source = QStringLiteral("GetDefValsCalendar");
    const Result<Calendar> read = [&]() -> Result<Calendar> {
        const Result<Recordset> rs = openDefaults(
            t_BaseConn,
            QStringLiteral("Select AppointmentDuration,AppointmentStartDayTime,AppointmentEndDayTime,"
                           "AppointmentAlarmBeforeTime,AppointmentTimeSlotInterval From DefaultOtherStyle"),
            source);
        if (!rs.ok())
            return rs.error();
        const Result<std::optional<Calendar>> calendar = calendarOf(
            rs.value(), {QStringLiteral("AppointmentDuration"), QStringLiteral("AppointmentStartDayTime"),
                         QStringLiteral("AppointmentEndDayTime"), QStringLiteral("AppointmentAlarmBeforeTime"),
                         QStringLiteral("AppointmentTimeSlotInterval")});
        if (!calendar.ok())
            return calendar.error();
        if (!calendar.value())
            return invalidValue(source);
        return *calendar.value();
    }();
    if (!read.ok()) {
        MdlProcess::ShowErrorMessage(withSource(read.error(), source));
        return -1;
    }
    giveCalendar(read.value(), t_AppointmentDuration, t_AppointmentStartDayTime, t_AppointmentEndDayTime,
                 t_AppointmentAlarmBeforeTime, t_AppointTimeSlotInterval);
    return 0;
}

qint16 GetSvrValsCalendar(OptionDataCenter& t_DataCenter, db::Connection& t_BaseConn, double& t_AppointmentDuration,
                          double& t_AppointmentStartDayTime, double& t_AppointmentEndDayTime,
                          double& t_AppointmentAlarmBeforeTime, qint32& t_AppointTimeSlotInterval)
{
    const auto fallBack = [&] {
        return GetDefValsCalendar(t_BaseConn, t_AppointmentDuration, t_AppointmentStartDayTime, t_AppointmentEndDayTime,
                                  t_AppointmentAlarmBeforeTime, t_AppointTimeSlotInterval);
    };
    const Result<std::optional<Recordset>> row = userRow(
        t_DataCenter,
        QStringLiteral("Select F_DEFAPDUR,F_DAYSTIME,F_DAYETIME,F_ALARMADV,F_SOLEINTERVAL From T_PMISC Where F_UID= "));
    if (!row.ok())
        return -1;
    if (!row.value())
        return fallBack();
    const Result<std::optional<Calendar>> calendar =
        calendarOf(*row.value(), {QStringLiteral("F_DEFAPDUR"), QStringLiteral("F_DAYSTIME"), QStringLiteral("F_DAYETIME"),
                                  QStringLiteral("F_ALARMADV"), QStringLiteral("F_SOLEINTERVAL")});
    if (!calendar.ok())
        return -1;
    if (!calendar.value())
        return fallBack();
    giveCalendar(*calendar.value(), t_AppointmentDuration, t_AppointmentStartDayTime, t_AppointmentEndDayTime,
                 t_AppointmentAlarmBeforeTime, t_AppointTimeSlotInterval);
    return 0;
}

qint16 SaveValsCalendarToSvr(OptionDataCenter& t_DataCenter, double AppointmentDuration, double AppointmentStartDayTime,
                             double AppointmentEndDayTime, double AppointmentAlarmBeforeTime,
                             qint32 AppointTimeSlotInterval)
{
    return saveUserRow(
        t_DataCenter, QStringLiteral("SaveValsCalendarToSvr"), [&](const Recordset&, const QString& uid) -> Result<RowWrite> {
            const QString duration = dateLiteral(AppointmentDuration);
            const QString start = dateLiteral(AppointmentStartDayTime);
            const QString end = dateLiteral(AppointmentEndDayTime);
            const QString alarm = dateLiteral(AppointmentAlarmBeforeTime);
            const QString interval = numberLiteral(AppointTimeSlotInterval);
            return RowWrite{QStringLiteral("F_UID,F_DEFAPDUR,F_DAYSTIME,F_DAYETIME,F_ALARMADV,F_SOLEINTERVAL"),
                            {uid, duration, start, end, alarm, interval},
                            {QStringLiteral("F_DEFAPDUR= ") + duration, QStringLiteral("F_DAYSTIME= ") + start,
                             QStringLiteral("F_DAYETIME= ") + end, QStringLiteral("F_ALARMADV= ") + alarm,
                             QStringLiteral("F_SOLEINTERVAL= ") + interval}};
        });
}

// ---- expense report defaults

qint16 GetDefValExpenseReport(db::Connection& t_BaseConn, QString& t_ExpenseChargeNumber, Currency& t_ExpenseCashAdvance)
{
    const QString source = QStringLiteral("GetDefValExpenseReport");
    const Result<std::pair<QString, Currency>> read = [&]() -> Result<std::pair<QString, Currency>> {
        const Result<Recordset> rs = openDefaults(
            t_BaseConn, QStringLiteral("Select ExpenseChargeNumber,ExpenseCashAdvance From DefaultOtherStyle"), source);
        if (!rs.ok())
            return rs.error();
        const Result<Variant> advanceValue = firstRowValue(rs.value(), QStringLiteral("ExpenseCashAdvance"));
        if (!advanceValue.ok())
            return advanceValue.error();
        const Result<Currency> advance = advanceValue.value().toCurrency();
        if (!advance.ok())
            return advance.error();
        if (advance.value() <= Currency())
            return invalidValue(source);
        const Result<Variant> chargeValue = firstRowValue(rs.value(), QStringLiteral("ExpenseChargeNumber"));
        if (!chargeValue.ok())
            return chargeValue.error();
        const Result<QString> charge = chargeValue.value().toString();
        if (!charge.ok())
            return charge.error();
        return std::pair{charge.value(), advance.value()};
    }();
    if (!read.ok()) {
        MdlProcess::ShowErrorMessage(withSource(read.error(), source));
        t_ExpenseChargeNumber.clear();
        t_ExpenseCashAdvance = Currency();
        return -1;
    }
    t_ExpenseChargeNumber = read.value().first;
    t_ExpenseCashAdvance = read.value().second;
    return 0;
}

qint16 GetSvrValExpenseReport(OptionDataCenter& t_DataCenter, db::Connection& t_BaseConn, QString& t_ExpenseChargeNumber,
                              Currency& t_ExpenseCashAdvance)
{
    const Result<std::optional<Recordset>> row =
        userRow(t_DataCenter, QStringLiteral("Select F_DEFORGCHARGE,F_DEFADVPAID From T_PMISC Where F_UID= "));
    if (!row.ok())
        return -1;
    if (!row.value())
        return GetDefValExpenseReport(t_BaseConn, t_ExpenseChargeNumber, t_ExpenseCashAdvance);
    const Result<Variant> chargeValue = firstRowValue(*row.value(), QStringLiteral("F_DEFORGCHARGE"));
    const Result<Variant> advanceValue = firstRowValue(*row.value(), QStringLiteral("F_DEFADVPAID"));
    if (!chargeValue.ok() || !advanceValue.ok())
        return -1;
    if (chargeValue.value().isMissing() || advanceValue.value().isMissing())
        return GetDefValExpenseReport(t_BaseConn, t_ExpenseChargeNumber, t_ExpenseCashAdvance);
    const Result<QString> charge = chargeValue.value().toString();
    const Result<Currency> advance = advanceValue.value().toCurrency();
    if (!charge.ok() || !advance.ok())
        return -1;
    if (advance.value() <= Currency())
        return GetDefValExpenseReport(t_BaseConn, t_ExpenseChargeNumber, t_ExpenseCashAdvance);
    t_ExpenseChargeNumber = charge.value();
    t_ExpenseCashAdvance = advance.value();
    return 0;
}

qint16 SaveValExpenseReportToSvr(OptionDataCenter& t_DataCenter, const QString& ExpenseChargeNumber,
                                 Currency ExpenseCashAdvance)
{
    return saveUserRow(
        t_DataCenter, QStringLiteral("SaveValExpenseReportToSvr"),
        [&](const Recordset& row, const QString& uid) -> Result<RowWrite> {
            const int column = row.fieldIndex(u"F_DEFORGCHARGE");
            if (column < 0)
                return ErrorInfo::make(err::ItemNotFound);
            // Cut first, then quote: the doubled quotes are the statement's, not the stored value's.
            const QString charge = sqlliteral::quoteText(GetLeftByBytes(ExpenseChargeNumber, row.field(column).definedSize));
            const QString advance = moneyLiteral(ExpenseCashAdvance);
            return RowWrite{QStringLiteral("F_UID,F_DEFORGCHARGE,F_DEFADVPAID"),
                            {uid, charge, advance},
                            {QStringLiteral("F_DEFORGCHARGE= ") + charge,
                             ExpenseCashAdvance > Currency() ? QStringLiteral("F_DEFADVPAID= ") + advance
                                                             : QStringLiteral("F_DEFADVPAID= NULL")}};
        });
}

// ---- text cutting

QString GetLeftByBytes(const QString& Text, qint32 MaxBytes)
{
    return qv::text::leftBytes(Text, MaxBytes);
}

} // namespace qv::options::MdlPublicFunction
