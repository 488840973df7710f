// See roleauthorities.h. The bit-or over the roles is done here because the database has no
// bitwise aggregate.
#include "roleauthorities.h"

#include "clientguard.h"

#include "db/database.h"

#include <QDateTime>
#include <QStringList>

namespace qv::datahost {
namespace {

// "F_MDFCOUNT - 1" as a tree: the one change of the count an administration screen may send.
bool isCountKept(const sql::Expr& value)
{
    // The match is on structure, not text: an unqualified column on the left and a literal written
    // exactly as 1 on the right. "f_mdfcount - 1" passes, while "F_MDFCOUNT - 2", "1 - F_MDFCOUNT"
    // and a column with a table prefix do not.
    return value.kind == sql::Expr::Kind::Binary && value.op == u"-" && value.args.size() == 2
           && value.args[0]->kind == sql::Expr::Kind::Column && value.args[0]->parts.size() == 1
           && value.args[0]->columnName().compare(QStringLiteral("F_MDFCOUNT"), Qt::CaseInsensitive) == 0
           && value.args[1]->kind == sql::Expr::Kind::Number && value.args[1]->text == u"1";
}

} // namespace

// Sorts each assignment into one of three places: the password flag, the count flag, or the kept
// items that become SQL text. With F_A allowed, "F_A = 5, F_MDFCOUNT = F_MDFCOUNT - 1" yields an
// assignment for F_A alone and keepCount set. The first item that fits nowhere refuses the whole
// list, so no partial result reaches the caller.
Result<RoleAuthorities::SetList> RoleAuthorities::splitSetList(const ClientGuard& guard, const QString& table,
                                                               const QString& setList, const QSet<QString>& allowed,
                                                               DataHostError error, bool passwordAllowed)
{
    // The list is parsed as a whole and judged item by item on the tree, so no quote, bracket or
    // alias in a value can move where one assignment ends and the next begins.
    auto items = guard.parseSetList(setList);
    if (!items.ok())
        return items.error();
    SetList parts;
    std::vector<sql::SetItem> all = std::move(items).value();
    std::vector<sql::SetItem> kept;
    for (sql::SetItem& item : all) {
        // A name with a prefix, such as T.F_A, has two parts and is refused before its column is
        // looked at.
        if (item.columnParts.size() != 1)
            return makeError(error);
        // The lookup below is case-sensitive, so the names in allowed must be upper case.
        const QString column = item.column().toUpper();
        // A second password item no longer matches here because the flag is already set. It falls
        // through to the allowed test and is refused unless the column is listed there; a repeated
        // count item is treated the same way.
        if (passwordAllowed && column == QStringLiteral("F_ULOGINPSWD") && item.value->kind == sql::Expr::Kind::Null
            && !parts.clearPassword) {
            parts.clearPassword = true;
        } else if (column == QStringLiteral("F_MDFCOUNT") && isCountKept(*item.value) && !parts.keepCount) {
            parts.keepCount = true;
        } else if (allowed.contains(column)) {
            kept.push_back(std::move(item));
        } else {
            return makeError(error);
        }
    }
    // The count item alone is not enough: a list that neither sets an allowed column nor clears
    // the password is refused.
    if (kept.empty() && !parts.clearPassword)
        return makeError(error);
    // Only the password is to be cleared, so assignments stays empty and the caller has no client
    // statement to run.
    if (kept.empty())
        return parts;
    // The guard sees just the kept items; the two flagged ones were taken out and never become
    // part of the rendered text.
    if (const Status s = guard.checkSetItems(kept, table); !s.ok())
        return s.error();
    auto text = guard.renderSetItems(kept, table);
    if (!text.ok())
        return text.error();
    parts.assignments = text.value();
    return parts;
}

// Rebuilds the inherited words from nothing rather than adjusting them, so a right that no
// remaining role grants disappears. Several statements run in turn and a failure returns at once,
// which leaves the earlier updates for the caller's transaction to undo.
Status RoleAuthorities::recomputeUser(db::Database& connection, qint32 uid)
{
    // A role joins when its bit is set in F_UROLES: the value 5 picks the roles with masks 1 and
    // 4. A user without roles gives no rows, and his module word is then written as 0.
    auto roles = connection.query(QStringLiteral("SELECT R.F_RMASK, R.F_RMODULEAUTH FROM TBLROLE AS R JOIN TBLUSER AS U "
                                                 "ON (U.F_UROLES & R.F_RMASK) <> 0 WHERE U.F_UID = ?1"),
                                  {Variant::fromLong(uid)});
    if (!roles.ok())
        return roles.error();
    qint32 modules = 0;
    QList<qint32> masks;
    for (int i = 0; i < roles.value().recordCount(); ++i) {
        masks << roles.value().value(i, 0).toLong().valueOr(0);
        // Rights add up across roles: module words 3 and 6 combine to 7.
        modules |= roles.value().value(i, 1).toLong().valueOr(0);
    }
    auto done = connection.execute(QStringLiteral("UPDATE TBLUSER SET F_RMODULEAUTH = ?1 WHERE F_UID = ?2"),
                                   {Variant::fromLong(modules), Variant::fromLong(uid)});
    if (!done.ok())
        return done.error();
    // Only record types that already have a row for this user are refreshed; no row is added here
    // for a type that merely his roles know.
    auto types = connection.query(QStringLiteral("SELECT F_RECTYPEIDX FROM TBLRECAUTH_U WHERE F_UID = ?1"),
                                  {Variant::fromLong(uid)});
    if (!types.ok())
        return types.error();
    for (int t = 0; t < types.value().recordCount(); ++t) {
        const qint32 type = types.value().value(t, 0).toLong().valueOr(0);
        // Starts at 0 for each type, so bits gathered for one type cannot leak into the next.
        qint32 word = 0;
        for (const qint32 mask : masks) {
            auto one = connection.queryValue(
                QStringLiteral("SELECT F_RRECAUTH FROM TBLRECAUTH_R WHERE F_RMASK = ?1 AND F_RECTYPEIDX = ?2"),
                {Variant::fromLong(mask), Variant::fromLong(type)});
            if (!one.ok())
                return one.error();
            word |= one.value().toLong().valueOr(0);
        }
        auto set = connection.execute(
            QStringLiteral("UPDATE TBLRECAUTH_U SET F_RRECAUTH = ?1 WHERE F_UID = ?2 AND F_RECTYPEIDX = ?3"),
            {Variant::fromLong(word), Variant::fromLong(uid), Variant::fromLong(type)});
        if (!set.ok())
            return set.error();
    }
    return {};
}

// Membership is read from F_UROLES as it stands at the call. A user whose bit was cleared
// beforehand is not found here and needs recomputeUser of his own.
Status RoleAuthorities::recomputeMembers(db::Database& connection, qint32 roleMask)
{
    auto members = connection.query(QStringLiteral("SELECT F_UID FROM TBLUSER WHERE (F_UROLES & ?1) <> 0"),
                                    {Variant::fromLong(roleMask)});
    if (!members.ok())
        return members.error();
    for (int i = 0; i < members.value().recordCount(); ++i) {
        if (const Status s = recomputeUser(connection, members.value().value(i, 0).toLong().valueOr(0)); !s.ok())
            return s;
    }
    return {};
}

Status RoleAuthorities::stamp(db::Database& connection, bool role, qint32 key, qint32 adminId, bool keepCount)
{
    // The count grows in the same UPDATE as the stamp, unless keepCount leaves that assignment
    // out.
    const QString count = keepCount ? QString() : QStringLiteral(", F_MDFCOUNT = F_MDFCOUNT + 1");
    // Both variants number their parameters alike, with the key as ?3, so one argument list serves
    // either table.
    const QString sql = role ? QStringLiteral("UPDATE TBLROLE SET F_MRMPSNID = ?1, F_MRMTIME = ?2") + count
                                   + QStringLiteral(" WHERE F_RMASK = ?3")
                             : QStringLiteral("UPDATE TBLUSER SET F_MRMPSNID = ?1, F_MRMTIME = ?2") + count
                                   + QStringLiteral(" WHERE F_UID = ?3");
    auto done = connection.execute(sql, {Variant::fromLong(adminId),
                                         Variant::fromString(QDateTime::currentDateTime().toString(
                                             QStringLiteral("yyyy-MM-dd HH:mm:ss"))),
                                         Variant::fromLong(key)});
    if (!done.ok())
        return done.error();
    return {};
}

Result<bool> RoleAuthorities::roleExists(db::Database& connection, qint32 roleMask)
{
    // A single bit has nothing in common with itself minus one: 8 & 7 is 0, but 6 & 5 is 4. Zero,
    // negative and combined masks answer false without a query.
    if (roleMask <= 0 || (roleMask & (roleMask - 1)) != 0)
        return false;
    auto found = connection.queryValue(QStringLiteral("SELECT COUNT(*) FROM TBLROLE WHERE F_RMASK = ?1"),
                                       {Variant::fromLong(roleMask)});
    if (!found.ok())
        return found.error();
    return found.value().toLong().valueOr(0) > 0;
}

} // namespace qv::datahost
