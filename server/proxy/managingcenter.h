// ManagingCenter (client side): the administrators' session on the data server of this machine.
// Members keep the server's names and 0/-1 answers; the account lists come back as result sets
// (DomainName, IsLocal / DomainName, LoginName, FullName, Description).
#pragma once

#include "errorinformation.h"
#include "sessionlink.h"
#include "sysroles.h"
#include "sysusers.h"

#include "managingcentercontract.h"

#include "argument.h"
#include "recordset.h"
#include "result.h"

#include <memory>

namespace qv::rpc {
class ObjectActivator;
class RpcClient;
}

namespace qv::proxy {

class ManagingCenter {
public:
    static constexpr const char* kClassId = contract::managingcenter::kClassId;

    [[nodiscard]] static Result<std::unique_ptr<ManagingCenter>> create(std::shared_ptr<rpc::RpcClient> client);
    // Creates the administrator session on the data server of host, on a connection of its own
    // (as DataCenter::create does), kept across a lost connection once it follows the ticket of a
    // data session (resumeWith).
    [[nodiscard]] static Result<std::unique_ptr<ManagingCenter>> create(const rpc::ObjectActivator& activator,
                                                                        const QString& host = {});
    ManagingCenter(std::shared_ptr<rpc::RpcClient> client, rpc::ObjectId object);

    [[nodiscard]] ErrorInformation& ErrInfo() { return *m_errInfo; }
    [[nodiscard]] bool Logined();
    // Local callers are who their connection says; over TLS the login name and the password.
    [[nodiscard]] qint32 Login(const QString& LoginName = {}, const QString& Password = {});
    qint32 Logout();
    // From now on a lost connection is taken up again with the ticket the data session dataLink
    // holds then, as the same user (his data session's ticket names him), without a log-in; until
    // Logout. Reads are sent again; a write that met the loss fails with it.
    void resumeWith(std::shared_ptr<const SessionLink> dataLink);
    // The session taken up on this connection with the ticket of the user's data session.
    [[nodiscard]] qint32 Resume(const QString& Ticket);
    [[nodiscard]] const std::shared_ptr<SessionLink>& link() const { return m_link; }
    [[nodiscard]] const std::shared_ptr<rpc::RpcClient>& client() const { return m_client; }
    // None when the server refused (the reason in ErrInfo()).
    [[nodiscard]] std::shared_ptr<SysUsers> Users();
    [[nodiscard]] std::shared_ptr<SysRoles> Roles();
    [[nodiscard]] qint32 Domains(Recordset& vDomains);
    [[nodiscard]] qint32 DomainUsers(const QString& DomainName, bool IsLocal, Recordset& vDomainUsers);
    [[nodiscard]] qint32 UserStatus(const QString& DomainName, const QString& UserName, bool& Disabled);

private:
    // Runs call; when the server answers that the administrators' session is not signed in while it
    // follows a data session's ticket (a restore refused earlier, the sign-in then declined or
    // failed), the program is asked to sign in again (SessionLink::signInAgain) and the call goes
    // once more. Those calls were refused unapplied, so sending them again doubles nothing.
    template <class Call>
    auto signedIn(const Call& call) -> decltype(call());
    template <class M, class... Values>
    typename M::Result::Type invoke(Values&... values)
    {
        static_assert(contract::isListed<M, contract::managingcenter::Methods>,
                      "the server serves only the listed methods");
        return m_self->invoke<M>(values...);
    }

    std::shared_ptr<rpc::RpcClient> m_client;
    rpc::ObjectId m_object;
    rpc::ObjectId m_errInfoId = rpc::kNoObject;
    std::shared_ptr<SessionLink> m_link;
    std::shared_ptr<ErrorInformation> m_errInfo;
    std::unique_ptr<RemoteMember> m_self;
};

} // namespace qv::proxy
