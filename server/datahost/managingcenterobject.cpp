// ManagingCenterObject, SysUsersObject and SysRolesObject: the call tables and the reading of the
// arguments come from the contract; each handler hands the call to the session. Every method answers
// the session's 0/-1; the error is read from ErrInfo.
#include "managingcenterobject.h"

#include "errorinformationobject.h"
#include "sysrolesobject.h"
#include "sysusersobject.h"

#include "rpcerrors.h"

namespace qv::datahost {
namespace {

using rpc::Answer;
using rpc::Arguments;
using rpc::CallContext;

namespace mc = contract::managingcenter;
namespace su = contract::sysusers;
namespace sr = contract::sysroles;

// The columns take the order of the names, so each row appended later must give its values in that
// same order.
Recordset table(const QStringList& names)
{
    QList<FieldInfo> fields;
    for (const QString& name : names)
        fields << FieldInfo{name, VarType::String, 255, true};
    return Recordset(fields);
}

} // namespace

// The session must not be null, because m_errInfo is made from its ErrInfo. By then the argument
// has been moved from, so the initialiser reads m_session, which works only while m_session is
// declared before m_errInfo in the class.
ManagingCenterObject::ManagingCenterObject(std::unique_ptr<ManagingCenter> session)
    : m_session(std::move(session))
    , m_errInfo(std::make_shared<ErrorInformationObject>(m_session->ErrInfo()))
{
}

ManagingCenterObject::~ManagingCenterObject() = default;

// Decides who the caller is before any session exists, then gives the new object a session of its
// own. The one failure it returns itself is a local caller without an identity; a network caller
// gets an object at once and still has to log in through it.
Result<std::shared_ptr<rpc::RemoteObject>> ManagingCenterObject::create(const rpc::ConnectionInfo& connection,
                                                                         DataCenter::ObservatorProvider observator,
                                                                         ManagingCenter::AccountSource accounts)
{
    // A local caller is the account the socket names; a network caller (TLS) logs in with his password.
    CallerIdentity caller = CallerIdentity::network();
    if (connection.transport == rpc::Transport::Local) {
        // The credentials are optional and are tested before the uid is read. Missing credentials
        // and a uid for which fromLocalUser finds no identity both leave this empty, so they end
        // in the same refusal.
        const auto identity = connection.credentials ? CallerIdentity::fromLocalUser(connection.credentials->uid)
                                                     : std::nullopt;
        if (!identity)
            return rpc::makeError(rpc::err::Failed, QStringLiteral("The caller of the local socket cannot be identified."));
        // This replaces the whole identity, so the peer text has to be set after it or it would be
        // overwritten. The credentials can be read again here because an identity exists only when
        // they were present; uid 1000 gives the peer "uid 1000".
        caller = *identity;
        caller.peer = QStringLiteral("uid %1").arg(connection.credentials->uid);
    } else {
        caller.peer = CallerIdentity::networkPeer(connection.peerAddress);
    }
    return std::shared_ptr<rpc::RemoteObject>(
        std::make_shared<ManagingCenterObject>(std::make_unique<ManagingCenter>(caller, std::move(observator), std::move(accounts))));
}

void ManagingCenterObject::connectionClosed()
{
    // The result is dropped, since the client that could have read it is gone.
    m_session->Logout();
}

Answer ManagingCenterObject::invoke(const QString& method, Arguments& args, CallContext& context)
{
    // Built at the first call and then shared by all objects of this class, which is why the
    // object itself is passed to dispatch with each call. The tag type of a contract method picks
    // the matching serve overload, so a method added to the contract needs an overload here.
    static const auto table = contract::callTable<ManagingCenterObject>(mc::Methods{});
    return table.dispatch(*this, method, args, context);
}

rpc::ObjectId ManagingCenterObject::serve(mc::ErrInfo, CallContext& context)
{
    // The same error object is registered at every call, so what the client holds is the one built
    // on this session in the constructor.
    return context.addObject(m_errInfo);
}

bool ManagingCenterObject::serve(mc::Logined, CallContext&)
{
    return m_session->Logined();
}

qint32 ManagingCenterObject::serve(mc::Login, CallContext&, const QString& loginName, const QString& password)
{
    return m_session->Login(loginName, password);
}

qint32 ManagingCenterObject::serve(mc::Logout, CallContext&)
{
    // Both references go before the session logs out and whatever Logout then answers. Only this
    // object's share is released; a wrapper that has another owner lives on until that owner lets
    // go.
    m_users.reset();
    m_roles.reset();
    return m_session->Logout();
}

qint32 ManagingCenterObject::serve(mc::Resume, CallContext&, const QString& ticket)
{
    // The wrappers belong to the session as it was before the ticket, so they are dropped first.
    // They stay dropped when Resume answers -1, and the client has to ask for Users and Roles
    // again.
    m_users.reset();
    m_roles.reset();
    return m_session->Resume(ticket);
}

// Each successful call wraps what the session returns in a new SysUsersObject, which takes the
// place of the earlier one in m_users. When the session returns null the client gets kNoObject and
// m_users stays as it was.
rpc::ObjectId ManagingCenterObject::serve(mc::Users, CallContext& context)
{
    auto users = m_session->Users();
    if (!users)
        return rpc::kNoObject;
    m_users = std::make_shared<SysUsersObject>(users);
    return context.addObject(m_users);
}

// Works as Users does, with m_roles: null answers kNoObject, otherwise a new wrapper replaces the
// old one.
rpc::ObjectId ManagingCenterObject::serve(mc::Roles, CallContext& context)
{
    auto roles = m_session->Roles();
    if (!roles)
        return rpc::kNoObject;
    m_roles = std::make_shared<SysRolesObject>(roles);
    return context.addObject(m_roles);
}

// The argument is filled only when the session answers 0; on failure it keeps what it held.
// Success with no domains still gives a result set with both columns and no rows.
qint32 ManagingCenterObject::serve(mc::Domains, CallContext&, Recordset& domains)
{
    DomainList list;
    const qint32 result = m_session->Domains(list);
    if (result == 0) {
        domains = table({QStringLiteral("DomainName"), QStringLiteral("IsLocal")});
        // Item counts from 1, so the loop runs up to and including Count: with three domains it
        // reads items 1, 2 and 3.
        for (qint32 i = 1; i <= list.Count(); ++i)
            (void)domains.appendRow({Variant::fromString(list.Item(i)->DomainName), Variant::fromBoolean(list.Item(i)->IsLocal)});
    }
    return result;
}

// Follows the pattern of Domains: the columns are set up only after a 0, and users is left alone
// otherwise.
qint32 ManagingCenterObject::serve(mc::DomainUsers, CallContext&, const QString& domain, bool isLocal, Recordset& users)
{
    AccountList list;
    const qint32 result = m_session->DomainUsers(domain, isLocal, list);
    if (result == 0) {
        users = table({QStringLiteral("DomainName"), QStringLiteral("LoginName"), QStringLiteral("FullName"),
                       QStringLiteral("Description")});
        // The four values stand in the order of the column names above; changing one list means
        // changing the other.
        for (const AccountEntry& entry : list.entries())
            (void)users.appendRow({Variant::fromString(entry.DomainName), Variant::fromString(entry.LoginName),
                                   Variant::fromString(entry.FullName), Variant::fromString(entry.Description)});
    }
    return result;
}

// disabled goes to the session by reference, so the session alone decides whether and when it is
// written.
qint32 ManagingCenterObject::serve(mc::UserStatus, CallContext&, const QString& domain, const QString& userName,
                                   bool& disabled)
{
    return m_session->UserStatus(domain, userName, disabled);
}

// ---- SysUsersObject

Answer SysUsersObject::invoke(const QString& method, Arguments& args, CallContext& context)
{
    // A table of its own, bound to SysUsersObject and the sysusers contract; the tables of the
    // other two classes are separate statics.
    static const auto table = contract::callTable<SysUsersObject>(su::Methods{});
    return table.dispatch(*this, method, args, context);
}

// Answers a Result rather than 0/-1, because both true and false are proper answers and a failure
// needs a place of its own.
Result<bool> SysUsersObject::serve(su::IsOnline, Context&, qint32 uid)
{
    return m_users->IsOnline(uid);
}
// uid is a reference and comes first, so a value the session writes to it reaches the caller's
// argument.
qint32 SysUsersObject::serve(su::Add, Context&, qint32& uid, const QString& domain, const QString& login)
{
    return m_users->Add(uid, domain, login);
}
qint32 SysUsersObject::serve(su::Update, Context&, qint32 uid, const QString& setList)
{
    return m_users->Update(uid, setList);
}
qint32 SysUsersObject::serve(su::Delete, Context&, qint32 uid) { return m_users->Delete(uid); }
qint32 SysUsersObject::serve(su::Activate, Context&, qint32 uid) { return m_users->Activate(uid); }
qint32 SysUsersObject::serve(su::Deactivate, Context&, qint32 uid) { return m_users->Deactivate(uid); }
qint32 SysUsersObject::serve(su::UnlockLogin, Context&, qint32 uid) { return m_users->UnlockLogin(uid); }
// Takes an address where UnlockLogin takes a uid, as no user is named here.
qint32 SysUsersObject::serve(su::UnlockAddress, Context&, const QString& address)
{
    return m_users->UnlockAddress(address);
}
qint32 SysUsersObject::serve(su::Rename, Context&, qint32 uid, const QString& domain, const QString& login)
{
    return m_users->Rename(uid, domain, login);
}
// The mask is filled by reference here and taken by value in SetRolesMask, AddToRole and
// RemoveFromRole. None of them checks its bits at this level.
qint32 SysUsersObject::serve(su::GetRolesMask, Context&, qint32 uid, qint32& mask)
{
    return m_users->GetRolesMask(uid, mask);
}
qint32 SysUsersObject::serve(su::SetRolesMask, Context&, qint32 uid, qint32 mask)
{
    return m_users->SetRolesMask(uid, mask);
}
qint32 SysUsersObject::serve(su::AddToRole, Context&, qint32 uid, qint32 mask) { return m_users->AddToRole(uid, mask); }
qint32 SysUsersObject::serve(su::RemoveFromRole, Context&, qint32 uid, qint32 mask)
{
    return m_users->RemoveFromRole(uid, mask);
}
// The module authorities of a user are read in three forms: heritage, additional and plain. Only
// the additional form has a setter in this class.
qint32 SysUsersObject::serve(su::GetHeritageModuleAuthorities, Context&, qint32 uid, qint32& value)
{
    return m_users->GetHeritageModuleAuthorities(uid, value);
}
qint32 SysUsersObject::serve(su::GetAdditionalModuleAuthorities, Context&, qint32 uid, qint32& value)
{
    return m_users->GetAdditionalModuleAuthorities(uid, value);
}
qint32 SysUsersObject::serve(su::GetModuleAuthorities, Context&, qint32 uid, qint32& value)
{
    return m_users->GetModuleAuthorities(uid, value);
}
qint32 SysUsersObject::serve(su::SetAdditionalModuleAuthorities, Context&, qint32 uid, qint32 value)
{
    return m_users->SetAdditionalModuleAuthorities(uid, value);
}
// The record handlers add erType after the uid. Both are qint32, so swapping them would still
// compile and would ask about the wrong user and type.
qint32 SysUsersObject::serve(su::GetHeritageRecordAuthorities, Context&, qint32 uid, qint32 erType, qint32& value)
{
    return m_users->GetHeritageRecordAuthorities(uid, erType, value);
}
qint32 SysUsersObject::serve(su::GetAdditionalRecordAuthorities, Context&, qint32 uid, qint32 erType, qint32& value)
{
    return m_users->GetAdditionalRecordAuthorities(uid, erType, value);
}
qint32 SysUsersObject::serve(su::GetRecordAuthorities, Context&, qint32 uid, qint32 erType, qint32& value)
{
    return m_users->GetRecordAuthorities(uid, erType, value);
}
qint32 SysUsersObject::serve(su::SetAdditionalRecordAuthorities, Context&, qint32 uid, qint32 erType, qint32 value)
{
    return m_users->SetAdditionalRecordAuthorities(uid, erType, value);
}
qint32 SysUsersObject::serve(su::SetAuditRule, Context&, qint32 uid, qint32 erType, const QString& ruleId)
{
    return m_users->SetAuditRule(uid, erType, ruleId);
}
// Here erType comes first, unlike in the record handlers, followed by the giving and then the
// receiving user. All three are qint32, so only their order tells them apart.
qint32 SysUsersObject::serve(su::HandOver, Context&, qint32 erType, qint32 fromUser, qint32 toUser)
{
    return m_users->HandOver(erType, fromUser, toUser);
}
qint32 SysUsersObject::serve(su::SetOneTimePassword, Context&, qint32 uid, const QString& password)
{
    return m_users->SetOneTimePassword(uid, password);
}

// ---- SysRolesObject

Answer SysRolesObject::invoke(const QString& method, Arguments& args, CallContext& context)
{
    static const auto table = contract::callTable<SysRolesObject>(sr::Methods{});
    return table.dispatch(*this, method, args, context);
}

// As with adding a user, the first argument is a reference the session can write to; for roles it
// is the mask, which the other handlers of this class take as their key.
qint32 SysRolesObject::serve(sr::Add, Context&, qint32& mask, const QString& name) { return m_roles->Add(mask, name); }
qint32 SysRolesObject::serve(sr::Update, Context&, qint32 mask, const QString& setList)
{
    return m_roles->Update(mask, setList);
}
qint32 SysRolesObject::serve(sr::Delete, Context&, qint32 mask) { return m_roles->Delete(mask); }
qint32 SysRolesObject::serve(sr::GetModuleAuthorities, Context&, qint32 mask, qint32& value)
{
    return m_roles->GetModuleAuthorities(mask, value);
}
// Roles have one plain form of authorities, read and set directly, with no split into heritage and
// additional as for users.
qint32 SysRolesObject::serve(sr::SetModuleAuthorities, Context&, qint32 mask, qint32 value)
{
    return m_roles->SetModuleAuthorities(mask, value);
}
qint32 SysRolesObject::serve(sr::GetRecordAuthorities, Context&, qint32 mask, qint32 erType, qint32& value)
{
    return m_roles->GetRecordAuthorities(mask, erType, value);
}
qint32 SysRolesObject::serve(sr::SetRecordAuthorities, Context&, qint32 mask, qint32 erType, qint32 value)
{
    return m_roles->SetRecordAuthorities(mask, erType, value);
}

} // namespace qv::datahost
