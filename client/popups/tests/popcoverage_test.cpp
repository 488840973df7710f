// What the other parts of the client rely on of the grid pop-ups, one row each, and what serves
// it here: a registered form, a member of the one-shot conditions, a pick or child-row kind, or a
// test of this program. Where a neighbour's summary and the pop-ups' own rules differ, the rule
// holds (pick pairs go through SetValue; the list ids 551, 651 and 751 take nothing back
// and open an empty list with "Close" only).
#include "gridpopuptestsupport.h"

#include "childrowkinds.h"
#include "pickercontrollers.h"

namespace qv::popups::test {
namespace {

// One row of the table below. The text before the first colon of servedBy picks the check and the
// rest is its argument: "childKind:250" asks that childRowKind(250) finds an entry,
// "form:FrmPopPick" that the form registry knows that name. The other two members go into the
// failure message alone.
struct Need {
    const char* neighbour; // where the need is stated
    const char* what;
    const char* servedBy;  // "form:", "member:", "pickKind:", "childKind:", "noKind:" or "test:"
};

// The same thing may be needed by several neighbours and then stands once for each, so a failure
// names who relies on it. A new row must use one of the six prefixes, since any other text ends in
// the test's last branch and fails. The number after a kind prefix must be plain decimal digits,
// because toInt turns anything else into 0 and the lookup then asks for kind 0.
const Need kNeeds[] = {
    {"accounts", "FrmPopNothing view-only list, statement with WHERE", "test:PickTest.TheViewOnlyListRunsItsStatementOrTableWithTheCondition"},
    {"accounts", "FrmPopNothing", "form:FrmPopNothing"},
    {"screens", "FrmPopPick", "form:FrmPopPick"},
    {"screens", "FrmPopPickNew", "form:FrmPopPickNew"},
    {"screens", "FrmPopAdd", "form:FrmPopAdd"},
    {"screens", "FrmPopAddNew", "form:FrmPopAddNew"},
    {"screens", "FrmPopNewDelete", "form:FrmPopNewDelete"},
    {"screens", "pick, add and new-delete copy the field pairs at activation", "test:PickTest.AnUnrestrictedListOpensWithItsRowsAndAFindFetchesThemAgain"},
    {"accounts", "FrmPopPick writes key and pairs", "test:PickTest.AnUnrestrictedListOpensWithItsRowsAndAFindFetchesThemAgain"},
    {"accounts", "FrmPopPickNew kind 2, IDValue, scope 4", "test:PickNewTest.TheKindChoosesListScopeKeyAndWhetherNewIsOffered"},
    {"accounts", "FrmPopPickNew kind 3 under PickContact", "pickKind:3"},
    {"accounts", "add pickers: tag AddRecord, text 301, saved rows, undone on failure", "test:AddTest.MarkedRowsAreAddedAndSavedUntilOneIsAlreadyThere"},
    {"accounts", "modal add picker with Tag Modal", "test:AddTest.TheModalUserPickerAnswersTheUsersAdded"},
    {"accounts", "FrmPopAddNew New tag NewRecord", "test:AddTest.NewStartsAWholeNewRecordInTheTargetAndCloses"},
    {"accounts", "new-delete 250", "childKind:250"},
    {"accounts", "new-delete 251", "childKind:251"},
    {"accounts", "new-delete 252", "childKind:252"},
    {"accounts", "new-delete 350", "childKind:350"},
    {"accounts", "new-delete 351", "childKind:351"},
    {"accounts", "new-delete 151", "childKind:151"},
    {"accounts", "new-delete 1350", "childKind:1350"},
    {"accounts", "new-delete 1456", "childKind:1456"},
    {"accounts", "new-delete 1457", "childKind:1457"},
    {"accounts", "new-delete 1458", "childKind:1458"},
    {"accounts", "new-delete 1651 with (11, 0, 5)", "childKind:1651"},
    {"accounts", "new-delete 150", "childKind:150"},
    {"accounts", "sales team 551", "noKind:551"},
    {"accounts", "sales team 651", "noKind:651"},
    {"accounts", "sales team 751", "noKind:751"},
    {"accounts", "category sales team 1451", "childKind:1451"},
    {"accounts", "category sales team 1450", "childKind:1450"},
    {"accounts", "category sales team 1452", "childKind:1452"},
    {"accounts", "hand-over unless new or copied, then owner columns", "test:NewDeleteTest.AStoredRecordGoesToItsNewPrimaryMemberOnlyWhenTheServerTakesIt"},
    {"accounts", "primary row written back, empty list Null", "test:NewDeleteTest.ClosingWritesThePrimaryRowBackByKind"},
    {"accounts", "g_PickAccountID", "member:PickContactAccountID"},
    {"accounts", "g_PickOpportunityAccountID", "member:PickOpportunityAccountID"},
    {"accounts", "picker start condition", "member:PickFirstCondition"},
    {"opportunities", "g_ContactPickAccountID", "member:PickContactAccountID"},
    {"opportunities", "g_OpportunityPickAccountID", "member:PickOpportunityAccountID"},
    {"opportunities", "g_PickCondition", "member:PickFirstCondition"},
    {"opportunities", "FrmPopPickNew kind 1 opened and closed with scope 4", "pickKind:1"},
    {"opportunities", "FrmPopPick query mode fills criteria", "test:PickTest.InQueryModeOnlyFieldsThatAreNotKeysReceiveCriteria"},
    {"opportunities", "FrmPopNewDelete 150 and 151", "childKind:151"},
    {"calendar", "FrmPopPickNew typed text found, a new row with it only by New", "test:PickNewTest.ATypedTextIsLookedForAndOnlyNewMakesARecordWithIt"},
    {"calendar", "FrmPopAdd one row per added entry", "test:AddTest.TheCurrentRowStaysPendingUnlessTheLastIsSaved"},
    {"expenses", "FrmPopNewDelete 9", "childKind:9"},
    {"expenses", "FrmPopNewDelete 10", "childKind:10"},
    {"expenses", "query-mode refusal", "test:NewDeleteTest.TheParentsStatusDecidesWhereTheRowsComeFrom"},
    {"expenses", "ContactPickAccountID", "member:PickContactAccountID"},
    {"expenses", "OpportunityPickAccountID", "member:PickOpportunityAccountID"},
    {"expenses", "pick pairs through SetValue (the summary says Modify)", "test:PickNewTest.PickWritesTheKindsKeyColumnAndTheMappedColumns"},
    {"categories", "FrmPopPickNew categories 152", "pickKind:152"},
    {"categories", "FrmPopPickNew categories 256", "pickKind:256"},
    {"categories", "FrmPopPickNew categories 358", "pickKind:358"},
    {"categories", "FrmPopPickNew categories 558", "pickKind:558"},
    {"categories", "FrmPopPickNew categories 658", "pickKind:658"},
    {"categories", "FrmPopPickNew categories 758, list left open", "pickKind:758"},
    {"categories", "FrmPopPickNew product categories 958", "pickKind:958"},
    {"categories", "FrmPopPickNew category values 7", "pickKind:7"},
    {"categories", "FrmPopNewDelete 1459", "childKind:1459"},
    {"categories", "read-only unless the parent's field may change", "test:NewDeleteTest.AParentThatMayNotChangeGivesAReadOnlyGridWithOnlyClose"},
};

// Looks a test up by "Suite.Name" in GoogleTest's own registry, where a TEST_F is filed under its
// fixture class. It proves that the test is built into this program, not that it ran or passed.
// Renaming a fixture or a test therefore means changing the rows in kNeeds that name it.
bool testExists(const QString& fullName)
{
    const testing::UnitTest* unit = testing::UnitTest::GetInstance();
    // The total counts cover all registered tests, also those a command line filter leaves out, so
    // running this test alone with a filter gives the same answer as a full run.
    for (int s = 0; s < unit->total_test_suite_count(); ++s) {
        const testing::TestSuite* suite = unit->GetTestSuite(s);
        for (int t = 0; t < suite->total_test_count(); ++t)
            if (QString::fromLatin1(suite->name()) + QLatin1Char('.') + QString::fromLatin1(suite->GetTestInfo(t)->name())
                == fullName)
                return true;
    }
    return false;
}

// Goes through the table and turns each row into one check. Apart from the null guard on a member,
// the checks are EXPECTs, so one unserved row is reported and the rows after it are still looked
// at.
TEST(PopupCoverageTest, EveryNeedOfTheNeighboursPointsAtWhatServesIt)
{
    // The form rows ask the registry, so it has to be filled before the loop. The clear at the end
    // empties it again, because the registry is shared and a later test should not find these
    // forms in it.
    registerPopupForms();
    PickConditions& conditions = PickConditions::instance();
    // The table maps a name to the address of the member inside the shared PickConditions
    // instance. Writing through the pointer thus sets the very condition that consume reads, and a
    // new member row needs its name added here as well.
    const QHash<QString, QString*> members{
        {QStringLiteral("PickContactAccountID"), &conditions.PickContactAccountID},
        {QStringLiteral("PickOpportunityAccountID"), &conditions.PickOpportunityAccountID},
        {QStringLiteral("PickFirstCondition"), &conditions.PickFirstCondition}};
    for (const Need& need : kNeeds) {
        const QString served = QString::fromLatin1(need.servedBy);
        const QString kind = served.section(QLatin1Char(':'), 0, 0);
        // Takes everything after the first colon, up to the end. "test:PickTest.X" gives the kind
        // "test" and the name "PickTest.X", which is already in the form testExists compares.
        const QString name = served.section(QLatin1Char(':'), 1);
        const std::string where = std::string(need.neighbour) + ": " + need.what;
        // The branches can hold a bare EXPECT without braces, because GoogleTest writes its macros
        // so that a following else still belongs to this chain.
        if (kind == u"form")
            EXPECT_TRUE(screens::PopFormRegistry::hasForm(name)) << where;
        else if (kind == u"member") {
            // A one-shot condition: the next fill uses what the neighbour set, and uses it up.
            QString* member = members.value(name);
            // A name that is not in the hash gives a null pointer, and the lines below write
            // through it, so this has to be an ASSERT and not an EXPECT.
            ASSERT_NE(member, nullptr) << where;
            // Starts from no conditions at all, so the "K-7" found below can come from this member
            // alone and not from an earlier row that used the same one.
            conditions.clear();
            *member = QStringLiteral("K-7");
            // With an empty argument the text returned can hold nothing but the conditions
            // themselves. The order of the two checks matters: consume is what empties the member,
            // so the emptiness can be asked for only after it.
            EXPECT_TRUE(conditions.consume(QString()).contains(QStringLiteral("K-7"))) << where;
            EXPECT_TRUE(member->isEmpty()) << where;
            conditions.clear();
        }
        else if (kind == u"pickKind")
            EXPECT_NE(pickKind(name.toInt()), nullptr) << where;
        else if (kind == u"childKind")
            EXPECT_NE(childRowKind(name.toInt()), nullptr) << where;
        else if (kind == u"noKind")
            EXPECT_EQ(childRowKind(name.toInt()), nullptr) << where;
        else if (kind == u"test")
            EXPECT_TRUE(testExists(name)) << where;
        else
            ADD_FAILURE() << where;
    }
    screens::PopFormRegistry::clear();
}

// Compares fifteen child-row kinds field by field with a copy written out here, then checks rules
// that tie the fields together. A change to the kinds' table that is meant must be made in this
// copy too.
TEST(PopupCoverageTest, TheKindTablesHoldTheirRules)
{
    // The take-back kinds and their groups.
    struct Row {
        qint32 id;
        ChildRowKind::TakeBack takeBack;
        const char* key;
    };
    // Where nothing is taken back the key is empty, as for 1450 and 1456. Kinds 1452, 1457 and
    // 1458 are not in this list; the table of needs above checks that they exist.
    const Row rows[] = {
        {9, ChildRowKind::TakeBack::Value, "F_CNTCTID"},     {10, ChildRowKind::TakeBack::Value, "F_CNTCTID"},
        {150, ChildRowKind::TakeBack::SalesTeam, "F_UID"},   {151, ChildRowKind::TakeBack::Edit, "F_ADDRID"},
        {250, ChildRowKind::TakeBack::SalesTeam, "F_UID"},   {251, ChildRowKind::TakeBack::Value, "F_ADDRID"},
        {252, ChildRowKind::TakeBack::Value, "F_INDIDX"},    {350, ChildRowKind::TakeBack::Edit, "F_ADDRID"},
        {351, ChildRowKind::TakeBack::SalesTeam, "F_UID"},   {1350, ChildRowKind::TakeBack::Edit, "F_ADDRID"},
        {1450, ChildRowKind::TakeBack::None, ""},            {1451, ChildRowKind::TakeBack::None, ""},
        {1456, ChildRowKind::TakeBack::None, ""},
        {1459, ChildRowKind::TakeBack::None, ""},            {1651, ChildRowKind::TakeBack::Value, "F_ADDRID"},
    };
    for (const Row& r : rows) {
        const ChildRowKind* k = childRowKind(r.id);
        // Stops the test on an unknown id, since the lines below read through the pointer.
        ASSERT_NE(k, nullptr) << r.id;
        EXPECT_EQ(k->takeBack, r.takeBack) << r.id;
        EXPECT_EQ(k->keyColumn, QString::fromLatin1(r.key)) << r.id;
        // The sales teams alone keep their last member and never mark a key primary at opening.
        const bool team = k->controller == ChildController::SalesTeam;
        // A kind marks a key as primary at opening exactly when its controller is not the sales
        // team's, so changing a kind's controller means changing this flag with it.
        EXPECT_EQ(k->setsIDVaule, !team) << r.id;
        // The last member stays exactly where the take-back is SalesTeam: true for 150, 250 and
        // 351, false for 251 (Value), 151 (Edit) and 1450 (None).
        EXPECT_EQ(k->lastMemberStays, r.takeBack == ChildRowKind::TakeBack::SalesTeam) << r.id;
        // "New" acts only where it opens a picker or adds a blank row, and a picker has its list.
        if (k->newAction == ChildRowKind::NewAction::AddPicker) {
            // A picker opened by "New" gets its rows from this list, so a kind with AddPicker and
            // no list would have nothing to offer.
            EXPECT_FALSE(k->pickList.isEmpty()) << r.id;
        }
    }
    // Eighteen is the fifteen ids above plus 1452, 1457 and 1458. The totals make a kind added to
    // either table fail here until its expectations have been thought about.
    EXPECT_EQ(childRowKinds().size(), 18);
    EXPECT_EQ(pickKinds().size(), 12);
}

} // namespace
} // namespace qv::popups::test
