// PersonalInformationObject: the session user's PersonalInformation offered to the client as the
// sub-object MyInfo: UID, LoginName, TEAMID, RolesMask, ModuleAuthorities and PermissionOn, the
// contract's (subobjectcontract.h). Its failures are failures of the call (PermissionOn raises its
// improper-range error to the caller).
#pragma once

#include "subobjectcontract.h"

#include "remoteobject.h"

#include <memory>

namespace qv::observa {
class PersonalInformation;
}

namespace qv::datahost {

class PersonalInformationObject : public rpc::RemoteObject {
public:
    explicit PersonalInformationObject(std::shared_ptr<observa::PersonalInformation> info) : m_info(std::move(info)) {}

    [[nodiscard]] const std::shared_ptr<observa::PersonalInformation>& info() const { return m_info; }
    [[nodiscard]] rpc::Answer invoke(const QString& method, rpc::Arguments& args, rpc::CallContext& context) override;

private:
    template <class O, class M, std::size_t... I>
    friend rpc::Answer contract::detail::serve(O&, rpc::Arguments&, rpc::CallContext&, std::index_sequence<I...>);

    Result<qint32> serve(contract::personalinformation::UID, rpc::CallContext&);
    Result<QString> serve(contract::personalinformation::LoginName, rpc::CallContext&);
    Result<qint32> serve(contract::personalinformation::TEAMID, rpc::CallContext&);
    Result<qint32> serve(contract::personalinformation::RolesMask, rpc::CallContext&);
    Result<qint32> serve(contract::personalinformation::ModuleAuthorities, rpc::CallContext&);
    Result<qint32> serve(contract::personalinformation::PermissionOn, rpc::CallContext&, qint32 erType, qint32 accessRange,
                         qint32 operation);

    std::shared_ptr<observa::PersonalInformation> m_info;
};

} // namespace qv::datahost
