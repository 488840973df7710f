// The rights of a change or delete of existing rows, asked of the rows themselves inside the call's
// transaction. Table and key names come from the dictionary; the session's user id is bound.
#include "recordrights.h"

#include "sessioncontext.h"

#include "authorityenums.h"
#include "ttableinfo.h"

namespace qv::datahost {
namespace {

const QString kActivity = QStringLiteral("TBLACTIVITY");

} // namespace

Status RecordRights::refuseWhen(const QString& table, const QString& condition, const QList<Variant>& params,
                                const RowSelection& rows, DataHostError error)
{
    QString sql = QStringLiteral("SELECT 1 FROM ") + table + QStringLiteral(" WHERE ") + condition;
    if (!rows.filter.isEmpty())
        sql += QStringLiteral(" AND ") + rows.filter;
    auto hit = m_session.exists(sql, params + rows.params);
    if (!hit.ok())
        return hit.error();
    return hit.value() ? Status(makeError(error)) : Status();
}

Status RecordRights::checkUpdatable(const QString& table, const observa::TTableInfo& entry, const RowSelection& rows)
{
    const Variant user = Variant::fromLong(m_session.uid());
    if (!entry.SHARECTRL) {
        if (table == kActivity) {
            if (const Status s = refuseWhen(table, QStringLiteral("F_ACTORID != ?"), {user}, rows,
                                            errors::ActivityNotYours);
                !s.ok())
                return s;
        } else if (!entry.allows(observa::opUpdate, m_session.memberOfAdmins())) {
            return makeError(errors::UpdateNotAllowed);
        }
    } else if (!m_session.memberOfAdmins() && !entry.RecIDField.isEmpty()) {
        // Shared records change only through their members.
        if (const Status s = refuseWhen(table,
                                        QStringLiteral("NOT EXISTS ( SELECT 1 FROM TBLACL WHERE TBLACL.F_RECID = ") + table
                                            + u'.' + entry.RecIDField + QStringLiteral(" AND TBLACL.F_UID = ? )"),
                                        {user}, rows, errors::UpdateNotAllowed);
            !s.ok())
            return s;
    }
    if (entry.CANBELOCKED)
        return refuseWhen(table, table + QStringLiteral(".F_LOCKED = 1"), {}, rows, errors::LockedNotModifiable);
    return {};
}

Status RecordRights::checkDeletable(const QString& table, const observa::TTableInfo& entry, const RowSelection& rows)
{
    const Variant user = Variant::fromLong(m_session.uid());
    if (!entry.allows(observa::opDelete, m_session.memberOfAdmins()))
        return makeError(errors::DeleteNotAllowed);
    if (entry.AUDITCTRL) {
        if (const Status s = refuseWhen(table, QStringLiteral("F_AUDITSTIDX IN ( 1, 2 )"), {}, rows,
                                        errors::AuditedNotDeletable);
            !s.ok())
            return s;
    }
    if (entry.CANBELOCKED) {
        if (const Status s = refuseWhen(table, QStringLiteral("F_LOCKED = 1"), {}, rows, errors::LockedNotDeletable);
            !s.ok())
            return s;
    }
    if (entry.SHARECTRL && !entry.RecIDField.isEmpty()) {
        // Only the owner deletes a shared record.
        if (const Status s = refuseWhen(table,
                                        QStringLiteral("NOT EXISTS ( SELECT 1 FROM TBLACL WHERE TBLACL.F_RECID = ") + table
                                            + u'.' + entry.RecIDField
                                            + QStringLiteral(" AND TBLACL.F_UID = ? AND TBLACL.F_ISPRIMARY = 1 )"),
                                        {user}, rows, errors::RecordsNotDeletable);
            !s.ok())
            return s;
    }
    if (table == kActivity) {
        return refuseWhen(table,
                          QStringLiteral("( ( F_ACTASSTYPEIDX = 3 AND IFNULL( F_CREATORID, 0 ) <> ? ) OR ( F_ACTASSTYPEIDX "
                                         "= 2 AND F_ACTORID <> ? ) OR ( F_ACTASSTYPEIDX = 1 AND IFNULL( F_CREATORID, 0 ) "
                                         "<> ? ) )"),
                          {user, user, user}, rows, errors::ActivityNotDeletable);
    }
    return {};
}

} // namespace qv::datahost
