// Times of day travel as QTime in the client and as date-time values on day zero in the option
// library; the scheme as the client's published ScreenStyle and the library's clsAppearance.
#include "clientoptions.h"

#include "clientstartup.h"
#include "mdldatacenter.h"

#include "clsappearance.h"
#include "datevalue.h"
#include "screenstyle.h"

#include <QWidget>

namespace qv::client {
namespace {

// Gives the option library a time of day as a double. An invalid QTime goes in as 00:00, so after
// a save timeOfDay hands back a valid midnight and the unset state is gone.
double dayTime(const QTime& time)
{
    const Result<double> day = dates::fromDateTime(QDate(), time.isValid() ? time : QTime(0, 0));
    // A failed conversion falls back to 0, the same day-zero midnight.
    return day.ok() ? day.value() : 0;
}

// The way back from dayTime. Rebuilding from hour, minute and second cuts off milliseconds without
// rounding: 08:30:15.400 becomes 08:30:15.
QTime timeOfDay(double day)
{
    const QTime t = dates::toTime(day);
    return t.isValid() ? QTime(t.hour(), t.minute(), t.second()) : QTime(0, 0);
}

} // namespace

ClientOptions::ClientOptions(ClientStartUp& startUp) : m_startUp(startUp)
{
    // The session is looked up only here. If there is none yet, m_session stays null and
    // ShowOption returns false for the life of this object.
    if (MdlDataCenter* session = startUp.dataCenter())
        m_session = std::make_unique<options::ProxyOptionDataCenter>(session->DataCenter());
    // The dialog's results arrive through this registration, in OptionSuccess, not through
    // ShowOption's return value.
    m_option.addListener(this);
}

ClientOptions::~ClientOptions()
{
    // m_option is still alive in this body, so the listener is gone before any member is
    // destroyed.
    m_option.removeListener(this);
}

bool ClientOptions::ShowOption(QWidget* owner)
{
    // Checked before m_option is touched, so a refused call leaves it as it was.
    if (!m_session || !m_startUp.BaseConn())
        return false;
    const OtherSetup& setup = m_startUp.OtherSetup();
    m_option.setBaseConn(m_startUp.BaseConn());
    // m_option gets a bare pointer. m_session is declared before m_option and so is destroyed
    // after it; keep that order.
    m_option.setDataCenter(m_session.get());
    if (owner)
        m_option.setOptionIcon(owner->windowIcon());
    m_option.setMaxHistoricalRecords(setup.MaxHistoricalRecords);
    m_option.setDisplayProductComparisonsRecords(setup.DisplayProductComparisonRecords);
    m_option.setMonthLength(setup.MonthLength);
    m_option.setQuarterLength(setup.QuarterLength);
    m_option.setYearLength(setup.YearLength);
    m_option.setAppointmentDuration(dayTime(setup.AppointmentDuration));
    m_option.setAppointmentStartDayTime(dayTime(setup.AppointmentStartDayTime));
    m_option.setAppointmentEndDayTime(dayTime(setup.AppointmentEndDayTime));
    m_option.setAppointmentAlarmBeforeTime(dayTime(setup.AppointmentAlarmBeforeTime));
    m_option.setAppointTimeSlotInterval(options::Enum_TimeSlotInterval(setup.AppointTimeSlotInterval));
    m_option.setExpenseChargeNumber(setup.ExpenseChargeNumber);
    m_option.setExpenseCashAdvance(setup.ExpenseCashAdvance);
    m_option.setDefaultTitle(setup.DefaultTitle);
    // Read at each call, so a scheme saved earlier in this run is the one the dialog starts from.
    const dialogs::ScreenStyle style = dialogs::MdlProcessScreenStyle::current();
    (void)m_option.SetAppearance(appearance::clsAppearance::fromScreenStyle(style));
    m_option.setFontName(style.FontPopNameFrom);
    m_option.setFontSize(style.FontPopSizeFrom);
    (void)m_option.ShowOption(owner);
    return true;
}

void ClientOptions::OptionSuccess(options::Enum_OpitonSuccess Option_Success)
{
    // With any other outcome the working defaults and the scheme stay untouched.
    if (Option_Success != options::Enum_OpitonSuccess::E_OptionSuccess)
        return;
    // Starts from a full copy, so fields not assigned below go back unchanged in setOtherSetup.
    OtherSetup setup = m_startUp.OtherSetup();
    setup.MaxHistoricalRecords = m_option.MaxHistoricalRecords();
    setup.DisplayProductComparisonRecords = m_option.DisplayProductComparisonsRecords();
    setup.MonthLength = m_option.MonthLength();
    setup.QuarterLength = m_option.QuarterLength();
    setup.YearLength = m_option.YearLength();
    setup.AppointmentDuration = timeOfDay(m_option.AppointmentDuration());
    setup.AppointmentStartDayTime = timeOfDay(m_option.AppointmentStartDayTime());
    setup.AppointmentEndDayTime = timeOfDay(m_option.AppointmentEndDayTime());
    setup.AppointmentAlarmBeforeTime = timeOfDay(m_option.AppointmentAlarmBeforeTime());
    setup.AppointTimeSlotInterval = qint32(m_option.AppointTimeSlotInterval());
    setup.ExpenseChargeNumber = m_option.ExpenseChargeNumber();
    setup.ExpenseCashAdvance = m_option.ExpenseCashAdvance();
    setup.DefaultTitle = m_option.DefaultTitle();
    m_startUp.setOtherSetup(setup);
    appearance::clsAppearance scheme;
    (void)m_option.GetAppearance(scheme);
    // The new scheme is what windows opened from now on wear; nothing is redrawn now, so the open
    // screens and the bars (the column bar with its groups and items) keep their look.
    dialogs::MdlProcessScreenStyle::setCurrent(scheme.toScreenStyle());
}

} // namespace qv::client
