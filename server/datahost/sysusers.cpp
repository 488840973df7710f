// See sysusers.h. Values are bound; the one piece of client text that reaches a statement is the
// set list of Update, which must name only the descriptive columns and then passes the session
// guard before it runs on that one row.
#include "sysusers.h"

#include "adminrights.h"

#include "calleridentity.h"
#include "loginthrottle.h"

#include "clientguard.h"
#include "passwordhash.h"
#include "roleauthorities.h"

#include "authority.h"
#include "authorityenums.h"
#include "db/database.h"
#include "db/dialectstatements.h"
#include "tdbuser.h"
#include "tobservator.h"
#include "trecordauthority.h"
#include "ttableinfo.h"
#include "tentityrecordinfo.h"

#include <QDateTime>
#include <QHostAddress>

namespace qv::datahost {
namespace {

using namespace observa::authority;

// Carries out the administrator's work on users: adding, renaming, deleting, activating,
// passwords, roles, authorities and handing over records. Changes run as callbacks inside
// m_frame.write, which check the administrator's module rights and the user before touching rows,
// and most then stamp the user through RoleAuthorities. After a successful change to a user, the
// observator's user list is refreshed, because the authority getters and the online checks read
// that list and not the database. Methods returning qint32 give 0 for success, and the refresh
// must wait for that 0, since it follows what the database then holds.
QString undoubled(const QString& text)
{
    QString out = text;
    return out.replace(QStringLiteral("''"), QStringLiteral("'"));
}

// The columns a client's set list may name, handed to splitSetList by Update. Login name, domain,
// roles, active flag and authority words are absent on purpose of the split: they change through
// their own methods, which make further checks. The set is built on the first call and shared
// afterwards.
const QSet<QString>& userColumns()
{
    static const QSet<QString> columns{
        QStringLiteral("F_UNAME"), QStringLiteral("F_UCODE"), QStringLiteral("F_USURNAME"),
        QStringLiteral("F_UGIVENNAME"), QStringLiteral("F_NICKNAME"), QStringLiteral("F_UPREFIX"),
        QStringLiteral("F_BIRTHDAY"), QStringLiteral("F_OFFICETEL"), QStringLiteral("F_OFFICEFAX"),
        QStringLiteral("F_MOBILETEL"), QStringLiteral("F_HOMETEL"), QStringLiteral("F_EMAIL"),
        QStringLiteral("F_ADDRESS"), QStringLiteral("F_SPOUSENAME"), QStringLiteral("F_ANNUAL"),
        QStringLiteral("F_UNO"), QStringLiteral("F_UJOBTITLE"), QStringLiteral("F_UDUTY"),
        QStringLiteral("F_EMPLOYEDTIME"), QStringLiteral("F_TEAMID"), QStringLiteral("F_LEADERID")};
    return columns;
}

// Puts a quote and the id in front of the stock description, so for user 42 the text begins with
// '42 and the stock wording follows directly.
ErrorInfo invalidUser(qint32 uid)
{
    ErrorInfo error = makeError(errors::InvalidUserId);
    error.description = QStringLiteral("'") + QString::number(uid) + error.description;
    return error;
}

// Drops the row count and keeps the error. A statement that matched no row therefore counts as
// success; callers that need a row to exist must look at the count themselves, as updateRecordType
// does.
Status ran(const Result<qint64>& done)
{
    return done.ok() ? Status() : Status(done.error());
}

// Sets one column of the user's row of a record type; a type he has no row of is unknown.
Status updateRecordType(db::Database& c, const QString& column, const Variant& value, qint32 uid, qint32 erType)
{
    // A column name cannot be bound, so it is joined into the text. The callers pass fixed
    // literals here; client text must not reach this parameter.
    auto done = c.execute(QStringLiteral("UPDATE TBLRECAUTH_U SET ") + column
                              + QStringLiteral(" = ?1 WHERE F_UID = ?2 AND F_RECTYPEIDX = ?3"),
                          {value, Variant::fromLong(uid), Variant::fromLong(erType)});
    if (!done.ok())
        return done.error();
    if (done.value() == 0)
        return ErrorInfo::make(err::ItemNotFound, QStringLiteral("Unknown record type %1.").arg(erType));
    return {};
}

} // namespace

SysUsers::SysUsers(AdminContext context)
    : m_frame(std::move(context))
{
}

Result<bool> SysUsers::IsOnline(qint32 UID) const
{
    // The user list may lag behind changes, so it is brought up to date before it is asked.
    if (const Status s = m_frame.followChanges(); !s.ok())
        return s.error();
    auto user = m_frame.context().observator->DBUserRefByID(UID);
    if (!user.ok())
        return user.error();
    return user.value()->IsOnline();
}

// Fails with the invalid-user error when there is no such row, and otherwise fills the flags asked
// for. Both pointers may be null when the caller just needs the existence check.
Status SysUsers::knownUser(db::Database& c, qint32 uid, bool* active, bool* owner)
{
    // Ids of 0 and below are treated as unknown even if a row carries them, so such rows cannot be
    // changed through the methods that call this check.
    auto row = c.query(QStringLiteral("SELECT F_ISACTIVE, F_ISDBO FROM TBLUSER WHERE F_UID = ?1 AND F_UID > 0"),
                       {Variant::fromLong(uid)});
    if (!row.ok())
        return row.error();
    if (row.value().recordCount() == 0)
        return invalidUser(uid);
    if (active)
        *active = row.value().value(0, 0).toBoolean().valueOr(false);
    if (owner)
        *owner = row.value().value(0, 1).toBoolean().valueOr(false);
    return {};
}

// The common course of a change to one user: rule, existence, change, then refresh of the list. A
// null rule means that the callback has to check the administrator's rights itself, as Update and
// SetAdditionalModuleAuthorities do, because their rule depends on what is being changed. The
// flags in UserState are read within the same write as the change.
qint32 SysUsers::changeUser(qint32 uid, Rule rule, const std::function<Status(db::Database&, const UserState&)>& change,
                           bool deleted)
{
    const qint32 result = m_frame.write([&](db::Database& c) -> Status {
        if (rule)
            if (const Status s = rule(m_frame.adminModules()); !s.ok())
                return s;
        UserState state;
        if (const Status s = knownUser(c, uid, &state.active, &state.owner); !s.ok())
            return s;
        return change(c, state);
    });
    // The refresh result is dropped: the change has already succeeded, and a stale list must not
    // turn it into a reported failure.
    if (result == 0)
        (void)refreshUser(uid, false, deleted);
    return result;
}

// Runs the statement and then stamps the user with the administrator's id, both on the same
// connection. A failed statement returns before the stamp, so the user is not marked as changed by
// it.
Status SysUsers::updateStamped(db::Database& c, qint32 uid, const QString& sql, const QList<Variant>& parameters)
{
    if (const Status s = ran(c.execute(sql, parameters)); !s.ok())
        return s;
    return RoleAuthorities::stamp(c, false, uid, m_frame.adminId());
}

// Adding takes precedence over deleting, and with neither flag the user's entry is modified in
// place.
Status SysUsers::refreshUser(qint32 uid, bool added, bool deleted)
{
    auto& observator = *m_frame.context().observator;
    // The database change is committed; a list that fails to follow is reloaded whole.
    const Status s = added ? observator.UserListAdd(uid) : deleted ? observator.UserListDelete(uid)
                                                                   : observator.UserListModify(uid);
    return s.ok() ? s : observator.ReloadUserListFromDB();
}

qint32 SysUsers::Add(qint32& UID, const QString& NTDomain, const QString& LoginName)
{
    // Filled inside the callback and copied to UID after success, so the caller's variable stays
    // as it was when the addition fails.
    qint32 made = 0;
    const qint32 result = m_frame.write([&](db::Database& c) -> Status {
        if (const Status s = adminrights::maintainAccounts(m_frame.adminModules()); !s.ok())
            return s;
        // Callers may send quotes doubled as for SQL text. The values are bound here, so O''Neil
        // must become O'Neil or the doubled quote would be stored and compared. Trimming comes
        // after, so a login of blanks is refused as empty.
        const QString domain = undoubled(NTDomain).trimmed();
        const QString login = undoubled(LoginName).trimmed();
        if (login.isEmpty())
            return makeError(errors::NotASystemUser);
        // The pair of domain and login name must be free; the same login name in another domain is
        // no clash.
        auto taken = c.queryValue(QStringLiteral("SELECT COUNT(*) FROM TBLUSER WHERE F_NTDOMAIN = ?1 AND F_ULOGINNAME = ?2"),
                                  {Variant::fromString(domain), Variant::fromString(login)});
        if (!taken.ok())
            return taken.error();
        if (taken.value().toLong().valueOr(0) > 0)
            return makeError(errors::AccountTaken);
        // A user id is never given twice: rows that still name a deleted user's id would become the
        // new user's. The mark of the highest id ever given moves first; on a database server its
        // row's lock makes two additions at once take one number each.
        auto marked = c.execute(QStringLiteral("UPDATE SYSTBLUSERID SET F_LASTUID = F_LASTUID + 1 WHERE F_KEY = 1"));
        if (!marked.ok())
            return marked.error();
        // Read after the increment, on the same connection: with a mark of 41 the UPDATE makes it
        // 42, and 42 is the new user's id.
        auto next = c.queryValue(QStringLiteral("SELECT F_LASTUID FROM SYSTBLUSERID WHERE F_KEY = 1"));
        if (!next.ok())
            return next.error();
        made = next.value().toLong().valueOr(0);
        // An UPDATE that finds no mark row succeeds with a count of 0, so the count is tested as
        // well as the number. Without this the insert could go ahead with id 0, which knownUser
        // does not accept.
        if (marked.value() != 1 || made <= 0)
            return ErrorInfo::make(err::ItemNotFound,
                                   QStringLiteral("The database keeps no mark of the user ids given."));
        // ?3 is used twice: the login name also serves as the display name until F_UNAME is
        // updated.
        return ran(c.execute(QStringLiteral("INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_CREATORID, "
                                            "F_CREATTIME) VALUES (?1, ?2, ?3, ?3, ?4, ?5)"),
                             {Variant::fromLong(made), Variant::fromString(domain), Variant::fromString(login),
                              Variant::fromLong(m_frame.adminId()),
                              Variant::fromString(QDateTime::currentDateTime().toString(
                                  QStringLiteral("yyyy-MM-dd HH:mm:ss")))}));
    });
    if (result == 0) {
        UID = made;
        (void)refreshUser(made, true);
    }
    return result;
}

qint32 SysUsers::Update(qint32 UID, const QString& SetList)
{
    // No rule is passed because the right needed depends on the set list, which has to be split
    // first.
    return changeUser(UID, nullptr, [&](db::Database& c, const UserState&) -> Status {
        ClientGuard guard(c);
        // The split separates a request to clear the password from the plain assignments; the two
        // are carried out by different statements below.
        auto parts = RoleAuthorities::splitSetList(guard, QStringLiteral("TBLUSER"), SetList, userColumns(),
                                                   errors::IllegalUserSetList, true);
        if (!parts.ok())
            return parts.error();
        // Clearing a password alone is any administrator's; every other change is account maintenance.
        const bool onlyClears = parts.value().clearPassword && parts.value().assignments.isEmpty();
        const qint32 modules = m_frame.adminModules();
        if (const Status s = onlyClears ? adminrights::clearPassword(modules) : adminrights::maintainAccounts(modules); !s.ok())
            return s;
        // A set list that just clears the password leaves no assignments, and an UPDATE with an
        // empty SET part would be a syntax error.
        if (!parts.value().assignments.isEmpty()) {
            // The assignments are the client's own text, so they go through executeClient, which
            // is told the one table and action expected. The WHERE part is added here with the id
            // bound, which keeps the row out of the client's hands.
            auto done = c.executeClient(QStringLiteral("UPDATE TBLUSER SET ") + parts.value().assignments
                                            + QStringLiteral(" WHERE F_UID = ?1"),
                                        ClientGuard::writePolicy(), {QStringLiteral("TBLUSER"), db::WriteTarget::Action::Update},
                                        {Variant::fromLong(UID)});
            if (!done.ok())
                return done.error();
        }
        // A cleared password is no longer asked for.
        if (parts.value().clearPassword) {
            if (const Status s = ran(c.execute(QStringLiteral("UPDATE TBLUSER SET F_ULOGINPSWD = NULL, F_VALIDITYPSWD = 0, "
                                                              "F_PSWDMUSTCHANGE = 0 WHERE F_UID = ?1"),
                                               {Variant::fromLong(UID)}));
                !s.ok())
                return s;
        }
        // One stamp covers both statements, so a set list that does both is recorded as a single
        // change. keepCount comes from the split and is passed on to the stamp.
        return RoleAuthorities::stamp(c, false, UID, m_frame.adminId(), parts.value().keepCount);
    });
}

qint32 SysUsers::SetOneTimePassword(qint32 UID, const QString& Password)
{
    // Hashed before the write transaction: the hash takes its time on purpose.
    if (Password.isEmpty() || Password.toUtf8().size() > PasswordHash::kMaxPasswordBytes)
        return m_frame.write([](db::Database&) -> Status { return makeError(errors::PasswordNotAcceptable); });
    auto hash = PasswordHash::hash(Password);
    if (!hash.ok())
        return m_frame.write([&hash](db::Database&) -> Status { return hash.error(); });
    // F_PSWDMUSTCHANGE is set together with the hash, which is what makes the password a one-time
    // one. The hash is bound and the plain password does not reach the statement.
    return changeUser(UID, adminrights::maintainAccounts, [&](db::Database& c, const UserState&) {
        return updateStamped(c, UID,
                             QStringLiteral("UPDATE TBLUSER SET F_ULOGINPSWD = ?1, F_VALIDITYPSWD = 1, "
                                            "F_PSWDMUSTCHANGE = 1 WHERE F_UID = ?2"),
                             {Variant::fromString(hash.value()), Variant::fromLong(UID)});
    });
}

qint32 SysUsers::Delete(qint32 UID)
{
    const auto remove = [&](db::Database& c, const UserState& user) -> Status {
        // The owner is refused first, so an owner who tries to delete himself gets the owner error
        // and not the one about deleting oneself.
        if (user.owner)
            return makeError(errors::OwnerNotDeletable);
        if (UID == m_frame.adminId())
            return makeError(errors::SelfNotDeletable);
        // The frame checked the administrator before the work: the user list is asked directly.
        const auto target = m_frame.context().observator->DBUserRefByID(UID);
        // A user the list cannot supply counts as not online, and the deletion goes on; knownUser
        // has already found the row in the database.
        if (target.ok() && target.value() && target.value()->IsOnline())
            return makeError(errors::OnlineNotDeletable);
        return ran(c.execute(QStringLiteral("DELETE FROM TBLUSER WHERE F_UID = ?1"), {Variant::fromLong(UID)}));
    };
    // The last argument makes the refresh remove the user from the list instead of modifying him.
    // There is no stamp, as the row that would carry it is gone.
    return changeUser(UID, adminrights::maintainAccounts, remove, true);
}

qint32 SysUsers::Activate(qint32 UID)
{
    // Activating needs the right to manage authorities, not account maintenance as for adding or
    // renaming. An already active user still gives 0, so the list is refreshed even though no row
    // changed.
    return changeUser(UID, adminrights::manageAuthorities, [&](db::Database& c, const UserState& user) -> Status {
        // Nothing to change is no update: the user's change count stays.
        if (user.active)
            return {};
        return updateStamped(c, UID, QStringLiteral("UPDATE TBLUSER SET F_ISACTIVE = 1 WHERE F_UID = ?1"), {Variant::fromLong(UID)});
    });
}

qint32 SysUsers::UnlockLogin(qint32 UID)
{
    // The user's row is not changed here, so this runs as a read and needs neither stamp nor list
    // refresh. The throttle is handed the same connection.
    return m_frame.read([&](db::Database& c) -> Status {
        if (const Status s = adminrights::maintainAccounts(m_frame.adminModules()); !s.ok())
            return s;
        if (const Status s = knownUser(c, UID); !s.ok())
            return s;
        // The throttle is keyed by login name, not by user id, so the id is turned into the name
        // first.
        auto login = c.queryValue(QStringLiteral("SELECT F_ULOGINNAME FROM TBLUSER WHERE F_UID = ?1"),
                                  {Variant::fromLong(UID)});
        if (!login.ok())
            return login.error();
        if (auto unlocked = LoginThrottle::instance().unlock(login.value().displayText(), &c); !unlocked.ok())
            return unlocked.error();
        return {};
    });
}

qint32 SysUsers::UnlockAddress(const QString& Address)
{
    return m_frame.read([&](db::Database& c) -> Status {
        if (const Status s = adminrights::maintainAccounts(m_frame.adminModules()); !s.ok())
            return s;
        // QHostAddress is null when the text does not parse, so host names are refused as well as
        // blank input.
        const QHostAddress address(Address.trimmed());
        if (address.isNull())
            return makeError(errors::NotANetworkAddress);
        // A listener on both protocols sees an IPv4 client as its mapped IPv6 form: lift both.
        QStringList forms{address.toString()};
        bool isV4 = false;
        const quint32 v4 = address.toIPv4Address(&isV4);
        if (isV4)
            forms << QHostAddress(v4).toString() << QHostAddress(v4).toString().prepend(QStringLiteral("::ffff:"));
        // networkPeer turns the text into the form the throttle is asked with. The first failure
        // ends the loop, and the forms after it are not tried.
        for (const QString& form : forms)
            if (auto lifted = LoginThrottle::instance().unlockPeer(CallerIdentity::networkPeer(form), &c); !lifted.ok())
                return lifted.error();
        return {};
    });
}

qint32 SysUsers::Deactivate(qint32 UID)
{
    // Takes the same right as Activate. Owner and self are refused before the active flag is
    // looked at, so those errors come back even where nothing would change.
    return changeUser(UID, adminrights::manageAuthorities, [&](db::Database& c, const UserState& user) -> Status {
        if (user.owner)
            return makeError(errors::OwnerNotDeactivatable);
        if (UID == m_frame.adminId())
            return makeError(errors::SelfNotDeactivatable);
        if (!user.active)
            return {};
        return updateStamped(c, UID, QStringLiteral("UPDATE TBLUSER SET F_ISACTIVE = 0 WHERE F_UID = ?1"), {Variant::fromLong(UID)});
    });
}

qint32 SysUsers::Rename(qint32 UID, const QString& NTDomain, const QString& LoginName)
{
    return changeUser(UID, adminrights::maintainAccounts, [&](db::Database& c, const UserState& user) -> Status {
        // Both tests use the flags changeUser read from the row, and the owner test goes first: an
        // inactive owner gets the owner error.
        if (user.owner)
            return makeError(errors::OwnerNotRenamable);
        if (!user.active)
            return makeError(errors::InactiveNotRenamable);
        const QString domain = NTDomain.trimmed();
        const QString login = LoginName.trimmed();
        if (login.isEmpty())
            return makeError(errors::NotASystemUser);
        // An account binds one user only.
        auto taken = c.queryValue(QStringLiteral("SELECT COUNT(*) FROM TBLUSER WHERE F_NTDOMAIN = ?1 AND "
                                                 "F_ULOGINNAME = ?2 AND F_UID <> ?3"),
                                  {Variant::fromString(domain), Variant::fromString(login), Variant::fromLong(UID)});
        if (!taken.ok())
            return taken.error();
        if (taken.value().toLong().valueOr(0) > 0)
            return makeError(errors::AccountTaken);
        return updateStamped(c, UID, QStringLiteral("UPDATE TBLUSER SET F_NTDOMAIN = ?1, F_ULOGINNAME = ?2 WHERE F_UID = ?3"),
                             {Variant::fromString(domain), Variant::fromString(login), Variant::fromLong(UID)});
    });
}

// Shared by the methods that set, add or remove roles. newMaskExpression is SQL for the new
// F_UROLES in which ?2 stands for roleBits; it is joined into the statement, so it must be a
// literal from this class. The new mask is written first and judged afterwards by comparing the
// old and new values, so a refusal relies on the frame's write not keeping the work of a failed
// callback.
Status SysUsers::changeRoles(db::Database& c, qint32 uid, const QString& newMaskExpression, qint32 roleBits)
{
    if (const Status s = adminrights::manageAuthorities(m_frame.adminModules()); !s.ok())
        return s;
    if (const Status s = knownUser(c, uid); !s.ok())
        return s;
    auto old = c.queryValue(QStringLiteral("SELECT F_UROLES FROM TBLUSER WHERE F_UID = ?1"), {Variant::fromLong(uid)});
    if (!old.ok())
        return old.error();
    const qint32 before = old.value().toLong().valueOr(0);
    if (const Status s = ran(c.execute(QStringLiteral("UPDATE TBLUSER SET F_UROLES = ") + newMaskExpression
                                           + QStringLiteral(" WHERE F_UID = ?1"),
                                       {Variant::fromLong(uid), Variant::fromLong(roleBits)}));
        !s.ok())
        return s;
    // Read back instead of computed here, since the database has evaluated the expression.
    auto now = c.queryValue(QStringLiteral("SELECT F_UROLES FROM TBLUSER WHERE F_UID = ?1"), {Variant::fromLong(uid)});
    if (!now.ok())
        return now.error();
    // The exclusive or leaves the bits that differ, whether gained or lost: from 5 to 6, bits 1
    // and 2 differ and changed is 3. Roles held before and after need no further right.
    const qint32 changed = before ^ now.value().toLong().valueOr(0);
    if (changed != 0) {
        // Every changed bit must be a role; guarded roles change only by a system-authority holder.
        auto roles = c.query(QStringLiteral("SELECT F_RMASK, F_RMODULEAUTH FROM TBLROLE WHERE (F_RMASK & ?1) <> 0"),
                             {Variant::fromLong(changed)});
        if (!roles.ok())
            return roles.error();
        // Collects the masks of the roles found, to be compared with the changed bits after the
        // loop.
        qint32 known = 0;
        for (int i = 0; i < roles.value().recordCount(); ++i) {
            known |= roles.value().value(i, 0).toLong().valueOr(0);
            // Asked once for each role touched, with that role's own module authorities, so one
            // guarded role among several is enough to refuse the whole change.
            if (const Status s = adminrights::changeGuardedMembership(m_frame.adminModules(),
                                                                      roles.value().value(i, 1).toLong().valueOr(0));
                !s.ok())
                return s;
        }
        // With changed at 3 and a role found for bit 1 alone, known is 1 and the mask is refused:
        // bit 2 belongs to no role.
        if (known != changed)
            return makeError(errors::InvalidRoleMask);
    }
    // Has to follow the UPDATE, so that the user's authorities are worked out from the new roles.
    // It also runs when no bit changed, as does the stamp.
    if (const Status s = RoleAuthorities::recomputeUser(c, uid); !s.ok())
        return s;
    return RoleAuthorities::stamp(c, false, uid, m_frame.adminId());
}

qint32 SysUsers::SetRolesMask(qint32 UID, qint32 NewRolesMask)
{
    // The expression is just the bound value, so the whole mask is replaced. changeRoles checks
    // the right and the user itself, which is why this does not go through changeUser.
    const qint32 result = m_frame.write(
        [&](db::Database& c) { return changeRoles(c, UID, QStringLiteral("?2"), NewRolesMask); });
    if (result == 0)
        (void)refreshUser(UID);
    return result;
}

qint32 SysUsers::changeOneRole(qint32 uid, qint32 roleMask, const QString& newMaskExpression)
{
    const qint32 result = m_frame.write([&](db::Database& c) -> Status {
        // The role is checked before the change because the comparison in changeRoles sees changed
        // bits only: removing an unknown role from a user without that bit would change nothing
        // and pass unnoticed.
        auto exists = RoleAuthorities::roleExists(c, roleMask);
        if (!exists.ok())
            return exists.error();
        if (!exists.value())
            return makeError(errors::InvalidRoleMask);
        return changeRoles(c, uid, newMaskExpression, roleMask);
    });
    if (result == 0)
        (void)refreshUser(uid);
    return result;
}

qint32 SysUsers::AddToRole(qint32 UID, qint32 RoleMask)
{
    // With roles 5, adding 2 gives 7. Adding a role the user already has leaves the mask alone,
    // and the call still succeeds.
    return changeOneRole(UID, RoleMask, QStringLiteral("F_UROLES | ?2"));
}

qint32 SysUsers::RemoveFromRole(qint32 UID, qint32 RoleMask)
{
    // With roles 7, removing 2 gives 5: the complement keeps the other bits.
    return changeOneRole(UID, RoleMask, QStringLiteral("F_UROLES & ~?2"));
}

// The shared path of the getters for one authority word, which differ just in the member they
// pick. It reads the observator's list inside m_frame.plain and issues no query of its own. A
// lookup error and an empty reference both become the invalid-user error, and value is left
// untouched then.
qint32 SysUsers::readWord(qint32 uid, const std::function<qint32(const observa::TDBUser&)>& word, qint32& value)
{
    return m_frame.plain([&]() -> Status {
        auto user = m_frame.context().observator->DBUserRefByID(uid);
        if (!user.ok() || !user.value())
            return invalidUser(uid);
        value = word(*user.value());
        return {};
    });
}

qint32 SysUsers::GetRolesMask(qint32 UID, qint32& RolesMask)
{
    return readWord(UID, [](const observa::TDBUser& u) { return u.UROLES(); }, RolesMask);
}

qint32 SysUsers::GetHeritageModuleAuthorities(qint32 UID, qint32& Value)
{
    return readWord(UID, [](const observa::TDBUser& u) { return u.RMODULEAUTH(); }, Value);
}

qint32 SysUsers::GetAdditionalModuleAuthorities(qint32 UID, qint32& Value)
{
    return readWord(UID, [](const observa::TDBUser& u) { return u.AMODULEAUTH(); }, Value);
}

qint32 SysUsers::GetModuleAuthorities(qint32 UID, qint32& Value)
{
    return readWord(UID, [](const observa::TDBUser& u) { return u.MODULEAUTH(); }, Value);
}

// The same path for the authorities over one record type. part chooses the word: 0 for those from
// roles, 1 for the additional ones, and other values for the sum.
qint32 SysUsers::readRecord(qint32 uid, qint32 erType, int part, qint32& value)
{
    return m_frame.plain([&]() -> Status {
        auto user = m_frame.context().observator->DBUserRefByID(uid);
        if (!user.ok() || !user.value())
            return invalidUser(uid);
        // An error about the record type is passed on as it is, apart from the invalid-user error
        // above.
        auto word = user.value()->RECAUTH(erType);
        if (!word.ok())
            return word.error();
        value = part == 0 ? word.value().RoleAuth : part == 1 ? word.value().AddAuth : word.value().SumAuth;
        return {};
    });
}

qint32 SysUsers::GetHeritageRecordAuthorities(qint32 UID, qint32 ERType, qint32& Value)
{
    return readRecord(UID, ERType, 0, Value);
}

qint32 SysUsers::GetAdditionalRecordAuthorities(qint32 UID, qint32 ERType, qint32& Value)
{
    return readRecord(UID, ERType, 1, Value);
}

qint32 SysUsers::GetRecordAuthorities(qint32 UID, qint32 ERType, qint32& Value)
{
    return readRecord(UID, ERType, 2, Value);
}

qint32 SysUsers::SetAdditionalModuleAuthorities(qint32 UID, qint32 NewAdditionalModuleAuthorities)
{
    // The rule looks at what changes, so the user is read before it is asked.
    return changeUser(UID, nullptr, [&](db::Database& c, const UserState&) -> Status {
        auto old = c.queryValue(QStringLiteral("SELECT F_AMODULEAUTH FROM TBLUSER WHERE F_UID = ?1"),
                                {Variant::fromLong(UID)});
        if (!old.ok())
            return old.error();
        // The rule gets the old and the new word, so it can judge the difference: going from 4 to
        // 6 concerns bit 2, not bit 4 that was there before. The old word comes from the database
        // within this write, not from the user list.
        if (const Status s = adminrights::changeModuleWord(m_frame.adminModules(), old.value().toLong().valueOr(0),
                                                           NewAdditionalModuleAuthorities, errors::GuardedUserAuthority);
            !s.ok())
            return s;
        return updateStamped(c, UID, QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = ?1 WHERE F_UID = ?2"),
                             {Variant::fromLong(NewAdditionalModuleAuthorities), Variant::fromLong(UID)});
    });
}

qint32 SysUsers::SetAdditionalRecordAuthorities(qint32 UID, qint32 ERType, qint32 NewAdditionalRecordAuthorities)
{
    return changeUser(UID, adminrights::manageAuthorities, [&](db::Database& c, const UserState&) -> Status {
        // The row for this user and record type must exist already; it is not created here, and
        // without it the stamp is not reached.
        if (const Status s = updateRecordType(c, QStringLiteral("F_ARECAUTH"), Variant::fromLong(NewAdditionalRecordAuthorities),
                                              UID, ERType);
            !s.ok())
            return s;
        return RoleAuthorities::stamp(c, false, UID, m_frame.adminId());
    });
}

qint32 SysUsers::SetAuditRule(qint32 UID, qint32 ERType, const QString& NewAuditRoleID)
{
    return changeUser(UID, adminrights::manageAuditRules, [&](db::Database& c, const UserState&) {
        // A blank id removes the rule: null is stored, not an empty string.
        const QString rule = NewAuditRoleID.trimmed();
        return updateRecordType(c, QStringLiteral("F_AUDITRULEID"), rule.isEmpty() ? Variant::null() : Variant::fromString(rule),
                                UID, ERType);
    });
}

// Moves the records of one type from one user to another. Types with shared control change owner
// in TBLACL, while activities and expense reports change the person columns in their own tables.
// Other types end in success with nothing moved. In the statements ?1 is the giver and ?2 the
// receiver.
qint32 SysUsers::HandOver(qint32 ERType, qint32 FromUser, qint32 ToUser)
{
    return m_frame.write([&](db::Database& c) -> Status {
        if (const Status s = adminrights::handOver(m_frame.adminModules()); !s.ok())
            return s;
        if (const Status s = knownUser(c, FromUser); !s.ok())
            return s;
        bool active = false;
        if (const Status s = knownUser(c, ToUser, &active); !s.ok())
            return s;
        auto& observator = *m_frame.context().observator;
        auto type = observator.EntityRecordInfo(ERType);
        if (!type.ok())
            return type.error();
        auto table = observator.TableInfo(type.value()->MasterTable);
        // Types whose table is not in this database have nothing to hand over.
        if (!table.ok())
            return {};
        const observa::TTableInfo& entry = *table.value();
        // The type may be described without its table being there. The statements below name the
        // table in a subquery and would fail, so this case ends as success.
        auto exists = c.catalogue().findTable(entry.TBLNAME);
        if (!exists.ok() || !exists.value().has_value())
            return {};
        const QString key = entry.RecIDField;
        // An empty key field would leave the subquery without a column, so such a type does not
        // take this branch. Table and key names come from the table information and not from the
        // caller; names cannot be bound.
        if (entry.SHARECTRL && !key.isEmpty()) {
            // The new owner's former membership row gives way to the owner row.
            const QString records = QStringLiteral("SELECT F_RECID FROM TBLACL WHERE F_UID = ?1 AND F_ISPRIMARY = 1 AND "
                                                   "F_RECID IN (SELECT ") + key + QStringLiteral(" FROM ")
                + entry.TBLNAME + QStringLiteral(")");
            // This must run before the owner rows move. Afterwards the giver would own none of the
            // records, the subquery would be empty and the receiver's old membership rows would
            // stay beside his owner rows. Memberships on records of other owners are not touched.
            if (const Status s = ran(c.execute(QStringLiteral("DELETE FROM TBLACL WHERE F_UID = ?2 AND F_RECID IN (")
                                                   + records + QStringLiteral(")"),
                                               {Variant::fromLong(FromUser), Variant::fromLong(ToUser)}));
                !s.ok())
                return s;
            // Just the owner rows (F_ISPRIMARY = 1) move; where the giver is a plain member, his
            // row stays.
            return ran(c.execute(QStringLiteral("UPDATE TBLACL SET F_UID = ?2 WHERE F_UID = ?1 AND F_ISPRIMARY = 1 AND "
                                                "F_RECID IN (SELECT ")
                                     + key + QStringLiteral(" FROM ") + entry.TBLNAME + QStringLiteral(")"),
                                 {Variant::fromLong(FromUser), Variant::fromLong(ToUser)}));
        }
        // The activities he carries out and those he assigned (whose assigner follows them up), and
        // the expense reports he requested: with them nothing of his work keeps him.
        const QList<Variant> users{Variant::fromLong(FromUser), Variant::fromLong(ToUser)};
        // Two statements are needed because actor and assigner are separate columns: an activity
        // the giver assigned to a third person changes its assigner and keeps its actor. The
        // second runs only if the first succeeded.
        if (ERType == observa::ertActivity) {
            if (const Status s =
                    ran(c.execute(QStringLiteral("UPDATE TBLACTIVITY SET F_ACTORID = ?2 WHERE F_ACTORID = ?1"), users));
                !s.ok())
                return s;
            return ran(
                c.execute(QStringLiteral("UPDATE TBLACTIVITY SET F_ACTASSPSNID = ?2 WHERE F_ACTASSPSNID = ?1"), users));
        }
        if (ERType == observa::ertExpense)
            return ran(c.execute(QStringLiteral("UPDATE TBLEXPNSRPT SET F_EPREQID = ?2 WHERE F_EPREQID = ?1"), users));
        return {};
    });
}

} // namespace qv::datahost
