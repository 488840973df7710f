#include "clientalarm.h"

namespace qv::alerts {

ClientAlarm::ClientAlarm(AlarmSource& source, std::function<QTime()> leadTime, std::unique_ptr<AlertWindow> window,
                         MdlProcessAlert::ErrorShower showError)
    : m_check(source, std::move(leadTime), std::move(showError))
    , m_alert(std::move(window))
{
}

bool ClientAlarm::TimeTo()
{
    std::unique_ptr<datasource::ClsRecordset> due = m_check.GetNowClsRstAlert();
    if (!due)
        return !m_check.failing();
    // A tick that runs while the window is open (its modal loop serves the timer) adds its block.
    m_alert.SetAlert(*due, m_check.lastServerTime().value_or(0));
    (void)due->CloseDataSource();
    return true;
}

} // namespace qv::alerts
