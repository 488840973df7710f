// The audit of documents: RequestAuditing submits a record to the audit rule that applies to it,
// copying the rule's steps and auditors into the record's trail (TBLAOPNODE); Audit records one
// auditor's opinion and decides the step whose turn it is. The steps decide in the order of their
// F_SEQUENCENO: only the auditors of the first step that has not approved yet may give an opinion
// (any other auditor of the record is refused as an incorrect parameter); one rejection there
// rejects the record, approval by all its auditors hands the record to the next step, and the
// last step's approval approves it. A step without auditors has nobody to wait for and is passed.
//
// Both methods check the call itself (table, opinion, comment) first and then do everything that
// depends on the record inside the method transaction: its status, the submitter, the owner's rule,
// the auditor's nodes and the counts of a step are read there, after the transaction has locked the
// record's row (coordination::lockRows; on SQLite the transaction holds the database's write lock).
// Two auditors (or two submitters) at once, of one server or of several on one database, are
// therefore decided one after the other, each on what the other left, and a step can never be left
// undecided because both counted before either had written. A record whose rule row is missing is refused rather than
// given a trail without being submitted.
//
// Statements bind record, node and rule ids, comments and user ids as parameters; the table and
// its key column come from the data dictionary.
#include "auditservice.h"

#include "coordination.h"

#include "datahosterrors.h"
#include "docbundlecoordinator.h"
#include "sessioncontext.h"

#include "db/database.h"
#include "logenums.h"
#include "tdbuser.h"
#include "tobservator.h"
#include "ttableinfo.h"

namespace qv::datahost {
namespace {

// TAuditStatus of a record.
constexpr qint32 asNoSubmitted = 0;
constexpr qint32 asToBeAudited = 1;
constexpr qint32 asApproved = 2;
constexpr qint32 asRejected = 3;
// TAuditOpinion of a trail node.
constexpr qint32 aoUnknown = 0;
constexpr qint32 aoApprove = 1;
constexpr qint32 aoReject = 2;
// F_NODETYPE of a rule's step and auditor nodes.
constexpr qint32 kAuditorNode = 131072;
// The trail's comment column holds this many characters; a longer comment would be cut.
constexpr qsizetype kMaxCommentLength = 255;

// Who may submit a record of an audited table, and whose rule applies to it.
enum class Submitter {
    None,      // the table is audited but has no submission rule
    Requester, // the expense report's requester; his own rule
    Creator,   // the price list's creator; his own rule
    Member     // a share member; the owner's rule
};

Submitter submitterOf(const QString& table)
{
    if (table == u"TBLEXPNSRPT")
        return Submitter::Requester;
    if (table == u"TBLPRICELIST")
        return Submitter::Creator;
    if (table == u"TBLQTLIST" || table == u"TBLPROPOSAL" || table == u"TBLSLCNTRCT")
        return Submitter::Member;
    return Submitter::None;
}

// The sales documents whose approval locks them (their table's name comes from the dictionary).
bool locksOnApproval(const QString& table)
{
    return table == u"TBLQTLIST" || table == u"TBLPRICELIST" || table == u"TBLPROPOSAL" || table == u"TBLSLCNTRCT";
}

Variant idValue(const QString& id)
{
    return Variant::fromString(id);
}

// The record's F_AUDITSTIDX, its row locked until the transaction ends; RecordNotFound without a row.
Result<qint32> auditStatus(db::Database& c, const observa::TTableInfo& entry, const QString& recordId)
{
    if (const Status s = coordination::lockRows(c, entry.TBLNAME.trimmed(), entry.RecIDField + QStringLiteral(" = ?1"),
                                                {idValue(recordId)}, entry.RecIDField);
        !s.ok())
        return s.error();
    auto rows = c.query(QStringLiteral("SELECT F_AUDITSTIDX FROM ") + entry.TBLNAME.trimmed() + QStringLiteral(" WHERE ")
                            + entry.RecIDField + QStringLiteral(" = ?1"),
                        {idValue(recordId)});
    if (!rows.ok())
        return rows.error();
    if (rows.value().recordCount() == 0)
        return makeError(errors::RecordNotFound);
    return rows.value().value(0, 0).toLong().valueOr(asNoSubmitted);
}

Result<bool> exists(db::Database& c, const QString& sql, const QList<Variant>& params)
{
    auto rows = c.query(sql, params);
    if (!rows.ok())
        return rows.error();
    return rows.value().recordCount() > 0;
}

Status submitterTest(db::Database& c, Submitter kind, const observa::TTableInfo& entry, const QString& recordId,
                     qint32 user)
{
    QString sql;
    switch (kind) {
    case Submitter::Requester:
        sql = QStringLiteral("SELECT 1 FROM TBLEXPNSRPT WHERE F_EPID = ?1 AND F_EPREQID = ?2");
        break;
    case Submitter::Creator:
        sql = QStringLiteral("SELECT 1 FROM ") + entry.TBLNAME.trimmed() + QStringLiteral(" WHERE ") + entry.RecIDField
            + QStringLiteral(" = ?1 AND F_CREATORID = ?2");
        break;
    case Submitter::Member:
        sql = QStringLiteral("SELECT 1 FROM TBLACL WHERE F_RECID = ?1 AND F_UID = ?2");
        break;
    case Submitter::None:
        return makeError(errors::InvalidAuditTable);
    }
    auto found = exists(c, sql, {idValue(recordId), Variant::fromLong(user)});
    if (!found.ok())
        return found.error();
    return found.value() ? Status() : Status(makeError(errors::NotShareMember));
}

// The user whose rule applies: the submitter himself, or the record's owner.
Result<qint32> ruleOwner(db::Database& c, Submitter kind, const QString& recordId, qint32 user)
{
    if (kind != Submitter::Member)
        return user;
    auto rows = c.query(QStringLiteral("SELECT F_UID FROM TBLACL WHERE F_RECID = ?1 AND F_ISPRIMARY = 1"),
                        {idValue(recordId)});
    if (!rows.ok())
        return rows.error();
    // Without an owner no rule applies to the record.
    if (rows.value().recordCount() == 0)
        return makeError(errors::NoAuditRule);
    return rows.value().value(0, 0).toLong().valueOr(0);
}

// A rule can be applied when its row exists and one of its steps has a node under it.
Status checkRuleDefined(db::Database& c, const QString& ruleId)
{
    auto usable = exists(c,
                         QStringLiteral("SELECT 1 FROM TBLAUDITRULE AS R WHERE R.F_AUDITRULEID = ?1 AND EXISTS ("
                                        " SELECT 1 FROM TBLARNODE AS S WHERE S.F_PNODEID = R.F_AUDITRULEID AND EXISTS ("
                                        " SELECT 1 FROM TBLARNODE AS A WHERE A.F_PNODEID = S.F_ARNODEID ) )"),
                         {idValue(ruleId)});
    if (!usable.ok())
        return usable.error();
    return usable.value() ? Status() : Status(makeError(errors::AuditRuleNotDefined));
}

Status run(db::Database& c, const QString& sql, const QList<Variant>& params)
{
    auto done = c.execute(sql, params);
    if (!done.ok())
        return done.error();
    return {};
}

// A fresh trail: the rule's steps and the nodes under them, with no decision yet.
Status replaceTrail(db::Database& c, const observa::TTableInfo& entry, const QString& recordId, const QString& ruleId)
{
    if (const Status s = run(c, QStringLiteral("DELETE FROM TBLAOPNODE WHERE F_RECID = ?1"), {idValue(recordId)}); !s.ok())
        return s;
    return run(c,
               QStringLiteral("INSERT INTO TBLAOPNODE (F_RECID, F_RECTYPEIDX, F_ARNODEID, F_PNODEID, F_NODETYPE, "
                              "F_NODENAME, F_SEQUENCENO, F_ADTPSNID) "
                              "SELECT ?1, ?2, F_ARNODEID, F_PNODEID, F_NODETYPE, F_NODENAME, F_SEQUENCENO, F_ADTPSNID "
                              "FROM TBLARNODE WHERE F_PNODEID = ?3 "
                              "OR F_PNODEID IN ( SELECT F_ARNODEID FROM TBLARNODE WHERE F_PNODEID = ?3 )"),
               {idValue(recordId), Variant::fromLong(entry.EntityID), idValue(ruleId)});
}

Status markSubmitted(db::Database& c, const observa::TTableInfo& entry, const QString& recordId,
                     const QString& ruleId, qint32 user)
{
    const QString table = entry.TBLNAME.trimmed();
    return run(c,
               QStringLiteral("UPDATE ") + table
                   + QStringLiteral(" SET F_SUBMITPSNID = ?2, F_SUBMITTIME = qv_getdate(), F_AUDITSTIDX = 1, "
                                    "F_AUDITRULEID = R.F_AUDITRULEID, F_ARNAME = R.F_ARNAME, F_ARDESCRIPT = R.F_DESCRIPT "
                                    "FROM TBLAUDITRULE AS R WHERE R.F_AUDITRULEID = ?3 AND ")
                   + table + u'.' + entry.RecIDField + QStringLiteral(" = ?1"),
               {idValue(recordId), Variant::fromLong(user), idValue(ruleId)});
}

// F_NODETYPE of a step node.
constexpr qint32 kStepNode = 65537;

// The step whose auditors decide now: the first step, by F_SEQUENCENO, that has auditors and has
// not approved yet. Empty when none waits (every step approved).
Result<QString> currentStep(db::Database& c, const QString& recordId)
{
    auto rows = c.query(QStringLiteral("SELECT S.F_ARNODEID FROM TBLAOPNODE AS S "
                                       "WHERE S.F_RECID = ?1 AND S.F_NODETYPE = ?2 AND S.F_AUDITOPIDX <> 1 "
                                       "AND EXISTS ( SELECT 1 FROM TBLAOPNODE AS A WHERE A.F_RECID = S.F_RECID "
                                       "AND A.F_PNODEID = S.F_ARNODEID AND A.F_NODETYPE = ?3 ) "
                                       "ORDER BY S.F_SEQUENCENO, S.F_ARNODEID"),
                        {idValue(recordId), Variant::fromLong(kStepNode), Variant::fromLong(kAuditorNode)});
    if (!rows.ok())
        return rows.error();
    if (rows.value().recordCount() == 0)
        return QString();
    return rows.value().value(0, 0).displayText();
}

// Whether a step with auditors follows the one that just approved, so that the record waits on.
Result<bool> laterStepWaits(db::Database& c, const QString& recordId)
{
    auto next = currentStep(c, recordId);
    if (!next.ok())
        return next.error();
    return !next.value().isEmpty();
}

// The session user's auditor nodes in one step of the record's trail.
Result<QStringList> auditorNodes(db::Database& c, const QString& recordId, const QString& stepId, qint32 user)
{
    auto rows = c.query(QStringLiteral("SELECT F_ARNODEID FROM TBLAOPNODE "
                                       "WHERE F_RECID = ?1 AND F_PNODEID = ?2 AND F_NODETYPE = ?3 AND F_ADTPSNID = ?4"),
                        {idValue(recordId), idValue(stepId), Variant::fromLong(kAuditorNode), Variant::fromLong(user)});
    if (!rows.ok())
        return rows.error();
    QStringList nodes;
    for (int row = 0; row < rows.value().recordCount(); ++row)
        nodes.append(rows.value().value(row, 0).displayText());
    return nodes;
}

Status recordOpinion(db::Database& c, const QString& recordId, const QString& nodeId, qint32 opinion,
                     const std::optional<QString>& comment)
{
    QString sql = QStringLiteral("UPDATE TBLAOPNODE SET F_REVISION = COALESCE( F_REVISION, 0 ) + 1, F_AUDITOPIDX = ?3, "
                                 "F_AUDITTIME = qv_getdate()");
    QList<Variant> params{idValue(recordId), idValue(nodeId), Variant::fromLong(opinion)};
    // A step's decision leaves the comment of the step node alone.
    if (comment) {
        sql += QStringLiteral(", F_DESCRIPT = ?4");
        params << Variant::fromString(*comment);
    }
    return run(c, sql + QStringLiteral(" WHERE F_RECID = ?1 AND F_ARNODEID = ?2"), params);
}

// The status the step reaches after the auditor's opinion, or none while it is undecided.
Result<std::optional<qint32>> stepDecision(db::Database& c, const QString& recordId, const QString& stepId)
{
    auto rows = c.query(QStringLiteral("SELECT COUNT(*), "
                                       "COALESCE( SUM( CASE WHEN F_AUDITOPIDX = 1 THEN 1 ELSE 0 END ), 0 ), "
                                       "COALESCE( SUM( CASE WHEN F_AUDITOPIDX = 2 THEN 1 ELSE 0 END ), 0 ) "
                                       "FROM TBLAOPNODE WHERE F_RECID = ?1 AND F_PNODEID = ?2"),
                        {idValue(recordId), idValue(stepId)});
    if (!rows.ok())
        return rows.error();
    const Recordset& counts = rows.value();
    const qint32 participants = counts.value(0, 0).toLong().valueOr(0);
    const qint32 approved = counts.value(0, 1).toLong().valueOr(0);
    const qint32 rejected = counts.value(0, 2).toLong().valueOr(0);
    if (rejected > 0)
        return std::optional<qint32>(asRejected);
    if (participants == approved)
        return std::optional<qint32>(asApproved);
    return std::optional<qint32>();
}

Status setRecordStatus(db::Database& c, const observa::TTableInfo& entry, const QString& recordId, qint32 status)
{
    return run(c,
               QStringLiteral("UPDATE ") + entry.TBLNAME.trimmed()
                   + QStringLiteral(" SET F_AUDITSTIDX = ?2, F_AUDITTIME = qv_getdate() WHERE ") + entry.RecIDField
                   + QStringLiteral(" = ?1"),
               {idValue(recordId), Variant::fromLong(status)});
}

// The dictionary entry of an audited table; the dictionary's error for an unknown name.
Result<std::shared_ptr<const observa::TTableInfo>> auditedTable(const observa::TObservator& observator,
                                                                const QString& table)
{
    auto found = observator.TableInfo(table);
    if (!found.ok())
        return found.error();
    if (!found.value()->AUDITCTRL || found.value()->RecIDField.isEmpty())
        return makeError(errors::InvalidAuditTable);
    return found.value();
}

} // namespace

Status AuditService::requestAuditing(const QString& TableName, const QString& RecordID)
{
    const QString table = TableName.trimmed().toUpper();
    auto found = auditedTable(m_session.observator(), table);
    if (!found.ok())
        return found.error();
    const observa::TTableInfo& entry = *found.value();
    // An audited table without a submission rule cannot be submitted at all.
    const Submitter kind = submitterOf(table);
    if (kind == Submitter::None)
        return makeError(errors::InvalidAuditTable);

    MethodTransaction transaction(m_session);
    if (const Status s = transaction.status(); !s.ok())
        return s;
    db::Database& c = m_session.connection();
    auto status = auditStatus(c, entry, RecordID);
    if (!status.ok())
        return status.error();
    if (status.value() == asToBeAudited || status.value() == asApproved)
        return makeError(errors::AlreadySubmitted);
    if (const Status s = submitterTest(c, kind, entry, RecordID, m_session.uid()); !s.ok())
        return s;
    auto owner = ruleOwner(c, kind, RecordID, m_session.uid());
    if (!owner.ok())
        return owner.error();
    auto ownerEntry = m_session.observator().DBUserRefByID(owner.value());
    if (!ownerEntry.ok())
        return ownerEntry.error();
    auto authority = ownerEntry.value()->RECAUTH(entry.EntityID);
    if (!authority.ok())
        return authority.error();
    const QString ruleId = authority.value().AuditRuleID;
    if (ruleId.isEmpty())
        return makeError(errors::NoAuditRule);
    if (const Status s = checkRuleDefined(c, ruleId); !s.ok())
        return s;

    if (const Status s = replaceTrail(c, entry, RecordID, ruleId); !s.ok())
        return s;
    if (const Status s = markSubmitted(c, entry, RecordID, ruleId, m_session.uid()); !s.ok())
        return s;
    // The combined document stays unchangeable while the record waits; a failure fails the
    // submission rather than leave the document open to changes.
    if (entry.ATTCDNODE) {
        if (const Status s = m_session.docBundle().SetHostLocked(entry.EntityID, RecordID, true); !s.ok())
            return s;
    }
    if (const Status s = transaction.commit(); !s.ok())
        return s;
    m_session.logCall(observa::dcRequestAuditing, {table, RecordID});
    return {};
}

Status AuditService::audit(const QString& TableName, const QString& RecordID, qint32 Opinion, const QString& Comment)
{
    const QString table = TableName.trimmed().toUpper();
    auto found = auditedTable(m_session.observator(), table);
    if (!found.ok())
        return found.error();
    const observa::TTableInfo& entry = *found.value();
    if (Opinion != aoUnknown && Opinion != aoApprove && Opinion != aoReject)
        return makeError(errors::IncorrectParameters);
    if (Comment.size() > kMaxCommentLength)
        return makeError(errors::IncorrectParameters);

    MethodTransaction transaction(m_session);
    if (const Status s = transaction.status(); !s.ok())
        return s;
    db::Database& c = m_session.connection();
    auto status = auditStatus(c, entry, RecordID);
    if (!status.ok())
        return status.error();
    if (status.value() == asApproved)
        return makeError(errors::RecordApproved);
    if (status.value() == asRejected)
        return makeError(errors::RecordDisapproved);
    if (status.value() != asToBeAudited)
        return makeError(errors::NotSubmitted);
    // Only the auditors of the step whose turn it is may give an opinion: an auditor of a later
    // step waits until the steps before his have approved, one of an approved step has decided.
    auto step = currentStep(c, RecordID);
    if (!step.ok())
        return step.error();
    if (step.value().isEmpty())
        return makeError(errors::IncorrectParameters);
    auto nodes = auditorNodes(c, RecordID, step.value(), m_session.uid());
    if (!nodes.ok())
        return nodes.error();
    if (nodes.value().isEmpty())
        return makeError(errors::IncorrectParameters);

    for (const QString& node : nodes.value()) {
        if (const Status s = recordOpinion(c, RecordID, node, Opinion, Comment); !s.ok())
            return s;
    }
    auto decision = stepDecision(c, RecordID, step.value());
    if (!decision.ok())
        return decision.error();
    if (decision.value()) {
        const qint32 reached = *decision.value();
        if (const Status s = recordOpinion(c, RecordID, step.value(), reached == asApproved ? aoApprove : aoReject,
                                           std::nullopt);
            !s.ok())
            return s;
        // An approved step hands the record to the next one; the last one's approval approves it.
        bool decided = true;
        if (reached == asApproved) {
            auto waits = laterStepWaits(c, RecordID);
            if (!waits.ok())
                return waits.error();
            decided = !waits.value();
        }
        if (decided) {
            if (const Status s = setRecordStatus(c, entry, RecordID, reached); !s.ok())
                return s;
            // An approved quotation, price list, contract or proposal is locked: its row refuses changes, its
            // lines, terms and document with it.
            if (reached == asApproved && locksOnApproval(table) && entry.CANBELOCKED && !entry.RecIDField.isEmpty()) {
                if (const Status s = run(c, QStringLiteral("UPDATE ") + table + QStringLiteral(" SET F_LOCKED = 1 WHERE ")
                                                + entry.RecIDField + QStringLiteral(" = ?1"),
                                         {idValue(RecordID)});
                    !s.ok())
                    return s;
            }
            if (entry.ATTCDNODE) {
                if (const Status s = m_session.docBundle().SetHostLocked(entry.EntityID, RecordID, reached == asApproved);
                    !s.ok())
                    return s;
            }
        }
    }
    if (const Status s = transaction.commit(); !s.ok())
        return s;
    m_session.logCall(observa::dcAudit, {table, RecordID, QString::number(Opinion), Comment});
    return {};
}

} // namespace qv::datahost
