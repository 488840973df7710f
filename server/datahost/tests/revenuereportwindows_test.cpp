// The revenue analysis, sales profit and account profit windows over in-process DataHost sessions,
// on either back-end: users A and B in team 2 (under team 1) and C in team 3, each window in each
// scope as the rows it lists, the figures as a direct sum over the scope's rows gives them, and a
// request that carries another team's number or a condition with OR listing the same rows. The
// windows write nothing.
#include "datacenter.h"
#include "datahostfixture.h"
#include "localsession.h"

#include "personalinformation.h"
#include "reportstate.h"
#include "revenuereportwindows.h"
#include "tobservator.h"

#include "recordingmessageboxport.h"
#include "scopedmessageboxport.h"
#include "qstringprint.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLocale>

namespace {

using namespace qv;
using namespace qv::datahost;
using namespace qv::datahost::test;

// The tests use these numbers as the user ids in SetUp's rows and as keys of the session map. Amy
// and Ben share a team so that a team scope can list a colleague's rows, while Cid stands outside
// it and shows what that scope must leave out.
constexpr qint32 kAmy = 6; // team 2
constexpr qint32 kBen = 7; // team 2
constexpr qint32 kCid = 8; // team 3

// Stands between the report windows and one logged-in session: the windows ask for data only
// through this port, so each query runs with the rights and scope of the user whose session it
// wraps.
class SessionPort final : public reports::BusinessReportDataPort {
public:
    explicit SessionPort(DataCenter& session) : m_session(session) {}
    // The query goes through businessSelectText first and the session gets the resulting text;
    // GetStatistic below hands its name, frame and condition over unchanged.
    qint32 OpenRecordsetByString(Recordset& rs, const QString& query) override
    {
        return m_session.OpenRecordsetByString(rs, reports::businessSelectText(query));
    }
    qint32 GetStatistic(Recordset& rs, const QString& name, const QString& frame, const QString& condition) override
    {
        return m_session.GetStatistic(rs, name, frame, condition);
    }
    // Flattens the session's user object into a plain user id and team id. There are three ways to
    // fail: no user object, which reports the session's last error, or an unreadable user id or
    // team id, each of which returns its own error. The values are read only after both results
    // are known to be good.
    Result<SessionUser> MyInfo() override
    {
        const auto me = m_session.MyInfo();
        if (!me)
            return lastError();
        const Result<qint32> uid = me->UID();
        const Result<qint32> team = me->TEAMID();
        if (!uid.ok())
            return uid.error();
        if (!team.ok())
            return team.error();
        return SessionUser{uid.value(), team.value()};
    }
    ErrorInfo lastError() override
    {
        const auto e = m_session.ErrInfo();
        return ErrorInfo{quint32(e->Number()), e->Source(), e->Description()};
    }

private:
    // Not owned. The session has to outlive the port, which is why TearDown clears the installed
    // port before the sessions are destroyed with the fixture's members.
    DataCenter& m_session;
};

// Each test starts from freshly seeded rows, three logged-in sessions and a default report state.
// Windows are opened through open(), and TearDown checks that the seeded tables still give the
// same counts and forecast sum.
class RevenueReportWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.ok()) << m_fixture.error().description.toStdString();
        // The expected texts, such as 1,250.00, use a comma for thousands and a point for
        // decimals, so the default locale is fixed here and not taken from the machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The report state is shared by all windows and outlives a single test; resetting it here
        // and in TearDown keeps one test's scope or condition out of the next.
        reports::reportState() = reports::ReportState();
        // The currency's key is looked up rather than assumed. It is spliced into several
        // statements below, so an empty result has to stop the setup before it yields broken SQL.
        const QString usd = m_fixture.scalar(QStringLiteral("SELECT F_CURRIDX FROM TURCURRENCY WHERE F_CURRCODE = 'USD'"));
        ASSERT_FALSE(usd.isEmpty());
        const QString forecast = QStringLiteral("INSERT INTO TBLOPPFORECAST (F_OPPID, F_UID, F_OFCREVENUE, F_OFCPRBBLT) VALUES ");
        // Rows come before the rows that refer to them: teams, users, accounts, opportunities,
        // then costs. Core carries two forecasts on purpose, Cid's 300 at 100 percent as owner and
        // Amy's 250 at 50 percent as a further member, so a total shows whose forecast a window
        // used. Bolt's expenses of 700 exceed its revenue of 500, which gives one opportunity with
        // a loss of 200.
        exec({
            QStringLiteral("UPDATE TBLACCOUNT SET F_ACCCURRIDX = %1 WHERE F_ACCID IN (SELECT F_ACCID FROM TBLSYSINFO)").arg(usd),
            QStringLiteral("INSERT INTO TBLTEAM (F_TEAMID, F_TEAMNAME) VALUES (1, 'Head office') ON CONFLICT DO NOTHING"),
            QStringLiteral("INSERT INTO TBLTEAM (F_TEAMID, F_TEAMNAME) VALUES (3, 'Field')"),
            QStringLiteral("UPDATE TBLTEAM SET F_PTEAMID = 1 WHERE F_TEAMID = 2"),
            QStringLiteral("INSERT INTO TBLUSER (F_UID, F_NTDOMAIN, F_ULOGINNAME, F_UNAME, F_USURNAME, F_UGIVENNAME, F_TEAMID) "
                           "VALUES (6, 'TESTHOST', 'amy', 'Amy', 'Avery', 'Amy', 2), "
                           "(7, 'TESTHOST', 'ben', 'Ben', 'Brook', 'Ben', 2), (8, 'TESTHOST', 'cid', 'Cid', 'Cole', 'Cid', 3)"),
            DataHostFixture::everyRight(QStringLiteral("6, 7, 8")),
            QStringLiteral("INSERT INTO TBLACCOUNT (F_ACCID, F_ACCSNAME, F_ACCTYPE) VALUES ('ACA', 'Acme', 'Customer'), "
                           "('ACB', 'Bolt', 'Partner'), ('ACC', 'Core', NULL), ('ACD', 'Dune', 'Customer')"),
            QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('ACA', 6, 1), ('ACB', 7, 1), "
                           "('ACC', 8, 1), ('ACC', 6, 0), ('ACD', 7, 1)"),
            QStringLiteral("INSERT INTO TBLCONTACT (F_CNTCTID, F_SURNAME, F_GIVENNAME, F_ACCID) VALUES "
                           "('KA', 'Adams', 'Ann', 'ACA'), ('KC', 'Cruz', NULL, 'ACC')"),
            QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('KA', 6, 1), ('KC', 8, 1)"),
            // Opportunities: Acme's (Amy's, certain), Bolt's (Ben's, certain), Core's (Cid's, certain,
            // Amy on its list), Dune's (Ben's, at 40 percent).
            QStringLiteral("INSERT INTO TBLOPPORTUNITY (F_OPPID, F_OPPNAME, F_ACCID, F_OPPCLSDATE) VALUES "
                           "('OA', 'Acme rollout', 'ACA', '2026-03-01 00:00:00'), "
                           "('OB', 'Bolt upgrade', 'ACB', '2026-04-01 00:00:00'), "
                           "('OC', 'Core audit', 'ACC', '2026-05-01 00:00:00'), "
                           "('OD', 'Dune pilot', 'ACD', '2026-06-01 00:00:00')"),
            QStringLiteral("INSERT INTO TBLACL (F_RECID, F_UID, F_ISPRIMARY) VALUES ('OA', 6, 1), ('OB', 7, 1), "
                           "('OC', 8, 1), ('OC', 6, 0), ('OD', 7, 1)"),
            forecast + QStringLiteral("('OA', 6, 1000, 100), ('OB', 7, 500, 100), ('OC', 8, 300, 100), ('OC', 6, 250, 50), "
                                      "('OD', 7, 800, 40)"),
            QStringLiteral("INSERT INTO TBLOPPVSCNTCT (F_OPPID, F_CNTCTID) VALUES ('OA', 'KA'), ('OC', 'KC')"),
            // Costs: Acme's an expense report of 100 and two products at 50; Bolt's a report of 700.
            QStringLiteral("INSERT INTO TBLPRODUCT (F_PRDID, F_PRDNAME, F_PRDCOST) VALUES ('P1', 'Sensor', 50), "
                           "('P2', 'Manual', NULL)"),
            QStringLiteral("INSERT INTO TBLOPPVSPRD (F_RECID, F_OPPID, F_PRDID, F_PRDCOUNT) VALUES ('L1', 'OA', 'P1', 2), "
                           "('L2', 'OA', 'P2', 1)"),
            QStringLiteral("INSERT INTO TBLEXPNSRPT (F_EPID, F_EPNO, F_EPTITLE, F_OPPID, F_CREATORID, F_EPTTCURRIDX) VALUES "
                           "('EA', 'EP-A', 'Acme visit', 'OA', 6, %1), ('EB', 'EP-B', 'Bolt fair', 'OB', 7, %1)")
                .arg(usd),
            QStringLiteral("INSERT INTO TBLEXPNSITEM (F_EPIID, F_EPID, F_EPITYPEIDX, F_EPIAMOUNT, F_EPISDATE, F_CREATORID) "
                           "VALUES ('IA', 'EA', 1, 100, '2026-03-02 00:00:00', 6), ('IB', 'EB', 1, 700, "
                           "'2026-04-02 00:00:00', 7)"),
            // Service requests of Acme: one closed with a report of 45, one open.
            QStringLiteral("INSERT INTO TBLSRVREQ (F_SRID, F_SRNO, F_SRCLSDATE, F_ACCID, F_CNTCTID, F_SRSTATUSIDX) VALUES "
                           "('SR1', 'SR-1', '2026-07-01 00:00:00', 'ACA', 'KA', 3), "
                           "('SR2', 'SR-2', NULL, 'ACA', NULL, 1)"),
            QStringLiteral("INSERT INTO TBLEXPNSRPT (F_EPID, F_EPNO, F_EPTITLE, F_SRID, F_CREATORID, F_EPTTCURRIDX) VALUES "
                           "('ES', 'EP-S', 'Repair trip', 'SR1', 6, %1)")
                .arg(usd),
            QStringLiteral("INSERT INTO TBLEXPNSITEM (F_EPIID, F_EPID, F_EPITYPEIDX, F_EPIAMOUNT, F_EPISDATE, F_CREATORID) "
                           "VALUES ('IS', 'ES', 1, 45, '2026-07-01 00:00:00', 6)"),
        });
        m_observator = m_fixture.makeObservator();
        // The logins need the user rows inserted above. The first element names its type as a
        // pair, and the braced ones after it take the same type.
        for (const auto& [uid, login] : {std::pair{kAmy, "amy"}, {kBen, "ben"}, {kCid, "cid"}})
            m_sessions[uid] = loggedInSession(m_observator, QString::fromLatin1(login));
        // Taken after the logins, so that anything seeding or logging in has written is part of
        // the baseline and only the windows' work is compared.
        m_writes = writeCount();
    }
    void TearDown() override
    {
        // The installed port refers to a session that is about to be destroyed, so it is removed
        // first.
        reports::setBusinessReportDataPort(nullptr);
        reports::reportState() = reports::ReportState();
        EXPECT_EQ(writeCount(), m_writes) << "the windows wrote";
    }

    // Runs the statements in order and stops at the first failure, naming the statement in the
    // message. It returns void because the ASSERT macros leave the function with a plain return.
    void exec(const QStringList& statements)
    {
        db::Database* c = m_fixture.connection();
        ASSERT_TRUE(c);
        for (const QString& sql : statements) {
            auto done = c->execute(sql);
            ASSERT_TRUE(done.ok()) << sql.toStdString() << ": " << done.error().description.toStdString();
        }
    }
    // What the windows could have changed: the rows of the tables they read, as one text.
    QString writeCount()
    {
        // One row holds four row counts and the summed forecast revenue, so before and after
        // compare as a single text. The sum catches a changed forecast amount that leaves the
        // counts as they were.
        return m_fixture.rows(QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM TBLOPPORTUNITY), (SELECT COUNT(*) FROM TBLACL), (SELECT COUNT(*) FROM "
            "TBLOPPFORECAST), (SELECT COUNT(*) FROM TBLEXPNSRPT), (SELECT SUM(F_OFCREVENUE) FROM TBLOPPFORECAST)"));
    }

    // The window's lines: column 1 (or the given one) from its first line row to the first empty one.
    static QStringList lines(const reports::BookSheet& sheet, qint32 column, qint32 first)
    {
        QStringList out;
        // The blank row between the last line and the totals ends the loop, so the totals never
        // count as a line. With two lines from row 7, rows 7 and 8 are taken and row 9 stops it.
        for (qint32 row = first; !sheet.text(row, column).isEmpty(); ++row)
            out << sheet.text(row, column);
        return out;
    }

    // Opens a window as the given user: installs that user's port, fills the shared state, then
    // constructs and loads the window, so both steps see the new state. ReportUserID and
    // ReportCondition are not touched here; callers set them beforehand, and they keep their
    // values from one call to the next. The extra arguments go to the window's constructor. An
    // unknown user id makes at() throw.
    template <class Window, class... Args>
    std::unique_ptr<Window> open(qint32 user, const char* report, const char* frame, const QString& title, Args... args)
    {
        reports::setBusinessReportDataPort(std::make_shared<SessionPort>(*m_sessions.at(user)));
        reports::ReportState& state = reports::reportState();
        state.ReportName = QString::fromLatin1(report);
        state.FrameName = QString::fromLatin1(frame);
        state.ReportGroupTitle = title;
        auto window = std::make_unique<Window>(args...);
        window->load();
        return window;
    }

    // Declared first and so destroyed last, after the observator and the sessions made from it.
    DataHostFixture m_fixture;
    std::shared_ptr<observa::TObservator> m_observator;
    std::map<qint32, std::unique_ptr<DataCenter>> m_sessions;
    QString m_writes;
    // Has to stay above m_scopedBoxes, which is initialised from it. Boxes are recorded here
    // instead of shown, so a test can assert that a window raised none; records add up over all
    // windows of a test.
    std::shared_ptr<ui::RecordingMessageBoxPort> m_boxes = std::make_shared<ui::RecordingMessageBoxPort>();
    ui::ScopedMessageBoxPort m_scopedBoxes{m_boxes};
};

TEST_F(RevenueReportWindowsTest, RevenueAnalysisInEachScope)
{
    // Amy's own scope includes Core because she is on its list, yet the total takes the owner's
    // forecast: 1000 + 300 = 1300, not 1250. The team scope goes by the owner, so Core drops out
    // for team 2 and Bolt comes in: 1000 + 500 = 1500. All three certain opportunities give 1800.
    // The account select still lists Dune, which adds nothing to the total. "Cruz " keeps its
    // trailing space because that contact has no given name.
    const struct {
        qint32 user;
        const char* report;
        const char* frame;
        const char* groupBy;
        QStringList listed;
        double total;
    } cases[] = {
        // The statistic over the opportunity scopes: the owner's won forecasts, as the account and
        // contact selects count them (Dune's at 40 percent counts nothing).
        {kAmy, "RevenueAnalize", "OpportunityMyOpportunity", "Account", {"Acme", "Core"}, 1300},
        {kAmy, "RevenueAnalize", "OpportunityMyTeamOpportunity", "Account", {"Acme", "Bolt"}, 1500},
        {kCid, "RevenueAnalize", "OpportunityMyTeamOpportunity", "Account", {"Core"}, 300},
        {kBen, "RevenueAnalize", "OpportunityAllOpportunity", "Account", {"Acme", "Bolt", "Core"}, 1800},
        {kAmy, "TeamRevenueAnalize", "OpportunityMyTeamOpportunity", "Team", {"amy", "ben"}, 1500},
        // The account and contact selects: certain opportunities only.
        {kAmy, "AccountRevenue", "AccountMyAccount", "AccountRevenue", {"Acme", "Core"}, 1300},
        {kBen, "AccountRevenue", "AccountMyTeamAccount", "AccountRevenue", {"Acme", "Bolt", "Dune"}, 1500},
        {kCid, "AccountRevenue", "AccountMyTeamAccount", "AccountRevenue", {"Core"}, 300},
        {kCid, "AccountRevenue", "AccountAllAccount", "AccountRevenue", {"Acme", "Bolt", "Core", "Dune"}, 1800},
        {kAmy, "ContactRevenue", "ContactMyContact", "ContactRevenue", {"Adams Ann"}, 0},
        {kCid, "ContactRevenue", "ContactAllContact", "ContactRevenue", {"Adams Ann", "Cruz "}, 0},
    };
    for (const auto& c : cases) {
        const std::string where = std::string(c.report) + " " + c.frame + " as " + std::to_string(c.user);
        // Every case runs plainly and then with team number 3 and a condition that is true for any
        // row. If the number took effect, Amy's team could turn into Core alone, and Cid's view of
        // all accounts could shrink to it; if the condition widened the scope, Amy would see Dune.
        for (const auto& [userId, condition] : {std::pair{0, ""}, {3, "1 = 1 OR 1 = 1"}}) {
            reports::reportState().ReportUserID = userId; // another team's number changes nothing
            reports::reportState().ReportCondition = QString::fromLatin1(condition);
            auto window = open<reports::RevenueAnalysisWindow>(c.user, c.report, c.frame, QStringLiteral("100"),
                                                               QString::fromLatin1(c.groupBy));
            // The message is only built when the assertion fails, so first() is never called on an
            // empty list.
            ASSERT_TRUE(m_boxes->records().isEmpty()) << where << ": " << m_boxes->records().first().request.text.toStdString();
            // The contact report starts its lines one row higher, at 6, and its total is not
            // compared; the 0 in those cases is only a filler. Its figure is checked in the cell
            // after the loop.
            const bool contact = QLatin1String(c.groupBy) == QLatin1String("ContactRevenue");
            const reports::BookSheet& work = window->workBook().currentSheet();
            EXPECT_EQ(lines(work, 1, contact ? 6 : 7), c.listed) << where << " " << condition;
            if (!contact) {
                EXPECT_EQ(window->Totals.TotalRev, c.total) << where << " " << condition;
            }
        }
    }
    // The figures are the owner's forecasts of the scope, summed directly.
    EXPECT_EQ(m_fixture.scalar(QStringLiteral("SELECT SUM(F.F_OFCREVENUE) FROM TBLOPPFORECAST F INNER JOIN TBLACL L ON "
                                              "L.F_RECID = F.F_OPPID AND L.F_UID = F.F_UID AND L.F_ISPRIMARY = 1 WHERE "
                                              "F.F_OPPID IN (SELECT F_RECID FROM TBLACL WHERE F_UID = 6)")),
              QStringLiteral("1300"));
    // The state still holds the number and the OR condition from the loop's last pass. Ann Adams
    // is linked to Acme's opportunity only, so her line shows its 1000.
    auto window = open<reports::RevenueAnalysisWindow>(kAmy, "ContactRevenue", "ContactMyContact", QStringLiteral("Contacts"),
                                                       QStringLiteral("ContactRevenue"));
    EXPECT_EQ(window->workBook().currentSheet().text(6, 13), QStringLiteral("$1000.00"));
}

TEST_F(RevenueReportWindowsTest, SalesProfitInEachScope)
{
    // Here the scope follows from the report name, as the frame stays empty. Forecasts count in
    // full whatever their probability: Ben's team has 1000 + 500 + 800 = 2300, less expenses of
    // 100 + 700 and products of 100, which leaves 1400. Amy's own report takes her own forecast of
    // Core, so 1000 + 250 = 1250, and 1050 after Acme's costs.
    const struct {
        qint32 user;
        const char* report;
        QStringList listed;
        QStringList sums; // revenue, expense, product cost, profit
    } cases[] = {
        // Amy's own list: her forecast of Core (250), not the owner's.
        {kAmy, "MySalesProfit", {"Acme rollout", "Core audit"}, {"1,250.00", "100.00", "100.00", "1,050.00"}},
        {kBen, "MyTeamSalesProfit", {"Acme rollout", "Bolt upgrade", "Dune pilot"}, {"2,300.00", "800.00", "100.00", "1,400.00"}},
        {kCid, "MyTeamSalesProfit", {"Core audit"}, {"300.00", "0.00", "0.00", "300.00"}},
        {kCid, "AllSalesProfit", {"Acme rollout", "Bolt upgrade", "Core audit", "Dune pilot"},
         {"2,600.00", "800.00", "100.00", "1,700.00"}},
    };
    for (const auto& c : cases) {
        for (const auto& [userId, condition] : {std::pair{0, ""}, {3, "F_OPPNAME <> '' OR 1 = 1"}}) {
            const std::string where = std::string(c.report) + " as " + std::to_string(c.user) + " " + condition;
            reports::reportState().ReportUserID = userId;
            reports::reportState().ReportCondition = QString::fromLatin1(condition);
            auto window = open<reports::SalesProfitWindow>(c.user, c.report, "", QStringLiteral("Sales profit"));
            ASSERT_TRUE(m_boxes->records().isEmpty()) << where << ": " << m_boxes->records().first().request.text.toStdString();
            const reports::BookSheet& work = window->workBook().currentSheet();
            EXPECT_EQ(lines(work, 3, 7), c.listed) << where;
            // The totals stand one blank row below the last line: with two lines in rows 7 and 8,
            // row 9 is blank and the totals are in row 10.
            const qint32 totals = 7 + qint32(c.listed.size()) + 1;
            EXPECT_EQ(QStringList({work.text(totals, 9), work.text(totals, 11), work.text(totals, 13), work.text(totals, 15)}),
                      c.sums)
                << where;
            EXPECT_EQ(work.text(4, 13), QStringLiteral("Currency USD")) << where;
        }
    }
    // Acme's line: 1000 less an expense report of 100 and two products at 50 (a product without a
    // cost adds nothing).
    auto window = open<reports::SalesProfitWindow>(kAmy, "MySalesProfit", "", QStringLiteral("Sales profit"));
    const reports::BookSheet& work = window->workBook().currentSheet();
    // Only the first ten characters of the date cell are compared, which leaves out any time that
    // follows the day.
    EXPECT_EQ(QStringList({work.text(7, 1).left(10), work.text(7, 7), work.text(7, 9), work.text(7, 11), work.text(7, 13),
                           work.text(7, 15)}),
              QStringList({"2026-03-01", "100.00%", "1,000.00", "100.00", "100.00", "800.00"}));

    // The closed requests with their expenses.
    reports::reportState().ReportCondition.clear();
    auto service = open<reports::SalesProfitWindow>(kAmy, "ServiceExpense", "AvailableService", QStringLiteral("Service"));
    ASSERT_TRUE(m_boxes->records().isEmpty()) << m_boxes->records().first().request.text.toStdString();
    const reports::BookSheet& rows = service->workBook().currentSheet();
    EXPECT_EQ(QStringList({rows.text(7, 1), rows.text(7, 3), rows.text(7, 5), rows.text(7, 7), rows.text(7, 11)}),
              QStringList({"2026-07-01", "SR-1", "Acme", "Adams Ann", "45.00"}));
    // SR-2 has no closing date and must not be listed, so row 8 is the blank one and the total
    // follows in row 9, equal to the single line's 45.
    EXPECT_TRUE(rows.text(8, 3).isEmpty());
    EXPECT_EQ(rows.text(9, 11), QStringLiteral("45.00"));
}

TEST_F(RevenueReportWindowsTest, AccountProfitInEachScope)
{
    // Profit is revenue less expense reports and product costs, with the owner's forecast: Acme
    // 1000 - 100 - 100 = 800, Core 300, together 1,100 for Amy. Ben's team adds Bolt's loss: 800 -
    // 200 + 800 = 1,400. The 45 spent on Acme's service request is not deducted. For the share of
    // 80, the limit is 1,360: Acme's 800 falls short and Dune brings it to 1,600, so the list ends
    // there. A share of 0 still lists the first account.
    const struct {
        qint32 user;
        const char* frame;
        qint32 share;
        QStringList listed;
        const char* profit;
    } cases[] = {
        {kAmy, "AccountMyAccount", 100, {"Acme", "Core"}, "1,100.00"},
        {kBen, "AccountMyTeamAccount", 100, {"Acme", "Bolt", "Dune"}, "1,400.00"},
        {kCid, "AccountMyTeamAccount", 100, {"Core"}, "300.00"},
        // By falling revenue until 80 % of the profit of 1,700: Acme 800, then Dune reaches 1,600.
        {kCid, "AccountAllAccount", 80, {"Acme", "Dune"}, "1,600.00"},
        {kCid, "AccountAllAccount", 0, {"Acme"}, "800.00"},
    };
    for (const auto& c : cases) {
        for (const char* condition : {"", "F_ACCSNAME <> '' OR 1 = 1"}) {
            const std::string where = std::string(c.frame) + " as " + std::to_string(c.user) + " " + condition;
            // For this window the field carries the percentage of the profit to cover, not a user
            // or team number as in the other tests.
            reports::reportState().ReportUserID = c.share;
            reports::reportState().ReportCondition = QString::fromLatin1(condition);
            auto window = open<reports::AccountProfitWindow>(c.user, "AccountProfit", c.frame, QStringLiteral("Account profit"));
            ASSERT_TRUE(m_boxes->records().isEmpty()) << where << ": " << m_boxes->records().first().request.text.toStdString();
            const reports::BookSheet& work = window->workBook().currentSheet();
            EXPECT_EQ(lines(work, 3, 7), c.listed) << where;
            // Column 15 of the totals row sums the listed accounts only, so a share below 100
            // gives 1,600 or 800 here and not the scope's full 1,700.
            EXPECT_EQ(work.text(7 + qint32(c.listed.size()) + 1, 15), QString::fromLatin1(c.profit)) << where;
        }
    }
}

} // namespace
