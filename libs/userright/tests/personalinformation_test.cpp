// PersonalInformation: loading the user and his record authorities from the session's rows, and the
// rights decisions as tables of cases over authority words.
#include "userright/personalinformation.h"

#include "fakerightsource.h"

#include <gtest/gtest.h>

namespace qv::userright {
namespace {

using namespace observa;
using testing::FakeRightSource;
using testing::makeRows;

// The order fixes the positions in userRow. Tests change columns by index, for example 2 for
// F_NTDOMAIN, 6 and 7 for the module words and 15 for F_TEAMID, so a column moved here must move
// there as well.
const QStringList kUserColumns = {"F_UID", "F_ISACTIVE", "F_NTDOMAIN", "F_ULOGINNAME", "F_UNAME", "F_UROLES",
                                  "F_RMODULEAUTH", "F_AMODULEAUTH", "F_UCODE", "F_UPREFIX", "F_USURNAME",
                                  "F_UGIVENNAME", "F_ISDBO", "F_ISNTLOGIN", "F_ISSQLLOGIN", "F_TEAMID"};
const QStringList kAuthColumns = {"F_RECTYPEIDX", "F_RRECAUTH", "F_ARECAUTH", "F_AUDITRULEID"};

Variant L(qint32 v) { return Variant::fromLong(v); }
Variant S(const QString& v) { return Variant::fromString(v); }
Variant B(bool v) { return Variant::fromBoolean(v); }

// A complete row that loads without error. Some texts are padded with spaces on purpose, so that
// the load has something to trim, and the two module words, 0x10 and 0x2000000, share no bits, so
// that losing either one shows in the combined value.
QList<Variant> userRow()
{
    return {L(7),     B(true),  S("SALES"), S("  jwu  "), S(" Wu Jing "), L(0x5), L(0x10), L(0x2000000),
            S(" C7 "), S("Ms"), S("Wu"),    S("Jing"),    B(false),       B(true), B(false), L(3)};
}

// The session's rows for one user; the tests change them before loading.
struct Session {
    // Starts with a session that loads: accounts get a bit in each of the two authority columns
    // and no audit rule, opportunities one bit and the rule R1.
    Session()
    {
        setUser(userRow());
        setAuth({{L(ertAccount), L(0x1), L(0x100), Variant::null()}, {L(ertOpportunity), L(0x2000), L(0), S("R1")}});
    }
    // Replaces the whole table, so a test that changes one column starts from userRow and passes
    // the full row back.
    void setUser(const QList<Variant>& row) { source.tables["TBLUSER "] = makeRows(kUserColumns, {row}); }
    void setAuth(const QList<QList<Variant>>& rows) { source.tables["TBLRECAUTH_U"] = makeRows(kAuthColumns, rows); }

    FakeRightSource source;
    PersonalInformation info;
};

// Deriving from Session lets a test use source and info directly, while tests that loop over cases
// can still create a fresh Session for each one.
class PersonalInformationTest : public ::testing::Test, public Session {};

// Before any load a question is still answered, not failed: with an authority word of 0 the select
// bit is missing, which gives psDisabled.
TEST_F(PersonalInformationTest, StartsEmptyAndDeniesEveryBit)
{
    EXPECT_EQ(info.UID(), 0);
    EXPECT_EQ(info.LoginName(), QString());
    EXPECT_EQ(info.ModuleAuthorities(), 0);
    EXPECT_EQ(info.PermissionOn(ertAccount, arATS_Self, opSelect).value(), psDisabled);
}

TEST_F(PersonalInformationTest, LoadsTheSignedInUserWithTheQueriesOfTheSession)
{
    ASSERT_TRUE(info.LoadFromDB(source).ok());
    // One read for the user row, then one for the authorities, both with the number myUid
    // answered. The texts are compared whole, including the CR LF between the lines of the second
    // query.
    ASSERT_EQ(source.queries.size(), 2);
    EXPECT_EQ(source.queries[0], "SELECT * FROM TBLUSER WHERE F_UID = 7");
    EXPECT_EQ(source.queries[1], "SELECT F_RECTYPEIDX, F_RRECAUTH, F_ARECAUTH, F_AUDITRULEID\r\nFROM TBLRECAUTH_U\r\nWHERE F_UID = 7");
    EXPECT_EQ(info.UID(), 7);
    EXPECT_EQ(info.LoginName(), "jwu");
    EXPECT_EQ(info.user().UNAME(), "Wu Jing");
    EXPECT_EQ(info.user().UCODE(), "C7");
    EXPECT_EQ(info.TEAMID(), 3);
    EXPECT_EQ(info.RolesMask(), 5);
    // 0x10 from F_RMODULEAUTH and 0x2000000 from F_AMODULEAUTH combine to 0x2000010.
    EXPECT_EQ(info.ModuleAuthorities(), 0x2000010);
    EXPECT_TRUE(info.user().MemberOfAdmins());
    EXPECT_FALSE(info.user().IsOnline());
    const auto account = info.user().RECAUTH(ertAccount).value();
    // 0x1 and 0x100 from the two authority columns combine to 0x101. The Null audit rule of the
    // same row is accepted and reads as an empty text.
    EXPECT_EQ(account.SumAuth, 0x101);
    EXPECT_EQ(account.AuditRuleID, QString());
    EXPECT_EQ(info.user().RECAUTH(ertOpportunity).value().AuditRuleID, "R1");
}

TEST_F(PersonalInformationTest, ModuleWordWithoutAdminBitsIsNoAdministrator)
{
    auto row = userRow();
    // Columns 6 and 7 are the two module words. Both are replaced, because the values of the
    // default row make the user an administrator.
    row[6] = L(0x100);
    row[7] = L(0);
    setUser(row);
    ASSERT_TRUE(info.LoadFromDB(source).ok());
    EXPECT_FALSE(info.user().MemberOfAdmins());
}

TEST_F(PersonalInformationTest, NullInOptionalColumnsKeepsTheFormerValues)
{
    // The first load supplies the values that the second must keep; on a new object the same Nulls
    // would leave empty texts and team 0.
    ASSERT_TRUE(info.LoadFromDB(source).ok());
    auto row = userRow();
    // Code, prefix, surname, given name and team. A Null in these is skipped, whereas a Null in
    // F_NTDOMAIN or F_ISACTIVE fails the load.
    for (int column : {8, 9, 10, 11, 15})
        row[column] = Variant::null();
    setUser(row);
    ASSERT_TRUE(info.LoadFromDB(source).ok());
    EXPECT_EQ(info.user().UCODE(), "C7");
    EXPECT_EQ(info.user().UPREFIX(), "Ms");
    EXPECT_EQ(info.user().USURNAME(), "Wu");
    EXPECT_EQ(info.TEAMID(), 3);
}

TEST_F(PersonalInformationTest, LoadFailuresAnswerTheirErrors)
{
    // arrange gets the whole Session because a case may change the uid, the rows or the list of
    // failing tables. An empty description means that only the number is compared.
    struct Case {
        const char* name;
        std::function<void(Session&)> arrange;
        quint32 number;
        QString description;
    };
    // Errors before any row is read pass through unchanged: 0x80040001 from myUid and 0x80040E14
    // from the first read. The same read error on the second query comes out as 0x80040219, as do
    // Nulls, missing columns and bad record types. Types 0 and 26 are the nearest numbers on
    // either side of the accepted 1 to 25.
    const std::vector<Case> cases = {
        {"no signed-in user", [](Session& t) { t.source.uid.reset(); }, 0x80040001u, "not logged in"},
        {"first read fails", [](Session& t) { t.source.failing << "TBLUSER "; }, 0x80040E14u, "read failed"},
        {"no user row", [](Session& t) { t.source.tables["TBLUSER "] = makeRows(kUserColumns, {}); }, 0x80040273u,
         "The specified record does not exist."},
        {"second read fails", [](Session& t) { t.source.failing << "TBLRECAUTH_U"; }, 0x80040219u,
         "Error occured while loading user information from database."},
        {"Null domain", [](Session& t) { auto r = userRow(); r[2] = Variant::null(); t.setUser(r); }, 0x80040219u, {}},
        {"Null active flag", [](Session& t) { auto r = userRow(); r[1] = Variant::null(); t.setUser(r); }, 0x80040219u, {}},
        {"missing column", [](Session& t) { t.source.tables["TBLUSER "] = makeRows({"F_UID"}, {{L(7)}}); }, 0x80040219u, {}},
        {"record type 26", [](Session& t) { t.setAuth({{L(26), L(1), L(0), Variant::null()}}); }, 0x80040219u, {}},
        {"record type 0", [](Session& t) { t.setAuth({{L(0), L(1), L(0), Variant::null()}}); }, 0x80040219u, {}},
        {"Null role word", [](Session& t) { t.setAuth({{L(1), Variant::null(), L(0), Variant::null()}}); }, 0x80040219u, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new Session for each case, since a changed row or an entry in failing would otherwise
        // carry over to the next one.
        Session t;
        c.arrange(t);
        const Status status = t.info.LoadFromDB(t.source);
        ASSERT_FALSE(status.ok());
        EXPECT_EQ(status.error().number, c.number);
        if (!c.description.isEmpty()) {
            EXPECT_EQ(status.error().description, c.description);
        }
        // These two numbers are raised by the load itself and must name it as their source. The
        // other two belong to the session, so their source is not compared.
        if (c.number == 0x80040219u || c.number == 0x80040273u) {
            EXPECT_EQ(status.error().source, "QUORVEL Sales System - Client User Authority");
        }
    }
}

TEST_F(PersonalInformationTest, ReloadDropsRightsWhoseRowWasDeleted)
{
    ASSERT_TRUE(info.LoadFromDB(source).ok());
    // Confirms that the right was there before the reload; without this the psDisabled below would
    // prove nothing.
    ASSERT_EQ(info.PermissionOn(ertOpportunity, arATS_Team, opLock).value(), psEnabled);
    setAuth({{L(ertAccount), L(0x1), L(0), Variant::null()}});
    ASSERT_TRUE(info.LoadFromDB(source).ok());
    EXPECT_EQ(info.PermissionOn(ertOpportunity, arATS_Team, opLock).value(), psDisabled);
    // The account word shrinks from 0x101 to 0x1. Were new rows combined with the old word, the
    // withdrawn 0x100 would survive.
    EXPECT_EQ(info.user().RECAUTH(ertAccount).value().SumAuth, 0x1);
}

TEST_F(PersonalInformationTest, FailedReloadKeepsNoFormerRights)
{
    // Either read may fail. With "TBLUSER " the load stops before it sees an authority row, so the
    // rights can only be gone if they were emptied before the first read.
    for (const char* failing : {"TBLRECAUTH_U", "TBLUSER "}) {
        SCOPED_TRACE(failing);
        Session s;
        ASSERT_TRUE(s.info.LoadFromDB(s.source).ok());
        ASSERT_EQ(s.info.PermissionOn(ertAccount, arATS_Self, opSelect).value(), psEnabled);
        // Added after the successful load, so that the second one fails on an object that already
        // holds rights.
        s.source.failing << failing;
        ASSERT_FALSE(s.info.LoadFromDB(s.source).ok());
        EXPECT_EQ(s.info.PermissionOn(ertAccount, arATS_Self, opSelect).value(), psDisabled);
        // Only the record authorities are emptied; the user's number remains after a failed load.
        // A valid UID is therefore no sign that the last load succeeded.
        EXPECT_EQ(s.info.UID(), 7);
    }
}

// --- decisions -----------------------------------------------------------------------------

struct DecisionCase {
    // Also becomes the name of the generated test, and GoogleTest takes only letters, digits and
    // underscores there, so it has no spaces.
    const char* name;
    qint32 type;
    qint32 range;
    qint32 operation;
    // Loaded through F_RRECAUTH with 0 in the other column, so the decision sees exactly this
    // value.
    qint32 word;
    TPermissionStatus expected;
};

class PermissionDecisionTest : public ::testing::TestWithParam<DecisionCase> {};

// Each case loads a user whose only authority row is for the type under test, so a right can come
// from no other type's word.
TEST_P(PermissionDecisionTest, AnswersFromTheWordOfTheType)
{
    const DecisionCase& c = GetParam();
    FakeRightSource source;
    source.tables["TBLUSER "] = makeRows(kUserColumns, {userRow()});
    source.tables["TBLRECAUTH_U"] = makeRows(kAuthColumns, {{L(c.type), L(c.word), L(0), Variant::null()}});
    PersonalInformation info;
    // Types outside the authority slots have no row to load.
    if (c.type >= 1 && c.type <= kRecordTypeSlots) {
        // Without a load the user stays at its defaults. That is enough for such types, which
        // answer psUnknown whatever the words hold.
        ASSERT_TRUE(info.LoadFromDB(source).ok());
    }
    const auto answer = info.PermissionOn(c.type, c.range, c.operation);
    // Checked before value() is used; a case whose range the type does not accept would stop here
    // with the error text.
    ASSERT_TRUE(answer.ok()) << answer.error().description.toStdString();
    EXPECT_EQ(answer.value(), c.expected);
}

// In types like accounts the lowest byte holds the self bits, the next the team bits and the third
// the all bits. Creating ignores the asked range: 0x200, the team byte's new bit, gives psDisabled
// and 0x2 in the self byte gives psEnabled. Other types place their bits differently, so 0x1000
// means abandon for price lists and select of all for activities. psNoOperation means the
// combination does not exist whatever the word, as with locking accounts. Correspondence accepts
// even range 99, so the type is checked before the range.
INSTANTIATE_TEST_SUITE_P(
    Table, PermissionDecisionTest,
    ::testing::Values(
        DecisionCase{"NewOfTeamIsJudgedOnSelfByte", ertAccount, arATS_Team, opNew, 0x200, psDisabled},
        DecisionCase{"NewOfTeamWithSelfNewBit", ertAccount, arATS_Team, opNew, 0x2, psEnabled},
        DecisionCase{"SelectOfAll", ertContact, arATS_All, opSelect, 0x10000, psEnabled},
        DecisionCase{"SelectOfAllWithTeamBitOnly", ertContact, arATS_All, opSelect, 0x100, psDisabled},
        DecisionCase{"OpportunityLockOfTeam", ertOpportunity, arATS_Team, opLock, 0x2000, psEnabled},
        DecisionCase{"AccountHasNoLock", ertAccount, arATS_Team, opLock, 0x2000, psNoOperation},
        DecisionCase{"AccountDeleteIsUndecided", ertAccount, arATS_Self, opDelete, 0x0, psUnknown},
        DecisionCase{"QuotationUpdateOnUpdateBit", ertQuotation, arATS_All, opUpdate, 0x40000, psEnabled},
        DecisionCase{"QuotationUpdateWithoutBit", ertQuotation, arATS_All, opUpdate, 0x10000, psDisabled},
        DecisionCase{"CorrespondenceIsUngoverned", ertCorrespondence, 99, opSelect, 0, psUnknown},
        DecisionCase{"NumberOutsideTheTypes", 300, arATS_Self, opSelect, 0, psUnknown},
        DecisionCase{"ExpenseSelfOtherOperation", ertExpense, arATS_Self, 64, 0, psUnknown},
        DecisionCase{"ExpenseTeamOtherOperation", ertExpense, arATS_Team, 64, 0, psNoOperation},
        DecisionCase{"ExpenseSelfAlwaysUpdates", ertExpense, arATS_Self, opUpdate, 0, psEnabled},
        DecisionCase{"PriceListAbandon", ertPriceList, arOC_OurCompany, opAbandon, 0x1000, psEnabled},
        DecisionCase{"PriceListAbandonWithout", ertPriceList, arOC_OurCompany, opAbandon, 0x10, psDisabled},
        DecisionCase{"AccountBriefCompetitorLock", ertAccountBrief, arOC_Competitor, opLock, 0x20, psEnabled},
        DecisionCase{"AccountBriefCompetitorNew", ertAccountBrief, arOC_Competitor, opNew, 0xFFFF, psDisabled},
        DecisionCase{"ActivityAssignedToUpdate", ertActivity, arATAS_AssignedTo, opUpdate, 0xFFFF, psDisabled},
        DecisionCase{"ActivityAllSelect", ertActivity, arATAS_All, opSelect, 0x1000, psEnabled},
        DecisionCase{"CalendarTeamSelect", ertCalendar, arATSS_Team, opSelect, 0x100, psEnabled},
        DecisionCase{"CalendarTeamNew", ertCalendar, arATSS_Team, opNew, 0xFFFF, psNoOperation},
        DecisionCase{"TemplatePersonal", ertSalesMethod, arPP_Personal, opSelect, 0xFFFF, psNoOperation},
        DecisionCase{"TemplatePublicNew", ertSalesMethod, arPP_Public, opNew, 0x200, psEnabled},
        DecisionCase{"CategoryPersonalDelete", ertCategory, arPP_Personal, opDelete, 0, psEnabled},
        DecisionCase{"ProductCostCompetitor", ertProductCost, arOC_Competitor, opSelect, 0xFFFF, psNoOperation}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PermissionOnFaults, RangesOutsideTheTypeOrTableFail)
{
    struct Case {
        const char* name;
        qint32 range;
        quint32 number;
    };
    // No load is needed, since the range is rejected before any authority bit could matter.
    PersonalInformation info;
    // Two limits are tested. Ranges 0 to 17 exist, but accounts do not use arNoControl, 17 or the
    // calendar's arATSS_Self, which gives 0x8004026C. The numbers just outside, -1 and 18, give
    // error 9.
    for (const Case& c : {Case{"no control", arNoControl, 0x8004026Cu}, Case{"slot 17", 17, 0x8004026Cu},
                          Case{"calendar range", arATSS_Self, 0x8004026Cu}, Case{"18", 18, 9u}, Case{"-1", -1, 9u}}) {
        SCOPED_TRACE(c.name);
        const auto answer = info.PermissionOn(ertAccount, c.range, opSelect);
        ASSERT_FALSE(answer.ok());
        EXPECT_EQ(answer.error().number, c.number);
    }
    EXPECT_EQ(info.PermissionOn(ertAccount, 17, opSelect).error().description, "Improperly access range specified.");
}

} // namespace
} // namespace qv::userright
