// ManagingCenterObject: the administrators' session as clients reach it over the transport (class
// id "QUVO_DataServer.ManagingCenter"). Only local connections with known credentials make one.
// Users and Roles hand out one SysUsers and one SysRoles object each; the account lists travel as
// result sets filled into by-reference arguments (DomainName, IsLocal / DomainName, LoginName,
// FullName, Description) and UserStatus fills its Disabled argument. The members and their argument
// kinds are the contract's (managingcentercontract.h).
#pragma once

#include "managingcenter.h"
#include "managingcentercontract.h"

#include "callcontext.h"
#include "remoteobject.h"
#include "rpcserver.h"

#include <memory>

namespace qv::datahost {

class ErrorInformationObject;
class SysUsersObject;
class SysRolesObject;

class ManagingCenterObject : public rpc::RemoteObject {
public:
    static constexpr const char* kClassId = contract::managingcenter::kClassId;

    explicit ManagingCenterObject(std::unique_ptr<ManagingCenter> session);
    ~ManagingCenterObject() override;

    [[nodiscard]] static Result<std::shared_ptr<rpc::RemoteObject>> create(const rpc::ConnectionInfo& connection,
                                                                           DataCenter::ObservatorProvider observator,
                                                                           ManagingCenter::AccountSource accounts = {});

    [[nodiscard]] rpc::Answer invoke(const QString& method, rpc::Arguments& args, rpc::CallContext& context) override;
    void connectionClosed() override;
    // Until the session has logged in, the transport keeps the connection to small frames and cuts
    // it when the login takes too long.
    [[nodiscard]] bool authenticated() const override { return m_session->Logined(); }

private:
    template <class O, class M, std::size_t... I>
    friend rpc::Answer contract::detail::serve(O&, rpc::Arguments&, rpc::CallContext&, std::index_sequence<I...>);

    // One handler per method of the contract.
    rpc::ObjectId serve(contract::managingcenter::ErrInfo, rpc::CallContext& context);
    bool serve(contract::managingcenter::Logined, rpc::CallContext& context);
    rpc::ObjectId serve(contract::managingcenter::Roles, rpc::CallContext& context);
    rpc::ObjectId serve(contract::managingcenter::Users, rpc::CallContext& context);
    qint32 serve(contract::managingcenter::Login, rpc::CallContext& context, const QString& loginName,
                 const QString& password);
    qint32 serve(contract::managingcenter::Domains, rpc::CallContext& context, Recordset& domains);
    qint32 serve(contract::managingcenter::DomainUsers, rpc::CallContext& context, const QString& domain, bool isLocal,
                 Recordset& users);
    qint32 serve(contract::managingcenter::UserStatus, rpc::CallContext& context, const QString& domain,
                 const QString& userName, bool& disabled);
    qint32 serve(contract::managingcenter::Logout, rpc::CallContext& context);
    qint32 serve(contract::managingcenter::Resume, rpc::CallContext& context, const QString& ticket);

    std::unique_ptr<ManagingCenter> m_session;
    std::shared_ptr<ErrorInformationObject> m_errInfo;
    std::shared_ptr<SysUsersObject> m_users;
    std::shared_ptr<SysRolesObject> m_roles;
};

} // namespace qv::datahost
