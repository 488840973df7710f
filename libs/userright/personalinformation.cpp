// Loading reads into a copy of the user's fields and stores that copy at the end whatever happened,
// so a failed load keeps the fields read before the failure (as callers of the server object
// expect) while the record authorities, cleared first, never keep rights from an earlier load.
// Bit tests go through the decision tables shared with the data server.
#include "personalinformation.h"

#include "userright/userrighterrors.h"

#include "authority.h"
#include "permissionrules.h"

namespace qv::userright {
namespace {

using observa::TDBUserFields;

// Reading a row stops at the first failure; the caller turns any failure into one error.
class RowReader {
public:
    explicit RowReader(const Recordset& rows) : m_rows(rows) {}

    [[nodiscard]] bool failed() const { return m_failed; }

    // A required column: Null, a missing column or a wrong type fails the read.
    void readLong(const char* column, qint32& field) { readRequired(column, field, &Variant::toLong); }
    void readBool(const char* column, bool& field) { readRequired(column, field, &Variant::toBoolean); }
    void readText(const char* column, QString& field, bool trim)
    {
        readRequired(column, field, &Variant::toString);
        if (!m_failed && trim)
            field = field.trimmed();
    }
    // A column read only when not Null: Null leaves the field as it was.
    void readOptionalLong(const char* column, qint32& field) { readOptional(column, field, &Variant::toLong); }
    void readOptionalText(const char* column, QString& field, bool trim)
    {
        if (readOptional(column, field, &Variant::toString) && trim)
            field = field.trimmed();
    }

private:
    template<class T>
    void readRequired(const char* column, T& field, Result<T> (Variant::*convert)() const)
    {
        if (m_failed)
            return;
        const auto cell = m_rows.valueOrError(QString::fromLatin1(column));
        if (!cell.ok() || cell.value().isMissing()) {
            m_failed = true;
            return;
        }
        const auto converted = (cell.value().*convert)();
        if (!converted.ok()) {
            m_failed = true;
            return;
        }
        field = converted.value();
    }
    template<class T>
    bool readOptional(const char* column, T& field, Result<T> (Variant::*convert)() const)
    {
        if (m_failed)
            return false;
        const auto cell = m_rows.valueOrError(QString::fromLatin1(column));
        if (!cell.ok()) {
            m_failed = true;
            return false;
        }
        if (cell.value().isMissing())
            return false;
        readRequired(column, field, convert);
        return !m_failed;
    }

    const Recordset& m_rows;
    bool m_failed = false;
};

bool readUserRow(const Recordset& rows, TDBUserFields& f)
{
    RowReader r(rows);
    r.readLong("F_UID", f.UID);
    r.readBool("F_ISACTIVE", f.ISACTIVE);
    r.readText("F_NTDOMAIN", f.NTDOMAIN, false);
    r.readText("F_ULOGINNAME", f.ULOGINNAME, true);
    r.readText("F_UNAME", f.UNAME, true);
    r.readLong("F_UROLES", f.UROLES);
    r.readLong("F_RMODULEAUTH", f.RMODULEAUTH);
    r.readLong("F_AMODULEAUTH", f.AMODULEAUTH);
    r.readOptionalText("F_UCODE", f.UCODE, true);
    if (!r.failed())
        f.MODULEAUTH = observa::authority::effectiveModuleAuth(f.RMODULEAUTH, f.AMODULEAUTH);
    r.readOptionalText("F_UPREFIX", f.UPREFIX, false);
    r.readOptionalText("F_USURNAME", f.USURNAME, false);
    r.readOptionalText("F_UGIVENNAME", f.UGIVENNAME, false);
    r.readBool("F_ISDBO", f.ISDBO);
    r.readBool("F_ISNTLOGIN", f.ISNTLOGIN);
    r.readBool("F_ISSQLLOGIN", f.ISSQLLOGIN);
    r.readOptionalLong("F_TEAMID", f.TEAMID);
    return !r.failed();
}

bool readAuthorityRows(Recordset& rows, TDBUserFields& f)
{
    if (rows.recordCount() == 0)
        return true;
    if (!rows.moveFirst().ok())
        return false;
    while (!rows.eof()) {
        RowReader r(rows);
        qint32 type = 0;
        observa::TRecordAuthority word;
        r.readLong("F_RECTYPEIDX", type);
        r.readLong("F_RRECAUTH", word.RoleAuth);
        r.readLong("F_ARECAUTH", word.AddAuth);
        r.readOptionalText("F_AUDITRULEID", word.AuditRuleID, false);
        if (r.failed() || type < 1 || type > observa::kRecordTypeSlots)
            return false;
        word.SumAuth = word.AddAuth | word.RoleAuth;
        f.RecordAuthorities[static_cast<std::size_t>(type - 1)] = word;
        if (!rows.moveNext().ok())
            return false;
    }
    return true;
}

} // namespace

Status PersonalInformation::LoadFromDB(UserRightSource& source)
{
    // Rights withdrawn since the last load must not survive a reload, even one that fails.
    m_user.modify([](observa::TDBUserFields& f) { f.RecordAuthorities = {}; });
    const auto uid = source.myUid();
    if (!uid.ok())
        return uid.error();

    Recordset userRows;
    if (source.openRecordsetByString(userRows, QStringLiteral("SELECT * FROM TBLUSER WHERE F_UID = %1").arg(uid.value())) < 0)
        return source.lastError();
    if (userRows.recordCount() == 0)
        return makeUserRightError(kRecordNotFound);

    TDBUserFields f = m_user.fields();
    f.RecordAuthorities = {};
    bool loaded = readUserRow(userRows, f);
    if (loaded) {
        Recordset authorityRows;
        const QString query = QStringLiteral("SELECT F_RECTYPEIDX, F_RRECAUTH, F_ARECAUTH, F_AUDITRULEID\r\n"
                                             "FROM TBLRECAUTH_U\r\n"
                                             "WHERE F_UID = %1")
                                  .arg(f.UID);
        loaded = source.openRecordsetByString(authorityRows, query) >= 0 && readAuthorityRows(authorityRows, f);
    }
    if (loaded)
        f.MemberOfAdmins = observa::authority::isMemberOfAdmins(f.MODULEAUTH);
    m_user.setFields(f);
    if (!loaded)
        return makeUserRightError(kLoadUserFailed);
    return Status::success();
}

Result<observa::TPermissionStatus> PersonalInformation::PermissionOn(qint32 ERType, qint32 AccessRange,
                                                                     qint32 Operation) const
{
    if (!observa::permissionrules::isGoverned(ERType))
        return observa::psUnknown;
    const qint32 word = m_user.RECAUTH(ERType).valueOr({}).SumAuth;
    const auto decision = observa::permissionrules::decide(ERType, AccessRange, Operation, word);
    switch (decision.fault) {
    case observa::permissionrules::Fault::None:
        return decision.status;
    case observa::permissionrules::Fault::RangeNotInTable:
        return ErrorInfo::make(err::SubscriptOutOfRange, {}, QString::fromLatin1(kUserRightSource));
    case observa::permissionrules::Fault::ImproperRange:
        break;
    }
    return makeUserRightError(kImproperAccessRange);
}

} // namespace qv::userright
