// The audit of documents in-process: submission to the rule of the right user with a fresh trail,
// approval in one step and in several steps decided in their order, rejection and resubmission, every refusal with its number and
// nothing written, opinions that are no opinion, two auditors and two submitters at once, the
// combined document's lock and the delete guard on records that wait for or passed their audit.
#include "datacenter.h"
#include "datahostfixture.h"
#include "localsession.h"
#include "docbundlecoordinator.h"

#include "authorityenums.h"
#include "language.h"
#include "db/connection.h"
#include "tobservator.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>

#include <functional>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace qv;
using namespace qv::datahost;
using namespace qv::datahost::test;

// The numbers have their top bit set, so they are kept as unsigned values here, and number() casts
// a session's error number to the same type before the two are compared.
constexpr quint32 kIncorrectParameters = 0x8004027Cu;
constexpr quint32 kNoAuditRule = 0x80040292u;
constexpr quint32 kRuleNotDefined = 0x80040293u;
constexpr quint32 kNotSubmitted = 0x8004029Cu;
constexpr quint32 kAlreadySubmitted = 0x8004029Du;
constexpr quint32 kNotShareMember = 0x8004029Eu;
constexpr quint32 kInvalidAuditTable = 0x800402A0u;
constexpr quint32 kRecordNotFound = 0x80040273u;
constexpr quint32 kApproved = 0x800402A7u;
constexpr quint32 kDisapproved = 0x800402A8u;
constexpr quint32 kAuditedNotDeletable = 0x800402A2u;
constexpr quint32 kHostLocked = 0x800402B2u;

// Two more users beside the fixture's: erin audits, frank (7) only stands in the user list.
constexpr qint32 kErin = 6;

// Tests that need another record keep the first 30 characters of this id and add a tail of their
// own, so kQuote.left(30) + "0000b2" is again 36 characters long and differs from kQuote.
const QString kQuote = QStringLiteral("00000000-0000-0000-0000-00000000a0d1");
const QString kQuotes = QStringLiteral("TBLQTLIST");

// Each test gets a database of its own with three audit rules and three sessions that share one
// observator. Rows that prepare a case go in through sql() on m_db, beside the sessions, so the
// checks under test in DataCenter are met by the session calls alone.
class AuditTest : public ::testing::Test {
protected:
    // The order matters: users first, then rules and their assignment, then the log-ins. A rule
    // assigned after this point needs a further read by the observator, which the tests ask for
    // with UserListModify.
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        m_observator = m_fixture.makeObservator();
        m_db = m_fixture.connect();
        ASSERT_TRUE(m_db);
        sql("INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_TEAMID) "
            "VALUES (6, 'TESTHOST', 'erin', 'Erin', 1), (7, 'TESTHOST', 'frank', 'Frank', 1)");
        // One step of bob and carol; two steps (bob and carol, then erin); one step without auditors.
        rule("R1", "Sales desk", {{kBob, kCarol}});
        rule("R2", "Two steps", {{kBob, kCarol}, {kErin}});
        // The inner braces are one step with an empty auditor list, so R3 gets its row and the
        // node R3-S1 but no auditor node below it.
        rule("R3", "Empty step", {{}});
        // ORPHAN gets a step and an auditor here but no row in TBLAUDITRULE, which is the state
        // that the test of undefined rules tries to assign to a user.
        sql("INSERT INTO TBLARNODE (F_ARNODEID, F_PNODEID, F_NODETYPE, F_NODENAME, F_SEQUENCENO) "
            "VALUES ('ORPHAN-S1', 'ORPHAN', 65537, 'Step', 1)");
        sql("INSERT INTO TBLARNODE (F_ARNODEID, F_PNODEID, F_NODETYPE, F_SEQUENCENO, F_ADTPSNID) "
            "VALUES ('ORPHAN-A1', 'ORPHAN-S1', 131072, 1, 2)");
        // Alice and bob differ on purpose for quotations and expenses: the rule id found on a
        // submitted record then tells whose rule was applied. Carol gets no rule, which makes her
        // the owner without a rule in a later case.
        assignRule(kAlice, observa::ertQuotation, "R1");
        assignRule(kBob, observa::ertQuotation, "R2");
        assignRule(kAlice, observa::ertExpense, "R1");
        assignRule(kBob, observa::ertExpense, "R2");
        assignRule(kAlice, observa::ertProposal, "R1");
        assignRule(kAlice, observa::ertContract, "R1");
        // The rule lists are read at the first log-in, so every session starts after this point.
        m_alice = loggedIn(QStringLiteral("alice"));
        m_bob = loggedIn(QStringLiteral("bob"));
        m_carol = loggedIn(QStringLiteral("carol"), kCarolPassword);
    }

    // Every session is given the same m_observator, so once it has read the rules again, the
    // sessions already open are served by the new ones.
    std::unique_ptr<DataCenter> loggedIn(const QString& login, const QString& password = {})
    {
        return loggedInSession(m_observator, login, password);
    }
    // ASSERT_TRUE needs a void function and leaves just this helper. A failed statement marks the
    // test as failed, but the calling test runs on, so later messages may be mere consequences of
    // the first.
    void sql(const QString& text, const QList<Variant>& params = {})
    {
        auto done = m_db->execute(text, params);
        ASSERT_TRUE(done.ok()) << text.toStdString() << ": " << done.error().description.toStdString();
    }
    void sql(const char* text, const QList<Variant>& params = {}) { sql(QString::fromUtf8(text), params); }
    // A rule whose steps list their auditors' user ids; nodes are named after the rule.
    void rule(const char* id, const char* name, const QList<QList<qint32>>& steps)
    {
        const QString rule = QString::fromLatin1(id);
        // The description is "about " plus the rule id, so a test can tell that it was copied to
        // the submitted record: R1 gives "about R1".
        sql("INSERT INTO TBLAUDITRULE (F_AUDITRULEID, F_ARNAME, F_DESCRIPT) VALUES (?1, ?2, ?3)",
            {Variant::fromString(rule), Variant::fromString(QString::fromLatin1(name)),
             Variant::fromString(QStringLiteral("about ") + rule)});
        // Steps and auditors are numbered from 1. R2 with {{bob, carol}, {erin}} becomes R2-S1
        // with R2-S1-A1 and R2-S1-A2 below it, and R2-S2 with R2-S2-A1; tests address the trail by
        // these ids.
        for (int s = 0; s < steps.size(); ++s) {
            const QString step = rule + QStringLiteral("-S%1").arg(s + 1);
            // The step's description is a marker: the submission test expects F_DESCRIPT to be
            // null in the trail, so "not copied" would show up there if the text were taken over.
            sql("INSERT INTO TBLARNODE (F_ARNODEID, F_PNODEID, F_NODETYPE, F_NODENAME, F_SEQUENCENO, F_DESCRIPT) "
                "VALUES (?1, ?2, 65537, ?3, ?4, 'not copied')",
                {Variant::fromString(step), Variant::fromString(rule), Variant::fromString(QStringLiteral("Step")),
                 Variant::fromLong(s + 1)});
            // An auditor's node hangs under its step through F_PNODEID and carries the user id in
            // F_ADTPSNID, while the step's own row leaves that column out.
            for (int a = 0; a < steps.at(s).size(); ++a)
                sql("INSERT INTO TBLARNODE (F_ARNODEID, F_PNODEID, F_NODETYPE, F_SEQUENCENO, F_ADTPSNID) "
                    "VALUES (?1, ?2, 131072, ?3, ?4)",
                    {Variant::fromString(step + QStringLiteral("-A%1").arg(a + 1)), Variant::fromString(step),
                     Variant::fromLong(a + 1), Variant::fromLong(steps.at(s).at(a))});
        }
    }
    // This is an update, so the row for the user and type must exist already; with no such row the
    // statement succeeds and changes nothing.
    void assignRule(qint32 user, qint32 type, const char* ruleId)
    {
        sql("UPDATE TBLRECAUTH_U SET F_AUDITRULEID = ?3 WHERE F_UID = ?1 AND F_RECTYPEIDX = ?2",
            {Variant::fromLong(user), Variant::fromLong(type), Variant::fromString(QString::fromLatin1(ruleId))});
    }
    // A quotation owned by owner with further share members.
    void quotation(const QString& id, qint32 owner = kAlice, const QList<qint32>& members = {})
    {
        // The audit state is not given, and such a record reads as 0, not submitted, until
        // RequestAuditing or a direct update changes it.
        sql("INSERT INTO TBLQTLIST (F_QTLID, F_QTLNAME) VALUES (?1, 'Offer')", {Variant::fromString(id)});
        // F_ISPRIMARY = 1 marks the owner, whose rule a submission applies; the members added
        // below with 0 may submit the record but do not bring their own rule.
        sql("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES (?1, ?2, 1)",
            {Variant::fromString(id), Variant::fromLong(owner)});
        for (const qint32 member : members)
            sql("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES (?1, ?2, 0)",
                {Variant::fromString(id), Variant::fromLong(member)});
    }
    QString scalar(const QString& text) { return m_fixture.scalar(text); }
    // A text with %1 reads about the record id given (the quotation when none).
    QString scalar(const char* text, const QString& id = kQuote)
    {
        const QString sql = QString::fromUtf8(text);
        // The id is filled in only where the text has a place for it, because QString::arg warns
        // when no place marker is found. The conditional yields a QString, so this calls the other
        // overload and does not recurse.
        return scalar(sql.contains(QStringLiteral("%1")) ? sql.arg(id) : sql);
    }
    // The states as the tests meet them: 0 not submitted, 1 waiting for its audit, 2 approved, 3
    // rejected.
    QString status(const QString& id = kQuote) { return scalar("SELECT F_AUDITSTIDX FROM TBLQTLIST WHERE F_QTLID = '%1'", id); }
    // "opinion/revision" of one trail node of the quotation.
    QString node(const char* nodeId, const QString& id = kQuote)
    {
        // A null revision is shown as a dash, since a null operand would make the whole
        // concatenation null. "0/-" is a node nobody has decided, "1/2" an approval that was the
        // auditor's second opinion, "2/1" a rejection at the first.
        return scalar(QStringLiteral("SELECT F_AUDITOPIDX || '/' || IFNULL(F_REVISION, '-') FROM TBLAOPNODE "
                                     "WHERE F_RECID = '%1' AND F_ARNODEID = '%2'")
                          .arg(id, QString::fromLatin1(nodeId)));
    }
    static std::string why(const DataCenter& s) { return s.ErrInfo()->Description().toStdString(); }
    static quint32 number(const DataCenter& s) { return quint32(s.ErrInfo()->Number()); }

    // Members are destroyed in reverse order, so the sessions, the direct connection and the
    // observator are gone before the fixture they were made from. Keep the fixture declared first.
    DataHostFixture m_fixture;
    std::shared_ptr<observa::TObservator> m_observator;
    std::unique_ptr<db::Database> m_db;
    std::unique_ptr<DataCenter> m_alice;
    std::unique_ptr<DataCenter> m_bob;
    std::unique_ptr<DataCenter> m_carol;
};

TEST_F(AuditTest, SubmissionCopiesTheOwnersRuleIntoAFreshTrail)
{
    quotation(kQuote);
    // The table name is given in lower case with blanks around it: the call has to trim it and
    // ignore its case before it looks up the table.
    ASSERT_EQ(m_alice->RequestAuditing(QStringLiteral("  tblqtlist "), kQuote), 0) << why(*m_alice);
    EXPECT_EQ(status(), QStringLiteral("1"));
    // The two times differ from run to run, so they are reduced to flags: the submission time must
    // be set (1) and the audit time must still be null (1). The leading 1 is alice as the
    // submitter.
    EXPECT_EQ(scalar("SELECT F_SUBMITPSNID || '/' || F_AUDITRULEID || '/' || F_ARNAME || '/' || F_ARDESCRIPT || '/' "
                     "|| CASE WHEN F_SUBMITTIME IS NOT NULL THEN 1 ELSE 0 END || '/' "
                     "|| CASE WHEN F_AUDITTIME IS NULL THEN 1 ELSE 0 END FROM TBLQTLIST WHERE F_QTLID = '%1'"),
              QStringLiteral("1/R1/Sales desk/about R1/1/1"));
    // The step and its two auditors, without decisions and without the rule's descriptions.
    EXPECT_EQ(scalar("SELECT group_concat(F_ARNODEID || ':' || F_PNODEID || ':' || F_NODETYPE || ':' || "
                     "IFNULL(F_ADTPSNID, '-') || ':' || F_RECTYPEIDX || ':' || F_AUDITOPIDX || ':' || "
                     "IFNULL(F_REVISION, '-') || ':' || IFNULL(F_DESCRIPT, '-') || ':' || IFNULL(F_AUDITTIME, '-'), ' ') "
                     "FROM (SELECT * FROM TBLAOPNODE WHERE F_RECID = '%1' ORDER BY F_ARNODEID) AS T"),
              QStringLiteral("R1-S1:R1:65537:-:12:0:-:-:- R1-S1-A1:R1-S1:131072:2:12:0:-:-:- "
                             "R1-S1-A2:R1-S1:131072:3:12:0:-:-:-"));
}

// The system manager moves a user's audit rule with a client update of TBLRECAUTH_U, not through the
// administration objects: the write itself raises the state number (a trigger the client's rule set
// lets run), so the user's next submission after the server's look at it follows the new rule.
TEST_F(AuditTest, ARuleMovedByAClientUpdateHoldsForTheUsersNextSubmission)
{
    // The bit is written to erin's user row before she logs in, so her session starts out with it;
    // the update of another user's rights row further down is made through that session.
    constexpr qint32 kAuditRuleManager = 0x100;
    sql(QStringLiteral("UPDATE TBLUSER SET F_AMODULEAUTH = %1 WHERE F_UID = %2").arg(kAuditRuleManager).arg(kErin));
    auto erin = loggedIn(QStringLiteral("erin"));
    // Two marks are taken before the write: the number stored in the database, which shows that
    // the write raised it, and the observator's generation, which shows that the server has read
    // its lists again. Taken later, either could already hold the new value.
    const QString version = scalar("SELECT F_VERSION FROM SYSTBLSTATEVERSION");
    const quint64 generation = m_observator->rightsGeneration();
    ASSERT_EQ(erin->BeginTrans(), 0);
    ASSERT_EQ(erin->Update(QStringLiteral("TBLRECAUTH_U"), QStringLiteral("F_AUDITRULEID = 'R2'"), {},
                           QStringLiteral("F_UID = %1 AND F_RECTYPEIDX = %2").arg(kAlice).arg(observa::ertQuotation)),
              0)
        << why(*erin);
    // The stored number is compared after the commit, because a reader outside erin's session
    // cannot be expected to see the change before it.
    ASSERT_EQ(erin->CommitTrans(), 0) << why(*erin);
    EXPECT_NE(scalar("SELECT F_VERSION FROM SYSTBLSTATEVERSION"), version);
    // The server's look: by the database's notice or its next look at the number, however long
    // either takes on a busy machine.
    QDeadlineTimer deadline(60000);
    // The result of RefreshIfChanged is dropped because the generation alone decides: it also
    // moves when the database's notice arrives first. The pause of 10 ms keeps the loop from
    // occupying the processor during the wait of at most 60 seconds.
    while (m_observator->rightsGeneration() == generation && !deadline.hasExpired()) {
        (void)m_observator->RefreshIfChanged();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // This separates a server that did not notice the change in time from one that noticed it and
    // still applied the old rule, which the check on R2 below would report.
    ASSERT_NE(m_observator->rightsGeneration(), generation) << "the server did not read the rules again";
    quotation(kQuote);
    // Alice's session has been open since SetUp, when her quotations went by R1. Finding R2 on the
    // record proves that a running session follows the moved rule without a new log-in.
    ASSERT_EQ(m_alice->RequestAuditing(kQuotes, kQuote), 0) << why(*m_alice);
    EXPECT_EQ(scalar("SELECT F_AUDITRULEID FROM TBLQTLIST WHERE F_QTLID = '%1'"), QStringLiteral("R2"));
    // Only the trigger reads the number: the client's own text still may not.
    EXPECT_EQ(erin->Update(QStringLiteral("TBLRECAUTH_U"), QStringLiteral("F_ARECAUTH = ( SELECT F_VERSION FROM SYSTBLSTATEVERSION )"),
                           {}, QStringLiteral("F_UID = %1").arg(kErin)),
              -1);
}

TEST_F(AuditTest, OneStepIsApprovedWhenAllItsAuditorsApprove)
{
    quotation(kQuote);
    ASSERT_EQ(m_alice->RequestAuditing(kQuotes, kQuote), 0) << why(*m_alice);
    // Bob is one of two auditors in the step, so his approval alone changes neither the record's
    // state nor the step's node, which still reads "0/-".
    ASSERT_EQ(m_bob->Audit(kQuotes, kQuote, 1, QStringLiteral("fine")), 0) << why(*m_bob);
    EXPECT_EQ(status(), QStringLiteral("1"));
    EXPECT_EQ(node("R1-S1"), QStringLiteral("0/-"));
    // A second opinion of the same auditor counts as his last one.
    ASSERT_EQ(m_bob->Audit(kQuotes, kQuote, 1, QStringLiteral("still fine")), 0) << why(*m_bob);
    EXPECT_EQ(node("R1-S1-A1"), QStringLiteral("1/2"));
    // Carol's is the last approval missing, so this one call writes her own node, decides the step
    // and approves the record. Bob's repeated opinion did not count as a second vote.
    ASSERT_EQ(m_carol->Audit(kQuotes, kQuote, 1), 0) << why(*m_carol);
    EXPECT_EQ(status(), QStringLiteral("2"));
    EXPECT_EQ(node("R1-S1"), QStringLiteral("1/1"));
    EXPECT_EQ(node("R1-S1-A2"), QStringLiteral("1/1"));
    EXPECT_EQ(scalar("SELECT F_DESCRIPT FROM TBLAOPNODE WHERE F_RECID = '%1' AND F_ARNODEID = 'R1-S1-A1'"),
              QStringLiteral("still fine"));
    // An omitted comment is stored as the empty text.
    EXPECT_EQ(scalar("SELECT '[' || F_DESCRIPT || ']' FROM TBLAOPNODE WHERE F_RECID = '%1' AND F_ARNODEID = 'R1-S1-A2'"),
              QStringLiteral("[]"));
    // The audit time was null after the submission; it is set once the record has been decided.
    EXPECT_EQ(scalar("SELECT CASE WHEN F_AUDITTIME IS NOT NULL THEN 1 ELSE 0 END FROM TBLQTLIST WHERE F_QTLID = '%1'"), QStringLiteral("1"));
    // An approval is final for the auditors too: even a rejection by one of them is refused with
    // the number for approved records, and the refused call leaves no transaction open in his
    // session.
    EXPECT_EQ(m_bob->Audit(kQuotes, kQuote, 2), -1);
    EXPECT_EQ(number(*m_bob), kApproved);
    EXPECT_FALSE(m_bob->InTransaction());
}

// An approved quotation is locked: its row, its lines and its terms refuse every change; while it
// waits for its audit, and once rejected, they are open.
TEST_F(AuditTest, AnApprovedQuotationIsLockedWithItsLinesAndTerms)
{
    constexpr quint32 kLockedNotModifiable = 0x800402A5u;
    quotation(kQuote);
    // The line starts at a price of 10 and a count of 2. The count is raised to 3 while the record
    // waits, and the later checks on the total and on the count rest on that 3.
    sql("INSERT INTO TBLQTITEM (F_HOSTRECID, F_PRDID, F_NETPRICE, F_PRDCOUNT) VALUES (?1, 'P1', 10, 2)",
        {Variant::fromString(kQuote)});
    ASSERT_EQ(m_alice->RequestAuditing(kQuotes, kQuote), 0) << why(*m_alice);
    ASSERT_EQ(m_bob->Audit(kQuotes, kQuote, 1), 0) << why(*m_bob);
    // Waiting: a line can still change.
    EXPECT_EQ(m_alice->Update(QStringLiteral("TBLQTITEM"), QStringLiteral("F_PRDCOUNT = 3"), {},
                              QStringLiteral("F_HOSTRECID = '%1'").arg(kQuote)),
              0)
        << why(*m_alice);
    ASSERT_EQ(m_carol->Audit(kQuotes, kQuote, 1), 0) << why(*m_carol);
    // The total of 30 is 10 times 3, so the line changed during the wait is the one that was
    // approved. rows() shows the lock as True, where the concatenated reads in this file show it
    // as 1.
    EXPECT_EQ(m_fixture.rows(QStringLiteral("SELECT F_AUDITSTIDX, F_LOCKED, F_TTPRICE FROM TBLQTLIST WHERE F_QTLID = '%1'").arg(kQuote)),
              QStringLiteral("2/True/30"));

    EXPECT_EQ(m_alice->Update(kQuotes, QStringLiteral("F_QTLNAME = 'Changed'"), {},
                              QStringLiteral("F_QTLID = '%1'").arg(kQuote)),
              -1);
    EXPECT_EQ(number(*m_alice), kLockedNotModifiable) << why(*m_alice);
    // The calls are held as functions and not made while the table is built, so each one runs
    // inside the loop under its own trace and its result can be checked together with the
    // session's transaction state.
    struct Write {
        const char* name;
        std::function<qint32()> call;
    };
    const Write writes[] = {
        {"new line", [&] { return m_alice->Insert(QStringLiteral("TBLQTITEM"), QStringLiteral("F_HOSTRECID, F_PRDID"),
                                                  QStringLiteral("'%1', 'P2'").arg(kQuote), {}); }},
        {"changed line", [&] { return m_alice->Update(QStringLiteral("TBLQTITEM"), QStringLiteral("F_PRDCOUNT = 9"), {},
                                                      QStringLiteral("F_HOSTRECID = '%1'").arg(kQuote)); }},
        {"deleted line", [&] { return m_alice->Delete(QStringLiteral("TBLQTITEM"),
                                                      QStringLiteral("F_HOSTRECID = '%1'").arg(kQuote)); }},
        {"new term", [&] { return m_alice->Insert(QStringLiteral("TBLQTTERM"), QStringLiteral("F_QTTMID, F_QTLID, F_CONTENT"),
                                                  QStringLiteral("'T1', '%1', 'Net 30'").arg(kQuote), QStringLiteral("T1")); }},
    };
    // For the lines and the term the loop checks that the write is refused, without fixing the
    // number; the exact number is checked above for the quotation's own row.
    for (const Write& w : writes) {
        SCOPED_TRACE(w.name);
        EXPECT_EQ(w.call(), -1);
        EXPECT_FALSE(m_alice->InTransaction());
    }
    // One line with a count of 3 rules out each write separately: a new line would make the count
    // of rows 2, the changed line would make the sum 9, and the deletion would leave no row.
    EXPECT_EQ(scalar("SELECT COUNT(*) || '/' || CAST(SUM(F_PRDCOUNT) AS INTEGER) FROM TBLQTITEM WHERE F_HOSTRECID = '%1'"), QStringLiteral("1/3"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TBLQTTERM"), QStringLiteral("0"));
    // Discarded into the recycle bin, it can be destroyed with its lines.
    sql("UPDATE TBLQTLIST SET F_ABANDONED = 1 WHERE F_QTLID = ?1", {Variant::fromString(kQuote)});
    // The statement runs on the direct connection, so it is the database itself that has to let
    // the lines of a discarded quotation go, although the quotation is still approved and locked.
    sql("DELETE FROM TBLQTITEM WHERE F_HOSTRECID = ?1", {Variant::fromString(kQuote)});
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TBLQTITEM WHERE F_HOSTRECID = '%1'"), QStringLiteral("0"));

    // A rejected quotation stays open.
    const QString other = kQuote.left(30) + QStringLiteral("0000b2");
    quotation(other);
    ASSERT_EQ(m_alice->RequestAuditing(kQuotes, other), 0) << why(*m_alice);
    // One rejection decides at once, so carol need not be asked; the record goes to 3 with its
    // lock at 0.
    ASSERT_EQ(m_bob->Audit(kQuotes, other, 2), 0) << why(*m_bob);
    EXPECT_EQ(scalar("SELECT F_AUDITSTIDX || '/' || F_LOCKED FROM TBLQTLIST WHERE F_QTLID = '%1'", other), QStringLiteral("3/0"));
    EXPECT_EQ(m_alice->Insert(QStringLiteral("TBLQTTERM"), QStringLiteral("F_QTTMID, F_QTLID, F_CONTENT"),
                              QStringLiteral("'T2', '%1', 'Net 30'").arg(other), QStringLiteral("T2")),
              0)
        << why(*m_alice);
}

// An approved contract is locked with its lines as a quotation is, and so is an approved proposal's
// row; a contract still waiting takes changes.
TEST_F(AuditTest, AnApprovedContractIsLockedWithItsLinesAndAnApprovedProposalToo)
{
    constexpr quint32 kLockedNotModifiable = 0x800402A5u;
    const QString contract = kQuote.left(30) + QStringLiteral("0000c1");
    const QString proposal = kQuote.left(30) + QStringLiteral("0000c2");
    const QString contracts = QStringLiteral("TBLSLCNTRCT");
    const QString proposals = QStringLiteral("TBLPROPOSAL");
    sql("INSERT INTO TBLSLCNTRCT (F_SCID, F_SCNAME) VALUES (?1, 'Deal')", {Variant::fromString(contract)});
    sql("INSERT INTO TBLPROPOSAL (F_PPSID, F_PPSNAME) VALUES (?1, 'Plan')", {Variant::fromString(proposal)});
    for (const QString& id : {contract, proposal})
        sql("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES (?1, ?2, 1)",
            {Variant::fromString(id), Variant::fromLong(kAlice)});
    // Contract lines share TBLQTITEM with quotation lines and are tied to their document by
    // F_HOSTRECID alone, so the lock on a line has to be found through whichever kind of document
    // that id belongs to.
    sql("INSERT INTO TBLQTITEM (F_HOSTRECID, F_PRDID, F_NETPRICE, F_PRDCOUNT) VALUES (?1, 'P1', 10, 2)",
        {Variant::fromString(contract)});
    const QString line = QStringLiteral("F_HOSTRECID = '%1'").arg(contract);
    // Alice has R1 for both types, so bob's approval leaves the contract and the proposal waiting
    // until carol follows. The change of a line is made between the two loops, in that waiting
    // state.
    for (const auto& [table, id] : {std::pair{contracts, contract}, std::pair{proposals, proposal}}) {
        ASSERT_EQ(m_alice->RequestAuditing(table, id), 0) << why(*m_alice);
        ASSERT_EQ(m_bob->Audit(table, id, 1), 0) << why(*m_bob);
    }
    EXPECT_EQ(m_alice->Update(QStringLiteral("TBLQTITEM"), QStringLiteral("F_PRDCOUNT = 3"), {}, line), 0) << why(*m_alice);
    for (const auto& [table, id] : {std::pair{contracts, contract}, std::pair{proposals, proposal}})
        ASSERT_EQ(m_carol->Audit(table, id, 1), 0) << why(*m_carol);
    EXPECT_EQ(scalar("SELECT F_AUDITSTIDX || '/' || F_LOCKED FROM TBLSLCNTRCT WHERE F_SCID = '%1'", contract),
              QStringLiteral("2/1"));
    EXPECT_EQ(scalar("SELECT F_AUDITSTIDX || '/' || F_LOCKED FROM TBLPROPOSAL WHERE F_PPSID = '%1'", proposal),
              QStringLiteral("2/1"));
    struct Write {
        const char* name;
        std::function<qint32()> call;
        // Zero means that the refusal alone is checked and its number is left open.
        quint32 number;
    };
    const Write writes[] = {
        {"changed contract", [&] { return m_alice->Update(contracts, QStringLiteral("F_SCNAME = 'Changed'"), {},
                                                          QStringLiteral("F_SCID = '%1'").arg(contract)); },
         kLockedNotModifiable},
        {"changed proposal", [&] { return m_alice->Update(proposals, QStringLiteral("F_PPSNAME = 'Changed'"), {},
                                                          QStringLiteral("F_PPSID = '%1'").arg(proposal)); },
         kLockedNotModifiable},
        {"new line", [&] { return m_alice->Insert(QStringLiteral("TBLQTITEM"), QStringLiteral("F_HOSTRECID, F_PRDID"),
                                                  QStringLiteral("'%1', 'P2'").arg(contract), {}); }, 0},
        {"changed line", [&] { return m_alice->Update(QStringLiteral("TBLQTITEM"), QStringLiteral("F_PRDCOUNT = 9"), {}, line); }, 0},
        {"deleted line", [&] { return m_alice->Delete(QStringLiteral("TBLQTITEM"), line); }, 0},
    };
    // The writes run one after the other on the same records, so a write that got through would
    // also spoil the closing checks: one line, a count of 3, and the contract still named Deal.
    for (const Write& w : writes) {
        SCOPED_TRACE(w.name);
        EXPECT_EQ(w.call(), -1);
        if (w.number != 0) {
            EXPECT_EQ(number(*m_alice), w.number) << why(*m_alice);
        }
        EXPECT_FALSE(m_alice->InTransaction());
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) || '/' || CAST(SUM(F_PRDCOUNT) AS INTEGER) FROM TBLQTITEM WHERE F_HOSTRECID = '%1'", contract),
              QStringLiteral("1/3"));
    EXPECT_EQ(scalar("SELECT F_SCNAME FROM TBLSLCNTRCT WHERE F_SCID = '%1'", contract), QStringLiteral("Deal"));
}

// Bob's two-step rule: bob and carol in step 1, erin in step 2. The steps decide in their order.
TEST_F(AuditTest, TwoStepRuleIsDecidedStepByStepInOrder)
{
    // After each opinion the whole state is compared, not just the result of the call, so a
    // refused opinion must leave the record and both steps exactly as the row before it described
    // them.
    struct Opinion {
        const char* auditor; // "bob", "carol" or "erin"
        qint32 opinion;
        quint32 refused; // 0: taken
        const char* status; // the record's F_AUDITSTIDX afterwards
        const char* steps;  // "step 1 opinion/revision | step 2 opinion/revision" afterwards
    };
    struct Case {
        const char* name;
        std::vector<Opinion> opinions;
    };
    // In the first case erin is refused twice, before anyone has decided and after bob alone, and
    // is taken once carol has closed step 1. In the last case bob is refused because his step is
    // approved, while erin's opinion 0 is taken and still leaves step 2 at "0/-".
    const Case cases[] = {
        {"a later step waits for the first",
         {{"erin", 1, kIncorrectParameters, "1", "0/- 0/-"}, {"bob", 1, 0, "1", "0/- 0/-"},
          {"erin", 1, kIncorrectParameters, "1", "0/- 0/-"}, {"carol", 1, 0, "1", "1/1 0/-"},
          {"erin", 1, 0, "2", "1/1 1/1"}}},
        {"the second step rejects",
         {{"bob", 1, 0, "1", "0/- 0/-"}, {"carol", 1, 0, "1", "1/1 0/-"}, {"erin", 2, 0, "3", "1/1 2/1"}}},
        {"the first step rejects before the second is asked",
         {{"bob", 2, 0, "3", "2/1 0/-"}, {"erin", 1, kDisapproved, "3", "2/1 0/-"}}},
        {"an auditor of an approved step has decided",
         {{"bob", 1, 0, "1", "0/- 0/-"}, {"carol", 1, 0, "1", "1/1 0/-"},
          {"bob", 2, kIncorrectParameters, "1", "1/1 0/-"}, {"erin", 0, 0, "1", "1/1 0/-"}}},
    };
    // Erin has no session in SetUp. One log-in serves all the cases, since only the records are
    // rebuilt between them and the rules stay.
    auto erin = loggedIn(QStringLiteral("erin"));
    // The map borrows the sessions: bob's and carol's belong to the test object and erin's to the
    // local above, which is destroyed after the map.
    const std::map<std::string, DataCenter*> auditors{
        {"bob", m_bob.get()}, {"carol", m_carol.get()}, {"erin", erin.get()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases reuse one record id, so the trail, the share list and the quotation are
        // emptied first; what the previous case decided must not reach the next one.
        sql("DELETE FROM TBLAOPNODE");
        sql("DELETE FROM TBLACL");
        sql("DELETE FROM TBLQTLIST");
        quotation(kQuote, kBob);
        // Bob is both the submitter and an auditor of step 1 here. Submitting does not count as
        // his opinion, so he still has to give it.
        ASSERT_EQ(m_bob->RequestAuditing(kQuotes, kQuote), 0) << why(*m_bob);
        // Five nodes are the two steps plus their three auditors. This is asserted because a trail
        // of another shape would make the expectations below meaningless.
        ASSERT_EQ(scalar("SELECT COUNT(*) FROM TBLAOPNODE WHERE F_RECID = '%1'"), QStringLiteral("5"));
        for (const Opinion& o : c.opinions) {
            SCOPED_TRACE(std::string(o.auditor) + " " + std::to_string(o.opinion));
            // at() throws for a name missing from the map, so a misspelt auditor in the table
            // fails the test instead of handing out a null session.
            DataCenter* s = auditors.at(o.auditor);
            if (o.refused) {
                EXPECT_EQ(s->Audit(kQuotes, kQuote, o.opinion), -1);
                EXPECT_EQ(number(*s), o.refused) << why(*s);
            } else {
                EXPECT_EQ(s->Audit(kQuotes, kQuote, o.opinion), 0) << why(*s);
            }
            EXPECT_EQ(status(), QString::fromLatin1(o.status));
            EXPECT_EQ(node("R2-S1") + u' ' + node("R2-S2"), QString::fromLatin1(o.steps));
        }
    }
}

TEST_F(AuditTest, ResubmissionStartsAgainAtTheFirstStep)
{
    quotation(kQuote, kBob);
    auto erin = loggedIn(QStringLiteral("erin"));
    ASSERT_EQ(m_bob->RequestAuditing(kQuotes, kQuote), 0) << why(*m_bob);
    ASSERT_EQ(m_bob->Audit(kQuotes, kQuote, 1), 0) << why(*m_bob);
    ASSERT_EQ(m_carol->Audit(kQuotes, kQuote, 1), 0) << why(*m_carol);
    // Step 1 is approved at this point and erin rejects in step 2, so the trail holds decisions in
    // both steps when the record is submitted again.
    ASSERT_EQ(erin->Audit(kQuotes, kQuote, 2), 0) << why(*erin);
    ASSERT_EQ(status(), QStringLiteral("3"));

    ASSERT_EQ(m_bob->RequestAuditing(kQuotes, kQuote), 0) << why(*m_bob);
    // This refusal is the proof of the fresh start: had the approvals of step 1 survived the
    // resubmission, erin's step would be open and her opinion would be taken.
    EXPECT_EQ(erin->Audit(kQuotes, kQuote, 1), -1);
    EXPECT_EQ(number(*erin), kIncorrectParameters);
    EXPECT_EQ(node("R2-S1") + u' ' + node("R2-S2"), QStringLiteral("0/- 0/-"));
    ASSERT_EQ(m_bob->Audit(kQuotes, kQuote, 1), 0) << why(*m_bob);
    ASSERT_EQ(m_carol->Audit(kQuotes, kQuote, 1), 0) << why(*m_carol);
    ASSERT_EQ(erin->Audit(kQuotes, kQuote, 1), 0) << why(*erin);
    EXPECT_EQ(status(), QStringLiteral("2"));
}

// The order is F_SEQUENCENO's, not the order the steps were written in; a step without auditors
// has nobody to wait for.
TEST_F(AuditTest, StepsDecideInTheOrderOfTheirNumbers)
{
    rule("R4", "Reversed", {{kErin}, {}, {kCarol}});
    // The numbers 1, 2, 3 become 3, 2, 1: erin's step R4-S1 is now last, the empty R4-S2 stays in
    // the middle and carol's R4-S3 comes first.
    sql("UPDATE TBLARNODE SET F_SEQUENCENO = 4 - F_SEQUENCENO WHERE F_PNODEID = 'R4'");
    assignRule(kBob, observa::ertQuotation, "R4");
    // Bob has been logged in since SetUp and the lists were read then, so the observator has to
    // read his entry again before R4 applies to him.
    ASSERT_TRUE(m_observator->UserListModify(kBob).ok());
    quotation(kQuote, kBob);
    auto erin = loggedIn(QStringLiteral("erin"));
    ASSERT_EQ(m_bob->RequestAuditing(kQuotes, kQuote), 0) << why(*m_bob);
    EXPECT_EQ(erin->Audit(kQuotes, kQuote, 1), -1);
    EXPECT_EQ(number(*erin), kIncorrectParameters);
    // Carol closes the step numbered 1. The record must stay at 1 because erin's step is still
    // open, and erin must be let through next although nobody ever decided the empty step between
    // them.
    ASSERT_EQ(m_carol->Audit(kQuotes, kQuote, 1), 0) << why(*m_carol);
    EXPECT_EQ(status(), QStringLiteral("1"));
    ASSERT_EQ(erin->Audit(kQuotes, kQuote, 1), 0) << why(*erin);
    EXPECT_EQ(status(), QStringLiteral("2"));
}

TEST_F(AuditTest, OneRejectionRejectsAndResubmissionStartsAFreshTrail)
{
    quotation(kQuote);
    ASSERT_EQ(m_alice->RequestAuditing(kQuotes, kQuote), 0) << why(*m_alice);
    ASSERT_EQ(m_bob->Audit(kQuotes, kQuote, 1), 0) << why(*m_bob);
    // Bob has approved already, yet carol's rejection decides the step and the record: approvals
    // given before do not outweigh it.
    ASSERT_EQ(m_carol->Audit(kQuotes, kQuote, 2, QStringLiteral("too cheap")), 0) << why(*m_carol);
    EXPECT_EQ(status(), QStringLiteral("3"));
    EXPECT_EQ(node("R1-S1"), QStringLiteral("2/1"));
    // A rejected record takes no further opinion. Bob's node exists and his step was the current
    // one, so the refusal comes from the record's state, which its number says.
    EXPECT_EQ(m_bob->Audit(kQuotes, kQuote, 1), -1);
    EXPECT_EQ(number(*m_bob), kDisapproved);

    ASSERT_EQ(m_alice->RequestAuditing(kQuotes, kQuote), 0) << why(*m_alice);
    EXPECT_EQ(status(), QStringLiteral("1"));
    // COUNT of a column leaves out nulls, so "3/0/0/0" reads: three nodes, no opinion other than
    // 0, no revision and no comment. The "too cheap" of the first round is gone as well.
    EXPECT_EQ(scalar("SELECT COUNT(*) || '/' || SUM(F_AUDITOPIDX) || '/' || COUNT(F_REVISION) || '/' || COUNT(F_DESCRIPT) "
                     "FROM TBLAOPNODE WHERE F_RECID = '%1'"),
              QStringLiteral("3/0/0/0"));
}

TEST_F(AuditTest, SubmissionAppliesTheRuleOfTheRightUser)
{
    // A member submits the owner's quotation under the owner's rule.
    quotation(kQuote, kAlice, {kBob});
    // The result "2/R1" holds both halves: bob (2) is recorded as the submitter, but the rule is
    // the one alice has for quotations; bob's own would have been R2.
    ASSERT_EQ(m_bob->RequestAuditing(kQuotes, kQuote), 0) << why(*m_bob);
    EXPECT_EQ(scalar("SELECT F_SUBMITPSNID || '/' || F_AUDITRULEID FROM TBLQTLIST WHERE F_QTLID = '%1'"),
              QStringLiteral("2/R1"));

    // An expense report goes by its requester's own rule, and only the requester submits it.
    sql("INSERT INTO TBLEXPNSRPT (F_EPID, F_EPREQID, F_CREATORID) VALUES ('EP1', 2, 1)");
    // Alice created this report (F_CREATORID 1) but bob is its requester (F_EPREQID 2). Being the
    // creator does not help her, and she is refused as if she were not a share member.
    EXPECT_EQ(m_alice->RequestAuditing(QStringLiteral("TBLEXPNSRPT"), QStringLiteral("EP1")), -1);
    EXPECT_EQ(number(*m_alice), kNotShareMember);
    // R2 is bob's rule for expenses and R1 is alice's, so the rule id confirms that the
    // requester's entry was used.
    ASSERT_EQ(m_bob->RequestAuditing(QStringLiteral("TBLEXPNSRPT"), QStringLiteral("EP1")), 0) << why(*m_bob);
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_AUDITSTIDX || '/' || F_AUDITRULEID FROM TBLEXPNSRPT WHERE F_EPID = 'EP1'")),
              QStringLiteral("1/R2"));

    // A price list goes by its creator; the creator has no rule for price lists.
    sql("INSERT INTO TBLPRICELIST (F_PLID, F_CREATORID) VALUES ('PL1', 1)");
    // The two refusals show the order of the checks: bob fails on the question of who may submit,
    // while alice passes it as the creator and fails on the missing rule.
    EXPECT_EQ(m_bob->RequestAuditing(QStringLiteral("TBLPRICELIST"), QStringLiteral("PL1")), -1);
    EXPECT_EQ(number(*m_bob), kNotShareMember);
    EXPECT_EQ(m_alice->RequestAuditing(QStringLiteral("TBLPRICELIST"), QStringLiteral("PL1")), -1);
    EXPECT_EQ(number(*m_alice), kNoAuditRule);
}

// A user without a rule for the type (as the first administrator of a new database is for every
// type) is told where an administrator sets one up, in the words of AdminDesk's column bar, in the
// language in use; a rule without auditors says what it lacks the same way.
TEST_F(AuditTest, NoRuleAndAnUndefinedRuleSayWhereAdminDeskSetsThemUp)
{
    sql("INSERT INTO TBLPRICELIST (F_PLID, F_CREATORID) VALUES ('PL1', 1)");
    const QString empty = kQuote.left(30) + QStringLiteral("EMPTY1");
    sql("INSERT INTO TBLQTLIST (F_QTLID) VALUES (?1)", {Variant::fromString(empty)});
    sql("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES (?1, 2, 1)", {Variant::fromString(empty)});
    // Type 12 is the one that the trail of a quotation carries. R3 has a step without auditors, so
    // bob reaches the refusal for an undefined rule, while alice's price list reaches the one for
    // no rule at all.
    sql("UPDATE TBLRECAUTH_U SET F_AUDITRULEID = 'R3' WHERE F_UID = 2 AND F_RECTYPEIDX = 12");
    ASSERT_TRUE(m_observator->UserListModify(kBob).ok());
    // Only fragments of the messages are listed, so the wording around them may change as long as
    // each place and name an administrator has to look for is still mentioned.
    const struct {
        text::Language language;
        QStringList noRule;
        QStringList undefined;
    } cases[] = {
        {text::Language::English,
         {QStringLiteral("No audit rule has been specified for you"), QStringLiteral("AdminDesk"),
          QStringLiteral("Audit Rule Management"), QStringLiteral("under Audit Manage, Audit Rule;"),
          QStringLiteral("under Users Manage, User Audit.")},
         {QStringLiteral("has not been defined yet"), QStringLiteral("auditor"), QStringLiteral("AdminDesk"),
          QStringLiteral("under Audit Manage, Audit Rule.")}},
        {text::Language::Chinese,
         {QStringLiteral("尚未为您指定审批规则"), QStringLiteral("AdminDesk"), QStringLiteral("审核规则管理"),
          QStringLiteral("“审核管理”的“审核规则”"), QStringLiteral("“用户管理”的“用户审核”")},
         {QStringLiteral("尚未定义"), QStringLiteral("审核人"), QStringLiteral("AdminDesk"),
          QStringLiteral("“审核管理”的“审核规则”")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(text::languageCode(c.language)));
        // The override holds beyond this session and this block, so it is taken back at the end of
        // each round. The checks in between are EXPECTs, which do not leave the test on failure;
        // an ASSERT could return with the language still switched.
        text::setLanguageOverride(c.language);
        EXPECT_EQ(m_alice->RequestAuditing(QStringLiteral("TBLPRICELIST"), QStringLiteral("PL1")), -1);
        EXPECT_EQ(number(*m_alice), kNoAuditRule);
        // The text is fetched after the call made under the override, so it is the message built
        // in the language of this round.
        const QString noRule = m_alice->ErrInfo()->Description();
        for (const QString& part : c.noRule)
            EXPECT_TRUE(noRule.contains(part)) << noRule.toStdString() << " lacks " << part.toStdString();
        EXPECT_EQ(m_bob->RequestAuditing(kQuotes, empty), -1);
        EXPECT_EQ(number(*m_bob), kRuleNotDefined);
        const QString undefined = m_bob->ErrInfo()->Description();
        for (const QString& part : c.undefined)
            EXPECT_TRUE(undefined.contains(part)) << undefined.toStdString() << " lacks " << part.toStdString();
        text::setLanguageOverride(std::nullopt);
    }
    // Two refused submissions of the price list, one per language, have left it in state 0.
    EXPECT_EQ(scalar("SELECT F_AUDITSTIDX FROM TBLPRICELIST WHERE F_PLID = 'PL1'"), QStringLiteral("0"));
}

TEST_F(AuditTest, RefusedSubmissionsWriteNothing)
{
    struct Case {
        const char* name;
        const char* table;
        QStringList setup; // run on alice's quotation before the call
        quint32 expected;
    };
    // In "owner without a rule" carol (3) becomes the owner and alice stays a member, so alice may
    // submit and it is carol's missing rule that refuses her. In "record without owner" alice is
    // still a member, but nobody is primary, and the answer is the same number.
    const Case cases[] = {
        {"table without audit", "TBLACCOUNT", {}, kInvalidAuditTable},
        {"missing record", "TBLQTLIST", {QStringLiteral("DELETE FROM TBLQTLIST")}, kRecordNotFound},
        {"not a share member", "TBLQTLIST", {QStringLiteral("DELETE FROM TBLACL WHERE F_UID = 1")}, kNotShareMember},
        {"waiting for its audit", "TBLQTLIST", {QStringLiteral("UPDATE TBLQTLIST SET F_AUDITSTIDX = 1")},
         kAlreadySubmitted},
        {"already approved", "TBLQTLIST", {QStringLiteral("UPDATE TBLQTLIST SET F_AUDITSTIDX = 2")}, kAlreadySubmitted},
        {"owner without a rule", "TBLQTLIST",
         {QStringLiteral("UPDATE TBLACL SET F_ISPRIMARY = 0"),
          QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) SELECT F_QTLID, 3, 1 FROM TBLQTLIST")},
         kNoAuditRule},
        {"record without owner", "TBLQTLIST", {QStringLiteral("UPDATE TBLACL SET F_ISPRIMARY = 0")}, kNoAuditRule},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the share list and the quotation are rebuilt. The trail table is left alone,
        // because every case expects it to be empty afterwards.
        sql("DELETE FROM TBLACL");
        sql("DELETE FROM TBLQTLIST");
        quotation(kQuote);
        for (const QString& step : c.setup)
            sql(step);
        // The state before the call depends on the case: 1 or 2 where the setup wrote it, and a
        // dash where the setup deleted the row, since MAX over no rows is null. Comparing before
        // with after covers them all.
        const QString before = scalar("SELECT IFNULL(MAX(F_AUDITSTIDX), '-') FROM TBLQTLIST");
        EXPECT_EQ(m_alice->RequestAuditing(QString::fromLatin1(c.table), kQuote), -1);
        EXPECT_EQ(number(*m_alice), c.expected) << why(*m_alice);
        EXPECT_EQ(scalar("SELECT IFNULL(MAX(F_AUDITSTIDX), '-') FROM TBLQTLIST"), before);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM TBLAOPNODE"), QStringLiteral("0"));
        EXPECT_FALSE(m_alice->InTransaction());
    }
    // For a table that does not exist the number is left open; it must just not be 0, so that the
    // client has an error to show.
    EXPECT_EQ(m_alice->RequestAuditing(QStringLiteral("TBLNOSUCHTABLE"), kQuote), -1);
    EXPECT_NE(m_alice->ErrInfo()->Number(), 0);
}

TEST_F(AuditTest, RulesWithoutAuditorsOrWithoutTheirRowAreNotDefined)
{
    // A rule without its row cannot be carried at all: the rule a user carries is a key to the rule.
    for (const char* ruleId : {"ORPHAN", "NO-SUCH-RULE"}) {
        SCOPED_TRACE(ruleId);
        // The statement is run directly and not through sql(), which would report the expected
        // failure as a failed test.
        EXPECT_FALSE(m_db->execute(QStringLiteral("UPDATE TBLRECAUTH_U SET F_AUDITRULEID = ?1 WHERE F_UID = 2"),
                                   {Variant::fromString(QString::fromLatin1(ruleId))})
                         .ok());
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM TBLRECAUTH_U WHERE F_AUDITRULEID = '%1'", QString::fromLatin1(ruleId)),
                  QStringLiteral("0"));
    }
    for (const char* ruleId : {"R3"}) {
        SCOPED_TRACE(ruleId);
        // The rule id is shorter than six characters, so the whole of it is used and the record id
        // becomes the 30 characters of kQuote followed by R3.
        const QString id = kQuote.left(30) + QString::fromLatin1(ruleId).left(6);
        sql("INSERT INTO TBLQTLIST (F_QTLID) VALUES (?1)", {Variant::fromString(id)});
        // Bob owns the record and alice is a member, so she submits under bob's rule; her own rule
        // R1 has auditors and would have been accepted.
        sql("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES (?1, 2, 1), (?1, 1, 0)", {Variant::fromString(id)});
        sql("UPDATE TBLRECAUTH_U SET F_AUDITRULEID = ?1 WHERE F_UID = 2 AND F_RECTYPEIDX = 12",
            {Variant::fromString(QString::fromLatin1(ruleId))});
        // The rule was changed on the direct connection, behind the observator's back; without
        // this the submission could still go by bob's earlier rule R2.
        ASSERT_EQ(m_observator->UserListModify(kBob).ok(), true);
        EXPECT_EQ(m_alice->RequestAuditing(kQuotes, id), -1);
        EXPECT_EQ(number(*m_alice), kRuleNotDefined) << why(*m_alice);
        EXPECT_EQ(status(id), QStringLiteral("0"));
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM TBLAOPNODE WHERE F_RECID = '%1'", id), QStringLiteral("0"));
    }
}

TEST_F(AuditTest, DeletingARuleOrAStepTakesTheNodesUnderItAlong)
{
    sql("DELETE FROM TBLARNODE WHERE F_ARNODEID = 'R2-S2'");
    // Only the step was deleted, yet its auditor R2-S2-A1 is gone too, while the nodes of step 1
    // remain.
    EXPECT_EQ(scalar("SELECT group_concat(F_ARNODEID, ' ') FROM (SELECT F_ARNODEID FROM TBLARNODE "
                     "WHERE F_ARNODEID LIKE 'R2%' ORDER BY 1) AS T"),
              QStringLiteral("R2-S1 R2-S1-A1 R2-S1-A2"));
    // A rule that a user carries is referenced and stays; once nobody carries it, it goes.
    EXPECT_FALSE(m_db->execute(QStringLiteral("DELETE FROM TBLAUDITRULE WHERE F_AUDITRULEID = 'R2'")).ok());
    // Bob carries R2 for quotations and for expenses; both references have to go before the rule
    // can be deleted.
    sql("UPDATE TBLRECAUTH_U SET F_AUDITRULEID = NULL WHERE F_AUDITRULEID = 'R2'");
    sql("DELETE FROM TBLAUDITRULE WHERE F_AUDITRULEID = 'R2'");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TBLARNODE WHERE F_ARNODEID LIKE 'R2%'"), QStringLiteral("0"));
    // R1's step and its two auditors are untouched, so the deletion followed the parent ids and
    // did not sweep the table.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TBLARNODE WHERE F_ARNODEID LIKE 'R1%'"), QStringLiteral("3"));
}

TEST_F(AuditTest, AuditRefusesWhatIsNoOpinionOfAnAuditorOnAWaitingRecord)
{
    quotation(kQuote);
    // Bob is an auditor in alice's rule, but before the submission the record has no trail, and
    // the refusal names the missing submission.
    EXPECT_EQ(m_bob->Audit(kQuotes, kQuote, 1), -1);
    EXPECT_EQ(number(*m_bob), kNotSubmitted);
    ASSERT_EQ(m_alice->RequestAuditing(kQuotes, kQuote), 0) << why(*m_alice);

    struct Case {
        const char* name;
        DataCenter* session;
        const char* table;
        qint32 opinion;
        QString comment;
        quint32 expected;
    };
    // Each row breaks one condition. Alice submitted the record but is no auditor of it, and the
    // missing record uses the quotation's id in a table that holds no such row, so the id has to
    // be looked up in the table named.
    const Case cases[] = {
        {"opinion above reject", m_bob.get(), "TBLQTLIST", 3, {}, kIncorrectParameters},
        {"negative opinion", m_bob.get(), "TBLQTLIST", -1, {}, kIncorrectParameters},
        {"comment too long", m_bob.get(), "TBLQTLIST", 1, QString(256, u'x'), kIncorrectParameters},
        {"not an auditor of the record", m_alice.get(), "TBLQTLIST", 1, {}, kIncorrectParameters},
        {"table without audit", m_bob.get(), "TBLACCOUNT", 1, {}, kInvalidAuditTable},
        {"missing record", m_bob.get(), "TBLPROPOSAL", 1, {}, kRecordNotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.session->Audit(QString::fromLatin1(c.table), kQuote, c.opinion, c.comment), -1);
        EXPECT_EQ(number(*c.session), c.expected) << why(*c.session);
        // Every opinion taken sets a revision, even an opinion of 0, so a count of 0 shows that
        // the refused call stored nothing in any node.
        EXPECT_EQ(scalar("SELECT COUNT(F_REVISION) FROM TBLAOPNODE WHERE F_RECID = '%1'"), QStringLiteral("0"));
        EXPECT_EQ(status(), QStringLiteral("1"));
    }
    // The longest comment that fits, and "no opinion", are taken and leave the step open.
    ASSERT_EQ(m_bob->Audit(kQuotes, kQuote, 0, QString(255, u'y')), 0) << why(*m_bob);
    // The "0/1" is an opinion of 0 that was recorded: the revision counts it, but the node is
    // still undecided. That is why carol's approval afterwards leaves the record at 1.
    EXPECT_EQ(node("R1-S1-A1"), QStringLiteral("0/1"));
    ASSERT_EQ(m_carol->Audit(kQuotes, kQuote, 1), 0) << why(*m_carol);
    EXPECT_EQ(status(), QStringLiteral("1"));
}

TEST_F(AuditTest, AnAuditFailureInsideAClientTransactionAbortsIt)
{
    quotation(kQuote);
    ASSERT_EQ(m_alice->RequestAuditing(kQuotes, kQuote), 0) << why(*m_alice);
    // Bob opens the transaction himself, so the calls to Audit run inside it and cannot roll back
    // their own part alone when they fail.
    ASSERT_EQ(m_bob->BeginTrans(), 0);
    ASSERT_EQ(m_bob->Audit(kQuotes, kQuote, 1), 0) << why(*m_bob);
    // The opinion 7 is out of range. The first, valid opinion went through in the same
    // transaction, but after this failure the client can no longer keep it.
    EXPECT_EQ(m_bob->Audit(kQuotes, kQuote, 7), -1);
    EXPECT_TRUE(m_bob->transactionAborted());
    ASSERT_EQ(m_bob->RollbackTrans(), 0);
    // The rollback took the first approval along: the node is back at "0/-" and not at "1/1".
    EXPECT_EQ(node("R1-S1-A1"), QStringLiteral("0/-"));
}

// Both auditors of a step give their opinion at the same moment, on many records: every record
// ends decided, approved when both approved and rejected when one rejected.
TEST_F(AuditTest, TwoAuditorsAtOnceAlwaysDecideTheStep)
{
    constexpr int kRecords = 12;
    QStringList ids;
    for (int i = 0; i < kRecords; ++i) {
        // The counter is padded with zeros to four digits, so record 7 ends in 0c0007 and each id
        // keeps the full length of 36 characters.
        ids << QStringLiteral("00000000-0000-0000-0000-0000000c%1").arg(i, 4, 10, QLatin1Char('0'));
        quotation(ids.last());
        ASSERT_EQ(m_alice->RequestAuditing(kQuotes, ids.last()), 0) << why(*m_alice);
    }
    // The condition groups as (rejectOdd and odd index) ? 2 : 1, so carol rejects records 1, 3, 5
    // and so on and bob approves everything. Each thread uses its own session and writes to its
    // own list, which is read after the joins.
    const auto run = [&](DataCenter* s, bool rejectOdd, QList<quint32>* failures) {
        for (int i = 0; i < kRecords; ++i) {
            if (s->Audit(kQuotes, ids.at(i), rejectOdd && i % 2 ? 2 : 1) != 0)
                failures->append(quint32(s->ErrInfo()->Number()));
        }
    };
    QList<quint32> bobFailures;
    QList<quint32> carolFailures;
    std::thread bob(run, m_bob.get(), false, &bobFailures);
    std::thread carol(run, m_carol.get(), true, &carolFailures);
    bob.join();
    carol.join();
    // Bob only approves, and his approval alone cannot close a step that also waits for carol, so
    // none of her opinions can come too late.
    EXPECT_TRUE(carolFailures.isEmpty());
    // Bob may come after carol's rejection; nothing else may fail.
    for (const quint32 failure : bobFailures)
        EXPECT_EQ(failure, kDisapproved);
    // If both auditors judged the step without seeing the other's opinion, an even record could
    // stay at 1 with two approvals on it. The state must therefore be 2 for even and 3 for odd
    // records, whichever thread came first.
    for (int i = 0; i < kRecords; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(status(ids.at(i)), i % 2 ? QStringLiteral("3") : QStringLiteral("2"));
        EXPECT_EQ(scalar("SELECT F_AUDITOPIDX FROM TBLAOPNODE WHERE F_RECID = '%1' AND F_ARNODEID = 'R1-S1'", ids.at(i)),
                  i % 2 ? QStringLiteral("2") : QStringLiteral("1"));
    }
}

TEST_F(AuditTest, TwoMembersSubmittingAtOnceSubmitOnce)
{
    constexpr int kRecords = 12;
    QStringList ids;
    for (int i = 0; i < kRecords; ++i) {
        ids << QStringLiteral("00000000-0000-0000-0000-0000000d%1").arg(i, 4, 10, QLatin1Char('0'));
        // Bob is a member of alice's quotation, so both are entitled to submit it and the second
        // attempt can fail only on the record's state.
        quotation(ids.last(), kAlice, {kBob});
    }
    // One list for each thread, so the two never append to the same list and no lock is needed.
    QList<quint32> failures[2];
    const auto run = [&](DataCenter* s, QList<quint32>* out) {
        for (const QString& id : ids) {
            if (s->RequestAuditing(kQuotes, id) != 0)
                out->append(quint32(s->ErrInfo()->Number()));
        }
    };
    std::thread a(run, m_alice.get(), &failures[0]);
    std::thread b(run, m_bob.get(), &failures[1]);
    a.join();
    b.join();
    // Twelve records are submitted twice, which makes 24 calls. Twelve refusals in all, each
    // saying that the record was already submitted, leave twelve successes, however the threads
    // shared them out.
    EXPECT_EQ(failures[0].size() + failures[1].size(), kRecords);
    for (const auto& list : failures) {
        for (const quint32 failure : list)
            EXPECT_EQ(failure, kAlreadySubmitted);
    }
    // R1 has one step and two auditors, so twelve submissions make 36 nodes. A trail written twice
    // would raise the number.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLAOPNODE")), QString::number(3 * kRecords));
}

TEST_F(AuditTest, CombinedDocumentIsLockedWhileWaitingAndOnceApproved)
{
    const QString proposals = QStringLiteral("TBLPROPOSAL");
    for (const char* id : {"PP1", "PP2"}) {
        sql("INSERT INTO TBLPROPOSAL (F_PPSID) VALUES (?1)", {Variant::fromString(QString::fromLatin1(id))});
        sql("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES (?1, 1, 1)",
            {Variant::fromString(QString::fromLatin1(id))});
        // The status row of each combined document is put in beforehand, so this test covers the
        // change of an existing row; the next test covers a proposal that has none.
        sql("INSERT INTO TEMPCDSTATUS (F_HOSTRECID, F_HOSTUID) VALUES (?1, 1)",
            {Variant::fromString(QString::fromLatin1(id))});
    }
    const auto locked = [&](const char* id) {
        // Adding 0 turns the flag into a plain number, so it can be compared as "0" or "1".
        return scalar(QStringLiteral("SELECT F_LOCKED + 0 FROM TEMPCDSTATUS WHERE F_HOSTRECID = '%1'").arg(QString::fromLatin1(id)));
    };
    ASSERT_EQ(m_alice->RequestAuditing(proposals, QStringLiteral("PP1")), 0) << why(*m_alice);
    ASSERT_EQ(m_alice->RequestAuditing(proposals, QStringLiteral("PP2")), 0) << why(*m_alice);
    EXPECT_EQ(locked("PP1"), QStringLiteral("1"));
    // PP1 is approved by both auditors and must stay locked. PP2 is rejected by bob alone, which
    // is enough to decide it, and its lock must be lifted again.
    ASSERT_EQ(m_bob->Audit(proposals, QStringLiteral("PP1"), 1), 0) << why(*m_bob);
    ASSERT_EQ(m_carol->Audit(proposals, QStringLiteral("PP1"), 1), 0) << why(*m_carol);
    EXPECT_EQ(locked("PP1"), QStringLiteral("1"));
    ASSERT_EQ(m_bob->Audit(proposals, QStringLiteral("PP2"), 2), 0) << why(*m_bob);
    EXPECT_EQ(locked("PP2"), QStringLiteral("0"));
}

TEST_F(AuditTest, ATreeNobodyOpenedBeforeTheSubmissionIsLockedToo)
{
    // The proposal carries a tree but has no status row yet: the lock must not depend on whether
    // somebody happened to open the tree before.
    sql("INSERT INTO TBLPROPOSAL (F_PPSID, F_NODEID) VALUES ('PP3', 'N3')");
    sql("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('PP3', 1, 1)");
    ASSERT_EQ(m_alice->RequestAuditing(QStringLiteral("TBLPROPOSAL"), QStringLiteral("PP3")), 0) << why(*m_alice);
    // The tree is opened after the submission, through the same session that submitted it. Opening
    // is allowed; it is the attempt to add a node that must meet the lock.
    ASSERT_EQ(m_alice->DocBundle().LogOpening(DocBundleCoordinator::ertProposal, QStringLiteral("PP3")), 0)
        << why(*m_alice);
    EXPECT_EQ(m_alice->DocBundle().RequestToAddNode(), -1);
    EXPECT_EQ(number(*m_alice), kHostLocked);
}

TEST_F(AuditTest, RecordsWaitingForOrPassedTheirAuditAreNotDeleted)
{
    struct Case {
        qint32 status;
        bool deletable;
    };
    // Every round starts with empty tables: after a refusal they are cleared by hand at the end of
    // the round, and after a deletion that went through they are empty already.
    for (const Case& c : {Case{1, false}, Case{2, false}, Case{3, true}, Case{0, true}}) {
        SCOPED_TRACE(c.status);
        quotation(kQuote);
        // The trail node is written by hand for every state, even for 0, so that the deletion can
        // be seen to take the trail along.
        sql("INSERT INTO TBLAOPNODE (F_RECID, F_RECTYPEIDX, F_ARNODEID, F_PNODEID, F_NODETYPE) "
            "VALUES (?1, 12, 'N1', 'R1', 65537)",
            {Variant::fromString(kQuote)});
        // The update needs no condition because the quotation just made is the only row in the
        // table.
        sql("UPDATE TBLQTLIST SET F_AUDITSTIDX = ?1", {Variant::fromLong(c.status)});
        const QString condition = QStringLiteral("F_QTLID = '%1'").arg(kQuote);
        if (!c.deletable) {
            EXPECT_EQ(m_alice->Delete(kQuotes, condition), -1);
            EXPECT_EQ(number(*m_alice), kAuditedNotDeletable);
            // Both ways to delete must be guarded, with the same number and with the record left
            // in its state.
            EXPECT_EQ(m_alice->DeleteEx(kQuotes, condition), -1);
            EXPECT_EQ(number(*m_alice), kAuditedNotDeletable);
            EXPECT_EQ(status(), QString::number(c.status));
            sql("DELETE FROM TBLAOPNODE");
            sql("DELETE FROM TBLACL");
            sql("DELETE FROM TBLQTLIST");
            continue;
        }
        ASSERT_EQ(m_alice->DeleteEx(kQuotes, condition), 0) << why(*m_alice);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM TBLQTLIST"), QStringLiteral("0"));
        // DeleteEx was given a condition on the quotation alone, yet the trail of the record must
        // be gone as well; otherwise the nodes would stay behind without their record.
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM TBLAOPNODE"), QStringLiteral("0"));
    }
    // Nor can a client move a record's audit state past the audit.
    quotation(kQuote);
    // The new quotation is at 0 already, so the update would not even change the value: the client
    // is refused for naming the column, whatever it writes there.
    EXPECT_EQ(m_alice->Update(kQuotes, QStringLiteral("F_AUDITSTIDX = 0"), {},
                              QStringLiteral("F_QTLID = '%1'").arg(kQuote)),
              -1);
}

} // namespace
