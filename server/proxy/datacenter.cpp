// Every member is one call of the contract on the session object; result sets travel as
// by-reference arguments that the server fills. A result set argument is replaced only when the
// server answered 0, so a failed read leaves the caller's result set as it was.
#include "datacenter.h"

#include "rpcclient.h"
#include "rpcerrors.h"

#include <QThread>

namespace qv::proxy {

namespace dc = contract::datacenter;

Result<std::unique_ptr<DataCenter>> DataCenter::create(const rpc::ObjectActivator& activator, const QString& host)
{
    auto root = activator.createObject(QString::fromLatin1(kClassId), host);
    if (!root.ok())
        return root.error();
    auto center = std::make_unique<DataCenter>(root.value());
    center->keepAcrossLoss(activator, host);
    return center;
}

void DataCenter::keepAcrossLoss(const rpc::ObjectActivator& activator, const QString& host)
{
    if (!m_link) {
        m_link = std::make_shared<SessionLink>(activator, host, QString::fromLatin1(kClassId), m_object);
        m_link->noteSubObject(dc::ErrInfo::name(), m_errInfoId);
        m_client->setLinkKeeper(m_link);
    } else {
        m_link->setEndpoint(activator, host);
    }
}

rpc::ObjectId DataCenter::noted(const QString& method, rpc::ObjectId id)
{
    if (m_link)
        m_link->noteSubObject(method, id);
    return id;
}

Result<rpc::Answer> DataCenter::numbered(const QString& method, rpc::Arguments& args, bool commit)
{
    if (m_link->transactionCut())
        return m_link->cutError();
    rpc::Arguments sent;
    sent.reserve(args.size() + dc::kNumberedPrefix);
    // Texts, so a write whose own arguments are all texts stays one the server reads in place.
    sent << rpc::Argument(Variant::fromString(QString::number(m_link->nextCallNumber())))
         << rpc::Argument(Variant::fromString(QStringLiteral("0"))) << rpc::Argument(Variant::fromString(method));
    sent << args;
    if (commit)
        m_link->committing(true);
    Result<rpc::Answer> answer = m_client->call(m_object, QString::fromLatin1(dc::kNumbered), sent);
    if (commit) {
        m_link->committing(false);
        // A commit that held ends the transaction; one that failed leaves it to the program's
        // rollback, unless the server had lost it already.
        if ((answer.ok() && answer.value().result.toLong().valueOr(-1) == 0) || m_link->transactionCut())
            m_link->transactionEnded();
    }
    for (qsizetype i = 0; i < args.size(); ++i)
        args[i] = sent.at(dc::kNumberedPrefix + i);
    return answer;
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
    auto errInfo = m_client->call(m_object, dc::ErrInfo::name());
    m_errInfoId = contract::Object::received(errInfo);
    m_errInfo = std::make_shared<ErrorInformation>(m_client, m_errInfoId);
    if (!errInfo.ok())
        m_errInfo->setTransportError(errInfo.error());
}

ErrorInformation& DataCenter::ErrInfo()
{
    return *m_errInfo;
}

std::shared_ptr<PersonalInformation> DataCenter::MyInfo()
{
    const rpc::ObjectId id = noted(dc::MyInfo::name(), invoke<dc::MyInfo>());
    if (id == rpc::kNoObject)
        return nullptr;
    return std::make_shared<PersonalInformation>(m_client, id);
}

[[gnu::hot]] bool DataCenter::Logined()
{
    return invoke<dc::Logined>();
}

qint32 DataCenter::Login(const QString& LoginName, const QString& Password)
{
    const qint32 done = invoke<dc::Login>(LoginName, Password);
    if (m_link) {
        m_link->setTicket({});
        m_link->transactionEnded();
        // The session's ticket, for taking it up on a new connection; a server that gives none
        // (a refusal) leaves the session to a sign-in after a loss.
        if (done == 0) {
            // A server busy with many sign-ins at once may fail to write the ticket: asked again,
            // since a session without one cannot be taken up after a restart.
            for (int attempt = 0; attempt < 5; ++attempt) {
                const Result<QString> ticket = invoke<dc::SessionTicket>();
                if (ticket.ok()) {
                    m_link->setTicket(ticket.value());
                    break;
                }
                // Only SQLite's busy or locked answers (its codes 5 and 6 after the engine base
                // 0x80042000) pass; a refusal stands.
                const quint32 number = ticket.error().number;
                const bool busy = number >= 0x80042000u && number < 0x80046000u
                                  && ((number - 0x80042000u) % 256 == 5 || (number - 0x80042000u) % 256 == 6);
                if (!busy)
                    break;
                QThread::msleep(ulong(50 << attempt));
            }
            m_errInfo->clearTransportError();
        }
    }
    return done;
}

qint32 DataCenter::Logout()
{
    if (m_link) {
        m_link->setTicket({});
        m_link->transactionEnded();
    }
    return invoke<dc::Logout>();
}

qint32 DataCenter::ChangePassword(const QString& OldPassword, const QString& NewPassword)
{
    const qint32 done = invoke<dc::ChangePassword>(OldPassword, NewPassword);
    // The change withdrew every ticket of the user: this session takes a new one.
    if (done == 0 && m_link) {
        const Result<QString> ticket = invoke<dc::SessionTicket>();
        m_link->setTicket(ticket.ok() ? ticket.value() : QString());
    }
    return done;
}

qint32 DataCenter::ChangeLoginSettings(const QString& OldPassword, const std::optional<QString>& NewPassword,
                                       bool AskAtLogin)
{
    const qint32 done = invoke<dc::ChangeLoginSettings>(OldPassword, NewPassword, AskAtLogin);
    if (done == 0 && m_link) {
        const Result<QString> ticket = invoke<dc::SessionTicket>();
        m_link->setTicket(ticket.ok() ? ticket.value() : QString());
    }
    return done;
}

qint32 DataCenter::UploadedLogRecords(Recordset& vRecordset, const QString& LogID)
{
    return invoke<dc::UploadedLogRecords>(vRecordset, LogID);
}

qint32 DataCenter::MarkLogRecordUploaded(const QString& LogID, qint32 Ordinal)
{
    return invoke<dc::MarkLogRecordUploaded>(LogID, Ordinal);
}

qint32 DataCenter::SendNotification(const QString& RecipientLoginName, const QString& Text)
{
    QString recipient = RecipientLoginName;
    QString text = Text;
    return invoke<dc::SendNotification>(recipient, text);
}

qint32 DataCenter::ReceiveNotifications()
{
    return invoke<dc::ReceiveNotifications>();
}

QList<DataCenter::Notification> DataCenter::TakeNotifications()
{
    QList<Notification> messages;
    for (const rpc::NoticeMessage& notice : m_client->pollNotices()) {
        // Other topics are for other readers; a message with fewer values is not one.
        if (notice.topic != QLatin1String("Notification") || notice.values.size() < 4)
            continue;
        messages.append(Notification{notice.values.at(0).displayText(), notice.values.at(1).displayText(),
                                     notice.values.at(2), notice.values.at(3).displayText()});
    }
    return messages;
}

qint32 DataCenter::RecordReferenced(const QString& TableName, const QString& RecordID)
{
    return invoke<dc::RecordReferenced>(TableName, RecordID);
}

qint32 DataCenter::Refresh(Recordset& vRecordset)
{
    return invoke<dc::Refresh>(vRecordset);
}

[[gnu::hot]] qint32 DataCenter::OpenRecordset(Recordset& vRecordset, const QString& FrameName, const QString& MasterRecordID,
                                 const QString& Condition, const QString& GroupBy, const QString& OrderBy)
{
    return invoke<dc::OpenRecordset>(vRecordset, FrameName, MasterRecordID, Condition, GroupBy, OrderBy);
}

qint32 DataCenter::GetReport(Recordset& GroupRS, Recordset& DetailRS, const QString& ReportName,
                             const QString& FrameName, const QString& Condition, const QString& OrderBy)
{
    return invoke<dc::GetReport>(GroupRS, DetailRS, ReportName, FrameName, Condition, OrderBy);
}

qint32 DataCenter::GetStatistic(Recordset& StatisticRS, const QString& StatisticName, const QString& FrameName,
                                const QString& Condition)
{
    return invoke<dc::GetStatistic>(StatisticRS, StatisticName, FrameName, Condition);
}

[[gnu::hot]] qint32 DataCenter::OpenRecordsetByString(Recordset& vRecordset, const QString& vQueryString)
{
    return invoke<dc::OpenRecordsetByString>(vRecordset, vQueryString);
}

Variant DataCenter::SysDateTime()
{
    return invoke<dc::SysDateTime>();
}

[[gnu::hot]] qint32 DataCenter::Insert(const QString& TableName, const QString& FieldsList, const QString& ValuesList,
                          const QString& GUID)
{
    return invoke<dc::Insert>(TableName, FieldsList, ValuesList, GUID);
}

[[gnu::hot]] Result<QString> DataCenter::NewGUID()
{
    return invoke<dc::NewGUID>();
}

[[gnu::hot]] qint32 DataCenter::Update(const QString& TableName, const QString& SetList, const QString& FromSrc,
                          const QString& Condition)
{
    return invoke<dc::Update>(TableName, SetList, FromSrc, Condition);
}

[[gnu::hot]] qint32 DataCenter::Delete(const QString& TableName, const QString& Condition)
{
    return invoke<dc::Delete>(TableName, Condition);
}

qint32 DataCenter::DeleteEx(const QString& TableName, const QString& Condition)
{
    return invoke<dc::DeleteEx>(TableName, Condition);
}

qint32 DataCenter::Duplicate(qint32 ERType, const QString& SrcRecordID, QString& NewRecordID)
{
    return invoke<dc::Duplicate>(ERType, SrcRecordID, NewRecordID);
}

qint32 DataCenter::UpdateEx(qint32 ERType, const QString& Condition, const QString& Property1,
                            const QString& Property2, const QString& Property3)
{
    return invoke<dc::UpdateEx>(ERType, Condition, Property1, Property2, Property3);
}

qint32 DataCenter::Upgrade(qint32 UpgradeType, const QString& SrcRecordID, QString& NewRecordID)
{
    return invoke<dc::Upgrade>(UpgradeType, SrcRecordID, NewRecordID);
}

qint32 DataCenter::UpdateOpp(qint32 BasedOnEntity, const QString& RecordID)
{
    return invoke<dc::UpdateOpp>(BasedOnEntity, RecordID);
}

qint32 DataCenter::ShareGrant(const QString& TableName, const QString& RecordID, qint32 ToUser)
{
    return invoke<dc::ShareGrant>(TableName, RecordID, ToUser);
}

qint32 DataCenter::ShareRevoke(const QString& TableName, const QString& RecordID, qint32 FromUser)
{
    return invoke<dc::ShareRevoke>(TableName, RecordID, FromUser);
}

qint32 DataCenter::OwnershipTransfer(const QString& TableName, const QString& RecordID, qint32 FromUser,
                                     qint32 ToUser)
{
    return invoke<dc::OwnershipTransfer>(TableName, RecordID, FromUser, ToUser);
}

qint32 DataCenter::Abandon(const QString& TableName, const QString& Condition)
{
    return invoke<dc::Abandon>(TableName, Condition);
}

qint32 DataCenter::Recover(const QString& TableName, const QString& Condition)
{
    return invoke<dc::Recover>(TableName, Condition);
}

qint32 DataCenter::Destroy(const QString& TableName, const QString& Condition)
{
    return invoke<dc::Destroy>(TableName, Condition);
}

qint32 DataCenter::RequestAuditing(const QString& TableName, const QString& RecordID)
{
    return invoke<dc::RequestAuditing>(TableName, RecordID);
}

qint32 DataCenter::Audit(const QString& TableName, const QString& RecordID, qint32 Opinion, const QString& Comment)
{
    return invoke<dc::Audit>(TableName, RecordID, Opinion, Comment);
}

[[gnu::hot]] bool DataCenter::InTransaction()
{
    // A transaction cut by a lost connection is the program's until it rolls it back, although the
    // server's new session has none: answered as open, so the program's rollback clears it. The
    // loss may be met by this very call, whose answer then comes from the new session.
    if (m_link && m_link->transactionCut())
        return true;
    const bool open = invoke<dc::InTransaction>();
    return open || (m_link && m_link->transactionCut());
}

qint32 DataCenter::BeginTrans()
{
    const qint32 done = invoke<dc::BeginTrans>();
    if (done == 0 && m_link)
        m_link->transactionBegun();
    return done;
}

qint32 DataCenter::CommitTrans()
{
    return invoke<dc::CommitTrans>();
}

qint32 DataCenter::RollbackTrans()
{
    // Whatever the server answers, nothing of the transaction is left for this side to refuse.
    if (m_link)
        m_link->transactionEnded();
    return invoke<dc::RollbackTrans>();
}

std::shared_ptr<LongDataField> DataCenter::FileField()
{
    const rpc::ObjectId id = noted(dc::FileField::name(), invoke<dc::FileField>());
    if (id == rpc::kNoObject)
        return nullptr;
    return std::make_shared<LongDataField>(RemoteMember(m_client, id, m_errInfo));
}

std::shared_ptr<SerialNumber> DataCenter::SerialNo()
{
    const rpc::ObjectId id = noted(dc::SerialNo::name(), invoke<dc::SerialNo>());
    if (id == rpc::kNoObject)
        return nullptr;
    return std::make_shared<SerialNumber>(RemoteMember(m_client, id, m_errInfo));
}

std::shared_ptr<DocBundleCoordinator> DataCenter::DocBundle()
{
    const rpc::ObjectId id = noted(dc::DocBundle::name(), invoke<dc::DocBundle>());
    if (id == rpc::kNoObject)
        return nullptr;
    return std::make_shared<DocBundleCoordinator>(RemoteMember(m_client, id, m_errInfo));
}

} // namespace qv::proxy
