// The call table and the reading of the arguments come from the contract; each handler only hands
// the call to the session. Results are the session's 0/-1 answers; only NewGUID fails as a call.
#include "datacenterobject.h"

#include "docbundleobject.h"
#include "errorinformationobject.h"
#include "longdatafieldobject.h"
#include "personalinformationobject.h"
#include "rowstoclient.h"
#include "serialnumberobject.h"

#include "datahosterrors.h"
#include "rpcerrors.h"

namespace qv::datahost {
namespace {

using rpc::Answer;
using rpc::Arguments;
using rpc::CallContext;

} // namespace

// The session must not be null, because its error object is wrapped right here. Members are
// initialised in the order of their declaration, so m_session has to stay declared before
// m_errInfo.
DataCenterObject::DataCenterObject(std::unique_ptr<DataCenter> session)
    : m_session(std::move(session))
    , m_errInfo(std::make_shared<ErrorInformationObject>(m_session->ErrInfo()))
{
}

DataCenterObject::~DataCenterObject() = default;

// Works out who is calling from the transport, then sets up the session completely before wrapping
// it, so no call can reach a session that lacks its limits, server id, health or gate. The only
// error returned here is a local caller that cannot be identified.
Result<std::shared_ptr<rpc::RemoteObject>> DataCenterObject::create(const rpc::ConnectionInfo& connection,
                                                                     DataCenter::ObservatorProvider observator,
                                                                     int transactionIdleMs, qint32 serverId,
                                                                     std::shared_ptr<const ServerHealth> health,
                                                                     std::shared_ptr<CallGate> gate, int gateWaitMs)
{
    // The network identity is the starting point; only a local connection replaces it.
    CallerIdentity caller = CallerIdentity::network();
    if (connection.transport == rpc::Transport::Local) {
        // Missing credentials and a uid that maps to no identity both end as nullopt, so one check
        // below covers the two cases.
        const auto identity = connection.credentials ? CallerIdentity::fromLocalUser(connection.credentials->uid)
                                                     : std::nullopt;
        if (!identity)
            return rpc::makeError(rpc::err::Failed, QStringLiteral("The caller of the local socket cannot be identified."));
        // This assignment overwrites the whole caller, so the peer text has to be set after it.
        // The credentials can be read without another check, since an identity exists only when
        // they were present. Uid 1000 gives the peer "uid 1000".
        caller = *identity;
        caller.peer = QStringLiteral("uid %1").arg(connection.credentials->uid);
    } else {
        caller.peer = CallerIdentity::networkPeer(connection.peerAddress);
    }
    auto session = std::make_unique<DataCenter>(caller, std::move(observator));
    session->setTransactionIdleLimit(transactionIdleMs);
    session->setServerId(serverId);
    session->setServerHealth(std::move(health));
    session->setCallGate(std::move(gate), gateWaitMs);
    // The session moves into the object, which is its only owner from here on.
    return std::shared_ptr<rpc::RemoteObject>(std::make_shared<DataCenterObject>(std::move(session)));
}

// An empty result means that no idle limit applies. A limit is given only while the client's
// transaction is open and the configured value is positive: 30000 with an open transaction gives
// 30000 ms, while 0 or a negative value gives none.
std::optional<std::chrono::milliseconds> DataCenterObject::idleLimit() const
{
    if (!m_session->clientTransactionOpen() || m_session->transactionIdleLimit() <= 0)
        return std::nullopt;
    return std::chrono::milliseconds(m_session->transactionIdleLimit());
}

void DataCenterObject::idleExpired()
{
    m_session->rollbackIdleTransaction();
}

// The end of the connection goes to the session's Logout, while a client's own Logout call goes to
// SignOut. They are two different session methods, so neither handler can stand in for the other.
void DataCenterObject::connectionClosed()
{
    m_session->Logout();
}

namespace {

// The table is built on first use and then shared by all objects of this class. It holds no object
// itself: dispatch is told which one to call.
const rpc::Dispatcher<DataCenterObject>& dataCenterTable()
{
    static const auto table = contract::callTable<DataCenterObject>(dc::Methods{});
    return table;
}

} // namespace

Answer DataCenterObject::invoke(const QString& method, Arguments& args, CallContext& context)
{
    // Nothing reads this variable, but it lives until the function returns and so spans both the
    // numbered and the plain path. Dropping it as unused, or narrowing its scope, would change
    // what the call runs under.
    const SessionContext::Call call = m_session->call();
    // The wrapper is picked out by name before the table is asked, because it needs the raw
    // argument list to unpack the inner call.
    if (method == QLatin1String(dc::kNumbered))
        return numbered(args, context);
    return dataCenterTable().dispatch(*this, method, args, context);
}

// Runs a write that carries its own number, so that a client can send it again without applying it
// twice. The arguments are the number, the repeat flag and the method name, followed by the
// method's own arguments. The inner call goes through the same table as a plain one.
Answer DataCenterObject::numbered(Arguments& args, CallContext& context)
{
    if (args.size() < dc::kNumberedPrefix)
        return Answer::failure(rpc::makeError(rpc::err::Failed, QStringLiteral("A numbered call names its number and method.")));
    // The number arrives as a double. The upper bound of 9e15 lies below 2^53 (about 9.007e15),
    // where a double still holds each whole number exactly, so the cast to qint64 keeps
    // neighbouring numbers apart. Zero is refused, as markCall gets 0 below to end the marking.
    const Result<double> number = args.at(0).variant().toDouble();
    // A flag that cannot be read as a boolean counts as a first sending.
    const bool repeat = args.at(1).variant().toBoolean().valueOr(false);
    const QString method = args.at(2).variant().displayText();
    if (!number.ok() || number.value() < 1 || number.value() > 9e15 || !dc::isNumberedName(method))
        return Answer::failure(rpc::makeError(rpc::err::Failed, QStringLiteral("Not a numbered write: \"%1\".").arg(method)));
    const qint64 callNo = qint64(number.value());
    // The handler works on a list of its own, in which its arguments start at index 0 as in a
    // plain call.
    Arguments inner = args.mid(dc::kNumberedPrefix);
    // Numbers count only in a session that has a ticket: without one there is nothing to repeat into.
    const bool kept = m_session->Logined() && !m_session->ticketId().isEmpty();
    if (kept && repeat) {
        // A lookup that fails settles nothing: both branches below need applied.ok(), so the call
        // then goes on to be dispatched. When the record is found, the answer is 0 and the write
        // does not run again.
        const Result<bool> applied = m_session->callApplied(callNo);
        if (applied.ok() && applied.value()) {
            m_session->ErrInfo()->CaptureError();
            return Answer::value(Variant::fromLong(0));
        }
        // A repeated commit with no record and no open transaction has nothing left to commit. It
        // is answered with -1 and the lost-transaction error instead of being dispatched. This
        // test has to follow the one for an applied call, since a commit that succeeded also
        // leaves no transaction open.
        if (applied.ok() && method == dc::CommitTrans::name() && !m_session->InTransaction()) {
            m_session->ErrInfo()->CaptureError(makeError(errors::LinkTransactionLost));
            return Answer::value(Variant::fromLong(-1));
        }
    }
    // The mark has to be set before the dispatch, so that the session knows the number while the
    // write runs.
    if (kept)
        m_session->markCall(callNo, method);
    Answer answer = dataCenterTable().dispatch(*this, method, inner, context);
    // Cleared whatever the answer was, so that a later call without a number does not run under
    // this one. No return may be added between the marking and this line.
    m_session->markCall(0, {});
    // A repeat that raced the first sending (still running when its link dropped) finds the first's
    // record once that one committed: the write stands once, and the repeat says so.
    if (kept && repeat && !answer.failed() && answer.result.toLong().valueOr(0) != 0) {
        // Reached only when a repeat ran and gave a readable result other than 0. For example, a
        // repeat of call 12 that got -1 is turned into 0 if call 12 is by now on record; otherwise
        // the -1 stands.
        const Result<bool> applied = m_session->callApplied(callNo);
        if (applied.ok() && applied.value()) {
            m_session->ErrInfo()->CaptureError();
            answer = Answer::value(Variant::fromLong(0));
        }
    }
    // Whatever the handler changed in its arguments is copied back behind the prefix, so inner
    // argument 0 returns at position kNumberedPrefix, where the client sent it.
    for (qsizetype i = 0; i < inner.size(); ++i)
        args[dc::kNumberedPrefix + i] = inner.at(i);
    return answer;
}

// The first parameter of each serve overload is a tag that only selects the method. The error
// object exists from construction on, so repeated requests register the same one.
rpc::ObjectId DataCenterObject::serve(dc::ErrInfo, CallContext& context)
{
    return context.addObject(m_errInfo);
}

rpc::ObjectId DataCenterObject::serve(dc::FileField, CallContext& context)
{
    // The wrapper is made on the first request and kept, so later requests register the same
    // object. SerialNo and DocBundle work the same way.
    if (!m_fileField)
        m_fileField = std::make_shared<LongDataFieldObject>(m_session->FileField());
    return context.addObject(m_fileField);
}

rpc::ObjectId DataCenterObject::serve(dc::SerialNo, CallContext& context)
{
    if (!m_serialNo)
        m_serialNo = std::make_shared<SerialNumberObject>(m_session->SerialNo());
    return context.addObject(m_serialNo);
}

rpc::ObjectId DataCenterObject::serve(dc::MyInfo, CallContext& context)
{
    const auto info = m_session->MyInfo();
    // Without personal information the client gets kNoObject, and a wrapper kept from earlier is
    // left as it is.
    if (!info)
        return rpc::kNoObject;
    // A new login binds a new object; the client's old id keeps answering for the old one.
    if (!m_myInfo || m_myInfo->info() != info)
        m_myInfo = std::make_shared<PersonalInformationObject>(info);
    return context.addObject(m_myInfo);
}

rpc::ObjectId DataCenterObject::serve(dc::DocBundle, CallContext& context)
{
    if (!m_docBundle)
        m_docBundle = std::make_shared<DocBundleObject>(m_session->DocBundle());
    return context.addObject(m_docBundle);
}

bool DataCenterObject::serve(dc::Logined, CallContext&)
{
    return m_session->Logined();
}

qint32 DataCenterObject::serve(dc::Login, CallContext&, const QString& loginName, const QString& password)
{
    return m_session->Login(loginName, password);
}

qint32 DataCenterObject::serve(dc::Logout, CallContext&)
{
    return m_session->SignOut();
}

// Returns a Result, as NewGUID does, so an error from the session is passed on as it is and not
// turned into -1.
Result<QString> DataCenterObject::serve(dc::SessionTicket, CallContext&)
{
    return m_session->SessionTicket();
}

qint32 DataCenterObject::serve(dc::Resume, CallContext&, const QString& ticket)
{
    return m_session->Resume(ticket);
}

qint32 DataCenterObject::serve(dc::RecordReferenced, CallContext&, const QString& table, const QString& recordId)
{
    return m_session->RecordReferenced(table, recordId);
}

// A frame's rows may go to the client in parts while they are read (the recordset is argument 0).
qint32 DataCenterObject::serve(dc::Refresh, CallContext& context, Recordset& rs)
{
    // The 0 is the position of the recordset among the arguments. The session is handed
    // rows.parts() to send through while it reads, and finish must follow with the answer, on
    // failure as well as on success. OpenRecordset and OpenRecordsetByString keep the same order.
    RowsToClient rows(context, 0);
    const qint32 answer = m_session->Refresh(rs, rows.parts());
    rows.finish(answer);
    return answer;
}

qint32 DataCenterObject::serve(dc::OpenRecordset, CallContext& context, Recordset& rs, const QString& frame,
                               const QString& masterId, const QString& condition, const QString& groupBy,
                               const QString& orderBy)
{
    RowsToClient rows(context, 0);
    const qint32 answer = m_session->OpenRecordset(rs, frame, masterId, condition, groupBy, orderBy, rows.parts());
    rows.finish(answer);
    return answer;
}

// Two recordsets are filled here and no RowsToClient is involved, so the rows are not sent in
// parts.
qint32 DataCenterObject::serve(dc::GetReport, CallContext&, Recordset& groups, Recordset& detail, const QString& report,
                               const QString& frame, const QString& condition, const QString& orderBy)
{
    return m_session->GetReport(groups, detail, report, frame, condition, orderBy);
}

qint32 DataCenterObject::serve(dc::GetStatistic, CallContext&, Recordset& rs, const QString& statistic,
                               const QString& frame, const QString& condition)
{
    return m_session->GetStatistic(rs, statistic, frame, condition);
}

qint32 DataCenterObject::serve(dc::OpenRecordsetByString, CallContext& context, Recordset& rs, const QString& query)
{
    RowsToClient rows(context, 0);
    const qint32 answer = m_session->OpenRecordsetByString(rs, query, rows.parts());
    rows.finish(answer);
    return answer;
}

// A static call that uses nothing of this session.
Variant DataCenterObject::serve(dc::SysDateTime, CallContext&)
{
    return DataCenter::SysDateTime();
}

qint32 DataCenterObject::serve(dc::Insert, CallContext&, const QString& table, const QString& fields,
                               const QString& values, const QString& guid)
{
    return m_session->Insert(table, fields, values, guid);
}

Result<QString> DataCenterObject::serve(dc::NewGUID, CallContext&)
{
    return m_session->NewGUID();
}

qint32 DataCenterObject::serve(dc::Update, CallContext&, const QString& table, const QString& setList,
                               const QString& fromSrc, const QString& condition)
{
    return m_session->Update(table, setList, fromSrc, condition);
}

qint32 DataCenterObject::serve(dc::UpdateEx, CallContext&, qint32 erType, const QString& condition,
                               const QString& property1, const QString& property2, const QString& property3)
{
    return m_session->UpdateEx(erType, condition, property1, property2, property3);
}

// The new record id travels in only: the caller chose it.
qint32 DataCenterObject::serve(dc::Duplicate, CallContext&, qint32 erType, const QString& srcId, const QString& newId)
{
    // The session gets a copy that it may write to; any change to it is dropped and does not reach
    // the client.
    QString id = newId;
    return m_session->Duplicate(erType, srcId, id);
}

qint32 DataCenterObject::serve(dc::Delete, CallContext&, const QString& table, const QString& condition)
{
    return m_session->Delete(table, condition);
}

qint32 DataCenterObject::serve(dc::DeleteEx, CallContext&, const QString& table, const QString& condition)
{
    return m_session->DeleteEx(table, condition);
}

qint32 DataCenterObject::serve(dc::Upgrade, CallContext&, qint32 upgradeType, const QString& srcId,
                               const QString& newId)
{
    // A local copy here too, so an id changed by the session is not reported back.
    QString id = newId;
    return m_session->Upgrade(upgradeType, srcId, id);
}

qint32 DataCenterObject::serve(dc::UpdateOpp, CallContext&, qint32 basedOnEntity, const QString& recordId)
{
    return m_session->UpdateOpp(basedOnEntity, recordId);
}

qint32 DataCenterObject::serve(dc::ShareGrant, CallContext&, const QString& table, const QString& recordId,
                               qint32 toUser)
{
    return m_session->ShareGrant(table, recordId, toUser);
}

qint32 DataCenterObject::serve(dc::ShareRevoke, CallContext&, const QString& table, const QString& recordId,
                               qint32 fromUser)
{
    return m_session->ShareRevoke(table, recordId, fromUser);
}

// Both users are plain integers, so swapping them would compile and reverse the transfer. The
// order is the present owner first, then the new one.
qint32 DataCenterObject::serve(dc::OwnershipTransfer, CallContext&, const QString& table, const QString& recordId,
                               qint32 fromUser, qint32 toUser)
{
    return m_session->OwnershipTransfer(table, recordId, fromUser, toUser);
}

qint32 DataCenterObject::serve(dc::Audit, CallContext&, const QString& table, const QString& recordId, qint32 opinion,
                               const QString& comment)
{
    return m_session->Audit(table, recordId, opinion, comment);
}

qint32 DataCenterObject::serve(dc::RequestAuditing, CallContext&, const QString& table, const QString& recordId)
{
    return m_session->RequestAuditing(table, recordId);
}

// Abandon, Recover, Destroy, Delete and DeleteEx all take the same two strings. The compiler would
// not notice a mix-up, so the tag and the session method must be kept matching by hand.
qint32 DataCenterObject::serve(dc::Abandon, CallContext&, const QString& table, const QString& condition)
{
    return m_session->Abandon(table, condition);
}

qint32 DataCenterObject::serve(dc::Recover, CallContext&, const QString& table, const QString& condition)
{
    return m_session->Recover(table, condition);
}

qint32 DataCenterObject::serve(dc::Destroy, CallContext&, const QString& table, const QString& condition)
{
    return m_session->Destroy(table, condition);
}

bool DataCenterObject::serve(dc::InTransaction, CallContext&)
{
    return m_session->InTransaction();
}

qint32 DataCenterObject::serve(dc::BeginTrans, CallContext&)
{
    return m_session->BeginTrans();
}

// A repeated commit gets here only if numbered has not already answered it.
qint32 DataCenterObject::serve(dc::CommitTrans, CallContext&)
{
    return m_session->CommitTrans();
}

qint32 DataCenterObject::serve(dc::RollbackTrans, CallContext&)
{
    return m_session->RollbackTrans();
}

qint32 DataCenterObject::serve(dc::ChangePassword, CallContext&, const QString& oldPassword, const QString& newPassword)
{
    return m_session->ChangePassword(oldPassword, newPassword);
}

// The new password is optional: nullopt and an empty string are different values, and both reach
// the session unchanged.
qint32 DataCenterObject::serve(dc::ChangeLoginSettings, CallContext&, const QString& oldPassword,
                               const std::optional<QString>& newPassword, bool askAtLogin)
{
    return m_session->ChangeLoginSettings(oldPassword, newPassword, askAtLogin);
}

qint32 DataCenterObject::serve(dc::UploadedLogRecords, CallContext&, Recordset& rs, const QString& logId)
{
    return m_session->UploadedLogRecords(rs, logId);
}

qint32 DataCenterObject::serve(dc::MarkLogRecordUploaded, CallContext&, const QString& logId, qint32 ordinal)
{
    return m_session->MarkLogRecordUploaded(logId, ordinal);
}

qint32 DataCenterObject::serve(dc::SendNotification, CallContext&, const QString& recipient, const QString& text)
{
    return m_session->SendNotification(recipient, text);
}

// The messages travel as notices on this very connection.
qint32 DataCenterObject::serve(dc::ReceiveNotifications, CallContext& context)
{
    // The notices come from the context of this call, so they must be fetched anew each time and
    // not kept in the object.
    return m_session->ReceiveNotifications(context.notices());
}

} // namespace qv::datahost
