// ClsSlimOption: the public class of the column-set build. It is ClsOption for a user whom its
// caller names: UserID sets that user, and everything the library reads or writes per user on the
// server (the readers below, the dialog's pages and its save) concerns him, through the caller's
// session. Its dialog is the column-set build's (opens on Start-up; only the Start-up, Default
// query and Column pages usable; OK saves the column set alone) and a dialog closed without a save
// raises E_OptionCancel. Naming another user takes an administrator's session: the data server
// refuses everyone else's writes to another user's rows.
//
// The user is held once per thread: every ClsSlimOption of the thread sees the last assignment.
#pragma once

#include "clsoption.h"

#include "errorinfo.h"
#include "result.h"

namespace qv::options {

// The user named through UserID; 0 until it is first set.
[[nodiscard]] qint32 OptionUserID();

class ClsSlimOption : public ClsOption {
public:
    // OptionResult starts at 0, as for ClsOption.
    ClsSlimOption();
    ~ClsSlimOption() override;

    // A value other than 0 is taken as it is; 0 stands for the user signed in to DataCenter at this
    // moment. Fails (the user kept) when 0 finds no DataCenter or the session names no user.
    [[nodiscard]] Status setUserID(qint32 value);

    // The caller's session (not owned); the library's own calls go through it in the named user's
    // name.
    [[nodiscard]] OptionDataCenter* DataCenter() const override;
    void setDataCenter(OptionDataCenter* dataCenter) override;

    // The column-set dialog: true when a page could not be loaded (no event); otherwise false once
    // the dialog has gone, after OptionSuccess with E_OptionSuccess, E_OptionFail or E_OptionCancel.
    bool ShowOption(QWidget* OwnerForm = nullptr) override;

    // ClsOption's readers, reading the named user's rows through the session given, also when called
    // through ClsOption.
    [[nodiscard]] bool GetValsCalendar(OptionDataCenter& t_DataCenter, db::Connection& t_BaseConn,
                                       double& t_AppointmentDuration, double& t_AppointmentStartDayTime,
                                       double& t_AppointmentEndDayTime, double& t_AppointmentAlarmBeforeTime,
                                       Enum_TimeSlotInterval& t_AppointTimeSlotInterval) override;
    [[nodiscard]] bool GetValMaxHistoryRecords(OptionDataCenter& t_DataCenter, db::Connection& t_BaseConn,
                                               qint32& MaxHistoryRecords) override;
    [[nodiscard]] bool GetValForecast(OptionDataCenter& t_DataCenter, qint32& t_MonthLength, qint32& t_QuarterLength,
                                      qint32& t_YearLength) override;
    [[nodiscard]] bool GetValExpenseReport(OptionDataCenter& t_DataCenter, db::Connection& t_BaseConn,
                                           QString& t_ExpenseChargeNumber, Currency& t_ExpenseCashAdvance) override;
    [[nodiscard]] bool GetValProductComparisonRecords(OptionDataCenter& t_DataCenter, qint32& ProductComparisonRecords) override;
    [[nodiscard]] bool ReadColumnsBar(const QString& ConnectionString, OptionDataCenter& t_DataCenter,
                                      columnbar::ClsColumns& t_ColumnsBar) override;
    [[nodiscard]] bool GetDefaultColumn(db::Connection& CnBase, OptionDataCenter& t_DataCenter, QString& t_ColumnName,
                                        QString& t_ColumnCaption) override;
};

} // namespace qv::options
