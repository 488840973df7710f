// ClientAlarm: the main window's minute tick for the activity alarm. Each tick asks the due check
// for the activities due since the last tick and hands them to the alarm object; the next tick
// falls just after the server's next minute begins.
#pragma once

#include "clsmainalert.h"
#include "mdlprocessalert.h"

#include <QTime>

#include <functional>
#include <memory>

namespace qv::alerts {

class ClientAlarm {
public:
    // source must outlive the alarm; leadTime is asked at every tick.
    ClientAlarm(AlarmSource& source, std::function<QTime()> leadTime, std::unique_ptr<AlertWindow> window = {},
                MdlProcessAlert::ErrorShower showError = {});

    // One tick: false when the check failed (its error has been shown, once while it keeps failing).
    bool TimeTo();
    // Milliseconds from now to the next tick.
    [[nodiscard]] int nextTickMs() const { return m_check.nextTickMs(); }

    [[nodiscard]] ClsMainAlert& alert() { return m_alert; }
    [[nodiscard]] MdlProcessAlert& check() { return m_check; }

private:
    MdlProcessAlert m_check;
    ClsMainAlert m_alert;
};

} // namespace qv::alerts
