// What the user block's tests share: a recording administrator session, VW_USER rows built from a
// few values, and a data source under the block's fields whose saves run the user save.
#pragma once

#include "../../app/tests/fakesession.h"

#include "useradmin.h"
#include "userfields.h"
#include "usersave.h"

#include "clsrecordset.h"
#include "datevalue.h"
#include "navigationstate.h"

#include <QDate>

#include <map>
#include <memory>

namespace qv::manager::users::testing {

using manager::testing::FakeData;

// Every call written to one log; answers chosen by the test, per member.
struct RecordingAdmin final : UserAdminPort {
    // Keeps only a reference to its RecordingAdmin, so the admin must outlive each object handed
    // out. Log, counters and planned failures sit in the owner, which lets a test follow a save
    // that asks for a new users object per call. SetAuditRule isn't overridden here: the base
    // answers it with -1 and nothing is logged.
    struct UsersObject final : SysUsersPort {
        explicit UsersObject(RecordingAdmin& owner) : m(owner) {}
        qint32 Add(qint32& UID, const QString& NTDomain, const QString& LoginName) override
        {
            // The two-argument arg fills both places in one pass, so a percent sign inside the
            // domain name can't be taken for the next place.
            m.log << QStringLiteral("Add(%1, %2)").arg(NTDomain, LoginName);
            // UID is written before the answer is decided, so a refused Add also hands back
            // newUid. Two Adds give the same number unless the test changes newUid between them.
            UID = m.newUid;
            return m.answer(QStringLiteral("Add"));
        }
        qint32 Update(qint32 UID, const QString& SetList) override
        {
            m.log << QStringLiteral("Update(%1)").arg(UID);
            // The set list is kept apart from the log, at the same position as its Update entry
            // among the Update calls; refused ones are kept too.
            m.setLists << SetList;
            return m.answer(QStringLiteral("Update"));
        }
        qint32 Rename(qint32 UID, const QString& NTDomain, const QString& LoginName) override
        {
            m.log << QStringLiteral("Rename(%1, %2, %3)").arg(UID).arg(NTDomain, LoginName);
            return m.answer(QStringLiteral("Rename"));
        }
        qint32 Activate(qint32 UID) override
        {
            m.log << QStringLiteral("Activate(%1)").arg(UID);
            return m.answer(QStringLiteral("Activate"));
        }
        qint32 Deactivate(qint32 UID) override
        {
            m.log << QStringLiteral("Deactivate(%1)").arg(UID);
            return m.answer(QStringLiteral("Deactivate"));
        }
        qint32 Delete(qint32 UID) override
        {
            m.log << QStringLiteral("Delete(%1)").arg(UID);
            return m.answer(QStringLiteral("Delete"));
        }
        qint32 SetOneTimePassword(qint32 UID, const QString& Password) override
        {
            // The log entry names only the user; the password goes to its own list, so log
            // comparisons don't depend on it.
            m.log << QStringLiteral("SetOneTimePassword(%1)").arg(UID);
            m.passwords << Password;
            return m.answer(QStringLiteral("SetOneTimePassword"));
        }
        qint32 HandOver(qint32 ERType, qint32 FromUser, qint32 ToUser) override
        {
            m.log << QStringLiteral("HandOver(%1, %2, %3)").arg(ERType).arg(FromUser).arg(ToUser);
            return m.answer(QStringLiteral("HandOver"));
        }
        RecordingAdmin& m;
    };

    // Answers straight from status and disabled without passing through answer(), so failing and
    // failOnCall have no effect here and error stays as it was. Disabled is written even when
    // status is not 0.
    qint32 UserStatus(const QString& DomainName, const QString& UserName, bool& Disabled) override
    {
        log << QStringLiteral("UserStatus(%1, %2)").arg(DomainName, UserName);
        Disabled = disabled;
        return status;
    }
    qint32 Domains(QList<NTDomain>& vDomains) override
    {
        log << QStringLiteral("Domains");
        // On a failing answer the caller's list is left as it came in, as the proxy port does.
        if (domainsAnswer == 0)
            vDomains = domains;
        return domainsAnswer;
    }
    qint32 DomainUsers(const QString& DomainName, bool IsLocal, QList<NTAccount>& vDomainUsers) override
    {
        log << QStringLiteral("DomainUsers(%1, %2)").arg(DomainName).arg(IsLocal);
        if (domainUsersAnswer == 0) {
            // A domain without an entry in accounts gives an empty list and still answers 0, so it
            // reads as a domain with no accounts and not as a failure.
            const auto found = accounts.find(DomainName);
            vDomainUsers = found == accounts.end() ? QList<NTAccount>{} : found->second;
        }
        return domainUsersAnswer;
    }
    std::shared_ptr<SysUsersPort> Users() override
    {
        // Users() is counted here and not logged, so usersAsked is the place to check how often a
        // fresh object was asked for.
        ++usersAsked;
        return std::make_shared<UsersObject>(*this);
    }
    ErrorInfo errInfo() override { return error; }

    // Decides the answer of one SysUsers call and counts it, refused or not. With
    // failing["Update"] = 2 the first two Updates answer -1 and the third 0; with
    // failOnCall["Add"] = 2 only the second Add is refused.
    qint32 answer(const QString& member)
    {
        const int call = ++calls[member];
        const auto at = failOnCall.find(member);
        const bool failsHere = at != failOnCall.end() && at->second == call;
        const auto found = failing.find(member);
        if (!failsHere && (found == failing.end() || found->second == 0))
            return 0;
        // A refusal planned by call number doesn't use up one of the counted failures, so both
        // plans can be set for the same member.
        if (!failsHere)
            --found->second;
        // The source and description carry the member's name, which lets a test tell which refusal
        // was reported. A later success doesn't clear error.
        error = ErrorInfo{0x800403D0u, QStringLiteral("SysUsers.") + member, QStringLiteral("refused ") + member};
        return -1;
    }

    QStringList log;
    QStringList setLists;
    // The one-time passwords sent, in order.
    QStringList passwords;
    qint32 status = 0;
    bool disabled = false;
    qint32 newUid = 42;
    int usersAsked = 0;
    // The machine accounts: the domains, each domain's accounts, and the two calls' answers.
    QList<NTDomain> domains;
    std::map<QString, QList<NTAccount>> accounts;
    // Any value but 0 makes Domains fail with just that answer; domainUsersAnswer does the same
    // for DomainUsers.
    qint32 domainsAnswer = 0;
    qint32 domainUsersAnswer = 0;
    // How many of the next calls of a member fail.
    std::map<QString, int> failing;
    // The one call of a member (counted from 1) that fails, and the calls made so far.
    std::map<QString, int> failOnCall;
    std::map<QString, int> calls;
    ErrorInfo error;
};

// Midnight of the given day as a Date variant. The conversion's value is taken unchecked, so the
// arguments must form a real calendar date.
inline Variant day(int y, int m, int d)
{
    return Variant::fromDate(dates::fromDateTime(QDate(y, m, d), QTime(0, 0)).value());
}

// VW_USER rows: uid, domain, login, active, team id and name, given name; the other columns Null.
struct UserRow {
    // The three arguments are what tells rows apart; left alone, the rest describes an active user
    // of team 1, "Sales", without leader or given name.
    UserRow(qint32 id, QString dom, QString name) : uid(id), domain(std::move(dom)), login(std::move(name)) {}
    qint32 uid;
    QString domain;
    QString login;
    bool active = true;
    qint32 team = 1;
    QString teamName = QStringLiteral("Sales");
    QString given;
    QString surname;
    // Wins over team and teamName: both team columns become Null whatever those two hold.
    bool noTeam = false;
    // The leader's number and login name (0: none).
    qint32 leader = 0;
    QString leaderName;
};

// Builds the columns from userFieldDefs(), so a field added there appears here by itself, Null
// until a branch below gives it a value. An empty list gives a recordset with columns and no rows.
inline Recordset userRows(const QList<UserRow>& rows)
{
    QList<FieldInfo> fields;
    for (const UserFieldDef& def : userFieldDefs()) {
        // String is the fallback for field types that none of the branches names.
        VarType type = VarType::String;
        if (def.type == datasource::Enum_FieldType::F_Numeral)
            type = VarType::Long;
        else if (def.type == datasource::Enum_FieldType::F_Boolean)
            type = VarType::Boolean;
        else if (def.type == datasource::Enum_FieldType::F_Date)
            type = VarType::Date;
        fields << FieldInfo{QString::fromLatin1(def.name), type, 64, true};
    }
    // These three are not taken from the field definitions and have no branch below, so they are
    // Null in each row.
    for (const char* extra : {"F_UROLES", "F_RMODULEAUTH", "F_AMODULEAUTH"})
        fields << FieldInfo{QString::fromLatin1(extra), VarType::Long, 4, true};
    Recordset rs(fields);
    for (const UserRow& r : rows) {
        QList<Variant> values;
        // Walking the same field list that made the recordset keeps values and columns equal in
        // number and order.
        for (const FieldInfo& f : fields) {
            const QString& n = f.name;
            if (n == u"F_UID")
                values << Variant::fromLong(r.uid);
            else if (n == u"F_NTDOMAIN")
                values << Variant::fromString(r.domain);
            else if (n == u"F_ULOGINNAME")
                values << Variant::fromString(r.login);
            else if (n == u"F_ISACTIVE")
                values << Variant::fromBoolean(r.active);
            else if (n == u"F_TEAMID")
                values << (r.noTeam ? Variant::null() : Variant::fromLong(r.team));
            else if (n == u"TEAM_NAME")
                values << (r.noTeam ? Variant::null() : Variant::fromString(r.teamName));
            else if (n == u"F_UGIVENNAME" && !r.given.isEmpty())
                values << Variant::fromString(r.given);
            else if (n == u"F_USURNAME" && !r.surname.isEmpty())
                values << Variant::fromString(r.surname);
            else if (n == u"F_LEADERID" && r.leader != 0)
                values << Variant::fromLong(r.leader);
            else if (n == u"LEADER_LOGINNAME" && r.leader != 0)
                values << Variant::fromString(r.leaderName);
            else if (n == u"F_MDFCOUNT")
                values << Variant::fromLong(3);
            else
                values << Variant::null();
        }
        (void)rs.appendRow(values);
    }
    return rs;
}

// The read-back's answer for one user: stamps of the server.
inline Recordset readBackRow(qint32 team, bool active, qint32 count)
{
    QList<FieldInfo> fields;
    for (const char* n : {"F_UROLES", "F_RMODULEAUTH", "F_AMODULEAUTH", "F_TEAMID", "F_MDFCOUNT"})
        fields << FieldInfo{QString::fromLatin1(n), VarType::Long, 4, true};
    fields << FieldInfo{QStringLiteral("F_ISACTIVE"), VarType::Boolean, 2, true};
    for (const char* n : {"MRMPSN_LOGINNAME", "CREATOR_LOGINNAME"})
        fields << FieldInfo{QString::fromLatin1(n), VarType::String, 64, true};
    for (const char* n : {"F_MRMTIME", "F_CREATTIME"})
        fields << FieldInfo{QString::fromLatin1(n), VarType::Date, 8, true};
    // The values below follow the order in which the fields were added: five Long, one Boolean,
    // two String, two Date. readBackRow(2, true, 4) gives 6, 16, 32, 2, 4, True, "admin", "root"
    // and the two days. A new field needs its value at the same place.
    Recordset rs(fields);
    (void)rs.appendRow({Variant::fromLong(6), Variant::fromLong(0x10), Variant::fromLong(0x20), Variant::fromLong(team),
                        Variant::fromLong(count), Variant::fromBoolean(active), Variant::fromString(QStringLiteral("admin")),
                        Variant::fromString(QStringLiteral("root")), day(2026, 12, 19), day(2020, 1, 2)});
    return rs;
}

// A data source of the block's fields over rows, whose saves answer the user save.
class SaveHarness final : private datasource::ClsRecordsetListener {
public:
    // In the initializer list the inner options is the parameter, which is moved from; the
    // constructor body must not read that name afterwards.
    SaveHarness(const QList<UserRow>& rows, UserSaveOptions options, bool activeEditable = true)
        : m_log(), data(m_log), options(std::move(options))
    {
        DefineUserFields(rs);
        for (const char* extra : {"F_UROLES", "F_RMODULEAUTH", "F_AMODULEAUTH"})
            if (auto* f = rs.Add(QString::fromLatin1(extra)))
                f->FieldType = datasource::Enum_FieldType::F_Numeral;
        // The item is used without a check, so DefineUserFields must have created F_ISACTIVE
        // before. The flag plays the part of the right that UserBlock::InitUserBlock tests for
        // this field.
        rs.Item(QStringLiteral("F_ISACTIVE"))->Edit = activeEditable;
        rs.UserOpenMode = datasource::Enum_UserMode::U_User;
        m_rows = userRows(rows);
        // Rows reach the data source through DataSourceInitUser, so m_rows must be filled and the
        // listener registered before InitDataSource runs.
        rs.addListener(this);
        (void)rs.InitDataSource();
    }
    ~SaveHarness() override { rs.removeListener(this); }

    // The answer of the last save.
    qint32 lastAnswer = -100;
    // Must stay declared before data, which is constructed from it: members are initialised in the
    // order of declaration. The admin writes to its own log.
    QStringList m_log;
    FakeData data;
    RecordingAdmin admin;
    NavigationState navigation;
    UserSaveOptions options;
    datasource::ClsRecordset rs;

private:
    // Condition and order are ignored, so the rows given to the constructor come back unfiltered.
    void DataSourceInitUser(const QString&, const QString&) override { rs.SFRecordset = m_rows; }
    void UserUpdateRecord(datasource::Enum_EditRecord& Update_Succeed) override
    {
        // The plain number is kept before the cast to the enum, so a test can check the exact
        // answer of the save.
        lastAnswer = TransactUserRecord(UserSaveContext{rs, admin, data, navigation}, options);
        Update_Succeed = datasource::Enum_EditRecord(lastAnswer);
    }
    Recordset m_rows;
};

} // namespace qv::manager::users::testing
