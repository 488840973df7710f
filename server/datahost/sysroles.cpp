// See sysroles.h. Values are bound; the set list of Update names only the role's name and
// description and passes the session guard before it runs on that one row.
#include "sysroles.h"

#include "adminrights.h"

#include "clientguard.h"
#include "roleauthorities.h"

#include "authority.h"
#include "db/database.h"
#include "db/dialectstatements.h"
#include "tobservator.h"

#include <QDateTime>

namespace qv::datahost {
namespace {

using namespace observa::authority;

// Drops the row count, so a statement that touched no row still counts as success. Callers that
// need a row to be hit must check the count themselves, as SetRecordAuthorities does.
Status ran(const Result<qint64>& done)
{
    return done.ok() ? Status() : Status(done.error());
}

// The text of a literal sent as 'text' with inner quotes doubled; none when it is not one.
std::optional<QString> literalText(const QString& literal)
{
    const QString t = literal.trimmed();
    // The length test keeps out a lone quote, which both starts and ends with one. Two quotes with
    // nothing between pass and give an empty text, not none.
    if (t.size() < 2 || !t.startsWith(u'\'') || !t.endsWith(u'\''))
        return std::nullopt;
    const QString inner = t.mid(1, t.size() - 2);
    QString out;
    for (qsizetype i = 0; i < inner.size(); ++i) {
        // A quote inside must be followed by a second one, and the pair yields one: 'O''Neil'
        // gives O'Neil, while 'a'b' gives none, as its inner quote stands alone.
        if (inner.at(i) == u'\'') {
            if (i + 1 >= inner.size() || inner.at(i + 1) != u'\'')
                return std::nullopt;
            ++i;
        }
        out += inner.at(i);
    }
    return out;
}

} // namespace

SysRoles::SysRoles(AdminContext context)
    : m_frame(std::move(context))
{
}

// An unknown role is an error here because the updates that follow would match no row and still
// report success.
Status SysRoles::requireRole(db::Database& c, qint32 roleMask)
{
    auto exists = RoleAuthorities::roleExists(c, roleMask);
    if (!exists.ok())
        return exists.error();
    return exists.value() ? Status() : Status(makeError(errors::InvalidRoleMask));
}

// A user belongs to the role when its bit is set in F_UROLES, so the answer depends on when it is
// read: once Delete has cleared the bit, this finds nobody.
Result<QList<qint32>> SysRoles::members(db::Database& c, qint32 roleMask)
{
    auto rows = c.query(QStringLiteral("SELECT F_UID FROM TBLUSER WHERE (F_UROLES & ?1) <> 0"), {Variant::fromLong(roleMask)});
    if (!rows.ok())
        return rows.error();
    QList<qint32> ids;
    for (int i = 0; i < rows.value().recordCount(); ++i)
        ids << rows.value().value(i, 0).toLong().valueOr(0);
    return ids;
}

// Brings the session state up to date user by user. The first failure switches to a reload of the
// whole list, which also covers the ids not yet reached, so the loop ends there.
Status SysRoles::refreshMembers(const QList<qint32>& ids)
{
    auto& observator = *m_frame.context().observator;
    for (const qint32 uid : ids) {
        if (!observator.UserListModify(uid).ok())
            return observator.ReloadUserListFromDB();
    }
    return {};
}

qint32 SysRoles::Add(qint32& RoleMask, const QString& RoleName)
{
    // Kept outside the lambda because the write hands back only a result code.
    qint32 made = 0;
    const qint32 result = m_frame.write([&](db::Database& c) -> Status {
        if (const Status s = adminrights::manageAuthorities(m_frame.adminModules()); !s.ok())
            return s;
        // The name is bound later, so the quotes must come off here or they would be stored as
        // part of it. Trimming serves only the test for a blank name; outer spaces are stored as
        // sent.
        const auto name = literalText(RoleName);
        if (!name || name->trimmed().isEmpty())
            return makeError(errors::IllegalRoleSetList);
        auto used = c.query(QStringLiteral("SELECT F_RMASK FROM TBLROLE"));
        if (!used.ok())
            return used.error();
        // Masks 1, 2 and 8 give taken = 11; bits 0 and 1 are found set, bit 2 is free, and the new
        // role gets mask 4. The mask of a deleted role is free again.
        qint32 taken = 0;
        for (int i = 0; i < used.value().recordCount(); ++i)
            taken |= used.value().value(i, 0).toLong().valueOr(0);
        for (int bit = 0; bit < kMaxRoles; ++bit) {
            if ((taken & (1 << bit)) == 0) {
                made = 1 << bit;
                break;
            }
        }
        // Any free bit gives a nonzero mask, so 0 can only mean that none was left.
        if (made == 0)
            return makeError(errors::TooManyRoles);
        return ran(c.execute(QStringLiteral("INSERT INTO TBLROLE (F_RMASK, F_RNAME, F_CREATORID, F_CREATTIME) "
                                            "VALUES (?1, ?2, ?3, ?4)"),
                             {Variant::fromLong(made), Variant::fromString(*name), Variant::fromLong(m_frame.adminId()),
                              Variant::fromString(QDateTime::currentDateTime().toString(
                                  QStringLiteral("yyyy-MM-dd HH:mm:ss")))}));
    });
    // The caller's mask is written only after the write has succeeded; on failure it keeps its old
    // value.
    if (result == 0)
        RoleMask = made;
    return result;
}

qint32 SysRoles::Update(qint32 RoleMask, const QString& SetList)
{
    return m_frame.write([&](db::Database& c) -> Status {
        if (const Status s = adminrights::manageAuthorities(m_frame.adminModules()); !s.ok())
            return s;
        if (const Status s = requireRole(c, RoleMask); !s.ok())
            return s;
        // The module word is left out on purpose of this set: it changes through
        // SetModuleAuthorities, which asks its own rule and recomputes the members.
        static const QSet<QString> allowed{QStringLiteral("F_RNAME"), QStringLiteral("F_RDESCRIPT")};
        ClientGuard guard(c);
        auto parts = RoleAuthorities::splitSetList(guard, QStringLiteral("TBLROLE"), SetList, allowed,
                                                   errors::IllegalRoleSetList, false);
        if (!parts.ok())
            return parts.error();
        auto done = c.executeClient(QStringLiteral("UPDATE TBLROLE SET ") + parts.value().assignments
                                        + QStringLiteral(" WHERE F_RMASK = ?1"),
                                    ClientGuard::writePolicy(), {QStringLiteral("TBLROLE"), db::WriteTarget::Action::Update},
                                    {Variant::fromLong(RoleMask)});
        if (!done.ok())
            return done.error();
        // The stamp's status is the answer of the whole write, so an update that could not be
        // stamped is reported as failed.
        return RoleAuthorities::stamp(c, true, RoleMask, m_frame.adminId(), parts.value().keepCount);
    });
}

qint32 SysRoles::Delete(qint32 RoleMask)
{
    QList<qint32> affected;
    const qint32 result = m_frame.write([&](db::Database& c) -> Status {
        if (const Status s = adminrights::manageAuthorities(m_frame.adminModules()); !s.ok())
            return s;
        if (const Status s = requireRole(c, RoleMask); !s.ok())
            return s;
        auto module = c.queryValue(QStringLiteral("SELECT F_RMODULEAUTH FROM TBLROLE WHERE F_RMASK = ?1"),
                                   {Variant::fromLong(RoleMask)});
        if (!module.ok())
            return module.error();
        // Must be read before the bits are cleared below; afterwards nothing tells who held the
        // role.
        auto ids = members(c, RoleMask);
        if (!ids.ok())
            return ids.error();
        affected = ids.value();
        // Removing a role takes its module word from each member, so the membership rule is asked
        // for that word. A role without members takes nothing from anyone and skips it.
        if (!affected.isEmpty()) {
            if (const Status s = adminrights::changeGuardedMembership(m_frame.adminModules(),
                                                                      module.value().toLong().valueOr(0));
                !s.ok())
                return s;
        }
        // Clears just this role's bit: roles 13 with mask 4 become 9, so the user keeps 8 and 1.
        if (const Status s = ran(c.execute(QStringLiteral("UPDATE TBLUSER SET F_UROLES = F_UROLES & ~?1 WHERE "
                                                          "(F_UROLES & ?1) <> 0"),
                                           {Variant::fromLong(RoleMask)}));
            !s.ok())
            return s;
        if (const Status s = ran(c.execute(QStringLiteral("DELETE FROM TBLROLE WHERE F_RMASK = ?1"),
                                           {Variant::fromLong(RoleMask)}));
            !s.ok())
            return s;
        // Runs after the bit and the role are gone, so the words are worked out from the roles
        // that remain. It goes by the saved ids, since a search by mask would find no one.
        for (const qint32 uid : affected) {
            if (const Status s = RoleAuthorities::recomputeUser(c, uid); !s.ok())
                return s;
        }
        return {};
    });
    // Only a successful write reaches the session state. The refresh result is dropped because the
    // role is already deleted and the answer must say so.
    if (result == 0)
        (void)refreshMembers(affected);
    return result;
}

qint32 SysRoles::GetModuleAuthorities(qint32 RoleMask, qint32& Value)
{
    return m_frame.read([&](db::Database& c) -> Status {
        // Tells an unknown role, which is an error, from a role whose word is NULL, which reads as
        // 0.
        if (const Status s = requireRole(c, RoleMask); !s.ok())
            return s;
        auto word = c.queryValue(QStringLiteral("SELECT F_RMODULEAUTH FROM TBLROLE WHERE F_RMASK = ?1"),
                                 {Variant::fromLong(RoleMask)});
        if (!word.ok())
            return word.error();
        Value = word.value().toLong().valueOr(0);
        return {};
    });
}

// The shared course of both Set methods: check, change, recompute, stamp, then refresh once the
// write has succeeded. A failing step ends the write at once, and the steps after it do not run.
qint32 SysRoles::changeAuthorities(qint32 roleMask, bool recordWord, const std::function<Status(db::Database&)>& change)
{
    QList<qint32> affected;
    const qint32 result = m_frame.write([&](db::Database& c) -> Status {
        // A module word's rule looks at the change itself (in change).
        if (recordWord)
            if (const Status s = adminrights::manageAuthorities(m_frame.adminModules()); !s.ok())
                return s;
        if (const Status s = requireRole(c, roleMask); !s.ok())
            return s;
        // Comes before the recompute, which has to see the new word.
        if (const Status s = change(c); !s.ok())
            return s;
        // Unlike in Delete, reading the members after the change is fine, as neither caller's
        // change touches F_UROLES.
        auto ids = members(c, roleMask);
        if (!ids.ok())
            return ids.error();
        affected = ids.value();
        if (const Status s = RoleAuthorities::recomputeMembers(c, roleMask); !s.ok())
            return s;
        return RoleAuthorities::stamp(c, true, roleMask, m_frame.adminId());
    });
    if (result == 0)
        (void)refreshMembers(affected);
    return result;
}

qint32 SysRoles::SetModuleAuthorities(qint32 RoleMask, qint32 NewModuleAuthorities)
{
    return changeAuthorities(RoleMask, false, [&](db::Database& c) -> Status {
        // The rule compares the old word with the new one, so the old one is read in the same
        // write. Going from 0x2000000 to 0x42000000, for example, adds the system authority and
        // needs that authority.
        auto old = c.queryValue(QStringLiteral("SELECT F_RMODULEAUTH FROM TBLROLE WHERE F_RMASK = ?1"),
                                {Variant::fromLong(RoleMask)});
        if (!old.ok())
            return old.error();
        if (const Status s = adminrights::changeModuleWord(m_frame.adminModules(), old.value().toLong().valueOr(0),
                                                           NewModuleAuthorities, errors::GuardedRoleAuthority);
            !s.ok())
            return s;
        return ran(c.execute(QStringLiteral("UPDATE TBLROLE SET F_RMODULEAUTH = ?1 WHERE F_RMASK = ?2"),
                             {Variant::fromLong(NewModuleAuthorities), Variant::fromLong(RoleMask)}));
    });
}

qint32 SysRoles::GetRecordAuthorities(qint32 RoleMask, qint32 ERType, qint32& Value)
{
    return m_frame.read([&](db::Database& c) -> Status {
        if (const Status s = requireRole(c, RoleMask); !s.ok())
            return s;
        // Read as rows, not as a single value, so that a missing row for the record type gives an
        // error while a NULL word gives 0.
        auto word = c.query(QStringLiteral("SELECT F_RRECAUTH FROM TBLRECAUTH_R WHERE F_RMASK = ?1 AND F_RECTYPEIDX = ?2"),
                            {Variant::fromLong(RoleMask), Variant::fromLong(ERType)});
        if (!word.ok())
            return word.error();
        if (word.value().recordCount() == 0)
            return ErrorInfo::make(err::ItemNotFound, QStringLiteral("Unknown record type %1.").arg(ERType));
        Value = word.value().value(0, 0).toLong().valueOr(0);
        return {};
    });
}

qint32 SysRoles::SetRecordAuthorities(qint32 RoleMask, qint32 ERType, qint32 NewRecordAuthorities)
{
    return changeAuthorities(RoleMask, true, [&](db::Database& c) -> Status {
        auto done = c.execute(QStringLiteral("UPDATE TBLRECAUTH_R SET F_RRECAUTH = ?1 WHERE F_RMASK = ?2 AND "
                                             "F_RECTYPEIDX = ?3"),
                              {Variant::fromLong(NewRecordAuthorities), Variant::fromLong(RoleMask),
                               Variant::fromLong(ERType)});
        if (!done.ok())
            return done.error();
        // Here the count matters: requireRole has proved the role but not the record type. No row
        // is inserted for an unknown type, and the error stops the recompute and the stamp.
        if (done.value() == 0)
            return ErrorInfo::make(err::ItemNotFound, QStringLiteral("Unknown record type %1.").arg(ERType));
        return {};
    });
}

} // namespace qv::datahost
