// The account controller against a running data server: the save answer of a failed call, the
// opening by scope (landing on the remembered key, query mode, unknown scopes, the picker's empty
// first list), the new account's save in one transaction in its order with a failure injected at
// every step, the change and delete rules, and the typed parent account and currency.
#include "clsaccount.h"

#include "accountsfixture.h"

#include "clsfields.h"
#include "logenums.h"
#include "tlogfile.h"

namespace qv::accounts::test {
namespace {

using datasource::ClsRecordset;
using datasource::Enum_EditStatus;

// The answer is 2 for numbers from 0x80040201 to 0x800402FF and 1 for the rest of the table. Both
// neighbours of the range, 0x80040200 and 0x80040300, are listed so that a boundary moved by one
// is caught.
TEST(SaveAnswerTest, OnlyTheServersOwnRefusalsUndoTheEdit)
{
    const struct {
        quint32 number;
        qint32 answer;
    } cases[] = {{0x80040200u, 1}, {0x80040201u, 2}, {0x80040298u, 2}, {0x800402FFu, 2},
                 {0x80040300u, 1}, {0u, 1},          {5u, 1},          {0x80004005u, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(RecordController::saveAnswer(c.number), c.answer) << std::hex << c.number;
}

// Drives one ClsAccount against the test server. Some helpers fill its child recordsets
// (addresses, team, industries) directly, as a form would before the save; others read back the
// loaded rows, the stored rows or the server's operation log.
class ClsAccountTest : public AccountsServerTest {
protected:
    // Row 0, the default, means the current row; a positive number picks a row counted from 1.
    QString field(const char* name, qint32 row = 0)
    {
        return RecordController::valueOf(m_account.AccountRecordset, QLatin1String(name), row).displayText();
    }
    // Writes straight into the field and so goes past the checks that Modify runs; the child
    // recordsets are filled this way. An unknown field name fails the test by name instead of
    // crashing on a null pointer, but the assertion leaves only this helper, not the test.
    void setField(ClsRecordset& ds, const char* name, const Variant& v, qint32 row = 0)
    {
        datasource::ClsFields* f = RecordController::fieldOf(ds, QLatin1String(name));
        ASSERT_NE(f, nullptr) << name;
        (void)f->SetValue(v, row);
    }
    // Lists the keys of the loaded rows in recordset order. It shows what the controller fetched,
    // which may lag behind the database.
    QStringList keys()
    {
        QStringList list;
        for (qint32 row = 1; row <= m_account.AccountRecordset.Rows(); ++row)
            list << field("F_ACCID", row);
        return list;
    }
    // A new account named name with one address, its team being the runner alone.
    void newAccount(const QString& name)
    {
        // Scope 1 is opened again each time, so the helper can be called repeatedly in a loop,
        // provided the previous record was saved or undone. The record is left unsaved for the
        // caller to fill further.
        ASSERT_EQ(m_account.MyOpenRecordset(1), 0);
        ASSERT_FALSE(m_account.AccountRecordset.NewRecord());
        ASSERT_FALSE(m_account.AccountRecordset.Modify(QStringLiteral("F_ACCSNAME"), Variant::fromString(name)));
    }
    // The recordset is grown by one row before the values go into that row. The key combines the
    // test's name and the row number, so two addresses of one account differ; a loop that repeats
    // the same key relies on the earlier save having stored nothing.
    void addAddress(const char* detail, const char* city, bool primary = false)
    {
        ClsRecordset& a = m_account.Addresses;
        const qint32 row = a.Rows() + 1;
        a.setRows(row);
        setField(a, "F_ADDRID", Variant::fromString(QStringLiteral("addr-%1-%2").arg(name()).arg(row)), row);
        setField(a, "F_ADDRDETAIL", Variant::fromString(QLatin1String(detail)), row);
        setField(a, "F_ADDRCITY", Variant::fromString(QLatin1String(city)), row);
        // The mark is written only when wanted; otherwise the field stays as the new row has it,
        // so the save must cope with a mark nobody set.
        if (primary)
            setField(a, "F_ISPRIMARY", Variant::fromBoolean(true), row);
    }
    // The team's recordset names the mark ACL_ISPRIMARY, while the stored column is F_ISPRIMARY.
    // Unlike addAddress, this writes the flag for plain members too.
    void addMember(qint32 uid, bool primary)
    {
        ClsRecordset& t = m_account.SalesTeamRecordset;
        const qint32 row = t.Rows() + 1;
        t.setRows(row);
        setField(t, "F_UID", Variant::fromLong(uid), row);
        setField(t, "ACL_ISPRIMARY", Variant::fromBoolean(primary), row);
    }
    // The index must be one that TURINDUSTRY knows, which is why callers read it from that table
    // first.
    void addIndustry(qint32 index, bool primary)
    {
        ClsRecordset& i = m_account.Industries;
        const qint32 row = i.Rows() + 1;
        i.setRows(row);
        setField(i, "F_INDIDX", Variant::fromLong(index), row);
        setField(i, "F_ISPRIMARY", Variant::fromBoolean(primary), row);
    }
    // The data-changing calls of the operation log (complete once the session logged out).
    QStringList changes()
    {
        (void)m_dc->DCenterLogout();
        // The session has just been logged out, so this helper belongs after the last controller
        // call of a test. The log is opened read-only from the server's home.
        observa::TLogFile log;
        EXPECT_TRUE(log.Initialize(m_host.fixture().home() + QStringLiteral("/operations.log"), observa::amRead).ok());
        qint32 iface = 0, method = 0, n = 0;
        QStringList params;
        QStringList calls;
        // Reads call by call until the log gives anything but a success. Five kinds of call are
        // kept as short texts, such as "grant 1" or "transfer 5>1"; the rest are skipped, so reads
        // between the writes don't disturb the comparison.
        while (log.FetchInterfaceCall(iface, method, n, params).value() == observa::irSucceeded) {
            switch (method) {
            case observa::dcInsert: calls << QStringLiteral("insert ") + params.value(0); break;
            case observa::dcUpdate: calls << QStringLiteral("update %1 %2").arg(params.value(0), params.value(1)); break;
            case observa::dcShareGrant: calls << QStringLiteral("grant ") + params.value(2); break;
            case observa::dcShareRevoke: calls << QStringLiteral("revoke ") + params.value(2); break;
            case observa::dcOwnershipTransfer:
                calls << QStringLiteral("transfer %1>%2").arg(params.value(2), params.value(3));
                break;
            default: break;
            }
        }
        return calls;
    }
    // The running test's name, used by addAddress to keep its keys apart from those of other
    // tests.
    QString name() const { return QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()); }
    // The count comes back as text, ready to be compared or joined; without a condition the whole
    // table is counted.
    QString count(const QString& table, const QString& where = QStringLiteral("1=1"))
    {
        return scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(table, where));
    }

    ClsAccount m_account;
};

TEST_F(ClsAccountTest, OpeningByScope)
{
    const QString mine = addAccount(QStringLiteral("Mine"), kRunner);
    const QString other = addAccount(QStringLiteral("Second"), kRunner);
    (void)addAccount(QStringLiteral("Alice's"), kAlice);

    // Scope 0 on a closed controller is the own accounts.
    ASSERT_EQ(m_account.MyOpenRecordset(0), 0);
    EXPECT_EQ(m_account.State, 1);
    EXPECT_EQ(m_account.AccountRecordset.FieldsInforName, QStringLiteral("Accounts"));
    // Two of the three accounts belong to the runner; Alice's, the third one made, must stay out.
    EXPECT_EQ(keys().size(), 2);
    EXPECT_FALSE(keys().contains(QStringLiteral("acc-3")));
    // Count() is about fields, not rows: after the opening the three child recordsets must already
    // have their fields, since a new account's rows are put into them before anything is stored.
    EXPECT_EQ(m_account.Addresses.Count() > 0 && m_account.SalesTeamRecordset.Count() > 0
                  && m_account.Industries.Count() > 0,
              true);
    EXPECT_EQ(RecordController::valueOf(m_account.AccountRecordset, QStringLiteral("F_ACCCURRIDX"), 0).isEmpty(), false);

    // The same scope fetches again and lands on the remembered key.
    (void)addAccount(QStringLiteral("Third"), kRunner);
    // The remembered key is the second of three accounts, so landing on it can't be mistaken for
    // simply staying on the first or last row.
    m_account.IDValue = Variant::fromString(other);
    ASSERT_EQ(m_account.MyOpenRecordset(1), 0);
    EXPECT_EQ(keys().size(), 3);
    EXPECT_EQ(field("F_ACCID"), other);
    // Leaving the recordset must keep the key of the current row, so that the next opening can
    // land there again.
    m_account.MyExitRecordset();
    EXPECT_EQ(m_account.IDValue.displayText(), other);

    // 0 while open leaves query mode and fetches nothing.
    ASSERT_FALSE(m_account.AccountRecordset.NewQuery());
    (void)addAccount(QStringLiteral("Fourth"), kRunner);
    // The fourth account is already stored, but the count stays at 3, which proves that this call
    // only left query mode. The next opening with scope 1 finds all 4.
    ASSERT_EQ(m_account.MyOpenRecordset(0), 0);
    EXPECT_NE(m_account.AccountRecordset.EditStatus(), Enum_EditStatus::E_Query);
    EXPECT_EQ(keys().size(), 3);

    // A key that matches nothing keeps the data source's own row.
    m_account.IDValue = Variant::fromString(QStringLiteral("no-such-key"));
    ASSERT_EQ(m_account.MyOpenRecordset(1), 0);
    EXPECT_EQ(keys().size(), 4);
    EXPECT_FALSE(field("F_ACCID").isEmpty());

    // An unknown scope is kept, reads no definitions and fetches nothing.
    ASSERT_EQ(m_account.MyOpenRecordset(7), 0);
    EXPECT_EQ(m_account.State, 7);
    EXPECT_EQ(keys().size(), 0);

    m_account.MyCloseRecordset();
    EXPECT_EQ(m_account.State, 0);
    // Closing resets the key to a text of length zero and not to a null value, so both the type
    // and the content are checked.
    EXPECT_TRUE(m_account.IDValue.isString() && m_account.IDValue.stringRef().isEmpty());
    EXPECT_EQ(m_account.GetValue().displayText(), QString());
    (void)mine;
}

TEST_F(ClsAccountTest, ThePickerOpensEmptyAndThenOffersEveryAvailableAccount)
{
    (void)addAccount(QStringLiteral("One"), kRunner);
    (void)addAccount(QStringLiteral("Two"), kRunner);
    // Armed before the opening, the first condition makes the picker start with no rows. It is
    // used once: the opening empties it, and the plain refresh that follows brings both accounts.
    popups::PickConditions::instance().armFirstCondition();
    ASSERT_EQ(m_account.MyOpenRecordset(4), 0);
    EXPECT_EQ(m_account.AccountRecordset.Rows(), 0);
    EXPECT_TRUE(popups::PickConditions::instance().PickFirstCondition.isEmpty());
    ASSERT_FALSE(m_account.AccountRecordset.RefreshDataSource());
    EXPECT_EQ(m_account.AccountRecordset.Rows(), 2);
}

TEST_F(ClsAccountTest, ANewAccountIsOwnedByTheUserWithTheOwnCurrencyAndNothingCopied)
{
    const QString mine = addAccount(QStringLiteral("Source"), kRunner);
    ASSERT_EQ(m_account.MyOpenRecordset(1), 0);
    // The address is put in so that there is something a copy could wrongly take along; zero rows
    // after CopyRecord prove that the child lists were emptied.
    addAddress("1 Old Rd", "Oldtown");
    ASSERT_FALSE(m_account.AccountRecordset.CopyRecord());
    EXPECT_EQ(m_account.Addresses.Rows(), 0);
    // The team is not left empty like the addresses: it starts with one row for the user who makes
    // the copy, and the owner fields of the account must name the same user.
    EXPECT_EQ(m_account.SalesTeamRecordset.Rows(), 1);
    EXPECT_EQ(RecordController::valueOf(m_account.SalesTeamRecordset, QStringLiteral("F_UID"), 1).displayText(),
              QString::number(kRunner));
    EXPECT_EQ(field("PRIM_ID"), QString::number(kRunner));
    EXPECT_EQ(field("ACL_UID"), QString::number(kRunner));
    EXPECT_EQ(field("PRIM_TEAMID"), QStringLiteral("1"));
    // The unsaved copy is dropped before a second new record is begun on the same recordset.
    ASSERT_FALSE(m_account.AccountRecordset.UndoRecord());

    ASSERT_FALSE(m_account.AccountRecordset.NewRecord());
    EXPECT_EQ(field("CURR_CODE"), QStringLiteral("EUR"));
    // The currency's code and its index are two fields that must agree; the index is compared with
    // the one the data center holds as its own.
    EXPECT_EQ(field("F_ACCCURRIDX"), QString::number(m_dc->SelfCurrencyIndex));
    (void)mine;
}

TEST_F(ClsAccountTest, SavingANewAccountWritesEverythingInOneTransactionInOrder)
{
    // Two existing industries are taken from the reference table. The inner query orders and
    // limits them, so the first and second part of the text are stable.
    const QString industries = scalar(QStringLiteral("SELECT group_concat(F_INDIDX) FROM (SELECT F_INDIDX FROM "
                                                     "TURINDUSTRY ORDER BY F_INDIDX LIMIT 2)"));
    const QStringList two = industries.split(u',');
    ASSERT_EQ(two.size(), 2);

    newAccount(QStringLiteral("Handed Over"));
    // A new record already has the runner in its team. Removing that row and making Alice primary
    // forces the longest path through the save: grants, the hand-over and the withdrawal of the
    // runner's own access.
    m_account.SalesTeamRecordset.setRows(0);
    addMember(kAlice, true);
    addMember(kBob, false);
    addAddress("1 Main St", "Springfield");
    // The second address and, below, the second industry carry the mark, so a save that simply
    // marked the first row would be noticed.
    addAddress("2 Side St", "Shelbyville", true);
    addIndustry(two.at(0).toInt(), false);
    addIndustry(two.at(1).toInt(), true);
    EXPECT_EQ(m_account.AccountRecordset.UpdateRecord(), datasource::Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    // The key is read before changes() logs the session out. In the expected log, access is
    // granted before the transfer 5>1, since a hand-over goes to a member, and user 5 is revoked
    // only once the account is Alice's. For addresses and industries the marks are all cleared
    // before one is set.
    const QString id = field("F_ACCID");
    ASSERT_FALSE(id.isEmpty());
    // The data server's operation log holds the calls that changed data, in their order.
    EXPECT_EQ(changes(),
              QStringList({QStringLiteral("insert TBLACCOUNT"), QStringLiteral("insert TBLACCINFO"),
                           QStringLiteral("grant 1"), QStringLiteral("grant 2"), QStringLiteral("transfer 5>1"),
                           QStringLiteral("revoke 5"), QStringLiteral("insert TBLADDRESS"),
                           QStringLiteral("insert TBLADDRESS"), QStringLiteral("update TBLADDRESS F_ISPRIMARY=0"),
                           QStringLiteral("update TBLADDRESS F_ISPRIMARY=1"), QStringLiteral("insert TBLACCIND"),
                           QStringLiteral("insert TBLACCIND"), QStringLiteral("update TBLACCIND F_ISPRIMARY=0"),
                           QStringLiteral("update TBLACCIND F_ISPRIMARY=1")}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_ADDRDETAIL FROM TBLADDRESS WHERE F_ACCID='%1' AND F_ISPRIMARY=1").arg(id)),
              QStringLiteral("2 Side St"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_INDIDX FROM TBLACCIND WHERE F_ACCID='%1' AND F_ISPRIMARY=1").arg(id)),
              two.at(1));
    // Alice is primary and Bob a plain member; the runner, who created the account, has no row
    // left.
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(F_UID || ':' || F_ISPRIMARY) FROM (SELECT * FROM TBLACL "
                                    "WHERE F_RECID='%1' ORDER BY F_UID)")
                         .arg(id)),
              QStringLiteral("1:1,2:0"));
    // The other name nobody gave is the name typed, as the import requires one.
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_ACCNAME FROM TBLACCOUNT WHERE F_ACCID='%1'").arg(id)), QStringLiteral("Handed Over"));
}

// An other name given is kept; a long name fills it as far as its column holds.
TEST_F(ClsAccountTest, TheOtherNameIsTheNameTypedUnlessOneWasGiven)
{
    // The name has 42 characters and the column takes 32, so the stored other name ends in the
    // middle of a word: "Northern Regional Wholesale Supp".
    const QString longName = QStringLiteral("Northern Regional Wholesale Supply Company");
    for (const auto& [name, other, stored] : {std::tuple{QStringLiteral("Given Other"), QStringLiteral("GO Ltd"), QStringLiteral("GO Ltd")},
                                              std::tuple{longName, QString(), longName.left(32)}}) {
        SCOPED_TRACE(name.toStdString());
        newAccount(name);
        // When no other name is given the field is not touched at all, which is the state the save
        // has to fill.
        if (!other.isEmpty()) {
            ASSERT_FALSE(m_account.AccountRecordset.Modify(QStringLiteral("F_ACCNAME"), Variant::fromString(other)));
        }
        ASSERT_EQ(m_account.AccountRecordset.UpdateRecord(), datasource::Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
        EXPECT_EQ(scalar(QStringLiteral("SELECT F_ACCNAME FROM TBLACCOUNT WHERE F_ACCID='%1'").arg(field("F_ACCID"))), stored);
    }
}

TEST_F(ClsAccountTest, AFailureAtAnyStepOfTheNewAccountsSaveLeavesNoRowAtAll)
{
    // Each trigger breaks one step of the save. The condition on user 1 lets the runner's own
    // access row pass and stops the grant to Alice; the update on TBLACL stops the hand-over, and
    // the delete stops the withdrawal of the runner.
    const struct {
        const char* trigger;
        qint32 answer;
    } cases[] = {
        {"BEFORE INSERT ON TBLACCOUNT", 1},
        {"BEFORE INSERT ON TBLACCINFO", 1},
        {"BEFORE INSERT ON TBLACL WHEN NEW.F_UID = 1", 1},
        {"BEFORE UPDATE OF F_ISPRIMARY ON TBLACL", 1},
        {"BEFORE DELETE ON TBLACL", 1},
        {"BEFORE INSERT ON TBLADDRESS", 1},
        {"BEFORE UPDATE OF F_ISPRIMARY ON TBLADDRESS", 1},
        {"BEFORE INSERT ON TBLACCIND", 1},
        {"BEFORE UPDATE OF F_ISPRIMARY ON TBLACCIND", 1},
    };
    const QString industry = scalar(QStringLiteral("SELECT min(F_INDIDX) FROM TURINDUSTRY"));
    // Five counts joined with slashes make one text, so a single comparison covers all tables the
    // save writes to, and a leftover row in one of them shows up.
    const QString before = count(QStringLiteral("TBLACCOUNT")) + u'/' + count(QStringLiteral("TBLACL")) + u'/'
        + count(QStringLiteral("TBLADDRESS")) + u'/' + count(QStringLiteral("TBLACCIND")) + u'/'
        + count(QStringLiteral("TBLACCINFO"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trigger);
        ASSERT_TRUE(execute(QStringLiteral("CREATE TRIGGER fail %1 BEGIN SELECT RAISE(ABORT, 'injected'); END;")
                                .arg(QLatin1String(c.trigger))));
        newAccount(QStringLiteral("Doomed"));
        // Without the change of owner, the grant, hand-over and withdrawal steps would have
        // nothing to do and their triggers would never fire.
        m_account.SalesTeamRecordset.setRows(0);
        addMember(kAlice, true);
        addAddress("1 Main St", "Springfield");
        addIndustry(industry.toInt(), true);
        shown.clear();
        // The save is called directly instead of through UpdateRecord, because the numeric answer
        // is what the table lists; 1 is expected at each step.
        EXPECT_EQ(qint32(m_account.m_SaveAccountToDB()), c.answer);
        EXPECT_FALSE(shown.isEmpty());
        EXPECT_FALSE(m_dc->DataCenter().InTransaction());
        EXPECT_EQ(count(QStringLiteral("TBLACCOUNT")) + u'/' + count(QStringLiteral("TBLACL")) + u'/'
                      + count(QStringLiteral("TBLADDRESS")) + u'/' + count(QStringLiteral("TBLACCIND")) + u'/'
                      + count(QStringLiteral("TBLACCINFO")),
                  before);
        // The failed record is still being edited, so it is undone before the next turn opens the
        // controller again.
        ASSERT_FALSE(m_account.AccountRecordset.UndoRecord());
        // Dropping the trigger frees its name and makes sure that the next turn fails at its own
        // step and not at this one.
        ASSERT_TRUE(execute(QStringLiteral("DROP TRIGGER fail")));
    }
}

TEST_F(ClsAccountTest, AnAddressWithoutAnyValueIsRefusedAndTheEditKept)
{
    newAccount(QStringLiteral("Empty Address"));
    ClsRecordset& a = m_account.Addresses;
    a.setRows(1);
    setField(a, "F_ADDRID", Variant::fromString(QStringLiteral("addr-empty")), 1);
    // The row has a key and even the primary mark, yet it must count as empty: neither is a part
    // of the address itself.
    setField(a, "F_ISPRIMARY", Variant::fromBoolean(true), 1);
    EXPECT_EQ(m_account.AccountRecordset.UpdateRecord(), datasource::Enum_EditRecord::E_Defeat);
    EXPECT_EQ(m_account.AccountRecordset.EditStatus(), Enum_EditStatus::E_AddNew);
    EXPECT_TRUE(shown.join(u'\n').contains(QStringLiteral("At least one field value of address can not be null.")))
        << shown.join(u'\n').toStdString();
    // The refusal has to cover the whole record: the account, which would be valid on its own,
    // must not be stored without its address.
    EXPECT_EQ(count(QStringLiteral("TBLACCOUNT"), QStringLiteral("F_ACCSNAME='Empty Address'")), QStringLiteral("0"));
}

TEST_F(ClsAccountTest, AChangeWhoseCommitTheServerRefusesIsAFailureAndKeepsTheOldValue)
{
    const QString mine = addAccount(QStringLiteral("Mine"), kRunner);
    // The trigger concerns F_ACCTEL alone and acts at the commit, after the update itself was
    // accepted. UpdateRecord must therefore take the commit's result into account to answer
    // E_Defeat.
    ASSERT_TRUE(refuseCommitsAfter("AFTER UPDATE OF F_ACCTEL", "TBLACCOUNT"));
    m_account.IDValue = Variant::fromString(mine);
    ASSERT_EQ(m_account.MyOpenRecordset(1), 0);
    ASSERT_FALSE(m_account.AccountRecordset.Modify(QStringLiteral("F_ACCTEL"), Variant::fromString(QStringLiteral("555-0100"))));
    EXPECT_EQ(m_account.AccountRecordset.UpdateRecord(), datasource::Enum_EditRecord::E_Defeat);
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_FALSE(m_dc->DataCenter().InTransaction());
    // The telephone was never set, so the stored value is NULL; ifnull makes it comparable with an
    // empty text.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ifnull(F_ACCTEL, '') FROM TBLACCOUNT WHERE F_ACCID='%1'").arg(mine)), QString());
}

// The change right taken away on the server while the account is open: the save is refused with
// the server's words and the edit stays on the screen for the user to see (and to undo).
TEST_F(ClsAccountTest, AChangeRefusedForWantOfTheRightIsReportedAndKept)
{
    const QString mine = addAccount(QStringLiteral("Mine"), kRunner);
    m_account.IDValue = Variant::fromString(mine);
    ASSERT_EQ(m_account.MyOpenRecordset(1), 0);
    // The edit begins while the right is still there, so the refusal can come only from the save
    // and not from the start of the edit.
    ASSERT_FALSE(m_account.AccountRecordset.Modify(QStringLiteral("F_ACCURL"), Variant::fromString(QStringLiteral("www.mine.example"))));
    // Browse and create on every range, no change: the server reloads the rights at the new version.
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLRECAUTH_U SET F_ARECAUTH = 197379 WHERE F_UID = %1 AND F_RECTYPEIDX = 1")
                            .arg(kRunner)));
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLRECAUTH_R SET F_RRECAUTH = 0 WHERE F_RECTYPEIDX = 1")));
    ASSERT_TRUE(execute(QStringLiteral("UPDATE SYSTBLSTATEVERSION SET F_VERSION = F_VERSION + 1")));
    // Gives the running server time to notice the raised number and reload the rights. A save sent
    // at once could still be judged by the old ones.
    QThread::msleep(1200);
    shown.clear();
    EXPECT_EQ(m_account.AccountRecordset.UpdateRecord(), datasource::Enum_EditRecord::E_Defeat);
    // Exactly one message: the refusal must reach the user, but not twice through different
    // layers.
    EXPECT_EQ(shown.size(), 1) << shown.join(u'\n').toStdString();
    EXPECT_EQ(m_account.AccountRecordset.EditStatus(), datasource::Enum_EditStatus::E_Modify);
    EXPECT_EQ(field("F_ACCURL"), QStringLiteral("www.mine.example"));
    EXPECT_FALSE(m_dc->DataCenter().InTransaction());
    // The dash stands for NULL here, so the result shows that the typed address stayed on the
    // screen and never reached the table.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ifnull(F_ACCURL, '-') FROM TBLACCOUNT WHERE F_ACCID='%1'").arg(mine)),
              QStringLiteral("-"));
}

TEST_F(ClsAccountTest, AChangeUpdatesOnlyTheAccountAndADeletionIsTheOwnersAfterAsking)
{
    const QString mine = addAccount(QStringLiteral("Mine"), kRunner);
    const QString shared = addAccount(QStringLiteral("Shared"), kAlice);
    // The runner becomes a plain member of Alice's account. That brings it into the runner's list,
    // so a deletion can be tried on a record that is visible but not owned.
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('%1', 5, 0)").arg(shared)));
    m_account.IDValue = Variant::fromString(mine);
    ASSERT_EQ(m_account.MyOpenRecordset(1), 0);
    ASSERT_EQ(field("F_ACCID"), mine);
    ASSERT_FALSE(m_account.AccountRecordset.Modify(QStringLiteral("F_ACCTEL"), Variant::fromString(QStringLiteral("555-0100"))));
    EXPECT_EQ(m_account.AccountRecordset.UpdateRecord(), datasource::Enum_EditRecord::E_Succeed);
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_ACCTEL FROM TBLACCOUNT WHERE F_ACCID='%1'").arg(mine)),
              QStringLiteral("555-0100"));

    // An account is never its own parent.
    EXPECT_TRUE(m_account.AccountRecordset.Modify(QStringLiteral("F_ACCSENIORID"), Variant::fromString(mine)));
    EXPECT_EQ(shown.value(0), QStringLiteral("info|Error:|You can not pick the this account record."));

    // Somebody else's account is not deleted; the owner is asked first and No keeps it.
    shown.clear();
    m_account.IDValue = Variant::fromString(shared);
    ASSERT_EQ(m_account.MyOpenRecordset(1), 0);
    ASSERT_EQ(field("F_ACCID"), shared);
    (void)m_account.AccountRecordset.DeleteRecord();
    EXPECT_EQ(m_account.AccountRecordset.EditStatus(), Enum_EditStatus::E_Default);
    EXPECT_EQ(shown.value(0), QStringLiteral("info|Error|You are not allowed to delete the specified record(s)."));
    // No box was opened: ownership is tested before the question, so the user isn't asked to
    // confirm something that will be refused.
    EXPECT_TRUE(m_boxes->records().isEmpty());

    m_account.IDValue = Variant::fromString(mine);
    ASSERT_EQ(m_account.MyOpenRecordset(1), 0);
    m_boxes->enqueueAnswer(ui::MessageAnswer::No);
    (void)m_account.AccountRecordset.DeleteRecord();
    // After a No the record must not be left marked for deletion, or the next save would remove
    // it.
    EXPECT_EQ(m_account.AccountRecordset.EditStatus(), Enum_EditStatus::E_Default);
    ASSERT_EQ(m_boxes->records().size(), 1);
    EXPECT_EQ(m_boxes->records().at(0).request.text, QStringLiteral("Are you sure to delete this record?"));
    EXPECT_EQ(m_boxes->records().at(0).request.title, QStringLiteral("Delete"));
    m_boxes->enqueueAnswer(ui::MessageAnswer::Yes);
    // The confirmed deletion is only prepared here; UpdateRecord carries it out, and the count is
    // taken after that.
    EXPECT_FALSE(m_account.AccountRecordset.DeleteRecord());
    (void)m_account.AccountRecordset.UpdateRecord();
    EXPECT_EQ(count(QStringLiteral("TBLACCOUNT"), QStringLiteral("F_ACCID='%1'").arg(mine)), QStringLiteral("0"));
}

TEST_F(ClsAccountTest, TypedParentAccountsAndCurrencies)
{
    // The apostrophe is there to break a lookup that pastes the typed name into its SQL text
    // unescaped.
    const QString oneil = addAccount(QStringLiteral("O'Neil"), kRunner);
    const QString self = addAccount(QStringLiteral("Self"), kRunner);
    m_account.IDValue = Variant::fromString(self);
    ASSERT_EQ(m_account.MyOpenRecordset(1), 0);
    ASSERT_EQ(field("F_ACCID"), self);
    // A harmless change puts the record into editing before the typed texts arrive; it is saved
    // further down together with them.
    ASSERT_FALSE(m_account.AccountRecordset.Modify(QStringLiteral("F_ACCTEL"), Variant::fromString(QStringLiteral("1"))));

    // One typed entry: the field and its text, whether the entry is cancelled, whether a picker
    // takes over, and which field to read afterwards. The field read can differ from the one typed
    // into, as a typed name ends up as a key.
    struct Typed {
        const char* field;
        const char* text;
        bool cancel;
        bool picker;
        const char* checkField;
        QString expected;
    };
    const QString usd = scalar(QStringLiteral("SELECT F_CURRIDX FROM TURCURRENCY WHERE F_CURRCODE='USD'"));
    // The rows run in order on the same record and build on each other: "Self" is refused as its
    // own parent, and the field must still hold the key that "O'Neil" put there one row earlier.
    const Typed cases[] = {
        {"SENIOR_SNAME", "O'Neil", false, false, "F_ACCSENIORID", oneil},
        {"SENIOR_SNAME", "Self", true, false, "F_ACCSENIORID", oneil},
        {"SENIOR_SNAME", "", false, false, "F_ACCSENIORID", QString()},
        {"CURR_CODE", "USD", false, false, "F_ACCCURRIDX", usd},
        {"CURR_CODE", "", false, false, "CURR_CODE", QString()},
    };
    for (const Typed& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.text);
        shown.clear();
        // The out parameters are made anew on each turn, so a cancel or a picker from one entry
        // can't leak into the next.
        bool cancel = false;
        controls::User user;
        QWidget* frm = nullptr;
        qint32 mode = 0;
        controls::Rect rect;
        m_account.TextEvents(nullptr, QLatin1String(c.field), QString::fromUtf8(c.text), rect, cancel, user, frm, mode);
        EXPECT_EQ(cancel, c.cancel);
        EXPECT_EQ(user.Handled, c.picker);
        EXPECT_EQ(field(c.checkField), c.expected);
        if (c.cancel) {
            EXPECT_EQ(shown.value(0), QStringLiteral("info|Error:|You can not pick the this account record."));
        }
    }
    // The last row of the table looks only at the currency's code; the index behind it must have
    // become null along with it.
    EXPECT_TRUE(RecordController::valueOf(m_account.AccountRecordset, QStringLiteral("F_ACCCURRIDX")).isNull());

    // In query mode the typed text is a query value: nothing is looked up.
    ASSERT_EQ(m_account.AccountRecordset.UpdateRecord(), datasource::Enum_EditRecord::E_Succeed);
    ASSERT_FALSE(m_account.AccountRecordset.NewQuery());
    bool cancel = false;
    controls::User user;
    QWidget* frm = nullptr;
    qint32 mode = 0;
    controls::Rect rect;
    // No account is called Nobody, so a lookup would find nothing. An unhandled event and a null
    // form show that neither a lookup nor a picker was started.
    m_account.TextEvents(nullptr, QStringLiteral("SENIOR_SNAME"), QStringLiteral("Nobody"), rect, cancel, user, frm, mode);
    EXPECT_FALSE(user.Handled);
    EXPECT_EQ(frm, nullptr);
}

TEST_F(ClsAccountTest, AnUnsavedAccountMayTakeAParentOfItsOwnName)
{
    // A stored account has the same name as the new one, so comparing names would wrongly take it
    // for the record itself. The unsaved account is a different record, and the twin's key must be
    // accepted as parent.
    const QString twin = addAccount(QStringLiteral("Twin"), kRunner);
    newAccount(QStringLiteral("Twin"));
    bool cancel = false;
    controls::User user;
    QWidget* frm = nullptr;
    qint32 mode = 0;
    controls::Rect rect;
    m_account.TextEvents(nullptr, QStringLiteral("SENIOR_SNAME"), QStringLiteral("Twin"), rect, cancel, user, frm, mode);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(field("F_ACCSENIORID"), twin);
}

TEST_F(ClsAccountTest, HandingOverMovesOnlyTheOwnSelectedAccountsAndSharingAddsNoSecondRow)
{
    const QString first = addAccount(QStringLiteral("First"), kRunner);
    const QString second = addAccount(QStringLiteral("Second"), kRunner);
    const QString third = addAccount(QStringLiteral("Third"), kRunner);
    const QString alices = addAccount(QStringLiteral("Alice's"), kAlice);
    // The runner is a plain member here, so Alice's account is in the list and can be selected,
    // though the runner may not hand it over.
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('%1', 5, 0)").arg(alices)));
    QList<bool> oneRowAsked;
    qint32 pickedUser = kBob;
    // Replaces the user dialog. It notes whether a single choice was asked for and answers with
    // pickedUser, which is captured by reference so that the test can change the answer later.
    m_account.setUserPicker([&](bool oneRow) {
        oneRowAsked << oneRow;
        return QList<popups::PickedUser>{{Variant::fromLong(pickedUser), Variant()}};
    });
    ASSERT_EQ(m_account.MyOpenRecordset(1), 0);
    ASSERT_EQ(keys().size(), 4);
    // Clears the old selection and then adds the wanted rows one by one in Ctrl mode, which keeps
    // the rows already chosen.
    auto select = [this](const QStringList& wanted) {
        (void)m_account.AccountRecordset.ClearSelectRows();
        for (qint32 row = 1; row <= m_account.AccountRecordset.Rows(); ++row) {
            if (wanted.contains(field("F_ACCID", row)))
                (void)m_account.AccountRecordset.SysSetMutliSelectRows(true, row, datasource::Enum_SelectRow::Ctrl);
        }
    };

    // Sharing the selected accounts twice leaves one access row each.
    select({first, second});
    // The second call works on the selection the first one left behind. Two accounts with one row
    // each make 2 rows for Bob; a repeated grant that inserted again would make 4.
    m_account.ShareGrant();
    m_account.ShareGrant();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM TBLACL WHERE F_UID=2")), QStringLiteral("2"));

    // Handing over: only the selected accounts the user owns go; the list is read again.
    pickedUser = kAlice;
    // One owned and one foreign account are selected together, so the hand-over has to sort them
    // out itself.
    select({first, alices});
    m_account.OwnerTransfer();
    // Sharing allows several users and asks with false, twice; handing over needs exactly one new
    // owner and asks with true.
    EXPECT_EQ(oneRowAsked, (QList<bool>{false, false, true}));
    // Alice is the owner and Bob keeps the access shared before. The runner has no row left,
    // unlike after the transfer in the sales team controller, where the former owner remains a
    // plain member.
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(F_UID || ':' || F_ISPRIMARY) FROM (SELECT * FROM TBLACL "
                                    "WHERE F_RECID='%1' ORDER BY F_UID)")
                         .arg(first)),
              QStringLiteral("1:1,2:0"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_UID FROM TBLACL WHERE F_RECID='%1' AND F_ISPRIMARY=1").arg(alices)),
              QStringLiteral("1"));
    // The second account was not selected, so it must still belong to user 5.
    EXPECT_EQ(scalar(QStringLiteral("SELECT F_UID FROM TBLACL WHERE F_RECID='%1' AND F_ISPRIMARY=1").arg(second)),
              QStringLiteral("5"));
    QStringList after = keys();
    // First has left the list because the runner lost access to it, while Alice's account stays
    // through the runner's membership. Both lists are sorted, as the order of the rows is not what
    // is tested.
    QStringList expected{alices, second, third};
    after.sort();
    expected.sort();
    EXPECT_EQ(after, expected);

    // In query mode nothing is shared, and the report says where.
    shown.clear();
    ASSERT_FALSE(m_account.AccountRecordset.NewQuery());
    m_account.ShareGrant();
    // Still three entries: in query mode the user dialog isn't even opened, so there is nobody to
    // share with.
    EXPECT_EQ(oneRowAsked.size(), 3);
}

} // namespace
} // namespace qv::accounts::test
