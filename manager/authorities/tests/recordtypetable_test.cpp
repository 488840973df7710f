// The record-type table over a dictionary of every category in a private SQLite database, read with
// the build's own four queries: list lengths, positions and names; the splitting and composing of
// words; the cell states as one table of cases, and their agreement with the shared decision
// table; the build read once, and a failed build that leaves nothing behind.
#include "authoritycells.h"
#include "recordtypetable.h"

#include "authority.h"
#include "authorityenums.h"
#include "permissionrules.h"

#include "clsfields.h"
#include "clsrecordset.h"
#include "db/connection.h"
#include "language.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace qv;
using namespace qv::manager::authorities;
using namespace qv::observa;

// Runs the build's SELECTs on a private database; can refuse a chosen read.
class SqliteReader : public RecordTypeReader {
public:
    // The rows argument is spliced as it stands into the VALUES list, so it must be one or more
    // comma-separated tuples of index, name and category mask. SQLite evaluates each 0x01000000 |
    // 0x050507 itself.
    explicit SqliteReader(const QString& rows)
    {
        db::Connection::Options options;
        // An in-memory SQLite database lives and dies with its connection, so each reader starts
        // from an empty schema and no test sees another's rows.
        options.path = QStringLiteral(":memory:");
        options.create = true;
        auto opened = db::Connection::open(options);
        EXPECT_TRUE(opened.ok());
        m_db = std::move(opened).value();
        // The INSERT names three columns, which leaves F_MASTERTABLE to its default. F_RECTYPENAME
        // has no NOT NULL, because a later test inserts a type whose name is NULL.
        EXPECT_TRUE(m_db->executeScript(QStringLiteral(
                                            "CREATE TABLE SYSTBLRECTYPE (F_RECTYPEIDX INT PRIMARY KEY, F_RECTYPENAME "
                                            "VARCHAR(64), F_MASTERTABLE VARCHAR(64) NOT NULL DEFAULT '', "
                                            "F_RECBITSMASK INT NOT NULL DEFAULT 0);"
                                            "INSERT INTO SYSTBLRECTYPE (F_RECTYPEIDX, F_RECTYPENAME, F_RECBITSMASK) VALUES ")
                                        + rows)
                        .ok());
    }
    // Runs the query text unchanged, so the build's own SQL has to parse and answer here. On a
    // refusal or a failed query it fills the error, returns -1 and leaves the recordset as the
    // caller passed it.
    std::int32_t OpenRecordsetByString(Recordset& rs, const QString& text, ErrorInfo& error) override
    {
        ++reads;
        // The counter is raised before this comparison, so refuseRead = 1 refuses the very first
        // read. The default 0 can never match, since reads is at least 1 by now.
        if (refuseRead == reads) {
            error = ErrorInfo{0x80040123u, QStringLiteral("DataCenter"), QStringLiteral("refused")};
            return -1;
        }
        auto answer = m_db->query(text);
        if (!answer.ok()) {
            error = answer.error();
            return -1;
        }
        rs = std::move(answer).value();
        return 0;
    }
    // Counts refused reads as well as answered ones and is never reset, so a test that loads twice
    // through one reader must compare against a count it took earlier.
    int reads = 0;
    int refuseRead = 0; // 1-based read to refuse, 0 none

private:
    std::unique_ptr<db::Connection> m_db;
};

// One type of each category, with the edge cases' cells: the activity's Self row has Delete and
// its AssignedTo row Browse.
const QString kDictionary = QStringLiteral(
    "(1, 'Account', 0x01000000 | 0x050507), (4, 'Activity', 0x02000000 | 0x000018), "
    "(6, 'Calendar', 0x04000000 | 0x001100), (7, 'Product', 0x08000000 | 0x000E0E), "
    "(9, 'Predefined Term', 0x10000000 | 0x000E00), (10, 'Account Brief', 0x08000000 | 0x002E24), "
    "(16, 'Expense', 0x01000000 | 0x111110), (17, 'Own Company', 0x10000000 | 0x000E00)");

// One call of the error reporter, kept with its arguments in their order so that a test can check
// who reported, with which number and which text.
struct Reported {
    QString source;
    std::int32_t number = 0;
    QString description;
};

class RecordTypeTableTest : public ::testing::Test {
protected:
    // Drops the language a test has set, so that the next one does not build its row names in a
    // leftover language.
    void TearDown() override { text::setLanguageOverride(std::nullopt); }
    // The returned callback holds a pointer to the fixture and appends to its reports, so it must
    // not be called after the test has ended. Reports pile up over several loads until a test
    // clears them.
    ErrorReporter reporter()
    {
        return [this](const QString& source, std::int32_t number, const QString& description) {
            reports.push_back({source, number, description});
        };
    }
    std::vector<Reported> reports;
};

// One expected row. The four positions are the 1-based places of the type's rows in All, Team,
// Self and Hidden, in that order, with 0 where the type has no row. Predefined Term's {6, 0, 0, 3}
// is sixth in All and third in Hidden.
struct Expected {
    QString name;
    std::int32_t type;
    std::int32_t range;
    std::array<std::int32_t, 4> positions;
};

// Compares a whole list in order, so a row that is right but in the wrong place fails too. The
// list's name goes into each message, because the same helper serves four lists in two languages.
void expectList(const std::vector<AuthorityRow>& rows, const std::vector<Expected>& expected, const char* list)
{
    // The sizes must match before the loop indexes both vectors with one counter. A fatal failure
    // leaves this helper only; the calling test goes on to its next list.
    ASSERT_EQ(rows.size(), expected.size()) << list;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(std::string(list) + " row " + std::to_string(i + 1));
        EXPECT_EQ(rows[i].name, expected[i].name);
        EXPECT_EQ(rows[i].recordType, expected[i].type);
        EXPECT_EQ(rows[i].accessRange, expected[i].range);
        // The base follows from the access range through the shared kRowBase table, so the
        // expected rows need no column for it.
        EXPECT_EQ(rows[i].base, authority::kRowBase[static_cast<std::size_t>(expected[i].range)]);
        EXPECT_EQ(rows[i].positions, expected[i].positions);
    }
}

TEST_F(RecordTypeTableTest, BuildsFourListsWithPositionsAndNamesInBothLanguages)
{
    // A fresh reader and table are made for each language after the override is set, because the
    // prefixes are put into the row names during the build.
    for (const auto language : {text::Language::English, text::Language::Chinese}) {
        text::setLanguageOverride(language);
        const bool zh = language == text::Language::Chinese;
        const QString competitor = zh ? QStringLiteral("竞争对手的-") : QStringLiteral("Competitor - ");
        const QString own = zh ? QStringLiteral("本公司的-") : QStringLiteral("My Company - ");
        const QString pub = zh ? QStringLiteral("公用的-") : QStringLiteral("Public - ");
        SqliteReader reader(kDictionary);
        RecordTypeTable table;
        ASSERT_TRUE(table.LoadRecordTypes(reader, reporter()));
        EXPECT_TRUE(reports.empty());
        // One read for each of the four build queries; a fifth would mean that the build asks
        // something twice.
        EXPECT_EQ(reader.reads, 4);

        // Product and Account Brief give two rows each here, one for competitors and one for the
        // own company, so eight types make ten rows.
        expectList(table.list(RowList::All),
                   {{QStringLiteral("Account"), 1, arATS_All, {1, 1, 1, 0}},
                    {QStringLiteral("Activity"), 4, arATAS_All, {2, 2, 2, 1}},
                    {QStringLiteral("Calendar"), 6, arATSS_All, {3, 3, 3, 2}},
                    {competitor + QStringLiteral("Product"), 7, arOC_Competitor, {4, 0, 0, 0}},
                    {own + QStringLiteral("Product"), 7, arOC_OurCompany, {5, 0, 0, 0}},
                    {pub + QStringLiteral("Predefined Term"), 9, arPP_Public, {6, 0, 0, 3}},
                    {competitor + QStringLiteral("Account Brief"), 10, arOC_Competitor, {7, 0, 0, 0}},
                    {own + QStringLiteral("Account Brief"), 10, arOC_OurCompany, {8, 0, 0, 0}},
                    {QStringLiteral("Expense"), 16, arATS_All, {9, 4, 4, 0}},
                    {pub + QStringLiteral("Own Company"), 17, arPP_Public, {10, 0, 0, 4}}},
                   "All");
        // Each row of a type carries the same four positions, whichever list it stands in. Expense
        // is ninth in All but fourth here, because the five rows between Calendar and Expense have
        // no counterpart under Team.
        expectList(table.list(RowList::Team),
                   {{QStringLiteral("Account"), 1, arATS_Team, {1, 1, 1, 0}},
                    {QStringLiteral("Activity"), 4, arATAS_Team, {2, 2, 2, 1}},
                    {QStringLiteral("Calendar"), 6, arATSS_Team, {3, 3, 3, 2}},
                    {QStringLiteral("Expense"), 16, arATS_Team, {9, 4, 4, 0}}},
                   "Team");
        expectList(table.list(RowList::Self),
                   {{QStringLiteral("Account"), 1, arATS_Self, {1, 1, 1, 0}},
                    {QStringLiteral("Activity"), 4, arATAS_Self, {2, 2, 2, 1}},
                    {QStringLiteral("Calendar"), 6, arATSS_Self, {3, 3, 3, 2}},
                    {QStringLiteral("Expense"), 16, arATS_Self, {9, 4, 4, 0}}},
                   "Self");
        // Hidden takes the fourth row of the activity and calendar types and the Personal row of
        // the public ones. These names carry no prefix, although the same type's row in All does.
        expectList(table.list(RowList::Hidden),
                   {{QStringLiteral("Activity"), 4, arATAS_AssignedTo, {2, 2, 2, 1}},
                    {QStringLiteral("Calendar"), 6, arATSS_SharedFrom, {3, 3, 3, 2}},
                    {QStringLiteral("Predefined Term"), 9, arPP_Personal, {6, 0, 0, 3}},
                    {QStringLiteral("Own Company"), 17, arPP_Personal, {10, 0, 0, 4}}},
                   "hidden");
        const AuthorityRow& account = table.list(RowList::All)[0];
        // Account has a row in All, Team and Self and none in Hidden, which makes three.
        EXPECT_EQ(account.rowCount, 3);
        EXPECT_EQ(account.mask, 0xFF);
        // Account's cells are 0x050507: the low byte 0x07 belongs to Self and the top byte 0x05 to
        // All. A layout read from the wrong end would swap these two values.
        EXPECT_EQ(account.applicableBits, 0x05);
        EXPECT_EQ(table.list(RowList::Self)[0].applicableBits, 0x07);
        // Activity packs four rows into its word, so each group is 4 bits wide, where Account's
        // groups are 8.
        EXPECT_EQ(table.list(RowList::Self)[1].mask, 0xF);
    }
}

// The edge cases of splitting: which row a bit of the word lands in.
TEST_F(RecordTypeTableTest, SplitsWordsIntoTheRowsOfTheirType)
{
    SqliteReader reader(kDictionary);
    RecordTypeTable table;
    ASSERT_TRUE(table.LoadRecordTypes(reader, reporter()));
    // These are references into the table's own rows. The splits below write to those rows, so the
    // new bits are read here without fetching the lists again.
    AuthorityRow& activitySelf = table.list(RowList::Self)[1];
    AuthorityRow& activityAssigned = table.list(RowList::Hidden)[0];
    AuthorityRow& activityTeam = table.list(RowList::Team)[1];
    AuthorityRow& activityAll = table.list(RowList::All)[1];
    // Activity's cells are 0x000018: the lowest group, 8, is the Self row's, the next, 1, is the
    // AssignedTo row's, and the Team and All groups are 0.
    EXPECT_EQ(activitySelf.applicableBits, 8);
    EXPECT_EQ(activityAssigned.applicableBits, 1);
    EXPECT_EQ(activityTeam.applicableBits, 0);

    struct Case {
        std::int32_t word;
        std::array<std::int32_t, 4> selfAssignedTeamAll;
    };
    // In 0x4321 the groups from the low end go to Self, AssignedTo, Team and All as 1, 2, 3 and 4.
    // In 0x1F the fifth bit leaves Self and becomes AssignedTo's 1, and 0x1000000 lies above the
    // last group and lands nowhere.
    for (const Case& c : {Case{0xF, {0xF, 0, 0, 0}}, Case{0x1F, {0xF, 1, 0, 0}}, Case{0x1000000, {0, 0, 0, 0}},
                          Case{0x4321, {1, 2, 3, 4}}}) {
        SCOPED_TRACE(c.word);
        // Passing the Team row still fills all four rows, since a split works on the whole type.
        // It also keeps bits that do not apply: Self receives 0xF although only 8 applies to it.
        table.splitWord(activityTeam, c.word, Half::Additional);
        EXPECT_EQ(activitySelf.additionalBits, c.selfAssignedTeamAll[0]);
        EXPECT_EQ(activityAssigned.additionalBits, c.selfAssignedTeamAll[1]);
        EXPECT_EQ(activityTeam.additionalBits, c.selfAssignedTeamAll[2]);
        EXPECT_EQ(activityAll.additionalBits, c.selfAssignedTeamAll[3]);
        EXPECT_EQ(activitySelf.inheritedBits, 0) << "the other half is left alone";
    }
    // Bits 24 to 31 are no row's in any category.
    for (RowList list : {RowList::All, RowList::Team, RowList::Self, RowList::Hidden})
        for (const AuthorityRow& row : table.list(list)) {
            // 0x7F000000 sets bits 24 to 30 and leaves out bit 31, which keeps the constant within
            // a positive 32-bit integer.
            table.splitWord(row, 0x7F000000, Half::Inherited);
            for (const AuthorityRow* r : table.rowsOfType(row))
                EXPECT_EQ(r->inheritedBits, 0) << r->name.toStdString();
        }
}

// Exhaustive over the applicable cells of every type: composing what was split gives the word back,
// the rows below a row never change its bits, and no composed word reaches bit 24.
TEST_F(RecordTypeTableTest, SplitThenComposeGivesBackTheApplicableBits)
{
    SqliteReader reader(kDictionary);
    RecordTypeTable table;
    ASSERT_TRUE(table.LoadRecordTypes(reader, reporter()));
    // Product and Account Brief stand twice in All, and both rows lead to the same set of rows, so
    // a type is worked through only at its first row.
    std::set<std::int32_t> seen;
    for (const AuthorityRow& first : table.list(RowList::All)) {
        if (!seen.insert(first.recordType).second)
            continue;
        // The pointers refer to the table's rows themselves. The loop below splits again and again
        // and reads the result through them.
        const auto rows = table.rowsOfType(first);
        ASSERT_EQ(static_cast<std::int32_t>(rows.size()), first.rowCount) << first.name.toStdString();
        // Gathers the type's applicable bits at their places in the word. For Account this gives
        // back 0x050507.
        std::int32_t cells = 0;
        for (const AuthorityRow* row : rows)
            cells |= authority::rowWord(row->applicableBits, row->base, row->mask);
        // Every subset of the cells (at most 16 of them here).
        std::vector<std::int32_t> bits;
        for (int b = 0; b < 24; ++b)
            if (cells & (1 << b))
                bits.push_back(1 << b);
        // Bounds the work to 65536 words a type and keeps the shift in the loop below in range.
        // Account's seven cells give 128 words.
        ASSERT_LE(bits.size(), 16u);
        for (std::uint32_t subset = 0; subset < (1u << bits.size()); ++subset) {
            std::int32_t word = 0;
            for (std::size_t i = 0; i < bits.size(); ++i)
                if (subset & (1u << i))
                    word |= bits[i];
            // Bits 24 to 30 are added to every word as noise. The composed word must equal the one
            // without them, so they have to be lost on the way.
            table.splitWord(first, word | 0x7F000000, Half::Inherited);
            const std::int32_t composed = table.composeWord(first, Half::Inherited);
            ASSERT_EQ(composed, word) << first.name.toStdString() << " word " << word;
            ASSERT_EQ(composed & ~0xFFFFFF, 0);
            // Clearing everything under the row's base must not change what the row got. With a
            // base of 0x100 the mask drops the low byte, and the row's bits are still the same.
            for (const AuthorityRow* row : rows)
                ASSERT_EQ(row->inheritedBits, authority::rowBits(word & ~(row->base - 1), row->base, row->mask));
        }
    }
}

TEST(AuthorityCellStates, TheCasesOfTheRule)
{
    // One input line serves both functions: the inherited bits are the half a user gets through
    // roles in the first call and the role's own bits in the second.
    struct Case {
        const char* what;
        std::int32_t type, scope, operation, applicable, inherited, additional;
        const char* user;
        const char* role; // inherited as the role's bits
    };
    // Fixed states win over stored bits. An account's create under Team stays psNoOperation with
    // both halves at 0xFF, and the audit column ignores even an applicable mask of 0xFF. Only an
    // operation inside the applicable bits is read from the halves: update, 4, lies in 0x5, so
    // inherited 4 with additional 4 shows both checked.
    const Case cases[] = {
        {"audit of an expense", ertExpense, kScopeAll, kAuditColumn, 0xFF, 0xFF, 0xFF, "psUnknown", "psUnknown"},
        {"audit of a price list", ertPriceList, kScopeMyself, kAuditColumn, 0, 0, 0, "psUnknown", "psUnknown"},
        {"audit of an account", ertAccount, kScopeTeam, kAuditColumn, 0xFF, 0xFF, 0xFF, "psNoOperation", "psNoOperation"},
        {"expense abandon not applying, myself", ertExpense, kScopeMyself, opAbandon, 0x2, 0, 0, "psDisable", "psDisable"},
        {"activity browse not applying, myself", ertActivity, kScopeMyself, opSelect, 0x8, 0, 0, "psEnable", "psEnable"},
        {"inherited without additional", ertAccount, kScopeAll, opSelect, 0x5, 0x1, 0, "RoleCheckedUserUnChecked", "RoleChecked"},
        {"both halves", ertAccount, kScopeAll, opUpdate, 0x5, 0x4, 0x4, "RoleCheckedUserChecked", "RoleChecked"},
        {"additional only", ertContact, kScopeTeam, opSelect, 0x5, 0, 0x1, "RoleUnCheckedUserChecked", "RoleUnChecked"},
        {"neither", ertOpportunity, kScopeMyself, opLock, 0x27, 0, 0, "RoleUnCheckedUserUnChecked", "RoleUnChecked"},
        {"account create under team", ertAccount, kScopeTeam, opNew, 0x5, 0xFF, 0xFF, "psNoOperation", "psNoOperation"},
        {"account delete", ertAccount, kScopeMyself, opDelete, 0x7, 0xFF, 0xFF, "psUnknown", "psUnknown"},
        {"account update under myself has no fixed state", ertAccount, kScopeMyself, opUpdate, 0, 0, 0, "", ""},
        {"calendar team update", ertCalendar, kScopeTeam, opUpdate, 0x1, 0, 0, "psNoOperation", "psNoOperation"},
        {"brief under team", ertAccountBrief, kScopeTeam, opSelect, 0, 0, 0, "", ""},
        {"brief under all", ertAccountBrief, kScopeAll, opSelect, 0, 0, 0, "psEnable", "psEnable"},
        {"sales method browse", ertSalesMethod, kScopeAll, opSelect, 0xE, 0, 0, "psEnable", "psEnable"},
        {"expense team abandon not applying", ertExpense, kScopeTeam, opAbandon, 0x1, 0, 0, "", ""},
        {"an unlisted type", ertProduct, kScopeAll, opAbandon, 0, 0, 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(GetUserAAuthCellState(c.type, c.scope, c.operation, c.applicable, c.inherited, c.additional),
                  QString::fromLatin1(c.user));
        // The role's function takes no additional bits, so the lines that differ from the user's
        // state by that half alone must give the role the same answer.
        EXPECT_EQ(GetRoleAAuthCellState(c.type, c.scope, c.operation, c.applicable, c.inherited),
                  QString::fromLatin1(c.role));
    }
    // Abandon and Lock never apply in a 4-bit row: a 4-bit group holds no such bit.
    for (const std::int32_t type : {ertActivity, ertCalendar})
        for (const std::int32_t op : {opAbandon, opLock})
            EXPECT_EQ(GetUserAAuthCellState(type, kScopeMyself, op, 0xF, 0xF, 0xF), QStringLiteral("psNoOperation"));
}

// Over every row of the system's dictionary: where an operation applies to a row, the cell shows
// it granted exactly when the shared decision table enables it for that word.
TEST_F(RecordTypeTableTest, GrantedCellsAgreeWithTheDecisionTable)
{
    // The indexes have gaps, so a type's number must not be taken for its place in a list.
    // Activity's cells also differ from those of the small dictionary above: here its Team and All
    // groups hold Browse, and its Self group is empty.
    SqliteReader reader(QStringLiteral(
        "(1, 'Account', 0x01050507), (2, 'Contact', 0x01050507), (3, 'Opportunity', 0x01252527), "
        "(4, 'Activity', 0x02001100), (6, 'Calendar', 0x04001100), (7, 'Product', 0x08000E0E), "
        "(8, 'Price List', 0x08001F00), (9, 'Predefined Term', 0x10000E00), (10, 'Account Brief', 0x08002E24), "
        "(12, 'Quotation', 0x01151517), (13, 'Contract', 0x01151517), (14, 'Proposal', 0x01151517), "
        "(15, 'Correspondence Template', 0x10000E00), (16, 'Expense', 0x01111110), (17, 'Own Company', 0x10000E00), "
        "(18, 'Sales Method', 0x10000E00), (19, 'Category', 0x10000E00), (21, 'Product Cost', 0x08000500), "
        "(23, 'Quotation Template', 0x10000E00), (24, 'Contract Template', 0x10000E00), (25, 'Proposal Template', 0x10000E00)"));
    RecordTypeTable table;
    ASSERT_TRUE(table.LoadRecordTypes(reader, reporter()));
    // Counts the comparisons made. Were no operation found applicable, the loops would pass
    // without testing anything.
    int checked = 0;
    // Only the three lists that match a scope of the cell state are walked; the Hidden rows have
    // no scope constant to ask with.
    for (RowList list : {RowList::All, RowList::Team, RowList::Self}) {
        const std::int32_t scope = list == RowList::All ? kScopeAll : list == RowList::Team ? kScopeTeam : kScopeMyself;
        for (const AuthorityRow& row : table.list(list))
            for (const std::int32_t op : {opSelect, opNew, opUpdate, opDelete, opAbandon, opLock}) {
                // An operation that does not apply shows a fixed state instead of a grant, so
                // there is nothing to hold against the decision.
                if (!(row.applicableBits & op))
                    continue;
                // The operation is a single bit and the base a power of two, so the product moves
                // the bit into the row's group: base 0x100 with update, 4, gives 0x400.
                const std::int32_t bit = row.base * op;
                // The refused round is the stricter one. For bit 0x400 the word is 0xFFFBFF, so a
                // decision that looked at a neighbouring cell would show up as granted.
                for (const bool granted : {true, false}) {
                    // The word holds the cell alone, or every cell of the type but this one.
                    const std::int32_t word = granted ? bit : (0xFFFFFF & ~bit);
                    table.splitWord(row, word, Half::Additional);
                    // Empties the other half, so the cell's grant can come from the additional
                    // bits alone.
                    table.splitWord(row, 0, Half::Inherited);
                    // The pointer difference is the row's index in its list. This works because
                    // row refers into that same list and a split does not move the rows.
                    const AuthorityRow& now = table.list(list)[static_cast<std::size_t>(&row - table.list(list).data())];
                    const QString state = GetUserAAuthCellState(row.recordType, scope, op, row.applicableBits,
                                                                now.inheritedBits, now.additionalBits);
                    // The decision gets the whole word and the access range, while the cell state
                    // got the bits already split out. A wrong base or mask on either side breaks
                    // the agreement.
                    const auto decision = permissionrules::decide(row.recordType, row.accessRange, op, word);
                    EXPECT_EQ(isGrantedState(state), decision.status == psEnabled)
                        << row.name.toStdString() << " op " << op << " word " << word << " " << state.toStdString();
                    ++checked;
                }
            }
    }
    EXPECT_GT(checked, 100);
}

TEST_F(RecordTypeTableTest, ReadsOnceAndAFailedBuildLeavesNothingBehind)
{
    // A refusal at each of the four reads, then a row of no category, then one without a name.
    for (int refused = 1; refused <= 4; ++refused) {
        SCOPED_TRACE(refused);
        // The fixture's reports outlive a round, so they are emptied for the count of one below to
        // speak of this round only.
        reports.clear();
        SqliteReader reader(kDictionary);
        reader.refuseRead = refused;
        RecordTypeTable table;
        EXPECT_FALSE(table.LoadRecordTypes(reader, reporter()));
        // Failing at a late read must look the same as failing at the first: not loaded, and no
        // list holding the rows gathered until then.
        EXPECT_FALSE(table.isLoaded());
        for (RowList list : {RowList::All, RowList::Team, RowList::Self, RowList::Hidden})
            EXPECT_TRUE(table.list(list).empty());
        ASSERT_EQ(reports.size(), 1u);
        // The number is reported as a signed 32-bit value, so 0x80040123 has to be cast before the
        // two can be equal.
        EXPECT_EQ(reports[0].number, static_cast<std::int32_t>(0x80040123u));
        EXPECT_EQ(reports[0].description, QStringLiteral("refused"));
        // The next opening builds the whole table.
        reader.refuseRead = 0;
        // The retry uses the same table object, so leftovers of the failed build would show as
        // more than ten rows.
        EXPECT_TRUE(table.LoadRecordTypes(reader, reporter()));
        EXPECT_EQ(table.list(RowList::All).size(), 10u);
    }
    // Both dictionaries answer every query and fail only when the build looks at the rows. That is
    // why the report names LoadRecordTypes with -1 and not the data source.
    for (const QString& bad : {kDictionary + QStringLiteral(", (20, 'Odd', 0x20000000)"),
                               kDictionary + QStringLiteral(", (20, NULL, 0x01000000)")}) {
        reports.clear();
        SqliteReader reader(bad);
        RecordTypeTable table;
        EXPECT_FALSE(table.LoadRecordTypes(reader, reporter()));
        EXPECT_FALSE(table.isLoaded());
        EXPECT_TRUE(table.list(RowList::All).empty());
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].source, QStringLiteral("LoadRecordTypes"));
        EXPECT_EQ(reports[0].number, -1);
    }

    // The process table: built at the first opening only, after a failed first opening too.
    SqliteReader reader(kDictionary);
    reader.refuseRead = 2;
    // This needs a process in which nothing has loaded the shared table yet. From the next success
    // on it stays loaded for every later test of the process.
    EXPECT_FALSE(ensureRecordTypesLoaded(reader, reporter()));
    EXPECT_FALSE(g_RecordTypesLoaded());
    EXPECT_TRUE(ensureRecordTypesLoaded(reader, reporter()));
    // Taken after the successful build, so it covers the refused reads too. The next call must
    // leave the number exactly here.
    const int reads = reader.reads;
    EXPECT_TRUE(ensureRecordTypesLoaded(reader, reporter()));
    EXPECT_EQ(reader.reads, reads) << "a built table is not read again";
    EXPECT_TRUE(g_RecordTypesLoaded());
    EXPECT_EQ(recordTypeTable().list(RowList::Hidden).size(), 4u);
}

TEST(AuthorityColumns, FourteenFieldsInOrder)
{
    // The columns are defined on a bare recordset with no rows and no database behind it.
    datasource::ClsRecordset rs;
    DefineRecordAuthorityColumns(rs);
    const char* names[] = {"F_RecordType", "F_Lock",       "F_Audit",         "F_Abandon",       "F_Delete",
                           "F_Update",     "F_AddNew",     "F_Browse",        "F_RECTYPEIDX",    "F_RECTYPEROWS",
                           "RecAuthArrayID1", "RecAuthArrayID2", "RecAuthArrayID3", "RecAuthArrayID4"};
    // Fatal, because the loop asks for fields up to number 14.
    ASSERT_EQ(rs.Count(), 14);
    for (int i = 0; i < 14; ++i) {
        // Fields are numbered from 1 and the names array from 0.
        datasource::ClsFields* field = rs.Item(i + 1);
        ASSERT_TRUE(field);
        EXPECT_EQ(field->Name, QString::fromLatin1(names[i]));
        // Index 0 is the row's name as text, 1 to 7 are the cells from F_Lock to F_Browse, and 8
        // to 13 are the numbers that lead back to the type and its rows.
        const auto expected = i == 0 ? datasource::Enum_FieldType::F_Text
            : i < 8                  ? datasource::Enum_FieldType::F_MultiMode
                                     : datasource::Enum_FieldType::F_Numeral;
        EXPECT_EQ(field->FieldType, expected) << names[i];
    }
    EXPECT_FALSE(rs.Item(1)->Edit) << "the row's name is not editable";
}

} // namespace
