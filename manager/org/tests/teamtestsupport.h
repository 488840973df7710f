// What the teams screen's tests share: a data session that answers the reads the test put under
// their statements and logs every write and transaction call, team and member rows built from a few
// values, and the recording administrator session of the user tests.
#pragma once

#include "../../users/tests/usertestsupport.h"

#include "sessionports.h"

#include "recordset.h"

#include <map>

namespace qv::manager::org::testing {

using users::testing::RecordingAdmin;

// Every call in one log; a write named in `failing` fails once with `failure`.
struct TeamData final : DataPort {
    qint32 Login() override { return 0; }
    qint32 Logout() override { return 0; }
    bool Logined() override { return true; }
    // Holds the error of the last failed call. A later success does not clear it, so it means
    // something only after a call answered -1.
    ErrorInfo errInfo() override { return error; }
    qint32 OpenRecordsetByString(Recordset& vRecordset, const QString& vQueryString) override
    {
        log << QStringLiteral("read ") + vQueryString;
        const auto found = reads.find(vQueryString);
        // An unknown statement fails before fails() is asked, so it uses up none of the refusals
        // set for "read". The caller's recordset is left untouched in both cases.
        if (found == reads.end() || fails(QStringLiteral("read")))
            return failWith();
        // The entry stays in the map, so the same statement can be read again with the same
        // answer.
        vRecordset = found->second;
        return 0;
    }
    qint32 Update(const QString& TableName, const QString& SetList, const QString& FromSrc,
                  const QString& Condition) override
    {
        // Logged before the refusal is decided, so refused writes are in the log too. The four
        // texts go into one arg call, which fills the places in a single pass; a percent sign with
        // a digit inside a value is not replaced again.
        log << QStringLiteral("Update %1 | %2 | %3 | %4").arg(TableName, SetList, FromSrc, Condition);
        return fails(QStringLiteral("Update")) ? failWith() : 0;
    }
    qint32 Insert(const QString& TableName, const QString& FieldsList, const QString& ValuesList,
                  const QString& GUID) override
    {
        log << QStringLiteral("Insert %1 | %2 | %3 | %4").arg(TableName, FieldsList, ValuesList, GUID);
        return fails(QStringLiteral("Insert")) ? failWith() : 0;
    }
    qint32 Delete(const QString& TableName, const QString& Condition) override
    {
        log << QStringLiteral("Delete %1 | %2").arg(TableName, Condition);
        return fails(QStringLiteral("Delete")) ? failWith() : 0;
    }
    // The three transaction calls are logged but do not look at `failing`, so a test cannot make
    // them fail.
    qint32 BeginTrans() override
    {
        log << QStringLiteral("BeginTrans");
        return 0;
    }
    qint32 CommitTrans() override
    {
        log << QStringLiteral("CommitTrans");
        return 0;
    }
    qint32 RollbackTrans() override
    {
        log << QStringLiteral("RollbackTrans");
        return 0;
    }
    std::shared_ptr<RightsPort> MyInfo() override { return nullptr; }

    // Counts down. With failing["Insert"] = 1 the first insert is refused and the count drops to
    // 0, so the second goes through; a count of 2 would refuse two in a row.
    bool fails(const QString& call)
    {
        const auto it = failing.find(call);
        if (it == failing.end() || it->second == 0)
            return false;
        --it->second;
        return true;
    }
    qint32 failWith()
    {
        error = failure;
        return -1;
    }

    QStringList log;
    std::map<QString, Recordset> reads;
    // The keys in use are "read", "Update", "Insert" and "Delete"; any other key has no effect.
    std::map<QString, int> failing;
    ErrorInfo failure{0x80040201u, QStringLiteral("DataCenter"), QStringLiteral("refused by the server")};
    ErrorInfo error;
};

// A team of the list: id, name, description, head id and the head's name ("" for Null).
struct Team {
    qint32 id;
    QString name;
    QString description = {};
    qint32 head = 0; // 0: none
    QString headName = {};
};

// The values are appended by position, so they have to follow the order of the fields. A head id
// with an empty head name gives the row of a head whose user is missing.
inline Recordset teamRows(const QList<Team>& teams)
{
    QList<FieldInfo> fields{{QStringLiteral("F_TEAMID"), VarType::Long, 4, true},
                            {QStringLiteral("F_TEAMNAME"), VarType::String, 64, true},
                            {QStringLiteral("F_TEAMDESCRIPT"), VarType::String, 255, true},
                            {QStringLiteral("F_TEAMHEADID"), VarType::Long, 4, true},
                            {QStringLiteral("F_TEAMHEADNAME"), VarType::String, 200, true}};
    Recordset rs(fields);
    // Empty text becomes Null, so a row with a real empty string cannot be built here; a test has
    // to write it afterwards.
    const auto text = [](const QString& s) { return s.isEmpty() ? Variant::null() : Variant::fromString(s); };
    for (const Team& t : teams)
        (void)rs.appendRow({Variant::fromLong(t.id), text(t.name), text(t.description),
                            t.head == 0 ? Variant::null() : Variant::fromLong(t.head), text(t.headName)});
    return rs;
}

// A member of the list as the member query answers it.
struct Member {
    qint32 uid;
    QString login;
    QString surname = {};
    QString prefix = {};
    QString job = {};
};

// The fields stand in the order of the member query's select list. Given name and duty are Null
// and the domain is HOST in every row, which is what the expected set lists rest on.
inline Recordset memberRows(const QList<Member>& members)
{
    QList<FieldInfo> fields;
    for (const char* n : {"F_USURNAME", "F_UGIVENNAME", "F_UPREFIX", "F_ULOGINNAME", "F_UJOBTITLE", "F_UDUTY"})
        fields << FieldInfo{QString::fromLatin1(n), VarType::String, 64, true};
    fields << FieldInfo{QStringLiteral("F_UID"), VarType::Long, 4, true};
    fields << FieldInfo{QStringLiteral("F_NTDOMAIN"), VarType::String, 64, true};
    Recordset rs(fields);
    const auto text = [](const QString& s) { return s.isEmpty() ? Variant::null() : Variant::fromString(s); };
    for (const Member& m : members)
        (void)rs.appendRow({text(m.surname), Variant::null(), text(m.prefix), text(m.login), text(m.job), Variant::null(),
                            Variant::fromLong(m.uid), Variant::fromString(QStringLiteral("HOST"))});
    return rs;
}

} // namespace qv::manager::org::testing
