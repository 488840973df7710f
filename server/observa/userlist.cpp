// Users are read with the list's fixed queries. A user is filled into a copy of his fields and
// stored only when everything was read, so that a failure never leaves a user whose roles and
// rights come from two different versions of his row.
#include "userlist.h"

#include "authority.h"
#include "observaerrors.h"
#include "rowreader.h"

#include <QSet>

#include <limits>

namespace qv::observa {
namespace {

constexpr qint32 kBlankNumber = std::numeric_limits<qint32>::min();

ErrorInfo invalidUserId(qint32 UID)
{
    return makeError(errors::InvalidUserId, kSourceMonitor, {QString::number(UID)});
}

// Reads every column of the user's row into fields; the first failure is answered.
Status readUserRow(const Recordset& rs, TDBUserFields& f)
{
    using namespace detail;
    auto take = [](auto result, auto& target) -> Status {
        if (!result.ok())
            return result.error();
        target = result.value();
        return {};
    };
    auto takeTrimmed = [](Result<QString> result, QString& target) -> Status {
        if (!result.ok())
            return result.error();
        target = trimBlanks(result.value());
        return {};
    };
    // Columns that may be Null leave the field as it was when they are.
    auto takeUnlessNull = [&rs](QStringView column, auto reader, auto& target) -> Status {
        const Result<bool> null = isNullValue(rs, column);
        if (!null.ok())
            return null.error();
        if (null.value())
            return {};
        const auto value = reader(rs, column);
        if (!value.ok())
            return value.error();
        target = value.value();
        return {};
    };

    for (const Status& s : {take(readLong(rs, u"F_UID"), f.UID), take(readFlag(rs, u"F_ISACTIVE"), f.ISACTIVE),
                            take(readText(rs, u"F_NTDOMAIN"), f.NTDOMAIN),
                            takeTrimmed(readText(rs, u"F_ULOGINNAME"), f.ULOGINNAME),
                            takeTrimmed(readText(rs, u"F_UNAME"), f.UNAME), take(readLong(rs, u"F_UROLES"), f.UROLES),
                            take(readLong(rs, u"F_RMODULEAUTH"), f.RMODULEAUTH),
                            take(readLong(rs, u"F_AMODULEAUTH"), f.AMODULEAUTH)}) {
        if (!s.ok())
            return s;
    }
    {
        QString code = f.UCODE;
        const Status s = takeUnlessNull(u"F_UCODE", readText, code);
        if (!s.ok())
            return s;
        f.UCODE = trimBlanks(code);
    }
    f.MODULEAUTH = authority::effectiveModuleAuth(f.RMODULEAUTH, f.AMODULEAUTH);
    for (const Status& s : {takeUnlessNull(u"F_UPREFIX", readText, f.UPREFIX),
                            takeUnlessNull(u"F_USURNAME", readText, f.USURNAME),
                            takeUnlessNull(u"F_UGIVENNAME", readText, f.UGIVENNAME),
                            take(readFlag(rs, u"F_ISDBO"), f.ISDBO), take(readFlag(rs, u"F_ISNTLOGIN"), f.ISNTLOGIN),
                            take(readFlag(rs, u"F_ISSQLLOGIN"), f.ISSQLLOGIN),
                            takeUnlessNull(u"F_TEAMID", readLong, f.TEAMID)}) {
        if (!s.ok())
            return s;
    }
    f.MemberOfAdmins = authority::isMemberOfAdmins(f.MODULEAUTH);
    return {};
}

Status readRecordAuthorities(ObservaDatabase& db, TDBUserFields& f)
{
    Result<Recordset> rows = db.OpenReadOnlyRecordset(
        QStringLiteral("SELECT F_RECTYPEIDX, F_RRECAUTH, F_ARECAUTH, F_AUDITRULEID\r\nFROM TBLRECAUTH_U\r\nWHERE F_UID = ")
        + QString::number(f.UID));
    if (!rows.ok())
        return rows.error();
    Recordset rs = std::move(rows).value();
    for (int row = 0; row < rs.recordCount(); ++row) {
        if (const Status moved = rs.setAbsolutePosition(row + 1); !moved.ok())
            return moved;
        const Result<qint32> k = detail::readLong(rs, u"F_RECTYPEIDX");
        if (!k.ok())
            return k.error();
        if (k.value() < 1 || k.value() > kRecordTypeSlots)
            return ErrorInfo::make(err::SubscriptOutOfRange);
        const Result<qint32> role = detail::readLong(rs, u"F_RRECAUTH");
        const Result<qint32> add = detail::readLong(rs, u"F_ARECAUTH");
        const Result<bool> noRule = detail::isNullValue(rs, u"F_AUDITRULEID");
        if (!role.ok())
            return role.error();
        if (!add.ok())
            return add.error();
        if (!noRule.ok())
            return noRule.error();
        TRecordAuthority& auth = f.RecordAuthorities[static_cast<std::size_t>(k.value() - 1)];
        auth.RoleAuth = role.value();
        auth.AddAuth = add.value();
        auth.SumAuth = role.value() | add.value();
        if (noRule.value()) {
            auth.AuditRuleID.clear();
        } else {
            const Result<QString> rule = detail::readText(rs, u"F_AUDITRULEID");
            if (!rule.ok())
                return rule.error();
            auth.AuditRuleID = rule.value();
        }
    }
    return {};
}

} // namespace

Status UserList::LoadDBUserFromRS(ObservaDatabase& db, const Recordset& rs, TDBUser& user)
{
    TDBUserFields fields = user.fields();
    if (!readUserRow(rs, fields).ok() || !readRecordAuthorities(db, fields).ok())
        return makeError(errors::LoadUser, kSourceMonitor);
    user.setFields(fields);
    return {};
}

void UserList::clear()
{
    m_entries.clear();
    m_byUid.clear();
}

void UserList::append(std::shared_ptr<TDBUser> user)
{
    m_byUid.insert(user->UID(), user);
    m_entries.append(std::move(user));
}

void UserList::remove(qint32 UID)
{
    const std::shared_ptr<TDBUser> user = m_byUid.take(UID);
    if (!user)
        return;
    m_entries.removeOne(user);
    user->modify([](TDBUserFields& f) {
        f.UID = kBlankNumber;
        f.ULOGINNAME.clear();
        f.UNAME.clear();
        f.UROLES = 0;
        f.MODULEAUTH = 0;
        f.TEAMID = kBlankNumber;
        f.MemberOfAdmins = false;
    });
}

Status UserList::LoadUserListFromDB(ObservaDatabase& db)
{
    clear();
    const Result<Recordset> counted =
        db.OpenReadOnlyRecordset(QStringLiteral("SELECT COUNT(F_UID) AS F_COUNT FROM TBLUSER WHERE F_UID > 0"));
    if (!counted.ok())
        return counted.error();
    const Result<qint32> count = detail::readLong(counted.value(), u"F_COUNT");
    if (!count.ok())
        return count.error();

    Result<Recordset> rows =
        db.OpenReadOnlyRecordset(QStringLiteral("SELECT * FROM TBLUSER WHERE F_UID > 0 ORDER BY F_UID ASC"));
    if (!rows.ok())
        return rows.error();
    Recordset rs = std::move(rows).value();
    for (int row = 0; row < rs.recordCount(); ++row) {
        if (row >= count.value())
            return ErrorInfo::make(err::SubscriptOutOfRange, {}, QString::fromLatin1(kSourceMonitor));
        if (const Status moved = rs.setAbsolutePosition(row + 1); !moved.ok())
            return moved;
        auto user = std::make_shared<TDBUser>();
        if (const Status filled = LoadDBUserFromRS(db, rs, *user); !filled.ok())
            return filled;
        user->setConnFlag(0);
        // A number listed twice would be one user: keep the first.
        if (!m_byUid.contains(user->UID()))
            append(std::move(user));
    }
    return {};
}

Result<std::shared_ptr<TDBUser>> UserList::DBUserRefByID(qint32 UID) const
{
    if (UID > 0) {
        if (auto user = m_byUid.value(UID))
            return user;
    }
    return invalidUserId(UID);
}

Result<std::shared_ptr<TDBUser>> UserList::DBUserRefByName(const QString& DomainName, const QString& LoginName) const
{
    const QString login = LoginName.toUpper();
    const QString domain = DomainName.toUpper();
    for (const auto& user : m_entries) {
        const TDBUserFields f = user->fields();
        if (f.ULOGINNAME.toUpper() == login && f.NTDOMAIN.toUpper() == domain)
            return user;
    }
    return makeError(errors::InvalidSystemUser, kSourceMonitor, {DomainName, LoginName});
}

Result<Recordset> UserList::userRow(ObservaDatabase& db, qint32 UID)
{
    Result<Recordset> rows =
        db.OpenReadOnlyRecordset(QStringLiteral("SELECT * FROM TBLUSER WHERE F_UID = ") + QString::number(UID));
    if (!rows.ok())
        return rows.error();
    if (rows.value().recordCount() == 0)
        return invalidUserId(UID);
    Recordset rs = std::move(rows).value();
    (void)rs.moveFirst();
    return rs;
}

Status UserList::UserListAdd(ObservaDatabase& db, qint32 UID)
{
    // 0 and negative numbers are never users, whatever rows the table holds.
    if (UID <= 0)
        return invalidUserId(UID);
    const Result<Recordset> row = userRow(db, UID);
    if (!row.ok())
        return row.error();
    if (auto listed = m_byUid.value(UID))
        return LoadDBUserFromRS(db, row.value(), *listed);
    auto user = std::make_shared<TDBUser>();
    if (const Status filled = LoadDBUserFromRS(db, row.value(), *user); !filled.ok())
        return filled;
    user->setConnFlag(0);
    append(std::move(user));
    return {};
}

Status UserList::UserListModify(ObservaDatabase& db, qint32 UID)
{
    const Result<Recordset> row = userRow(db, UID);
    if (!row.ok())
        return row.error();
    const Result<std::shared_ptr<TDBUser>> user = DBUserRefByID(UID);
    if (!user.ok())
        return user.error();
    return LoadDBUserFromRS(db, row.value(), *user.value());
}

Status UserList::UserListDelete(qint32 UID)
{
    const Result<std::shared_ptr<TDBUser>> user = DBUserRefByID(UID);
    if (!user.ok())
        return user.error();
    remove(UID);
    return {};
}

Status UserList::ReloadUserListFromDB(ObservaDatabase& db)
{
    Result<Recordset> rows =
        db.OpenReadOnlyRecordset(QStringLiteral("SELECT * FROM TBLUSER WHERE F_UID > 0 ORDER BY F_UID ASC"));
    if (!rows.ok())
        return rows.error();
    Recordset rs = std::move(rows).value();
    QSet<qint32> seen;
    for (int row = 0; row < rs.recordCount(); ++row) {
        if (const Status moved = rs.setAbsolutePosition(row + 1); !moved.ok())
            return moved;
        const Result<qint32> uid = detail::readLong(rs, u"F_UID");
        if (!uid.ok())
            return makeError(errors::LoadUser, kSourceMonitor);
        seen.insert(uid.value());
        if (auto listed = m_byUid.value(uid.value())) {
            if (const Status filled = LoadDBUserFromRS(db, rs, *listed); !filled.ok())
                return filled;
            continue;
        }
        auto user = std::make_shared<TDBUser>();
        if (const Status filled = LoadDBUserFromRS(db, rs, *user); !filled.ok())
            return filled;
        append(std::move(user));
    }
    const QList<qint32> listed = m_byUid.keys();
    for (qint32 uid : listed) {
        if (!seen.contains(uid))
            remove(uid);
    }
    return {};
}

} // namespace qv::observa
