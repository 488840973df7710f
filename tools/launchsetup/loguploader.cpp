// The log is read once, front to back. Open groups are kept per session until their end record;
// a damaged record cannot be given to a session, so every group open at that point is failed
// rather than replayed without it.
#include "loguploader.h"

#include "globaldeclare.h"
#include "uploadrights.h"

#include "logenums.h"
#include "proxy/datacenter.h"

#include <QLoggingCategory>

#include <algorithm>

namespace qv::launchsetup {
namespace {

// Replays logged data server calls on a remote session and signals the outcome record by record.
// AttachDataCenter must come first, then UploadLog, then FinishUpload, which lets the session go.
// Records pass from the reader to take, which gathers them by logging session into groups; apply
// decides whether a finished group still has to be sent, replayGroup sends it in one remote
// transaction, and replay turns each call into its remote member. These steps share the current
// log id, the ordinals already uploaded and the open groups, which start afresh when the log id
// changes.
Q_LOGGING_CATEGORY(lcUpload, "qv.launchsetup.upload")

using observa::TLogFile;

ErrorInfo uploadError(quint32 number, const QString& description)
{
    return ErrorInfo{number, GlobalDeclare::AppTitle(), description};
}

// Transaction records only mark where a group begins and ends. replayGroup skips them because it
// opens and closes a remote transaction of its own.
bool isStructure(const TLogFile::LoggedCall& call)
{
    return call.interfaceCode == observa::dsiDataCenter
        && (call.methodCode == observa::dcBeginTrans || call.methodCode == observa::dcCommitTrans
            || call.methodCode == observa::dcRollbackTrans);
}

// The logged texts of one call, read as the member's arguments.
class Arguments {
public:
    explicit Arguments(const TLogFile::LoggedCall& call) : m_call(call) {}

    // Has to succeed before text or number is used, as both index the list without a check.
    // Surplus values are accepted: a record with 5 values passes need(4).
    [[nodiscard]] Status need(int count) const
    {
        if (m_call.params.size() >= count)
            return {};
        return uploadError(err::BadFormat, QStringLiteral("Record %1 of the operation log has %2 of its %3 values.")
                                               .arg(m_call.ordinal)
                                               .arg(m_call.params.size())
                                               .arg(count));
    }
    [[nodiscard]] const QString& text(int index) const { return m_call.params.at(index); }
    [[nodiscard]] Result<qint32> number(int index) const
    {
        bool ok = false;
        // toInt refuses an empty text, trailing letters and values beyond 32 bits, so "12a" and
        // "3000000000" both end as a format error instead of reaching the server as 0.
        const qint32 value = m_call.params.at(index).toInt(&ok);
        if (!ok)
            return uploadError(err::BadFormat, QStringLiteral("Record %1 of the operation log holds \"%2\" where a "
                                                              "number belongs.")
                                                   .arg(m_call.ordinal)
                                                   .arg(m_call.params.at(index)));
        return value;
    }

private:
    // Held by reference, so the call must outlive this object; replay uses it only while its own
    // call parameter exists.
    const TLogFile::LoggedCall& m_call;
};

} // namespace

LogUploader::LogUploader(QString logFile, QObject* parent)
    : QObject(parent), m_logFile(std::move(logFile))
{
}

LogUploader::~LogUploader() = default;

Status LogUploader::AttachDataCenter(std::shared_ptr<proxy::DataCenter>& dataCenter)
{
    if (!dataCenter || !dataCenter->Logined())
        return uploadError(err::InvalidUse, QStringLiteral("The upload needs a session logged in on the remote server."));
    // Shared ownership keeps the session alive until FinishUpload, even if the caller drops its
    // own pointer.
    m_dataCenter = dataCenter;
    m_createRights = std::make_unique<UploadCreateRights>(*m_dataCenter);
    return {};
}

// Call it right after the refused call, before another call on the session can replace the reason.
// A session that holds no error still yields a failure, so a refusal can't pass as success.
Status LogUploader::remoteError() const
{
    const ErrorInfo error = m_dataCenter->ErrInfo().error();
    return error.isError() ? error : uploadError(err::InvalidUse, QStringLiteral("The remote server refused the call."));
}

// A good status means the log was read to its end, not that each record was uploaded: a group that
// fails is told through InvokeFinished alone, and reading goes on with the next record. Errors in
// opening or reading the log, or in asking for the uploaded ordinals, end the run.
Status LogUploader::UploadLog()
{
    if (!m_dataCenter)
        return uploadError(err::InvalidUse, QStringLiteral("The upload needs a session logged in on the remote server."));
    TLogFile log;
    if (const Status s = log.Initialize(m_logFile, observa::amRead); !s.ok())
        return s;
    m_logId.clear();
    m_uploaded.clear();
    m_open.clear();
    for (;;) {
        LoggedCall call;
        auto fetched = log.FetchLoggedCall(call);
        if (!fetched.ok())
            return fetched.error();
        if (fetched.value() == TLogFile::Fetched::End)
            break;
        // The change of log is handled before the damage check, so a damaged record taints only
        // groups of the log it is read under.
        if (call.logId != m_logId) {
            if (const Status s = enterLog(call.logId); !s.ok())
                return s;
        }
        if (fetched.value() == TLogFile::Fetched::Damaged) {
            // Groups of all sessions are marked, not just one. They stay open until their end
            // record, so that their later calls are still gathered and counted with them.
            for (Group& open : m_open)
                open.tainted = true;
            emit InvokeFinished(observa::irFailed);
            continue;
        }
        take(std::move(call));
    }
    dropOpenGroups();
    return log.Terminate();
}

// The old log's groups are reported first, since session numbers and ordinals count only within
// one log. The ordinals the server already holds are then fetched, which lets a repeated upload
// pass over what an earlier run committed.
Status LogUploader::enterLog(const QString& logId)
{
    dropOpenGroups();
    m_logId = logId;
    m_uploaded.clear();
    if (logId.isEmpty())
        return {};
    Recordset done;
    if (m_dataCenter->UploadedLogRecords(done, logId) != 0)
        return remoteError();
    for (int row = 0; row < done.recordCount(); ++row)
        m_uploaded.insert(done.value(row, 0).toLong().valueOr(0));
    return {};
}

void LogUploader::dropOpenGroups()
{
    // An untainted group without an end record was never committed, so there is nothing to apply
    // and its records count as succeeded.
    for (const Group& open : std::as_const(m_open))
        report(open, open.tainted ? observa::irFailed : observa::irSucceeded);
    m_open.clear();
}

void LogUploader::take(LoggedCall call)
{
    // Read before the call is moved into a group, as the moved-from record can no longer be relied
    // on.
    const quint32 session = call.session;
    const auto open = m_open.find(session);
    const bool inGroup = open != m_open.end();
    // Codes of the other interfaces become 0 here, so a file or serial number call whose code
    // equals that of a commit isn't taken for one.
    const qint32 method = call.interfaceCode == observa::dsiDataCenter ? call.methodCode : 0;
    if (method == observa::dcBeginTrans) {
        if (inGroup)
            open->calls.append(std::move(call)); // a second BeginTrans keeps the transaction open
        else
            m_open.insert(session, Group{{std::move(call)}, false});
        return;
    }
    if (method == observa::dcCommitTrans || method == observa::dcRollbackTrans) {
        if (!inGroup) {
            emit InvokeFinished(observa::irSucceeded); // ends nothing: nothing to apply
            return;
        }
        open->calls.append(std::move(call));
        // Taking the group out closes it: the session's next call stands alone unless it is a new
        // BeginTrans. With records Begin 1, Begin 2, Insert 3, Commit 4, Commit 5, the group is 1
        // to 4, and 5 ends nothing.
        const Group group = m_open.take(session);
        if (method == observa::dcRollbackTrans)
            report(group, observa::irSucceeded); // undone where it was made: nothing to apply
        else if (group.tainted)
            report(group, observa::irFailed);
        else
            apply(group);
        return;
    }
    if (inGroup) {
        open->calls.append(std::move(call));
        return;
    }
    // A call outside a transaction becomes a group of one, so it gets the same uploaded check,
    // remote transaction and mark as a longer group.
    apply(Group{{std::move(call)}, false});
}

void LogUploader::apply(const Group& group)
{
    // The begin and commit records are checked too, which works because replayGroup marks them as
    // well. For a group of records 10, 11 and 12, all three ordinals must be known; it is then
    // counted as three successes without a remote call.
    const bool done = std::all_of(group.calls.cbegin(), group.calls.cend(),
                                  [this](const LoggedCall& call) { return m_uploaded.contains(call.ordinal); });
    if (done) {
        report(group, observa::irSucceeded);
        return;
    }
    const Status replayed = m_logId.isEmpty()
        ? Status(uploadError(err::BadFormat, QStringLiteral("The operation log has calls before its header.")))
        : replayGroup(group);
    if (!replayed.ok())
        qCWarning(lcUpload) << "Records" << group.calls.first().ordinal << "to" << group.calls.last().ordinal
                            << "of the operation log were not uploaded:" << replayed.error().description;
    report(group, replayed.ok() ? observa::irSucceeded : observa::irFailed);
}

// Changes and marks are committed together, so the server keeps both or neither. Marking in a
// separate transaction could leave applied records unmarked, and the next upload would apply them
// twice.
Status LogUploader::replayGroup(const Group& group)
{
    proxy::DataCenter& dc = *m_dataCenter;
    if (dc.BeginTrans() != 0)
        return remoteError();
    const auto fail = [&dc, this]() -> Status {
        // The reason is read before the rollback, which is itself a call on the session and could
        // replace it.
        const Status error = remoteError();
        (void)dc.RollbackTrans();
        return error;
    };
    for (const LoggedCall& call : group.calls) {
        if (isStructure(call))
            continue;
        if (const Status s = replay(call); !s.ok()) {
            (void)dc.RollbackTrans();
            return s;
        }
    }
    for (const LoggedCall& call : group.calls) {
        if (dc.MarkLogRecordUploaded(m_logId, call.ordinal) != 0)
            return fail();
    }
    if (dc.CommitTrans() != 0)
        return fail();
    // Remembered only after the commit succeeded; after a rollback these ordinals must still count
    // as not uploaded.
    for (const LoggedCall& call : group.calls)
        m_uploaded.insert(call.ordinal);
    return {};
}

Status LogUploader::replay(const LoggedCall& call)
{
    proxy::DataCenter& dc = *m_dataCenter;
    const Arguments a(call);
    // The member's answer: 0 is done, anything else leaves the reason in the session's ErrInfo.
    const auto answered = [this](qint32 answer) { return answer == 0 ? Status() : remoteError(); };
    // Converts one value and goes on only if it is a number. Calls with two numbers nest it, so
    // both are checked before the remote member is called.
    const auto numbered = [&](int index, const auto& then) -> Status {
        auto value = a.number(index);
        if (!value.ok())
            return value.error();
        return then(value.value());
    };

    // Checked ahead of the dispatch, so such a record fails its group before any member is called
    // for it, whatever its interface.
    if (const QString named = localUserNamed(call); !named.isEmpty())
        return uploadError(70, QStringLiteral("Record %1 of the operation log names a user (%2) by an id of the server "
                                              "it was made on, which names nobody or somebody else here; it is not "
                                              "uploaded.")
                                   .arg(call.ordinal)
                                   .arg(named));
    if (call.interfaceCode == observa::dsiDataCenter) {
        switch (call.methodCode) {
        case observa::dcInsert: {
            if (const Status s = a.need(4); !s.ok())
                return s;
            // Failing to find out the right and not having it both end the group; Insert is called
            // only after a clear yes.
            const Result<bool> may = m_createRights->maySessionCreate(a.text(0));
            if (!may.ok())
                return may.error();
            if (!may.value())
                return uploadError(70, QStringLiteral("Record %1 of the operation log creates a record of %2, which the "
                                                      "uploading user has no right to create.")
                                           .arg(call.ordinal)
                                           .arg(a.text(0)));
            return answered(dc.Insert(a.text(0), a.text(1), a.text(2), a.text(3)));
        }
        case observa::dcUpdate:
            if (const Status s = a.need(4); !s.ok())
                return s;
            return answered(dc.Update(a.text(0), a.text(1), a.text(2), a.text(3)));
        case observa::dcDelete:
        case observa::dcDeleteEx:
        case observa::dcAbandon:
        case observa::dcRecover:
        case observa::dcDestroy:
        case observa::dcRequestAuditing: {
            if (const Status s = a.need(2); !s.ok())
                return s;
            const QString& table = a.text(0);
            const QString& second = a.text(1);
            // The default serves dcRequestAuditing alone, as the outer labels admit just these six
            // codes. A code added there without its own case here would be sent as
            // RequestAuditing.
            switch (call.methodCode) {
            case observa::dcDelete: return answered(dc.Delete(table, second));
            case observa::dcDeleteEx: return answered(dc.DeleteEx(table, second));
            case observa::dcAbandon: return answered(dc.Abandon(table, second));
            case observa::dcRecover: return answered(dc.Recover(table, second));
            case observa::dcDestroy: return answered(dc.Destroy(table, second));
            default: return answered(dc.RequestAuditing(table, second));
            }
        }
        case observa::dcUpdateEx:
            if (const Status s = a.need(5); !s.ok())
                return s;
            return numbered(0, [&](qint32 type) {
                return answered(dc.UpdateEx(type, a.text(1), a.text(2), a.text(3), a.text(4)));
            });
        case observa::dcDuplicate:
        case observa::dcUpgrade:
            if (const Status s = a.need(3); !s.ok())
                return s;
            return numbered(0, [&](qint32 kind) {
                // The copy keeps the id it was given where it was made.
                QString newId = a.text(2);
                return answered(call.methodCode == observa::dcDuplicate ? dc.Duplicate(kind, a.text(1), newId)
                                                                        : dc.Upgrade(kind, a.text(1), newId));
            });
        case observa::dcUpdateOpp:
            if (const Status s = a.need(2); !s.ok())
                return s;
            return numbered(0, [&](qint32 basedOn) { return answered(dc.UpdateOpp(basedOn, a.text(1))); });
        case observa::dcShareGrant:
        case observa::dcShareRevoke:
            if (const Status s = a.need(3); !s.ok())
                return s;
            return numbered(2, [&](qint32 user) {
                return answered(call.methodCode == observa::dcShareGrant ? dc.ShareGrant(a.text(0), a.text(1), user)
                                                                         : dc.ShareRevoke(a.text(0), a.text(1), user));
            });
        case observa::dcOwnershipTransfer:
            if (const Status s = a.need(4); !s.ok())
                return s;
            return numbered(2, [&](qint32 from) {
                return numbered(3, [&](qint32 to) {
                    return answered(dc.OwnershipTransfer(a.text(0), a.text(1), from, to));
                });
            });
        case observa::dcAudit:
            if (const Status s = a.need(4); !s.ok())
                return s;
            return numbered(2, [&](qint32 opinion) {
                return answered(dc.Audit(a.text(0), a.text(1), opinion, a.text(3)));
            });
        default:
            break;
        }
    } else if (call.interfaceCode == observa::dsiLongDataField) {
        switch (call.methodCode) {
        case observa::ldInitSaving:
        case observa::ldAbortSaving:
            return {}; // logs of the first version: neither changed anything
        case observa::ldSubmitSaving: {
            // A save logged without its bytes (first version) cannot be told from an empty file.
            if (call.params.size() < 4)
                return uploadError(err::BadFormat, QStringLiteral("Record %1 of the operation log saves a file "
                                                                  "without its contents.")
                                                       .arg(call.ordinal));
            // Without the abort option Qt skips invalid characters, and a damaged text would be
            // stored as a different file.
            const auto decoded = QByteArray::fromBase64Encoding(a.text(3).toLatin1(),
                                                                QByteArray::AbortOnBase64DecodingErrors);
            if (!decoded)
                return uploadError(err::BadFormat, QStringLiteral("Record %1 of the operation log holds damaged file "
                                                                  "contents.")
                                                       .arg(call.ordinal));
            const auto field = dc.FileField();
            if (!field)
                return remoteError();
            if (field->InitSaving(a.text(0), a.text(1), a.text(2)) != 0)
                return remoteError();
            const QByteArray& bytes = *decoded;
            // The last block is whatever remains: a file one byte longer than two blocks goes out
            // as two full blocks and one of a single byte. An empty file skips the loop and is
            // submitted without a Save.
            for (qsizetype at = 0; at < bytes.size(); at += proxy::LongDataField::kBlockSize) {
                const QByteArray block = bytes.mid(at, proxy::LongDataField::kBlockSize);
                // Unlike the other members, Save fails on a negative answer only; a positive one
                // is no error.
                if (field->Save(Variant::fromBinary(block), qint32(block.size())) < 0) {
                    const Status error = remoteError();
                    (void)field->AbortSaving();
                    return error;
                }
            }
            return answered(field->SubmitSaving());
        }
        case observa::ldDuplicate: {
            if (const Status s = a.need(4); !s.ok())
                return s;
            const auto field = dc.FileField();
            if (!field)
                return remoteError();
            return answered(field->Duplicate(a.text(0), a.text(1), a.text(2), a.text(3)));
        }
        default:
            break;
        }
    } else if (call.interfaceCode == observa::dsiSerialNumber) {
        const auto numbers = dc.SerialNo();
        // One value, the first text, is enough for Peep and Increase; Reset asks for its three
        // below.
        if (const Status s = a.need(1); !s.ok())
            return s;
        switch (call.methodCode) {
        case observa::snReset:
            if (const Status s = a.need(3); !s.ok())
                return s;
            if (!numbers)
                return remoteError();
            return numbered(1, [&](qint32 next) {
                return numbered(2, [&](qint32 least) { return answered(numbers->Reset(a.text(0), next, least)); });
            });
        case observa::snPeep: {
            if (!numbers)
                return remoteError();
            QString head;
            qint32 tail = 0;
            // Head and tail are dropped; only whether the server accepted the call counts.
            return answered(numbers->Peep(a.text(0), head, tail));
        }
        case observa::snIncrease:
            if (!numbers)
                return remoteError();
            return answered(numbers->Increase(a.text(0)));
        default:
            break;
        }
    }
    // Reached by an unknown interface and by each code that has no case above. One such call fails
    // its whole group, and replayGroup rolls back what was already sent of it.
    return uploadError(err::BadFormat, QStringLiteral("Record %1 of the operation log holds a call (%2, %3) that cannot "
                                                      "be uploaded.")
                                           .arg(call.ordinal)
                                           .arg(call.interfaceCode)
                                           .arg(call.methodCode));
}

void LogUploader::report(const Group& group, qint32 result)
{
    // One signal per record, not per group, keeps the receiver's counts in step with the records
    // of the log.
    for (qsizetype i = 0; i < group.calls.size(); ++i)
        emit InvokeFinished(result);
}

// Can be called after a failed upload or without a session. A refused rollback is answered, yet
// the state is still cleared, and a new upload then needs AttachDataCenter again.
Status LogUploader::FinishUpload()
{
    Status status;
    // Whatever went before, no transaction of the upload stays open there.
    if (m_dataCenter && m_dataCenter->InTransaction() && m_dataCenter->RollbackTrans() != 0)
        status = remoteError();
    m_open.clear();
    m_uploaded.clear();
    // Released before the session it was built on.
    m_createRights.reset();
    m_dataCenter.reset();
    return status;
}

} // namespace qv::launchsetup
