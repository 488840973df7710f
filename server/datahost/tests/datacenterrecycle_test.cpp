// The recycle bin of the session in-process: approved records discarded and brought back with the
// modifier stamp and the log, discarded records destroyed with their files, notes, attachments,
// category values, lines and access rows, and every refusal in its order (table, right, reach of
// the user's record authorities, state of the rows) leaving the rows as they were.
#include "datacenter.h"
#include "datahostfixture.h"
#include "localsession.h"

#include "db/connection.h"
#include "logenums.h"
#include "tlogfile.h"
#include "tobservator.h"

#include <gtest/gtest.h>

namespace {

using namespace qv;
using namespace qv::datahost;
using namespace qv::datahost::test;

constexpr quint32 kNotRecyclable = 0x80040278u;
constexpr quint32 kNoBinRight = 0x80040291u;
constexpr quint32 kNotApproved = 0x800402ABu;
constexpr quint32 kNotDiscarded = 0x800402ACu;
constexpr quint32 kDiscardNotAllowed = 0x800402E4u;
// A bit of the user's module word in TBLUSER. It is needed for Recover and Destroy but not for
// Abandon.
constexpr qint32 kRecycleBinRight = 0x10000;
// Record type numbers as stored in F_RECTYPEIDX. They pick the row that grantRecord() changes.
constexpr qint32 kExpense = 16;
constexpr qint32 kQuotation = 12;

// Abandon cells of the Self, Team and All rows of a Self/Team/All record type.
constexpr qint32 kAbandonSelf = 0x10;
// Each range takes eight bits of the word, so the same cell lies eight bits higher in the next
// range: 0x10, then 0x1000, then 0x100000.
constexpr qint32 kAbandonTeam = 0x1000;
constexpr qint32 kAbandonAll = 0x100000;
// Browse cells of the three rows: a record is discarded, brought back or destroyed only where the
// user reads it, so the tests of the other cells let him read every record.
constexpr qint32 kBrowseEveryRange = 0x010101;

// Names the call to make, so that a table of cases or a loop can run the three methods, which take
// the same arguments.
enum class Verb { Abandon, Recover, Destroy };

qint32 call(DataCenter& s, Verb verb, const QString& table, const QString& condition)
{
    switch (verb) {
    case Verb::Abandon:
        return s.Abandon(table, condition);
    case Verb::Recover:
        return s.Recover(table, condition);
    case Verb::Destroy:
        return s.Destroy(table, condition);
    }
    // Each named verb returns inside the switch, so this line is not reached with any of them.
    return 0;
}

// The sessions of one database. A user's rights are read at the first log-in, so rights are
// granted before any session is opened.
class RecycleFixture {
public:
    // Only connects. The assertions that stop a test cannot be used in a constructor, so a failure
    // is reported later through ready(), which a test has to ask first.
    RecycleFixture() { m_db = m_fixture.connect(); }

    // Fills why in either case; the result alone tells whether the fixture and the connection can
    // be used.
    [[nodiscard]] bool ready(std::string& why) const
    {
        why = m_fixture.error().description.toStdString();
        return m_fixture.ok() && m_db;
    }
    // Runs a script, so one call may hold several statements separated by semicolons. A failed
    // assertion leaves this helper only, not the test that called it.
    void sql(const QString& text)
    {
        auto done = m_db->executeScript(text);
        ASSERT_TRUE(done.ok()) << text.toStdString() << ": " << done.error().description.toStdString();
    }
    // Replaces the whole word of that user and type, so earlier cells are lost unless the caller
    // puts them in again. It is an update: without a matching row it changes nothing and still
    // succeeds.
    void grantRecord(qint32 user, qint32 type, qint32 word)
    {
        sql(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = %1 WHERE F_UID = %2 AND F_RECTYPEIDX = %3")
                .arg(word)
                .arg(user)
                .arg(type));
    }
    // Replaces the whole module word as well, so the user keeps no other module right than those
    // in word.
    void grantModule(qint32 user, qint32 word)
    {
        sql(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = %1 WHERE F_UID = %2").arg(word).arg(user));
    }
    // The observator is made at the first log-in and shared by later sessions. Rights and tables
    // set up before that call are therefore in place when it starts.
    std::unique_ptr<DataCenter> loggedIn(const QString& login)
    {
        if (!m_observator)
            m_observator = m_fixture.makeObservator();
        return loggedInSession(m_observator, login);
    }
    QString scalar(const QString& text) { return m_fixture.scalar(text); }
    [[nodiscard]] QString home() const { return m_fixture.home(); }

private:
    // Declared first and so destroyed last, after the observator and the connection. Sessions
    // belong to the test and must end before this object does.
    DataHostFixture m_fixture;
    std::unique_ptr<db::Database> m_db;
    std::shared_ptr<observa::TObservator> m_observator;
};

std::string why(const DataCenter& s)
{
    return s.ErrInfo()->Description().toStdString();
}

quint32 number(const DataCenter& s)
{
    return quint32(s.ErrInfo()->Number());
}

// An audited table of our own that carries everything the cascade removes and stamps its updates.
const QString kBinTable = QStringLiteral(
    "CREATE TABLE TBLBINTEST (F_RID VARCHAR(36) NOT NULL PRIMARY KEY, F_FILEID VARCHAR(36) NULL, "
    "F_ABANDONED INT NOT NULL DEFAULT 0, F_AUDITSTIDX INT NOT NULL DEFAULT 2, F_MRMPSNID INT NULL, "
    "F_MRMTIME DATETIME NULL, F_MDFCOUNT INT NOT NULL DEFAULT 0);"
    "INSERT INTO SYSTBLCONTENT (F_TBLID, F_TBLNAME, F_ENTITYNAME, F_ENTITYID, F_RECIDFIELD, F_AUDITCTRL, "
    "F_TRACEUPDATING, F_HASFILE, F_ATTNOTE, F_ATTATTACH, F_CATEGORY, F_UPSELECT, F_UPNEW, F_UPUPDATE, F_UPDELETE, "
    "F_UUSELECT, F_UUNEW, F_UUUPDATE, F_UUDELETE) VALUES (901, 'TBLBINTEST', 'Bin test', 0, 'F_RID', 1, 1, 1, 1, 1, "
    "1, 1, 1, 1, 1, 1, 1, 1, 1);");

// ---- refusals, in the order the checks are made

struct Refusal {
    // Becomes the last part of the test's name, so it has to be unique in the list and made of
    // letters and digits.
    const char* name;
    const char* login;
    Verb verb;
    // Given in lower case or with blanks around it in some cases, to show that the table is
    // recognised, or refused, regardless of that.
    const char* table;
    // A blank condition stands for every row of the table.
    const char* condition;
    quint32 error; // 0: any error (the guard's)
};

class RecycleRefusalTest : public ::testing::TestWithParam<Refusal> {};

// Runs one refused call per case on a database of its own. The rights are chosen so that one
// particular check is the first to fail, which makes the error number tell the order of the
// checks.
TEST_P(RecycleRefusalTest, RefusesAndLeavesTheRowsAsTheyWere)
{
    const Refusal& c = GetParam();
    RecycleFixture f;
    std::string problem;
    ASSERT_TRUE(f.ready(problem)) << problem;
    // Alice discards her own expense reports; Bob manages the bin but reaches no one's reports.
    f.grantRecord(kAlice, kExpense, kAbandonSelf);
    // Bob can read every report but has no abandon cell. His attempt on E-OK thus fails on the
    // right to discard and not because he cannot see the record.
    f.grantRecord(kBob, kExpense, kBrowseEveryRange);
    f.grantModule(kBob, kRecycleBinRight);
    // Four reports of Alice, one for each audit status: 0 not submitted, 1 to be audited, 2
    // approved, 3 rejected. None is discarded yet.
    f.sql(QStringLiteral("INSERT INTO TBLEXPNSRPT (F_EPID, F_AUDITSTIDX, F_CREATORID) VALUES ('E-NEW', 0, 1), "
                         "('E-PEND', 1, 1), ('E-OK', 2, 1), ('E-REJ', 3, 1)"));
    auto s = f.loggedIn(QString::fromLatin1(c.login));

    EXPECT_EQ(call(*s, c.verb, QString::fromLatin1(c.table), QString::fromLatin1(c.condition)), -1);
    // For the malformed conditions only the refusal counts, not which number it carries.
    if (c.error != 0)
        EXPECT_EQ(number(*s), c.error) << why(*s);
    else
        EXPECT_NE(number(*s), 0u);
    // The flag must be down after a refused call, since a session that stayed in this state would
    // carry it into its next calls.
    EXPECT_FALSE(s->destroying());
    // "4/0" means that the four rows are there and none is marked. The count would show a deletion
    // by the second statement of a condition, the sum a discard that got past its check.
    EXPECT_EQ(f.scalar(QStringLiteral("SELECT COUNT(*) || '/' || SUM(F_ABANDONED) FROM TBLEXPNSRPT")),
              QStringLiteral("4/0"));
}

// The cases follow the order of the checks. Alice lacks the bin right, so her calls on other
// tables show that the table is checked first. The blank condition meets all four reports, three
// of them not approved, and one such row is enough to refuse the whole call.
INSTANTIATE_TEST_SUITE_P(
    Checks, RecycleRefusalTest,
    ::testing::Values(
        Refusal{"AbandonOutsideAuditedTables", "alice", Verb::Abandon, "TBLOPPORTUNITY", "", kNotRecyclable},
        Refusal{"RecoverOutsideAuditedTablesBeforeTheRight", "alice", Verb::Recover, "tblopportunity", "",
                kNotRecyclable},
        Refusal{"DestroyOutsideAuditedTablesBeforeTheRight", "alice", Verb::Destroy, " TBLACTIVITY ", "",
                kNotRecyclable},
        Refusal{"RecoverWithoutTheBinRight", "alice", Verb::Recover, "TBLEXPNSRPT", "F_EPID = 'E-OK'", kNoBinRight},
        Refusal{"DestroyWithoutTheBinRight", "alice", Verb::Destroy, "TBLEXPNSRPT", "F_EPID = 'E-OK'", kNoBinRight},
        Refusal{"AbandonOfARecordToBeAudited", "alice", Verb::Abandon, "TBLEXPNSRPT", "F_EPID = 'E-PEND'",
                kNotApproved},
        Refusal{"AbandonOfARejectedRecord", "alice", Verb::Abandon, "TBLEXPNSRPT", "F_EPID = 'E-REJ'", kNotApproved},
        Refusal{"AbandonOfARecordNotSubmitted", "alice", Verb::Abandon, "TBLEXPNSRPT", "F_EPID = 'E-NEW'",
                kNotApproved},
        Refusal{"AbandonOfOneApprovedAndOnePendingRecord", "alice", Verb::Abandon, "TBLEXPNSRPT",
                "F_EPID IN ('E-OK', 'E-PEND')", kNotApproved},
        Refusal{"AbandonWithABlankConditionMeetsEveryRow", "alice", Verb::Abandon, "TBLEXPNSRPT", "  ", kNotApproved},
        Refusal{"AbandonOfAnotherUsersRecord", "bob", Verb::Abandon, "TBLEXPNSRPT", "F_EPID = 'E-OK'",
                kDiscardNotAllowed},
        Refusal{"DestroyOfALiveRecord", "bob", Verb::Destroy, "TBLEXPNSRPT", "F_EPID = 'E-OK'", kNotDiscarded},
        Refusal{"ConditionThatEscapesItsBrackets", "alice", Verb::Abandon, "TBLEXPNSRPT",
                "F_EPID = 'E-OK' ) OR ( 1 = 1", 0},
        Refusal{"ConditionWithASecondStatement", "bob", Verb::Recover, "TBLEXPNSRPT",
                "F_EPID = 'E-OK'; DELETE TBLEXPNSRPT", 0}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// ---- who may discard whose records

struct Reach {
    // The last part of the test's name, as in Refusal above.
    const char* name;
    qint32 type;   // kExpense (owner = creator) or kQuotation (owner = owner row of the access list)
    // The browse cells are added to this word before it is granted, so a case names just the cells
    // it is about.
    qint32 word;   // Bob's record authority for the type
    qint32 owner;  // 0: none
    bool allowed;
};

class RecycleReachTest : public ::testing::TestWithParam<Reach> {};

// Discards one approved record under a given word and owner. The wider cell includes the narrower
// range: the Team cell covers his own records too. A record without an owner falls under the All
// cell only. 0x0F0F0F sets the lower four cells of each range and lacks 0x10, so it allows no
// discard.
TEST_P(RecycleReachTest, DiscardFollowsTheAbandonCellOfTheOwnersRange)
{
    const Reach& c = GetParam();
    RecycleFixture f;
    std::string problem;
    ASSERT_TRUE(f.ready(problem)) << problem;
    // With every record readable, a refusal can only come from the abandon cells.
    f.grantRecord(kBob, c.type, c.word | kBrowseEveryRange);
    // Owner 0 is turned into NULL, which gives a report without a creator.
    const QString owner = c.owner == 0 ? QStringLiteral("NULL") : QString::number(c.owner);
    QString table;
    if (c.type == kExpense) {
        table = QStringLiteral("TBLEXPNSRPT");
        f.sql(QStringLiteral("INSERT INTO TBLEXPNSRPT (F_EPID, F_AUDITSTIDX, F_CREATORID) VALUES ('R', 2, %1)").arg(owner));
    } else {
        // Bob made the quotation and is still on its access list, but the owner row decides.
        table = QStringLiteral("TBLQTLIST");
        // The creator is always Bob, user 2, so a case owned by someone else fails if the code
        // looks at the creator instead of the owner row.
        f.sql(QStringLiteral("INSERT INTO TBLQTLIST (F_QTLID, F_AUDITSTIDX, F_CREATORID, F_SHARED) VALUES ('R', 2, 2, 1)"));
        if (c.owner != 0)
            f.sql(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('R', %1, 1)").arg(owner));
        // When Bob is the owner he already has the primary row; a second row would list him twice
        // for the same record.
        if (c.owner != kBob)
            f.sql(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('R', 2, 0)"));
    }
    // The log-in comes after the grant and the rows, because rights are read then.
    auto bob = f.loggedIn(QStringLiteral("bob"));
    const QString key = c.type == kExpense ? QStringLiteral("F_EPID") : QStringLiteral("F_QTLID");

    const qint32 result = bob->Abandon(table, key + QStringLiteral(" = 'R'"));
    if (c.allowed) {
        EXPECT_EQ(result, 0) << why(*bob);
    } else {
        EXPECT_EQ(result, -1);
        // The number is checked as well, so that a refusal for another reason, such as the audit
        // status, does not pass for this one.
        EXPECT_EQ(number(*bob), kDiscardNotAllowed) << why(*bob);
    }
    // Reads the stored flag and not just the result of the call: a refused discard must leave it
    // at 0. Adding 0 makes the value a plain number.
    EXPECT_EQ(f.scalar(QStringLiteral("SELECT F_ABANDONED + 0 FROM %1").arg(table)),
              c.allowed ? QStringLiteral("1") : QStringLiteral("0"));
}

// Bob is user 2 of team 2; Carol (3) is his team mate, Alice (1) in another team.
INSTANTIATE_TEST_SUITE_P(
    Ranges, RecycleReachTest,
    ::testing::Values(Reach{"OwnWithTheSelfCell", kExpense, kAbandonSelf, kBob, true},
                      Reach{"OwnWithoutAnyCell", kExpense, 0, kBob, false},
                      Reach{"OwnWithOnlyOtherOperations", kExpense, 0x0F0F0F, kBob, false},
                      Reach{"TeamMatesWithTheSelfCell", kExpense, kAbandonSelf, kCarol, false},
                      Reach{"TeamMatesWithTheTeamCell", kExpense, kAbandonTeam, kCarol, true},
                      Reach{"OwnWithTheTeamCell", kExpense, kAbandonTeam, kBob, true},
                      Reach{"OtherTeamsWithTheTeamCell", kExpense, kAbandonTeam, kAlice, false},
                      Reach{"OtherTeamsWithTheAllCell", kExpense, kAbandonAll, kAlice, true},
                      Reach{"UnownedWithTheTeamCell", kExpense, kAbandonTeam | kAbandonSelf, 0, false},
                      Reach{"UnownedWithTheAllCell", kExpense, kAbandonAll, 0, true},
                      Reach{"SharedQuotationOwnedByAnother", kQuotation, kAbandonSelf, kAlice, false},
                      Reach{"SharedQuotationOwnedByHim", kQuotation, kAbandonSelf, kBob, true},
                      Reach{"SharedQuotationOfATeamMate", kQuotation, kAbandonTeam, kCarol, true}),
    [](const ::testing::TestParamInfo<Reach>& info) { return std::string(info.param.name); });

// ---- what the verbs do

class RecycleBinTest : public ::testing::Test {
protected:
    // Creates the test table and its dictionary entry and grants the rights before any session
    // exists. A test that needs other rights has to grant them before its first loggedIn().
    void SetUp() override
    {
        std::string problem;
        ASSERT_TRUE(m_f.ready(problem)) << problem;
        m_f.sql(kBinTable);
        // The category and value the records' assignments name.
        m_f.sql(QStringLiteral("INSERT INTO TBLCATEGORY (F_CATID, F_UID, F_CATNAME, F_CATTYPEIDX) VALUES "
                               "('CAT', 1, 'Size', 4);"
                               "INSERT INTO TBLCATVALUE (F_CVID, F_CATID, F_CATVALUE) VALUES ('CV', 'CAT', 'Large');"));
        m_f.grantRecord(kAlice, kExpense, kAbandonSelf);
        // Bob manages the bin of every user's records.
        for (const qint32 type : {kExpense, kQuotation, 13, 14})
            m_f.grantRecord(kBob, type, kBrowseEveryRange);
        // Alice gets no bin right, so in these tests it is Bob who recovers and destroys, also
        // records that are not his.
        m_f.grantModule(kBob, kRecycleBinRight);
    }
    QString scalar(const QString& text) { return m_f.scalar(text); }
    // One record of the test table with a stored file, two notes, an attachment with its file and a
    // category value.
    void recordWithEverything(const QString& id, int abandoned)
    {
        // The ids of all dependent rows are built from the record's: R1 gets the files F-R1 and
        // FA-R1, the notes N1-R1 and N2-R1 and the attachment A-R1. Two records can therefore
        // stand side by side. The audit status is left at its default of 2, approved.
        m_f.sql(QStringLiteral(
                    "INSERT INTO TBLBINTEST (F_RID, F_FILEID, F_ABANDONED) VALUES ('%1', 'F-%1', %2);"
                    "INSERT INTO TBLFILE (F_FILEID, F_FSIZE) VALUES ('F-%1', 0), ('FA-%1', 0);"
                    "INSERT INTO TBLNOTE (F_NOTEID, F_HOSTRECID, F_NOTE) VALUES ('N1-%1', '%1', 'a'), ('N2-%1', '%1', 'b');"
                    "INSERT INTO TBLATTACHMENT (F_ATTCHID, F_HOSTRECID, F_FILEID) VALUES ('A-%1', '%1', 'FA-%1');"
                    "INSERT INTO TBLRECCAT (F_HOSTRECID, F_CATID, F_CVID) VALUES ('%1', 'CAT', 'CV');")
                    .arg(id)
                    .arg(abandoned));
    }
    // What hangs on a record, as files/notes/attachments/categories.
    QString attached(const QString& id)
    {
        // Counts the files by their names and not through the record, so that files left behind
        // are still found once the record is gone. A complete record reads "2/2/1/1", a destroyed
        // one "0/0/0/0".
        return scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM TBLFILE WHERE F_FILEID IN ('F-%1', 'FA-%1')) || '/' || "
                                     "(SELECT COUNT(*) FROM TBLNOTE WHERE F_HOSTRECID = '%1') || '/' || "
                                     "(SELECT COUNT(*) FROM TBLATTACHMENT WHERE F_HOSTRECID = '%1') || '/' || "
                                     "(SELECT COUNT(*) FROM TBLRECCAT WHERE F_HOSTRECID = '%1')")
                          .arg(id));
    }

    RecycleFixture m_f;
};

// Shows that discarding sets a mark and nothing more: the audit status stays 2, which is why the
// same record can be discarded again and brought back as an approved one.
TEST_F(RecycleBinTest, AbandonDiscardsApprovedRecordsAndKeepsTheirAuditStatus)
{
    m_f.sql(QStringLiteral("INSERT INTO TBLEXPNSRPT (F_EPID, F_AUDITSTIDX, F_CREATORID) VALUES ('E1', 2, 1), ('E2', 2, 1)"));
    auto alice = m_f.loggedIn(QStringLiteral("alice"));
    // The table name is in lower case with blanks around it and is still accepted.
    ASSERT_EQ(alice->Abandon(QStringLiteral(" tblexpnsrpt "), QStringLiteral("F_EPID = 'E1'")), 0) << why(*alice);
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_ABANDONED || '/' || F_AUDITSTIDX FROM TBLEXPNSRPT WHERE F_EPID = 'E1'")),
              QStringLiteral("1/2"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_ABANDONED + 0 FROM TBLEXPNSRPT WHERE F_EPID = 'E2'")), QStringLiteral("0"));
    // A discarded record that is still approved may be discarded again; a blank condition takes all.
    ASSERT_EQ(alice->Abandon(QStringLiteral("TBLEXPNSRPT"), {}), 0) << why(*alice);
    // Both reports are marked. E1 was marked before and stays at 1, so the sum is 2.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(F_ABANDONED) FROM TBLEXPNSRPT")), QStringLiteral("2"));
    // No bin right is needed to discard, but it is to bring back.
    EXPECT_EQ(alice->Recover(QStringLiteral("TBLEXPNSRPT"), {}), -1);
    EXPECT_EQ(number(*alice), kNoBinRight);
    auto bob = m_f.loggedIn(QStringLiteral("bob"));
    ASSERT_EQ(bob->Recover(QStringLiteral("TBLEXPNSRPT"), QStringLiteral("F_EPID = 'E2'")), 0) << why(*bob);
    // Only E2 met the condition of Recover; E1 is still in the bin.
    EXPECT_EQ(scalar(QStringLiteral("SELECT GROUP_CONCAT(F_EPID || '=' || F_ABANDONED) FROM "
                                    "(SELECT * FROM TBLEXPNSRPT ORDER BY F_EPID) AS T")),
              QStringLiteral("E1=1,E2=0"));
}

// Looks at the same reports through the lists a user opens: a discarded report moves from one
// frame to the other and back, without being in both at once.
TEST_F(RecycleBinTest, DiscardedReportsLeaveTheListsForTheRecycleBinAndComeBack)
{
    m_f.sql(QStringLiteral("INSERT INTO TBLEXPNSRPT (F_EPID, F_AUDITSTIDX, F_CREATORID) VALUES ('E1', 2, 1), ('E2', 2, 1)"));
    auto alice = m_f.loggedIn(QStringLiteral("alice"));
    auto bob = m_f.loggedIn(QStringLiteral("bob"));
    // Opens a frame sorted by id and joins the ids with commas, so a list can be compared as one
    // text. An empty list gives an empty string.
    const auto listed = [&](const char* frame) {
        Recordset rs;
        EXPECT_EQ(alice->OpenRecordset(rs, QString::fromLatin1(frame), {}, {}, {}, QStringLiteral("F_EPID")), 0)
            << why(*alice);
        QStringList ids;
        for (int row = 0; row < rs.recordCount(); ++row)
            ids << rs.value(row, rs.fieldIndex(u"F_EPID")).displayText();
        return ids.join(u',');
    };
    // The starting point: without both reports listed here, their absence later would prove
    // nothing.
    ASSERT_EQ(listed("ExpenseMyExpenseReport"), QStringLiteral("E1,E2"));
    ASSERT_EQ(alice->Abandon(QStringLiteral("TBLEXPNSRPT"), QStringLiteral("F_EPID = 'E1'")), 0) << why(*alice);
    EXPECT_EQ(listed("ExpenseMyExpenseReport"), QStringLiteral("E2"));
    EXPECT_EQ(listed("RecycleBinExpense"), QStringLiteral("E1"));
    ASSERT_EQ(bob->Recover(QStringLiteral("TBLEXPNSRPT"), QStringLiteral("F_EPID = 'E1'")), 0) << why(*bob);
    EXPECT_EQ(listed("ExpenseMyExpenseReport"), QStringLiteral("E1,E2"));
    EXPECT_EQ(listed("RecycleBinExpense"), QString());
}

// Follows the modification count to see which rows a call touches, then reads the operation log
// for what was recorded of the calls.
TEST_F(RecycleBinTest, RecoverStampsLiveRowsTooAndTheCallsAreLoggedWithTheWrappedCondition)
{
    m_f.sql(QStringLiteral("INSERT INTO TBLBINTEST (F_RID, F_ABANDONED) VALUES ('R1', 0), ('R2', 1)"));
    auto bob = m_f.loggedIn(QStringLiteral("bob"));
    ASSERT_EQ(bob->Abandon(QStringLiteral("TBLBINTEST"), QStringLiteral("F_RID = 'R1'")), 0) << why(*bob);
    ASSERT_EQ(bob->Recover(QStringLiteral("tblbintest"), {}), 0) << why(*bob);
    // Reads as mark/count/modifier/time set. R1 was changed by Abandon and by Recover, so its
    // count is 2; R2 by Recover alone, so it is 1. R1 and R2 are both stamped by user 2, Bob.
    EXPECT_EQ(scalar(QStringLiteral("SELECT GROUP_CONCAT(F_RID || '=' || F_ABANDONED || '/' || F_MDFCOUNT || '/' || "
                                    "F_MRMPSNID || '/' || CASE WHEN F_MRMTIME IS NOT NULL THEN 1 ELSE 0 END) FROM (SELECT * FROM TBLBINTEST "
                                    "ORDER BY F_RID) AS T")),
              QStringLiteral("R1=0/2/2/1,R2=0/1/2/1"));
    // A refused call is not logged.
    EXPECT_EQ(bob->Destroy(QStringLiteral("TBLBINTEST"), QStringLiteral("F_RID = 'R1'")), -1);
    // Ends the session before the log file is opened for reading.
    bob->Logout();

    observa::TLogFile log;
    ASSERT_TRUE(log.Initialize(m_f.home() + QStringLiteral("/operations.log"), observa::amRead).ok());
    qint32 iface = 0, method = 0, count = 0;
    QStringList params;
    QList<std::pair<qint32, QStringList>> calls;
    // Reads until the result is something other than success, and keeps of params just the count
    // entries that belong to the call.
    while (log.FetchInterfaceCall(iface, method, count, params).value() == observa::irSucceeded)
        calls.append({method, params.mid(0, count)});
    // The log holds the table name in upper case, even where the caller wrote it in lower case,
    // and the condition in brackets. A blank condition stays empty and gets no brackets.
    EXPECT_EQ(calls, (QList<std::pair<qint32, QStringList>>{
                         {observa::dcAbandon, {QStringLiteral("TBLBINTEST"), QStringLiteral("( F_RID = 'R1' )")}},
                         {observa::dcRecover, {QStringLiteral("TBLBINTEST"), QString()}}}));
}

// Both records are discarded and complete, so only the condition separates them: R1 must go with
// all that hangs on it, and R2 must keep everything.
TEST_F(RecycleBinTest, DestroyDeletesDiscardedRecordsWithTheirFilesNotesAttachmentsAndCategories)
{
    recordWithEverything(QStringLiteral("R1"), 1);
    recordWithEverything(QStringLiteral("R2"), 1);
    auto bob = m_f.loggedIn(QStringLiteral("bob"));
    // Makes sure that the rows exist before the call; otherwise the zeros afterwards would prove
    // nothing.
    ASSERT_EQ(attached(QStringLiteral("R1")), QStringLiteral("2/2/1/1"));

    ASSERT_EQ(bob->Destroy(QStringLiteral("TBLBINTEST"), QStringLiteral("F_RID = 'R1'")), 0) << why(*bob);
    EXPECT_FALSE(bob->destroying());
    EXPECT_EQ(scalar(QStringLiteral("SELECT GROUP_CONCAT(F_RID) FROM TBLBINTEST")), QStringLiteral("R2"));
    EXPECT_EQ(attached(QStringLiteral("R1")), QStringLiteral("0/0/0/0"));
    EXPECT_EQ(attached(QStringLiteral("R2")), QStringLiteral("2/2/1/1"));
}

// The blank condition meets R1, which could be destroyed, and R2, which is live. One live row
// refuses the call as a whole, so R1 stays with its attached rows too.
TEST_F(RecycleBinTest, DestroyOfOneDiscardedAndOneLiveRecordDeletesNothing)
{
    recordWithEverything(QStringLiteral("R1"), 1);
    recordWithEverything(QStringLiteral("R2"), 0);
    auto bob = m_f.loggedIn(QStringLiteral("bob"));
    EXPECT_EQ(bob->Destroy(QStringLiteral("TBLBINTEST"), {}), -1);
    EXPECT_EQ(number(*bob), kNotDiscarded);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLBINTEST")), QStringLiteral("2"));
    EXPECT_EQ(attached(QStringLiteral("R1")), QStringLiteral("2/2/1/1"));
}

// Lets the destruction pass its checks and fail later, at a foreign key, to show that the rows
// already removed by then come back.
TEST_F(RecycleBinTest, AFailureInsideTheCascadeUndoesEverythingAndClearsTheDestroyingFlag)
{
    // Rows of a table the dictionary does not know refer to the record and cannot be dealt with.
    m_f.sql(QStringLiteral("CREATE TABLE TBLBINCHILD (F_CID VARCHAR(36) NOT NULL PRIMARY KEY, "
                           "F_RID VARCHAR(36) NOT NULL REFERENCES TBLBINTEST (F_RID))"));
    recordWithEverything(QStringLiteral("R1"), 1);
    // This row refers to R1, so the database will not let R1 be deleted while it exists.
    m_f.sql(QStringLiteral("INSERT INTO TBLBINCHILD (F_CID, F_RID) VALUES ('C1', 'R1')"));
    auto bob = m_f.loggedIn(QStringLiteral("bob"));
    EXPECT_EQ(bob->Destroy(QStringLiteral("TBLBINTEST"), QStringLiteral("F_RID = 'R1'")), -1);
    EXPECT_NE(number(*bob), 0u);
    // The flag has to be cleared on the way out of a failure too, not just after a success.
    EXPECT_FALSE(bob->destroying());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLBINTEST")), QStringLiteral("1"));
    // Notes, files, attachment and category value are all there again, so the steps of the cascade
    // share one transaction.
    EXPECT_EQ(attached(QStringLiteral("R1")), QStringLiteral("2/2/1/1"));
}

// Q1 has rows in each dependent table, and Q2 stays as the control with a line, a category and an
// access row. Q2 is discarded as well, so only the condition protects it.
TEST_F(RecycleBinTest, DestroyOfAQuotationTakesItsLinesTermsAttachmentsCategoriesAndAccessRows)
{
    m_f.sql(QStringLiteral(
        "INSERT INTO TBLQTLIST (F_QTLID, F_AUDITSTIDX, F_ABANDONED, F_FILEID, F_CREATORID) VALUES "
        "('Q1', 2, 1, 'QF', 1), ('Q2', 2, 1, NULL, 1);"
        "INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('Q1', 1, 1), ('Q1', 2, 0), ('Q2', 1, 1);"
        "INSERT INTO TBLFILE (F_FILEID, F_FSIZE) VALUES ('QF', 0), ('QA', 0);"
        "INSERT INTO TBLPRODUCT (F_PRDID, F_PRDNAME, F_ISEFFECTIVE) VALUES ('P', 'Pear', 1);"
        "INSERT INTO TBLQTITEM (F_HOSTRECID, F_PRDID) VALUES ('Q1', 'P'), ('Q2', 'P');"
        "INSERT INTO TBLQTTERM (F_QTTMID, F_QTLID) VALUES ('T1', 'Q1');"
        "INSERT INTO TBLATTACHMENT (F_ATTCHID, F_HOSTRECID, F_FILEID) VALUES ('QA1', 'Q1', 'QA');"
        "INSERT INTO TBLRECCAT (F_HOSTRECID, F_CATID) VALUES ('Q1', 'CAT'), ('Q2', 'CAT');"));
    auto bob = m_f.loggedIn(QStringLiteral("bob"));
    // Bob manages the bin: he destroys Alice's discarded quotation although he does not own it.
    ASSERT_EQ(bob->Destroy(QStringLiteral("TBLQTLIST"), QStringLiteral("F_QTLID = 'Q1'")), 0) << why(*bob);
    // The parts are quotations, lines, terms, files, attachments, categories and access rows.
    // IFNULL turns an empty list into an empty text, since a single NULL would make the whole
    // joined text NULL. The empty fourth part shows that both the quotation's file and the
    // attachment's are gone.
    EXPECT_EQ(scalar(QStringLiteral(
                  "SELECT IFNULL((SELECT GROUP_CONCAT(F_QTLID) FROM TBLQTLIST), '') || '|' || "
                  "IFNULL((SELECT GROUP_CONCAT(F_HOSTRECID) FROM TBLQTITEM), '') || '|' || "
                  "(SELECT COUNT(*) FROM TBLQTTERM) || '|' || IFNULL((SELECT GROUP_CONCAT(F_FILEID) FROM TBLFILE), '') || "
                  "'|' || (SELECT COUNT(*) FROM TBLATTACHMENT) || '|' || "
                  "IFNULL((SELECT GROUP_CONCAT(F_HOSTRECID) FROM TBLRECCAT), '') || '|' || "
                  "IFNULL((SELECT GROUP_CONCAT(F_RECID) FROM TBLACL), '')")),
              QStringLiteral("Q2|Q2|0||0|Q2|Q2"));
}

// A contract points to the root node of its document, and the nodes point to their parents. The
// removal has to follow this tree down to L3, two levels below the root, and take the file of each
// node with it.
TEST_F(RecycleBinTest, DestroyOfAContractTakesItsCombinedDocumentWithoutAskingItsCoordinator)
{
    // The root folder holds two leaves and a sub-folder with one leaf; the folders have files too.
    // The document is locked (approved) and open in another session, which would refuse a delete.
    m_f.sql(QStringLiteral(
        "INSERT INTO TBLSLCNTRCT (F_SCID, F_AUDITSTIDX, F_ABANDONED, F_NODEID, F_CREATORID) VALUES "
        "('C1', 2, 1, 'ROOT', 1);"
        "INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('C1', 1, 1);"
        "INSERT INTO TBLFILE (F_FILEID, F_FSIZE) VALUES ('F-ROOT', 0), ('F-SUB', 0), ('F-L1', 0), ('F-L2', 0), "
        "('F-L3', 0), ('F-OTHER', 0);"
        "INSERT INTO TBLCDNODE (F_NODEID, F_PNODEID, F_NODENAME, F_MASK, F_FILEID) VALUES "
        "('ROOT', NULL, 'root', -2147483648, 'F-ROOT'), ('L1', 'ROOT', 'one', 0, 'F-L1'), "
        "('L2', 'ROOT', 'two', 0, 'F-L2'), ('SUB', 'ROOT', 'sub', -2147483648, 'F-SUB'), "
        "('L3', 'SUB', 'three', 0, 'F-L3'), ('OTHER', NULL, 'other', 0, 'F-OTHER');"
        "INSERT INTO TEMPCDSTATUS (F_HOSTRECID, F_NODEID, F_HOSTUID, F_LOCKED, F_COEDITINGCOUNT) VALUES "
        "('C1', 'ROOT', 1, 1, 1);"));
    auto bob = m_f.loggedIn(QStringLiteral("bob"));
    ASSERT_EQ(bob->Destroy(QStringLiteral("TBLSLCNTRCT"), QStringLiteral("F_SCID = 'C1'")), 0) << why(*bob);
    EXPECT_FALSE(bob->destroying());
    // Node OTHER and its file belong to no contract and must remain. They also keep the two lists
    // from being NULL, so these need no IFNULL. The status row of the open document is gone too.
    EXPECT_EQ(scalar(QStringLiteral(
                  "SELECT (SELECT COUNT(*) FROM TBLSLCNTRCT) || '|' || (SELECT GROUP_CONCAT(F_NODEID) FROM TBLCDNODE) || "
                  "'|' || (SELECT GROUP_CONCAT(F_FILEID) FROM TBLFILE) || '|' || (SELECT COUNT(*) FROM TEMPCDSTATUS) || "
                  "'|' || (SELECT COUNT(*) FROM TBLACL)")),
              QStringLiteral("0|OTHER|F-OTHER|0|0"));
}

// The calls join a transaction that the client opened instead of committing one of their own, so a
// later rollback still reaches them.
TEST_F(RecycleBinTest, AClientTransactionTakesTheCallsAndItsRollbackUndoesThem)
{
    m_f.sql(QStringLiteral("INSERT INTO TBLBINTEST (F_RID) VALUES ('R1')"));
    auto bob = m_f.loggedIn(QStringLiteral("bob"));
    ASSERT_EQ(bob->BeginTrans(), 0);
    ASSERT_EQ(bob->Abandon(QStringLiteral("TBLBINTEST"), {}), 0) << why(*bob);
    // Works only because it sees the mark set by the call before it in the same open transaction;
    // a live row would be refused as not discarded.
    ASSERT_EQ(bob->Destroy(QStringLiteral("TBLBINTEST"), {}), 0) << why(*bob);
    // The transaction is still the client's to end: neither call may have closed it.
    EXPECT_TRUE(bob->InTransaction());
    ASSERT_EQ(bob->RollbackTrans(), 0);
    // The row is back and unmarked, so the rollback undid the destruction and the discard alike.
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_RID || '/' || F_ABANDONED FROM TBLBINTEST")), QStringLiteral("R1/0"));
}

TEST_F(RecycleBinTest, EveryCallNeedsALogin)
{
    // Made directly and not through loggedIn(), so this session has an identity but has not logged
    // in.
    DataCenter s(CallerIdentity{CallerIdentity::Kind::Local, kDomain, QStringLiteral("alice")});
    for (const Verb verb : {Verb::Abandon, Verb::Recover, Verb::Destroy}) {
        EXPECT_EQ(call(s, verb, QStringLiteral("TBLBINTEST"), {}), -1);
        // The number is the same for the three verbs and is none of those above, so the log-in is
        // checked before the table and the rights.
        EXPECT_EQ(number(s), 0x80040260u);
    }
}

} // namespace
