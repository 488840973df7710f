// The administration proxies: every member is one call on its object on the server.
#include "managingcenter.h"

#include "rpcclient.h"

namespace qv::proxy {
namespace {

rpc::Argument number(qint32 value)
{
    return rpc::Argument(Variant::fromLong(value));
}

rpc::Argument text(const QString& value)
{
    return rpc::Argument(Variant::fromString(value));
}

} // namespace

Result<std::unique_ptr<ManagingCenter>> ManagingCenter::create(std::shared_ptr<rpc::RpcClient> client)
{
    auto object = client->createObject(QString::fromLatin1(kClassId));
    if (!object.ok())
        return object.error();
    return std::make_unique<ManagingCenter>(std::move(client), object.value());
}

ManagingCenter::ManagingCenter(std::shared_ptr<rpc::RpcClient> client, rpc::ObjectId object)
    : m_client(std::move(client))
    , m_object(object)
{
    auto errInfo = m_client->call(m_object, QStringLiteral("ErrInfo"));
    const rpc::ObjectId id = errInfo.ok() ? rpc::ObjectId(errInfo.value().result.toLong().valueOr(0)) : rpc::kNoObject;
    m_errInfo = std::make_shared<ErrorInformation>(m_client, id);
    if (!errInfo.ok())
        m_errInfo->setTransportError(errInfo.error());
    m_self = std::make_unique<RemoteMember>(m_client, m_object, m_errInfo);
}

bool ManagingCenter::Logined()
{
    rpc::Arguments none;
    auto answer = m_self->raw(QStringLiteral("Logined"), none);
    return answer.ok() && answer.value().result.toBoolean().valueOr(false);
}

qint32 ManagingCenter::Login()
{
    rpc::Arguments none;
    return m_self->result(QStringLiteral("Login"), none);
}

qint32 ManagingCenter::Logout()
{
    rpc::Arguments none;
    return m_self->result(QStringLiteral("Logout"), none);
}

rpc::ObjectId ManagingCenter::objectCall(const char* method)
{
    rpc::Arguments none;
    auto answer = m_self->raw(QString::fromLatin1(method), none);
    if (!answer.ok()) {
        m_errInfo->setTransportError(answer.error());
        return rpc::kNoObject;
    }
    return rpc::ObjectId(answer.value().result.toLong().valueOr(0));
}

std::shared_ptr<SysUsers> ManagingCenter::Users()
{
    const rpc::ObjectId id = objectCall("Users");
    return id == rpc::kNoObject ? nullptr : std::make_shared<SysUsers>(RemoteMember(m_client, id, m_errInfo));
}

std::shared_ptr<SysRoles> ManagingCenter::Roles()
{
    const rpc::ObjectId id = objectCall("Roles");
    return id == rpc::kNoObject ? nullptr : std::make_shared<SysRoles>(RemoteMember(m_client, id, m_errInfo));
}

qint32 ManagingCenter::Domains(Recordset& vDomains)
{
    rpc::Arguments args{rpc::Argument::ref(Recordset())};
    const qint32 done = m_self->result(QStringLiteral("Domains"), args);
    if (done == 0)
        vDomains = args.at(0).recordset();
    return done;
}

qint32 ManagingCenter::DomainUsers(const QString& DomainName, bool IsLocal, Recordset& vDomainUsers)
{
    rpc::Arguments args{text(DomainName), rpc::Argument(Variant::fromBoolean(IsLocal)), rpc::Argument::ref(Recordset())};
    const qint32 done = m_self->result(QStringLiteral("DomainUsers"), args);
    if (done == 0)
        vDomainUsers = args.at(2).recordset();
    return done;
}

qint32 ManagingCenter::UserStatus(const QString& DomainName, const QString& UserName, bool& Disabled)
{
    rpc::Arguments args{text(DomainName), text(UserName), rpc::Argument::ref(Variant::fromBoolean(false))};
    const qint32 done = m_self->result(QStringLiteral("UserStatus"), args);
    if (done == 0)
        Disabled = args.at(2).variant().toBoolean().valueOr(false);
    return done;
}

// ---- SysUsers

qint32 SysUsers::ids(const char* method, std::initializer_list<qint32> values)
{
    rpc::Arguments args;
    for (const qint32 value : values)
        args << number(value);
    return m_member.result(QString::fromLatin1(method), args);
}

qint32 SysUsers::word(const char* method, std::initializer_list<qint32> values, qint32& out)
{
    rpc::Arguments args;
    for (const qint32 value : values)
        args << number(value);
    args << rpc::Argument::ref(Variant::fromLong(0));
    return m_member.resultWith(QString::fromLatin1(method), args, int(args.size()) - 1, out);
}

Result<bool> SysUsers::IsOnline(qint32 UID)
{
    rpc::Arguments args{number(UID)};
    auto answer = m_member.raw(QStringLiteral("IsOnline"), args);
    if (!answer.ok())
        return answer.error();
    return answer.value().result.toBoolean().valueOr(false);
}

qint32 SysUsers::Add(qint32& UID, const QString& NTDomain, const QString& LoginName)
{
    rpc::Arguments args{rpc::Argument::ref(Variant::fromLong(0)), text(NTDomain), text(LoginName)};
    return m_member.resultWith(QStringLiteral("Add"), args, 0, UID);
}

qint32 SysUsers::Update(qint32 UID, const QString& SetList)
{
    rpc::Arguments args{number(UID), text(SetList)};
    return m_member.result(QStringLiteral("Update"), args);
}

qint32 SysUsers::Delete(qint32 UID) { return ids("Delete", {UID}); }
qint32 SysUsers::Activate(qint32 UID) { return ids("Activate", {UID}); }
qint32 SysUsers::Deactivate(qint32 UID) { return ids("Deactivate", {UID}); }

qint32 SysUsers::Rename(qint32 UID, const QString& NTDomain, const QString& LoginName)
{
    rpc::Arguments args{number(UID), text(NTDomain), text(LoginName)};
    return m_member.result(QStringLiteral("Rename"), args);
}

qint32 SysUsers::GetRolesMask(qint32 UID, qint32& RolesMask) { return word("GetRolesMask", {UID}, RolesMask); }
qint32 SysUsers::SetRolesMask(qint32 UID, qint32 NewRolesMask) { return ids("SetRolesMask", {UID, NewRolesMask}); }
qint32 SysUsers::AddToRole(qint32 UID, qint32 RoleMask) { return ids("AddToRole", {UID, RoleMask}); }
qint32 SysUsers::RemoveFromRole(qint32 UID, qint32 RoleMask) { return ids("RemoveFromRole", {UID, RoleMask}); }

qint32 SysUsers::GetHeritageModuleAuthorities(qint32 UID, qint32& Value)
{
    return word("GetHeritageModuleAuthorities", {UID}, Value);
}

qint32 SysUsers::GetAdditionalModuleAuthorities(qint32 UID, qint32& Value)
{
    return word("GetAdditionalModuleAuthorities", {UID}, Value);
}

qint32 SysUsers::GetModuleAuthorities(qint32 UID, qint32& Value) { return word("GetModuleAuthorities", {UID}, Value); }

qint32 SysUsers::SetAdditionalModuleAuthorities(qint32 UID, qint32 NewAdditionalModuleAuthorities)
{
    return ids("SetAdditionalModuleAuthorities", {UID, NewAdditionalModuleAuthorities});
}

qint32 SysUsers::GetHeritageRecordAuthorities(qint32 UID, qint32 ERType, qint32& Value)
{
    return word("GetHeritageRecordAuthorities", {UID, ERType}, Value);
}

qint32 SysUsers::GetAdditionalRecordAuthorities(qint32 UID, qint32 ERType, qint32& Value)
{
    return word("GetAdditionalRecordAuthorities", {UID, ERType}, Value);
}

qint32 SysUsers::GetRecordAuthorities(qint32 UID, qint32 ERType, qint32& Value)
{
    return word("GetRecordAuthorities", {UID, ERType}, Value);
}

qint32 SysUsers::SetAdditionalRecordAuthorities(qint32 UID, qint32 ERType, qint32 NewAdditionalRecordAuthorities)
{
    return ids("SetAdditionalRecordAuthorities", {UID, ERType, NewAdditionalRecordAuthorities});
}

qint32 SysUsers::SetAuditRule(qint32 UID, qint32 ERType, const QString& NewAuditRoleID)
{
    rpc::Arguments args{number(UID), number(ERType), text(NewAuditRoleID)};
    return m_member.result(QStringLiteral("SetAuditRule"), args);
}

qint32 SysUsers::HandOver(qint32 ERType, qint32 FromUser, qint32 ToUser)
{
    return ids("HandOver", {ERType, FromUser, ToUser});
}

qint32 SysUsers::SetOneTimePassword(qint32 UID, const QString& Password)
{
    rpc::Arguments args{number(UID), text(Password)};
    return m_member.result(QStringLiteral("SetOneTimePassword"), args);
}

// ---- SysRoles

qint32 SysRoles::Add(qint32& RoleMask, const QString& RoleName)
{
    rpc::Arguments args{rpc::Argument::ref(Variant::fromLong(0)), text(RoleName)};
    return m_member.resultWith(QStringLiteral("Add"), args, 0, RoleMask);
}

qint32 SysRoles::Update(qint32 RoleMask, const QString& SetList)
{
    rpc::Arguments args{number(RoleMask), text(SetList)};
    return m_member.result(QStringLiteral("Update"), args);
}

qint32 SysRoles::Delete(qint32 RoleMask)
{
    rpc::Arguments args{number(RoleMask)};
    return m_member.result(QStringLiteral("Delete"), args);
}

qint32 SysRoles::GetModuleAuthorities(qint32 RoleMask, qint32& Value)
{
    rpc::Arguments args{number(RoleMask), rpc::Argument::ref(Variant::fromLong(0))};
    return m_member.resultWith(QStringLiteral("GetModuleAuthorities"), args, 1, Value);
}

qint32 SysRoles::SetModuleAuthorities(qint32 RoleMask, qint32 NewModuleAuthorities)
{
    rpc::Arguments args{number(RoleMask), number(NewModuleAuthorities)};
    return m_member.result(QStringLiteral("SetModuleAuthorities"), args);
}

qint32 SysRoles::GetRecordAuthorities(qint32 RoleMask, qint32 ERType, qint32& Value)
{
    rpc::Arguments args{number(RoleMask), number(ERType), rpc::Argument::ref(Variant::fromLong(0))};
    return m_member.resultWith(QStringLiteral("GetRecordAuthorities"), args, 2, Value);
}

qint32 SysRoles::SetRecordAuthorities(qint32 RoleMask, qint32 ERType, qint32 NewRecordAuthorities)
{
    rpc::Arguments args{number(RoleMask), number(ERType), number(NewRecordAuthorities)};
    return m_member.result(QStringLiteral("SetRecordAuthorities"), args);
}

} // namespace qv::proxy
