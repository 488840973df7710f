// The analysis screens as the user meets them: the layout and the zoom, the list and the chart kept
// in step, the command states by focused control, the web-address jump, and the company
// organisation chart over the users view, in both languages.
#include "activityreportwindows.h"
#include "clscompanyorganalysis.h"
#include "mdprocessreport.h"
#include "registerreportwindows.h"
#include "reportfiledialog.h"
#include "reportwindowtable.h"
#include "frmanalysis.h"
#include "frmcompanyorganizationanalysis.h"

#include "opportunitiesfixture.h"

#include "analysisdata.h"
#include "chartframe.h"
#include "clsaccount.h"
#include "clscalendar.h"
#include "clscontact.h"
#include "datevalue.h"
#include "frmaccountslist.h"
#include "grid.h"
#include "mdlprocessform.h"
#include "organization.h"
#include "popupservices.h"
#include "salespipeline.h"
#include "screenports.h"
#include "childscreen.h"

#include <QApplication>
#include <QUrl>

namespace qv::analysis {
namespace {

using accounts::test::FakeRights;
using accounts::test::showLoaded;
using opportunities::test::OpportunitiesTest;
using records::RecordController;
using accounts::test::kAlice;
using accounts::test::kBob;
using client::test::kRunner;

// layoutOf works in units of 15 to the pixel, passed as the third and fourth arguments, so the 75
// units of margin are 5 pixels. With a height of 7005, three margins leave 7005 - 225 = 6780; a
// third of that, 2260, is the list. The chart then starts at 75 + 2260 + 75 = 2410 and is 7005 -
// 75 - 2410 = 4520 high.
TEST(AnalysisLayoutTest, TheListTakesAThirdTheChartTheRestAndZoomedOutTheChartAll)
{
    struct Case {
        const char* name;
        int w, h;
        bool zoomedOut;
        // An empty grid has two meanings in this table: with a chart beside it the list is hidden
        // by the zoom, and without one the window is too small for a layout at all.
        std::optional<QRect> grid;
        std::optional<QRect> chart;
    };
    // 10140 by 7005 is 676 by 467 pixels, the size at which open() shows the screens below. The
    // two small cases are 750 units in one direction, 50 pixels, and each is refused whatever the
    // other direction holds. Zoomed out the chart is 6780 high, since three margins are still
    // taken off the height.
    const Case cases[] = {
        {"split", 10140, 7005, false, QRect(75, 75, 9990, 2260), QRect(75, 2410, 9990, 4520)},
        {"zoomed out", 10140, 7005, true, std::nullopt, QRect(75, 75, 9990, 6780)},
        {"50 pixels wide", 750, 7005, false, std::nullopt, std::nullopt},
        {"50 pixels high, zoomed out", 10140, 750, true, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto l = FrmAnalysis::layoutOf(c.w, c.h, 15, 15, c.zoomedOut);
        // The expected chart doubles as the expected success of the call, so a case without a
        // chart demands that layoutOf returns nothing. The assertion comes first because the lines
        // below read both values.
        ASSERT_EQ(l.has_value(), c.chart.has_value());
        if (!l)
            continue;
        EXPECT_EQ(l->grid, c.grid);
        EXPECT_EQ(l->chart, *c.chart);
    }
    // The chart follows the list's height as read back after its move.
    const auto readBack = FrmAnalysis::layoutOf(10140, 7005, 15, 15, false, [](int) { return 2250; });
    ASSERT_TRUE(readBack);
    // The function passed last reports a height of 2250 where 2260 was asked for. The chart closes
    // the gap: its top is 75 + 2250 + 75 = 2400 and its height 7005 - 75 - 2400 = 4530, so its
    // bottom edge stays at 6930.
    EXPECT_EQ(readBack->chart, QRect(75, 2400, 9990, 4530));
    // One chart takes the whole window here: 6615 - 150 = 6465 wide and 5340 - 225 = 5115 high,
    // with the same margins as the zoomed-out chart above. The size is 441 by 356 pixels, as the
    // company chart test shows it.
    EXPECT_EQ(FrmCompanyOrganizationAnalysis::layoutOf(6615, 5340, 15, 15), QRect(75, 75, 6465, 5115));
    EXPECT_FALSE(FrmCompanyOrganizationAnalysis::layoutOf(750, 5340, 15, 15));
}

// Runs the analysis screens over real records: two accounts of one user and one opportunity on the
// first account. The screens work on the fixture's own controllers, so a test can change a
// recordset or a right directly and see the open screen answer to it. Web addresses go to a list
// instead of a browser.
class AnalysisScreensTest : public accounts::test::ScreensTest<OpportunitiesTest> {
protected:
    void SetUp() override
    {
        accounts::test::ScreensTest<OpportunitiesTest>::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so it has to be
        // asked for here, or the records below would be added to a database that was not set up.
        if (HasFatalFailure())
            return;
        // The pop-ups get a pointer to a member of this fixture. TearDown sets it back to null,
        // because the member ends with the test while the setting is global.
        popups::setPopupRights(&m_rights);
        installPopups(m_address, m_team);
        m_acme = addAccount(QStringLiteral("Acme"), kRunner);
        m_bright = addAccount(QStringLiteral("Bright Foods"), kRunner);
        // Only Acme gets the type Customer and a web address. Bright Foods keeps the type it was
        // added with, which is what gives the type chart two rows to start with.
        ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLACCOUNT SET F_ACCTYPE = 'Customer', F_ACCURL = 'www.acme.example' "
                                           "WHERE F_ACCID = '%1'")
                                .arg(m_acme)));
        (void)addOpportunity(QStringLiteral("Pumps"), kRunner, m_acme);
        // Answering true tells the caller that the address was opened. The function captures this,
        // so TearDown must replace it before the fixture goes.
        accounts::FrmAccountsList::setUrlOpener([this](const QUrl& url) {
            m_opened << url.toString();
            return true;
        });
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown even after a fatal failure in SetUp, so these steps also run
        // when SetUp stopped early. What refers to the fixture is taken back first, and the base
        // class comes last because the recordset and the pop-ups are closed while its surroundings
        // still exist.
        accounts::FrmAccountsList::setUrlOpener({});
        m_account.MyCloseRecordset();
        closePopFrms();
        uninstallPopups();
        popups::setPopupRights(nullptr);
        accounts::test::ScreensTest<OpportunitiesTest>::TearDown();
    }
    // Builds the screen of the given form name over the controller that its kind asks for, and
    // returns it loaded and shown. The controller is the fixture's and only borrowed, so the form
    // must not outlive the test.
    std::unique_ptr<FrmAnalysis> open(const char* formName)
    {
        const FrmAnalysis::Kind* kind = FrmAnalysis::kindOf(QLatin1String(formName));
        EXPECT_NE(kind, nullptr) << formName;
        // The two controllers are of different classes, so one branch is cast to the common base;
        // without it the conditional expression would have no common type.
        records::RecordController* controller = kind->opportunity() ? static_cast<records::RecordController*>(&m_opportunity)
                                                                    : &m_account;
        auto form = std::make_unique<FrmAnalysis>(*kind, controller);
        showLoaded(*form, QSize(676, 467));
        return form;
    }
    // Puts the focus on a control so that GetControlStatus answers for it. In Qt a widget receives
    // the keyboard focus only once its window is active, hence the activation first, and the
    // events have to run before the focus can be relied on.
    static void focus(QWidget& form, QWidget* control)
    {
        form.activateWindow();
        control->setFocus();
        QApplication::processEvents();
    }
    // The chart's rows as "value:count".
    static QStringList counts(AnalysisData& data, const char* column)
    {
        QStringList out;
        datasource::ClsRecordset& rs = data.recordset();
        // Rows of a recordset count from 1 to Rows() inclusive. The strings keep the recordset's
        // order, so a comparison with a whole list also checks the order.
        for (qint32 row = 1; row <= rs.Rows(); ++row)
            out << RecordController::valueOf(rs, QLatin1String(column), row).displayText() + u':'
                    + RecordController::valueOf(rs, QStringLiteral("Count"), row).displayText();
        return out;
    }

    // Grants what is not named in its denied list. Tests add to that list while a screen is open.
    FakeRights m_rights;
    accounts::ClsAccount m_account;
    accounts::ClsAddress m_address;
    accounts::ClsSalesTeam m_team;
    QString m_acme, m_bright;
    // The addresses handed to the opener, in order of opening.
    QStringList m_opened;
};

TEST_P(AnalysisScreensTest, TheTypeScreenShowsTheListsCountsZoomsAndComputesAgainWhenTheChartIsEntered)
{
    auto form = open("FrmAccountsTypeAnalysis");
    accounts::test::grab(*form, QStringLiteral("analysis-type") + suffix());
    // Pointer equality is meant: the list shows the controller's own recordset, not a copy. That
    // is why refreshing the controller further down reaches the screen.
    ASSERT_EQ(form->Grid1()->GridRecordset(), &m_account.AccountRecordset);
    ASSERT_NE(form->data(), nullptr);
    EXPECT_EQ(form->chart()->ChartRecordset(), &form->data()->recordset());
    EXPECT_EQ(form->chart()->Caption(), GetParam() == text::Language::Chinese ? QStringLiteral("类型分析")
                                                                               : QStringLiteral("Type Analysis"));
    EXPECT_EQ(form->zoomState(), QStringLiteral("ZoomIn"));
    // One row is Customer for Acme, the other the type Bright Foods was added with.
    EXPECT_EQ(counts(*form->data(), "Type").size(), 2);

    // Zoom: out hides the list and gives the chart the window; a value of neither kind changes
    // nothing; in shows the list again.
    const QRect split = form->chart()->geometry();
    form->zoom(charts::ZoomOut);
    EXPECT_EQ(form->zoomState(), QStringLiteral("ZoomOut"));
    EXPECT_FALSE(form->Grid1()->isVisible());
    // The chart moves up to the top margin: 75 units at 15 to the pixel are 5 pixels.
    EXPECT_EQ(form->chart()->geometry().top(), 5);
    form->zoom(7);
    EXPECT_EQ(form->zoomState(), QStringLiteral("ZoomOut"));
    EXPECT_FALSE(form->Grid1()->isVisible());
    form->zoom(charts::Zoomin);
    EXPECT_TRUE(form->Grid1()->isVisible());
    EXPECT_EQ(form->chart()->geometry(), split);

    // A changed type counts anew when the list is read again.
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLACCOUNT SET F_ACCTYPE = 'Customer' WHERE F_ACCID = '%1'").arg(m_bright)));
    (void)m_account.AccountRecordset.RefreshDataSource();
    // Lets work that the refresh left in the event queue finish before the counts are read.
    QApplication::processEvents();
    EXPECT_EQ(counts(*form->data(), "Type"), QStringList{QStringLiteral("Customer:2")});
    form->Form_Unload();
    // Unloading gives up the computed data, so a pointer taken from data() earlier must not be
    // used after it.
    EXPECT_EQ(form->data(), nullptr);
}

TEST_P(AnalysisScreensTest, ThePopUpRuleDecidesWhetherLeavingTheListComputesAndTheChartOnlyPrints)
{
    auto type = open("FrmAccountsTypeAnalysis");
    auto* data = type->data();
    ASSERT_NE(data, nullptr);
    // Entering the chart while a pop-up is open neither saves nor computes.
    QWidget popup;
    (void)screens::MdlProcessForm::AddPopFrm(&popup);
    datasource::ClsRecordset& rows = data->recordset();
    // Emptying the rows by hand makes a computation visible: the count stays 0 if none took place
    // and returns to 2, one row per account type, if one did.
    rows.setRows(0);
    type->chartEntered();
    EXPECT_EQ(rows.Rows(), 0);
    bool cancel = false;
    type->ExitFocus(cancel);
    EXPECT_TRUE(cancel); // the list keeps the focus
    // Forgets the registered pop-up. The same chartEntered call then computes, which shows that
    // the pop-up alone had held it back.
    screens::MdlProcessForm::resetForTests();
    type->chartEntered();
    EXPECT_EQ(rows.Rows(), 2);
    type->Form_Unload();

    // The industry screen saves and computes with a pop-up open.
    auto industry = open("FrmAccountsInductryAnalysis");
    (void)screens::MdlProcessForm::AddPopFrm(&popup);
    industry->data()->recordset().setRows(0);
    cancel = false;
    // The same call as on the type screen, with the same pop-up registered, but here cancel stays
    // false and the emptied rows are filled again. The rule belongs to the kind of screen, not to
    // the pop-up.
    industry->ExitFocus(cancel);
    EXPECT_FALSE(cancel);
    EXPECT_GT(industry->data()->recordset().Rows(), 0);
    screens::MdlProcessForm::resetForTests();

    // The focused control decides: the chart answers "Print" only; the list leaves "Import" to the
    // create right and the selection words to the query mode.
    focus(*industry, industry->chart());
    EXPECT_EQ(industry->GetControlStatus(QStringLiteral("Print")), 1);
    for (const char* word : {"Select All", "Save", "Import", "New"})
        EXPECT_EQ(industry->GetControlStatus(QLatin1String(word)), 0) << word;
    focus(*industry, industry->Grid1());
    EXPECT_EQ(industry->GetControlStatus(QStringLiteral("Import")), 1);
    // The right is withdrawn while the screen is open, and the next question already answers 0, so
    // the state is worked out at each call and not kept from loading. Select All and Save Query do
    // not depend on this right and stay at 1.
    m_rights.denied << QStringLiteral("2,1,2");
    EXPECT_EQ(industry->GetControlStatus(QStringLiteral("Import")), 0);
    EXPECT_EQ(industry->GetControlStatus(QStringLiteral("Select All")), 1);
    EXPECT_EQ(industry->GetControlStatus(QStringLiteral("Save Query")), 1);
    (void)m_account.AccountRecordset.NewQuery();
    // With the list in query mode there are no records to select, so the word that answered 1 a
    // moment ago answers 0.
    EXPECT_EQ(industry->GetControlStatus(QStringLiteral("Select All")), 0);
    industry->Form_Unload();
}

TEST_P(AnalysisScreensTest, TheWebAddressColumnOpensOnlyWebAddressesAndTheOpportunityScreensHaveNoImport)
{
    auto type = open("FrmAccountsTypeAnalysis");
    bool cancel = false;
    (void)m_account.AccountRecordset.setAbsolutePosition(1);
    // The order of the accounts is not assumed: the loop looks for Acme by its identifier and
    // makes that row the current one, because Jump takes the address from the current record.
    for (qint32 row = 1; row <= m_account.AccountRecordset.Rows(); ++row) {
        if (RecordController::valueOf(m_account.AccountRecordset, QStringLiteral("F_ACCID"), row).displayText() == m_acme)
            m_account.AccountRecordset.setAbsolutePosition(row);
    }
    type->Jump(QStringLiteral("F_ACCURL"), Variant::fromString(QStringLiteral("F_ACCURL")), cancel);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(m_opened, QStringList{QStringLiteral("http://www.acme.example")});
    type->Form_Unload();

    for (const char* name : {"FrmOpportunitiesSalesPipelineAnalysis", "FrmOpportunitiesBusiness",
                             "FrmOpportunitiesSourceAnalysis"}) {
        SCOPED_TRACE(name);
        auto form = open(name);
        ASSERT_NE(form->data(), nullptr);
        EXPECT_EQ(form->Grid1()->GridRecordset(), &m_opportunity.OpportunityRecordset);
        EXPECT_EQ(form->zoomState(), QStringLiteral("ZoomIn"));
        accounts::test::grab(*form, QString::fromLatin1(name).toLower() + suffix());
        focus(*form, form->Grid1());
        // No right is denied in this test, so the 0 comes from the screen itself, while Lock on
        // the same focused list answers 1.
        EXPECT_EQ(form->GetControlStatus(QStringLiteral("Import")), 0);
        EXPECT_EQ(form->GetControlStatus(QStringLiteral("Lock")), 1);
        form->Form_Unload();
    }
}

TEST_P(AnalysisScreensTest, TheCompanyChartShowsActiveUsersByLoginNameWithoutSurnameAndReadsAgainAtEachOpening)
{
    // With the surname emptied, the chart has to fall back on Alice's login name, which is
    // compared further down with the one in the users table.
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLUSER SET F_USURNAME = '' WHERE F_UID = %1").arg(kAlice)));
    // (A surname is never NULL in the users table: the empty one stands for both.)
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLUSER SET F_ISACTIVE = 0 WHERE F_UID = %1").arg(kBob)));
    // The data object lives outside the loop and is lent to each form in turn. The second pass
    // therefore checks that closing left it in a state from which it can be opened again.
    ClsCompanyOrgAnalysis data;
    data.setDataCenter(m_dc.get());
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        FrmCompanyOrganizationAnalysis form(data);
        // 441 by 356 pixels are the 6615 by 5340 units of the layout test.
        showLoaded(form, QSize(441, 356));
        if (opening == 0)
            accounts::test::grab(form, QStringLiteral("company-organization") + suffix());
        EXPECT_EQ(data.State, 1);
        ASSERT_EQ(form.Organization1()->ChartRecordset(), &data.CompanyOrganizationAnalysis);
        // The name column keeps the name F_USURNAME even where the login name has been put into
        // it, so the chart reads a single column for each user.
        EXPECT_EQ(form.Organization1()->F_FirstName(), QStringLiteral("F_USURNAME"));
        QStringList names;
        QStringList ids;
        datasource::ClsRecordset& rs = data.CompanyOrganizationAnalysis;
        for (qint32 row = 1; row <= rs.Rows(); ++row) {
            names << RecordController::valueOf(rs, QStringLiteral("F_USURNAME"), row).displayText();
            ids << RecordController::valueOf(rs, QStringLiteral("F_UID"), row).displayText();
        }
        // The expected number is asked from the database, so users that the fixture adds on its
        // own do not disturb the test. Bob, made inactive above, must be missing.
        EXPECT_EQ(ids.size(), scalar(QStringLiteral("SELECT COUNT(*) FROM TBLUSER WHERE F_ISACTIVE = 1")).toInt());
        EXPECT_FALSE(ids.contains(QString::number(kBob)));
        // Names and identifiers were gathered in the same loop, so the position of an identifier
        // in one list is the position of its name in the other.
        EXPECT_EQ(names.at(ids.indexOf(QString::number(kAlice))),
                  scalar(QStringLiteral("SELECT F_ULOGINNAME FROM TBLUSER WHERE F_UID = %1").arg(kAlice)));
        EXPECT_EQ(names.at(ids.indexOf(QString::number(kRunner))), m_dc->UserLoginName);
        // Nothing is ever unsaved; the focused chart answers its own words.
        EXPECT_EQ(form.Save(), 0);
        focus(form, form.Organization1());
        EXPECT_EQ(form.GetControlStatus(QStringLiteral("Print")), 1);
        EXPECT_EQ(form.GetControlStatus(QStringLiteral("Save")), 0);
        bool cancel = false;
        // The form may set cancel to keep itself open; it has to stay false before Form_Unload is
        // called.
        form.Form_QueryUnload(cancel);
        EXPECT_FALSE(cancel);
        form.Form_Unload();
        EXPECT_EQ(data.State, 0);
        // The data outlives the form, yet the chart must let go of the recordset on unloading,
        // since the next form shows the same one.
        EXPECT_EQ(form.Organization1()->ChartRecordset(), nullptr);
    }
}

TEST(ReportMenuTest, TheCalendarConditionTakesTheRangeAndTheRepeatsThatReachIntoIt)
{
    // The end is exclusive and the begin inclusive: an activity at midnight on 20 October is
    // outside the range, one at midnight on 13 October inside. A repeated activity counts if it
    // starts before the end and repeats until the begin or later, so one of 1 October repeating
    // until 14 October is taken although its own date is earlier.
    EXPECT_EQ(MdProcessReport::calendarCondition(QDate(2003, 10, 13), QDate(2003, 10, 20), QStringLiteral("7")),
              QStringLiteral("((F_ACTESDATE>='10/13/2003 0:0:0' and F_ACTESDATE<'10/20/2003 0:0:0') or "
                             "(F_ACTNEEDREPT=1 and (F_ACTESDATE<'10/20/2003 0:0:0' and "
                             "F_ACTREPTEDATE>='10/13/2003 0:0:0'))) and F_ACTORID=7"));
}

// A screen that answers Save as told (tests of the report menu's first steps).
class SavingScreen : public shell::ChildScreen {
public:
    explicit SavingScreen(int answer) : m_answer(answer) {}
    void FrmChildCommand(const QString&) override {}
    // 0 means saved and lets ShowReport go on; the test below uses 1 for a screen that cannot
    // save. The other members only fill the interface with neutral answers.
    int Save() override { return m_answer; }
    int GetControlStatus(const QString&) override { return 0; }
    QString ActiveControlName() const override { return {}; }
    std::optional<qint64> ActiveControlRows() const override { return std::nullopt; }
    bool ActiveControlInQuery() const override { return false; }
    QWidget* widget() override { return nullptr; }
    bool RefuseUnload() override { return false; }

private:
    int m_answer;
};

TEST_P(AnalysisScreensTest, TheReportMenuAsksForTheListsFrameConditionAndOrderByTheScopeOpenedLast)
{
    // The scope opened here decides the frame names expected below: 2 on the accounts gives
    // AccountMyTeamAccount, 1 on the opportunities gives OpportunityMyOpportunity.
    ASSERT_EQ(m_account.MyOpenRecordset(2), 0);
    ASSERT_EQ(m_opportunity.MyOpenRecordset(1), 0);
    accounts::ClsContact noContacts;
    calendar::ClsCalendar calendar;
    MdProcessReport::Sources sources;
    sources.account = &m_account;
    sources.opportunity = &m_opportunity;
    sources.expense = &noContacts; // a list without rows stands for an empty expense list
    sources.calendar = &calendar;
    sources.menuCaption = [](const QString& menu) { return QStringLiteral("caption of ") + menu; };
    sources.userId = kRunner;
    QString accountCondition;
    QString accountOrder;
    // GetCondition and GetOrderBy return an error that converts to true, so false is success. The
    // values are read from the open lists, which lets the table below expect whatever condition
    // and order those lists really have.
    ASSERT_FALSE(m_account.AccountRecordset.GetCondition(accountCondition));
    ASSERT_FALSE(m_account.AccountRecordset.GetOrderBy(accountOrder));
    QString opportunityCondition;
    QString opportunityOrder;
    ASSERT_FALSE(m_opportunity.OpportunityRecordset.GetCondition(opportunityCondition));
    ASSERT_FALSE(m_opportunity.OpportunityRecordset.GetOrderBy(opportunityOrder));

    // Sources are captured by reference, so a change to them further down counts for the next
    // request. A failure is reported and also comes back empty; an empty result without a report
    // means that there is nothing to print.
    const auto request = [&](int command, const QString& percentage = {}) {
        Result<std::optional<ReportRequest>> r = MdProcessReport::prepare(command, percentage, sources);
        EXPECT_TRUE(r.ok()) << command;
        return r.ok() ? r.value() : std::nullopt;
    };
    struct Case {
        int command;
        QString percentage;
        ReportRequest expected;
    };
    // The percentage of command 17 travels in the third field, the group title, where other
    // reports carry the caption of their menu item. Command 16 has the current opportunity's
    // identifier as its condition and no sort order.
    const Case cases[] = {
        {21, {}, {"AccountList", "AccountMyTeamAccount", {}, 0, {}, {}, accountCondition, accountOrder, 0, {}}},
        {17, "80", {"RevenueAnalize", "OpportunityMyOpportunity", "80", 0, {}, {}, opportunityCondition, opportunityOrder, 0, {}}},
        {11, {}, {"OpportunityByCity", "OpportunityMyOpportunity", "caption of Mnu_OpportunityByCity", 0, {}, {},
                  opportunityCondition, opportunityOrder, 0, {}}},
        // The detail report prints the current opportunity.
        {16, {}, {"OpportunityList", "OpportunityMyOpportunity", "caption of Mnu_OpportunityDetail", 5, {}, {},
                  RecordController::valueOf(m_opportunity.OpportunityRecordset, QStringLiteral("F_OPPID")).displayText(),
                  {}, kRunner, {}}},
        {19, {}, {"TeamRevenueAnalize", "OpportunityMyOpportunity", {}, 0, {}, {}, opportunityCondition, opportunityOrder, 0, {}}},
        // The profit reports: the sales profit named after the opportunities' scope, the account
        // profit over the accounts' frame, all of its profit (every account); both with the list's
        // condition.
        {20, {}, {"MySalesProfit", "OpportunityMyOpportunity", "caption of Mnu_SalesProfit", 0, {}, {}, opportunityCondition, opportunityOrder, 0, {}}},
        {22, {}, {"AccountProfit", "AccountMyTeamAccount", "caption of Mnu_AccountProfit", 0, {}, {}, accountCondition, accountOrder, 100, {}}},
        // The business reports of a scope's records: its frame alone (the list's query names columns
        // these reports do not have); the service reports over every request the user reads.
        {400, {}, {"AccountAsset", "AccountMyTeamAccount", "caption of Mnu_AccountAsset", 0, {}, {}, {}, {}, 0, {}}},
        {401, {}, {"ServiceSurvey", "AvailableService", "caption of Mnu_ServiceSurvey", 0, {}, {}, {}, {}, 0, {}}},
        {402, {}, {"ServiceExpense", "AvailableService", "caption of Mnu_ServiceExpense", 0, {}, {}, {}, {}, 0, {}}},
        {406, {}, {"ServiceCategory", "AvailableService", "caption of Mnu_ServiceCategory", 0, {}, {}, {}, {}, 0, {}}},
        {403, {}, {"AccountCategory", "AccountMyTeamAccount", "caption of Mnu_AccountCategory", 0, {}, {}, {}, {}, 0, {}}},
        {404, {}, {"OpportunityCategory", "OpportunityMyOpportunity", "caption of Mnu_OpportunityCategory", 0, {}, {}, {}, {}, 0, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(request(c.command, c.percentage), std::optional<ReportRequest>(c.expected));
    }
    // Another scope than the three lists' has no frame; an empty expense list and an unknown
    // number prepare nothing.
    m_opportunity.State = 5;
    ASSERT_TRUE(request(15));
    // The open report is still prepared in this scope, only without a frame name; the scores and
    // the profit below are refused altogether.
    EXPECT_EQ(request(15)->frameName, QString());
    EXPECT_FALSE(request(151));
    EXPECT_FALSE(request(99));
    EXPECT_FALSE(request(20)) << "no sales profit outside the three opportunity scopes";
    EXPECT_FALSE(request(404)) << "no category scores outside the three opportunity scopes";
    EXPECT_FALSE(request(405)) << "no contact category scores without a contact list";

    // The product reports over the open product list (the accounts' list stands in for it): the
    // statistics count the widest range of opportunities the user may browse, the stock reports
    // read the product frame with the list's condition; an empty price list prints nothing.
    sources.priceList = &noContacts;
    sources.product = &m_account;
    EXPECT_FALSE(request(161));
    const auto byCity = request(171);
    ASSERT_TRUE(byCity);
    EXPECT_EQ(byCity->reportName, QStringLiteral("ProductStatistics"));
    EXPECT_EQ(byCity->groupTitle, QStringLiteral("PRD_CITY"));
    // No function for the browsing right is set yet, and the widest range, 3, is taken. Once a
    // function grants only range 1, the same kind of report falls back to 1, and with no range
    // granted nothing is prepared.
    EXPECT_EQ(byCity->productScope, std::optional<qint32>(3));
    EXPECT_EQ(byCity->condition, accountCondition);
    sources.browsesOpportunities = [](qint32 range) { return range == 1; };
    EXPECT_EQ(request(173)->productScope, std::optional<qint32>(1));
    sources.browsesOpportunities = [](qint32) { return false; };
    EXPECT_FALSE(request(172)) << "no opportunities to count";
    const auto stock = request(174);
    ASSERT_TRUE(stock);
    EXPECT_EQ(stock->reportName, QStringLiteral("ProductInventory"));
    EXPECT_EQ(stock->frameName, QStringLiteral("ProductAllProduct"));
    EXPECT_EQ(stock->groupTitle, QStringLiteral("caption of Mnu_ProductInventory"));
    EXPECT_EQ(stock->condition, accountCondition);
    EXPECT_EQ(request(176)->reportName, QStringLiteral("InventoryAvailability"));

    // The calendar reports: before any view is opened, today's week and month of the user's own
    // calendar; then the week of Wednesday 15 October 2003 as a view shows it.
    const QDate today = QDate::currentDate();
    const auto thisWeek = request(122);
    ASSERT_TRUE(thisWeek);
    // dayOfWeek is 1 for Monday to 7 for Sunday, so 1 - day leads back to Monday and 8 - day to
    // the Monday after, the exclusive end. For Wednesday 15 October 2003 these are -2 and +5 days:
    // the 13th and the 20th.
    EXPECT_EQ(thisWeek->begin, today.addDays(1 - today.dayOfWeek()));
    EXPECT_EQ(thisWeek->end, today.addDays(8 - today.dayOfWeek()));
    const auto thisMonth = request(123);
    ASSERT_TRUE(thisMonth);
    const QDate firstOfMonth(today.year(), today.month(), 1);
    // The month starts with the Monday of the week that holds its first day, so begin may lie in
    // the month before: for October 2003, whose first is a Wednesday, it is 29 September. The
    // heading checked next must still name the month itself.
    EXPECT_EQ(thisMonth->begin, firstOfMonth.addDays(1 - firstOfMonth.dayOfWeek()));
    EXPECT_EQ(reports::calendarDateLine(3, false, *thisMonth->begin, *thisMonth->end),
              QStringLiteral("%1-%2").arg(today.year()).arg(today.month()));
    const QString owner = calendar.GetUserID(-1);
    ASSERT_FALSE(owner.isEmpty());
    EXPECT_EQ(thisWeek->condition, MdProcessReport::calendarCondition(*thisWeek->begin, *thisWeek->end, owner));
    // Setting the two dates imitates a view that has been opened; from here on the requests take
    // this range and not today's.
    calendar.Min_Date = Variant::fromDate(dates::fromDateTime(QDate(2003, 10, 13), QTime(0, 0)).value());
    calendar.Max_Date = Variant::fromDate(dates::fromDateTime(QDate(2003, 10, 20), QTime(0, 0)).value());
    const auto week = request(122);
    ASSERT_TRUE(week);
    EXPECT_EQ(week->frameName, QStringLiteral("Calendar"));
    EXPECT_EQ(week->begin, QDate(2003, 10, 13));
    EXPECT_EQ(week->end, QDate(2003, 10, 20));
    // The heading names the days shown, Monday to Sunday.
    EXPECT_EQ(reports::calendarDateLine(2, false, *week->begin, *week->end),
              QLocale().toString(QDate(2003, 10, 13), QLocale::ShortFormat) + QStringLiteral(" - ")
                  + QLocale().toString(QDate(2003, 10, 19), QLocale::ShortFormat));
    EXPECT_EQ(week->sortOrder, QStringLiteral("F_ACTESDATE ASC"));
    EXPECT_EQ(week->condition, MdProcessReport::calendarCondition(QDate(2003, 10, 13), QDate(2003, 10, 20), owner));
    EXPECT_EQ(week->reportType, 2);
    const auto day = request(121);
    ASSERT_TRUE(day);
    // The daily report takes the same end from the calendar, Max_Date, but unlike the weekly one
    // asks for no sort order.
    EXPECT_EQ(day->end, QDate(2003, 10, 20));
    EXPECT_EQ(day->sortOrder, QString());

    // ShowReport: nothing without an active screen or while it cannot save; a viewer's failure is
    // reported under "ViewReport".
    QList<ReportRequest> requests;
    // Notes each request that gets as far as a window. It answers 1 for the account list and 0 for
    // the others, so that one viewer serves both for a result that is reported to the user and for
    // one that is not.
    const MdProcessReport::Viewer viewer = [&requests](ReportRequest& r) -> Result<qint32> {
        requests << r;
        return qint32(r.reportName == QLatin1String("AccountList") ? 1 : 0);
    };
    SavingScreen refusing(1);
    SavingScreen saving(0);
    (void)MdProcessReport::ShowReport(21, {}, sources, nullptr, m_dc.get(), viewer);
    (void)MdProcessReport::ShowReport(21, {}, sources, &refusing, m_dc.get(), viewer);
    // Neither the missing screen nor the one that cannot save reached the viewer.
    EXPECT_TRUE(requests.isEmpty());
    // Messages of the two calls above must not be counted with those of the next one.
    this->shown.clear();
    (void)MdProcessReport::ShowReport(21, {}, sources, &saving, m_dc.get(), viewer);
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(this->shown.size(), 1) << this->shown.join(u',').toStdString();
    this->shown.clear();
    (void)MdProcessReport::ShowReport(17, QStringLiteral("60"), sources, &saving, m_dc.get(), viewer);
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests.last().groupTitle, QStringLiteral("60"));
    EXPECT_TRUE(this->shown.isEmpty());
    // A cancelled template choice says nothing; another failure of the viewer is shown.
    for (const auto& [number, said] : {std::pair{reports::kDialogCancelError, 0}, std::pair{quint32(-1), 1}}) {
        this->shown.clear();
        const MdProcessReport::Viewer failing = [number](ReportRequest&) -> Result<qint32> {
            return ErrorInfo{number, QStringLiteral("View Report"), QStringLiteral("Chosen or not")};
        };
        (void)MdProcessReport::ShowReport(21, {}, sources, &saving, m_dc.get(), failing);
        EXPECT_EQ(this->shown.size(), said) << number;
    }
}

// Each report item reaches a window through the viewer, and the program's windows include it (the
// revenue analysis items are the business reports').
TEST_P(AnalysisScreensTest, EveryReportItemOpensAWindowThatTheProgramHas)
{
    // Both lists are opened with rows, since an item whose list is empty may prepare no request
    // and would then open no window.
    ASSERT_EQ(m_account.MyOpenRecordset(1), 0);
    ASSERT_EQ(m_opportunity.MyOpenRecordset(1), 0);
    accounts::ClsContact contacts;
    calendar::ClsCalendar calendar;
    (void)calendar.ReadUserInformation();
    calendar.Min_Date = Variant::fromDate(dates::fromDateTime(QDate(2003, 10, 13), QTime(0, 0)).value());
    calendar.Max_Date = Variant::fromDate(dates::fromDateTime(QDate(2003, 10, 20), QTime(0, 0)).value());
    MdProcessReport::Sources sources;
    sources.account = &m_account;
    sources.opportunity = &m_opportunity;
    contacts.State = 1; // the own contacts' scope, as the contact screens open it
    sources.contact = &contacts;
    sources.activity = &m_opportunity; // any list: the request's frame and condition are not what is asked here
    sources.calendar = &calendar;
    sources.menuCaption = [](const QString& menu) { return menu; };
    // Windows that record that they were asked for, in place of the program's.
    class Recording : public reports::ReportWindow {
    public:
        // Returns at once, so the test does not stop at a modal window waiting for the user.
        void showModal() override {}
    };
    const QStringList windows = {QStringLiteral("frmOpp_byCity"),    QStringLiteral("frmOpportunityDetail"),
                                 QStringLiteral("frmAccountList"),   QStringLiteral("frmContactBy"),
                                 QStringLiteral("frmTaskList"),      QStringLiteral("frmCalendar"),
                                 QStringLiteral("frmDailyCalendar"), QStringLiteral("frmExpenseBy"),
                                 QStringLiteral("frmTaskDetail"),    QStringLiteral("FrmSalesProfit"),
                                 QStringLiteral("FrmAccountProfit"), QStringLiteral("FrmAccountAsset"),
                                 QStringLiteral("FrmServiceSurvey"), QStringLiteral("FrmCategory")};
    QStringList opened;
    // These hold the recording windows under the program's names for as long as they live, so they
    // have to stay until the loop over the items has ended.
    std::vector<std::unique_ptr<reports::ScopedReportWindow>> scoped;
    for (const QString& name : windows)
        scoped.push_back(std::make_unique<reports::ScopedReportWindow>(
            name, [&opened, name](const reports::ReportWindowOptions&) {
                opened << name;
                return std::make_unique<Recording>();
            }));
    class NoDialog : public reports::ReportFileDialog {
    protected:
        // No value means that no file was chosen; the viewer can ask without a real dialog
        // appearing.
        std::optional<QString> present(Mode) override { return std::nullopt; }
    } dialog;
    SavingScreen saving(0);
    const MdProcessReport::Viewer viewer = MdProcessReport::reportViewer(*m_dc, &dialog);
    // Several items share a window: 11 to 15 open frmOpp_byCity, and 402 opens the window of the
    // sales profit, FrmSalesProfit, although it is a service report.
    const struct {
        int command;
        const char* window;
    } items[] = {{11, "frmOpp_byCity"},     {12, "frmOpp_byCity"}, {13, "frmOpp_byCity"},    {14, "frmOpp_byCity"},
                 {15, "frmOpp_byCity"},     {16, "frmOpportunityDetail"}, {21, "frmAccountList"},
                 {31, "frmContactBy"},      {34, "frmContactBy"},  {41, "frmTaskList"},      {42, "frmTaskDetail"},    {20, "FrmSalesProfit"},   {22, "FrmAccountProfit"},
                 {121, "frmDailyCalendar"},
                 {122, "frmCalendar"},      {123, "frmCalendar"},  {152, "frmExpenseBy"},    {153, "frmExpenseBy"},
                 {400, "FrmAccountAsset"},  {401, "FrmServiceSurvey"}, {402, "FrmSalesProfit"}, {403, "FrmCategory"},
                 {404, "FrmCategory"},      {405, "FrmCategory"}};
    // Items 152 and 153 need an expense list with rows, because an empty one prepares nothing. The
    // opportunities serve, as only the choice of the window is tested.
    sources.expense = &m_opportunity;
    for (const auto& item : items) {
        SCOPED_TRACE(item.command);
        opened.clear();
        (void)MdProcessReport::ShowReport(item.command, {}, sources, &saving, m_dc.get(), viewer);
        // Comparing with a list of one name fails on a wrong window, on none and on a second one
        // alike.
        EXPECT_EQ(opened, QStringList{QLatin1String(item.window)});
    }
    // The recording windows go before the program registers its own, so that the check below
    // speaks of the program's windows and not of these.
    scoped.clear();
    // The program's table has every one of them.
    reports::registerReportWindows();
    for (const QString& name : windows)
        EXPECT_TRUE(reports::ReportWindowTable::instance().contains(name)) << name.toStdString();
}

// Each TEST_P above runs once in English and once in Chinese, with the language as its parameter;
// the two plain TESTs do not depend on the language and run once.
INSTANTIATE_TEST_SUITE_P(Languages, AnalysisScreensTest, testing::Values(text::Language::English, text::Language::Chinese));

} // namespace
} // namespace qv::analysis
