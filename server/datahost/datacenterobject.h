// DataCenterObject: a DataCenter session offered over the component transport as the class
// "QUVO_DataServer.DataCenter". One connection holds one; its members are called by name with the
// system's argument order, result sets travel as by-reference arguments, and the sub-objects
// ErrInfo and MyInfo are handed out as object ids of the same connection. The members and their
// argument kinds are the contract's (datacentercontract.h). When the connection
// closes the session logs out, which rolls back a transaction left open.
#pragma once

#include "datacenter.h"
#include "datacentercontract.h"

#include "callcontext.h"
#include "remoteobject.h"
#include "result.h"

#include <memory>

namespace qv::datahost {

namespace dc = contract::datacenter;

class ErrorInformationObject;
class PersonalInformationObject;
class LongDataFieldObject;
class SerialNumberObject;
class DocBundleObject;

class DataCenterObject : public rpc::RemoteObject {
public:
    // The class id clients create.
    static constexpr const char* kClassId = contract::datacenter::kClassId;

    explicit DataCenterObject(std::unique_ptr<DataCenter> session);
    ~DataCenterObject() override;

    // The root object of a new connection: the caller is known from the socket's credentials
    // (local) or left to log in with a password (TLS). A local connection without credentials, or
    // with a user id that has no account, is refused.
    [[nodiscard]] static Result<std::shared_ptr<rpc::RemoteObject>> create(const rpc::ConnectionInfo& connection,
                                                                           DataCenter::ObservatorProvider observator,
                                                                           int transactionIdleMs = 0,
                                                                           qint32 serverId = 0,
                                                                           std::shared_ptr<const ServerHealth> health = {},
                                                                           std::shared_ptr<CallGate> gate = {},
                                                                           int gateWaitMs = 0);

    [[nodiscard]] rpc::Answer invoke(const QString& method, rpc::Arguments& args, rpc::CallContext& context) override;
    void connectionClosed() override;
    // Until the session has logged in, the transport keeps the connection to small frames and cuts
    // it when the login takes too long.
    [[nodiscard]] bool authenticated() const override { return m_session->Logined(); }
    // A client transaction left idle past the session's limit is rolled back.
    [[nodiscard]] std::optional<std::chrono::milliseconds> idleLimit() const override;
    void idleExpired() override;

    [[nodiscard]] DataCenter& session() { return *m_session; }

private:
    template <class O, class M, std::size_t... I>
    friend rpc::Answer contract::detail::serve(O&, rpc::Arguments&, rpc::CallContext&, std::index_sequence<I...>);

    // One handler per method of the contract, in its order; the call table is built from the
    // contract, so a method without its handler here does not compile.
    rpc::ObjectId serve(dc::ErrInfo, rpc::CallContext& context);
    rpc::ObjectId serve(dc::FileField, rpc::CallContext& context);
    rpc::ObjectId serve(dc::SerialNo, rpc::CallContext& context);
    rpc::ObjectId serve(dc::MyInfo, rpc::CallContext& context);
    rpc::ObjectId serve(dc::DocBundle, rpc::CallContext& context);
    bool serve(dc::Logined, rpc::CallContext&);
    qint32 serve(dc::Login, rpc::CallContext&, const QString& loginName, const QString& password);
    qint32 serve(dc::Logout, rpc::CallContext&);
    Result<QString> serve(dc::SessionTicket, rpc::CallContext&);
    qint32 serve(dc::Resume, rpc::CallContext&, const QString& ticket);
    // A write under its call number (contract::datacenter::kNumbered): applied once per number.
    [[nodiscard]] rpc::Answer numbered(rpc::Arguments& args, rpc::CallContext& context);
    qint32 serve(dc::RecordReferenced, rpc::CallContext&, const QString& table, const QString& recordId);
    qint32 serve(dc::Refresh, rpc::CallContext&, Recordset& rs);
    qint32 serve(dc::OpenRecordset, rpc::CallContext&, Recordset& rs, const QString& frame, const QString& masterId,
                 const QString& condition, const QString& groupBy, const QString& orderBy);
    qint32 serve(dc::GetReport, rpc::CallContext&, Recordset& groups, Recordset& detail, const QString& report,
                 const QString& frame, const QString& condition, const QString& orderBy);
    qint32 serve(dc::GetStatistic, rpc::CallContext&, Recordset& rs, const QString& statistic, const QString& frame,
                 const QString& condition);
    qint32 serve(dc::OpenRecordsetByString, rpc::CallContext&, Recordset& rs, const QString& query);
    Variant serve(dc::SysDateTime, rpc::CallContext&);
    qint32 serve(dc::Insert, rpc::CallContext&, const QString& table, const QString& fields, const QString& values,
                 const QString& guid);
    Result<QString> serve(dc::NewGUID, rpc::CallContext&);
    qint32 serve(dc::Update, rpc::CallContext&, const QString& table, const QString& setList, const QString& fromSrc,
                 const QString& condition);
    qint32 serve(dc::UpdateEx, rpc::CallContext&, qint32 erType, const QString& condition, const QString& property1,
                 const QString& property2, const QString& property3);
    qint32 serve(dc::Duplicate, rpc::CallContext&, qint32 erType, const QString& srcId, const QString& newId);
    qint32 serve(dc::Delete, rpc::CallContext&, const QString& table, const QString& condition);
    qint32 serve(dc::DeleteEx, rpc::CallContext&, const QString& table, const QString& condition);
    qint32 serve(dc::Upgrade, rpc::CallContext&, qint32 upgradeType, const QString& srcId, const QString& newId);
    qint32 serve(dc::UpdateOpp, rpc::CallContext&, qint32 basedOnEntity, const QString& recordId);
    qint32 serve(dc::ShareGrant, rpc::CallContext&, const QString& table, const QString& recordId, qint32 toUser);
    qint32 serve(dc::ShareRevoke, rpc::CallContext&, const QString& table, const QString& recordId, qint32 fromUser);
    qint32 serve(dc::OwnershipTransfer, rpc::CallContext&, const QString& table, const QString& recordId,
                 qint32 fromUser, qint32 toUser);
    qint32 serve(dc::Audit, rpc::CallContext&, const QString& table, const QString& recordId, qint32 opinion,
                 const QString& comment);
    qint32 serve(dc::RequestAuditing, rpc::CallContext&, const QString& table, const QString& recordId);
    qint32 serve(dc::Abandon, rpc::CallContext&, const QString& table, const QString& condition);
    qint32 serve(dc::Recover, rpc::CallContext&, const QString& table, const QString& condition);
    qint32 serve(dc::Destroy, rpc::CallContext&, const QString& table, const QString& condition);
    bool serve(dc::InTransaction, rpc::CallContext&);
    qint32 serve(dc::BeginTrans, rpc::CallContext&);
    qint32 serve(dc::CommitTrans, rpc::CallContext&);
    qint32 serve(dc::RollbackTrans, rpc::CallContext&);
    qint32 serve(dc::ChangePassword, rpc::CallContext&, const QString& oldPassword, const QString& newPassword);
    qint32 serve(dc::ChangeLoginSettings, rpc::CallContext&, const QString& oldPassword,
                 const std::optional<QString>& newPassword, bool askAtLogin);
    qint32 serve(dc::UploadedLogRecords, rpc::CallContext&, Recordset& rs, const QString& logId);
    qint32 serve(dc::MarkLogRecordUploaded, rpc::CallContext&, const QString& logId, qint32 ordinal);
    qint32 serve(dc::SendNotification, rpc::CallContext&, const QString& recipient, const QString& text);
    qint32 serve(dc::ReceiveNotifications, rpc::CallContext& context);

    std::unique_ptr<DataCenter> m_session;
    std::shared_ptr<ErrorInformationObject> m_errInfo;
    std::shared_ptr<PersonalInformationObject> m_myInfo;
    std::shared_ptr<LongDataFieldObject> m_fileField;
    std::shared_ptr<SerialNumberObject> m_serialNo;
    std::shared_ptr<DocBundleObject> m_docBundle;
};

} // namespace qv::datahost
