// The address and sales-team controllers against a running data server: which address an opening
// marks and lands on by mode, the empty address that is refused with its edit kept, one primary
// address per account, the owner-only primary mark, the primary member that cannot be deleted,
// a grant to a member that counts as done, the hand-over, and commits the server refuses; and what
// the record's lists (addresses, sales team, industries) share: a refresh reads the record's rows
// again, and a record not stored yet lists none.
#include "clsaccountindustry.h"
#include "clsaddress.h"
#include "clssalesteam.h"

#include "accountsfixture.h"

#include "clsfields.h"

#include <functional>

namespace qv::accounts::test {
namespace {

using datasource::ClsRecordset;
using datasource::Enum_EditRecord;
using datasource::Enum_EditStatus;

// Each test starts with one account owned by the runner and three stored addresses, a1, a2 and a3,
// of which a2 carries the primary mark. The helpers look at two sides: current() and flags() read
// the controller's recordset, storedPrimary() reads the database, so a mark set locally can be
// told from one that was saved.
class AddressTest : public AccountsServerTest {
protected:
    // The base SetUp runs first, before addAccount and execute are used. A failed insert ends
    // SetUp with a fatal failure, and gtest then skips the test body.
    void SetUp() override
    {
        AccountsServerTest::SetUp();
        m_accountId = addAccount(QStringLiteral("Addressed"), kRunner);
        // The second character of the id decides the mark: '2' in "a2" gives 1, while "a1" and
        // "a3" give 0. The three-argument arg() fills both uses of %1, so a2 also gets the detail
        // "Street a2".
        for (const char* id : {"a1", "a2", "a3"})
            ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLADDRESS (F_ADDRID, F_ACCID, F_ADDRDETAIL, F_ISPRIMARY) "
                                               "VALUES ('%1', '%2', 'Street %1', %3)")
                                    .arg(QLatin1String(id), m_accountId, QLatin1String(id[1] == '2' ? "1" : "0"))));
    }
    // No row is passed to valueOf, so the answer follows the recordset's current row; this is how
    // the tests see where an opening landed.
    QString current(const char* name = "F_ADDRID")
    {
        return RecordController::valueOf(m_address.AddressRecordset, QLatin1String(name)).displayText();
    }
    // Joins the keys of all marked rows, so comparing with a single key such as "a2" also proves
    // that no second row is marked. A result like "a2,a3" would mean the old mark was left behind.
    QString flags()
    {
        QStringList marked;
        // Recordset rows count from 1, so the loop includes Rows() itself.
        for (qint32 row = 1; row <= m_address.AddressRecordset.Rows(); ++row) {
            if (RecordController::isSet(
                    RecordController::valueOf(m_address.AddressRecordset, QStringLiteral("F_ISPRIMARY"), row)))
                marked << RecordController::valueOf(m_address.AddressRecordset, QStringLiteral("F_ADDRID"), row).displayText();
        }
        return marked.join(u',');
    }
    // group_concat over no rows yields NULL, which ifnull turns into an empty text. The query sets
    // no order for several keys, so callers compare a single key or count the parts.
    QString storedPrimary()
    {
        return scalar(QStringLiteral("SELECT ifnull(group_concat(F_ADDRID), '') FROM TBLADDRESS WHERE F_ACCID='%1' AND "
                                     "F_ISPRIMARY=1")
                          .arg(m_accountId));
    }

    ClsAddress m_address;
    QString m_accountId;
};

TEST_F(AddressTest, AnOpeningMarksAndLandsByMode)
{
    // Mode 2: the stored primary address counts.
    m_address.IDVaule = Variant::fromString(QStringLiteral("a3"));
    ASSERT_EQ(m_address.MyOpenRecordset(2, m_accountId), 0);
    EXPECT_EQ(m_address.AddressRecordset.Rows(), 3);
    EXPECT_EQ(current(), QStringLiteral("a2"));
    EXPECT_EQ(flags(), QStringLiteral("a2"));

    // Without a stored one, the remembered key (else row 1) is marked and current.
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLADDRESS SET F_ISPRIMARY=0")));
    ASSERT_EQ(m_address.MyOpenRecordset(2, m_accountId), 0);
    EXPECT_EQ(current(), QStringLiteral("a3"));
    EXPECT_EQ(flags(), QStringLiteral("a3"));
    // With the remembered key cleared, the expected row is whichever comes first. Comparing
    // flags() with current() checks that the marked row is the current one without assuming a row
    // order.
    m_address.IDVaule = Variant::fromString(QString());
    ASSERT_EQ(m_address.MyOpenRecordset(2, m_accountId), 0);
    EXPECT_EQ(flags(), current());

    // Mode 3: the calling contact's address is marked locally, whatever is stored.
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLADDRESS SET F_ISPRIMARY=1 WHERE F_ADDRID='a1'")));
    // A hand-built recordset stands for the contact: one text field, F_CNTADDRID, and one row that
    // holds the address key.
    ClsRecordset contact;
    datasource::ClsFields* address = contact.Add(QStringLiteral("F_CNTADDRID"));
    address->FieldType = datasource::Enum_FieldType::F_Text;
    contact.setRows(1);
    (void)address->SetValue(Variant::fromString(QStringLiteral("a2")), 1);
    ClsAddress::setCallingRecord(3, &contact);
    ASSERT_EQ(m_address.MyOpenRecordset(3, m_accountId), 0);
    // The calling record is set through the class, not through m_address, and it points to a local
    // of this test. It is taken back before contact goes out of scope, so later openings don't
    // meet a dangling pointer.
    ClsAddress::setCallingRecord(3, nullptr);
    EXPECT_EQ(current(), QStringLiteral("a2"));
    EXPECT_EQ(flags(), QStringLiteral("a2"));

    // Another account's addresses never come, whatever the condition a caller adds.
    const QString other = addAccount(QStringLiteral("Other"), kRunner);
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLADDRESS (F_ADDRID, F_ACCID, F_ADDRDETAIL) VALUES ('b1', '%1', 'x')")
                            .arg(other)));
    ASSERT_EQ(m_address.MyOpenRecordset(2, m_accountId), 0);
    // An OR is the hard case for a filter. Appended bare to "account = x AND", the text would read
    // "(account = x AND 1=1) or 1=1" and let b1 in as a fourth row; three rows show that the
    // account condition still binds the whole.
    m_address.AddressRecordset.DefaultCondition = QStringLiteral("1=1 or 1=1");
    // The recordset calls in these tests answer false when they went through, hence ASSERT_FALSE
    // around a step that must succeed.
    ASSERT_FALSE(m_address.AddressRecordset.InitDataSource());
    EXPECT_EQ(m_address.AddressRecordset.Rows(), 3) << shown.join(u'\n').toStdString();

    m_address.MyCloseRecordset();
    EXPECT_EQ(m_address.State, 0);
}

TEST_F(AddressTest, AnEmptyAddressIsRefusedAndAFilledOneSaved)
{
    ASSERT_EQ(m_address.MyOpenRecordset(2, m_accountId), 0);
    ASSERT_FALSE(m_address.AddressRecordset.NewRecord());
    // Nothing has been filled in yet, so the save is refused. The status checked next must still
    // be E_AddNew, because the Modify calls further down go on with this same pending record.
    EXPECT_EQ(m_address.AddressRecordset.UpdateRecord(), Enum_EditRecord::E_Defeat);
    EXPECT_EQ(m_address.AddressRecordset.EditStatus(), Enum_EditStatus::E_AddNew);
    EXPECT_TRUE(shown.join(u'\n').contains(QStringLiteral("At least one field value of address can not be null.")))
        << shown.join(u'\n').toStdString();
    // A refusal must not leave a transaction open on the shared connection, or the second save
    // would start inside it.
    EXPECT_FALSE(m_dc->DataCenter().InTransaction());

    ASSERT_FALSE(m_address.AddressRecordset.Modify(QStringLiteral("F_ADDRDETAIL"), Variant::fromString(QStringLiteral("1 Main St"))));
    ASSERT_FALSE(m_address.AddressRecordset.Modify(QStringLiteral("F_ADDRCITY"), Variant::fromString(QStringLiteral("Springfield"))));
    EXPECT_EQ(m_address.AddressRecordset.UpdateRecord(), Enum_EditRecord::E_Succeed);
    // The test never chose a key for the new address, so it is read from the saved record to find
    // the stored row.
    const QString id = current();
    // F_ACCID was not set by the test either; finding the account's key in the row shows that the
    // controller filled it in from the opening.
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_ACCID || '|' || F_ADDRCITY FROM TBLADDRESS WHERE F_ADDRID='%1'").arg(id)),
              m_accountId + QStringLiteral("|Springfield"));
    // The account keeps exactly one primary address.
    EXPECT_EQ(storedPrimary().split(u',').size(), 1);
}

TEST_F(AddressTest, MarkingAPrimaryAddressClearsTheOldOneAtOnce)
{
    ASSERT_EQ(m_address.MyOpenRecordset(2, m_accountId), 0);
    ASSERT_EQ(current(), QStringLiteral("a2"));
    // Row 3 is expected to be a3, and the next assertion confirms it before the mark is moved.
    m_address.AddressRecordset.setAbsolutePosition(3);
    ASSERT_EQ(current(), QStringLiteral("a3"));
    // No UpdateRecord follows: changing F_ISPRIMARY is itself the save, and the database must
    // already show a3 alone, with a2 cleared and the transaction closed.
    ASSERT_FALSE(m_address.AddressRecordset.Modify(QStringLiteral("F_ISPRIMARY"), Variant::fromBoolean(true)));
    EXPECT_EQ(storedPrimary(), QStringLiteral("a3"));
    EXPECT_FALSE(m_dc->DataCenter().InTransaction());
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
}

TEST_F(AddressTest, ACommitTheServerRefusesIsAFailureAndKeepsNothing)
{
    // One trigger covers both halves of the test: the edited F_ADDRDETAIL first, then the moved
    // F_ISPRIMARY. The failure comes at the commit, so a controller that looked only at the
    // update's own result would report success.
    ASSERT_TRUE(refuseCommitsAfter("AFTER UPDATE OF F_ISPRIMARY, F_ADDRDETAIL", "TBLADDRESS"));
    ASSERT_EQ(m_address.MyOpenRecordset(2, m_accountId), 0);

    // A changed address: refused, the edit kept for another try.
    m_address.AddressRecordset.setAbsolutePosition(3);
    // Changing an ordinary field stays local and goes through; the server is reached in
    // UpdateRecord, where the refusal is expected.
    ASSERT_FALSE(m_address.AddressRecordset.Modify(QStringLiteral("F_ADDRDETAIL"), Variant::fromString(QStringLiteral("New St"))));
    EXPECT_EQ(m_address.AddressRecordset.UpdateRecord(), Enum_EditRecord::E_Defeat);
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_FALSE(m_dc->DataCenter().InTransaction());
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_ADDRDETAIL FROM TBLADDRESS WHERE F_ADDRID='a3'")), QStringLiteral("Street a3"));
    // The refused edit is still pending on a3. Undoing it lets the second half start with a clean
    // row, so that only the primary mark is at stake.
    ASSERT_FALSE(m_address.AddressRecordset.UndoRecord());

    // The primary mark moved on another row: both flags stay as stored.
    shown.clear();
    // Modify answers false here although the server refuses the commit, so its result can't tell
    // the failure. The message shown and the stored flags do.
    ASSERT_FALSE(m_address.AddressRecordset.Modify(QStringLiteral("F_ISPRIMARY"), Variant::fromBoolean(true)));
    EXPECT_EQ(storedPrimary(), QStringLiteral("a2"));
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_FALSE(m_dc->DataCenter().InTransaction());
}

TEST_F(AddressTest, DeletingAnAddressAsksFirst)
{
    ASSERT_EQ(m_address.MyOpenRecordset(2, m_accountId), 0);
    // The answers are used up in order: No for the first deletion, which leaves three rows, and
    // Yes for the second, which UpdateRecord then carries out, leaving 3 - 1 = 2 stored.
    m_boxes->enqueueAnswers({ui::MessageAnswer::No, ui::MessageAnswer::Yes});
    (void)m_address.AddressRecordset.DeleteRecord();
    EXPECT_EQ(m_address.AddressRecordset.Rows(), 3);
    (void)m_address.AddressRecordset.DeleteRecord();
    EXPECT_EQ(m_address.AddressRecordset.UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM TBLADDRESS WHERE F_ACCID='%1'").arg(m_accountId)),
              QStringLiteral("2"));
}

// Works on the access rows in TBLACL, where a member is a user number with a primary flag. In
// these tests the runner is user 5, Alice 1 and Bob 2, and an account made by addAccount begins
// with its owner as the one primary member.
class SalesTeamTest : public AccountsServerTest {
protected:
    // Gives the stored team as "user:primary" pairs, for instance "1:0,5:1" for Alice as plain
    // member and the runner as primary. The ordered subquery fixes the sequence by user number, so
    // whole teams can be compared as one text.
    QString members(const QString& id)
    {
        return scalar(QStringLiteral("SELECT ifnull(group_concat(m), '') FROM (SELECT F_UID || ':' || F_ISPRIMARY AS m "
                                     "FROM TBLACL WHERE F_RECID='%1' ORDER BY F_UID)")
                          .arg(id));
    }
    // Finds the loaded row of a user by comparing numbers as text; 0 means that no loaded row has
    // that user, as real rows start at 1.
    qint32 rowOf(qint32 uid)
    {
        for (qint32 row = 1; row <= m_team.SalesTeamRecordset.Rows(); ++row) {
            if (RecordController::valueOf(m_team.SalesTeamRecordset, QStringLiteral("F_UID"), row).displayText()
                == QString::number(uid))
                return row;
        }
        return 0;
    }
    // Reads the Edit flag of the recordset's own ACL_ISPRIMARY field. The recordset must be open,
    // because the field is used without a null check.
    bool markEditable()
    {
        return RecordController::fieldOf(m_team.SalesTeamRecordset, QStringLiteral("ACL_ISPRIMARY"))->Edit;
    }
    ClsSalesTeam m_team;
};

TEST_F(SalesTeamTest, OnlyTheOwnerMovesThePrimaryMarkAndThePrimaryRowStays)
{
    const QString mine = addAccount(QStringLiteral("Mine"), kRunner);
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('%1', 1, 0)").arg(mine)));
    const QString theirs = addAccount(QStringLiteral("Theirs"), kAlice);
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('%1', 5, 0)").arg(theirs)));

    // The foreign account is opened first and the own one after it on the same controller, so the
    // second check also proves that an opening switches the flag back on and doesn't keep the
    // earlier state.
    ASSERT_EQ(m_team.MyOpenRecordset(2, theirs), 0);
    EXPECT_EQ(m_team.SalesTeamRecordset.Rows(), 2);
    EXPECT_FALSE(markEditable());
    ASSERT_EQ(m_team.MyOpenRecordset(2, mine), 0);
    EXPECT_TRUE(markEditable());

    // The primary row is refused before the question; another row is asked about.
    m_team.SalesTeamRecordset.setAbsolutePosition(rowOf(kRunner));
    (void)m_team.SalesTeamRecordset.DeleteRecord();
    EXPECT_EQ(shown.value(0), QStringLiteral("info|Error|Can not delete primary member!"));
    // An empty box record shows that the refusal comes before any question. Had the box been
    // asked, the user could have confirmed a deletion that is not allowed.
    EXPECT_TRUE(m_boxes->records().isEmpty());
    m_team.SalesTeamRecordset.setAbsolutePosition(rowOf(kAlice));
    m_boxes->enqueueAnswer(ui::MessageAnswer::Yes);
    (void)m_team.SalesTeamRecordset.DeleteRecord();
    EXPECT_EQ(m_boxes->records().size(), 1);
    // The confirmed deletion is written by UpdateRecord, after which the primary member 5 is left
    // alone in the team.
    EXPECT_EQ(m_team.SalesTeamRecordset.UpdateRecord(), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(members(mine), QStringLiteral("5:1"));
}

TEST_F(SalesTeamTest, AddingAMemberAlreadySharedCountsAsSavedAndTheHandOverMovesTheMark)
{
    const QString mine = addAccount(QStringLiteral("Mine"), kRunner);
    ASSERT_EQ(m_team.MyOpenRecordset(2, mine), 0);
    // Adds a member the way a user would: a new row, the user number in its F_UID, then the save,
    // whose answer is returned for the caller to judge.
    auto add = [this](qint32 uid) {
        EXPECT_FALSE(m_team.SalesTeamRecordset.NewRecord());
        (void)RecordController::fieldOf(m_team.SalesTeamRecordset, QStringLiteral("F_UID"))->SetValue(Variant::fromLong(uid), 0);
        return m_team.SalesTeamRecordset.UpdateRecord();
    };
    EXPECT_EQ(add(kAlice), Enum_EditRecord::E_Succeed);
    EXPECT_EQ(members(mine), QStringLiteral("1:0,5:1"));
    // Bob's row is inserted behind the controller's back, so the open list doesn't know it and the
    // add below runs into a member who is already stored.
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('%1', 2, 0)").arg(mine)));
    shown.clear();
    EXPECT_EQ(add(kBob), Enum_EditRecord::E_Succeed);
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
    EXPECT_FALSE(m_dc->DataCenter().InTransaction());

    // A hand-over to a user who is no member is the server's refusal; to a member it moves the mark.
    EXPECT_EQ(m_team.OwnershipTransferAccount(mine, 3), 2);
    // The refused hand-over changed nothing, and Bob appears once, so adding him a second time
    // made no duplicate row.
    EXPECT_EQ(members(mine), QStringLiteral("1:0,2:0,5:1"));
    EXPECT_EQ(m_team.OwnershipTransfer(popups::OwnedRecord::Account, mine, kAlice), 0);
    // The mark moves from 5 to 1, and the former owner stays in the team as a plain member.
    EXPECT_EQ(members(mine), QStringLiteral("1:1,2:0,5:0"));
}

TEST_F(SalesTeamTest, AMemberWhoseCommitTheServerRefusesIsNotReportedAdded)
{
    const QString mine = addAccount(QStringLiteral("Mine"), kRunner);
    ASSERT_EQ(m_team.MyOpenRecordset(2, mine), 0);
    // The trigger is set after addAccount, whose own access row has to be stored. From here on a
    // new TBLACL row is accepted at first and refused at the commit.
    ASSERT_TRUE(refuseCommitsAfter("AFTER INSERT", "TBLACL"));
    EXPECT_FALSE(m_team.SalesTeamRecordset.NewRecord());
    (void)RecordController::fieldOf(m_team.SalesTeamRecordset, QStringLiteral("F_UID"))->SetValue(Variant::fromLong(kAlice), 0);
    EXPECT_EQ(m_team.SalesTeamRecordset.UpdateRecord(), Enum_EditRecord::E_Defeat);
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_FALSE(m_dc->DataCenter().InTransaction());
    EXPECT_EQ(members(mine), QStringLiteral("5:1"));
}

// The record's child lists: each opened for a record, told of one more stored row and refreshed,
// then opened for a record without a key.
class RecordListsTest : public AccountsServerTest {
protected:
    ClsAddress m_address;
    ClsSalesTeam m_team;
    ClsAccountIndustry m_industry;
};

TEST_F(RecordListsTest, ARefreshReadsTheRecordsRowsAgainAndARecordWithoutAKeyListsNone)
{
    const QString account = addAccount(QStringLiteral("Listed"), kRunner);
    const QString other = addAccount(QStringLiteral("Unlisted"), kRunner);
    // Both accounts get the same child rows, so a list that lost its account filter would count
    // the other account's rows too.
    for (const QString& id : {account, other}) {
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLADDRESS (F_ADDRID, F_ACCID, F_ADDRDETAIL, F_ISPRIMARY) "
                                           "VALUES ('%1-a', '%1', 'Street', 0)")
                                .arg(id)));
        ASSERT_TRUE(
            execute(QStringLiteral("INSERT INTO TBLACCIND (F_ACCID, F_INDIDX, F_ISPRIMARY) VALUES ('%1', 1, 1)").arg(id)));
    }
    // One table drives the three controllers. Each entry holds its way of opening, a reference to
    // the recordset that opening fills, the statement that stores one more row, and the row count
    // expected before it.
    const struct {
        const char* name;
        std::function<qint16(const QString&)> open;
        ClsRecordset& rows;
        QString oneMore;
        qint32 before;
    } cases[] = {
        {"addresses", [this](const QString& id) { return m_address.MyOpenRecordset(2, id); }, m_address.AddressRecordset,
         QStringLiteral("INSERT INTO TBLADDRESS (F_ADDRID, F_ACCID, F_ADDRDETAIL, F_ISPRIMARY) VALUES ('b', '%1', 'Lane', 0)"),
         1},
        // The runner's own account: the signed-in user is its one member.
        {"sales team", [this](const QString& id) { return m_team.MyOpenRecordset(2, id); }, m_team.SalesTeamRecordset,
         QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('%1', 2, 0)"), 1},
        {"industries", [this](const QString& id) { return m_industry.MyOpenRecordset(1, id); },
         m_industry.AccountIndustryRecordset,
         QStringLiteral("INSERT INTO TBLACCIND (F_ACCID, F_INDIDX, F_ISPRIMARY) VALUES ('%1', 2, 0)"), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.open(account), 0);
        EXPECT_EQ(c.rows.Rows(), c.before);
        // The row is stored after the opening, so only a real new read can find it: 1 + 1 = 2. A
        // refresh without the account filter would bring at least 3.
        ASSERT_TRUE(execute(c.oneMore.arg(account)));
        (void)c.rows.RefreshDataSource();
        EXPECT_EQ(c.rows.Rows(), c.before + 1);
        // A record without a key is no error: the opening still answers 0, and the rows of the
        // previous record must be gone.
        ASSERT_EQ(c.open(QString()), 0);
        EXPECT_EQ(c.rows.Rows(), 0);
    }
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
}

} // namespace
} // namespace qv::accounts::test
