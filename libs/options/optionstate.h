// The option library's module state: the current option values that every ClsOption of the thread
// and the options dialog share, and the few values the library's parts hand each other. All of it
// starts at the zero value of its type; the library never reads it from the store itself (the
// client sets it before it opens the dialog). One set per user-interface thread.
#pragma once

#include "clsappearance.h"
#include "currency.h"

#include <QString>
#include <QtGlobal>

namespace qv::db {
class Connection;
}

namespace qv::options {

class ClsOption;
class OptionDataCenter;

struct CurrentOptionValues {
    qint32 MaxHistoricalRecords = 0;
    qint32 DisplayProductComparisonsRecords = 0;
    qint32 MonthLength = 0;
    qint32 QuarterLength = 0;
    qint32 YearLength = 0;
    // Times of day as date-time values on day zero.
    double AppointmentDuration = 0;
    double AppointmentStartDayTime = 0;
    double AppointmentEndDayTime = 0;
    double AppointmentAlarmBeforeTime = 0;
    qint32 AppointTimeSlotInterval = 0; // minutes; any value is kept
    QString ExpenseChargeNumber;
    Currency ExpenseCashAdvance;
    QString DefaultTitle; // the caption of the user's start-up title; empty: none
    // The 45 appearance values; the scheme's names are not part of the current values.
    appearance::clsAppearance Appearance;
    // The client's local database and session; neither owned nor closed by the library.
    db::Connection* BaseConn = nullptr;
    OptionDataCenter* DataCenter = nullptr;
};

// The current option values of this thread.
[[nodiscard]] CurrentOptionValues& currentOptionValues();

// The most recently created ClsOption still alive, or null.
[[nodiscard]] ClsOption* CurrentOption();
void setCurrentOption(ClsOption* option);

// The result of the last options dialog: 0 none, 1 saved, 2 save failed.
[[nodiscard]] qint32 OptionResult();
void setOptionResult(qint32 result);

// True when the Column page's tree came from the local defaults.
[[nodiscard]] bool ColumnsFromDefaults();
void setColumnsFromDefaults(bool fromDefaults);

} // namespace qv::options
