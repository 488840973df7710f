// Arguments arrive as Variants in the system's order; optional texts may be missing or Empty and
// read as "". Results are the session's 0/-1 answers; only NewGUID fails as a call.
#include "datacenterobject.h"

#include "docbundleobject.h"
#include "errorinformationobject.h"
#include "longdatafieldobject.h"
#include "objectarguments.h"
#include "personalinformationobject.h"
#include "serialnumberobject.h"

#include "dispatcher.h"
#include "rpcerrors.h"

namespace qv::datahost {
namespace {

using rpc::Answer;
using rpc::Arguments;
using rpc::CallContext;

using detail::number;
using detail::text;

Recordset recordsetIn(const Arguments& args, int index)
{
    return index < args.size() && args.at(index).isRecordset() ? args.at(index).recordset() : Recordset();
}

Answer truth(bool value)
{
    return Answer::value(Variant::fromBoolean(value));
}

} // namespace

DataCenterObject::DataCenterObject(std::unique_ptr<DataCenter> session)
    : m_session(std::move(session))
    , m_errInfo(std::make_shared<ErrorInformationObject>(m_session->ErrInfo()))
{
}

DataCenterObject::~DataCenterObject() = default;

Result<std::shared_ptr<rpc::RemoteObject>> DataCenterObject::create(const rpc::ConnectionInfo& connection,
                                                                     DataCenter::ObservatorProvider observator,
                                                                     int transactionIdleMs)
{
    CallerIdentity caller = CallerIdentity::network();
    if (connection.transport == rpc::Transport::Local) {
        const auto identity = connection.credentials ? CallerIdentity::fromLocalUser(connection.credentials->uid)
                                                     : std::nullopt;
        if (!identity)
            return rpc::makeError(rpc::err::Failed, QStringLiteral("The caller of the local socket cannot be identified."));
        caller = *identity;
        caller.peer = QStringLiteral("uid %1").arg(connection.credentials->uid);
    } else {
        caller.peer = QStringLiteral("tls ") + connection.peerAddress;
    }
    auto session = std::make_unique<DataCenter>(caller, std::move(observator));
    session->setTransactionIdleLimit(transactionIdleMs);
    return std::shared_ptr<rpc::RemoteObject>(std::make_shared<DataCenterObject>(std::move(session)));
}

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

void DataCenterObject::connectionClosed()
{
    m_session->Logout();
}

Answer DataCenterObject::invoke(const QString& method, Arguments& args, CallContext& context)
{
    using D = DataCenterObject;
    static const auto table = rpc::Dispatcher<D>()
                                  .add(QStringLiteral("ErrInfo"), &D::errInfo)
                                  .add(QStringLiteral("MyInfo"), &D::myInfo)
                                  .add(QStringLiteral("Logined"), &D::logined)
                                  .add(QStringLiteral("Login"), &D::login, 0, 2)
                                  .add(QStringLiteral("Logout"), &D::logout)
                                  .add(QStringLiteral("ChangePassword"), &D::changePassword, 2)
                                  .add(QStringLiteral("ChangeLoginSettings"), &D::changeLoginSettings, 3)
                                  .add(QStringLiteral("RecordReferenced"), &D::recordReferenced, 2)
                                  .add(QStringLiteral("Refresh"), &D::refresh, 1)
                                  .add(QStringLiteral("OpenRecordset"), &D::openRecordset, 2, 6)
                                  .add(QStringLiteral("GetReport"), &D::getReport, 4, 6)
                                  .add(QStringLiteral("GetStatistic"), &D::getStatistic, 3, 4)
                                  .add(QStringLiteral("OpenRecordsetByString"), &D::openRecordsetByString, 2)
                                  .add(QStringLiteral("SysDateTime"), &D::sysDateTime)
                                  .add(QStringLiteral("Insert"), &D::insert, 3, 4)
                                  .add(QStringLiteral("NewGUID"), &D::newGuid)
                                  .add(QStringLiteral("Update"), &D::update, 4)
                                  .add(QStringLiteral("Delete"), &D::deleteRows, 2)
                                  .add(QStringLiteral("DeleteEx"), &D::deleteEx, 2)
                                  .add(QStringLiteral("Duplicate"), &D::duplicate, 3)
                                  .add(QStringLiteral("UpdateEx"), &D::updateEx, 3, 5)
                                  .add(QStringLiteral("Upgrade"), &D::upgrade, 3)
                                  .add(QStringLiteral("UpdateOpp"), &D::updateOpp, 2)
                                  .add(QStringLiteral("ShareGrant"), &D::shareGrant, 3)
                                  .add(QStringLiteral("ShareRevoke"), &D::shareRevoke, 3)
                                  .add(QStringLiteral("OwnershipTransfer"), &D::ownershipTransfer, 4)
                                  .add(QStringLiteral("Abandon"), &D::abandon, 2)
                                  .add(QStringLiteral("Recover"), &D::recover, 2)
                                  .add(QStringLiteral("Destroy"), &D::destroy, 2)
                                  .add(QStringLiteral("RequestAuditing"), &D::requestAuditing, 2)
                                  .add(QStringLiteral("Audit"), &D::audit, 3, 4)
                                  .add(QStringLiteral("InTransaction"), &D::inTransaction)
                                  .add(QStringLiteral("BeginTrans"), &D::beginTrans)
                                  .add(QStringLiteral("CommitTrans"), &D::commitTrans)
                                  .add(QStringLiteral("RollbackTrans"), &D::rollbackTrans)
                                  .add(QStringLiteral("FileField"), &D::fileField)
                                  .add(QStringLiteral("SerialNo"), &D::serialNo)
                                  .add(QStringLiteral("DocBundle"), &D::docBundle);
    return table.dispatch(*this, method, args, context);
}

Answer DataCenterObject::errInfo(Arguments&, CallContext& context)
{
    return number(qint32(context.addObject(m_errInfo)));
}

Answer DataCenterObject::myInfo(Arguments&, CallContext& context)
{
    const auto info = m_session->MyInfo();
    if (!info)
        return number(qint32(rpc::kNoObject));
    // A new login binds a new object; the client's old id keeps answering for the old one.
    if (!m_myInfo || m_myInfo->info() != info)
        m_myInfo = std::make_shared<PersonalInformationObject>(info);
    return number(qint32(context.addObject(m_myInfo)));
}

Answer DataCenterObject::logined(Arguments&, CallContext&)
{
    return truth(m_session->Logined());
}

Answer DataCenterObject::login(Arguments& args, CallContext&)
{
    return number(m_session->Login(text(args, 0), text(args, 1)));
}

Answer DataCenterObject::logout(Arguments&, CallContext&)
{
    return number(m_session->Logout());
}

Answer DataCenterObject::changePassword(Arguments& args, CallContext&)
{
    return number(m_session->ChangePassword(text(args, 0), text(args, 1)));
}

Answer DataCenterObject::changeLoginSettings(Arguments& args, CallContext&)
{
    // An Empty or Null new password keeps the current one.
    const Variant& fresh = args.at(1).variant();
    const std::optional<QString> newPassword =
        fresh.isEmpty() || fresh.isNull() ? std::nullopt : std::optional<QString>(fresh.displayText());
    const auto ask = args.at(2).variant().toBoolean();
    if (!ask.ok())
        return Answer::failure(ask.error());
    return number(m_session->ChangeLoginSettings(text(args, 0), newPassword, ask.value()));
}

Answer DataCenterObject::recordReferenced(Arguments& args, CallContext&)
{
    return number(m_session->RecordReferenced(text(args, 0), text(args, 1)));
}

Answer DataCenterObject::refresh(Arguments& args, CallContext&)
{
    Recordset rs = recordsetIn(args, 0);
    const qint32 result = m_session->Refresh(rs);
    if (result == 0)
        args[0].setValue(rs);
    return number(result);
}

Answer DataCenterObject::openRecordset(Arguments& args, CallContext&)
{
    Recordset rs = recordsetIn(args, 0);
    const qint32 result =
        m_session->OpenRecordset(rs, text(args, 1), text(args, 2), text(args, 3), text(args, 4), text(args, 5));
    if (result == 0)
        args[0].setValue(rs);
    return number(result);
}

Answer DataCenterObject::getReport(Arguments& args, CallContext&)
{
    Recordset groups = recordsetIn(args, 0);
    Recordset detail = recordsetIn(args, 1);
    const qint32 result = m_session->GetReport(groups, detail, text(args, 2), text(args, 3), text(args, 4), text(args, 5));
    if (result == 0) {
        args[0].setValue(groups);
        args[1].setValue(detail);
    }
    return number(result);
}

Answer DataCenterObject::getStatistic(Arguments& args, CallContext&)
{
    Recordset rs = recordsetIn(args, 0);
    const qint32 result = m_session->GetStatistic(rs, text(args, 1), text(args, 2), text(args, 3));
    if (result == 0)
        args[0].setValue(rs);
    return number(result);
}

Answer DataCenterObject::openRecordsetByString(Arguments& args, CallContext&)
{
    Recordset rs = recordsetIn(args, 0);
    const qint32 result = m_session->OpenRecordsetByString(rs, text(args, 1));
    if (result == 0)
        args[0].setValue(rs);
    return number(result);
}

Answer DataCenterObject::sysDateTime(Arguments&, CallContext&)
{
    return Answer::value(DataCenter::SysDateTime());
}

Answer DataCenterObject::insert(Arguments& args, CallContext&)
{
    return number(m_session->Insert(text(args, 0), text(args, 1), text(args, 2), text(args, 3)));
}

Answer DataCenterObject::newGuid(Arguments&, CallContext&)
{
    auto id = m_session->NewGUID();
    return id.ok() ? Answer::value(Variant::fromString(id.value())) : Answer::failure(id.error());
}

Answer DataCenterObject::update(Arguments& args, CallContext&)
{
    return number(m_session->Update(text(args, 0), text(args, 1), text(args, 2), text(args, 3)));
}

Answer DataCenterObject::deleteRows(Arguments& args, CallContext&)
{
    return number(m_session->Delete(text(args, 0), text(args, 1)));
}

Answer DataCenterObject::deleteEx(Arguments& args, CallContext&)
{
    return number(m_session->DeleteEx(text(args, 0), text(args, 1)));
}

// The record type or upgrade kind arrives as a number; anything else is no known kind.
static qint32 kindOf(const Arguments& args, int index)
{
    return index < args.size() ? args.at(index).variant().toLong().valueOr(0) : 0;
}

Answer DataCenterObject::duplicate(Arguments& args, CallContext&)
{
    QString newId = text(args, 2);
    return number(m_session->Duplicate(kindOf(args, 0), text(args, 1), newId));
}

Answer DataCenterObject::updateEx(Arguments& args, CallContext&)
{
    return number(m_session->UpdateEx(kindOf(args, 0), text(args, 1), text(args, 2), text(args, 3), text(args, 4)));
}

Answer DataCenterObject::upgrade(Arguments& args, CallContext&)
{
    QString newId = text(args, 2);
    return number(m_session->Upgrade(kindOf(args, 0), text(args, 1), newId));
}

Answer DataCenterObject::updateOpp(Arguments& args, CallContext&)
{
    return number(m_session->UpdateOpp(kindOf(args, 0), text(args, 1)));
}

Answer DataCenterObject::requestAuditing(Arguments& args, CallContext&)
{
    return number(m_session->RequestAuditing(text(args, 0), text(args, 1)));
}

Answer DataCenterObject::audit(Arguments& args, CallContext&)
{
    // An opinion that is no number reaches the session as one it refuses, never as "no opinion".
    const qint32 opinion = args.at(2).variant().toLong().valueOr(-1);
    return number(m_session->Audit(text(args, 0), text(args, 1), opinion, text(args, 3)));
}

Answer DataCenterObject::abandon(Arguments& args, CallContext&)
{
    return number(m_session->Abandon(text(args, 0), text(args, 1)));
}

Answer DataCenterObject::recover(Arguments& args, CallContext&)
{
    return number(m_session->Recover(text(args, 0), text(args, 1)));
}

Answer DataCenterObject::destroy(Arguments& args, CallContext&)
{
    return number(m_session->Destroy(text(args, 0), text(args, 1)));
}

// A user id is a whole number; anything else fails the call instead of naming user 0.
Answer DataCenterObject::shareGrant(Arguments& args, CallContext&)
{
    const auto to = detail::wholeNumber(args, 2);
    if (!to.ok())
        return Answer::failure(to.error());
    return number(m_session->ShareGrant(text(args, 0), text(args, 1), to.value()));
}

Answer DataCenterObject::shareRevoke(Arguments& args, CallContext&)
{
    const auto from = detail::wholeNumber(args, 2);
    if (!from.ok())
        return Answer::failure(from.error());
    return number(m_session->ShareRevoke(text(args, 0), text(args, 1), from.value()));
}

Answer DataCenterObject::ownershipTransfer(Arguments& args, CallContext&)
{
    const auto from = detail::wholeNumber(args, 2);
    if (!from.ok())
        return Answer::failure(from.error());
    const auto to = detail::wholeNumber(args, 3);
    if (!to.ok())
        return Answer::failure(to.error());
    return number(m_session->OwnershipTransfer(text(args, 0), text(args, 1), from.value(), to.value()));
}

Answer DataCenterObject::inTransaction(Arguments&, CallContext&)
{
    return truth(m_session->InTransaction());
}

Answer DataCenterObject::beginTrans(Arguments&, CallContext&)
{
    return number(m_session->BeginTrans());
}

Answer DataCenterObject::commitTrans(Arguments&, CallContext&)
{
    return number(m_session->CommitTrans());
}

Answer DataCenterObject::rollbackTrans(Arguments&, CallContext&)
{
    return number(m_session->RollbackTrans());
}

Answer DataCenterObject::fileField(Arguments&, CallContext& context)
{
    if (!m_fileField)
        m_fileField = std::make_shared<LongDataFieldObject>(m_session->FileField());
    return number(qint32(context.addObject(m_fileField)));
}

Answer DataCenterObject::serialNo(Arguments&, CallContext& context)
{
    if (!m_serialNo)
        m_serialNo = std::make_shared<SerialNumberObject>(m_session->SerialNo());
    return number(qint32(context.addObject(m_serialNo)));
}

Answer DataCenterObject::docBundle(Arguments&, CallContext& context)
{
    if (!m_docBundle)
        m_docBundle = std::make_shared<DocBundleObject>(m_session->DocBundle());
    return number(qint32(context.addObject(m_docBundle)));
}

} // namespace qv::datahost
