// The named user lives once per thread; the library's session is a wrapper over the caller's that
// answers him, so every page, reader and writer of the option library takes him at each use. The
// dialog and the readers run under the column-set build, so they speak from its own text table.
#include "clsslimoption.h"

#include "slimbuild.h"

#include "optionstate.h"

#include <memory>

namespace qv::options {
namespace {

// Read afresh whenever a wrapper is asked for the user, so a new assignment also reaches wrappers
// built earlier on this thread. While it is 0 they answer 0, not the signed-in user.
thread_local qint32 t_optionUserId = 0;
thread_local OptionDataCenter* t_callerSession = nullptr;
// Holds a reference to the session in t_callerSession, so the two are replaced together and the
// caller's session must outlive its use here.
thread_local std::unique_ptr<NamedUserSession> t_librarySession;

// The lambda captures nothing: it reads the thread's variable when called. After setUserID(7) and
// then setUserID(9), one and the same wrapper answers first 7, then 9.
NamedUserSession named(OptionDataCenter& session)
{
    return NamedUserSession(session, [] { return t_optionUserId; });
}

} // namespace

qint32 OptionUserID()
{
    return t_optionUserId;
}

ClsSlimOption::ClsSlimOption() = default;
ClsSlimOption::~ClsSlimOption() = default;

Status ClsSlimOption::setUserID(qint32 value)
{
    if (value != 0) {
        t_optionUserId = value;
        return {};
    }
    if (!t_callerSession)
        return ErrorInfo::make(91, QStringLiteral("Object variable or With block variable not set"), QStringLiteral("UserID"));
    // Asks the caller's session, not the wrapper: the wrapper would hand back t_optionUserId
    // itself, and 0 could never bring back the signed-in user.
    const Result<qint32> signedIn = t_callerSession->MyInfoUID();
    if (!signedIn.ok())
        return signedIn.error();
    // Stored as a plain number, so setting another session later leaves this user in place until
    // the next setUserID.
    t_optionUserId = signedIn.value();
    return {};
}

OptionDataCenter* ClsSlimOption::DataCenter() const
{
    // Gives back the pointer the caller set; the wrapper handed to ClsOption stays internal.
    return t_callerSession;
}

void ClsSlimOption::setDataCenter(OptionDataCenter* dataCenter)
{
    t_callerSession = dataCenter;
    // A null session drops the wrapper too, and ClsOption is then given null as well.
    t_librarySession = dataCenter ? std::make_unique<NamedUserSession>(named(*dataCenter)) : nullptr;
    ClsOption::setDataCenter(t_librarySession.get());
}

bool ClsSlimOption::ShowOption(QWidget* OwnerForm)
{
    // Has to be a named local: a temporary would be destroyed at the end of this statement, before
    // the dialog runs.
    const ScopedOptionBuild build(columnSetBuild());
    return ClsOption::ShowOption(OwnerForm);
}

bool ClsSlimOption::GetValsCalendar(OptionDataCenter& t_DataCenter, db::Connection& t_BaseConn, double& t_AppointmentDuration,
                                    double& t_AppointmentStartDayTime, double& t_AppointmentEndDayTime,
                                    double& t_AppointmentAlarmBeforeTime, Enum_TimeSlotInterval& t_AppointTimeSlotInterval)
{
    const ScopedOptionBuild build(columnSetBuild());
    // Wraps the session passed in, not the one from setDataCenter, so the readers work without a
    // DataCenter set. The wrapper lasts only for this call.
    NamedUserSession session = named(t_DataCenter);
    return ClsOption::GetValsCalendar(session, t_BaseConn, t_AppointmentDuration, t_AppointmentStartDayTime,
                                      t_AppointmentEndDayTime, t_AppointmentAlarmBeforeTime, t_AppointTimeSlotInterval);
}

bool ClsSlimOption::GetValMaxHistoryRecords(OptionDataCenter& t_DataCenter, db::Connection& t_BaseConn, qint32& MaxHistoryRecords)
{
    const ScopedOptionBuild build(columnSetBuild());
    NamedUserSession session = named(t_DataCenter);
    return ClsOption::GetValMaxHistoryRecords(session, t_BaseConn, MaxHistoryRecords);
}

bool ClsSlimOption::GetValForecast(OptionDataCenter& t_DataCenter, qint32& t_MonthLength, qint32& t_QuarterLength,
                                   qint32& t_YearLength)
{
    // Declared before the session wrapper and so destroyed after it, once the base reader has
    // returned.
    const ScopedOptionBuild build(columnSetBuild());
    NamedUserSession session = named(t_DataCenter);
    return ClsOption::GetValForecast(session, t_MonthLength, t_QuarterLength, t_YearLength);
}

bool ClsSlimOption::GetValExpenseReport(OptionDataCenter& t_DataCenter, db::Connection& t_BaseConn,
                                        QString& t_ExpenseChargeNumber, Currency& t_ExpenseCashAdvance)
{
    const ScopedOptionBuild build(columnSetBuild());
    NamedUserSession session = named(t_DataCenter);
    return ClsOption::GetValExpenseReport(session, t_BaseConn, t_ExpenseChargeNumber, t_ExpenseCashAdvance);
}

bool ClsSlimOption::GetValProductComparisonRecords(OptionDataCenter& t_DataCenter, qint32& ProductComparisonRecords)
{
    const ScopedOptionBuild build(columnSetBuild());
    NamedUserSession session = named(t_DataCenter);
    return ClsOption::GetValProductComparisonRecords(session, ProductComparisonRecords);
}

bool ClsSlimOption::ReadColumnsBar(const QString& ConnectionString, OptionDataCenter& t_DataCenter,
                                   columnbar::ClsColumns& t_ColumnsBar)
{
    const ScopedOptionBuild build(columnSetBuild());
    NamedUserSession session = named(t_DataCenter);
    // The connection string passes through unchanged; the named user comes in only where the base
    // asks the session for its user id.
    return ClsOption::ReadColumnsBar(ConnectionString, session, t_ColumnsBar);
}

bool ClsSlimOption::GetDefaultColumn(db::Connection& CnBase, OptionDataCenter& t_DataCenter, QString& t_ColumnName,
                                     QString& t_ColumnCaption)
{
    const ScopedOptionBuild build(columnSetBuild());
    NamedUserSession session = named(t_DataCenter);
    return ClsOption::GetDefaultColumn(CnBase, session, t_ColumnName, t_ColumnCaption);
}

} // namespace qv::options
