// The account's Categories tab over the account controller and the category list on a running data
// server, in both languages: the grid bound to the record's categories and following the sheet's
// account, its New whatever the create right, its focus let go while a pop-up is open, and what
// closing it leaves behind. The opportunity and contact tabs are rows of the same table.
#include "categoriesfixture.h"

#include "clsaccount.h"
#include "clshostcategory.h"
#include "clspickcategory.h"
#include "frmaccounttab.h"

#include "grid.h"
#include "pickercontrollers.h"
#include "recordsheet.h"

#include <QApplication>

namespace qv::categories::test {
namespace {

using accounts::FrmAccountTab;
using accounts::test::FakeRights;
using client::test::kRunner;

TEST(CategoryTabRowsTest, TheTabsAreRowsOverTheCategoryList)
{
    for (const auto& [form, host, kind, leaves] : {std::tuple{"FrmOpportunityCategories", "ClsOpportunity", 1, false},
                                                   std::tuple{"FrmAccountCategories", "ClsAccount", 2, true},
                                                   std::tuple{"FrmContactCategories", "ClsContact", 3, false},
                                                   std::tuple{"FrmProposalCategories", "ClsProposal", 5, false},
                                                   std::tuple{"FrmContractCategories", "ClsContract", 6, false}}) {
        SCOPED_TRACE(form);
        const FrmAccountTab::Kind* k = FrmAccountTab::kindOf(QLatin1String(form));
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->host, QLatin1String(host));
        EXPECT_EQ(k->related, QStringLiteral("ClsHostCategory"));
        EXPECT_EQ(k->relatedScope, kind);
        EXPECT_EQ(k->gridTitles, QStringLiteral("Categories"));
        EXPECT_FALSE(k->gridNewByRight);
        EXPECT_EQ(k->gridLeavesWithPopup, leaves);
        EXPECT_NE(FrmAccountTab::hostOf(k->host), nullptr);
        const ClsHostCategory::HostKind* h = ClsHostCategory::hostKind(kind);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->controller, QLatin1String(host));
    }
    // A quotation's categories (kind 4) follow the quotation list.
    EXPECT_EQ(ClsHostCategory::hostKind(4)->controller, QStringLiteral("ClsQuote"));
    EXPECT_EQ(ClsHostCategory::hostKind(4)->module, 32);
}

class CategoryTabTest : public accounts::test::ScreensTest<CategoriesTest> {
protected:
    void SetUp() override
    {
        accounts::test::ScreensTest<CategoriesTest>::SetUp();
        if (HasFatalFailure())
            return;
        popups::setPopupRights(&m_rights);
        popups::setPickerController(popups::PickerGroup::CategoryValue, &m_pickValue);
        popups::setPickerController(popups::PickerGroup::Category, &m_pickCategory);
        m_list.setHost(2, &m_account.AccountRecordset);
        m_north = addAccount(QStringLiteral("North"), kRunner);
        m_south = addAccount(QStringLiteral("South"), kRunner);
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLCATEGORY (F_CATID, F_UID, F_ISPUBLIC, F_CATNAME, F_CATTYPEIDX) "
                                           "VALUES ('C-SIZE', 5, 1, 'Size', 2)")));
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLCATVALUE (F_CVID, F_CATID, F_CATVALUE) VALUES "
                                           "('V-LARGE', 'C-SIZE', 'Large')")));
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLRECCAT (F_HOSTRECID, F_CATID, F_CVID, F_COMMENTS) VALUES "
                                           "('%1', 'C-SIZE', 'V-LARGE', 'big')")
                                .arg(m_north)));
    }
    void TearDown() override
    {
        closePopFrms();
        m_list.MyCloseRecordset();
        m_account.MyCloseRecordset();
        popups::setPickerController(popups::PickerGroup::CategoryValue, nullptr);
        popups::setPickerController(popups::PickerGroup::Category, nullptr);
        popups::setPopupRights(nullptr);
        accounts::test::ScreensTest<CategoriesTest>::TearDown();
    }
    FakeRights m_rights;
    accounts::ClsAccount m_account;
    ClsHostCategory m_list;
    ClsPickCategory m_pickCategory;
    ClsPickCategroyValue m_pickValue;
    QString m_north, m_south;
};

TEST_P(CategoryTabTest, TheGridShowsTheSheetsAccountsCategories)
{
    // Without the right to create accounts of his own the category grid still adds rows.
    m_rights.denied = {QStringLiteral("2,1,2")};
    ASSERT_EQ(m_account.MyOpenRecordset(1), 0);
    ASSERT_TRUE(moveTo(m_account.AccountRecordset, "F_ACCSNAME", QStringLiteral("North")));
    auto form = std::make_unique<FrmAccountTab>(*FrmAccountTab::kindOf(QStringLiteral("FrmAccountCategories")),
                                                &m_account, &m_list);
    accounts::test::showLoaded(*form, QSize(676, 467));
    ASSERT_TRUE(form->isLoaded());
    EXPECT_EQ(form->Grid1()->GridRecordset(), &m_list.CategoryRecordset);
    EXPECT_EQ(m_list.State, 2);
    ASSERT_EQ(m_list.CategoryRecordset.Rows(), 1);
    EXPECT_EQ(RecordController::valueOf(m_list.CategoryRecordset, QStringLiteral("F_CATVALUE")).displayText(),
              QStringLiteral("Large"));
    EXPECT_TRUE(form->Grid1()->EditAddNew());
    EXPECT_FALSE(form->Sheet()->EditAddNew());
    accounts::test::grab(*form, QStringLiteral("accountcategories") + suffix());
    // The sheet's next account: its categories.
    ASSERT_TRUE(moveTo(m_account.AccountRecordset, "F_ACCSNAME", QStringLiteral("South")));
    EXPECT_EQ(m_list.CategoryRecordset.Rows(), 0);
    // Closing closes the category list and keeps the account.
    form->Form_Unload();
    form.reset();
    EXPECT_EQ(m_list.State, 0);
    EXPECT_EQ(m_list.host(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Languages, CategoryTabTest, testing::Values(text::Language::English, text::Language::Chinese));

} // namespace
} // namespace qv::categories::test
