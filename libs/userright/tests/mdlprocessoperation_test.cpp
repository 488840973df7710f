// The client's rights checks: the translation of modules, scopes and operations into questions, the
// answers they give for loaded words, the owner and team rule, and the audit status read.
#include "userright/mdlprocessoperation.h"

#include "fakerightsource.h"

#include <gtest/gtest.h>

#include <QHash>

namespace qv::userright {
namespace {

using namespace observa;
using testing::FakeRightSource;
using testing::makeRows;
using Question = MdlProcessOperation::Question;

// One report as the port received it. Whole values are compared, so a test case pins the place or
// title, the number and the text together.
struct Shown {
    QString where;
    qint32 number;
    QString text;
    friend bool operator==(const Shown&, const Shown&) = default;
};

// Stands in for the client shell and keeps both kinds of report in one list, so the size of shown
// counts every report whichever routine it came through. The numbers it answers, user 7 and team
// 3, agree with the uid of FakeRightSource and the F_TEAMID that loadWords puts in the user row;
// the owner and team cases rely on that.
class RecordingPort final : public RightsCheckPort {
public:
    // A module without an entry answers 0, the state of a closed controller, because QHash::value
    // gives a default value for a missing key.
    qint32 controllerState(qint32 module) override { return states.value(module); }
    qint32 userId() override { return 7; }
    qint32 userTeamId() override { return 3; }
    void showErrMessage(const QString& title, qint32 number, const QString& description) override
    {
        shown.append({title, number, description});
    }
    void showDCenterError(const QString& where, const ErrorInfo& error) override
    {
        // The cast turns an HRESULT such as 0x8004026C into a negative number, so a test must cast
        // it back to quint32 or cast its expected value the same way.
        shown.append({where, static_cast<qint32>(error.number), error.description});
    }

    QHash<qint32, qint32> states;
    QList<Shown> shown;
};

Variant longValue(qint32 v)
{
    return Variant::fromLong(v);
}

// Fixture with one user, one session and one port behind the checks. Nothing is loaded until a
// test calls loadWords, so tests of translate and of the audit read run with an empty user.
class RightsCheckTest : public ::testing::Test {
protected:
    // Loads the user with these words per record type.
    void loadWords(const QList<std::pair<qint32, qint32>>& words)
    {
        // Each word goes into F_RRECAUTH with 0 in F_ARECAUTH, so the combined authority of the
        // type is exactly the word the test gave. A type that is not listed gets no row and keeps
        // authority 0.
        QList<QList<Variant>> rows;
        for (const auto& [type, word] : words)
            rows.append({longValue(type), longValue(word), longValue(0), Variant::null()});
        // The fake session finds a table by looking for its key inside the query text. The space
        // at the end of this key keeps it from matching a longer table name that begins the same
        // way.
        source.tables["TBLUSER "] =
            makeRows({"F_UID", "F_ISACTIVE", "F_NTDOMAIN", "F_ULOGINNAME", "F_UNAME", "F_UROLES", "F_RMODULEAUTH",
                      "F_AMODULEAUTH", "F_UCODE", "F_UPREFIX", "F_USURNAME", "F_UGIVENNAME", "F_ISDBO", "F_ISNTLOGIN",
                      "F_ISSQLLOGIN", "F_TEAMID"},
                     {{longValue(7), Variant::fromBoolean(true), Variant::fromString(""), Variant::fromString("u"),
                       Variant::fromString("U"), longValue(0), longValue(0), longValue(0), Variant::null(),
                       Variant::null(), Variant::null(), Variant::null(), Variant::fromBoolean(false),
                       Variant::fromBoolean(false), Variant::fromBoolean(false), longValue(3)}});
        source.tables["TBLRECAUTH_U"] = makeRows({"F_RECTYPEIDX", "F_RRECAUTH", "F_ARECAUTH", "F_AUDITRULEID"}, rows);
        // A failed ASSERT leaves only this helper, not the calling test, which would then go on
        // with a user that is not loaded.
        ASSERT_TRUE(user.LoadFromDB(source).ok());
        // Forgets the two reads of the load, so that queries holds only what the checks ask
        // afterwards.
        source.queries.clear();
    }

    FakeRightSource source;
    PersonalInformation user;
    RecordingPort port;
    // Must stay below source, user and port: members are constructed in the order of declaration,
    // and checks is built from those three.
    MdlProcessOperation checks{user, source, port};
};

// Checks the translation alone, without a loaded user. In an expected Question the first value is
// an answer already settled by the translation, and is left empty where the authority words must
// decide. The second is true only for the browse category with scope 0, which asks about any
// scope. Record type, access range and operation follow.
TEST_F(RightsCheckTest, TranslatesModulesScopesAndOperations)
{
    struct Case {
        const char* name;
        qint32 module, scope, operation, state;
        Question expected;
    };
    // Scope 0 falls back on the controller state: module 1 with state 2 asks for arATS_Team. An
    // odd state and an odd scope differ: for contacts, state 9 becomes arATS_Self, but for
    // accounts scope 5 becomes arUnknown, which later fails as a question. Expenses give arUnknown
    // for an odd state too. In the browse categories a known scope turns operation 4 into opSelect
    // (module 51, scope 2), while an odd scope or scope 0 keeps opDelete. Code 7 is granted even
    // for a module that is not known.
    const std::vector<Case> cases = {
        {"opportunity by team state", 1, 0, 5, 2, {{}, false, ertOpportunity, arATS_Team, opUpdate}},
        {"account closed state is self", 2, 0, 1, 0, {{}, false, ertAccount, arATS_Self, opSelect}},
        {"contact odd state is self", 3, 0, 1, 9, {{}, false, ertContact, arATS_Self, opSelect}},
        {"contact all scope", 3, 3, 4, 0, {{}, false, ertContact, arATS_All, opDelete}},
        {"account unknown scope", 2, 5, 1, 0, {{}, false, ertAccount, arUnknown, opSelect}},
        {"new code 3 asks new", 2, 1, 3, 0, {{}, false, ertAccount, arATS_Self, opNew}},
        {"activity assigned scope", 4, 6, 1, 0, {{}, false, ertActivity, arATAS_AssignedTo, opSelect}},
        {"activity scope 5", 4, 5, 1, 0, {{}, false, ertActivity, arUnknown, opSelect}},
        {"activity all state", 4, 0, 1, 4, {{}, false, ertActivity, arATAS_All, opSelect}},
        {"activity odd state", 4, 0, 1, 7, {{}, false, ertActivity, arATS_Self, opSelect}},
        {"calendar any scope", 6, 3, 1, 0, {{}, false, ertCalendar, arATSS_Self, opSelect}},
        {"templates without scope", 7, 0, 1, 0, {true, false, ertCorrespondenceTemplate, 0, opSelect}},
        {"templates public", 7, 5, 2, 0, {{}, false, ertCorrespondenceTemplate, arPP_Public, opNew}},
        {"categories personal", 9, 4, 4, 0, {{}, false, ertCategory, arPP_Personal, opDelete}},
        {"sales methods", 8, 0, 6, 0, {{}, false, ertSalesMethod, arPP_Public, opAbandon}},
        {"expense state 4", 10, 0, 1, 4, {true, false, ertExpense, 0, opSelect}},
        {"expense odd state", 10, 0, 1, 5, {{}, false, ertExpense, arUnknown, opSelect}},
        {"expense scope 7", 10, 7, 1, 0, {true, false, ertExpense, 0, opSelect}},
        {"own company", 11, 1, 1, 0, {{}, false, ertEnum_SelfCompany, arPP_Public, opSelect}},
        {"account brief", 12, 0, 5, 0, {{}, false, ertAccountBrief, arOC_OurCompany, opUpdate}},
        {"own products", 13, 1, 2, 0, {{}, false, ertProduct, arOC_OurCompany, opNew}},
        {"competitors' products", 13, 2, 4, 0, {{}, false, ertProduct, arOC_Competitor, opDelete}},
        {"products by state", 13, 0, 1, 3, {{}, false, ertProduct, arOC_OurCompany, opSelect}},
        {"own quotes", 32, 1, 2, 0, {{}, false, ertQuotation, arATS_Self, opNew}},
        {"all quotes", 32, 3, 1, 0, {{}, false, ertQuotation, arATS_All, opSelect}},
        {"quotes by team state", 32, 0, 5, 2, {{}, false, ertQuotation, arATS_Team, opUpdate}},
        {"a record's quotes state", 32, 0, 1, 7, {{}, false, ertQuotation, arATS_Self, opSelect}},
        {"quotes to audit", 32, 4, 1, 0, {true, false, ertQuotation, 0, opSelect}},
        {"quotes to audit state", 32, 0, 1, 4, {true, false, ertQuotation, 0, opSelect}},
        {"forecast", 22, 0, 1, 0, {{}, false, ertForecastStatistic, arPP_Public, opSelect}},
        {"own proposals", 30, 1, 2, 0, {{}, false, ertProposal, arATS_Self, opNew}},
        {"proposals by team state", 30, 0, 5, 2, {{}, false, ertProposal, arATS_Team, opUpdate}},
        {"all contracts", 31, 3, 1, 0, {{}, false, ertContract, arATS_All, opSelect}},
        {"contracts closed state is self", 31, 0, 4, 0, {{}, false, ertContract, arATS_Self, opDelete}},
        {"contracts odd scope", 31, 5, 1, 0, {{}, false, ertContract, arUnknown, opSelect}},
        {"contract templates", 33, 1, 2, 0, {{}, false, ertContractTemplate, arPP_Public, opNew}},
        {"proposal templates by state", 34, 0, 4, 1, {{}, false, ertProposalTemplate, arPP_Public, opDelete}},
        {"browse category with scope", 51, 2, 4, 0, {{}, false, ertAccount, arATS_Team, opSelect}},
        {"browse category odd scope", 52, 9, 4, 0, {{}, false, ertContact, arUnknown, opDelete}},
        {"browse category any scope", 50, 0, 4, 0, {{}, true, ertOpportunity, 0, opDelete}},
        {"unknown operation", 2, 1, 9, 0, {{}, false, ertAccount, arATS_Self, 0}},
        {"unknown module", 40, 1, 1, 0, {false, false, 0, 0, opSelect}},
        {"code 7 always", 40, 1, 7, 0, {true, false, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The port is shared by all cases, so states set earlier stay. Each case writes the state
        // of its own module, including 0, before it asks.
        port.states[c.module] = c.state;
        EXPECT_EQ(checks.translate(c.module, c.scope, c.operation), c.expected);
    }
}

TEST_F(RightsCheckTest, AnswersFromTheLoadedWords)
{
    // 0x100 is the select bit in the team byte and 0x400 the update bit there. So accounts may be
    // browsed with team scope but not with self scope, and contacts, which have no row, not at
    // all.
    loadWords({{ertAccount, 0x100}, {ertOpportunity, 0x400}});
    struct Case {
        const char* name;
        qint32 module, scope, operation;
        bool expected;
    };
    // Lets the opportunity case with scope 0 resolve to team scope, where the 0x400 bit grants the
    // update. The undecided delete shows that psUnknown counts as permission: account deletes have
    // no deciding bit, so HavePermission answers true.
    port.states[1] = 2;
    for (const Case& c : {Case{"templates without scope", 9, 0, 1, true}, Case{"templates module 7", 7, 0, 1, true},
                          Case{"always allowed", 40, 3, 7, true}, Case{"unknown module refused", 40, 1, 1, false},
                          Case{"team browse", 2, 2, 1, true}, Case{"self browse", 2, 1, 1, false},
                          Case{"opportunity team update by state", 1, 0, 5, true},
                          Case{"undecided delete allows", 2, 1, 4, true},
                          Case{"browse any scope despite delete", 51, 0, 4, true},
                          Case{"no browse of contacts", 52, 0, 1, false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(checks.HavePermission(c.module, c.scope, c.operation), c.expected);
    }
    // A plain refusal is silent. Only an error of the question reaches the port, as the next test
    // shows.
    EXPECT_TRUE(port.shown.isEmpty());
}

TEST_F(RightsCheckTest, ErrorOfTheQuestionIsShownAndRefuses)
{
    // The type has a word with its low 16 bits set, so the refusal cannot come from a missing
    // right. Scope 5 translates to arUnknown, PermissionOn fails on that range, and the failure
    // must end in false.
    loadWords({{ertActivity, 0xFFFF}});
    EXPECT_FALSE(checks.HavePermission(4, 5, 1));
    ASSERT_EQ(port.shown.size(), 1);
    EXPECT_EQ(port.shown[0].where, "PermissionOn");
    EXPECT_EQ(static_cast<quint32>(port.shown[0].number), 0x8004026Cu);
}

TEST_F(RightsCheckTest, UpdateValidityFollowsOwnerAndTeam)
{
    struct Case {
        const char* name;
        qint32 word, owner, team;
        qint16 expected;
    };
    // The session is user 7 of team 3. The self bit 0x4 covers only owner 7, the team bit 0x400
    // also owner 8 in team 3 but not in team 4, and 0x40000 any record. Owner 65543 is 7 + 65536:
    // cut to 16 bits it would become 7 and pass as the user's own record, so the comparison needs
    // the full 32 bits.
    for (const Case& c : {Case{"own record with self right", 0x4, 7, 9, 0},
                          Case{"colleague's record with self right", 0x4, 8, 3, -1},
                          Case{"team record with team right", 0x400, 8, 3, 0},
                          Case{"other team with team right", 0x400, 8, 4, -1},
                          Case{"owner id beyond 16 bits is not mistaken", 0x4, 7 + 65536, 9, -1},
                          Case{"any record with all right", 0x40000, 8, 4, 0}}) {
        SCOPED_TRACE(c.name);
        // Loading again replaces the word of the previous case, because each load empties the
        // record authorities first.
        loadWords({{ertAccount, c.word}});
        port.shown.clear();
        // The result is 0 when the update is allowed and -1 when it is refused. Unlike
        // HavePermission, a refusal here also shows the user a message.
        EXPECT_EQ(checks.UpdateValidity(2, c.owner, c.team, -1), c.expected);
        if (c.expected == -1) {
            ASSERT_EQ(port.shown.size(), 1);
            EXPECT_EQ(port.shown[0], (Shown{"Error", 640, "You are not allowed to update record(s) in table."}));
        } else {
            EXPECT_TRUE(port.shown.isEmpty());
        }
    }
}

TEST_F(RightsCheckTest, AuditStatusIsReadByTheTablesKey)
{
    source.tables["TBLQTLIST"] = makeRows({"F_AUDITSTIDX"}, {{longValue(asApproved)}});
    // The table name is given in mixed case and the id holds a quote. The query must carry the
    // name in capitals, the key column that belongs to this table, and the quote doubled, so that
    // Q'1 stays inside its SQL literal.
    EXPECT_EQ(checks.QueryUserRequestAudit("tblQtList", Variant::fromString("Q'1")), asApproved);
    ASSERT_EQ(source.queries.size(), 1);
    // The fake session ignores case when it looks for the table, so only this comparison of the
    // text proves the capitals.
    EXPECT_EQ(source.queries[0], "Select F_AUDITSTIDX From TBLQTLIST Where F_QTLID = 'Q''1'");
    EXPECT_TRUE(port.shown.isEmpty());
}

TEST_F(RightsCheckTest, AuditStatusFailuresAreShownWithMinusOne)
{
    struct Case {
        const char* name;
        QString table;
        Variant id;
        Shown expected;
    };
    // A table that is present but has no rows makes the read succeed and find nothing, which is a
    // different failure from a read that fails.
    source.tables["TBLPRICELIST"] = makeRows({"F_AUDITSTIDX"}, {});
    source.tables["TBLSLCNTRCT"] = Recordset();
    // The fake looks at failing only for names that also have an entry in tables, hence the empty
    // recordset above.
    source.failing << "TBLSLCNTRCT";
    // TBLACCOUNT and TBLEXPNSRPT have no rows set, so reading them would give the session's "read
    // failed". Their own messages therefore show that the table name and the Null id are refused
    // before any read. When the read itself fails, the report carries the source, number and text
    // of the session's error.
    const std::vector<Case> cases = {
        {"table not audited", "TBLACCOUNT", Variant::fromString("A1"),
         {"QueryUserRequestAudit", -1,
          "Record you pick-up can't be audited ! Only 6 kinds of record can be audited in this system !"}},
        {"null id", "TBLEXPNSRPT", Variant::null(), {"QueryUserRequestAudit", -1, "Err: the record id is null!"}},
        {"lost record", "TBLPRICELIST", Variant::fromString("P1"),
         {"QueryUserRequestAudit", -1, "The record which you search have lost !"}},
        {"read fails", "TBLSLCNTRCT", Variant::fromString("S1"),
         {"DataHost", static_cast<qint32>(0x80040E14u), "read failed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        port.shown.clear();
        // Since -1 stands for every failure, only the report tells them apart.
        EXPECT_EQ(checks.QueryUserRequestAudit(c.table, c.id), -1);
        ASSERT_EQ(port.shown.size(), 1);
        EXPECT_EQ(port.shown[0], c.expected);
    }
}

} // namespace
} // namespace qv::userright
