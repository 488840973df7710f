// The SET list is the user picker's (surname, given name, prefix, job title, duty): one definition
// for every screen that writes those five fields of a member.
#include "teammembers.h"

#include "useradmin.h"
#include "userfields.h"

#include "admintexts.h"
#include "mdlprocess.h"
#include "navigationstate.h"

#include "clsrecordset.h"
#include "variant.h"

namespace qv::manager::org {

using datasource::Enum_EditStatus;

namespace {

constexpr qint32 kSavedMember = 0;
constexpr qint32 kPendingMember = 1;
constexpr qint32 kUndoneMember = 2;

const QString kSourceMember = QStringLiteral("TransactUserRecord");
const QString kAccountSourceMember = QStringLiteral("TransactUserRecord:Add");

QString doubledMember(const Variant& value)
{
    return value.isMissing() ? QString() : value.displayText().replace(QLatin1Char('\''), QStringLiteral("''"));
}

// A team id as the SET list writes it; false when the value is no whole number.
bool teamText(const Variant& teamId, QString& text)
{
    const Result<qint32> n = teamId.toLong();
    if (!n.ok())
        return false;
    text = QString::number(n.value());
    return true;
}

class MemberSave {
public:
    explicit MemberSave(const MemberSaveContext& context) : m_c(context) {}

    qint32 run()
    {
        if (m_c.teamId.isMissing())
            return kSavedMember; // no team: nothing is sent
        const Enum_EditStatus status = m_c.members.EditStatus();
        if (status == Enum_EditStatus::E_Modify)
            return change();
        if (status == Enum_EditStatus::E_Delete || status == Enum_EditStatus::E_ModifyDelete)
            return remove();
        if (status == Enum_EditStatus::E_AddNew)
            return add();
        return kSavedMember;
    }

private:
    [[nodiscard]] Variant value(const QString& name) const
    {
        const datasource::ClsFields* field = m_c.members.Item(name);
        return field ? field->GetValue(0) : Variant();
    }

    qint32 fail(const ErrorInfo& error)
    {
        MdlProcess::ReportError(error);
        return kPendingMember;
    }
    qint32 serverRefused() { return fail(m_c.admin.errInfo()); }

    // The id of a row's user; false (with the error shown) when it is no number.
    bool uid(const Variant& v, qint32& out, qint32& answer)
    {
        const Result<qint32> n = v.toLong();
        if (!n.ok()) {
            answer = fail(ErrorInfo{quint32(-1), kSourceMember, QStringLiteral("'%1' is no user id.").arg(v.displayText())});
            return false;
        }
        out = n.value();
        return true;
    }

    bool setList(QString& list, qint32& answer)
    {
        const Result<QString> built = users::PickUserSetList([this](const QString& name) { return value(name); });
        if (!built.ok()) {
            answer = fail(built.error());
            return false;
        }
        list = built.value();
        return true;
    }

    qint32 update(qint32 id, const QString& list)
    {
        const auto users = m_c.admin.Users();
        if (!users || users->Update(id, list) != 0)
            return serverRefused();
        return kSavedMember;
    }

    qint32 change()
    {
        QString list;
        qint32 answer = kSavedMember;
        if (!setList(list, answer))
            return answer;
        // Domain and login are never changed here: what they held before goes back into the row.
        for (const char* name : {"F_NTDOMAIN", "F_ULOGINNAME"}) {
            const QString field = QString::fromLatin1(name);
            const Variant before = m_c.members.GetModifyValue(field);
            if (before.isMissing())
                continue;
            datasource::ClsFields* target = m_c.members.Item(field);
            if (target == nullptr || target->SetValue(before))
                return kUndoneMember; // reported by the data source
        }
        const Variant user = value(QStringLiteral("F_UID"));
        if (user.isMissing())
            return kSavedMember;
        qint32 id = 0;
        if (!uid(user, id, answer))
            return answer;
        list.chop(2);
        return update(id, list);
    }

    qint32 remove()
    {
        const Variant user = m_c.members.GetDeleteValue(QStringLiteral("F_UID"));
        if (user.isMissing())
            return kSavedMember;
        qint32 id = 0;
        qint32 answer = kSavedMember;
        if (!uid(user, id, answer))
            return answer;
        // The user stays a user, in the column's default team ("no team").
        return update(id, QStringLiteral("F_TEAMID = Default "));
    }

    // The Windows account of a new row; false after the refusal was shown (answer 2).
    bool accountUsable(const QString& domain, const QString& login)
    {
        bool disabled = false;
        const qint32 status = m_c.admin.UserStatus(domain, login, disabled);
        if (status != 0) {
            MdlProcess::ReportError(kAccountSourceMember, -1, AdminTexts::text(5101) + QString::number(status));
            return false;
        }
        if (disabled) {
            MdlProcess::ReportError(kAccountSourceMember, -1, AdminTexts::text(5100));
            return false;
        }
        return true;
    }

    qint32 add()
    {
        QString list;
        qint32 answer = kSavedMember;
        if (!setList(list, answer))
            return answer;
        QString team;
        if (!teamText(m_c.teamId, team))
            return fail(ErrorInfo{quint32(-1), kSourceMember, QStringLiteral("'%1' is no team id.").arg(m_c.teamId.displayText())});
        const Variant known = value(QStringLiteral("F_UID"));
        qint32 id = 0;
        if (!m_c.navigation.g_PickDone) {
            // The row describes a new user by his Windows account, unless an earlier save of this
            // very row already made him (his id is in the row): he is not made twice.
            if (known.isMissing()) {
                const Variant domain = value(QStringLiteral("F_NTDOMAIN"));
                if (domain.isMissing())
                    return fail(ErrorInfo{quint32(-1), kSourceMember, AdminTexts::text(5000)});
                const Variant login = value(QStringLiteral("F_ULOGINNAME"));
                if (login.isMissing())
                    return fail(ErrorInfo{quint32(-1), kSourceMember, AdminTexts::text(5001)});
                if (!accountUsable(doubledMember(domain), doubledMember(login)))
                    return kUndoneMember;
                const auto users = m_c.admin.Users();
                if (!users || users->Add(id, doubledMember(domain), doubledMember(login)) < 0)
                    return serverRefused();
                datasource::ClsFields* field = m_c.members.Item(QStringLiteral("F_UID"));
                if (field == nullptr || field->SetValue(Variant::fromLong(id)))
                    return kUndoneMember; // reported by the data source
            } else if (!uid(known, id, answer)) {
                return answer;
            }
            list += QStringLiteral("F_MDFCOUNT = F_MDFCOUNT - 1, ");
        } else {
            // A pick always brings the user's id; a row without one has no user to move (user 0 is
            // reserved), and the list takes it back.
            if (known.isMissing())
                return kUndoneMember;
            if (!uid(known, id, answer))
                return answer;
        }
        list += QStringLiteral("F_TEAMID= ") + team;
        return update(id, list);
    }

    const MemberSaveContext& m_c;
};

} // namespace

void DefineMemberFields(datasource::ClsRecordset& rs)
{
    static constexpr const char* kFields[] = {"F_NTDOMAIN", "F_ULOGINNAME", "F_USURNAME", "F_UGIVENNAME",
                                              "F_UPREFIX",  "F_UJOBTITLE",  "F_UDUTY",    "F_UID"};
    for (const char* name : kFields) {
        datasource::ClsFields* field = rs.Add(QString::fromLatin1(name));
        if (field == nullptr)
            continue; // reported by the data source
        if (qstrcmp(name, "F_UID") == 0) {
            field->FieldType = datasource::Enum_FieldType::F_Numeral;
            field->NumType = datasource::Enum_NumType::N_Integer;
        } else {
            field->FieldType = datasource::Enum_FieldType::F_Text;
        }
        if (qstrcmp(name, "F_NTDOMAIN") == 0 || qstrcmp(name, "F_ULOGINNAME") == 0)
            field->Edit = false;
    }
}

QString QueryDMMbrText(qint32 teamId, qint32 userShowMode, const QString& orderBy)
{
    QString filter = QStringLiteral(" And F_UID > 0 And F_ISACTIVE=1 ");
    if (userShowMode == 0)
        filter = QStringLiteral(" And F_UID > 0 ");
    else if (userShowMode == 2)
        filter = QStringLiteral(" And F_UID > 0 and F_ISACTIVE=0 ");
    return QStringLiteral("Select F_USURNAME,F_UGIVENNAME,F_UPREFIX,F_ULOGINNAME,F_UJOBTITLE,F_UDUTY,F_UID,F_NTDOMAIN "
                          "From TblUser Where F_TEAMID=")
        + QString::number(teamId) + filter
        + (orderBy.isEmpty() ? QStringLiteral(" ORDER BY F_ULOGINNAME ASC") : QStringLiteral(" ORDER BY ") + orderBy);
}

qint32 TransactTeamMember(const MemberSaveContext& context)
{
    return MemberSave(context).run();
}

void MovePickedUsersIntoTeam(NavigationState& navigation, users::UserAdminPort& admin, const Variant& teamId)
{
    QString team;
    if (teamId.isMissing() || !teamText(teamId, team))
        return;
    // Held for the run, whatever the pick result is set to meanwhile.
    const std::shared_ptr<datasource::ClsRecordset> picked = navigation.g_PickedRows;
    if (!picked)
        return;
    const datasource::ClsFields* uidField = picked->Item(QStringLiteral("F_UID"));
    const qint32 rows = picked->Rows();
    for (qint32 row = 1; uidField != nullptr && row <= rows; ++row) {
        if (!picked->GetSelectRow(row))
            continue;
        const Variant uid = uidField->GetValue(row);
        if (uid.isMissing())
            continue;
        const Result<qint32> id = uid.toLong();
        if (!id.ok())
            continue;
        const auto users = admin.Users();
        // A user already in the team is written again with the same team.
        if (!users || users->Update(id.value(), QStringLiteral("F_TEAMID= ") + team) != 0) {
            MdlProcess::ReportError(admin.errInfo());
            break;
        }
    }
}

} // namespace qv::manager::org
