// SysUsersObject: SysUsers over the transport. Out values (UID of Add, the masks and words of the
// Get methods) are filled into the by-reference argument the method names; IsOnline answers a
// truth value and fails as a call for an unknown user.
#pragma once

#include "sysusers.h"

#include "remoteobject.h"

#include <memory>

namespace qv::datahost {

class SysUsersObject : public rpc::RemoteObject {
public:
    explicit SysUsersObject(std::shared_ptr<SysUsers> users) : m_users(std::move(users)) {}
    [[nodiscard]] rpc::Answer invoke(const QString& method, rpc::Arguments& args, rpc::CallContext& context) override;

private:
    std::shared_ptr<SysUsers> m_users;
};

} // namespace qv::datahost
