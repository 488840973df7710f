// OtherSetup: the user's working defaults kept for the whole run (appointments, alarms, history,
// product comparison, expenses, forecast chart lengths). The start-up fills it from the
// installation's defaults and lays the user's T_PMISC row over it; the options dialog may change it
// later. Times of day carry no date.
#pragma once

#include "currency.h"

#include <QString>
#include <QTime>

namespace qv::client {

struct OtherSetup {
    qint32 MaxHistoricalRecords = 0;           // the history bar's size (below 1 means 5)
    qint32 DisplayProductComparisonRecords = 0;
    QTime AppointmentDuration;
    QTime AppointmentStartDayTime;
    QTime AppointmentEndDayTime;
    QTime AppointmentAlarmBeforeTime;          // hours and minutes; seconds are always 0
    qint32 AppointTimeSlotInterval = 0;        // minutes
    QString ExpenseChargeNumber;
    Currency ExpenseCashAdvance;
    qint32 MonthLength = 0;
    qint32 QuarterLength = 0;
    qint32 YearLength = 0;
    QString DefaultTitle;                      // the user's start-up column-bar group, set by the main window

    friend bool operator==(const OtherSetup&, const OtherSetup&) = default;
};

} // namespace qv::client
