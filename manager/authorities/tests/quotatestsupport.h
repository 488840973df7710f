// What the quota grid's and the team picker's tests share: a data session whose reads answer the
// recordsets put under their statements and whose writes are logged and answered as the test
// chooses, and recordsets of team and quota rows.
#pragma once

#include "../../app/tests/fakesession.h"

#include "recordset.h"

#include <map>
#include <set>

namespace qv::manager::authorities::testing {

// Reads by statement (a missing one, or one in failingReads, fails with the session's error);
// Insert, Update and Delete logged in one line each and answered by writeAnswer.
struct QuotaData final : manager::testing::FakeSession<DataPort> {
    explicit QuotaData(QStringList& log) : FakeSession<DataPort>(QStringLiteral("DataCenter"), log) {}
    qint32 OpenRecordsetByString(Recordset& vRecordset, const QString& vQueryString) override
    {
        m_log << QStringLiteral("read ") + vQueryString;
        const auto found = reads.find(vQueryString);
        if (found == reads.end() || failingReads.contains(vQueryString)) {
            error = ErrorInfo{0x80040210u, QStringLiteral("QUORVEL Sales System - Data Server"),
                              QStringLiteral("read refused")};
            return -1;
        }
        vRecordset = found->second;
        return 0;
    }
    qint32 Update(const QString& TableName, const QString& SetList, const QString& FromSrc,
                  const QString& Condition) override
    {
        return write(QStringLiteral("Update %1 | %2 | %3 | %4").arg(TableName, SetList, FromSrc, Condition));
    }
    qint32 Insert(const QString& TableName, const QString& FieldsList, const QString& ValuesList,
                  const QString& GUID) override
    {
        return write(QStringLiteral("Insert %1 | %2 | %3 | %4").arg(TableName, FieldsList, ValuesList, GUID));
    }
    qint32 Delete(const QString& TableName, const QString& Condition) override
    {
        return write(QStringLiteral("Delete %1 | %2").arg(TableName, Condition));
    }
    std::shared_ptr<RightsPort> MyInfo() override { return rights; }

    // The writes only, in order.
    [[nodiscard]] QStringList writes() const
    {
        QStringList out;
        for (const QString& line : m_log)
            if (!line.startsWith(u"read ") && !line.startsWith(u"DataCenter."))
                out << line;
        return out;
    }

    std::map<QString, Recordset> reads;
    std::set<QString> failingReads;
    std::shared_ptr<manager::testing::FakeRights> rights = std::make_shared<manager::testing::FakeRights>();
    qint32 writeAnswer = 0;

private:
    qint32 write(const QString& line)
    {
        m_log << line;
        if (writeAnswer < 0)
            error = ErrorInfo{0x80040468u, QStringLiteral("QUORVEL Sales System - Data Server"),
                              QStringLiteral("write refused")};
        return writeAnswer;
    }
};

// Team rows as TBLTEAM gives them to the picker (a description "NULL" is Null).
inline Recordset teamRows(const QList<std::tuple<qint32, QString, QString>>& rows)
{
    Recordset rs({FieldInfo{QStringLiteral("TeamID"), VarType::Long, 4, true},
                  FieldInfo{QStringLiteral("TeamName"), VarType::String, 64, true},
                  FieldInfo{QStringLiteral("TeamDescription"), VarType::String, 255, true}});
    for (const auto& [id, name, description] : rows)
        (void)rs.appendRow({Variant::fromLong(id), Variant::fromString(name),
                            description == u"NULL" ? Variant::null() : Variant::fromString(description)});
    return rs;
}

// Quota rows as the left join gives them (a name "NULL" is Null: the team is gone).
struct QuotaRow {
    qint32 team;
    QString name;
    bool quota = false;
    bool forecast = false;
};
inline Recordset quotaRows(const QList<QuotaRow>& rows)
{
    Recordset rs({FieldInfo{QStringLiteral("TeamID"), VarType::Long, 4, true},
                  FieldInfo{QStringLiteral("TeamName"), VarType::String, 64, true},
                  FieldInfo{QStringLiteral("MngTeam"), VarType::Boolean, 2, false},
                  FieldInfo{QStringLiteral("MngTeamFC"), VarType::Boolean, 2, false}});
    for (const QuotaRow& r : rows)
        (void)rs.appendRow({Variant::fromLong(r.team), r.name == u"NULL" ? Variant::null() : Variant::fromString(r.name),
                            Variant::fromBoolean(r.quota), Variant::fromBoolean(r.forecast)});
    return rs;
}

} // namespace qv::manager::authorities::testing
