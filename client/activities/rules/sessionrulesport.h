// SessionRulesPort: the rules' port over the client's session (MdlDataCenter) and the program's
// error reporter.
#pragma once

#include "activityrulesport.h"

namespace qv::client {
class MdlDataCenter;
}

namespace qv::activities {

class SessionRulesPort : public ActivityRulesPort {
public:
    // The session stays the caller's and outlives the port.
    explicit SessionRulesPort(client::MdlDataCenter& session) : m_session(session) {}

    [[nodiscard]] qint16 DCenterOpenRecordsetByString(Recordset& rs, const QString& Text) override;
    [[nodiscard]] Variant GetSysDateTime() override;
    void ShowDCenterError(const QString& Name, const ErrorInfo& local) override;
    void ShowErrMessage(const QString& Title, qint32 Number, const QString& Description) override;
    [[nodiscard]] qint32 UserID() const override;

private:
    client::MdlDataCenter& m_session;
};

} // namespace qv::activities
