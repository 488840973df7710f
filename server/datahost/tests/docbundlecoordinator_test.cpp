// The bookkeeping of open combined documents in-process: openings and releases of alice's contract,
// proposal and templates by alice (the host) and bob, the refusals with their numbers while the tree
// is open elsewhere or the host is locked, counts that never go below 0, openings taken back when a
// session ends or its transaction is rolled back, the host role moved to another user, and the
// counts cleared when the server starts (the lock stays). Then the deletion of host records with
// their trees and files (a tree another record still names stays), refused whole while a tree is
// open or loops, and of quotations with the templates that nothing else uses.
#include "datacenter.h"
#include "datahostfixture.h"
#include "localsession.h"
#include "docbundlecoordinator.h"
#include "serverregistration.h"

#include "db/connection.h"
#include "tobservator.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace qv;
using namespace qv::datahost;
using namespace qv::datahost::test;

// A record type that cannot carry a tree. LogOpening, SetHostLocked and ChangeHost are each given
// it and must answer kWrongType.
constexpr qint32 kQuotation = 12;
// This contract gets a tree in SetUp and the next one gets none, which separates a record that is
// missing from one that merely has nothing to open.
const QString kContract = QStringLiteral("C0000000-0000-0000-0000-000000000001");
const QString kBareContract = QStringLiteral("C0000000-0000-0000-0000-000000000002");
const QString kProposal = QStringLiteral("P0000000-0000-0000-0000-000000000001");
const QString kContractTemplate = QStringLiteral("T0000000-0000-0000-0000-000000000001");

// Kept unsigned, like the number that errorOf returns: these values lie above the largest qint32.
constexpr quint32 kWrongType = 0x8004027Eu;
constexpr quint32 kMissing = 0x80040273u;
constexpr quint32 kNotHost = 0x80040297u;
constexpr quint32 kNotOpened = 0x800402ADu;
constexpr quint32 kInUse = 0x800402AEu;
constexpr quint32 kLocked = 0x800402B2u;

// Each test logs in one or more sessions on one observator and one database, drives their
// DocBundle() and then reads the status table directly, so a result is checked in what was stored
// as well as in what was returned.
class DocBundleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on the
        // records below.
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        m_observator = m_fixture.makeObservator();
        auto c = m_fixture.connect();
        ASSERT_TRUE(c);
        // alice owns the contracts and the proposal and created the template.
        for (const QString& sql : {
                 // Only the node ids are named here; the TBLCDNODE rows behind them are added by
                 // DocBundleCascadeTest and its tests. The bare contract leaves F_NODEID out. The
                 // template has a creator, user 1, but no row in TBLACL, while the other three
                 // records have user 1 as primary.
                 QStringLiteral("INSERT INTO TBLSLCNTRCT (F_SCID, F_SCNAME, F_NODEID) VALUES ('%1', 'with tree', 'N1')")
                     .arg(kContract),
                 QStringLiteral("INSERT INTO TBLSLCNTRCT (F_SCID, F_SCNAME) VALUES ('%1', 'no tree')").arg(kBareContract),
                 QStringLiteral("INSERT INTO TBLPROPOSAL (F_PPSID, F_PPSNAME, F_NODEID) VALUES ('%1', 'p', 'N2')")
                     .arg(kProposal),
                 QStringLiteral("INSERT INTO TBLSCTMPLT (F_SCTID, F_SCTNAME, F_NODEID, F_CREATORID) VALUES ('%1', 't', 'N3', 1)")
                     .arg(kContractTemplate),
                 QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('%1', 1, 1), ('%2', 1, 1), "
                                "('%3', 1, 1)")
                     .arg(kContract, kBareContract, kProposal),
             }) {
            auto done = c->execute(sql);
            ASSERT_TRUE(done.ok()) << done.error().description.toStdString();
        }
    }

    // Each call gives a session of its own, owned by the caller. Letting go of the pointer ends
    // the session, which some tests use on purpose.
    std::unique_ptr<DataCenter> loggedIn(const QString& login)
    {
        return loggedInSession(m_observator, login);
    }
    // The number and text belong to the session that was refused, so read them from the same one
    // that made the call, before it makes another.
    static quint32 errorOf(const DataCenter& s) { return s.ErrInfo()->Number(); }
    static std::string why(const DataCenter& s) { return s.ErrInfo()->Description().toStdString(); }
    // "host count/co count" of the record's status row, or "none".
    QString counts(const QString& id)
    {
        // The inner query yields NULL when no row matches, which COALESCE turns into 'none'. So
        // "0/0", a row with nobody counted, stays distinct from a record that has no row at all.
        return m_fixture.scalar(QStringLiteral("SELECT COALESCE(( SELECT F_HOEDITINGCOUNT || '/' || F_COEDITINGCOUNT "
                                               "FROM TEMPCDSTATUS WHERE F_HOSTRECID = '%1' ), 'none')")
                                    .arg(id));
    }

    // Declared before m_observator and therefore destroyed after it. The sessions are locals of
    // the test bodies and go before both.
    DataHostFixture m_fixture;
    std::shared_ptr<observa::TObservator> m_observator;
};

TEST_F(DocBundleTest, OpeningRefusesWhatCannotCarryADocument)
{
    auto alice = loggedIn(QStringLiteral("alice"));
    struct Case {
        const char* name;
        qint32 type;
        QString id;
        quint32 error;
    };
    // The first row uses the id of a contract that exists, so only the type can be the reason. The
    // quoted id would match every record if it were pasted unescaped into a condition; kMissing
    // shows that it is looked up as a plain value.
    const Case cases[] = {
        {"a quotation", kQuotation, kContract, kWrongType},
        {"a missing proposal", DocBundleCoordinator::ertProposal, QStringLiteral("nothing"), kMissing},
        {"a quoted id", DocBundleCoordinator::ertContract, QStringLiteral("x' OR '1'='1"), kMissing},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(alice->DocBundle().LogOpening(c.type, c.id), -1) << c.name;
        EXPECT_EQ(errorOf(*alice), c.error) << c.name;
        EXPECT_FALSE(alice->DocBundle().opened()) << c.name;
    }
    // None of the refused openings may leave a status row behind.
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM TEMPCDSTATUS")), QStringLiteral("0"));
}

TEST_F(DocBundleTest, ARecordWithoutTreeOpensNothing)
{
    auto alice = loggedIn(QStringLiteral("alice"));
    // Success here does not mean that something is open: the call returns 0, yet opened() stays
    // false and no status row is made. A later request to change the tree is what fails, with
    // kNotOpened.
    ASSERT_EQ(alice->DocBundle().LogOpening(DocBundleCoordinator::ertContract, kBareContract), 0) << why(*alice);
    EXPECT_FALSE(alice->DocBundle().opened());
    EXPECT_EQ(counts(kBareContract), QStringLiteral("none"));
    EXPECT_EQ(alice->DocBundle().RequestToAddNode(), -1);
    EXPECT_EQ(errorOf(*alice), kNotOpened);
}

TEST_F(DocBundleTest, OnlyTheHostChangesATreeNobodyElseHasOpen)
{
    auto alice = loggedIn(QStringLiteral("alice"));
    auto bob = loggedIn(QStringLiteral("bob"));
    // alice is the contract's primary user in TBLACL, so her opening goes into the first count,
    // the host's: 1/0.
    ASSERT_EQ(alice->DocBundle().LogOpening(DocBundleCoordinator::ertContract, kContract), 0) << why(*alice);
    EXPECT_EQ(counts(kContract), QStringLiteral("1/0"));
    EXPECT_EQ(alice->DocBundle().RequestToMoveNode(), 0) << why(*alice);
    EXPECT_EQ(alice->DocBundle().RequestToAddNode(), 0);
    EXPECT_EQ(alice->DocBundle().RequestToDeleteNode(), 0);

    // bob's opening raises the second count, giving 1/1, and that count is what now stops the
    // host.
    ASSERT_EQ(bob->DocBundle().LogOpening(DocBundleCoordinator::ertContract, kContract), 0) << why(*bob);
    EXPECT_EQ(counts(kContract), QStringLiteral("1/1"));
    EXPECT_EQ(alice->DocBundle().RequestToMoveNode(), -1);
    EXPECT_EQ(errorOf(*alice), kInUse);
    // bob fails on two grounds, as he is not the host and alice has the tree open; the number
    // reported is the one for not being the host.
    EXPECT_EQ(bob->DocBundle().RequestToMoveNode(), -1);
    EXPECT_EQ(errorOf(*bob), kNotHost);
    // Nor may the record be deleted while anybody has its tree open.
    EXPECT_EQ(alice->DocBundle().RequestToDelete(DocBundleCoordinator::ertContract, kContract), -1);
    EXPECT_EQ(errorOf(*alice), kInUse);

    // With bob's release the counts fall back to 1/0 and alice's requests pass again, without her
    // having to reopen the tree.
    ASSERT_EQ(bob->DocBundle().LogReleasing(), 0) << why(*bob);
    EXPECT_FALSE(bob->DocBundle().opened());
    EXPECT_EQ(counts(kContract), QStringLiteral("1/0"));
    EXPECT_EQ(alice->DocBundle().RequestToAddNode(), 0) << why(*alice);
}

TEST_F(DocBundleTest, ALockedHostRefusesChangesEvenToItsOwner)
{
    auto alice = loggedIn(QStringLiteral("alice"));
    ASSERT_EQ(alice->DocBundle().LogOpening(DocBundleCoordinator::ertContract, kContract), 0) << why(*alice);
    // The lock is set while the tree is already open, so the requests must look at its present
    // state and not at what LogOpening found. SetHostLocked reports through its returned result,
    // not through -1 and ErrInfo().
    ASSERT_TRUE(alice->DocBundle().SetHostLocked(DocBundleCoordinator::ertContract, kContract, true).ok());
    EXPECT_EQ(alice->DocBundle().RequestToAddNode(), -1);
    EXPECT_EQ(errorOf(*alice), kLocked);
    ASSERT_TRUE(alice->DocBundle().SetHostLocked(DocBundleCoordinator::ertContract, kContract, false).ok());
    EXPECT_EQ(alice->DocBundle().RequestToAddNode(), 0) << why(*alice);
    EXPECT_EQ(alice->DocBundle().SetHostLocked(kQuotation, kContract, true).error().number, kWrongType);
}

TEST_F(DocBundleTest, CountsNeverDropBelowZero)
{
    auto alice = loggedIn(QStringLiteral("alice"));
    auto c = m_fixture.connect();
    // This opening leaves 1/0; the update below sets the first count to 0 while the session still
    // believes it has the tree open.
    ASSERT_EQ(alice->DocBundle().LogOpening(DocBundleCoordinator::ertContract, kContract), 0) << why(*alice);
    // Someone cleared the row's counts behind the coordinator's back.
    ASSERT_TRUE(c->execute(QStringLiteral("UPDATE TEMPCDSTATUS SET F_HOEDITINGCOUNT = 0")).ok());
    // Taking 1 from 0 must stop at 0 and still succeed, or the session could not let go of its
    // tree.
    EXPECT_EQ(alice->DocBundle().LogReleasing(), 0) << why(*alice);
    EXPECT_EQ(counts(kContract), QStringLiteral("0/0"));
    // Nothing is open any more, so a second release is a harmless success that changes no count.
    EXPECT_EQ(alice->DocBundle().LogReleasing(), 0);
    EXPECT_EQ(counts(kContract), QStringLiteral("0/0"));
}

TEST_F(DocBundleTest, OpeningAnotherTreeReleasesTheFirst)
{
    auto alice = loggedIn(QStringLiteral("alice"));
    ASSERT_EQ(alice->DocBundle().LogOpening(DocBundleCoordinator::ertContract, kContract), 0) << why(*alice);
    // There is no LogReleasing in between: a session has one tree open at a time, and the second
    // opening gives back the first. The contract goes from 1/0 to 0/0 and the proposal becomes
    // 1/0.
    ASSERT_EQ(alice->DocBundle().LogOpening(DocBundleCoordinator::ertProposal, kProposal), 0) << why(*alice);
    EXPECT_EQ(counts(kContract), QStringLiteral("0/0"));
    EXPECT_EQ(counts(kProposal), QStringLiteral("1/0"));
    EXPECT_EQ(alice->DocBundle().openHost(), kProposal);
}

// Contracts and proposals are judged by the access list, templates are not. The test also shows
// where a newly made status row takes its host and its lock from.
TEST_F(DocBundleTest, DeletionRightsDependOnTheKindOfHost)
{
    auto bob = loggedIn(QStringLiteral("bob"));
    // A template's tree has no owner in the access list: anybody may ask, and the row is made.
    EXPECT_EQ(bob->DocBundle().RequestToDelete(DocBundleCoordinator::ertContractTemplate, kContractTemplate), 0)
        << why(*bob);
    // Asking for a deletion makes the status row without counting an opening, hence 0/0.
    EXPECT_EQ(counts(kContractTemplate), QStringLiteral("0/0"));
    // The host entered is user 1, the template's F_CREATORID, and not bob, who asked.
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_HOSTUID FROM TEMPCDSTATUS WHERE F_HOSTRECID = '%1'")
                                   .arg(kContractTemplate)),
              QStringLiteral("1"));
    EXPECT_EQ(bob->DocBundle().RequestToDelete(DocBundleCoordinator::ertProposal, kProposal), -1);
    EXPECT_EQ(errorOf(*bob), kNotHost);

    auto alice = loggedIn(QStringLiteral("alice"));
    EXPECT_EQ(alice->DocBundle().RequestToDelete(DocBundleCoordinator::ertProposal, kProposal), 0) << why(*alice);
    auto c = m_fixture.connect();
    // The lock is written into the proposal itself. Dropping the status rows next makes the
    // following request start from the record again, and kLocked shows that F_LOCKED is carried
    // over.
    ASSERT_TRUE(c->execute(QStringLiteral("UPDATE TBLPROPOSAL SET F_LOCKED = 1")).ok());
    ASSERT_TRUE(c->execute(QStringLiteral("DELETE FROM TEMPCDSTATUS")).ok());
    EXPECT_EQ(alice->DocBundle().RequestToDelete(DocBundleCoordinator::ertProposal, kProposal), -1);
    EXPECT_EQ(errorOf(*alice), kLocked);
}

TEST_F(DocBundleTest, LogDeletingDropsOnlyRowsOfDocumentsThatAreGone)
{
    auto alice = loggedIn(QStringLiteral("alice"));
    auto bob = loggedIn(QStringLiteral("bob"));
    // An id that has no status row is no error: there is simply nothing to drop.
    EXPECT_EQ(alice->DocBundle().LogDeleting(DocBundleCoordinator::ertContract, QStringLiteral("no row")), 0);
    ASSERT_EQ(bob->DocBundle().LogOpening(DocBundleCoordinator::ertContract, kContract), 0) << why(*bob);
    // The document still exists: bob's opening stays counted.
    EXPECT_EQ(alice->DocBundle().LogDeleting(DocBundleCoordinator::ertContract, kContract), 0) << why(*alice);
    EXPECT_EQ(counts(kContract), QStringLiteral("0/1"));
    auto c = m_fixture.connect();
    // Clearing F_NODEID is enough for the document to count as gone, although the contract record
    // itself remains.
    ASSERT_TRUE(c->execute(QStringLiteral("UPDATE TBLSLCNTRCT SET F_NODEID = NULL WHERE F_SCID = '%1'").arg(kContract)).ok());
    // Now the row goes, even though bob's opening is still counted in it.
    EXPECT_EQ(alice->DocBundle().LogDeleting(DocBundleCoordinator::ertContract, kContract), 0) << why(*alice);
    EXPECT_EQ(counts(kContract), QStringLiteral("none"));
}

TEST_F(DocBundleTest, OpeningsEndWithTheirSession)
{
    auto alice = loggedIn(QStringLiteral("alice"));
    {
        auto bob = loggedIn(QStringLiteral("bob"));
        // Opened before the transaction begins, so the opening is already stored when the session
        // goes and has to be taken back explicitly.
        ASSERT_EQ(bob->DocBundle().LogOpening(DocBundleCoordinator::ertContract, kContract), 0) << why(*bob);
        // bob's session goes (a dropped connection logs out) with a transaction still open.
        ASSERT_EQ(bob->BeginTrans(), 0);
    }
    // Ending the session takes off its own opening but keeps the row, so the result is 0/0 and not
    // "none". The open transaction must not swallow that change.
    EXPECT_EQ(counts(kContract), QStringLiteral("0/0"));
    auto bob = loggedIn(QStringLiteral("bob"));
    ASSERT_EQ(bob->DocBundle().LogOpening(DocBundleCoordinator::ertContract, kContract), 0) << why(*bob);
    // An explicit Logout gives the opening back in the same way, while the session object still
    // exists.
    ASSERT_EQ(bob->Logout(), 0);
    EXPECT_EQ(counts(kContract), QStringLiteral("0/0"));
    ASSERT_EQ(alice->DocBundle().LogOpening(DocBundleCoordinator::ertContract, kContract), 0) << why(*alice);
    // This passes only if neither of bob's ended sessions left an opening counted.
    EXPECT_EQ(alice->DocBundle().RequestToAddNode(), 0) << why(*alice);
}

TEST_F(DocBundleTest, AnOpeningInARolledBackTransactionIsForgotten)
{
    auto bob = loggedIn(QStringLiteral("bob"));
    // The opening, and the status row it creates, are made inside the transaction. The session's
    // own memory of the open tree has to follow the database when that is rolled back.
    ASSERT_EQ(bob->BeginTrans(), 0);
    ASSERT_EQ(bob->DocBundle().LogOpening(DocBundleCoordinator::ertContract, kContract), 0) << why(*bob);
    EXPECT_TRUE(bob->DocBundle().opened());
    ASSERT_EQ(bob->RollbackTrans(), 0);
    // Both sides are checked: the session no longer thinks it has a tree open, and the row is gone
    // instead of standing at 0/0. Were only the row undone, a later release would take off an
    // opening that nobody had counted.
    EXPECT_FALSE(bob->DocBundle().opened());
    EXPECT_EQ(counts(kContract), QStringLiteral("none"));

    ASSERT_EQ(bob->BeginTrans(), 0);
    ASSERT_EQ(bob->DocBundle().LogOpening(DocBundleCoordinator::ertContract, kContract), 0) << why(*bob);
    // After a commit the opening holds on both sides, counted as 0/1 because bob is not the host.
    ASSERT_EQ(bob->CommitTrans(), 0);
    EXPECT_TRUE(bob->DocBundle().opened());
    EXPECT_EQ(counts(kContract), QStringLiteral("0/1"));
    // A release rolled back leaves the opening in place, counted.
    ASSERT_EQ(bob->BeginTrans(), 0);
    ASSERT_EQ(bob->DocBundle().LogReleasing(), 0);
    ASSERT_EQ(bob->RollbackTrans(), 0);
    // LogReleasing had already let go of the tree inside the transaction, so the rollback must
    // restore the session's state as well as the count.
    EXPECT_TRUE(bob->DocBundle().opened());
    EXPECT_EQ(counts(kContract), QStringLiteral("0/1"));
}

TEST_F(DocBundleTest, AHandedOverTreeKeepsItsCountsRight)
{
    auto alice = loggedIn(QStringLiteral("alice"));
    auto bob = loggedIn(QStringLiteral("bob"));
    // alice opens as host, and the role then moves to bob while her tree is open. Her opening must
    // still be taken off correctly when she releases it.
    ASSERT_EQ(alice->DocBundle().LogOpening(DocBundleCoordinator::ertContract, kContract), 0) << why(*alice);
    ASSERT_TRUE(alice->DocBundle()
                    .ChangeHost(DocBundleCoordinator::ertContract, kContract, kAlice,
                                kBob)
                    .ok());
    // No condition is needed, as the table holds a single row here. User 2 is bob.
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_HOSTUID FROM TEMPCDSTATUS")), QStringLiteral("2"));
    ASSERT_EQ(bob->DocBundle().LogOpening(DocBundleCoordinator::ertContract, kContract), 0) << why(*bob);
    // alice still has it open: the new host waits for her.
    EXPECT_EQ(bob->DocBundle().RequestToAddNode(), -1);
    EXPECT_EQ(errorOf(*bob), kInUse);
    // alice has lost the role though she still has the tree open, so she is refused as not being
    // the host.
    EXPECT_EQ(alice->DocBundle().RequestToAddNode(), -1);
    EXPECT_EQ(errorOf(*alice), kNotHost);
    ASSERT_EQ(alice->DocBundle().LogReleasing(), 0) << why(*alice);
    // This passes only if alice's release took off the opening counted before the role moved; a
    // leftover would keep bob at kInUse.
    EXPECT_EQ(bob->DocBundle().RequestToAddNode(), 0) << why(*bob);
    // A row of another host is left alone; a blank condition means every record of the type.
    ASSERT_TRUE(alice->DocBundle().ChangeHost(DocBundleCoordinator::ertContract, {}, kAlice, 3).ok());
    // The call above moves alice's records to user 3, but this row's host is already user 2, so it
    // stays.
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT F_HOSTUID FROM TEMPCDSTATUS")), QStringLiteral("2"));
    EXPECT_EQ(alice->DocBundle().ChangeHost(kQuotation, {}, kAlice, kBob).error().number, kWrongType);
}

TEST_F(DocBundleTest, TwoFirstOpeningsAtOnceMakeOneRow)
{
    auto alice = loggedIn(QStringLiteral("alice"));
    auto bob = loggedIn(QStringLiteral("bob"));
    // Starting at -2, which is neither success (0) nor refusal (-1), shows a thread that stored no
    // result.
    qint32 aliceResult = -2;
    qint32 bobResult = -2;
    // Each thread uses its own session and writes its own variable, so the two share only the
    // observator and the database. The results are read after both joins.
    std::thread first([&] { aliceResult = alice->DocBundle().LogOpening(DocBundleCoordinator::ertContract, kContract); });
    std::thread second([&] { bobResult = bob->DocBundle().LogOpening(DocBundleCoordinator::ertContract, kContract); });
    first.join();
    second.join();
    EXPECT_EQ(aliceResult, 0) << why(*alice);
    EXPECT_EQ(bobResult, 0) << why(*bob);
    // Both openings found no row at first. One row holding 1/1 shows that neither call failed on
    // the row the other had made and that neither count was lost.
    EXPECT_EQ(counts(kContract), QStringLiteral("1/1"));
}

TEST_F(DocBundleTest, StartingTheServerClearsCountsOfAnEarlierRunButKeepsTheLock)
{
    QV_SQLITE_ONLY("a server clears the counts of the file it alone serves");
    auto alice = loggedIn(QStringLiteral("alice"));
    auto bob = loggedIn(QStringLiteral("bob"));
    // bob's opening gives 0/1, and the update below raises it to 2. When his session ends it takes
    // off only its own, so 0/1 remains: an opening that no living session will ever give back.
    ASSERT_EQ(bob->DocBundle().LogOpening(DocBundleCoordinator::ertContract, kContract), 0) << why(*bob);
    // The lock the audit put on the document (the record's own F_LOCKED stays 0).
    ASSERT_TRUE(alice->DocBundle().SetHostLocked(DocBundleCoordinator::ertContract, kContract, true).ok());
    // bob's server went away without his session ending: its opening stays counted until a server starts.
    ASSERT_TRUE(m_fixture.connect()->execute(QStringLiteral("UPDATE TEMPCDSTATUS SET F_COEDITINGCOUNT = 2")).ok());
    bob.reset();
    ASSERT_EQ(counts(kContract), QStringLiteral("0/1"));
    // Enrolling the server is the step that clears the counts, and it does so without removing the
    // row.
    auto registered = ServerRegistration::enrol(m_fixture.connect());
    ASSERT_TRUE(registered.ok()) << registered.error().description.toStdString();
    EXPECT_EQ(counts(kContract), QStringLiteral("0/0"));
    ASSERT_EQ(alice->DocBundle().LogOpening(DocBundleCoordinator::ertContract, kContract), 0) << why(*alice);
    // The lock lives in the status row, so the row must be reset and not deleted; a new one made
    // from the record, whose F_LOCKED is 0, would let this request through.
    EXPECT_EQ(alice->DocBundle().RequestToAddNode(), -1);
    EXPECT_EQ(errorOf(*alice), kLocked);
}

// ---- deleting host records with their trees, and quotations with their templates

class DocBundleCascadeTest : public DocBundleTest {
protected:
    // The high bit marks a folder in F_MASK; leaves have 0. As a qint32 the value is negative, so
    // arg() writes -2147483648 into the statements.
    static constexpr qint32 kFolder = qint32(0x80000000u);

    // Builds on the base records and gives them real nodes. The totals the tests compare with are
    // 7 nodes (5 under the contract, 2 under the proposal) and 6 files (F1 to F5 and F9).
    void SetUp() override
    {
        DocBundleTest::SetUp();
        // Alice and Bob may delete templates (the Delete cell of the quotation, contract and proposal
        // templates' public range), from their log-in.
        run({QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = 2048 WHERE F_RECTYPEIDX IN (23, 24, 25) AND F_UID IN (1, 2)")});
        // alice's contract: root folder N1 with two leaves and sub-folder S1 holding one leaf; every
        // node has a file. The proposal's tree (N2 with leaf L9) must survive.
        run({QStringLiteral("INSERT INTO TBLFILE (F_FILEID, F_FNAME) VALUES ('F1', 'root'), ('F2', 'a'), ('F3', 'b'), "
                            "('F4', 'sub'), ('F5', 'c'), ('F9', 'other')"),
             QStringLiteral("INSERT INTO TBLCDNODE (F_NODEID, F_PNODEID, F_NODENAME, F_MASK, F_FILEID) VALUES "
                            "('N1', NULL, 'root', %1, 'F1'), ('L1', 'N1', 'a', 0, 'F2'), ('L2', 'N1', 'b', 0, 'F3'), "
                            "('S1', 'N1', 'sub', %1, 'F4'), ('L3', 'S1', 'c', 0, 'F5'), "
                            "('N2', NULL, 'proposal', %1, NULL), ('L9', 'N2', 'x', 0, 'F9')")
                 .arg(kFolder)});
    }

    // Runs the statements in order on the fixture's own connection, past the sessions and their
    // checks. A failing ASSERT ends only this function, not the test that called it, and it needs
    // the function to return void.
    void run(const QStringList& statements)
    {
        db::Database* c = m_fixture.connection();
        ASSERT_TRUE(c);
        for (const QString& sql : statements) {
            auto done = c->execute(sql);
            ASSERT_TRUE(done.ok()) << sql.toStdString() << ": " << done.error().description.toStdString();
        }
    }
    // Gives the number as text, so it is compared with strings. Without a condition the whole
    // table is counted; the condition is pasted in as it stands, so the caller writes its quotes.
    QString count(const QString& table, const QString& where = QStringLiteral("1 = 1"))
    {
        return m_fixture.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where));
    }
};

TEST_F(DocBundleCascadeTest, DeletingAContractTakesItsWholeTreeAndFiles)
{
    auto alice = loggedIn(QStringLiteral("alice"));
    // Opening and releasing leaves a status row at 0/0. The deletion may proceed, and there is a
    // row whose removal can be checked below.
    ASSERT_EQ(alice->DocBundle().LogOpening(DocBundleCoordinator::ertContract, kContract), 0) << why(*alice);
    ASSERT_EQ(alice->DocBundle().LogReleasing(), 0);
    ASSERT_EQ(alice->DeleteEx(QStringLiteral("TBLSLCNTRCT"), QStringLiteral("F_SCID = '%1'").arg(kContract)), 0)
        << why(*alice);
    // The one left is the bare contract, which the condition did not name.
    EXPECT_EQ(count(QStringLiteral("TBLSLCNTRCT")), QStringLiteral("1"));
    // L3 lies two levels down, inside S1, so the deletion has to follow sub-folders and not only
    // the root's direct children.
    EXPECT_EQ(count(QStringLiteral("TBLCDNODE"), QStringLiteral("F_NODEID IN ('N1', 'L1', 'L2', 'S1', 'L3')")),
              QStringLiteral("0"));
    EXPECT_EQ(count(QStringLiteral("TBLFILE"), QStringLiteral("F_FILEID IN ('F1', 'F2', 'F3', 'F4', 'F5')")),
              QStringLiteral("0"));
    EXPECT_EQ(count(QStringLiteral("TBLACL"), QStringLiteral("F_RECID = '%1'").arg(kContract)), QStringLiteral("0"));
    EXPECT_EQ(counts(kContract), QStringLiteral("none"));
    // The other tree is untouched.
    EXPECT_EQ(count(QStringLiteral("TBLCDNODE")), QStringLiteral("2"));
    EXPECT_EQ(count(QStringLiteral("TBLFILE")), QStringLiteral("1"));
}

TEST_F(DocBundleCascadeTest, ARefusedDeletionLeavesEverything)
{
    auto alice = loggedIn(QStringLiteral("alice"));
    auto bob = loggedIn(QStringLiteral("bob"));
    // bob's opening alone is enough to stop the owner's deletion.
    ASSERT_EQ(bob->DocBundle().LogOpening(DocBundleCoordinator::ertContract, kContract), 0) << why(*bob);
    // Both contracts are meant; the one with an open tree stops the whole deletion.
    EXPECT_EQ(alice->DeleteEx(QStringLiteral("TBLSLCNTRCT"), {}), -1);
    EXPECT_EQ(errorOf(*alice), kInUse);
    ASSERT_EQ(bob->DocBundle().LogReleasing(), 0);
    // A loop through the root that an older database may hold: written around the checks.
    // (The foreign keys are off for the test's connection only; on PostgreSQL its superuser's.)
    run({m_fixture.backend() == db::Backend::Postgres ? QStringLiteral("SET session_replication_role = replica")
                                                      : QStringLiteral("PRAGMA foreign_keys = OFF"),
         QStringLiteral("UPDATE TBLCDNODE SET F_PNODEID = 'X1' WHERE F_NODEID = 'N1'"),
         QStringLiteral("INSERT INTO TBLCDNODE (F_NODEID, F_PNODEID, F_NODENAME, F_MASK) VALUES ('X1', 'L3', 'loop', 0)")});
    // The loop runs N1, S1, L3, X1 and back to N1. The tree is no longer open, so the refusal
    // comes from the loop and has a number of its own; the walk has to notice it and not run on
    // for ever.
    EXPECT_EQ(alice->DeleteEx(QStringLiteral("TBLSLCNTRCT"), QStringLiteral("F_SCID = '%1'").arg(kContract)), -1);
    EXPECT_EQ(errorOf(*alice), 0x80040303u);
    EXPECT_EQ(count(QStringLiteral("TBLSLCNTRCT")), QStringLiteral("2"));
    // The 7 nodes of SetUp and X1 are all still there: the refusal came before anything was
    // removed for good.
    EXPECT_EQ(count(QStringLiteral("TBLCDNODE")), QStringLiteral("8"));
    EXPECT_EQ(count(QStringLiteral("TBLFILE")), QStringLiteral("6"));
    EXPECT_EQ(count(QStringLiteral("TBLACL")), QStringLiteral("3"));
}

TEST_F(DocBundleCascadeTest, ATemplateIsDeletedByAnyoneWithTheTemplatesDeleteCell)
{
    // Not its creator, but holding the contract templates' right.
    run({DataHostFixture::everyRight(QString::number(kBob), QStringLiteral("24"))});
    // bob logs in after the right was written, because rights are taken from the log-in.
    auto bob = loggedIn(QStringLiteral("bob"));
    run({QStringLiteral("INSERT INTO TBLCDNODE (F_NODEID, F_NODENAME, F_MASK) VALUES ('N3', 'template', %1)").arg(kFolder),
         QStringLiteral("INSERT INTO TBLFILE (F_FILEID, F_FNAME) VALUES ('F8', 'own')"),
         // L5 shows the file of the proposal's leaf L9 as well.
         QStringLiteral("INSERT INTO TBLCDNODE (F_NODEID, F_PNODEID, F_NODENAME, F_MASK, F_FILEID) VALUES "
                        "('L4', 'N3', 'leaf', 0, 'F8'), ('L5', 'N3', 'shown', 0, 'F9')")});
    // The template's creator is user 1, so bob succeeds through the right and not through
    // ownership.
    ASSERT_EQ(bob->DeleteEx(QStringLiteral("TBLSCTMPLT"), {}), 0) << why(*bob);
    EXPECT_EQ(count(QStringLiteral("TBLSCTMPLT")), QStringLiteral("0"));
    EXPECT_EQ(count(QStringLiteral("TBLCDNODE"), QStringLiteral("F_NODEID IN ('N3', 'L4', 'L5')")), QStringLiteral("0"));
    // F8 was used by the deleted leaf L4 alone, so it goes. F9 stays, because the proposal's leaf
    // L9 still shows it.
    EXPECT_EQ(count(QStringLiteral("TBLFILE"), QStringLiteral("F_FILEID = 'F8'")), QStringLiteral("0"));
    EXPECT_EQ(count(QStringLiteral("TBLFILE"), QStringLiteral("F_FILEID = 'F9'")), QStringLiteral("1"));
}

TEST_F(DocBundleCascadeTest, ATreeThatAnotherRecordNamesStaysWithIt)
{
    // The right for the contract templates is given before alice logs in, so that her session has
    // it.
    run({DataHostFixture::everyRight(QString::number(kAlice), QStringLiteral("24"))});
    auto alice = loggedIn(QStringLiteral("alice"));
    // The template names the contract's tree as well.
    run({QStringLiteral("UPDATE TBLSCTMPLT SET F_NODEID = 'N1'")});
    // The template goes, but node N1 is still named by the contract, so all 7 nodes and 6 files
    // stay.
    ASSERT_EQ(alice->DeleteEx(QStringLiteral("TBLSCTMPLT"), {}), 0) << why(*alice);
    EXPECT_EQ(count(QStringLiteral("TBLSCTMPLT")), QStringLiteral("0"));
    EXPECT_EQ(count(QStringLiteral("TBLCDNODE")), QStringLiteral("7"));
    EXPECT_EQ(count(QStringLiteral("TBLFILE")), QStringLiteral("6"));
    // Two contracts deleted together that name one tree take it along.
    run({QStringLiteral("UPDATE TBLSLCNTRCT SET F_NODEID = 'N1'")});
    // Both contracts name N1 now. What counts is whether a record that survives the deletion names
    // the tree; the two must not keep it alive for each other. Only N2, L9 and F9 are left.
    ASSERT_EQ(alice->DeleteEx(QStringLiteral("TBLSLCNTRCT"), {}), 0) << why(*alice);
    EXPECT_EQ(count(QStringLiteral("TBLCDNODE")), QStringLiteral("2"));
    EXPECT_EQ(count(QStringLiteral("TBLFILE")), QStringLiteral("1"));
}

TEST_F(DocBundleCascadeTest, QuotationsTakeTheirTemplatesOnlyWhenNothingElseUsesThem)
{
    // Q1 alone uses QT1, Q2 and Q3 share QT2, and Q4 has no template. Q3 belongs to bob, the
    // others to alice.
    auto alice = loggedIn(QStringLiteral("alice"));
    run({QStringLiteral("INSERT INTO TBLQTLTMPLT (F_QTLTMPLTID, F_QTLTMPLTNAME, F_FILEID) VALUES ('QT1', 'own', 'F9'), "
                        "('QT2', 'shared', NULL)"),
         QStringLiteral("INSERT INTO TBLQTLIST (F_QTLID, F_QTLTMPLTID) VALUES ('Q1', 'QT1'), ('Q2', 'QT2'), ('Q3', 'QT2'), "
                        "('Q4', NULL)"),
         QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('Q1', 1, 1), ('Q2', 1, 1), ('Q3', 2, 1), "
                        "('Q4', 1, 1)")});
    // Q4 is included to show that a quotation without a template is deleted along with the rest.
    ASSERT_EQ(alice->DeleteEx(QStringLiteral("TBLQTLIST"), QStringLiteral("F_QTLID IN ('Q1', 'Q4')")), 0) << why(*alice);
    EXPECT_EQ(count(QStringLiteral("TBLQTLIST"), QStringLiteral("F_QTLID IN ('Q1', 'Q4')")), QStringLiteral("0"));
    EXPECT_EQ(count(QStringLiteral("TBLQTLTMPLT"), QStringLiteral("F_QTLTMPLTID = 'QT1'")), QStringLiteral("0"));
    EXPECT_EQ(count(QStringLiteral("TBLFILE"), QStringLiteral("F_FILEID = 'F9'")), QStringLiteral("0"));

    // QT2 is also used by bob's Q3.
    EXPECT_EQ(alice->DeleteEx(QStringLiteral("TBLQTLIST"), QStringLiteral("F_QTLID = 'Q2'")), -1);
    EXPECT_EQ(errorOf(*alice), 0x80040302u);
    // Q2 and Q3, the template QT2 and Q2's access row are all as they were before the refused
    // call.
    EXPECT_EQ(count(QStringLiteral("TBLQTLIST")), QStringLiteral("2"));
    EXPECT_EQ(count(QStringLiteral("TBLQTLTMPLT")), QStringLiteral("1"));
    EXPECT_EQ(count(QStringLiteral("TBLACL"), QStringLiteral("F_RECID = 'Q2'")), QStringLiteral("1"));

    // Once bob's quotation is gone, the last user of the template takes it along.
    auto bob = loggedIn(QStringLiteral("bob"));
    // Q3 is not deleted here; it only stops naming QT2. bob does this himself, as the quotation's
    // primary user.
    ASSERT_EQ(bob->Update(QStringLiteral("TBLQTLIST"), QStringLiteral("F_QTLTMPLTID = NULL"), {},
                          QStringLiteral("F_QTLID = 'Q3'")),
              0)
        << why(*bob);
    // The same call as the one refused above now succeeds, since Q2 is the last quotation that
    // names QT2.
    ASSERT_EQ(alice->DeleteEx(QStringLiteral("TBLQTLIST"), QStringLiteral("F_QTLID = 'Q2'")), 0) << why(*alice);
    EXPECT_EQ(count(QStringLiteral("TBLQTLTMPLT")), QStringLiteral("0"));
    // The one left is bob's Q3, now without a template.
    EXPECT_EQ(count(QStringLiteral("TBLQTLIST")), QStringLiteral("1"));
}

} // namespace
