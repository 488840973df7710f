// PersonalInformationObject: the session user's PersonalInformation offered to the client as the
// sub-object MyInfo: UID, LoginName, TEAMID, RolesMask, ModuleAuthorities and PermissionOn. Its
// failures are failures of the call (PermissionOn raises its improper-range error to the caller).
#pragma once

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
    std::shared_ptr<observa::PersonalInformation> m_info;
};

} // namespace qv::datahost
