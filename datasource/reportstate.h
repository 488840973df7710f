// The "report open" state of a data source (its SysErrState). Bound controls read it and ignore the
// user's input while a report of the data source waits for the user.
//
// It counts the reports in progress rather than holding one flag: a report made while another one
// waits (from an event handler, say) must not clear the state when it returns, because the first
// box is still open. A holder may also set the state itself; that setting lasts until it is written
// again or until the outermost report in progress ends.
#pragma once

namespace qv::datasource {

class ReportState {
public:
    // True while a report is in progress or after a holder set it.
    [[nodiscard]] bool isSet() const { return m_depth > 0 || m_flag; }
    // A holder's write of the property.
    void set(bool value) { m_flag = value; }

    // Reports call these around the time their window is shown.
    void enter() { ++m_depth; }
    void leave()
    {
        // The outermost report clears the state entirely, as the single flag was cleared before.
        if (m_depth > 0 && --m_depth == 0)
            m_flag = false;
    }
    [[nodiscard]] int depth() const { return m_depth; }

private:
    int m_depth = 0;
    bool m_flag = false;
};

} // namespace qv::datasource
