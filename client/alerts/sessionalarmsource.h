// The alarm's reads through the client's session: the frames by name, the server's clock, the
// signed-in user's id kept at login. Nothing is shown here; the check reports failures.
#pragma once

#include "alarmsource.h"

namespace qv::client {
class MdlDataCenter;
}

namespace qv::alerts {

class SessionAlarmSource : public AlarmSource {
public:
    // session must outlive the source.
    explicit SessionAlarmSource(client::MdlDataCenter& session) : m_session(session) {}

    [[nodiscard]] qint32 userId() const override;
    [[nodiscard]] Result<Recordset> openFrame(const QString& frame, const QString& condition) override;
    [[nodiscard]] Result<double> serverTime() override;

private:
    client::MdlDataCenter& m_session;
};

} // namespace qv::alerts
