// ManagingCenterObject: the administrators' session as clients reach it over the transport (class
// id "QUVO_DataServer.ManagingCenter"). Only local connections with known credentials make one.
// Users and Roles hand out one SysUsers and one SysRoles object each; the account lists travel as
// result sets filled into by-reference arguments (DomainName, IsLocal / DomainName, LoginName,
// FullName, Description) and UserStatus fills its Disabled argument.
#pragma once

#include "managingcenter.h"

#include "remoteobject.h"
#include "rpcserver.h"

#include <memory>

namespace qv::datahost {

class ErrorInformationObject;
class SysUsersObject;
class SysRolesObject;

class ManagingCenterObject : public rpc::RemoteObject {
public:
    static constexpr const char kClassId[] = "QUVO_DataServer.ManagingCenter";

    explicit ManagingCenterObject(std::unique_ptr<ManagingCenter> session);
    ~ManagingCenterObject() override;

    [[nodiscard]] static Result<std::shared_ptr<rpc::RemoteObject>> create(const rpc::ConnectionInfo& connection,
                                                                           DataCenter::ObservatorProvider observator);

    [[nodiscard]] rpc::Answer invoke(const QString& method, rpc::Arguments& args, rpc::CallContext& context) override;
    void connectionClosed() override;
    // Until the session has logged in, the transport keeps the connection to small frames and cuts
    // it when the login takes too long.
    [[nodiscard]] bool authenticated() const override { return m_session->Logined(); }

private:
    rpc::Answer errInfo(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer logined(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer login(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer logout(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer users(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer roles(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer domains(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer domainUsers(rpc::Arguments& args, rpc::CallContext& context);
    rpc::Answer userStatus(rpc::Arguments& args, rpc::CallContext& context);

    std::unique_ptr<ManagingCenter> m_session;
    std::shared_ptr<ErrorInformationObject> m_errInfo;
    std::shared_ptr<SysUsersObject> m_users;
    std::shared_ptr<SysRolesObject> m_roles;
};

} // namespace qv::datahost
