// PersonalInformation (client side): the signed-in user's identity and rights as the data server's
// MyInfo object answers them. Every member is a call; a failed call (the server's error or the
// transport's) comes back as the error of the result, as PermissionOn's improper range does.
#pragma once

#include "objectid.h"
#include "result.h"

#include <QString>

#include <memory>

namespace qv::rpc {
class RpcClient;
}

namespace qv::proxy {

class PersonalInformation {
public:
    PersonalInformation(std::shared_ptr<rpc::RpcClient> client, rpc::ObjectId object);

    [[nodiscard]] Result<qint32> UID() const;
    [[nodiscard]] Result<QString> LoginName() const;
    [[nodiscard]] Result<qint32> TEAMID() const;
    [[nodiscard]] Result<qint32> RolesMask() const;
    [[nodiscard]] Result<qint32> ModuleAuthorities() const;
    // A TPermissionStatus value.
    [[nodiscard]] Result<qint32> PermissionOn(qint32 ERType, qint32 AccessRange, qint32 Operation) const;

private:
    // One call of the contract's method on the server object.
    template <class M, class... Values>
    [[nodiscard]] typename M::Result::Type call(const Values&... values) const;

    std::shared_ptr<rpc::RpcClient> m_client;
    rpc::ObjectId m_object;
};

} // namespace qv::proxy
