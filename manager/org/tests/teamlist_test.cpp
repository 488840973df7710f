// The team list's query text and its save as a table of rows and the calls each sends: new teams
// with and without a head (largest id plus one, in one transaction), changed teams with the head
// rule, deletions, refusals and server failures.
#include "teamtestsupport.h"

#include "teamlist.h"

#include "clsrecordset.h"

#include <gtest/gtest.h>

namespace qv::manager::org {
namespace {

using datasource::Enum_EditRecord;
using manager::testing::BoxRecorder;
using testing::Team;
using testing::TeamData;

// TeamData finds a prepared answer by the exact text of the statement, so this has to match what
// the save sends to the last blank. With any difference the read answers -1 and every new-team
// case fails.
const QString kMax = QStringLiteral("SELECT MAX(F_TEAMID) AS MAX_TEAMID FROM TBLTEAM");

TEST(TeamQuery, FourLinesJoinedByCrLfInTheOrderGivenOrByName)
{
    // The text is compared whole, so the missing blank before TBLTEAM.F_TEAMHEADID and the blank
    // before the first line break count as well.
    const QString head = QStringLiteral(
        "SELECT TBLTEAM.F_TEAMID, TBLTEAM.F_TEAMNAME, TBLTEAM.F_TEAMDESCRIPT,TBLTEAM.F_TEAMHEADID, "
        "F_TEAMHEADNAME=TBLUSER.F_ULOGINNAME + '(' + TBLUSER.F_USURNAME + ' ' + TBLUSER.F_UGIVENNAME + ')' \r\n"
        "FROM TBLTEAM LEFT OUTER JOIN TBLUSER ON TBLTEAM.F_TEAMHEADID = TBLUSER.F_UID\r\n"
        "WHERE TBLTEAM.F_TEAMID > 0\r\n");
    // An empty order falls back to the name, ascending. A given order is put after ORDER BY as it
    // stands, with no ASC added.
    EXPECT_EQ(QueryDMRSText(QString()), head + QStringLiteral("ORDER BY F_TEAMNAME ASC"));
    EXPECT_EQ(QueryDMRSText(QStringLiteral("F_TEAMNAME Desc")), head + QStringLiteral("ORDER BY F_TEAMNAME Desc"));
}

// A team list over rows whose saves run the team save.
class TeamHarness final : private datasource::ClsRecordsetListener {
public:
    // The open mode, the rows and the listener have to be in place before InitDataSource, because
    // the load gets its rows through DataSourceInitUser below.
    explicit TeamHarness(const QList<Team>& teams)
    {
        DefineTeamFields(rs, true);
        rs.UserOpenMode = datasource::Enum_UserMode::U_User;
        m_rows = testing::teamRows(teams);
        rs.addListener(this);
        (void)rs.InitDataSource();
        // The largest id on the server is given as 7, apart from the rows in the list. A new team
        // is therefore expected as 7 + 1 = 8 even though the list holds a team 40000.
        Recordset max({{QStringLiteral("MAX_TEAMID"), VarType::Long, 4, true}});
        (void)max.appendRow({Variant::fromLong(7)});
        data.reads[kMax] = max;
    }
    // The body runs before the members are destroyed, so rs lets go of the listener while both
    // still exist.
    ~TeamHarness() override { rs.removeListener(this); }

    TeamData data;
    datasource::ClsRecordset rs;
    // Handed to each save to receive the new id. It stays -1 after updates, deletions and failed
    // inserts, which is how the tests tell that no id was given out.
    qint32 newTeamId = -1;

private:
    void DataSourceInitUser(const QString&, const QString&) override { rs.SFRecordset = m_rows; }
    // The save's number is cast straight to the recordset's answer, so UpdateRecord returns what
    // TransactDMRecord decided. The numbers the save returns have to stay in step with
    // Enum_EditRecord.
    void UserUpdateRecord(Enum_EditRecord& Update_Succeed) override
    {
        Update_Succeed = Enum_EditRecord(TransactDMRecord(rs, data, newTeamId));
    }
    Recordset m_rows;
};

TEST(TeamSave, EachEditSendsItsCalls)
{
    // The calls are the complete log in order, so one call too many fails a case just as a missing
    // one does. An empty box means that no message may appear.
    struct Case {
        const char* what;
        std::function<void(datasource::ClsRecordset&)> edit;
        Enum_EditRecord answer;
        QStringList calls;
        qint32 newId;
        QString box;
    };
    // An ASSERT leaves only this lambda. A refused Modify is reported as a failure, but the rest
    // of the edit still runs.
    const auto set = [](datasource::ClsRecordset& rs, const char* field, const Variant& v) {
        ASSERT_FALSE(rs.Modify(QString::fromLatin1(field), v));
    };
    const Variant sales = Variant::fromString(QStringLiteral("Sales East"));
    // An edit works on row 1, team 2 with head 5, unless it moves first. An update sends name,
    // description and head together, so the apostrophe case repeats the untouched head as '5'.
    const Case cases[] = {
        {"a new team without a head",
         [&](datasource::ClsRecordset& rs) {
             // Without a head the column F_TEAMHEADID is left out of the insert, while the missing
             // description is still sent as ''.
             ASSERT_FALSE(rs.NewRecord());
             set(rs, "F_TEAMNAME", sales);
         },
         Enum_EditRecord::E_Succeed,
         {QStringLiteral("BeginTrans"), QStringLiteral("read ") + kMax,
          QStringLiteral("Insert TBLTEAM | F_TEAMID , F_TEAMNAME, F_TEAMDESCRIPT | 8, 'Sales East', '' | "),
          QStringLiteral("CommitTrans")},
         8,
         {}},
        {"a new team with a head and a description",
         [&](datasource::ClsRecordset& rs) {
             // A head adds a fourth column, and its id goes out in quotes, '5', although the field
             // is a Long.
             ASSERT_FALSE(rs.NewRecord());
             set(rs, "F_TEAMNAME", sales);
             set(rs, "F_TEAMDESCRIPT", Variant::fromString(QStringLiteral("East coast")));
             set(rs, "F_TEAMHEADID", Variant::fromLong(5));
         },
         Enum_EditRecord::E_Succeed,
         {QStringLiteral("BeginTrans"), QStringLiteral("read ") + kMax,
          QStringLiteral("Insert TBLTEAM | F_TEAMID , F_TEAMNAME, F_TEAMDESCRIPT, F_TEAMHEADID | "
                         "8, 'Sales East', 'East coast', '5' | "),
          QStringLiteral("CommitTrans")},
         8,
         {}},
        {"a name and a description with apostrophes",
         [&](datasource::ClsRecordset& rs) {
             set(rs, "F_TEAMNAME", Variant::fromString(QStringLiteral("O'Brien's")));
             set(rs, "F_TEAMDESCRIPT", Variant::fromString(QStringLiteral("it's")));
         },
         Enum_EditRecord::E_Succeed,
         {QStringLiteral("Update TBLTEAM | F_TEAMNAME = 'O''Brien''s', F_TEAMDESCRIPT = 'it''s', "
                         "F_TEAMHEADID = '5' |  | F_TEAMID = 2")},
         -1,
         {}},
        {"a head whose user row is gone",
         [&](datasource::ClsRecordset& rs) {
             // Row 2 has head id 9 but no head name, as the outer join answers when the user row
             // is missing. The update then sends NULL instead of 9.
             rs.setAbsolutePosition(2);
             set(rs, "F_TEAMDESCRIPT", Variant::null());
         },
         Enum_EditRecord::E_Succeed,
         {QStringLiteral("Update TBLTEAM | F_TEAMNAME = 'Service', F_TEAMDESCRIPT = '', F_TEAMHEADID = NULL |  | "
                         "F_TEAMID = 40000")},
         -1,
         {}},
        {"no name", [&](datasource::ClsRecordset& rs) { set(rs, "F_TEAMNAME", Variant::null()); },
         Enum_EditRecord::E_Defeat, {}, -1, QStringLiteral("Team name can't be null !")},
        {"a deleted team",
         [&](datasource::ClsRecordset& rs) {
             // A deletion is a single statement on the id, with no transaction around it.
             rs.setAbsolutePosition(2);
             ASSERT_FALSE(rs.DeleteRecord());
         },
         Enum_EditRecord::E_Succeed, {QStringLiteral("Delete TBLTEAM | F_TEAMID = 40000")}, -1, {}},
        {"a new row deleted before its save",
         [&](datasource::ClsRecordset& rs) {
             // The server never heard of this row, so there is nothing to delete there and the
             // save succeeds with an empty log.
             ASSERT_FALSE(rs.NewRecord());
             ASSERT_FALSE(rs.DeleteRecord());
         },
         Enum_EditRecord::E_Succeed, {}, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoxRecorder boxes;
        // A fresh harness for each case keeps pending edits, log and newTeamId from leaking into
        // the next one.
        TeamHarness h({{2, QStringLiteral("Sales"), QStringLiteral("old"), 5, QStringLiteral("eve(E F)")},
                       {40000, QStringLiteral("Service"), QStringLiteral("x"), 9, {}}});
        c.edit(h.rs);
        EXPECT_EQ(h.rs.UpdateRecord(), c.answer);
        EXPECT_EQ(h.data.log, c.calls);
        EXPECT_EQ(h.newTeamId, c.newId);
        // GetValue(0) reads the current row. The id has to be in the row as well as in newTeamId,
        // or a later edit of the same row would have no id for its condition.
        if (c.newId > 0) {
            EXPECT_EQ(h.rs.Item(QStringLiteral("F_TEAMID"))->GetValue(0).toLong().valueOr(0), c.newId);
        }
        // This has to be an ASSERT, because shown[0] is read below when a message is expected.
        ASSERT_EQ(boxes.shown.size(), c.box.isEmpty() ? 0 : 1);
        if (!c.box.isEmpty()) {
            EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("TransactDMRecord"));
            EXPECT_EQ(boxes.shown[0].description, c.box);
        }
    }
}

TEST(TeamSave, AFailedInsertRollsBackAndKeepsTheRowPending)
{
    BoxRecorder boxes;
    TeamHarness h({{2, QStringLiteral("Sales")}});
    // One refusal is set up: the first insert fails, and a further one would go through.
    h.data.failing[QStringLiteral("Insert")] = 1;
    ASSERT_FALSE(h.rs.NewRecord());
    ASSERT_FALSE(h.rs.Modify(QStringLiteral("F_TEAMNAME"), Variant::fromString(QStringLiteral("North"))));
    EXPECT_EQ(h.rs.UpdateRecord(), Enum_EditRecord::E_Defeat);
    // Rollback as the last call also shows that no commit followed the refused insert.
    EXPECT_EQ(h.data.log.last(), QStringLiteral("RollbackTrans"));
    EXPECT_EQ(h.newTeamId, -1);
    // The number worked out for the insert, 8, must not stay behind in the row when the insert is
    // undone.
    EXPECT_TRUE(h.rs.Item(QStringLiteral("F_TEAMID"))->GetValue(0).isMissing());
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].description, QStringLiteral("refused by the server"));
    // The row still counts as new, so the user's entry is not lost and can be saved again.
    EXPECT_EQ(h.rs.EditStatus(), datasource::Enum_EditStatus::E_AddNew);
}

TEST(TeamSave, AnEmptyTableHasNoLargestIdAndTheSaveFails)
{
    BoxRecorder boxes;
    TeamHarness h({});
    // MAX over an empty table answers one row holding Null, not zero rows, so the prepared answer
    // has that shape too.
    Recordset none({{QStringLiteral("MAX_TEAMID"), VarType::Long, 4, true}});
    (void)none.appendRow({Variant::null()});
    // Replaces the answer of 7 that the harness put under the same statement.
    h.data.reads[kMax] = none;
    ASSERT_FALSE(h.rs.NewRecord());
    ASSERT_FALSE(h.rs.Modify(QStringLiteral("F_TEAMNAME"), Variant::fromString(QStringLiteral("North"))));
    EXPECT_EQ(h.rs.UpdateRecord(), Enum_EditRecord::E_Defeat);
    EXPECT_EQ(h.data.log.last(), QStringLiteral("RollbackTrans"));
    // The save has to stop at the Null and must not build an insert from it.
    EXPECT_FALSE(h.data.log.join(u'\n').contains(QStringLiteral("Insert")));
    EXPECT_EQ(boxes.shown.size(), 1);
}

} // namespace
} // namespace qv::manager::org
