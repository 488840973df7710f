// The opportunity controller against a running data server: how each scope opens (and what a
// failed read of the definitions leaves), the picker's one-shot conditions, the account list that
// scope 5 follows, landing on the remembered key, the defaults of new and copied opportunities, the
// method-stage rule, and every save: a new opportunity with its forecast row and sales team in one
// transaction that leaves nothing when any step fails, the forecast of the team and all lists left
// alone, deletion with the product rows and its refusal for others than the owner.
#include "opportunitiesfixture.h"

#include "clsaccount.h"

#include "datevalue.h"
#include "popupservices.h"

#include <QDateTime>

namespace qv::opportunities::test {
namespace {

using datasource::Enum_EditRecord;

// Adds helpers for the save tests, which use them in a fixed order: startNew opens scope 1 and
// begins a record, team replaces the member rows, save submits. stored is read before and after a
// save to see whether rows were left behind.
class ClsOpportunityTest : public OpportunitiesTest {
protected:
    // The sales team of the new record: each member (uid, primary) in order.
    void team(const QList<std::pair<qint32, bool>>& members)
    {
        // A reference to the controller's own table, so the rows written here are what the next
        // save reads. Going through zero rows first drops the members already there. With an empty
        // list the table stays at zero rows, which the test of the empty team needs.
        ClsRecordset& t = m_opportunity.SalesTeamRecordset;
        t.setRows(0);
        t.setRows(qint32(members.size()));
        // Recordset rows count from 1 and the list from 0, hence members[row - 1].
        for (qint32 row = 1; row <= qint32(members.size()); ++row) {
            const auto& [uid, primary] = members[row - 1];
            // A false result means success for SetValue, as for NewRecord, NewQuery and the other
            // recordset calls that these tests wrap in ASSERT_FALSE.
            EXPECT_FALSE(RecordController::fieldOf(t, QStringLiteral("F_UID"))->SetValue(Variant::fromLong(uid), row));
            EXPECT_FALSE(RecordController::fieldOf(t, QStringLiteral("ACL_ISPRIMARY"))
                             ->SetValue(Variant::fromLong(primary ? 1 : 0), row));
        }
    }
    // Counts of the stored rows a save may write.
    QString stored()
    {
        // One row with three counts, so a single string comparison covers the opportunity, its
        // access rows and its forecast. Only added or removed rows show here; a changed value in
        // an existing row does not.
        return rows(QStringLiteral("SELECT (SELECT COUNT(*) FROM TBLOPPORTUNITY), (SELECT COUNT(*) FROM TBLACL), "
                                   "(SELECT COUNT(*) FROM TBLOPPFORECAST)"));
    }
    // A new opportunity named name with a forecast, in scope 1.
    void startNew(const QString& name)
    {
        // A failed ASSERT leaves only this helper, and the calling test runs on. The forecast
        // values set below, 1200.5 and 30, are the ones the save test later expects as
        // "1200.5/30".
        ASSERT_EQ(m_opportunity.MyOpenRecordset(1), 0);
        ASSERT_FALSE(m_opportunity.OpportunityRecordset.NewRecord());
        set("F_OPPNAME", Variant::fromString(name));
        set("FORE_REVENUE", Variant::fromDouble(1200.5));
        set("FORE_PROBABILITY", Variant::fromLong(30));
    }
    Enum_EditRecord save() { return m_opportunity.OpportunityRecordset.UpdateRecord(); }
    // The currency's index is looked up by its code, so no test depends on the number the database
    // gave it.
    QString eur() { return scalar(QStringLiteral("SELECT F_CURRIDX FROM TURCURRENCY WHERE F_CURRCODE = 'EUR'")); }
};

// Scope 0 has two outcomes: from the closed state it opens scope 1, and in query mode it only
// leaves the query and keeps the scope that is open.
TEST_F(ClsOpportunityTest, OpeningWithoutAScopeOpensTheOwnListOrOnlyEndsTheQuery)
{
    // Only this one may be listed: the second belongs to Alice and is not shared with the runner,
    // so it would appear in keys() if scope 0 opened a wider list.
    const QString mine = addOpportunity(QStringLiteral("Mine"), kRunner);
    addOpportunity(QStringLiteral("Alice's"), kAlice);
    EXPECT_EQ(m_opportunity.MyOpenRecordset(0), 0);
    EXPECT_EQ(m_opportunity.State, 1);
    EXPECT_EQ(keys(), QStringList{mine});
    // In query mode the controller has no current key, so GetValue is empty. Getting the key of
    // mine back after the second opening shows that the list is on its row again.
    ASSERT_FALSE(m_opportunity.OpportunityRecordset.NewQuery());
    EXPECT_EQ(m_opportunity.GetValue().displayText(), QString());
    EXPECT_EQ(m_opportunity.MyOpenRecordset(0), 0);
    EXPECT_EQ(m_opportunity.State, 1);
    EXPECT_EQ(m_opportunity.OpportunityRecordset.EditStatus(), Enum_EditStatus::E_Default);
    EXPECT_EQ(m_opportunity.GetValue().displayText(), mine);
    // shown collects the messages the controller gives the user; neither opening may produce one.
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
}

TEST_F(ClsOpportunityTest, TheTeamAllAndAccountListsShowTheForecastReadOnlyAndTheOwnListAsDefined)
{
    accounts::ClsAccount accounts;
    m_opportunity.setAccountHost(&accounts.AccountRecordset);
    // Joins the Edit flag of each forecast field, in the order of forecastFields(), so that one
    // comparison covers the whole group.
    const auto editable = [this] {
        QStringList flags;
        for (const QString& name : ClsOpportunity::forecastFields())
            flags << QString::number(RecordController::fieldOf(m_opportunity.OpportunityRecordset, name)->Edit);
        return flags.join(u',');
    };
    // The flags of scope 1 are taken first as the reference. The third field is 0 even here, so
    // read-only lists cannot be told by that field alone.
    ASSERT_EQ(m_opportunity.MyOpenRecordset(1), 0);
    const QString defined = editable();
    EXPECT_EQ(defined, QStringLiteral("1,1,0,1,1,1,1"));
    // Scope 1 comes again at the end of the round: the flags that the other lists set to 0 must
    // return to their defined values and not stay locked.
    for (qint32 scope : {2, 3, 5, 1}) {
        ASSERT_EQ(m_opportunity.MyOpenRecordset(scope), 0) << scope;
        EXPECT_EQ(editable(), scope == 1 ? defined : QStringLiteral("0,0,0,0,0,0,0")) << scope;
    }
    // accounts ends with this test body while m_opportunity belongs to the fixture and lives on,
    // so the controller must let go of the account recordset first.
    m_opportunity.setAccountHost(nullptr);
}

TEST_F(ClsOpportunityTest, AFailedReadOfTheDefinitionsKeepsTheScopeSoTheNextOpeningReadsThemAgain)
{
    ASSERT_EQ(m_opportunity.MyOpenRecordset(1), 0);
    // A recordset without rows takes the place of the field definitions, which makes the opening
    // of scope 2 fail with -1. It is a local set through a shared setter, so the real definitions
    // have to be put back before anything else opens.
    Recordset none;
    popups::setViewFields(&none);
    EXPECT_EQ(m_opportunity.MyOpenRecordset(2), -1);
    // State must stay at 1 after the failure. If it were already 2, the second try could pass for
    // a reopening of the same scope and keep the editable forecast of scope 1.
    EXPECT_EQ(m_opportunity.State, 1);
    popups::setViewFields(s_fields);
    ASSERT_EQ(m_opportunity.MyOpenRecordset(2), 0);
    EXPECT_EQ(m_opportunity.State, 2);
    // The second try did read the definitions: the revenue, editable in scope 1, is locked in
    // scope 2.
    EXPECT_FALSE(RecordController::fieldOf(m_opportunity.OpportunityRecordset, QStringLiteral("FORE_REVENUE"))->Edit);
}

TEST_F(ClsOpportunityTest, ThePickersConditionWinsOverTheAccountAndBothOneShotValuesAreUsedUp)
{
    const QString a = addAccount(QStringLiteral("Acme"), kRunner);
    const QString b = addAccount(QStringLiteral("Bolt"), kRunner);
    const QString ofA = addOpportunity(QStringLiteral("Of A"), kRunner, a);
    const QString ofB = addOpportunity(QStringLiteral("Of B"), kRunner, b);
    // The conditions are one shared instance, so a value left behind by one picker would reach the
    // next one. That is why each part of this test checks that both values are empty afterwards.
    popups::PickConditions& one = popups::PickConditions::instance();
    ClsOpportunity picker;

    // The account is set before arming and both before the opening, because the first read of the
    // list uses them. Of the two stored opportunities only the one of Acme may come back.
    one.PickOpportunityAccountID = a;
    one.armFirstCondition();
    ASSERT_EQ(picker.MyOpenRecordset(4), 0);
    EXPECT_EQ(picker.OpportunityRecordset.Rows(), 1);
    EXPECT_EQ(RecordController::valueOf(picker.OpportunityRecordset, QStringLiteral("F_OPPID")).displayText(), ofA);
    EXPECT_TRUE(one.PickOpportunityAccountID.isEmpty());
    EXPECT_TRUE(one.PickFirstCondition.isEmpty());

    // A condition of the list's own (a query) wins over the account.
    one.PickOpportunityAccountID = a;
    // Armed for Acme again, but the query below asks for "Of B", which belongs to Bolt. The result
    // tells which condition won, and the losing account must be used up all the same, or it would
    // filter a later list.
    one.armFirstCondition();
    ASSERT_FALSE(picker.OpportunityRecordset.NewQuery());
    ASSERT_FALSE(RecordController::fieldOf(picker.OpportunityRecordset, QStringLiteral("F_OPPNAME"))
                     ->SetValue(Variant::fromString(QStringLiteral("Of B")), 0));
    ASSERT_FALSE(picker.OpportunityRecordset.ExecuteQuery());
    EXPECT_EQ(picker.OpportunityRecordset.Rows(), 1);
    EXPECT_EQ(RecordController::valueOf(picker.OpportunityRecordset, QStringLiteral("F_OPPID")).displayText(), ofB);
    EXPECT_TRUE(one.PickOpportunityAccountID.isEmpty());
    EXPECT_TRUE(one.PickFirstCondition.isEmpty());

    // Neither: the picker's first list is empty until the user finds.
    ASSERT_FALSE(picker.OpportunityRecordset.NewQuery());
    // Running an empty query removes the "Of B" condition from the list before arming, so the
    // refresh below has neither an account nor a condition of its own.
    ASSERT_FALSE(picker.OpportunityRecordset.ExecuteQuery());
    one.armFirstCondition();
    ASSERT_FALSE(picker.OpportunityRecordset.RefreshDataSource());
    // Both opportunities are still stored for the runner, so the empty list comes from the armed
    // first condition and not from a lack of data.
    EXPECT_EQ(picker.OpportunityRecordset.Rows(), 0);
    EXPECT_TRUE(one.PickFirstCondition.isEmpty());
    picker.MyCloseRecordset();
}

// Follows one account list through three states: on an account with an opportunity, on one
// without, and in query mode.
TEST_F(ClsOpportunityTest, TheAccountListsOpportunitiesFollowTheAccountAndNewOnesTakeItsCurrency)
{
    const QString a = addAccount(QStringLiteral("Acme"), kRunner);
    const QString b = addAccount(QStringLiteral("Bolt"), kRunner);
    const QString usd = scalar(QStringLiteral("SELECT F_CURRIDX FROM TURCURRENCY WHERE F_CURRCODE = 'USD'"));
    ASSERT_FALSE(usd.isEmpty());
    // Only Bolt gets the dollar, and it does so before the account list is read. The currency
    // fields checked further down can then be traced to that account.
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLACCOUNT SET F_ACCCURRIDX = %1 WHERE F_ACCID = '%2'").arg(usd, b)));
    const QString ofA = addOpportunity(QStringLiteral("Of A"), kRunner, a);
    accounts::ClsAccount accounts;
    ASSERT_EQ(accounts.MyOpenRecordset(1), 0);
    m_opportunity.setAccountHost(&accounts.AccountRecordset);
    // Finds the row of an account by its key, because the order of the list is not assumed. It
    // gives 0 when the key is not listed; rows begin at 1.
    const auto rowOf = [&](const QString& id) {
        for (qint32 row = 1; row <= accounts.AccountRecordset.Rows(); ++row) {
            if (RecordController::valueOf(accounts.AccountRecordset, QStringLiteral("F_ACCID"), row).displayText() == id)
                return row;
        }
        return 0;
    };
    // The account is chosen before scope 5 opens, so the first read is already limited to Acme.
    accounts.AccountRecordset.setAbsolutePosition(rowOf(a));
    ASSERT_EQ(m_opportunity.MyOpenRecordset(5), 0);
    EXPECT_EQ(m_opportunity.HostKeyField(), QStringLiteral("F_ACCID"));
    EXPECT_EQ(keys(), QStringList{ofA});

    accounts.AccountRecordset.setAbsolutePosition(rowOf(b));
    // Moving the account list is enough: the opportunities are read again without another opening,
    // and Bolt has none.
    EXPECT_EQ(m_opportunity.OpportunityRecordset.Rows(), 0);
    // The new record takes the account, its name and its currency from the current row of the
    // account list, and the forecast starts in that same currency.
    ASSERT_FALSE(m_opportunity.OpportunityRecordset.NewRecord());
    EXPECT_EQ(field("F_ACCID"), b);
    EXPECT_EQ(field("ACC_SNAME"), QStringLiteral("Bolt"));
    EXPECT_EQ(field("F_OPPCURRIDX"), usd);
    EXPECT_EQ(field("CURR_CODE"), QStringLiteral("USD"));
    EXPECT_EQ(field("FORE_CURR_IDX"), usd);
    EXPECT_EQ(field("FORE_CURR_CODE"), QStringLiteral("USD"));
    // The account list holds no currency sign: the forecast's is the account currency's own.
    const QString dollar = scalar(QStringLiteral("SELECT F_CURRSIGN FROM TURCURRENCY WHERE F_CURRCODE = 'USD'"));
    ASSERT_FALSE(dollar.isEmpty());
    // Proves the premise of the next check: the account list has no such field, so the sign cannot
    // have been copied from its row and must come from the currency itself.
    EXPECT_EQ(records::RecordController::fieldOf(accounts.AccountRecordset, QStringLiteral("CURR_SIGN")), nullptr);
    EXPECT_EQ(field("FORE_CURR_SIGN"), dollar);
    // The primary sales method of the company.
    EXPECT_EQ(field("F_SMETHODIDX"), QStringLiteral("1"));
    EXPECT_EQ(field("SMETHOD_NAME"), QStringLiteral("Solution selling"));
    // The unsaved record is dropped before the account list changes its mode, so no pending edit
    // gets in the way of the reopening.
    ASSERT_FALSE(m_opportunity.OpportunityRecordset.UndoRecord());

    // In query mode the account list has no account to follow.
    ASSERT_FALSE(accounts.AccountRecordset.NewQuery());
    ASSERT_EQ(m_opportunity.MyOpenRecordset(5), 0);
    // Having no account to follow is not an error: the opening returns 0 and simply lists nothing.
    EXPECT_EQ(m_opportunity.OpportunityRecordset.Rows(), 0);
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
    m_opportunity.MyCloseRecordset();
    // The host's key field is named only while the scope that follows the account is open; closing
    // takes it back.
    EXPECT_EQ(m_opportunity.HostKeyField(), QString());
}

// The account list is followed for the account's own scope only: while another list is open, or
// none, the account moving reads nothing.
TEST_F(ClsOpportunityTest, OutsideTheAccountsListTheAccountMovingReadsNothing)
{
    const QString a = addAccount(QStringLiteral("Acme"), kRunner);
    const QString b = addAccount(QStringLiteral("Bolt"), kRunner);
    const QString first = addOpportunity(QStringLiteral("First"), kRunner, a);
    accounts::ClsAccount accounts;
    ASSERT_EQ(accounts.MyOpenRecordset(1), 0);
    // Two accounts are needed, so that the positions 2 and 1 used below both exist.
    ASSERT_EQ(accounts.AccountRecordset.Rows(), 2);
    m_opportunity.setAccountHost(&accounts.AccountRecordset);

    // Closed: it stays closed.
    accounts.AccountRecordset.setAbsolutePosition(2);
    // The host is connected but no scope is open, so the move must neither open the list nor read
    // rows.
    EXPECT_EQ(m_opportunity.State, 0);
    EXPECT_EQ(m_opportunity.OpportunityRecordset.Rows(), 0);

    // The own list keeps the rows it read.
    ASSERT_EQ(m_opportunity.MyOpenRecordset(1), 0);
    EXPECT_EQ(keys(), QStringList{first});
    (void)addOpportunity(QStringLiteral("Second"), kRunner, b);
    // "Second" was stored after the list had been read. Had this move caused another read, keys()
    // would hold two keys; a single one shows that nothing was read.
    accounts.AccountRecordset.setAbsolutePosition(1);
    EXPECT_EQ(m_opportunity.State, 1);
    EXPECT_EQ(keys(), QStringList{first});
    m_opportunity.MyCloseRecordset();
    m_opportunity.setAccountHost(nullptr);
}

TEST_F(ClsOpportunityTest, ReopeningLandsOnTheRememberedOpportunityAfterTheListWasReadAgain)
{
    for (const char* name : {"A", "B", "C"})
        addOpportunity(QLatin1String(name), kRunner);
    ASSERT_EQ(m_opportunity.MyOpenRecordset(1), 0);
    // The middle row is chosen, since landing on the first row could also happen without any
    // remembered key.
    m_opportunity.OpportunityRecordset.setAbsolutePosition(2);
    const QString remembered = m_opportunity.GetValue().displayText();
    ASSERT_FALSE(remembered.isEmpty());
    // Leaving with MyExitRecordset keeps the current key in IDValue for the next opening, while
    // MyCloseRecordset further down empties it.
    m_opportunity.MyExitRecordset();
    EXPECT_EQ(m_opportunity.IDValue.displayText(), remembered);
    // The list has four rows at the next opening, so the old row number may point at another
    // opportunity. The landing has to go by key.
    addOpportunity(QStringLiteral("0 first now"), kRunner);
    ASSERT_EQ(m_opportunity.MyOpenRecordset(1), 0);
    EXPECT_EQ(m_opportunity.GetValue().displayText(), remembered);
    m_opportunity.MyCloseRecordset();
    EXPECT_EQ(m_opportunity.IDValue.displayText(), QString());
    EXPECT_EQ(m_opportunity.State, 0);
}

// Each case saves once and then reads three tables, to see that the record, its access rows and
// the creator's forecast all came from that one save.
TEST_F(ClsOpportunityTest, ANewOpportunityIsInsertedWithItsForecastAndHandedToThePrimaryMemberInOneSave)
{
    // In the expected texts a slash parts the columns and a comma the rows; 5 is the runner, 1
    // Alice and 2 Bob. For the second case "1/True,5/False" means that Alice became primary while
    // the creator stayed as an ordinary member and kept the forecast 1200.5/30.
    const struct {
        const char* name;
        QList<std::pair<qint32, bool>> members;
        const char* acl;      // uid/primary of the stored access rows
        const char* forecast; // the creator's forecast row, or none
    } cases[] = {
        {"Alone", {{kRunner, true}}, "5/True", "1200.5/30"},
        {"Creator and Alice primary", {{kRunner, false}, {kAlice, true}}, "1/True,5/False", "1200.5/30"},
        // The creator is no member: he keeps no access, and with it goes his forecast.
        {"Alice and Bob, Alice primary", {{kAlice, true}, {kBob, false}}, "1/True,2/False", ""},
    };
    for (const auto& c : cases) {
        startNew(QLatin1String(c.name));
        team(c.members);
        ASSERT_EQ(save(), Enum_EditRecord::E_Succeed) << c.name << shown.join(u'\n').toStdString();
        // The key is there only after the save; the same field is empty when a save fails.
        const QString key = field("F_OPPID");
        ASSERT_FALSE(key.isEmpty()) << c.name;
        EXPECT_EQ(scalar(QStringLiteral("SELECT F_OPPNAME FROM TBLOPPORTUNITY WHERE F_OPPID = '%1'").arg(key)),
                  QLatin1String(c.name));
        EXPECT_EQ(rows(QStringLiteral("SELECT F_UID, F_ISPRIMARY FROM TBLACL WHERE F_RECID = '%1' ORDER BY F_UID").arg(key)),
                  QLatin1String(c.acl))
            << c.name;
        // The filter on user 5 picks the creator's forecast. In the third case he is not in the
        // team, so no row is found and the expected text is empty.
        EXPECT_EQ(rows(QStringLiteral("SELECT F_OFCREVENUE, F_OFCPRBBLT FROM TBLOPPFORECAST WHERE F_OPPID = '%1' AND "
                                      "F_UID = 5")
                           .arg(key)),
                  QLatin1String(c.forecast))
            << c.name;
    }
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
}

// Refuses one write of the save at a time, from the first insert to the last access change, and
// expects the same clean result each time.
TEST_F(ClsOpportunityTest, AFailureAtAnyStepOfTheSaveLeavesNothingStoredAndTheRecordInEdit)
{
    const QString before = stored();
    // Each entry names the write that a trigger refuses. The share step is limited to user 2, Bob,
    // so the creator's own access row can still be inserted and the save gets as far as adding
    // another member before it fails.
    const struct {
        const char* step;
        const char* table;
        const char* event;
        const char* condition;
    } steps[] = {
        {"insert", "TBLOPPORTUNITY", "INSERT", ""},
        {"forecast", "TBLOPPFORECAST", "UPDATE", ""},
        {"share", "TBLACL", "INSERT", "NEW.F_UID = 2"},
        {"transfer", "TBLACL", "UPDATE", ""},
        {"revoke", "TBLACL", "DELETE", ""},
    };
    for (const auto& s : steps) {
        const QString trigger = QStringLiteral("refuse_") + QLatin1String(s.step);
        ASSERT_TRUE(m_host.fixture()
                        .refuseWrites(trigger, QLatin1String(s.table), QLatin1String(s.event), QStringLiteral("no"),
                                      QLatin1String(s.condition))
                        .ok())
            << s.step;
        startNew(QStringLiteral("Failing"));
        // This team makes the save pass through all five steps: Bob has to be added, the primary
        // role has to move to Alice, and the creator, who is no member, has to lose his access.
        team({{kAlice, true}, {kBob, false}});
        // Cleared right before the save, so the message required below must come from this save
        // and not from an earlier step.
        shown.clear();
        EXPECT_EQ(save(), Enum_EditRecord::E_Defeat) << s.step;
        // The record is still a new one and its key is empty again. A key left over from the
        // rolled-back insert would name an opportunity that does not exist.
        EXPECT_EQ(m_opportunity.OpportunityRecordset.EditStatus(), Enum_EditStatus::E_AddNew) << s.step;
        EXPECT_EQ(field("F_OPPID"), QString()) << s.step;
        EXPECT_FALSE(shown.isEmpty()) << s.step;
        EXPECT_EQ(stored(), before) << s.step;
        // The trigger has to go before the next round, or that round could fail at this step
        // instead of its own. The undo then frees the controller for the next startNew.
        ASSERT_TRUE(m_host.fixture().dropRefusal(trigger, QLatin1String(s.table)).ok());
        ASSERT_FALSE(m_opportunity.OpportunityRecordset.UndoRecord());
    }
}

TEST_F(ClsOpportunityTest, AnEmptySalesTeamIsRefusedBeforeAnythingIsKept)
{
    const QString before = stored();
    startNew(QStringLiteral("Nobody's"));
    // Takes away every member, so that the save meets a table with zero rows.
    team({});
    EXPECT_EQ(save(), Enum_EditRecord::E_Defeat);
    EXPECT_EQ(m_opportunity.OpportunityRecordset.EditStatus(), Enum_EditStatus::E_AddNew);
    EXPECT_EQ(stored(), before);
    ASSERT_EQ(shown.size(), 1) << shown.join(u'\n').toStdString();
    // The text is compared word for word, as kind, title and message parted by bars. Exactly one
    // message may appear.
    EXPECT_EQ(shown.first(), QStringLiteral("info|Error|There are must be one member in salesteam as least."));
}

TEST_F(ClsOpportunityTest, TheForecastRowTakesNullsForWhatIsMissingAndTheFlagAsZeroOrOne)
{
    // The filled case sets no currency and still expects EUR, which is the default of the new
    // record. For the same reason the empty case must set the currency to null itself.
    const struct {
        const char* name;
        bool filled;
        const char* row; // signal, time, currency, revenue, rate, probability
    } cases[] = {
        {"Empty forecast", false, "False/1/1/1/1/1"},
        {"Full forecast", true, "True/03/05/2024 10:20:30/EUR/250/7.5/40"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(m_opportunity.MyOpenRecordset(1), 0);
        ASSERT_FALSE(m_opportunity.OpportunityRecordset.NewRecord());
        set("F_OPPNAME", Variant::fromString(QLatin1String(c.name)));
        if (c.filled) {
            set("FORE_SIGNAL", Variant::fromBoolean(true));
            set("FORE_TIME", Variant::fromDate(dates::fromDateTime(QDate(2024, 3, 5), QTime(10, 20, 30)).value()));
            set("FORE_REVENUE", Variant::fromDouble(250));
            set("FORE_CURR_EXRATE", Variant::fromDouble(7.5));
            set("FORE_PROBABILITY", Variant::fromLong(40));
        } else {
            set("FORE_SIGNAL", Variant::fromLong(0));
            set("FORE_CURR_IDX", Variant::null());
            // Looks at the assignments before they are sent: a missing value must appear as the
            // word Null, while the flag is written as 0. In the filled case the stored row alone
            // is checked.
            EXPECT_EQ(ClsOpportunity::forecastSetList(m_opportunity.OpportunityRecordset),
                      QStringLiteral("F_OFCSIGNAL=0,F_OFCTIME=Null,F_OFCCURRIDX=Null,F_OFCREVENUE=Null,F_OFCEXRATE=Null,"
                                     "F_OFCPRBBLT=Null"));
        }
        ASSERT_EQ(save(), Enum_EditRecord::E_Succeed) << c.name;
        // The filled case reads the values, with the time formatted and the currency turned into
        // its code. The empty case asks IS NULL of the last five columns, so a zero stored in
        // place of a null would fail.
        const QString select = c.filled
            ? QStringLiteral("SELECT F.F_OFCSIGNAL, strftime('%m/%d/%Y %H:%M:%S', F.F_OFCTIME), C.F_CURRCODE, "
                             "F.F_OFCREVENUE, F.F_OFCEXRATE, F.F_OFCPRBBLT FROM TBLOPPFORECAST F LEFT JOIN TURCURRENCY C "
                             "ON C.F_CURRIDX = F.F_OFCCURRIDX WHERE F.F_OPPID = '%1'")
            : QStringLiteral("SELECT F_OFCSIGNAL, F_OFCTIME IS NULL, F_OFCCURRIDX IS NULL, F_OFCREVENUE IS NULL, "
                             "F_OFCEXRATE IS NULL, F_OFCPRBBLT IS NULL FROM TBLOPPFORECAST WHERE F_OPPID = '%1'");
        EXPECT_EQ(rows(select.arg(field("F_OPPID"))), QLatin1String(c.row)) << c.name;
    }
}

TEST_F(ClsOpportunityTest, AChangeInTheTeamAndAllListsLeavesTheStoredForecastAlone)
{
    const QString id = addOpportunity(QStringLiteral("Shown everywhere"), kRunner);
    // Scopes 2 and 3 come first, while the stored revenue is still null, and offer 200 and 300,
    // which must not arrive. Scope 1 then offers 100, and this is stored. The other order would
    // leave 100 in the row and blur the "none" check.
    for (qint32 scope : {2, 3, 1}) {
        ASSERT_EQ(m_opportunity.MyOpenRecordset(scope), 0) << scope;
        ASSERT_EQ(keys(), QStringList{id}) << scope;
        const QString name = QStringLiteral("Changed in %1").arg(scope);
        // The name change gives the save something to store in every scope, so an untouched
        // forecast cannot be explained by a save that did nothing.
        ASSERT_FALSE(m_opportunity.OpportunityRecordset.Modify(QStringLiteral("F_OPPNAME"), Variant::fromString(name), 0));
        (void)RecordController::fieldOf(m_opportunity.OpportunityRecordset, QStringLiteral("FORE_REVENUE"))
            ->SetValue(Variant::fromLong(100 * scope), 0);
        ASSERT_EQ(save(), Enum_EditRecord::E_Succeed) << scope << shown.join(u'\n').toStdString();
        EXPECT_EQ(scalar(QStringLiteral("SELECT F_OPPNAME FROM TBLOPPORTUNITY WHERE F_OPPID = '%1'").arg(id)), name);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COALESCE(F_OFCREVENUE, 'none') FROM TBLOPPFORECAST WHERE F_OPPID = '%1'")
                             .arg(id)),
                  scope == 1 ? QStringLiteral("100") : QStringLiteral("none"))
            << scope;
    }
}

TEST_F(ClsOpportunityTest, OnlyTheOwnerDeletesAndTheDeletionTakesTheProductRows)
{
    // Sharing with the runner puts Alice's opportunity in his own list. He can select it, but he
    // is not its owner.
    const QString alices = addOpportunity(QStringLiteral("Alice's, shared"), kAlice, {}, {kRunner});
    const QString mine = addOpportunity(QStringLiteral("Mine"), kRunner);
    // Two product rows for one opportunity, so the count of 0 at the end shows that the deletion
    // takes all of them and not just the first.
    ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLOPPVSPRD (F_RECID, F_OPPID, F_PRDID) VALUES ('p1', '%1', 'x'), "
                                       "('p2', '%1', 'y')")
                            .arg(mine)));
    ASSERT_EQ(m_opportunity.MyOpenRecordset(1), 0);
    ClsRecordset& ds = m_opportunity.OpportunityRecordset;
    // Moves to the row with the given key and then reads the key of the current row back, so a key
    // that is not listed gives false.
    const auto moveTo = [&](const QString& id) {
        for (qint32 row = 1; row <= ds.Rows(); ++row) {
            if (field("F_OPPID", row) == id)
                ds.setAbsolutePosition(row);
        }
        return field("F_OPPID") == id;
    };
    ASSERT_TRUE(moveTo(alices));
    (void)ds.DeleteRecord();
    // The refusal comes before any question: the message is shown, no box has been recorded and
    // both rows are still listed.
    EXPECT_EQ(shown, QStringList{QStringLiteral("info|Error|You are not allowed to delete the specified record(s).")});
    EXPECT_TRUE(m_boxes->records().isEmpty());
    EXPECT_EQ(ds.Rows(), 2);

    ASSERT_TRUE(moveTo(mine));
    // The answer must be waiting before DeleteRecord is called, because the confirmation is asked
    // during that call.
    m_boxes->enqueueAnswer(ui::MessageAnswer::Yes);
    (void)ds.DeleteRecord();
    EXPECT_EQ(save(), Enum_EditRecord::E_Succeed) << shown.join(u'\n').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLOPPVSPRD")), QStringLiteral("0"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLOPPORTUNITY WHERE F_OPPID = '%1'").arg(mine)), QStringLiteral("0"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBLOPPORTUNITY WHERE F_OPPID = '%1'").arg(alices)),
              QStringLiteral("1"));
}

TEST_F(ClsOpportunityTest, ACopyForecastsInItsOwnCurrencyAndANewMethodOrAStageWithoutOneClearsTheStage)
{
    const QString id = addOpportunity(QStringLiteral("Source"), kRunner);
    const QString usd = scalar(QStringLiteral("SELECT F_CURRIDX FROM TURCURRENCY WHERE F_CURRCODE = 'USD'"));
    // The source has the dollar as its own currency and gets the euro for its forecast. Only with
    // two different currencies can the copy show which of them its forecast takes.
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLOPPORTUNITY SET F_OPPCURRIDX = %1, F_SMETHODIDX = 1, F_SSTAGEIDX = 12 "
                                       "WHERE F_OPPID = '%2'")
                            .arg(usd, id)));
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLOPPFORECAST SET F_OFCCURRIDX = %1 WHERE F_OPPID = '%2'").arg(eur(), id)));
    ASSERT_EQ(m_opportunity.MyOpenRecordset(1), 0);
    ASSERT_EQ(field("FORE_CURR_CODE"), QStringLiteral("EUR"));
    ASSERT_FALSE(m_opportunity.OpportunityRecordset.CopyRecord());
    // The copy's forecast went from EUR to USD, so it follows the opportunity and not the forecast
    // it was copied from.
    EXPECT_EQ(field("FORE_CURR_IDX"), usd);
    EXPECT_EQ(field("FORE_CURR_CODE"), QStringLiteral("USD"));
    // The copy belongs to the current user: he is the primary member, the access row is his, and
    // the sales team consists of him alone.
    EXPECT_EQ(field("PRIM_ID"), QString::number(kRunner));
    EXPECT_EQ(field("ACL_UID"), QString::number(kRunner));
    EXPECT_EQ(m_opportunity.SalesTeamRecordset.Rows(), 1);
    EXPECT_EQ(RecordController::valueOf(m_opportunity.SalesTeamRecordset, QStringLiteral("USER_LOGINNAME"), 1).displayText(),
              m_dc->UserLoginName);

    EXPECT_EQ(field("SSTAGE_NAME"), QStringLiteral("Propose"));
    set("F_SMETHODIDX", Variant::fromLong(2));
    // Stage 12, "Propose", was chosen under method 1. Changing to method 2 must clear the index
    // and the name together, or the record would show a stage of another method.
    EXPECT_TRUE(isNull("F_SSTAGEIDX"));
    EXPECT_TRUE(isNull("SSTAGE_NAME"));
    set("F_SMETHODIDX", Variant::null());
    set("SSTAGE_NAME", Variant::fromString(QStringLiteral("Typed")));
    // Without a method no stage can be held: the typed name is dropped at once and the index stays
    // null.
    EXPECT_TRUE(isNull("SSTAGE_NAME"));
    EXPECT_TRUE(isNull("F_SSTAGEIDX"));
}

TEST(SaveAnswerTest, OnlyTheServersOwnRefusalsUndoTheEdit)
{
    const struct {
        quint32 number;
        // The cases sit on the edges of the range: 0x80040201 and 0x800402FF give 2, while their
        // outer neighbours 0x80040200 and 0x80040300 give 1, as do 0 and 5.
        qint32 answer;
    } cases[] = {{0x80040200u, 1}, {0x80040201u, 2}, {0x800402FFu, 2}, {0x80040300u, 1}, {0u, 1}, {5u, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(RecordController::saveAnswer(c.number), c.answer) << std::hex << c.number;
    }
}

} // namespace
} // namespace qv::opportunities::test
