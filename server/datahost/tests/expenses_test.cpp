// Expense reports on the server: the totals the database keeps while items and nights are written
// through a session (whatever the client sends for them), the requester of a report, the reference
// rows and VW_EXPNSTYPE, and what the report frames answer for two users of one team and a third of
// another.
#include "datacenter.h"
#include "datahostfixture.h"
#include "localsession.h"

#include "db/connection.h"
#include "tobservator.h"

#include <gtest/gtest.h>

namespace {

using namespace qv;
using namespace qv::datahost;
using namespace qv::datahost::test;

// The number is also written out as 6 in the report and audit rows of ExpenseScopesTest; the two
// must change together.
constexpr qint32 kErin = 6; // ordinary user in Alice's team (1); Bob is in team 2
// Kept unsigned because the value has its top bit set; the tests cast the session's error number
// to quint32 before they compare.
constexpr quint32 kRequesterNotYou = 0x800402F4u;

// Each test logs in the users it needs, writes through their sessions and then reads the stored
// rows directly from the database. The direct read shows what was kept, whatever a session would
// answer.
class ExpensesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        // Erin is added to the fixture's users here, so that she can log in by name later on and
        // share a team with Alice.
        exec(QStringLiteral("INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_TEAMID) "
                            "VALUES (%1, 'TESTHOST', 'erin', 'Erin', 1)")
                 .arg(kErin));
        m_observator = m_fixture.makeObservator();
    }

    // Writes past the sessions, on the fixture's own connection. An ASSERT leaves only this
    // function, so a caller that must stop has to ask HasFatalFailure().
    void exec(const QString& sql)
    {
        db::Database* c = m_fixture.connection();
        ASSERT_TRUE(c);
        auto done = c->execute(sql);
        ASSERT_TRUE(done.ok()) << sql.toStdString() << ": " << done.error().description.toStdString();
    }
    std::unique_ptr<DataCenter> loggedIn(const QString& login) { return loggedInSession(m_observator, login); }
    // Gives the text of the session's last error, so it is meant for the message of the check
    // right after the call.
    static std::string why(const DataCenter& s) { return s.ErrInfo()->Description().toStdString(); }
    QString rows(const QString& sql) { return m_fixture.rows(sql); }

    // The report's total and paid amount, as "total/paid".
    QString totals(const QString& report)
    {
        // The two columns come back joined by a slash, as in "400/250" for a total of 400 with 150
        // already advanced.
        return rows(QStringLiteral("SELECT F_EPTTAMOUNT, F_EPPAYAMOUNT FROM TBLEXPNSRPT WHERE F_EPID = '%1'").arg(report));
    }
    QString itemAmount(const QString& item)
    {
        // This is the amount as stored on the item, before its exchange rate is applied.
        return rows(QStringLiteral("SELECT F_EPIAMOUNT FROM TBLEXPNSITEM WHERE F_EPIID = '%1'").arg(item));
    }

    // The sorted values of one column of a frame for the session; "failed: ..." when the read failed.
    static QStringList frameRows(DataCenter& s, const QString& frame, const QString& column = QStringLiteral("F_EPID"),
                                 const QString& master = {})
    {
        // A failure is returned as a list with one text instead of failing the test here. A table
        // of cases can then expect a refusal just as it expects report ids.
        Recordset rs;
        if (s.OpenRecordset(rs, frame, master, {}) != 0)
            return {QStringLiteral("failed: ") + s.ErrInfo()->Description()};
        QStringList values;
        const int col = rs.fieldIndex(column);
        // A misspelt or missing column gives its own text, so it cannot pass for a frame without
        // rows.
        if (col < 0)
            return {QStringLiteral("no column ") + column};
        for (int r = 0; r < rs.recordCount(); ++r)
            values << rs.value(r, col).displayText();
        // The order of a frame's rows is not under test; expected lists are written in sorted
        // order.
        values.sort();
        return values;
    }

    // Sessions are locals of the tests, so they end before the observator and the database, which
    // are destroyed in reverse order of declaration.
    DataHostFixture m_fixture;
    std::shared_ptr<observa::TObservator> m_observator;
};

TEST_F(ExpensesTest, TotalsFollowItemsAndNightsWhateverTheClientWrites)
{
    auto s = loggedIn(QStringLiteral("alice"));
    // Uses EXPECT, so a refused insert is reported with the table and the reason while the test
    // goes on. The id given last repeats the key that stands in the values.
    const auto insert = [&](const char* table, const QString& fields, const QString& values, const QString& id) {
        EXPECT_EQ(s->Insert(QString::fromLatin1(table), fields, values, id), 0) << table << ": " << why(*s);
    };
    // The client claims a total of 9999 for a report that has no items yet.
    insert("TBLEXPNSRPT", QStringLiteral("F_EPID, F_EPREQID, F_EPTITLE, F_EPTTAMOUNT"), QStringLiteral("'R1', 1, 'Trip', 9999"),
           QStringLiteral("R1"));
    EXPECT_EQ(totals(QStringLiteral("R1")), QStringLiteral("0/0")) << "a report's totals are never the client's";

    insert("TBLEXPNSITEM", QStringLiteral("F_EPIID, F_EPID, F_EPIAMOUNT, F_EPIEXRATE, F_EPITYPEIDX"),
           QStringLiteral("'I1', 'R1', 100, 2, 1"), QStringLiteral("I1"));
    insert("TBLEXPNSITEM", QStringLiteral("F_EPIID, F_EPID, F_EPIAMOUNT, F_EPITYPEIDX"), QStringLiteral("'I2', 'R1', 50, 3"),
           QStringLiteral("I2"));
    // Amount times exchange rate, with a missing rate counting as 1: 100 * 2 + 50 = 250. Nothing
    // has been advanced, so the amount to pay is the same.
    EXPECT_EQ(totals(QStringLiteral("R1")), QStringLiteral("250/250"));
    // The creator of an item is the server's to stamp.
    EXPECT_EQ(rows(QStringLiteral("SELECT F_CREATORID FROM TBLEXPNSITEM WHERE F_EPIID = 'I1'")), QStringLiteral("1"));

    // A hotel item: its amount is its nights' once it has them, and the report follows.
    insert("TBLEXPNSITEM", QStringLiteral("F_EPIID, F_EPID, F_EPIAMOUNT, F_EPITYPEIDX"), QStringLiteral("'I3', 'R1', 5, 9"),
           QStringLiteral("I3"));
    // The first night replaces the 5 the item was written with: room rate 80 + tax 20 = 100.
    insert("TBLHOTELEPI", QStringLiteral("F_HEPITEMID, F_EPIID, F_ROOMRATE, F_ROOMTAX"), QStringLiteral("'H1', 'I3', 80, 20"),
           QStringLiteral("H1"));
    insert("TBLHOTELEPI", QStringLiteral("F_HEPITEMID, F_EPIID, F_BREAKFAST"), QStringLiteral("'H2', 'I3', 50"),
           QStringLiteral("H2"));
    // The second night adds its breakfast, 100 + 50 = 150, and the 5 is gone for good.
    EXPECT_EQ(itemAmount(QStringLiteral("I3")), QStringLiteral("150"));
    // 250 from I1 and I2 plus 150 for the hotel item.
    EXPECT_EQ(totals(QStringLiteral("R1")), QStringLiteral("400/400"));

    // What a client writes into the totals gives way to them, in the same transaction.
    struct Write {
        const char* table;
        const char* set;
        const char* condition;
        const char* item;   // the item amount afterwards
        const char* report; // total/paid afterwards
    };
    // The writes build on each other, so their order matters. The first two are overruled. An
    // advance of 100 at 1.5 takes 150 off the amount to pay: 400 - 150 = 250. Lunch adds 10 to the
    // item, the total and the amount to pay. Rate 3 turns I2 from 50 into 150, so the total rises
    // by 100 to 510 and the amount to pay to 360.
    const Write writes[] = {
        {"TBLEXPNSITEM", "F_EPIAMOUNT = 999", "F_EPIID = 'I3'", "150", "400/400"},
        {"TBLEXPNSRPT", "F_EPTTAMOUNT = 1, F_EPPAYAMOUNT = 2", "F_EPID = 'R1'", "150", "400/400"},
        {"TBLEXPNSRPT", "F_EPADVPAID = 100, F_EPADVCURREXRT = 1.5", "F_EPID = 'R1'", "150", "400/250"},
        {"TBLHOTELEPI", "F_LUNCH = 10", "F_HEPITEMID = 'H2'", "160", "410/260"},
        {"TBLEXPNSITEM", "F_EPIEXRATE = 3", "F_EPIID = 'I2'", "160", "510/360"},
    };
    for (const Write& w : writes) {
        // The set clause is printed with each failure, since it tells which step of the chain went
        // wrong; later steps then tend to fail too.
        EXPECT_EQ(s->Update(QString::fromLatin1(w.table), QString::fromLatin1(w.set), {}, QString::fromLatin1(w.condition)), 0)
            << w.set << ": " << why(*s);
        EXPECT_EQ(itemAmount(QStringLiteral("I3")), QString::fromLatin1(w.item)) << w.set;
        EXPECT_EQ(totals(QStringLiteral("R1")), QString::fromLatin1(w.report)) << w.set;
    }

    // Deleting a night and an item recomputes; the last night gone leaves the item at 0.
    ASSERT_EQ(s->DeleteEx(QStringLiteral("TBLHOTELEPI"), QStringLiteral("F_HEPITEMID = 'H2'")), 0) << why(*s);
    // H2 held breakfast 50 and lunch 10, so the item falls from 160 to 100.
    EXPECT_EQ(itemAmount(QStringLiteral("I3")), QStringLiteral("100"));
    EXPECT_EQ(totals(QStringLiteral("R1")), QStringLiteral("450/300"));
    ASSERT_EQ(s->DeleteEx(QStringLiteral("TBLEXPNSITEM"), QStringLiteral("F_EPIID = 'I1'")), 0) << why(*s);
    // I1 was worth 100 * 2 = 200: the total goes from 450 to 250 and the amount to pay from 300 to
    // 100.
    EXPECT_EQ(totals(QStringLiteral("R1")), QStringLiteral("250/100"));
    // This one goes through Delete instead of DeleteEx; the totals have to follow on either way.
    ASSERT_EQ(s->Delete(QStringLiteral("TBLHOTELEPI"), QStringLiteral("F_HEPITEMID = 'H1'")), 0) << why(*s);
    EXPECT_EQ(itemAmount(QStringLiteral("I3")), QStringLiteral("0"));
    // What is left is I2 with 50 * 3 = 150, which the advance of 150 covers exactly.
    EXPECT_EQ(totals(QStringLiteral("R1")), QStringLiteral("150/0"));

    // A rolled-back item leaves the totals as they were.
    ASSERT_EQ(s->BeginTrans(), 0);
    insert("TBLEXPNSITEM", QStringLiteral("F_EPIID, F_EPID, F_EPIAMOUNT"), QStringLiteral("'I4', 'R1', 1000"), QStringLiteral("I4"));
    Recordset inside;
    // Read through the session that opened the transaction, which must see its own uncommitted
    // change: 150 + 1000 = 1150.
    ASSERT_EQ(s->OpenRecordsetByString(inside, QStringLiteral("SELECT F_EPTTAMOUNT FROM TBLEXPNSRPT WHERE F_EPID = 'R1'")), 0);
    EXPECT_EQ(inside.value(0, 0).toDouble().valueOr(0), 1150.0) << "the total moves inside the transaction";
    ASSERT_EQ(s->RollbackTrans(), 0);
    EXPECT_EQ(totals(QStringLiteral("R1")), QStringLiteral("150/0"));

    // The copy of a report comes with its totals, which are its items' again.
    QString copy = QStringLiteral("R1C00000-0000-0000-0000-000000000000");
    // 16 is the record type of expense reports. The copy shows 150 to pay less the advance of 150,
    // so the advance comes along with the items.
    ASSERT_EQ(s->Duplicate(16, QStringLiteral("R1"), copy), 0) << why(*s);
    EXPECT_EQ(totals(copy), QStringLiteral("150/0"));
}

TEST_F(ExpensesTest, AReportsRequesterIsTheUserWhoWritesIt)
{
    auto s = loggedIn(QStringLiteral("alice"));
    struct Case {
        const char* fields;
        const char* values;
        bool accepted;
    };
    // Leaving the requester out is allowed and means the writer, but an explicit NULL is refused.
    // Alice may name herself as a number or as a quoted '1'; Bob's number is refused, and so is an
    // expression that comes to 2.
    const Case cases[] = {
        {"F_EPID, F_EPTITLE", "'A', 'no requester: the writer'", true},
        {"F_EPID, F_EPREQID", "'B', 1", true},
        {"F_EPID, F_EPREQID", "'C', '1'", true},
        {"F_EPID, F_EPREQID", "'D', 2", false},
        {"F_EPID, F_EPREQID", "'E', NULL", false},
        {"F_EPID, F_EPREQID", "'F', 1 + 1", false},
    };
    for (const Case& c : cases) {
        // Takes the report id from between the first pair of quotes, so "'C', '1'" gives C. The id
        // must therefore stay the first quoted text in a case's values.
        const QString id = QString::fromLatin1(c.values).section(u'\'', 1, 1);
        const qint32 answer = s->Insert(QStringLiteral("TBLEXPNSRPT"), QString::fromLatin1(c.fields),
                                        QString::fromLatin1(c.values), id);
        EXPECT_EQ(answer == 0, c.accepted) << c.values << ": " << why(*s);
        if (!c.accepted) {
            // The number is checked for refused cases alone: it proves that the insert failed for
            // its requester and not for some other reason.
            EXPECT_EQ(quint32(s->ErrInfo()->Number()), kRequesterNotYou) << c.values;
        }
    }
    // Three rows for six inserts: the refused ones left nothing behind, and A got Alice as
    // requester though its insert named none.
    EXPECT_EQ(rows(QStringLiteral("SELECT F_EPID, F_EPREQID, F_CREATORID FROM TBLEXPNSRPT ORDER BY F_EPID")),
              QStringLiteral("A/1/1,B/1/1,C/1/1"));
    // Nor can an update hand the report to someone else.
    EXPECT_EQ(s->Update(QStringLiteral("TBLEXPNSRPT"), QStringLiteral("F_EPREQID = 2"), {}, QStringLiteral("F_EPID = 'A'")), -1);
    EXPECT_EQ(quint32(s->ErrInfo()->Number()), kRequesterNotYou);
    // Naming the requester in an update is not refused as such: with Alice's own number the write
    // goes through, and the title beside it is changed.
    EXPECT_EQ(s->Update(QStringLiteral("TBLEXPNSRPT"), QStringLiteral("F_EPREQID = 1, F_EPTITLE = 'Mine'"), {},
                        QStringLiteral("F_EPID = 'A'")),
              0)
        << why(*s);
    EXPECT_EQ(rows(QStringLiteral("SELECT F_EPREQID, F_EPTITLE FROM TBLEXPNSRPT WHERE F_EPID = 'A'")), QStringLiteral("1/Mine"));
}

TEST_F(ExpensesTest, ReferenceRowsAndTheTypeView)
{
    EXPECT_EQ(rows(QStringLiteral("SELECT F_EPITYPE, F_EPITYPECNAME, F_EPIRPTTYPE, F_EPISTTYPE FROM VW_EXPNSTYPE "
                                  "WHERE F_EPITYPEIDX = 9")),
              QStringLiteral("Hotel/住宿/Hotel/Lodgings"));
    // Counts the types that have a text in all three columns, so a type that lost one of them
    // would lower the number.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM VW_EXPNSTYPE WHERE F_EPITYPECNAME IS NOT NULL AND F_EPIRPTTYPE IS NOT NULL "
                                  "AND F_EPISTTYPE IS NOT NULL")),
              QStringLiteral("10"));
    EXPECT_EQ(rows(QStringLiteral("SELECT F_PAYMDESCRIPT, F_PAYMCDESCRIPT FROM TURPAYMTYPE WHERE F_PAYMIDX = 1")),
              QStringLiteral("Cash/现金"));
    // The client's hotel test reads the view through a session.
    auto s = loggedIn(QStringLiteral("bob"));
    Recordset rs;
    // The query is sent as the client writes it, in lower case, with a select of * and a double
    // space, so the server has to take that form.
    ASSERT_EQ(s->OpenRecordsetByString(rs, QStringLiteral("select * from VW_EXPNSTYPE where  F_EPITYPEIDX=9")), 0) << why(*s);
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value(0, rs.fieldIndex(QStringLiteral("F_EPIRPTTYPEIDX"))).displayText(), QStringLiteral("9"));
}

// Alice and Erin share team 1, Bob is in team 2. Each writes reports; Erin's and Bob's wait for
// audit, Alice being the auditor who has not yet given her opinion on Erin's only.
class ExpenseScopesTest : public ExpensesTest {
protected:
    // Adds rows to the base fixture's data. They are written straight to the database, so creator,
    // audit state and discarded flag are as given here.
    void SetUp() override
    {
        ExpensesTest::SetUp();
        // A fatal failure in the base SetUp returns from that function only; without this check
        // the inserts below would run on a broken fixture.
        if (HasFatalFailure())
            return;
        // The contact gets no owner row, which matters to the test that needs a right to browse
        // such contacts.
        exec(QStringLiteral(
            "INSERT INTO TBLCONTACT (F_CNTCTID, F_SURNAME, F_GIVENNAME) VALUES ('K1', 'Lee', 'Ann')"));
        // F_ABANDONED = 1 marks A2 and B2 as discarded. B2 has an audit state as well, so it shows
        // that the bin takes a report whatever its audit state.
        exec(QStringLiteral(
            "INSERT INTO TBLEXPNSRPT (F_EPID, F_EPREQID, F_CREATORID, F_EPTITLE, F_ABANDONED, F_AUDITSTIDX, F_CNTCTID) VALUES "
            "('A1', 1, 1, 'Alice open', 0, 0, 'K1'), ('A2', 1, 1, 'Alice discarded', 1, 0, NULL), "
            "('E1', 6, 6, 'Erin submitted', 0, 1, NULL), ('E2', 6, 6, 'Erin approved', 0, 2, NULL), "
            "('B1', 2, 2, 'Bob submitted', 0, 1, NULL), ('B2', 2, 2, 'Bob discarded', 1, 3, NULL)"));
        // The last two columns are the auditor and his opinion, 0 while it is open. Alice's
        // opinion is open on E1 and given on B1; Erin's is open on B1. The audit frame should thus
        // give E1 to Alice, B1 to Erin and nothing to Bob.
        exec(QStringLiteral(
            "INSERT INTO TBLAOPNODE (F_RECID, F_RECTYPEIDX, F_ARNODEID, F_PNODEID, F_NODETYPE, F_ADTPSNID, F_AUDITOPIDX) VALUES "
            "('E1', 16, 'N1', 'L1', 131072, 1, 0), ('B1', 16, 'N2', 'L2', 131072, 1, 1), ('B1', 16, 'N3', 'L2', 131072, 6, 0)"));
        // One item in a report of each team, so that a read across teams has something to find.
        exec(QStringLiteral("INSERT INTO TBLEXPNSITEM (F_EPIID, F_EPID, F_EPIAMOUNT, F_CREATORID) VALUES "
                            "('AI', 'A1', 10, 1), ('BI', 'B1', 20, 2)"));
        exec(QStringLiteral("INSERT INTO TBLEPIVSCNTCT (F_EPIID, F_CNTCTID, F_ISPRIMARY) VALUES ('AI', 'K1', 1)"));
    }
};

TEST_F(ExpenseScopesTest, ReportFramesAnswerByCreatorTeamAuditAndBin)
{
    // Each browses every range: the frames' own filters decide.
    ASSERT_TRUE(m_fixture.execute(DataHostFixture::browseEveryRange(QStringLiteral("1, 2, %1").arg(kErin))));
    struct Case {
        const char* user;
        const char* frame;
        QStringList reports;
    };
    // Discarded reports are missing from the first three frames, even from the one for all
    // reports, and turn up only in their own user's bin. Lists are in sorted order, as frameRows()
    // returns them.
    const Case cases[] = {
        {"alice", "ExpenseMyExpenseReport", {"A1"}},
        {"erin", "ExpenseMyExpenseReport", {"E1", "E2"}},
        {"bob", "ExpenseMyExpenseReport", {"B1"}},
        {"alice", "ExpenseMyTeamExpenseReport", {"A1", "E1", "E2"}},
        {"erin", "ExpenseMyTeamExpenseReport", {"A1", "E1", "E2"}},
        {"bob", "ExpenseMyTeamExpenseReport", {"B1"}},
        {"alice", "ExpenseAllExpenseReport", {"A1", "B1", "E1", "E2"}},
        {"bob", "ExpenseAllExpenseReport", {"A1", "B1", "E1", "E2"}},
        // Only reports awaiting the user's own opinion.
        {"alice", "ExpenseAudit", {"E1"}},
        {"erin", "ExpenseAudit", {"B1"}},
        {"bob", "ExpenseAudit", {}},
        // The user's own discarded reports.
        {"alice", "RecycleBinExpense", {"A2"}},
        {"erin", "RecycleBinExpense", {}},
        {"bob", "RecycleBinExpense", {"B2"}},
    };
    // The key is a std::string, so sessions are found by the text of the name; const char* keys
    // would be compared by address.
    std::map<std::string, std::unique_ptr<DataCenter>> sessions;
    for (const char* user : {"alice", "erin", "bob"})
        sessions[user] = loggedIn(QString::fromLatin1(user));
    for (const Case& c : cases)
        EXPECT_EQ(frameRows(*sessions[c.user], QString::fromLatin1(c.frame)), c.reports) << c.user << " " << c.frame;
}

TEST_F(ExpenseScopesTest, FramesAnswerTheColumnsTheScreensRead)
{
    // Alice reads the contact no one owns and Erin's report she audits.
    ASSERT_TRUE(m_fixture.execute(DataHostFixture::browseEveryRange(QString::number(kAlice))));
    auto s = loggedIn(QStringLiteral("alice"));
    Recordset rs;
    ASSERT_EQ(s->OpenRecordset(rs, QStringLiteral("ExpenseMyExpenseReport"), {}, {}), 0) << why(*s);
    ASSERT_EQ(rs.recordCount(), 1);
    // Captures rs by reference, so it reads the first row of whichever frame was opened last.
    // Every use needs a frame with at least one row.
    const auto cell = [&](const char* column) { return rs.value(0, rs.fieldIndex(QString::fromLatin1(column))).displayText(); };
    EXPECT_EQ(cell("CONTACT_SURNAME") + u'/' + cell("CONTACT_GIVENNAME"), QStringLiteral("Lee/Ann"));
    // A1 has audit state 0 and gets a null here, while E1 with state 1 gives "1" below.
    EXPECT_TRUE(rs.value(0, rs.fieldIndex(QStringLiteral("AUDIT_STATUS"))).isNull()) << "no picture before it is submitted";
    ASSERT_EQ(s->OpenRecordset(rs, QStringLiteral("ExpenseAudit"), {}, {}), 0) << why(*s);
    EXPECT_EQ(cell("AUDIT_STATUS"), QStringLiteral("1"));

    // The master of this frame is a report key; the two item frames below take an item key
    // instead.
    ASSERT_EQ(s->OpenRecordset(rs, QStringLiteral("ExpenseExpenseDetail"), QStringLiteral("A1"), {}), 0) << why(*s);
    ASSERT_EQ(rs.recordCount(), 1);
    // Checks that the columns are there, not what they hold; several are empty for this item,
    // which has no account or payment method.
    for (const char* column : {"EPITYPE_NAME", "PAYMTHD_DESCRIPT", "EPCURR_IDX", "EPCURR_CODE", "EPCURR_SIGN", "AMOUNT_X",
                               "M_CONTACT_ID", "M_CONTACT_SURNAME", "M_CONTACT_GIVENNAME", "ACC_SNAME", "OPP_NAME",
                               "CURR_CODE", "CURR_SIGN"})
        EXPECT_GE(rs.fieldIndex(QString::fromLatin1(column)), 0) << column;
    EXPECT_EQ(cell("M_CONTACT_ID") + u'/' + cell("M_CONTACT_SURNAME") + u'/' + cell("AMOUNT_X"), QStringLiteral("K1/Lee/10"));

    ASSERT_EQ(s->OpenRecordset(rs, QStringLiteral("ExpenseItemContact"), QStringLiteral("AI"), {}), 0) << why(*s);
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(cell("F_SURNAME") + u'/' + cell("F_GIVENNAME"), QStringLiteral("Lee/Ann"));
    // AI has no nights, so this opens an empty frame. Its columns must be known all the same.
    ASSERT_EQ(s->OpenRecordset(rs, QStringLiteral("ExpenseHotelExpense"), QStringLiteral("AI"), {}), 0) << why(*s);
    for (const char* column : {"EPICURR_IDX", "EPICURR_CODE", "EPICURR_SIGN", "M_CONTACT_ID", "M_CONTACT_SURNAME",
                               "M_CONTACT_GIVENNAME"})
        EXPECT_GE(rs.fieldIndex(QString::fromLatin1(column)), 0) << column;
    // No night has the key H0: the read still succeeds and answers the column.
    ASSERT_EQ(s->OpenRecordset(rs, QStringLiteral("HotelExpenseContact"), QStringLiteral("H0"), {}), 0) << why(*s);
    EXPECT_GE(rs.fieldIndex(QStringLiteral("F_GIVENNAME")), 0);
}

// What a user may read of reports beyond the frames' own filters is the read scope's: the rights of
// record type 16 in each range, and items, nights and contact links by their report.
TEST_F(ExpenseScopesTest, TeamAndAllScopesFollowTheUsersRights)
{
    // Alice browses her team's reports, Bob everyone's, Erin her own only (the Self range of expense
    // reports needs no cell).
    ASSERT_TRUE(m_fixture.execute(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = F_ARECAUTH | 256 "
                                                 "WHERE F_UID = 1 AND F_RECTYPEIDX = 16")));
    // The bit is added with OR, so the rights the user already has stay in place. Bob gets the
    // range of everyone here, not that of his team.
    ASSERT_TRUE(m_fixture.execute(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = F_ARECAUTH | 65536 "
                                                 "WHERE F_UID = 2 AND F_RECTYPEIDX = 16")));
    // The whole answer of frameRows() for a refused frame, prefix included, so it can stand in the
    // table in place of report ids.
    const QStringList refused{QStringLiteral("failed: You are not allowed to browse the records of this list.")};
    // The counterpart of frameRows() for a free SELECT: it reads the first column by position and
    // reports a failure with the same prefix.
    const auto selected = [](DataCenter& s, const QString& sql) {
        Recordset rs;
        if (s.OpenRecordsetByString(rs, sql) != 0)
            return QStringList{QStringLiteral("failed: ") + s.ErrInfo()->Description()};
        QStringList values;
        for (int r = 0; r < rs.recordCount(); ++r)
            values << rs.value(r, 0).displayText();
        values.sort();
        return values;
    };
    struct Case {
        const char* user;
        const char* frame; // a frame, or a free SELECT of report ids
        QStringList reports;
    };
    // A frame for a range the user lacks is refused outright, while a free SELECT is narrowed to
    // the rows he may read. Alice's SELECT includes the discarded A2, since the bin is a matter of
    // the frames. The join through an alias drops B1, and the second half of Erin's UNION adds
    // nothing. Bob may read everyone's reports, yet the team frame is refused: the ranges are
    // checked one by one.
    const Case cases[] = {
        {"alice", "ExpenseMyExpenseReport", {"A1"}},
        {"alice", "ExpenseMyTeamExpenseReport", {"A1", "E1", "E2"}},
        {"alice", "ExpenseAllExpenseReport", refused},
        {"alice", "SELECT F_EPID FROM TBLEXPNSRPT", {"A1", "A2", "E1", "E2"}},
        {"alice", "SELECT R.F_EPID FROM TBLAOPNODE AS N INNER JOIN TBLEXPNSRPT AS R ON R.F_EPID = N.F_RECID", {"E1"}},
        {"bob", "ExpenseMyTeamExpenseReport", refused},
        {"bob", "ExpenseAllExpenseReport", {"A1", "B1", "E1", "E2"}},
        {"bob",
         "SELECT F_EPID FROM TBLEXPNSRPT WHERE F_EPID IN ( SELECT F_EPID FROM TBLEXPNSRPT )",
         {"A1", "A2", "B1", "B2", "E1", "E2"}},
        {"erin", "ExpenseMyExpenseReport", {"E1", "E2"}},
        {"erin", "ExpenseMyTeamExpenseReport", refused},
        {"erin", "ExpenseAllExpenseReport", refused},
        {"erin",
         "SELECT F_EPID FROM TBLEXPNSRPT UNION SELECT F_EPID FROM TBLEXPNSRPT WHERE F_CREATORID = 2",
         {"E1", "E2"}},
    };
    std::map<std::string, std::unique_ptr<DataCenter>> sessions;
    for (const char* user : {"alice", "erin", "bob"})
        sessions[user] = loggedIn(QString::fromLatin1(user));
    for (const Case& c : cases) {
        const QString source = QString::fromLatin1(c.frame);
        DataCenter& s = *sessions[c.user];
        // The prefix SELECT decides how the text is read, so a frame name must not begin with it.
        EXPECT_EQ(source.startsWith(QLatin1String("SELECT")) ? selected(s, source) : frameRows(s, source), c.reports)
            << c.user << " " << c.frame;
    }
}

TEST_F(ExpenseScopesTest, ItemsNightsAndLinksAreReadByTheirReport)
{
    // Gives Bob's side the same chain as Alice's: contact K2, its link to item BI, night BH and
    // the link of that night. An empty answer for Alice then comes from her rights and not from
    // missing data.
    exec(QStringLiteral("INSERT INTO TBLCONTACT (F_CNTCTID, F_SURNAME) VALUES ('K2', 'Moss')"));
    exec(QStringLiteral("INSERT INTO TBLEPIVSCNTCT (F_EPIID, F_CNTCTID, F_ISPRIMARY) VALUES ('BI', 'K2', 1)"));
    exec(QStringLiteral("INSERT INTO TBLHOTELEPI (F_HEPITEMID, F_EPIID, F_ROOMRATE) VALUES ('AH', 'AI', 50), "
                        "('BH', 'BI', 80)"));
    exec(QStringLiteral("INSERT INTO TBLHEPIVSCNTCT (F_HEPITEMID, F_CNTCTID) VALUES ('AH', 'K1'), ('BH', 'K2')"));
    struct Case {
        const char* user;
        const char* frame; // a frame (master in master), or a free SELECT whose first column is read
        const char* master;
        const char* column;
        QStringList expected;
    };
    // No rights are added in this test, so each user reads his own reports' rows. Night links are
    // reached over night, item and report, which is why BH stays hidden from Alice. A foreign
    // master gives an empty list, not a refusal. Erin's reports have no items, so even her UNION
    // over two tables is empty.
    const Case cases[] = {
        {"alice", "ExpenseExpenseDetail", "A1", "F_EPIID", {"AI"}},
        {"alice", "ExpenseExpenseDetail", "B1", "F_EPIID", {}},
        {"bob", "ExpenseExpenseDetail", "B1", "F_EPIID", {"BI"}},
        {"alice", "ExpenseHotelExpense", "BI", "F_HEPITEMID", {}},
        {"bob", "ExpenseHotelExpense", "BI", "F_HEPITEMID", {"BH"}},
        {"alice", "ExpenseItemContact", "BI", "F_CNTCTID", {}},
        {"bob", "ExpenseItemContact", "BI", "F_CNTCTID", {"K2"}},
        {"alice", "HotelExpenseContact", "BH", "F_CNTCTID", {}},
        {"alice", "SELECT F_EPIID FROM TBLEXPNSITEM", "", "", {"AI"}},
        {"alice", "SELECT F_HEPITEMID FROM TBLHOTELEPI", "", "", {"AH"}},
        {"alice", "SELECT F_HEPITEMID FROM VW_HOTELEPI", "", "", {"AH"}},
        {"alice", "SELECT F_EPIID FROM TBLEPIVSCNTCT", "", "", {"AI"}},
        {"alice", "SELECT F_HEPITEMID FROM TBLHEPIVSCNTCT", "", "", {"AH"}},
        {"bob", "SELECT F_EPIID FROM TBLEXPNSITEM", "", "", {"BI"}},
        {"bob", "SELECT F_HEPITEMID FROM TBLHEPIVSCNTCT", "", "", {"BH"}},
        {"erin", "SELECT F_EPIID FROM TBLEXPNSITEM UNION SELECT F_EPIID FROM TBLHOTELEPI", "", "", {}},
    };
    std::map<std::string, std::unique_ptr<DataCenter>> sessions;
    for (const char* user : {"alice", "erin", "bob"})
        sessions[user] = loggedIn(QString::fromLatin1(user));
    for (const Case& c : cases) {
        DataCenter& s = *sessions[c.user];
        const QString source = QString::fromLatin1(c.frame);
        QStringList got;
        if (source.startsWith(QLatin1String("SELECT"))) {
            Recordset rs;
            // The error text goes into the result, so a case that expects an empty list fails when
            // the read is refused.
            if (s.OpenRecordsetByString(rs, source) != 0)
                got << QStringLiteral("failed: ") + s.ErrInfo()->Description();
            for (int r = 0; r < rs.recordCount(); ++r)
                got << rs.value(r, 0).displayText();
            got.sort();
        } else {
            // Column and master matter to frames alone; for a free SELECT they are left empty in
            // the table.
            got = frameRows(s, source, QString::fromLatin1(c.column), QString::fromLatin1(c.master));
        }
        EXPECT_EQ(got, c.expected) << c.user << " " << c.frame << " " << c.master;
    }
}

} // namespace
