// The recycle bin: abandon, recover and destroy on the audited tables (dictionary
// flag AUDITCTRL). Approved records are not deleted but discarded (F_ABANDONED = 1); a user with
// the recycle-bin module right brings them back or destroys them with everything attached.
//
// A call acts on every row that meets its condition or on none: one offending row refuses the
// whole call. The checks of the rows run inside the method transaction after it has locked the
// chosen rows (coordination::lockRows; on SQLite the transaction holds the database's write lock
// from its start), so a row that another session, of any server on the database, recovers or
// submits between the check and the write cannot be destroyed live or discarded unapproved. The client's
// condition passes the guard like every other condition and is then placed, in parentheses, as
// sent. Discarding is judged on the user's record authorities: the Abandon cell of the row's
// range (the owner is the user, a member of the user's team, or anyone), so that nobody
// discards the records of others that his rights do not reach.
#include "recycleservice.h"

#include "cascadeservice.h"
#include "coordination.h"
#include "conditionfilter.h"
#include "datahosterrors.h"
#include "sessioncontext.h"

#include "authority.h"
#include "logenums.h"
#include "permissionrules.h"
#include "tdbuser.h"
#include "tobservator.h"
#include "ttableinfo.h"

#include <array>
#include <optional>

namespace qv::datahost {
namespace {

using detail::filterOf;

// Whether the user's word lets him discard within a range: a verdict only for a range the
// record type's group accepts. Types or cells that record authorities do not govern leave the
// decision to the table's right.
std::optional<bool> mayDiscard(qint32 type, qint32 range, qint32 sumAuth)
{
    const auto decision = observa::permissionrules::decide(type, range, observa::opAbandon, sumAuth);
    if (!decision.ok())
        return std::nullopt;
    return decision.status == observa::psEnabled || decision.status == observa::psUnknown;
}

// What the user may discard of a record type: his own records, his team's, or all of them.
struct DiscardReach {
    bool self = false;
    bool team = false;
    bool all = false;
};

DiscardReach reachOf(qint32 type, qint32 sumAuth)
{
    // The categories whose rows are ranked by owner, as Self, Team and All.
    static constexpr std::array<std::array<qint32, 3>, 3> kRanked{{
        {observa::arATS_Self, observa::arATS_Team, observa::arATS_All},
        {observa::arATAS_Self, observa::arATAS_Team, observa::arATAS_All},
        {observa::arATSS_Self, observa::arATSS_Team, observa::arATSS_All},
    }};
    for (const auto& ranges : kRanked) {
        const auto self = mayDiscard(type, ranges[0], sumAuth);
        if (!self)
            continue;
        return DiscardReach{*self, mayDiscard(type, ranges[1], sumAuth).value_or(false),
                            mayDiscard(type, ranges[2], sumAuth).value_or(false)};
    }
    // Our company's records and public records are one range: all or nothing.
    for (const qint32 range : {observa::arOC_OurCompany, observa::arPP_Public}) {
        if (const auto whole = mayDiscard(type, range, sumAuth))
            return DiscardReach{*whole, *whole, *whole};
    }
    return DiscardReach{};
}

} // namespace

Result<std::shared_ptr<const observa::TTableInfo>> RecycleService::recycleEntry(const QString& table)
{
    auto found = m_session.tableInfo(table);
    if (!found.ok())
        return found.error();
    if (!found.value()->AUDITCTRL)
        return makeError(errors::NotRecyclableTable);
    return found;
}

Status RecycleService::checkDiscardable(const QString& table, const observa::TTableInfo& entry, const QString& filter)
{
    if (!entry.allows(observa::opAbandon, m_session.memberOfAdmins()))
        return makeError(errors::DiscardNotAllowed);
    const qint32 type = entry.EntityID;
    if (!observa::permissionrules::isGoverned(type))
        return {};
    auto word = m_session.user().RECAUTH(type);
    if (!word.ok())
        return word.error();
    const DiscardReach reach = reachOf(type, word.value().SumAuth);
    if (reach.all)
        return {};

    // The owner of a row: the owner row of its access list, else its creator.
    QString owner;
    if (entry.SHARECTRL && !entry.RecIDField.isEmpty())
        owner = QStringLiteral("( SELECT TBLACL.F_UID FROM TBLACL WHERE TBLACL.F_RECID = ") + table + u'.'
                + entry.RecIDField + QStringLiteral(" AND TBLACL.F_ISPRIMARY = 1 )");
    else if (entry.TRACECREATING)
        owner = table + QStringLiteral(".F_CREATORID");

    QStringList reachable;
    QList<Variant> params;
    if (!owner.isEmpty()) {
        const QString ownerOrNone = QStringLiteral("COALESCE( ") + owner + QStringLiteral(", 0 )");
        if (reach.self) {
            reachable << ownerOrNone + QStringLiteral(" = ?");
            params << Variant::fromLong(m_session.uid());
        }
        // Users without a team have no team mates to act for.
        if (const qint32 team = m_session.user().TEAMID(); reach.team && team != 0) {
            reachable << ownerOrNone + QStringLiteral(" IN ( SELECT TBLUSER.F_UID FROM TBLUSER WHERE TBLUSER.F_TEAMID = ? )");
            params << Variant::fromLong(team);
        }
    }
    QStringList conditions;
    if (!reachable.isEmpty())
        conditions << QStringLiteral("NOT ( ") + reachable.join(QStringLiteral(" OR ")) + QStringLiteral(" )");
    if (!filter.isEmpty())
        conditions << filter;
    auto hit = m_session.exists(QStringLiteral("SELECT 1 FROM ") + table
                                    + (conditions.isEmpty() ? QString()
                                                            : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "))),
                                params);
    if (!hit.ok())
        return hit.error();
    return hit.value() ? Status(makeError(errors::DiscardNotAllowed)) : Status();
}

Status RecycleService::setAbandoned(const QString& table, const observa::TTableInfo& entry, const QString& filter, int value)
{
    if (const Status s = m_session.run(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET F_ABANDONED = ? WHERE ") + filter,
                                       {Variant::fromLong(value)});
        !s.ok())
        return s;
    if (entry.TRACEUPDATING)
        return m_session.stampUpdated(table, filter);
    return {};
}

Status RecycleService::changeChosenRows(const QString& tableName, const QString& condition, qint32 method, bool binOnly,
                                        const std::function<Status(const observa::TTableInfo&)>& admit,
                                        const RowsChange& change)
{
    const QString table = tableName.trimmed().toUpper();
    const QString filter = filterOf(condition);
    auto found = recycleEntry(table);
    if (!found.ok())
        return found.error();
    const observa::TTableInfo& entry = *found.value();
    if (binOnly && !(m_session.user().MODULEAUTH() & observa::authority::kModuleRecycleBin))
        return makeError(errors::NoRecycleBinRight);
    if (admit) {
        if (const Status s = admit(entry); !s.ok())
            return s;
    }
    // The records are chosen once; the checks and the change act on exactly these, locked first.
    return m_session.writeMatchingRows(table, {}, condition, method, {table, filter}, [&](const QString& keys) -> Status {
        if (const Status s = coordination::lockRows(m_session.connection(), table, keys, {},
                                                    entry.RecIDField.isEmpty() ? QStringLiteral("1") : entry.RecIDField);
            !s.ok())
            return s;
        return change(table, entry, keys);
    });
}

Status RecycleService::abandon(const QString& TableName, const QString& Condition)
{
    return changeChosenRows(TableName, Condition, observa::dcAbandon, false, {},
                            [&](const QString& table, const observa::TTableInfo& entry, const QString& keys) -> Status {
                                if (const Status s = checkDiscardable(table, entry, keys); !s.ok())
                                    return s;
                                auto pending = m_session.exists(QStringLiteral("SELECT 1 FROM ") + table
                                                                + QStringLiteral(" WHERE F_AUDITSTIDX <> 2 AND ") + keys);
                                if (!pending.ok())
                                    return pending.error();
                                if (pending.value())
                                    return makeError(errors::NotApprovedNotDiscardable);
                                return setAbandoned(table, entry, keys, 1);
                            });
}

Status RecycleService::recover(const QString& TableName, const QString& Condition)
{
    return changeChosenRows(TableName, Condition, observa::dcRecover, true, {},
                            [&](const QString& table, const observa::TTableInfo& entry, const QString& keys) {
                                return setAbandoned(table, entry, keys, 0);
                            });
}

Status RecycleService::destroy(const QString& TableName, const QString& Condition)
{
    const auto admit = [&](const observa::TTableInfo& entry) -> Status {
        // Managing the bin does not widen the table's rights: rows of a table the user may not
        // delete from are not destroyed either.
        if (!entry.allows(observa::opDelete, m_session.memberOfAdmins()))
            return makeError(errors::DeleteNotAllowed);
        if (entry.RecIDField.isEmpty())
            return makeError(errors::CompositeKey);
        return {};
    };
    return changeChosenRows(TableName, Condition, observa::dcDestroy, true, admit,
                            [&](const QString& table, const observa::TTableInfo& entry, const QString& keys) -> Status {
                                auto live = m_session.exists(QStringLiteral("SELECT 1 FROM ") + table
                                                             + QStringLiteral(" WHERE F_ABANDONED = 0 AND ") + keys);
                                if (!live.ok())
                                    return live.error();
                                if (live.value())
                                    return makeError(errors::NotDiscardedNotDestroyable);
                                return m_cascade.deleteRecords(entry, {keys, {}}, true);
                            });
}

} // namespace qv::datahost
