// DataCenter (client side): what every program of the system holds to work with the sales
// database: one connection to the data server with one session in it. The members keep the data
// server's names, order and 0/-1 answers; a -1 leaves the reason in ErrInfo(). A call that fails
// in the transport (the server is gone, no answer in time) also answers -1 (false, none) and
// ErrInfo() then reports the transport's error. Result sets come back as detached Recordsets.
// Each member sends one method of the contract (datacentercontract.h), which the server's call
// table is built from too.
// A DataCenter is used from the thread that created it.
// One made through an activator keeps its session across a lost connection (SessionLink): its
// Login takes a session ticket, and a call that finds the connection gone waits while the link
// connects again and takes the session up, then goes on as SessionLink says (reads again, writes
// under their call numbers, a cut transaction's steps refused with SessionLink::cutError()).
#pragma once

#include "docbundlecoordinator.h"
#include "errorinformation.h"
#include "longdatafield.h"
#include "personalinformation.h"
#include "serialnumber.h"
#include "sessionlink.h"

#include "datacentercontract.h"

#include "argument.h"
#include "objectactivator.h"
#include "recordset.h"
#include "result.h"
#include "variant.h"

#include <QString>

#include <memory>
#include <optional>

namespace qv::proxy {

class DataCenter {
public:
    // The class id of the data server's session object.
    static constexpr const char* kClassId = contract::datacenter::kClassId;

    // Creates the session on the data server of host (empty or this machine: the local server,
    // started when it does not run; any other host: TCP with TLS).
    [[nodiscard]] static Result<std::unique_ptr<DataCenter>> create(const rpc::ObjectActivator& activator,
                                                                    const QString& host = {});
    // Creates the session on a server already connected to.
    [[nodiscard]] static Result<std::unique_ptr<DataCenter>> create(std::shared_ptr<rpc::RpcClient> client);

    explicit DataCenter(rpc::RemoteRoot root);

    // 1 .. 36 in the interface's order, where built.
    [[nodiscard]] ErrorInformation& ErrInfo();
    // The user's identity and rights; none before Login (the reason in ErrInfo()).
    [[nodiscard]] std::shared_ptr<PersonalInformation> MyInfo();
    [[nodiscard]] bool Logined();
    // Local callers are who their connection says (LoginName may stay empty); over the network
    // give "login" or "DOMAIN\login" and the password.
    [[nodiscard]] qint32 Login(const QString& LoginName = {}, const QString& Password = {});
    qint32 Logout();
    [[nodiscard]] qint32 RecordReferenced(const QString& TableName, const QString& RecordID);
    [[nodiscard]] qint32 Refresh(Recordset& vRecordset);
    [[nodiscard]] qint32 OpenRecordset(Recordset& vRecordset, const QString& FrameName,
                                       const QString& MasterRecordID = {}, const QString& Condition = {},
                                       const QString& GroupBy = {}, const QString& OrderBy = {});
    [[nodiscard]] qint32 GetReport(Recordset& GroupRS, Recordset& DetailRS, const QString& ReportName,
                                   const QString& FrameName, const QString& Condition = {},
                                   const QString& OrderBy = {});
    [[nodiscard]] qint32 GetStatistic(Recordset& StatisticRS, const QString& StatisticName,
                                      const QString& FrameName, const QString& Condition = {});
    [[nodiscard]] qint32 OpenRecordsetByString(Recordset& vRecordset, const QString& vQueryString);
    // Empty when the call failed.
    [[nodiscard]] Variant SysDateTime();
    [[nodiscard]] qint32 Insert(const QString& TableName, const QString& FieldsList, const QString& ValuesList,
                                const QString& GUID = {});
    // Fails as a call (not through ErrInfo).
    [[nodiscard]] Result<QString> NewGUID();
    [[nodiscard]] qint32 Update(const QString& TableName, const QString& SetList, const QString& FromSrc,
                                const QString& Condition);
    [[nodiscard]] qint32 Delete(const QString& TableName, const QString& Condition);
    [[nodiscard]] qint32 DeleteEx(const QString& TableName, const QString& Condition);
    // Copies of documents and their upgrades under a record id the caller took from NewGUID.
    [[nodiscard]] qint32 Duplicate(qint32 ERType, const QString& SrcRecordID, QString& NewRecordID);
    [[nodiscard]] qint32 UpdateEx(qint32 ERType, const QString& Condition, const QString& Property1,
                                  const QString& Property2 = {}, const QString& Property3 = {});
    [[nodiscard]] qint32 Upgrade(qint32 UpgradeType, const QString& SrcRecordID, QString& NewRecordID);
    [[nodiscard]] qint32 UpdateOpp(qint32 BasedOnEntity, const QString& RecordID);
    // The access list of one record: a member adds a member, takes a member other than the owner
    // off, and the owner (naming itself as FromUser) makes another member the owner.
    [[nodiscard]] qint32 ShareGrant(const QString& TableName, const QString& RecordID, qint32 ToUser);
    [[nodiscard]] qint32 ShareRevoke(const QString& TableName, const QString& RecordID, qint32 FromUser);
    [[nodiscard]] qint32 OwnershipTransfer(const QString& TableName, const QString& RecordID, qint32 FromUser,
                                           qint32 ToUser);
    // Submits a document for auditing; records the user's opinion (0 none, 1 approve, 2 reject) on it.
    [[nodiscard]] qint32 RequestAuditing(const QString& TableName, const QString& RecordID);
    [[nodiscard]] qint32 Audit(const QString& TableName, const QString& RecordID, qint32 Opinion,
                               const QString& Comment = {});
    // The recycle bin: discard approved records, bring discarded ones back, destroy them for good.
    [[nodiscard]] qint32 Abandon(const QString& TableName, const QString& Condition);
    [[nodiscard]] qint32 Recover(const QString& TableName, const QString& Condition);
    [[nodiscard]] qint32 Destroy(const QString& TableName, const QString& Condition);
    [[nodiscard]] bool InTransaction();
    [[nodiscard]] qint32 BeginTrans();
    [[nodiscard]] qint32 CommitTrans();
    [[nodiscard]] qint32 RollbackTrans();
    // The session's stored-file mover and its document numbering, one of each per session; none when
    // the call failed (the reason in ErrInfo()).
    [[nodiscard]] std::shared_ptr<LongDataField> FileField();
    [[nodiscard]] std::shared_ptr<SerialNumber> SerialNo();
    // The session's bookkeeping of open combined documents; none when the call failed.
    [[nodiscard]] std::shared_ptr<DocBundleCoordinator> DocBundle();

    // Replaces the user's password (the server checks the old one).
    [[nodiscard]] qint32 ChangePassword(const QString& OldPassword, const QString& NewPassword);
    // Checks the old password, then stores the new one (none keeps it) and whether it is asked at
    // log-in, in one step.
    [[nodiscard]] qint32 ChangeLoginSettings(const QString& OldPassword, const std::optional<QString>& NewPassword,
                                             bool AskAtLogin);

    // The upload of another server's operation log: the ordinals of the log's records applied on
    // this server (one row each), and the mark of one record, in the transaction of its calls.
    [[nodiscard]] qint32 UploadedLogRecords(Recordset& vRecordset, const QString& LogID);
    [[nodiscard]] qint32 MarkLogRecordUploaded(const QString& LogID, qint32 Ordinal);

    // Messages between users: sends a short text to the user of a login name (the server names
    // the sender); asks for this session's user's messages, which then arrive as notices.
    [[nodiscard]] qint32 SendNotification(const QString& RecipientLoginName, const QString& Text);
    [[nodiscard]] qint32 ReceiveNotifications();
    // A message another user sent: his login name and name, the server's time, the text.
    struct Notification {
        QString senderLogin;
        QString senderName;
        Variant sentTime;
        QString text;
        friend bool operator==(const Notification&, const Notification&) = default;
    };
    // The messages that have arrived since the last time (read without waiting).
    [[nodiscard]] QList<Notification> TakeNotifications();

    [[nodiscard]] const std::shared_ptr<rpc::RpcClient>& client() const { return m_client; }
    // The keeper of the session across a lost connection; none for a session made on a connection
    // given (create(client)) until keepAcrossLoss.
    [[nodiscard]] const std::shared_ptr<SessionLink>& link() const { return m_link; }
    // Keeps this session across a lost connection, connecting again through activator to host.
    void keepAcrossLoss(const rpc::ObjectActivator& activator, const QString& host = {});

private:
    // One call of a method of the contract with exactly its arguments; a failure in the transport
    // is kept for ErrInfo() and reads as the method's failed result.
    // A write of the numbered list goes under its call number while the session has a link.
    template <class M, class... Values>
    typename M::Result::Type invoke(Values&... values)
    {
        static_assert(contract::isListed<M, contract::datacenter::Methods>, "the server serves only the listed methods");
        rpc::Arguments args = contract::argumentsOf<M>(values...);
        Result<rpc::Answer> answer{rpc::Answer()};
        if constexpr (contract::datacenter::isNumbered<M>) {
            if (m_link)
                answer = numbered(M::name(), args, std::is_same_v<M, contract::datacenter::CommitTrans>);
            else
                answer = m_client->call(m_object, M::name(), args);
        } else {
            answer = m_client->call(m_object, M::name(), args);
        }
        if (answer.ok())
            m_errInfo->clearTransportError();
        else
            m_errInfo->setTransportError(answer.error());
        return contract::receivedOf<M>(answer, args, values...);
    }
    // One numbered write: refused here while the link's transaction is cut, else sent under the
    // next call number; args keeps the method's own arguments (with their by-reference values).
    [[nodiscard]] Result<rpc::Answer> numbered(const QString& method, rpc::Arguments& args, bool commit);
    // Notes a sub-object the session handed out, for the link to ask for again.
    rpc::ObjectId noted(const QString& method, rpc::ObjectId id);

    std::shared_ptr<rpc::RpcClient> m_client;
    rpc::ObjectId m_object;
    std::shared_ptr<ErrorInformation> m_errInfo; // shared with the sub-object proxies
    std::shared_ptr<SessionLink> m_link;
    rpc::ObjectId m_errInfoId = rpc::kNoObject;
};

} // namespace qv::proxy
