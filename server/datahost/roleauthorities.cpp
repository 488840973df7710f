// See roleauthorities.h. The bit-or over the roles is done here because the database has no
// bitwise aggregate.
#include "roleauthorities.h"

#include "db/connection.h"

#include <QDateTime>
#include <QStringList>

namespace qv::datahost {
namespace {

// Splits a set list at the commas outside quotes and parentheses.
QStringList splitTopLevel(const QString& text)
{
    QStringList parts;
    QString current;
    int depth = 0;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && c == u'(')
            ++depth;
        else if (!quoted && c == u')')
            --depth;
        if (!quoted && depth == 0 && c == u',') {
            parts << current;
            current.clear();
            continue;
        }
        current += c;
    }
    parts << current;
    return parts;
}

QString squeezed(const QString& text)
{
    QString out;
    for (const QChar c : text)
        if (!c.isSpace())
            out += c.toUpper();
    return out;
}

} // namespace

Result<RoleAuthorities::SetList> RoleAuthorities::splitSetList(const QString& setList, const QSet<QString>& allowed,
                                                               DataHostError error, bool passwordAllowed)
{
    SetList parts;
    QStringList kept;
    for (const QString& part : splitTopLevel(setList)) {
        if (part.trimmed().isEmpty())
            continue;
        const qsizetype eq = part.indexOf(u'=');
        if (eq < 0)
            return makeError(error);
        const QString column = part.left(eq).trimmed().toUpper();
        const QString value = squeezed(part.mid(eq + 1));
        if (passwordAllowed && column == QStringLiteral("F_ULOGINPSWD") && value == QStringLiteral("NULL")) {
            parts.clearPassword = true;
        } else if (column == QStringLiteral("F_MDFCOUNT") && value == QStringLiteral("F_MDFCOUNT-1")) {
            parts.keepCount = true;
        } else if (allowed.contains(column)) {
            kept << part.trimmed();
        } else {
            return makeError(error);
        }
    }
    if (kept.isEmpty() && !parts.clearPassword)
        return makeError(error);
    parts.assignments = kept.join(QStringLiteral(", "));
    return parts;
}

Status RoleAuthorities::recomputeUser(db::Connection& connection, qint32 uid)
{
    auto roles = connection.query(QStringLiteral("SELECT R.F_RMASK, R.F_RMODULEAUTH FROM TBLROLE AS R JOIN TBLUSER AS U "
                                                 "ON (U.F_UROLES & R.F_RMASK) <> 0 WHERE U.F_UID = ?1"),
                                  {Variant::fromLong(uid)});
    if (!roles.ok())
        return roles.error();
    qint32 modules = 0;
    QList<qint32> masks;
    for (int i = 0; i < roles.value().recordCount(); ++i) {
        masks << roles.value().value(i, 0).toLong().valueOr(0);
        modules |= roles.value().value(i, 1).toLong().valueOr(0);
    }
    auto done = connection.execute(QStringLiteral("UPDATE TBLUSER SET F_RMODULEAUTH = ?1 WHERE F_UID = ?2"),
                                   {Variant::fromLong(modules), Variant::fromLong(uid)});
    if (!done.ok())
        return done.error();
    auto types = connection.query(QStringLiteral("SELECT F_RECTYPEIDX FROM TBLRECAUTH_U WHERE F_UID = ?1"),
                                  {Variant::fromLong(uid)});
    if (!types.ok())
        return types.error();
    for (int t = 0; t < types.value().recordCount(); ++t) {
        const qint32 type = types.value().value(t, 0).toLong().valueOr(0);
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

Status RoleAuthorities::recomputeMembers(db::Connection& connection, qint32 roleMask)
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

Status RoleAuthorities::stamp(db::Connection& connection, bool role, qint32 key, qint32 adminId, bool keepCount)
{
    const QString count = keepCount ? QString() : QStringLiteral(", F_MDFCOUNT = F_MDFCOUNT + 1");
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

Result<bool> RoleAuthorities::roleExists(db::Connection& connection, qint32 roleMask)
{
    if (roleMask <= 0 || (roleMask & (roleMask - 1)) != 0)
        return false;
    auto found = connection.queryValue(QStringLiteral("SELECT COUNT(*) FROM TBLROLE WHERE F_RMASK = ?1"),
                                       {Variant::fromLong(roleMask)});
    if (!found.ok())
        return found.error();
    return found.value().toLong().valueOr(0) > 0;
}

} // namespace qv::datahost
