// What the contract and proposal lists and a record's Contracts and Proposals tabs answer: Alice
// and Erin share team 1, Bob is in team 2. Each owns a contract and a proposal on account AC1;
// Bob shares his contract with Alice; Alice has discarded one of each. The frames' own filters
// decide among what the read scope lets a user see, and the Team and All lists need their ranges'
// browse cells; the contacts' and opportunities' tabs and the documents' progress notes likewise.
#include "datacenter.h"
#include "datahostfixture.h"
#include "localsession.h"

#include "tobservator.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace qv;
using namespace qv::datahost;
using namespace qv::datahost::test;

constexpr qint32 kErin = 6;

class SalesDocumentFramesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        exec(QStringLiteral("INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_TEAMID) "
                            "VALUES (%1, 'TESTHOST', 'erin', 'Erin', 1)")
                 .arg(kErin));
        exec(QStringLiteral("INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME) VALUES ('AC1', 'Harbour'), ('AC2', 'Dock')"));
        exec(QStringLiteral("INSERT INTO TBLSLCNTRCT (F_SCID, F_SCNAME, F_ACCID, F_ABANDONED) VALUES "
                            "('CA', 'Alice contract', 'AC1', 0), ('CX', 'Alice discarded', 'AC1', 1), "
                            "('CE', 'Erin contract', 'AC1', 0), ('CB', 'Bob contract', 'AC2', 0)"));
        exec(QStringLiteral("INSERT INTO TBLPROPOSAL (F_PPSID, F_PPSNAME, F_ACCID, F_ABANDONED) VALUES "
                            "('PA', 'Alice proposal', 'AC1', 0), ('PX', 'Alice discarded', 'AC1', 1), "
                            "('PE', 'Erin proposal', 'AC1', 0), ('PB', 'Bob proposal', 'AC2', 0)"));
        exec(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES "
                            "('CA', 1, 1), ('CX', 1, 1), ('CE', %1, 1), ('CB', 2, 1), ('CB', 1, 0), "
                            "('PA', 1, 1), ('PX', 1, 1), ('PE', %1, 1), ('PB', 2, 1)")
                 .arg(kErin));
        m_observator = m_fixture.makeObservator();
    }

    void exec(const QString& sql)
    {
        db::Database* c = m_fixture.connection();
        ASSERT_TRUE(c);
        auto done = c->execute(sql);
        ASSERT_TRUE(done.ok()) << sql.toStdString() << ": " << done.error().description.toStdString();
    }

    // The sorted keys a frame answers the session; "failed: ..." when it refused.
    static QStringList frameRows(DataCenter& s, const QString& frame, const QString& master = {})
    {
        Recordset rs;
        if (s.OpenRecordset(rs, frame, master, {}) != 0)
            return {QStringLiteral("failed: ") + s.ErrInfo()->Description()};
        const int col = rs.fieldIndex(frame.contains(QLatin1String("Proposal")) ? QStringLiteral("F_PPSID")
                                                                                : QStringLiteral("F_SCID"));
        if (col < 0)
            return {QStringLiteral("no key column")};
        QStringList values;
        for (int r = 0; r < rs.recordCount(); ++r)
            values << rs.value(r, col).displayText();
        values.sort();
        return values;
    }

    struct Case {
        const char* user;
        const char* frame;
        const char* master;
        QStringList keys;
    };
    void check(const QList<Case>& cases)
    {
        std::map<std::string, std::unique_ptr<DataCenter>> sessions;
        for (const char* user : {"alice", "erin", "bob"})
            sessions[user] = loggedInSession(m_observator, QString::fromLatin1(user));
        for (const Case& c : cases) {
            EXPECT_EQ(frameRows(*sessions[c.user], QString::fromLatin1(c.frame), QString::fromLatin1(c.master)), c.keys)
                << c.user << " " << c.frame << " " << c.master;
        }
    }

    DataHostFixture m_fixture;
    std::shared_ptr<observa::TObservator> m_observator;
};

TEST_F(SalesDocumentFramesTest, ListsAnswerByMembershipTeamAndOwner)
{
    // Each browses every range: the frames' own filters decide.
    ASSERT_TRUE(m_fixture.execute(DataHostFixture::browseEveryRange(QStringLiteral("1, 2, %1").arg(kErin))));
    check({
        // My: every record the user is on the access list of, shared ones too, none discarded.
        {"alice", "ContractMyContract", "", {"CA", "CB"}},
        {"erin", "ContractMyContract", "", {"CE"}},
        {"bob", "ContractMyContract", "", {"CB"}},
        // My team's: records whose owner is in the user's team, each once.
        {"alice", "ContractMyTeamContract", "", {"CA", "CE"}},
        {"bob", "ContractMyTeamContract", "", {"CB"}},
        {"erin", "ContractAllContract", "", {"CA", "CB", "CE"}},
        {"alice", "ProposalMyProposal", "", {"PA"}},
        {"erin", "ProposalMyTeamProposal", "", {"PA", "PE"}},
        {"bob", "ProposalAllProposal", "", {"PA", "PB", "PE"}},
        // An account's tabs: the user's own records of the account.
        {"alice", "AccountContract", "AC1", {"CA"}},
        {"alice", "AccountContract", "AC2", {"CB"}},
        {"erin", "AccountProposal", "AC1", {"PE"}},
        {"bob", "AccountProposal", "AC1", {}},
    });
}

TEST_F(SalesDocumentFramesTest, TeamAndAllListsNeedTheirRanges)
{
    // Everyone works on his own records; Alice also browses her team's (record types 13 contracts,
    // 14 proposals), Bob everyone's.
    ASSERT_TRUE(m_fixture.execute(DataHostFixture::ownRangeRights(QStringLiteral("1, 2, %1").arg(kErin))));
    ASSERT_TRUE(m_fixture.execute(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = F_ARECAUTH | 256 "
                                                 "WHERE F_UID = 1 AND F_RECTYPEIDX IN (13, 14)")));
    ASSERT_TRUE(m_fixture.execute(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = F_ARECAUTH | 65536 "
                                                 "WHERE F_UID = 2 AND F_RECTYPEIDX IN (13, 14)")));
    const QStringList refused{QStringLiteral("failed: You are not allowed to browse the records of this list.")};
    check({
        {"erin", "ContractMyContract", "", {"CE"}},
        {"erin", "ContractMyTeamContract", "", refused},
        {"erin", "ContractAllContract", "", refused},
        {"erin", "ProposalMyTeamProposal", "", refused},
        {"erin", "ProposalAllProposal", "", refused},
        {"alice", "ContractMyTeamContract", "", {"CA", "CE"}},
        {"alice", "ContractAllContract", "", refused},
        {"alice", "ProposalMyTeamProposal", "", {"PA", "PE"}},
        {"bob", "ContractAllContract", "", {"CA", "CB", "CE"}},
        {"bob", "ProposalAllProposal", "", {"PA", "PB", "PE"}},
        // Tabs carry no range of their own: the read scope alone answers.
        {"erin", "AccountContract", "AC1", {"CE"}},
    });
}

// The contact's and opportunity's tabs list the user's own documents of that record; a document's
// progress notes are read with it: the public ones and the reader's own personal ones.
TEST_F(SalesDocumentFramesTest, ContactAndOpportunityTabsAndProgressNotesFollowTheReadScope)
{
    ASSERT_TRUE(m_fixture.execute(DataHostFixture::browseEveryRange(QStringLiteral("1, 2, %1").arg(kErin))));
    exec(QStringLiteral("INSERT INTO TBLOPPORTUNITY (F_OPPID, F_OPPNAME, F_ACCID) VALUES ('O1', 'Crane deal', 'AC1')"));
    exec(QStringLiteral("UPDATE TBLSLCNTRCT SET F_CNTCTID = 'K1', F_OPPID = 'O1' WHERE F_SCID IN ('CA', 'CB', 'CE')"));
    exec(QStringLiteral("UPDATE TBLPROPOSAL SET F_CNTCTID = 'K1', F_OPPID = 'O1' WHERE F_PPSID IN ('PA', 'PB')"));
    check({
        {"alice", "ContactContract", "K1", {"CA", "CB"}},
        {"erin", "ContactContract", "K1", {"CE"}},
        {"bob", "OpportunityContract", "O1", {"CB"}},
        {"alice", "OpportunityProposal", "O1", {"PA"}},
        {"bob", "ContactProposal", "K1", {"PB"}},
        {"erin", "ContactProposal", "K1", {}},
    });
    exec(QStringLiteral("INSERT INTO TBLNOTE (F_NOTEID, F_HOSTRECID, F_SHAREABLE, F_CREATORID, F_NOTE) VALUES "
                        "('N1', 'PA', 1, 1, 'public'), ('N2', 'PA', 0, 1, 'alice only'), ('N3', 'CB', 1, 2, 'bob public')"));
    std::map<std::string, std::unique_ptr<DataCenter>> sessions;
    for (const char* user : {"alice", "bob"})
        sessions[user] = loggedInSession(m_observator, QString::fromLatin1(user));
    const auto notes = [&](const char* user, const char* frame, const char* master) {
        Recordset rs;
        if (sessions[user]->OpenRecordset(rs, QString::fromLatin1(frame), QString::fromLatin1(master), {}) != 0)
            return QStringList{QStringLiteral("failed")};
        QStringList ids;
        const int col = rs.fieldIndex(QStringLiteral("F_NOTEID"));
        for (int r = 0; r < rs.recordCount(); ++r)
            ids << rs.value(r, col).displayText();
        ids.sort();
        return ids;
    };
    EXPECT_EQ(notes("alice", "ProposalExecutingNote", "PA"), (QStringList{QStringLiteral("N1"), QStringLiteral("N2")}));
    // Bob browses every proposal: he reads the public note of Alice's, never her personal one.
    EXPECT_EQ(notes("bob", "ProposalExecutingNote", "PA"), QStringList{QStringLiteral("N1")});
    // Alice shares Bob's contract: its public note.
    EXPECT_EQ(notes("alice", "ContractExecutingNote", "CB"), QStringList{QStringLiteral("N3")});
}

} // namespace
