// Every member is one call on the session object; texts travel as Variant strings, result sets as
// by-reference arguments that the server fills. A result set argument is replaced only when the
// server answered 0, so a failed read leaves the caller's result set as it was.
#include "datacenter.h"

#include "rpcclient.h"
#include "rpcerrors.h"

namespace qv::proxy {
namespace {

rpc::Argument text(const QString& value)
{
    return rpc::Argument(Variant::fromString(value));
}

} // namespace

Result<std::unique_ptr<DataCenter>> DataCenter::create(const rpc::ObjectActivator& activator, const QString& host)
{
    auto root = activator.createObject(QString::fromLatin1(kClassId), host);
    if (!root.ok())
        return root.error();
    return std::make_unique<DataCenter>(root.value());
}

Result<std::unique_ptr<DataCenter>> DataCenter::create(std::shared_ptr<rpc::RpcClient> client)
{
    auto object = client->createObject(QString::fromLatin1(kClassId));
    if (!object.ok())
        return object.error();
    return std::make_unique<DataCenter>(rpc::RemoteRoot{std::move(client), object.value()});
}

DataCenter::DataCenter(rpc::RemoteRoot root)
    : m_client(std::move(root.client))
    , m_object(root.object)
{
    auto errInfo = m_client->call(m_object, QStringLiteral("ErrInfo"));
    const rpc::ObjectId id = errInfo.ok() ? rpc::ObjectId(errInfo.value().result.toLong().valueOr(0)) : rpc::kNoObject;
    m_errInfo = std::make_shared<ErrorInformation>(m_client, id);
    if (!errInfo.ok())
        m_errInfo->setTransportError(errInfo.error());
}

ErrorInformation& DataCenter::ErrInfo()
{
    return *m_errInfo;
}

Result<rpc::Answer> DataCenter::call(const QString& method, rpc::Arguments& args)
{
    auto answer = m_client->call(m_object, method, args);
    if (!answer.ok()) {
        m_errInfo->setTransportError(answer.error());
        return answer;
    }
    m_errInfo->clearTransportError();
    return answer;
}

qint32 DataCenter::resultCall(const QString& method, rpc::Arguments& args)
{
    auto answer = call(method, args);
    if (!answer.ok())
        return -1;
    return answer.value().result.toLong().valueOr(-1);
}

qint32 DataCenter::readInto(const QString& method, rpc::Arguments& args, QList<std::pair<int, Recordset*>> outs)
{
    const qint32 result = resultCall(method, args);
    if (result == 0) {
        for (const auto& [index, target] : outs)
            *target = args.at(index).recordset();
    }
    return result;
}

std::shared_ptr<PersonalInformation> DataCenter::MyInfo()
{
    rpc::Arguments none;
    auto answer = call(QStringLiteral("MyInfo"), none);
    if (!answer.ok())
        return nullptr;
    const auto id = rpc::ObjectId(answer.value().result.toLong().valueOr(0));
    if (id == rpc::kNoObject)
        return nullptr;
    return std::make_shared<PersonalInformation>(m_client, id);
}

bool DataCenter::Logined()
{
    rpc::Arguments none;
    auto answer = call(QStringLiteral("Logined"), none);
    return answer.ok() && answer.value().result.toBoolean().valueOr(false);
}

qint32 DataCenter::Login(const QString& LoginName, const QString& Password)
{
    rpc::Arguments args{text(LoginName), text(Password)};
    return resultCall(QStringLiteral("Login"), args);
}

qint32 DataCenter::Logout()
{
    rpc::Arguments none;
    return resultCall(QStringLiteral("Logout"), none);
}

qint32 DataCenter::ChangePassword(const QString& OldPassword, const QString& NewPassword)
{
    rpc::Arguments args{text(OldPassword), text(NewPassword)};
    return resultCall(QStringLiteral("ChangePassword"), args);
}

qint32 DataCenter::ChangeLoginSettings(const QString& OldPassword, const std::optional<QString>& NewPassword,
                                       bool AskAtLogin)
{
    rpc::Arguments args{text(OldPassword), NewPassword ? text(*NewPassword) : rpc::Argument(Variant::null()),
                        rpc::Argument(Variant::fromBoolean(AskAtLogin))};
    return resultCall(QStringLiteral("ChangeLoginSettings"), args);
}

qint32 DataCenter::RecordReferenced(const QString& TableName, const QString& RecordID)
{
    rpc::Arguments args{text(TableName), text(RecordID)};
    return resultCall(QStringLiteral("RecordReferenced"), args);
}

qint32 DataCenter::Refresh(Recordset& vRecordset)
{
    rpc::Arguments args{rpc::Argument::ref()};
    return readInto(QStringLiteral("Refresh"), args, {{0, &vRecordset}});
}

qint32 DataCenter::OpenRecordset(Recordset& vRecordset, const QString& FrameName, const QString& MasterRecordID,
                                 const QString& Condition, const QString& GroupBy, const QString& OrderBy)
{
    rpc::Arguments args{rpc::Argument::ref(), text(FrameName), text(MasterRecordID), text(Condition), text(GroupBy),
                        text(OrderBy)};
    return readInto(QStringLiteral("OpenRecordset"), args, {{0, &vRecordset}});
}

qint32 DataCenter::GetReport(Recordset& GroupRS, Recordset& DetailRS, const QString& ReportName,
                             const QString& FrameName, const QString& Condition, const QString& OrderBy)
{
    rpc::Arguments args{rpc::Argument::ref(), rpc::Argument::ref(), text(ReportName), text(FrameName), text(Condition),
                        text(OrderBy)};
    return readInto(QStringLiteral("GetReport"), args, {{0, &GroupRS}, {1, &DetailRS}});
}

qint32 DataCenter::GetStatistic(Recordset& StatisticRS, const QString& StatisticName, const QString& FrameName,
                                const QString& Condition)
{
    rpc::Arguments args{rpc::Argument::ref(), text(StatisticName), text(FrameName), text(Condition)};
    return readInto(QStringLiteral("GetStatistic"), args, {{0, &StatisticRS}});
}

qint32 DataCenter::OpenRecordsetByString(Recordset& vRecordset, const QString& vQueryString)
{
    rpc::Arguments args{rpc::Argument::ref(), text(vQueryString)};
    return readInto(QStringLiteral("OpenRecordsetByString"), args, {{0, &vRecordset}});
}

Variant DataCenter::SysDateTime()
{
    rpc::Arguments none;
    auto answer = call(QStringLiteral("SysDateTime"), none);
    return answer.ok() ? answer.value().result : Variant();
}

qint32 DataCenter::Insert(const QString& TableName, const QString& FieldsList, const QString& ValuesList,
                          const QString& GUID)
{
    rpc::Arguments args{text(TableName), text(FieldsList), text(ValuesList), text(GUID)};
    return resultCall(QStringLiteral("Insert"), args);
}

Result<QString> DataCenter::NewGUID()
{
    rpc::Arguments none;
    auto answer = call(QStringLiteral("NewGUID"), none);
    if (!answer.ok())
        return answer.error();
    return answer.value().result.displayText();
}

qint32 DataCenter::Update(const QString& TableName, const QString& SetList, const QString& FromSrc,
                          const QString& Condition)
{
    rpc::Arguments args{text(TableName), text(SetList), text(FromSrc), text(Condition)};
    return resultCall(QStringLiteral("Update"), args);
}

qint32 DataCenter::Delete(const QString& TableName, const QString& Condition)
{
    rpc::Arguments args{text(TableName), text(Condition)};
    return resultCall(QStringLiteral("Delete"), args);
}

qint32 DataCenter::DeleteEx(const QString& TableName, const QString& Condition)
{
    rpc::Arguments args{text(TableName), text(Condition)};
    return resultCall(QStringLiteral("DeleteEx"), args);
}

qint32 DataCenter::Duplicate(qint32 ERType, const QString& SrcRecordID, QString& NewRecordID)
{
    rpc::Arguments args{rpc::Argument(Variant::fromLong(ERType)), text(SrcRecordID), text(NewRecordID)};
    return resultCall(QStringLiteral("Duplicate"), args);
}

qint32 DataCenter::UpdateEx(qint32 ERType, const QString& Condition, const QString& Property1,
                            const QString& Property2, const QString& Property3)
{
    rpc::Arguments args{rpc::Argument(Variant::fromLong(ERType)), text(Condition), text(Property1), text(Property2),
                        text(Property3)};
    return resultCall(QStringLiteral("UpdateEx"), args);
}

qint32 DataCenter::Upgrade(qint32 UpgradeType, const QString& SrcRecordID, QString& NewRecordID)
{
    rpc::Arguments args{rpc::Argument(Variant::fromLong(UpgradeType)), text(SrcRecordID), text(NewRecordID)};
    return resultCall(QStringLiteral("Upgrade"), args);
}

qint32 DataCenter::UpdateOpp(qint32 BasedOnEntity, const QString& RecordID)
{
    rpc::Arguments args{rpc::Argument(Variant::fromLong(BasedOnEntity)), text(RecordID)};
    return resultCall(QStringLiteral("UpdateOpp"), args);
}

qint32 DataCenter::ShareGrant(const QString& TableName, const QString& RecordID, qint32 ToUser)
{
    rpc::Arguments args{text(TableName), text(RecordID), rpc::Argument(Variant::fromLong(ToUser))};
    return resultCall(QStringLiteral("ShareGrant"), args);
}

qint32 DataCenter::ShareRevoke(const QString& TableName, const QString& RecordID, qint32 FromUser)
{
    rpc::Arguments args{text(TableName), text(RecordID), rpc::Argument(Variant::fromLong(FromUser))};
    return resultCall(QStringLiteral("ShareRevoke"), args);
}

qint32 DataCenter::OwnershipTransfer(const QString& TableName, const QString& RecordID, qint32 FromUser,
                                     qint32 ToUser)
{
    rpc::Arguments args{text(TableName), text(RecordID), rpc::Argument(Variant::fromLong(FromUser)),
                        rpc::Argument(Variant::fromLong(ToUser))};
    return resultCall(QStringLiteral("OwnershipTransfer"), args);
}

qint32 DataCenter::Abandon(const QString& TableName, const QString& Condition)
{
    rpc::Arguments args{text(TableName), text(Condition)};
    return resultCall(QStringLiteral("Abandon"), args);
}

qint32 DataCenter::Recover(const QString& TableName, const QString& Condition)
{
    rpc::Arguments args{text(TableName), text(Condition)};
    return resultCall(QStringLiteral("Recover"), args);
}

qint32 DataCenter::Destroy(const QString& TableName, const QString& Condition)
{
    rpc::Arguments args{text(TableName), text(Condition)};
    return resultCall(QStringLiteral("Destroy"), args);
}

qint32 DataCenter::RequestAuditing(const QString& TableName, const QString& RecordID)
{
    rpc::Arguments args{text(TableName), text(RecordID)};
    return resultCall(QStringLiteral("RequestAuditing"), args);
}

qint32 DataCenter::Audit(const QString& TableName, const QString& RecordID, qint32 Opinion, const QString& Comment)
{
    rpc::Arguments args{text(TableName), text(RecordID), rpc::Argument(Variant::fromLong(Opinion)), text(Comment)};
    return resultCall(QStringLiteral("Audit"), args);
}

bool DataCenter::InTransaction()
{
    rpc::Arguments none;
    auto answer = call(QStringLiteral("InTransaction"), none);
    return answer.ok() && answer.value().result.toBoolean().valueOr(false);
}

qint32 DataCenter::BeginTrans()
{
    rpc::Arguments none;
    return resultCall(QStringLiteral("BeginTrans"), none);
}

qint32 DataCenter::CommitTrans()
{
    rpc::Arguments none;
    return resultCall(QStringLiteral("CommitTrans"), none);
}

qint32 DataCenter::RollbackTrans()
{
    rpc::Arguments none;
    return resultCall(QStringLiteral("RollbackTrans"), none);
}

rpc::ObjectId DataCenter::subObject(const QString& method)
{
    rpc::Arguments none;
    auto answer = call(method, none);
    if (!answer.ok())
        return rpc::kNoObject;
    return rpc::ObjectId(answer.value().result.toLong().valueOr(0));
}

std::shared_ptr<LongDataField> DataCenter::FileField()
{
    const rpc::ObjectId id = subObject(QStringLiteral("FileField"));
    if (id == rpc::kNoObject)
        return nullptr;
    return std::make_shared<LongDataField>(RemoteMember(m_client, id, m_errInfo));
}

std::shared_ptr<SerialNumber> DataCenter::SerialNo()
{
    const rpc::ObjectId id = subObject(QStringLiteral("SerialNo"));
    if (id == rpc::kNoObject)
        return nullptr;
    return std::make_shared<SerialNumber>(RemoteMember(m_client, id, m_errInfo));
}

std::shared_ptr<DocBundleCoordinator> DataCenter::DocBundle()
{
    const rpc::ObjectId id = subObject(QStringLiteral("DocBundle"));
    if (id == rpc::kNoObject)
        return nullptr;
    return std::make_shared<DocBundleCoordinator>(RemoteMember(m_client, id, m_errInfo));
}

} // namespace qv::proxy
