// The administration proxies: every member is one call of the contract on its object on the server.
#include "managingcenter.h"

#include "objectactivator.h"
#include "rpcclient.h"

namespace qv::proxy {

namespace mc = contract::managingcenter;
namespace su = contract::sysusers;
namespace sr = contract::sysroles;

namespace {
// The data server's "not signed in to the administration" (DataHost 5724).
constexpr quint32 kNotSignedIn = 0x80040260u;

// The failed overloads let signedIn judge both kinds of answer. Here 0 and positive values count
// as success. This overload must stay declared above signedIn: a qint32 argument brings no
// namespace of its own to search, so a later declaration would not be found.
bool failed(qint32 answer) { return answer < 0; }
template <class T>
bool failed(const std::shared_ptr<T>& answer)
{
    return answer == nullptr;
}
} // namespace

template <class Call>
auto ManagingCenter::signedIn(const Call& call) -> decltype(call())
{
    auto answer = call();
    // The order of the tests matters. A success returns at once, without reading ErrInfo, which
    // may cost round trips to the server. A center without a link, or whose link follows no
    // ticket, also returns its answer as it is. Number() is signed, so 0x80040260 comes back as
    // -2147220896 and is cast before the comparison.
    if (!failed(answer) || !m_link || !m_link->followsTicket() || quint32(m_errInfo->Number()) != kNotSignedIn)
        return answer;
    if (!m_link->signInAgain())
        return answer;
    // There is one repeat and no loop: a second refusal goes to the caller. Since call may run
    // twice, the lambdas passed in must not use up what they capture.
    return call();
}

// A center made on an existing client gets no SessionLink, so resumeWith does nothing on it and
// signedIn never repeats a call.
Result<std::unique_ptr<ManagingCenter>> ManagingCenter::create(std::shared_ptr<rpc::RpcClient> client)
{
    auto object = client->createObject(QString::fromLatin1(kClassId));
    if (!object.ok())
        return object.error();
    return std::make_unique<ManagingCenter>(std::move(client), object.value());
}

Result<std::unique_ptr<ManagingCenter>> ManagingCenter::create(const rpc::ObjectActivator& activator, const QString& host)
{
    auto root = activator.createObject(QString::fromLatin1(kClassId), host);
    if (!root.ok())
        return root.error();
    // The client and the object id are taken out together because the id was created through that
    // client.
    rpc::RemoteRoot made = std::move(root).value();
    auto center = std::make_unique<ManagingCenter>(std::move(made.client), made.object);
    // The link needs the object id, so it is made after the constructor has run, including its
    // call for ErrInfo.
    center->m_link = std::make_shared<SessionLink>(activator, host, QString::fromLatin1(kClassId), center->m_object);
    center->m_link->noteSubObject(mc::ErrInfo::name(), center->m_errInfoId);
    // The link is handed to the client last, once it knows the ErrInfo object. Center and client
    // get the same SessionLink, so a later resumeWith or Logout acts on the one the client was
    // given.
    center->m_client->setLinkKeeper(center->m_link);
    return center;
}

qint32 ManagingCenter::Resume(const QString& Ticket)
{
    // Resume, like Login, establishes the session, so it calls invoke directly and not through
    // signedIn.
    return invoke<mc::Resume>(Ticket);
}

void ManagingCenter::resumeWith(std::shared_ptr<const SessionLink> dataLink)
{
    if (m_link)
        m_link->followTicketOf(std::move(dataLink));
}

ManagingCenter::ManagingCenter(std::shared_ptr<rpc::RpcClient> client, rpc::ObjectId object)
    : m_client(std::move(client))
    , m_object(object)
{
    // This call goes to the client directly because RemoteMember needs the ErrorInformation that
    // is only built from its answer.
    auto errInfo = m_client->call(m_object, mc::ErrInfo::name());
    m_errInfoId = contract::Object::received(errInfo);
    m_errInfo = std::make_shared<ErrorInformation>(m_client, m_errInfoId);
    // A constructor cannot return the failure, so it is kept as the transport error and ErrInfo()
    // reports it until a later call succeeds.
    if (!errInfo.ok())
        m_errInfo->setTransportError(errInfo.error());
    // m_self comes last because it shares m_errInfo, which invoke uses on each call without a null
    // check.
    m_self = std::make_unique<RemoteMember>(m_client, m_object, m_errInfo);
}

// Asking for the state stays outside signedIn, so the question itself does not prompt for a
// sign-in.
bool ManagingCenter::Logined() { return invoke<mc::Logined>(); }
qint32 ManagingCenter::Login(const QString& LoginName, const QString& Password)
{
    return invoke<mc::Login>(LoginName, Password);
}
qint32 ManagingCenter::Logout()
{
    // A session signed out is not taken up again.
    if (m_link)
        m_link->followTicketOf(nullptr);
    // The link has stopped following the ticket before this call goes out, and it stays that way
    // even if the call fails.
    return invoke<mc::Logout>();
}

std::shared_ptr<SysUsers> ManagingCenter::Users()
{
    return signedIn([this]() -> std::shared_ptr<SysUsers> {
        const rpc::ObjectId id = invoke<mc::Users>();
        // A missing object becomes a null pointer, which failed() recognises as a refusal. The new
        // SysUsers shares this center's client and ErrInfo, so the reason for its failures is read
        // from the center, and the client stays alive as long as either needs it.
        return id == rpc::kNoObject ? nullptr : std::make_shared<SysUsers>(RemoteMember(m_client, id, m_errInfo));
    });
}

std::shared_ptr<SysRoles> ManagingCenter::Roles()
{
    return signedIn([this]() -> std::shared_ptr<SysRoles> {
        const rpc::ObjectId id = invoke<mc::Roles>();
        return id == rpc::kNoObject ? nullptr : std::make_shared<SysRoles>(RemoteMember(m_client, id, m_errInfo));
    });
}

qint32 ManagingCenter::Domains(Recordset& vDomains)
{
    // The recordset is captured by reference, so a repeat after signing in again still fills the
    // caller's own object.
    return signedIn([&] { return invoke<mc::Domains>(vDomains); });
}

qint32 ManagingCenter::DomainUsers(const QString& DomainName, bool IsLocal, Recordset& vDomainUsers)
{
    return signedIn([&] { return invoke<mc::DomainUsers>(DomainName, IsLocal, vDomainUsers); });
}

qint32 ManagingCenter::UserStatus(const QString& DomainName, const QString& UserName, bool& Disabled)
{
    return signedIn([&] { return invoke<mc::UserStatus>(DomainName, UserName, Disabled); });
}

// ---- SysUsers

Result<bool> SysUsers::IsOnline(qint32 UID) { return invoke<su::IsOnline>(UID); }

// The SysUsers members do not pass through ManagingCenter::signedIn, so a call refused for a
// missing sign-in is not repeated for the caller. UID is a non-const reference and can be written
// by the call.
qint32 SysUsers::Add(qint32& UID, const QString& NTDomain, const QString& LoginName)
{
    return invoke<su::Add>(UID, NTDomain, LoginName);
}

qint32 SysUsers::Update(qint32 UID, const QString& SetList) { return invoke<su::Update>(UID, SetList); }
qint32 SysUsers::Delete(qint32 UID) { return invoke<su::Delete>(UID); }
qint32 SysUsers::Activate(qint32 UID) { return invoke<su::Activate>(UID); }
qint32 SysUsers::Deactivate(qint32 UID) { return invoke<su::Deactivate>(UID); }
qint32 SysUsers::UnlockLogin(qint32 UID) { return invoke<su::UnlockLogin>(UID); }
qint32 SysUsers::UnlockAddress(const QString& Address) { return invoke<su::UnlockAddress>(Address); }

qint32 SysUsers::Rename(qint32 UID, const QString& NTDomain, const QString& LoginName)
{
    return invoke<su::Rename>(UID, NTDomain, LoginName);
}

qint32 SysUsers::GetRolesMask(qint32 UID, qint32& RolesMask) { return invoke<su::GetRolesMask>(UID, RolesMask); }
// The mask goes out as given; it is not read first or merged with the old one here.
qint32 SysUsers::SetRolesMask(qint32 UID, qint32 NewRolesMask) { return invoke<su::SetRolesMask>(UID, NewRolesMask); }
qint32 SysUsers::AddToRole(qint32 UID, qint32 RoleMask) { return invoke<su::AddToRole>(UID, RoleMask); }
qint32 SysUsers::RemoveFromRole(qint32 UID, qint32 RoleMask) { return invoke<su::RemoveFromRole>(UID, RoleMask); }

qint32 SysUsers::GetHeritageModuleAuthorities(qint32 UID, qint32& Value)
{
    return invoke<su::GetHeritageModuleAuthorities>(UID, Value);
}

qint32 SysUsers::GetAdditionalModuleAuthorities(qint32 UID, qint32& Value)
{
    return invoke<su::GetAdditionalModuleAuthorities>(UID, Value);
}

qint32 SysUsers::GetModuleAuthorities(qint32 UID, qint32& Value) { return invoke<su::GetModuleAuthorities>(UID, Value); }

qint32 SysUsers::SetAdditionalModuleAuthorities(qint32 UID, qint32 NewAdditionalModuleAuthorities)
{
    return invoke<su::SetAdditionalModuleAuthorities>(UID, NewAdditionalModuleAuthorities);
}

qint32 SysUsers::GetHeritageRecordAuthorities(qint32 UID, qint32 ERType, qint32& Value)
{
    return invoke<su::GetHeritageRecordAuthorities>(UID, ERType, Value);
}

qint32 SysUsers::GetAdditionalRecordAuthorities(qint32 UID, qint32 ERType, qint32& Value)
{
    return invoke<su::GetAdditionalRecordAuthorities>(UID, ERType, Value);
}

qint32 SysUsers::GetRecordAuthorities(qint32 UID, qint32 ERType, qint32& Value)
{
    return invoke<su::GetRecordAuthorities>(UID, ERType, Value);
}

qint32 SysUsers::SetAdditionalRecordAuthorities(qint32 UID, qint32 ERType, qint32 NewAdditionalRecordAuthorities)
{
    return invoke<su::SetAdditionalRecordAuthorities>(UID, ERType, NewAdditionalRecordAuthorities);
}

qint32 SysUsers::SetAuditRule(qint32 UID, qint32 ERType, const QString& NewAuditRoleID)
{
    return invoke<su::SetAuditRule>(UID, ERType, NewAuditRoleID);
}

qint32 SysUsers::HandOver(qint32 ERType, qint32 FromUser, qint32 ToUser)
{
    // Both users are plain qint32 values, so swapping them compiles and would hand the records
    // over in the wrong direction.
    return invoke<su::HandOver>(ERType, FromUser, ToUser);
}

qint32 SysUsers::SetOneTimePassword(qint32 UID, const QString& Password)
{
    return invoke<su::SetOneTimePassword>(UID, Password);
}

// ---- SysRoles

qint32 SysRoles::Add(qint32& RoleMask, const QString& RoleName) { return invoke<sr::Add>(RoleMask, RoleName); }
// Roles are addressed by their mask, where SysUsers takes a UID; both are qint32, so the compiler
// does not catch a mix-up.
qint32 SysRoles::Update(qint32 RoleMask, const QString& SetList) { return invoke<sr::Update>(RoleMask, SetList); }
qint32 SysRoles::Delete(qint32 RoleMask) { return invoke<sr::Delete>(RoleMask); }

qint32 SysRoles::GetModuleAuthorities(qint32 RoleMask, qint32& Value)
{
    return invoke<sr::GetModuleAuthorities>(RoleMask, Value);
}

qint32 SysRoles::SetModuleAuthorities(qint32 RoleMask, qint32 NewModuleAuthorities)
{
    return invoke<sr::SetModuleAuthorities>(RoleMask, NewModuleAuthorities);
}

qint32 SysRoles::GetRecordAuthorities(qint32 RoleMask, qint32 ERType, qint32& Value)
{
    return invoke<sr::GetRecordAuthorities>(RoleMask, ERType, Value);
}

qint32 SysRoles::SetRecordAuthorities(qint32 RoleMask, qint32 ERType, qint32 NewRecordAuthorities)
{
    // Three qint32 values in a row: role, record type, then the new authorities, in the order the
    // contract's method takes them.
    return invoke<sr::SetRecordAuthorities>(RoleMask, ERType, NewRecordAuthorities);
}

} // namespace qv::proxy
