// MdlPublicFunction: the option store's routines for the user's personal option values, each handed
// the connections it uses and keeping no state. Every family has a reader of the installation's
// default (the local DefaultOtherStyle row, through the caller's local connection), a reader of the
// user's own value (the user's T_PMISC row, through the caller's DataCenter) that falls back on the
// default, and a writer of the user's row.
//
// Answers are 0 for success and -1 for failure. The server readers never speak: a row that is
// missing or not acceptable leads to the default reader, which shows its own error; an unexpected
// failure answers -1 silently. The writers run inside the options dialog's transaction: a writer that
// fails rolls that transaction back itself (when one is open), shows the error and answers -1.
//
// The user is the session's signed-in user (MyInfo.UID), asked at every use; the data server keeps
// each user to their own T_PMISC row. Date-time values are days since 1899-12-30 with the time of
// day as the fraction (a time alone lies on day zero).
#pragma once

#include "currency.h"

#include <QString>
#include <QtGlobal>

namespace qv::db {
class Connection;
}

namespace qv::options {

class OptionDataCenter;

namespace MdlPublicFunction {

// ---- history bar: 5, 10, 15, 20, 30 or 50 entries
// The local default; -1 with 0 after the error was shown ("GetDefValMaxHistoryRecords" with text
// 2026 for an empty table, 2023 for a value out of the set).
[[nodiscard]] qint16 GetDefValMaxHistoryRecords(db::Connection& t_BaseConn, qint32& MaxHistoryRecords);
// The user's F_MAXHISTORY when it is one of the set, else what the default reader answers and gives;
// -1 with 0 on any other failure, without a message.
[[nodiscard]] qint16 GetSvrValMaxHistoryRecords(OptionDataCenter& t_DataCenter, db::Connection& t_BaseConn,
                                                qint32& MaxHistoryRecords);
[[nodiscard]] qint16 SaveValMaxHistoryRecordsToSvr(OptionDataCenter& t_DataCenter, qint32 MaxHistoryRecords);

// ---- product comparisons: 0, 5, 10, 20, 30, 40 or 50 records; no local default
// The user's F_PRDACMPMAX when it is one of the set, else 0 (also for a failed query or no row),
// answering 0; -1 with 0 when the answer cannot be read. Never shows a message.
[[nodiscard]] qint16 GetSvrValProductComparisonRecords(OptionDataCenter& t_DataCenter, qint32& ProductComparisonRecords);
[[nodiscard]] qint16 SaveValProductComparisonRecordsToSvr(OptionDataCenter& t_DataCenter, qint32 ProductComparisonRecords);

// ---- forecast lengths in months, quarters and years; no local default
// Each stored length that holds a value, 6 for each that does not (also for a failed query or no
// row); -1 on any other failure, without a message and with the out-values as they were.
[[nodiscard]] qint16 GetSvrValForecast(OptionDataCenter& t_DataCenter, qint32& t_MonthLength, qint32& t_QuarterLength,
                                       qint32& t_YearLength);
[[nodiscard]] qint16 SaveValForecastToSvr(OptionDataCenter& t_DataCenter, qint32 MonthLength, qint32 QuarterLength,
                                          qint32 YearLength);

// ---- appointment defaults
// Accepted as a whole when no value is missing, the interval is 15, 30, 60, 120, 180 or 240, the
// minute of each of the four times is a multiple of 5 and the day starts strictly before it ends.
// The local defaults; -1 after the error was shown, the out-values untouched.
[[nodiscard]] qint16 GetDefValsCalendar(db::Connection& t_BaseConn, double& t_AppointmentDuration,
                                        double& t_AppointmentStartDayTime, double& t_AppointmentEndDayTime,
                                        double& t_AppointmentAlarmBeforeTime, qint32& t_AppointTimeSlotInterval);
// The user's five values when accepted, else what the default reader answers and gives; -1 on any
// other failure, without a message.
[[nodiscard]] qint16 GetSvrValsCalendar(OptionDataCenter& t_DataCenter, db::Connection& t_BaseConn,
                                        double& t_AppointmentDuration, double& t_AppointmentStartDayTime,
                                        double& t_AppointmentEndDayTime, double& t_AppointmentAlarmBeforeTime,
                                        qint32& t_AppointTimeSlotInterval);
[[nodiscard]] qint16 SaveValsCalendarToSvr(OptionDataCenter& t_DataCenter, double AppointmentDuration,
                                           double AppointmentStartDayTime, double AppointmentEndDayTime,
                                           double AppointmentAlarmBeforeTime, qint32 AppointTimeSlotInterval);

// ---- expense report defaults: charge number and cash advance (accepted only above 0)
// The local defaults; -1 with the empty text and 0 after the error was shown.
[[nodiscard]] qint16 GetDefValExpenseReport(db::Connection& t_BaseConn, QString& t_ExpenseChargeNumber,
                                            Currency& t_ExpenseCashAdvance);
// The user's two values when both hold one and the advance is above 0, else what the default reader
// answers and gives; -1 on any other failure, without a message.
[[nodiscard]] qint16 GetSvrValExpenseReport(OptionDataCenter& t_DataCenter, db::Connection& t_BaseConn,
                                            QString& t_ExpenseChargeNumber, Currency& t_ExpenseCashAdvance);
// The charge number is cut to the column's size in bytes; an advance of 0 or less in an existing row
// is stored as Null.
[[nodiscard]] qint16 SaveValExpenseReportToSvr(OptionDataCenter& t_DataCenter, const QString& ExpenseChargeNumber,
                                               Currency ExpenseCashAdvance);

// ---- start-up title
// The name of the user's start-up title (the T_PHBUTTON row flagged primary) and its caption in the
// language of the library's text 0, from the local BarTitle; two empty texts and 0 when the user has
// none or a name or caption is missing. A failure (a name BarTitle does not hold among them) gives
// two empty texts, is shown and answers -1.
[[nodiscard]] qint16 GetSvrValDefaultTitle(db::Connection& BaseConn, OptionDataCenter& DataCenter,
                                           QString& TitleName, QString& TitleCaption);

// ---- text cutting
// The leading part of Text that fits into MaxBytes bytes, a character above code 255 counting two
// bytes and every other one; a character that does not fit ends the text. Empty for 0 or less.
[[nodiscard]] QString GetLeftByBytes(const QString& Text, qint32 MaxBytes);

} // namespace MdlPublicFunction
} // namespace qv::options
