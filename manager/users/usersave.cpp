// One routine for every user screen, its variants as options. Errors raised on the way (a missing
// domain or login of an add, a refused server call, a date that is no date) end in one place:
// shown with the error's own source, number and text, answer 1.
#include "usersave.h"

#include "useradmin.h"
#include "userfields.h"

#include "admintexts.h"
#include "mdlprocess.h"
#include "navigationstate.h"
#include "sessionports.h"

#include "clsrecordset.h"
#include "recordset.h"
#include "result.h"

namespace qv::manager::users {

using datasource::Enum_EditStatus;

namespace {

constexpr qint32 kSaved = 0;
constexpr qint32 kPending = 1;
constexpr qint32 kUndone = 2;

const QString kSource = QStringLiteral("TransactUserRecord");
const QString kAccountSource = QStringLiteral("TransactUserRecord:Add");
// The data server's answer for a login that is no account of its machine ("... is not a valid
// system user.").
constexpr quint32 kNoAccountOfTheMachine = 0x8004027Fu;

// A save that stopped with an error to show, or with an answer already settled.
struct Stop {
    qint32 answer = kPending;
    ErrorInfo error; // shown when number is set
};

ErrorInfo ownError(int text)
{
    return ErrorInfo{quint32(-1), kSource, AdminTexts::text(text)};
}

QString doubled(const Variant& value)
{
    return value.displayText().replace(QLatin1Char('\''), QStringLiteral("''"));
}

class Save {
public:
    Save(const UserSaveContext& context, const UserSaveOptions& options) : m_c(context), m_o(options) {}

    qint32 run()
    {
        const Enum_EditStatus status = m_c.rs.EditStatus();
        if (status != Enum_EditStatus::E_Modify && status != Enum_EditStatus::E_AddNew
            && status != Enum_EditStatus::E_Delete && status != Enum_EditStatus::E_ModifyDelete)
            return kSaved; // copy, query, nothing: nothing is sent
        Stop stop;
        bool done = false;
        if (status == Enum_EditStatus::E_Delete || status == Enum_EditStatus::E_ModifyDelete)
            done = remove(stop);
        else if (status == Enum_EditStatus::E_Modify)
            done = change(stop);
        else
            done = add(stop);
        if (done)
            return kSaved;
        if (stop.error.number != 0)
            MdlProcess::ReportError(stop.error.source, qint32(stop.error.number), stop.error.description);
        return stop.answer;
    }

private:
    [[nodiscard]] Variant value(const QString& name) const
    {
        const datasource::ClsFields* field = m_c.rs.Item(name);
        return field ? field->GetValue(0) : Variant();
    }
    [[nodiscard]] bool editable(const QString& name) const
    {
        const datasource::ClsFields* field = m_c.rs.Item(name);
        return field != nullptr && field->Edit;
    }
    [[nodiscard]] static bool number(const Variant& v, qint32& out, Stop& stop)
    {
        const Result<qint32> n = v.toLong();
        if (!n.ok()) {
            stop.error = n.error();
            stop.error.source = kSource;
            return false;
        }
        out = n.value();
        return true;
    }

    // The SET list of the current row; false with the error to show.
    bool setList(QString& list, Stop& stop) const
    {
        const UserValue read = [this](const QString& name) { return value(name); };
        const Result<QString> built = m_o.setList ? m_o.setList(read) : UserSetList(read);
        if (!built.ok()) {
            stop.error = built.error();
            return false;
        }
        list = built.value();
        return true;
    }

    // The Windows account of the row's domain and login; false when refused (shown, answer 2). A
    // login that is no account of the server's machine is a user who signs in from other machines,
    // over TLS with his password: he needs no account there, and the row is saved. A disabled
    // account of the machine is still refused.
    bool accountUsable(const QString& domain, const QString& login, Stop& stop)
    {
        bool disabled = false;
        const qint32 status = m_c.admin.UserStatus(domain, login, disabled);
        if (status != 0) {
            // The server's own words say why; the bare answer only when it gave none.
            const ErrorInfo why = m_c.admin.errInfo();
            if (why.number == kNoAccountOfTheMachine)
                return true;
            if (why.description.trimmed().isEmpty())
                MdlProcess::ReportError(kAccountSource, -1, AdminTexts::text(5101) + QString::number(status));
            else
                MdlProcess::ReportError(why.source.isEmpty() ? kAccountSource : why.source, qint32(why.number),
                                        why.description);
            stop.answer = kUndone;
            return false;
        }
        if (disabled) {
            MdlProcess::ReportError(kAccountSource, -1, AdminTexts::text(5100));
            stop.answer = kUndone;
            return false;
        }
        return true;
    }

    std::shared_ptr<SysUsersPort> users(Stop& stop)
    {
        auto made = m_c.admin.Users();
        if (!made)
            stop.error = m_c.admin.errInfo();
        return made;
    }
    bool serverCall(bool failed, Stop& stop)
    {
        if (failed)
            stop.error = m_c.admin.errInfo();
        return !failed;
    }

    // Reads the server-kept columns of the user and stores those with a value into the row.
    bool readBack(qint32 uid, const QStringList& columns, Stop& stop)
    {
        Recordset rows;
        if (m_c.data.OpenRecordsetByString(rows, UserReadBackText(uid)) < 0) {
            stop.error = m_c.data.errInfo();
            return false;
        }
        for (const QString& column : columns) {
            const Variant read = rows.value(column);
            if (read.isMissing())
                continue;
            datasource::ClsFields* field = m_c.rs.Item(column);
            if (field == nullptr || field->SetValue(read)) {
                stop.answer = kUndone; // reported by the data source
                return false;
            }
        }
        return true;
    }

    bool change(Stop& stop)
    {
        QString list;
        if (!setList(list, stop))
            return false;
        if (m_o.updateOnlyOnChange)
            return updateOnly(list, stop);
        const Variant domain = value(QStringLiteral("F_NTDOMAIN"));
        const Variant login = value(QStringLiteral("F_ULOGINNAME"));
        for (const auto& [v, text] : {std::pair{domain, 5000}, std::pair{login, 5001}}) {
            if (!v.isMissing())
                continue;
            if (m_o.refuseMissingOnChange) {
                MdlProcess::ReportError(kSource, -1, AdminTexts::text(text));
                stop.answer = kUndone;
            } else {
                stop.error = ownError(text);
            }
            return false;
        }
        if (m_o.checkAccountOnChange && !accountUsable(doubled(domain), doubled(login), stop))
            return false;

        const Variant uidValue = value(QStringLiteral("F_UID"));
        qint32 uid = 0;
        const bool hasUid = !uidValue.isMissing();
        if (hasUid && !number(uidValue, uid, stop))
            return false;

        const Variant loginBefore = m_c.rs.GetModifyValue(QStringLiteral("F_ULOGINNAME"));
        const Variant domainBefore = m_c.rs.GetModifyValue(QStringLiteral("F_NTDOMAIN"));
        // A side without a value is no difference; the comparison is exact.
        const auto differs = [](const Variant& before, const Variant& now) {
            return !before.isMissing() && !now.isMissing() && before.displayText() != now.displayText();
        };
        const bool renamed = differs(domainBefore, domain) || differs(loginBefore, login);
        const bool renameAllowed = !m_o.renameNeedsLoginBefore || !loginBefore.isMissing();
        // One save is one change of the user's count: the account and the active flag count when
        // sent, and the field update after them then keeps the count.
        bool counted = false;
        if (renamed && renameAllowed && hasUid) {
            auto sysUsers = users(stop);
            if (!sysUsers || !serverCall(sysUsers->Rename(uid, domain.displayText(), login.displayText()) < 0, stop))
                return false;
            counted = true;
        }
        const Variant active = value(QStringLiteral("F_ISACTIVE"));
        if (hasUid && editable(QStringLiteral("F_ISACTIVE")) && !active.isMissing()) {
            const Result<qint32> flag = active.toLong();
            const bool on = flag.ok() && (flag.value() == -1 || flag.value() == 1);
            // Only a changed flag is sent.
            const Variant before = m_c.rs.GetModifyValue(QStringLiteral("F_ISACTIVE"));
            const Result<qint32> was = before.toLong();
            const bool unchanged = !before.isMissing() && was.ok() && (was.value() == -1 || was.value() == 1) == on;
            if (!unchanged) {
                auto sysUsers = users(stop);
                if (!sysUsers || !serverCall((on ? sysUsers->Activate(uid) : sysUsers->Deactivate(uid)) < 0, stop))
                    return false;
                counted = true;
            }
        }
        if (hasUid) {
            list.chop(2);
            if (counted)
                list += QStringLiteral(", F_MDFCOUNT = F_MDFCOUNT - 1");
            auto sysUsers = users(stop);
            if (!sysUsers || !serverCall(sysUsers->Update(uid, list) != 0, stop))
                return false;
        }
        if (hasUid && !readBack(uid, UserSaveOptions::stampColumns(), stop))
            return false;
        return true;
    }

    bool updateOnly(QString list, Stop& stop)
    {
        const Variant uidValue = value(QStringLiteral("F_UID"));
        if (uidValue.isMissing())
            return true;
        qint32 uid = 0;
        if (!number(uidValue, uid, stop))
            return false;
        list.chop(2);
        auto sysUsers = users(stop);
        return sysUsers && serverCall(sysUsers->Update(uid, list) != 0, stop);
    }

    bool add(Stop& stop)
    {
        QString list;
        if (!setList(list, stop))
            return false;
        const Variant domain = value(QStringLiteral("F_NTDOMAIN"));
        if (domain.isMissing()) {
            stop.error = ownError(5000);
            return false;
        }
        const Variant login = value(QStringLiteral("F_ULOGINNAME"));
        if (login.isMissing()) {
            stop.error = ownError(5001);
            return false;
        }
        // A row whose Add went through already carries its id: it is not added again.
        const Variant known = value(QStringLiteral("F_UID"));
        qint32 uid = 0;
        if (!known.isMissing()) {
            if (!number(known, uid, stop))
                return false;
        } else {
            if (!accountUsable(doubled(domain), doubled(login), stop))
                return false;
            auto sysUsers = users(stop);
            if (!sysUsers || !serverCall(sysUsers->Add(uid, doubled(domain), doubled(login)) < 0, stop))
                return false;
            datasource::ClsFields* field = m_c.rs.Item(QStringLiteral("F_UID"));
            if (field == nullptr || field->SetValue(Variant::fromLong(uid))) {
                stop.answer = kUndone;
                return false;
            }
        }
        list += QStringLiteral("F_MDFCOUNT = F_MDFCOUNT - 1");
        auto sysUsers = users(stop);
        if (!sysUsers || !serverCall(sysUsers->Update(uid, list) != 0, stop))
            return false;
        if (!m_o.readBackAfterAdd.isEmpty() && !readBack(uid, m_o.readBackAfterAdd, stop))
            return false;
        if (m_o.tracksCurrentUser)
            m_c.navigation.g_CurrentUserID = uid;
        if (m_o.pendingNewUserId)
            *m_o.pendingNewUserId = uid;
        return true;
    }

    bool remove(Stop& stop)
    {
        const Variant deleted = m_c.rs.GetDeleteValue(QStringLiteral("F_UID"));
        if (!deleted.isMissing()) {
            qint32 uid = 0;
            if (!number(deleted, uid, stop))
                return false;
            auto sysUsers = users(stop);
            if (!sysUsers || !serverCall(sysUsers->Delete(uid) < 0, stop))
                return false;
        }
        if (m_c.rs.Rows() > 0) {
            const Variant current = value(QStringLiteral("F_UID"));
            qint32 uid = 0;
            if (!current.isMissing() && current.toLong().ok()) {
                uid = current.toLong().value();
                m_c.navigation.g_CurrentUserID = uid;
            }
        }
        return true;
    }

    const UserSaveContext& m_c;
    const UserSaveOptions& m_o;
};

} // namespace

qint32 TransactUserRecord(const UserSaveContext& context, const UserSaveOptions& options)
{
    return Save(context, options).run();
}

QStringList UserSaveOptions::stampColumns()
{
    return {QStringLiteral("F_TEAMID"),         QStringLiteral("F_ISACTIVE"),  QStringLiteral("MRMPSN_LOGINNAME"),
            QStringLiteral("F_MRMTIME"),        QStringLiteral("F_MDFCOUNT"),  QStringLiteral("CREATOR_LOGINNAME"),
            QStringLiteral("F_CREATTIME")};
}

UserSaveOptions UserSaveOptions::usersScreen()
{
    UserSaveOptions o;
    o.checkAccountOnChange = true;
    o.refuseMissingOnChange = true;
    o.renameNeedsLoginBefore = true;
    o.readBackAfterAdd = stampColumns();
    o.rereadAfterAdd = true;
    return o;
}

UserSaveOptions UserSaveOptions::userRoles(qint32* pendingNewUserId)
{
    UserSaveOptions o;
    o.readBackAfterAdd = QStringList{QStringLiteral("F_UROLES")} + stampColumns();
    o.pendingNewUserId = pendingNewUserId;
    return o;
}

UserSaveOptions UserSaveOptions::userAuthorities(qint32* pendingNewUserId)
{
    UserSaveOptions o;
    o.readBackAfterAdd = QStringList{QStringLiteral("F_RMODULEAUTH"), QStringLiteral("F_AMODULEAUTH")} + stampColumns();
    o.pendingNewUserId = pendingNewUserId;
    return o;
}

UserSaveOptions UserSaveOptions::userAudit(qint32* pendingNewUserId)
{
    UserSaveOptions o;
    o.readBackAfterAdd = stampColumns();
    o.pendingNewUserId = pendingNewUserId;
    return o;
}

UserSaveOptions UserSaveOptions::userPicker()
{
    UserSaveOptions o;
    o.setList = PickUserSetList;
    o.updateOnlyOnChange = true;
    o.tracksCurrentUser = false;
    return o;
}

} // namespace qv::manager::users
