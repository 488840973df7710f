// Errors raised on the way (a missing domain or login of a new user, a refused server call) end in
// one place: shown with the error's own source, number and text, answer 1.
#include "rolemembersave.h"

#include "roleadmin.h"
#include "roleblock.h"
#include "teamlist.h"

#include "useradmin.h"

#include "admintexts.h"
#include "mdlprocess.h"
#include "navigationstate.h"

#include "clsfields.h"
#include "clsrecordset.h"

namespace qv::manager::org {

using datasource::Enum_EditStatus;

namespace memberSave {

constexpr qint32 kSaved = 0;
constexpr qint32 kPending = 1;
// Given when the list refuses a value, when the account check of a new user fails, or when the row
// names no user. Errors that go through fail() give kPending instead.
constexpr qint32 kUndone = 2;

const QString kSource = QStringLiteral("TransactUserRecord");
const QString kAccountSource = QStringLiteral("TransactUserRecord:Add");

QString doubled(const Variant& value)
{
    return value.displayText().replace(QLatin1Char('\''), QStringLiteral("''"));
}

// The state of one save. run() sets the mask, the right and the set list first, and the other
// methods rely on them. The context is held by reference and must live until run() returns.
class Save {
public:
    explicit Save(const RoleMemberSaveContext& context) : m_c(context) {}

    qint32 run()
    {
        m_mask = m_c.roles.currentMask();
        // Without a current role there is nothing to join or leave, so even changed user data is
        // not sent.
        if (m_mask == 0)
            return kSaved;
        // Without this right m_setList stays empty and no user data is written; adding and
        // removing members still works, as it only changes the role bit.
        m_manage = (m_c.modules & kUserManage) != 0;
        if (m_manage)
            m_setList = RoleMemberSetList([this](const QString& name) { return value(name); });
        switch (m_c.members.EditStatus()) {
        case Enum_EditStatus::E_Modify: return change();
        case Enum_EditStatus::E_Delete:
        case Enum_EditStatus::E_ModifyDelete: return remove();
        case Enum_EditStatus::E_AddNew: return add();
        default: return kSaved;
        }
    }

private:
    [[nodiscard]] Variant value(const QString& name) const
    {
        const datasource::ClsFields* field = m_c.members.Item(name);
        return field ? field->GetValue(0) : Variant();
    }
    bool store(const QString& name, const Variant& v)
    {
        datasource::ClsFields* field = m_c.members.Item(name);
        // SetValue() answers true on refusal, hence the negation: true here means that the field
        // exists and took the value.
        return field != nullptr && !field->SetValue(v, 0);
    }
    qint32 fail(const ErrorInfo& error)
    {
        MdlProcess::ReportError(error);
        return kPending;
    }
    qint32 serverFailed() { return fail(m_c.admin.errInfo()); }

    qint32 updateUser(qint32 uid, QString list)
    {
        // Each clause ends with a comma and a blank, so the last two characters go: "F_UDUTY =
        // NULL, " becomes "F_UDUTY = NULL". The list must not be empty; RoleMemberSetList() gives
        // at least five clauses.
        list.chop(2);
        const std::shared_ptr<users::SysUsersPort> sysUsers = m_c.users.Users();
        if (!sysUsers || sysUsers->Update(uid, list) != 0)
            return fail(m_c.users.errInfo());
        return kSaved;
    }

    // One bit of the user's role mask, then the role's stamps into the role row.
    qint32 changeBit(qint32 uid, bool set)
    {
        const qint32 answer = set ? m_c.admin.AddToRole(uid, m_mask) : m_c.admin.RemoveFromRole(uid, m_mask);
        if (answer < 0)
            return serverFailed();
        ErrorInfo error;
        // The stamps go into the current row of the role list, the row m_mask was taken from in
        // run().
        switch (m_c.roles.ReadRoleStamps(m_mask, RoleBlock::stampColumns(), error)) {
        case 0: return kSaved;
        case 2: return kUndone;
        default: return fail(error);
        }
    }

    qint32 change()
    {
        if (!m_manage)
            return kSaved;
        // Domain and login are never changed here.
        for (const char* name : {"F_NTDOMAIN", "F_ULOGINNAME"}) {
            // The value from before the edit is put back into the row; a missing one means there
            // is nothing to restore. The set list contains neither column, so the server does not
            // get them either.
            const Variant before = m_c.members.GetModifyValue(QString::fromLatin1(name));
            if (!before.isMissing() && !store(QString::fromLatin1(name), before))
                return kUndone;
        }
        const Variant uid = value(QStringLiteral("F_UID"));
        if (uid.isMissing())
            return kSaved;
        return updateUser(uid.toLong().valueOr(0), m_setList);
    }

    qint32 remove()
    {
        const Variant uid = m_c.members.GetDeleteValue(QStringLiteral("F_UID"));
        if (uid.isMissing())
            return kSaved;
        // Only the role's bit is cleared. The user and the other roles of that user remain.
        return changeBit(uid.toLong().valueOr(0), false);
    }

    // A picked user already exists and is updated only if the data differ; a typed one is checked
    // and created first. Both then get the role bit, which is the only step when the user right is
    // missing.
    qint32 add()
    {
        if (m_manage) {
            QString list = m_setList;
            // The role bit below counts as the save's one change of the user.
            bool update = true;
            if (m_c.navigation.g_PickDone) {
                // Compared before the F_MDFCOUNT clause is appended below; with it the two lists
                // would never be equal and every picked user would be updated.
                update = list != m_c.pickedSetList;
            } else {
                const Variant domain = value(QStringLiteral("F_NTDOMAIN"));
                if (domain.isMissing())
                    return fail(ErrorInfo{quint32(-1), kSource, AdminTexts::text(5000)});
                const Variant login = value(QStringLiteral("F_ULOGINNAME"));
                if (login.isMissing())
                    return fail(ErrorInfo{quint32(-1), kSource, AdminTexts::text(5001)});
                // A row whose Add went through already carries its id: it is not added again.
                if (value(QStringLiteral("F_UID")).isMissing()) {
                    bool disabled = false;
                    // The account is checked before the Add, so an unknown or disabled one creates
                    // no user. Any status but 0 is shown with its number.
                    const qint32 status = m_c.users.UserStatus(doubled(domain), doubled(login), disabled);
                    if (status != 0) {
                        MdlProcess::ReportError(kAccountSource, -1, AdminTexts::text(5101) + QString::number(status));
                        return kUndone;
                    }
                    if (disabled) {
                        MdlProcess::ReportError(kAccountSource, -1, AdminTexts::text(5100));
                        return kUndone;
                    }
                    const std::shared_ptr<users::SysUsersPort> sysUsers = m_c.users.Users();
                    qint32 made = 0;
                    if (!sysUsers || sysUsers->Add(made, doubled(domain), doubled(login)) < 0)
                        return fail(m_c.users.errInfo());
                    // Stored at once, so that if a later step fails and the row is saved again,
                    // the test above finds the id and skips the Add.
                    if (!store(QStringLiteral("F_UID"), Variant::fromLong(made)))
                        return kUndone;
                }
            }
            list += QStringLiteral("F_MDFCOUNT = F_MDFCOUNT - 1, ");
            const Variant uid = value(QStringLiteral("F_UID"));
            if (update && !uid.isMissing()) {
                // A failed update ends the save before the role bit is set.
                if (const qint32 answer = updateUser(uid.toLong().valueOr(0), list); answer != kSaved)
                    return answer;
            }
        }
        // Read again, because the id may have been stored only a few lines above.
        const Variant uid = value(QStringLiteral("F_UID"));
        // A row that names no user (user 0 is reserved) cannot join the role: it leaves the list.
        if (uid.isMissing() || uid.toLong().valueOr(0) <= 0)
            return kUndone;
        // value() needs no fallback here: an id that is no number counted as 0 in the test above
        // and has already returned.
        return changeBit(uid.toLong().value(), true);
    }

    const RoleMemberSaveContext& m_c;
    qint32 m_mask = 0;
    bool m_manage = false;
    QString m_setList;
};

} // namespace memberSave

// Builds the SET clauses from whatever the callback returns for a column. The result keeps its
// trailing comma and blank, so that further clauses can be appended; updateUser() cuts them off.
QString RoleMemberSetList(const std::function<Variant(const QString&)>& value)
{
    QString list;
    // The second argument is the SQL written for an empty value: '' for the two names, NULL for
    // the rest. A duty of Head gives "F_UDUTY = 'Head', ", an empty one "F_UDUTY = NULL, ".
    const auto clause = [&](const char* name, const char* none) {
        const QString column = QString::fromLatin1(name);
        const Variant v = value(column);
        list += column + QStringLiteral(" = ")
            + (v.isMissing() ? QString::fromLatin1(none) : QStringLiteral("'") + memberSave::doubled(v) + QStringLiteral("'"))
            + QStringLiteral(", ");
    };
    clause("F_USURNAME", "''");
    clause("F_UGIVENNAME", "''");
    clause("F_UPREFIX", "NULL");
    clause("F_UJOBTITLE", "NULL");
    clause("F_UDUTY", "NULL");
    // A row without a team leaves the user's team as it is.
    const Variant teamName = value(QStringLiteral("TEAMNAME"));
    const Variant teamId = value(QStringLiteral("F_TEAMID"));
    // Both the team's name and a numeric id are required. The id is written without quotes, for
    // example "F_TEAMID = 12, ".
    if (!teamName.isMissing() && !teamId.isMissing() && teamId.toLong().ok())
        list += QStringLiteral("F_TEAMID = ") + QString::number(teamId.toLong().value()) + QStringLiteral(", ");
    return list;
}

qint32 TransactRoleMemberRecord(const RoleMemberSaveContext& context)
{
    // A new Save for each call, so nothing carries over from one row to the next.
    return memberSave::Save(context).run();
}

} // namespace qv::manager::org
