// The analysis screens as the user meets them: the layout and the zoom, the list and the chart kept
// in step, the command states by focused control, the web-address jump, and the company
// organisation chart over the users view, in both languages.
#include "clscompanyorganalysis.h"
#include "frmanalysis.h"
#include "frmcompanyorganizationanalysis.h"

#include "opportunitiesfixture.h"

#include "analysisdata.h"
#include "chartframe.h"
#include "clsaccount.h"
#include "frmaccountslist.h"
#include "grid.h"
#include "mdlprocessform.h"
#include "organization.h"
#include "popupservices.h"
#include "salespipeline.h"
#include "screenports.h"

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

TEST(AnalysisLayoutTest, TheListTakesAThirdTheChartTheRestAndZoomedOutTheChartAll)
{
    struct Case {
        const char* name;
        int w, h;
        bool zoomedOut;
        std::optional<QRect> grid;
        std::optional<QRect> chart;
    };
    const Case cases[] = {
        {"split", 10140, 7005, false, QRect(75, 75, 9990, 2260), QRect(75, 2410, 9990, 4520)},
        {"zoomed out", 10140, 7005, true, std::nullopt, QRect(75, 75, 9990, 6780)},
        {"50 pixels wide", 750, 7005, false, std::nullopt, std::nullopt},
        {"50 pixels high, zoomed out", 10140, 750, true, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto l = FrmAnalysis::layoutOf(c.w, c.h, 15, 15, c.zoomedOut);
        ASSERT_EQ(l.has_value(), c.chart.has_value());
        if (!l)
            continue;
        EXPECT_EQ(l->grid, c.grid);
        EXPECT_EQ(l->chart, *c.chart);
    }
    // The chart follows the list's height as read back after its move.
    const auto readBack = FrmAnalysis::layoutOf(10140, 7005, 15, 15, false, [](int) { return 2250; });
    ASSERT_TRUE(readBack);
    EXPECT_EQ(readBack->chart, QRect(75, 2400, 9990, 4530));
    EXPECT_EQ(FrmCompanyOrganizationAnalysis::layoutOf(6615, 5340, 15, 15), QRect(75, 75, 6465, 5115));
    EXPECT_FALSE(FrmCompanyOrganizationAnalysis::layoutOf(750, 5340, 15, 15));
}

class AnalysisScreensTest : public accounts::test::ScreensTest<OpportunitiesTest> {
protected:
    void SetUp() override
    {
        accounts::test::ScreensTest<OpportunitiesTest>::SetUp();
        if (HasFatalFailure())
            return;
        popups::setPopupRights(&m_rights);
        installPopups(m_address, m_team);
        m_acme = addAccount(QStringLiteral("Acme"), kRunner);
        m_bright = addAccount(QStringLiteral("Bright Foods"), kRunner);
        ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLACCOUNT SET F_ACCTYPE = 'Customer', F_ACCURL = 'www.acme.example' "
                                           "WHERE F_ACCID = '%1'")
                                .arg(m_acme)));
        (void)addOpportunity(QStringLiteral("Pumps"), kRunner, m_acme);
        accounts::FrmAccountsList::setUrlOpener([this](const QUrl& url) {
            m_opened << url.toString();
            return true;
        });
    }
    void TearDown() override
    {
        accounts::FrmAccountsList::setUrlOpener({});
        m_account.MyCloseRecordset();
        closePopFrms();
        uninstallPopups();
        popups::setPopupRights(nullptr);
        accounts::test::ScreensTest<OpportunitiesTest>::TearDown();
    }
    std::unique_ptr<FrmAnalysis> open(const char* formName)
    {
        const FrmAnalysis::Kind* kind = FrmAnalysis::kindOf(QLatin1String(formName));
        EXPECT_NE(kind, nullptr) << formName;
        records::RecordController* controller = kind->opportunity() ? static_cast<records::RecordController*>(&m_opportunity)
                                                                    : &m_account;
        auto form = std::make_unique<FrmAnalysis>(*kind, controller);
        showLoaded(*form, QSize(676, 467));
        return form;
    }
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
        for (qint32 row = 1; row <= rs.Rows(); ++row)
            out << RecordController::valueOf(rs, QLatin1String(column), row).displayText() + u':'
                    + RecordController::valueOf(rs, QStringLiteral("Count"), row).displayText();
        return out;
    }

    FakeRights m_rights;
    accounts::ClsAccount m_account;
    accounts::ClsAddress m_address;
    accounts::ClsSalesTeam m_team;
    QString m_acme, m_bright;
    QStringList m_opened;
};

TEST_P(AnalysisScreensTest, TheTypeScreenShowsTheListsCountsZoomsAndComputesAgainWhenTheChartIsEntered)
{
    auto form = open("FrmAccountsTypeAnalysis");
    accounts::test::grab(*form, QStringLiteral("analysis-type") + suffix());
    ASSERT_EQ(form->Grid1()->GridRecordset(), &m_account.AccountRecordset);
    ASSERT_NE(form->data(), nullptr);
    EXPECT_EQ(form->chart()->ChartRecordset(), &form->data()->recordset());
    EXPECT_EQ(form->chart()->Caption(), GetParam() == text::Language::Chinese ? QStringLiteral("类型分析")
                                                                               : QStringLiteral("Type Analysis"));
    EXPECT_EQ(form->zoomState(), QStringLiteral("ZoomIn"));
    EXPECT_EQ(counts(*form->data(), "Type").size(), 2);

    // Zoom: out hides the list and gives the chart the window; a value of neither kind changes
    // nothing; in shows the list again.
    const QRect split = form->chart()->geometry();
    form->zoom(charts::ZoomOut);
    EXPECT_EQ(form->zoomState(), QStringLiteral("ZoomOut"));
    EXPECT_FALSE(form->Grid1()->isVisible());
    EXPECT_EQ(form->chart()->geometry().top(), 5);
    form->zoom(7);
    EXPECT_EQ(form->zoomState(), QStringLiteral("ZoomOut"));
    EXPECT_FALSE(form->Grid1()->isVisible());
    form->zoom(charts::Zoomin);
    EXPECT_TRUE(form->Grid1()->isVisible());
    EXPECT_EQ(form->chart()->geometry(), split);

    // A changed type counts anew only once the chart is entered (after the list saved).
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLACCOUNT SET F_ACCTYPE = 'Customer' WHERE F_ACCID = '%1'").arg(m_bright)));
    (void)m_account.AccountRecordset.RefreshDataSource();
    QApplication::processEvents();
    EXPECT_EQ(counts(*form->data(), "Type"), QStringList{QStringLiteral("Customer:2")});
    form->Form_Unload();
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
    rows.setRows(0);
    type->chartEntered();
    EXPECT_EQ(rows.Rows(), 0);
    bool cancel = false;
    type->ExitFocus(cancel);
    EXPECT_TRUE(cancel); // the list keeps the focus
    screens::MdlProcessForm::resetForTests();
    type->chartEntered();
    EXPECT_EQ(rows.Rows(), 2);
    type->Form_Unload();

    // The industry screen saves and computes with a pop-up open.
    auto industry = open("FrmAccountsInductryAnalysis");
    (void)screens::MdlProcessForm::AddPopFrm(&popup);
    industry->data()->recordset().setRows(0);
    cancel = false;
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
    m_rights.denied << QStringLiteral("2,1,2");
    EXPECT_EQ(industry->GetControlStatus(QStringLiteral("Import")), 0);
    EXPECT_EQ(industry->GetControlStatus(QStringLiteral("Select All")), 1);
    EXPECT_EQ(industry->GetControlStatus(QStringLiteral("Save Query")), 1);
    (void)m_account.AccountRecordset.NewQuery();
    EXPECT_EQ(industry->GetControlStatus(QStringLiteral("Select All")), 0);
    industry->Form_Unload();
}

TEST_P(AnalysisScreensTest, TheWebAddressColumnOpensOnlyWebAddressesAndTheOpportunityScreensHaveNoImport)
{
    auto type = open("FrmAccountsTypeAnalysis");
    bool cancel = false;
    (void)m_account.AccountRecordset.setAbsolutePosition(1);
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
        EXPECT_EQ(form->GetControlStatus(QStringLiteral("Import")), 0);
        EXPECT_EQ(form->GetControlStatus(QStringLiteral("Lock")), 1);
        form->Form_Unload();
    }
}

TEST_P(AnalysisScreensTest, TheCompanyChartShowsActiveUsersByLoginNameWithoutSurnameAndReadsAgainAtEachOpening)
{
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLUSER SET F_USURNAME = '' WHERE F_UID = %1").arg(kAlice)));
    // (A surname is never NULL in the users table: the empty one stands for both.)
    ASSERT_TRUE(execute(QStringLiteral("UPDATE TBLUSER SET F_ISACTIVE = 0 WHERE F_UID = %1").arg(kBob)));
    ClsCompanyOrgAnalysis data;
    data.setDataCenter(m_dc.get());
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        FrmCompanyOrganizationAnalysis form(data);
        showLoaded(form, QSize(441, 356));
        if (opening == 0)
            accounts::test::grab(form, QStringLiteral("company-organization") + suffix());
        EXPECT_EQ(data.State, 1);
        ASSERT_EQ(form.Organization1()->ChartRecordset(), &data.CompanyOrganizationAnalysis);
        EXPECT_EQ(form.Organization1()->F_FirstName(), QStringLiteral("F_USURNAME"));
        QStringList names;
        QStringList ids;
        datasource::ClsRecordset& rs = data.CompanyOrganizationAnalysis;
        for (qint32 row = 1; row <= rs.Rows(); ++row) {
            names << RecordController::valueOf(rs, QStringLiteral("F_USURNAME"), row).displayText();
            ids << RecordController::valueOf(rs, QStringLiteral("F_UID"), row).displayText();
        }
        EXPECT_EQ(ids.size(), scalar(QStringLiteral("SELECT COUNT(*) FROM TBLUSER WHERE F_ISACTIVE = 1")).toInt());
        EXPECT_FALSE(ids.contains(QString::number(kBob)));
        EXPECT_EQ(names.at(ids.indexOf(QString::number(kAlice))),
                  scalar(QStringLiteral("SELECT F_ULOGINNAME FROM TBLUSER WHERE F_UID = %1").arg(kAlice)));
        EXPECT_EQ(names.at(ids.indexOf(QString::number(kRunner))), m_dc->UserLoginName);
        // Nothing is ever unsaved; the focused chart answers its own words.
        EXPECT_EQ(form.Save(), 0);
        focus(form, form.Organization1());
        EXPECT_EQ(form.GetControlStatus(QStringLiteral("Print")), 1);
        EXPECT_EQ(form.GetControlStatus(QStringLiteral("Save")), 0);
        bool cancel = false;
        form.Form_QueryUnload(cancel);
        EXPECT_FALSE(cancel);
        form.Form_Unload();
        EXPECT_EQ(data.State, 0);
        EXPECT_EQ(form.Organization1()->ChartRecordset(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, AnalysisScreensTest, testing::Values(text::Language::English, text::Language::Chinese));

} // namespace
} // namespace qv::analysis
