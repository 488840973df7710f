// ManagingCenterObject, SysUsersObject and SysRolesObject: arguments arrive as Variants in the
// order of the members; numbers that are missing read as 0 and texts as "". Every method answers
// the session's 0/-1; the error is read from ErrInfo.
#include "managingcenterobject.h"

#include "errorinformationobject.h"
#include "objectarguments.h"
#include "sysrolesobject.h"
#include "sysusersobject.h"

#include "dispatcher.h"
#include "rpcerrors.h"

namespace qv::datahost {
namespace {

using rpc::Answer;
using rpc::Arguments;
using rpc::CallContext;

using detail::number;
using detail::text;

qint32 integer(const Arguments& args, int index)
{
    return index < args.size() ? args.at(index).variant().toLong().valueOr(0) : 0;
}

bool truthIn(const Arguments& args, int index)
{
    return index < args.size() && args.at(index).variant().toBoolean().valueOr(false);
}

// Runs a method with an out value that goes into the argument at index when it succeeded.
Answer withOut(Arguments& args, int index, const std::function<qint32(qint32&)>& call)
{
    qint32 value = 0;
    const qint32 result = call(value);
    if (result == 0 && index < args.size())
        args[index].setValue(Variant::fromLong(value));
    return number(result);
}

Recordset table(const QStringList& names)
{
    QList<FieldInfo> fields;
    for (const QString& name : names)
        fields << FieldInfo{name, VarType::String, 255, true};
    return Recordset(fields);
}

} // namespace

ManagingCenterObject::ManagingCenterObject(std::unique_ptr<ManagingCenter> session)
    : m_session(std::move(session))
    , m_errInfo(std::make_shared<ErrorInformationObject>(m_session->ErrInfo()))
{
}

ManagingCenterObject::~ManagingCenterObject() = default;

Result<std::shared_ptr<rpc::RemoteObject>> ManagingCenterObject::create(const rpc::ConnectionInfo& connection,
                                                                         DataCenter::ObservatorProvider observator)
{
    // Administration is done on the server's own machine, by the account the socket names.
    if (connection.transport != rpc::Transport::Local)
        return rpc::makeError(rpc::err::Failed, QStringLiteral("The managing center serves local callers only."));
    const auto identity = connection.credentials ? CallerIdentity::fromLocalUser(connection.credentials->uid)
                                                 : std::nullopt;
    if (!identity)
        return rpc::makeError(rpc::err::Failed, QStringLiteral("The caller of the local socket cannot be identified."));
    return std::shared_ptr<rpc::RemoteObject>(
        std::make_shared<ManagingCenterObject>(std::make_unique<ManagingCenter>(*identity, std::move(observator))));
}

void ManagingCenterObject::connectionClosed()
{
    m_session->Logout();
}

Answer ManagingCenterObject::invoke(const QString& method, Arguments& args, CallContext& context)
{
    using M = ManagingCenterObject;
    static const auto dispatch = rpc::Dispatcher<M>()
                                     .add(QStringLiteral("ErrInfo"), &M::errInfo)
                                     .add(QStringLiteral("Logined"), &M::logined)
                                     .add(QStringLiteral("Roles"), &M::roles)
                                     .add(QStringLiteral("Users"), &M::users)
                                     .add(QStringLiteral("Login"), &M::login)
                                     .add(QStringLiteral("Domains"), &M::domains, 1)
                                     .add(QStringLiteral("DomainUsers"), &M::domainUsers, 3)
                                     .add(QStringLiteral("UserStatus"), &M::userStatus, 3)
                                     .add(QStringLiteral("Logout"), &M::logout);
    return dispatch.dispatch(*this, method, args, context);
}

Answer ManagingCenterObject::errInfo(Arguments&, CallContext& context)
{
    return number(qint32(context.addObject(m_errInfo)));
}

Answer ManagingCenterObject::logined(Arguments&, CallContext&)
{
    return Answer::value(Variant::fromBoolean(m_session->Logined()));
}

Answer ManagingCenterObject::login(Arguments&, CallContext&)
{
    return number(m_session->Login());
}

Answer ManagingCenterObject::logout(Arguments&, CallContext&)
{
    m_users.reset();
    m_roles.reset();
    return number(m_session->Logout());
}

Answer ManagingCenterObject::users(Arguments&, CallContext& context)
{
    auto users = m_session->Users();
    if (!users)
        return number(qint32(rpc::kNoObject));
    m_users = std::make_shared<SysUsersObject>(users);
    return number(qint32(context.addObject(m_users)));
}

Answer ManagingCenterObject::roles(Arguments&, CallContext& context)
{
    auto roles = m_session->Roles();
    if (!roles)
        return number(qint32(rpc::kNoObject));
    m_roles = std::make_shared<SysRolesObject>(roles);
    return number(qint32(context.addObject(m_roles)));
}

Answer ManagingCenterObject::domains(Arguments& args, CallContext&)
{
    DomainList list;
    const qint32 result = m_session->Domains(list);
    if (result == 0) {
        Recordset rs = table({QStringLiteral("DomainName"), QStringLiteral("IsLocal")});
        for (qint32 i = 1; i <= list.Count(); ++i)
            (void)rs.appendRow({Variant::fromString(list.Item(i)->DomainName), Variant::fromBoolean(list.Item(i)->IsLocal)});
        args[0].setValue(rs);
    }
    return number(result);
}

Answer ManagingCenterObject::domainUsers(Arguments& args, CallContext&)
{
    AccountList list;
    const qint32 result = m_session->DomainUsers(text(args, 0), truthIn(args, 1), list);
    if (result == 0) {
        Recordset rs = table({QStringLiteral("DomainName"), QStringLiteral("LoginName"), QStringLiteral("FullName"),
                              QStringLiteral("Description")});
        for (const AccountEntry& entry : list.entries())
            (void)rs.appendRow({Variant::fromString(entry.DomainName), Variant::fromString(entry.LoginName),
                                Variant::fromString(entry.FullName), Variant::fromString(entry.Description)});
        args[2].setValue(rs);
    }
    return number(result);
}

Answer ManagingCenterObject::userStatus(Arguments& args, CallContext&)
{
    bool disabled = false;
    const qint32 result = m_session->UserStatus(text(args, 0), text(args, 1), disabled);
    if (result == 0)
        args[2].setValue(Variant::fromBoolean(disabled));
    return number(result);
}

Answer SysUsersObject::invoke(const QString& method, Arguments& args, CallContext&)
{
    SysUsers& u = *m_users;
    const auto n = [&](int i) { return integer(args, i); };
    const auto t = [&](int i) { return text(args, i); };
    if (method == QStringLiteral("IsOnline")) {
        auto online = u.IsOnline(n(0));
        if (!online.ok())
            return Answer::failure(online.error());
        return Answer::value(Variant::fromBoolean(online.value()));
    }
    if (method == QStringLiteral("Add"))
        return withOut(args, 0, [&](qint32& uid) { return u.Add(uid, t(1), t(2)); });
    if (method == QStringLiteral("Update"))
        return number(u.Update(n(0), t(1)));
    if (method == QStringLiteral("Delete"))
        return number(u.Delete(n(0)));
    if (method == QStringLiteral("Activate"))
        return number(u.Activate(n(0)));
    if (method == QStringLiteral("UnlockLogin"))
        return number(u.UnlockLogin(n(0)));
    if (method == QStringLiteral("Deactivate"))
        return number(u.Deactivate(n(0)));
    if (method == QStringLiteral("Rename"))
        return number(u.Rename(n(0), t(1), t(2)));
    if (method == QStringLiteral("GetRolesMask"))
        return withOut(args, 1, [&](qint32& v) { return u.GetRolesMask(n(0), v); });
    if (method == QStringLiteral("SetRolesMask"))
        return number(u.SetRolesMask(n(0), n(1)));
    if (method == QStringLiteral("AddToRole"))
        return number(u.AddToRole(n(0), n(1)));
    if (method == QStringLiteral("RemoveFromRole"))
        return number(u.RemoveFromRole(n(0), n(1)));
    if (method == QStringLiteral("GetHeritageModuleAuthorities"))
        return withOut(args, 1, [&](qint32& v) { return u.GetHeritageModuleAuthorities(n(0), v); });
    if (method == QStringLiteral("GetAdditionalModuleAuthorities"))
        return withOut(args, 1, [&](qint32& v) { return u.GetAdditionalModuleAuthorities(n(0), v); });
    if (method == QStringLiteral("GetModuleAuthorities"))
        return withOut(args, 1, [&](qint32& v) { return u.GetModuleAuthorities(n(0), v); });
    if (method == QStringLiteral("SetAdditionalModuleAuthorities"))
        return number(u.SetAdditionalModuleAuthorities(n(0), n(1)));
    if (method == QStringLiteral("GetHeritageRecordAuthorities"))
        return withOut(args, 2, [&](qint32& v) { return u.GetHeritageRecordAuthorities(n(0), n(1), v); });
    if (method == QStringLiteral("GetAdditionalRecordAuthorities"))
        return withOut(args, 2, [&](qint32& v) { return u.GetAdditionalRecordAuthorities(n(0), n(1), v); });
    if (method == QStringLiteral("GetRecordAuthorities"))
        return withOut(args, 2, [&](qint32& v) { return u.GetRecordAuthorities(n(0), n(1), v); });
    if (method == QStringLiteral("SetAdditionalRecordAuthorities"))
        return number(u.SetAdditionalRecordAuthorities(n(0), n(1), n(2)));
    if (method == QStringLiteral("SetAuditRule"))
        return number(u.SetAuditRule(n(0), n(1), t(2)));
    if (method == QStringLiteral("HandOver"))
        return number(u.HandOver(n(0), n(1), n(2)));
    if (method == QStringLiteral("SetOneTimePassword"))
        return number(u.SetOneTimePassword(n(0), t(1)));
    return Answer::failure(rpc::makeError(rpc::err::UnknownName, QStringLiteral("Unknown method \"%1\".").arg(method)));
}

Answer SysRolesObject::invoke(const QString& method, Arguments& args, CallContext&)
{
    SysRoles& r = *m_roles;
    const auto n = [&](int i) { return integer(args, i); };
    if (method == QStringLiteral("Add"))
        return withOut(args, 0, [&](qint32& mask) { return r.Add(mask, text(args, 1)); });
    if (method == QStringLiteral("Update"))
        return number(r.Update(n(0), text(args, 1)));
    if (method == QStringLiteral("Delete"))
        return number(r.Delete(n(0)));
    if (method == QStringLiteral("GetModuleAuthorities"))
        return withOut(args, 1, [&](qint32& v) { return r.GetModuleAuthorities(n(0), v); });
    if (method == QStringLiteral("SetModuleAuthorities"))
        return number(r.SetModuleAuthorities(n(0), n(1)));
    if (method == QStringLiteral("GetRecordAuthorities"))
        return withOut(args, 2, [&](qint32& v) { return r.GetRecordAuthorities(n(0), n(1), v); });
    if (method == QStringLiteral("SetRecordAuthorities"))
        return number(r.SetRecordAuthorities(n(0), n(1), n(2)));
    return Answer::failure(rpc::makeError(rpc::err::UnknownName, QStringLiteral("Unknown method \"%1\".").arg(method)));
}

} // namespace qv::datahost
