// The sales methods screen: its layout at the designed size, the rights it gives the grids and the
// stage columns, the member tree and what a click on it does, in both languages.
#include "salesmethodsfixture.h"

#include "frmsalesmethods.h"

#include "grid.h"
#include "tree.h"

#include <QTreeWidget>

namespace qv::salesmethods::test {
namespace {

using accounts::test::FakeRights;

// Sizes and positions are checked as exact numbers, so a change to a margin or a share in layoutOf
// shows here first.
TEST(FrmSalesMethodsLayout, TheTreeTakesAQuarterAndTheGridsThreeQuartersAndThirds)
{
    // The 75 margin is five pixels of 15 units and occurs three times each way. Across, 10140 -
    // 225 = 9915 is shared out: a quarter, 2478.75, to the tree and 7436.25 to the grids. Down,
    // 7005 - 225 = 6780 splits into 2260 for the methods and 4520 for the stages.
    const auto l = FrmSalesMethods::layoutOf(10140, 7005, 15, 15);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->tree, QRectF(75, 75, 2478.75, 6855));
    EXPECT_EQ(l->methods, QRectF(2628.75, 75, 7436.25, 2260));
    EXPECT_EQ(l->stages, QRectF(2628.75, 2410, 7436.25, 4520));
    // Fifty pixels or fewer either way: nothing moves.
    EXPECT_FALSE(FrmSalesMethods::layoutOf(750, 7005, 15, 15));
    EXPECT_FALSE(FrmSalesMethods::layoutOf(10140, 750, 15, 15));
    // 765 / 15 = 51 pixels, the first whole size past the limit, in both directions at once; 750 /
    // 15 = 50 is still refused.
    EXPECT_TRUE(FrmSalesMethods::layoutOf(765, 765, 15, 15));
    EXPECT_EQ(FrmSalesMethods::memberIndexOf(QStringLiteral("Member12")), 12);
    // A key with another prefix gives -1, which can't be confused with member 0.
    EXPECT_EQ(FrmSalesMethods::memberIndexOf(QStringLiteral("Team1")), -1);
}

// Runs the sales method fixture inside the screen test base, once per language through GetParam.
class ScreenTest : public accounts::test::ScreensTest<SalesMethodsTest> {
protected:
    void SetUp() override
    {
        // A failed ASSERT in the base only returns from the base, so the check below is what keeps
        // the inserts from running without a session.
        accounts::test::ScreensTest<SalesMethodsTest>::SetUp();
        if (HasFatalFailure())
            return;
        popups::setPopupRights(&m_rights);
        ASSERT_TRUE(
            execute(QStringLiteral("INSERT INTO TBLSALEMETHOD (F_SMETHODIDX, F_SMETHODNAME, F_SMETHODDESCRIPT, "
                                   "F_ISPRIMARY) VALUES (1, 'Direct', 'Straight to the buyer', 1), (2, 'Partner', "
                                   "NULL, 0)")));
        // Two stages for method 1 and one for method 2, so the row count alone tells which
        // method's stages are shown.
        ASSERT_TRUE(
            execute(QStringLiteral("INSERT INTO TBLSALESTAGE (F_SSTAGEIDX, F_SMETHODIDX, F_SSTAGEORDER, F_SSTAGENAME) "
                                   "VALUES (11, 1, 1, 'Lead'), (12, 1, 2, 'Offer'), (21, 2, 1, 'Contact')")));
        // Both quotas belong to stage 11: 1000 for the whole company (-1) and 40 for user 5. The
        // figure displayed therefore tells whose quota was read.
        ASSERT_TRUE(
            execute(QStringLiteral("INSERT INTO TBLSALEQUOTA (F_UID, F_UTYPE, F_SSTAGEIDX, F_SMETHODIDX, F_QUOTA) "
                                   "VALUES (-1, 3, 11, 1, 1000), (5, 1, 11, 1, 40)")));
    }
    void TearDown() override
    {
        // The pointer set in SetUp refers to a field of this fixture, so it has to be taken back
        // before the fixture is destroyed.
        popups::setPopupRights(nullptr);
        accounts::test::ScreensTest<SalesMethodsTest>::TearDown();
    }
    FakeRights m_rights;
};

TEST_P(ScreenTest, ShowsTheMembersMethodsAndTheChosenMembersFigures)
{
    FrmSalesMethods form(&m_methods, &m_stages);
    accounts::test::showLoaded(form, QSize(676, 467));
    ASSERT_TRUE(form.isLoaded());
    EXPECT_EQ(form.Tree1()->Caption(),
              GetParam() == text::Language::Chinese ? QStringLiteral("成员") : QStringLiteral("Members"));
    EXPECT_EQ(methods().Rows(), 2);
    ASSERT_EQ(stages().Rows(), 2);
    other::TreeNodes& nodes = form.Tree1()->TreeNodes();
    ASSERT_EQ(nodes.Count(), m_stages.MemberCount());
    // Nodes count from 1 and members from 0, so the member is taken from the node's key and not
    // from the loop counter.
    for (qint32 i = 1; i <= nodes.Count(); ++i) {
        const other::TreeNode node = nodes.Item(i).value();
        const qint32 member = FrmSalesMethods::memberIndexOf(node.Key());
        // Company and team nodes start open; only the user nodes, which have nobody below them,
        // are not expanded.
        EXPECT_EQ(node.Expanded(), m_stages.GetUserMode(member) != UserMember) << node.Key().toStdString();
        const qint32 mode = m_stages.GetUserMode(member);
        // The current member's node shows its kind's selected picture, the others the plain one.
        const qint32 plain = mode == CompanyMember ? 1 : mode == TeamMember ? 3 : 5;
        EXPECT_EQ(node.Image(), QString::number(member == m_stages.MemberIndex() ? plain + 1 : plain))
            << node.Key().toStdString();
    }
    const other::TreeNode selected = form.Tree1()->SelectedItem();
    ASSERT_FALSE(selected.isNull());
    EXPECT_EQ(FrmSalesMethods::memberIndexOf(selected.Key()), m_stages.MemberIndex());
    // Another node made current takes the selected picture from the one before.
    const other::TreeNode first = nodes.Item(1).value();
    // Skipped when the current member is itself the first node, since there would be no change of
    // node to observe.
    if (first.item() != selected.item()) {
        form.Tree1()->TreeView()->setCurrentItem(first.item());
        // Plain pictures are 1, 3 and 5 and the selected ones 2, 4 and 6, so even means selected
        // whatever the member's kind.
        EXPECT_EQ(first.Image().toInt() % 2, 0) << first.Image().toStdString();
        EXPECT_EQ(selected.Image().toInt() % 2, 1) << selected.Image().toStdString();
        // The user's own node becomes current again, because the click checks below start from it.
        form.Tree1()->TreeView()->setCurrentItem(selected.item());
    }
    // Row 1 is stage 11, and 40 is user 5's own quota; 1000 here would mean that the company's
    // figures were loaded.
    EXPECT_EQ(RecordController::valueOf(stages(), QStringLiteral("F_QUOTA"), 1).displayText(), QStringLiteral("40"));
    // A stage's order is a whole number and shows as one ("1", not "1.00").
    const auto order = form.Grid2()->GridTitles().Item(Variant::fromString(QStringLiteral("SSTAGE_ORDER")));
    ASSERT_TRUE(order);
    EXPECT_EQ(order->DisplayFormat, QStringLiteral("#,##0"));
    accounts::test::grab(form, QStringLiteral("salesmethods") + suffix());

    // The node already current changes nothing; another one shows that member's figures.
    bool reloaded = false;
    // Notes whether the stages were refreshed, which tells a real reload from a click that was
    // ignored.
    struct Watch : datasource::ClsRecordsetListener {
        bool* flag;
        void DataSourceRefresh() override { *flag = true; }
    } watch;
    watch.flag = &reloaded;
    stages().addListener(&watch);
    Q_EMIT form.Tree1()->TreeClick(selected);
    EXPECT_FALSE(reloaded);
    // The fixture's default quota right is for team -1, so the company heads the list as member 0
    // and its 1000 must appear.
    Q_EMIT form.Tree1()->TreeClick(nodes.Item(QStringLiteral("Member0")).value());
    EXPECT_TRUE(reloaded);
    // The listener is a local while the recordset lives in the fixture, so it must be removed
    // before this function ends.
    stages().removeListener(&watch);
    EXPECT_EQ(m_stages.MemberIndex(), 0);
    EXPECT_EQ(RecordController::valueOf(stages(), QStringLiteral("F_QUOTA"), 1).displayText(), QStringLiteral("1000"));

    // Another method shows its stages.
    methods().setAbsolutePosition(2);
    ASSERT_EQ(stages().Rows(), 1);
    EXPECT_EQ(RecordController::valueOf(stages(), QStringLiteral("SSTAGE_NAME"), 1).displayText(),
              QStringLiteral("Contact"));
    form.close();
}

TEST_P(ScreenTest, TheRightsOfSalesMethodsGovernTheGridsAndTheStageColumns)
{
    // The four flags are what the first grid should allow; update also decides the stage grid's
    // add, copy and delete and its descriptive columns.
    struct Case {
        const char* name;
        QStringList denied;
        bool addMethod, copyMethod, deleteMethod, update;
    };
    const Case cases[] = {
        {"every right", {}, true, true, true, true},
        {"no update", {QStringLiteral("8,5,5")}, true, true, true, false},
        {"no new or delete",
         {QStringLiteral("8,5,2"), QStringLiteral("8,5,3"), QStringLiteral("8,5,4")},
         false,
         false,
         false,
         true},
    };
    for (const Case& c : cases) {
        // The denials have to be in place before the form is built and loaded, as the grids are
        // checked straight after that.
        m_rights.denied = c.denied;
        m_rights.asked.clear();
        auto form = std::make_unique<FrmSalesMethods>(&m_methods, &m_stages);
        accounts::test::showLoaded(*form, QSize(676, 467));
        EXPECT_EQ(form->Grid1()->EditAddNew(), c.addMethod) << c.name;
        EXPECT_EQ(form->Grid1()->EditCopy(), c.copyMethod) << c.name;
        EXPECT_EQ(form->Grid1()->EditDelete(), c.deleteMethod) << c.name;
        EXPECT_EQ(form->Grid1()->EditModify(), c.update) << c.name;
        // Adding, copying or deleting a stage counts as updating its method. In the last case the
        // stage grid therefore still allows all three, though the method grid allows none.
        EXPECT_EQ(form->Grid2()->EditAddNew(), c.update) << c.name;
        EXPECT_EQ(form->Grid2()->EditCopy(), c.update) << c.name;
        EXPECT_EQ(form->Grid2()->EditDelete(), c.update) << c.name;
        // The grid stays modifiable even without the update right, because quotas are entered in
        // it; the other columns are closed one by one below.
        EXPECT_TRUE(form->Grid2()->EditModify()) << c.name;
        for (const char* column : {"SSTAGE_ORDER", "SSTAGE_NAME", "SSTAGE_DESCRIPTION"})
            EXPECT_EQ(RecordController::fieldOf(stages(), QLatin1String(column))->Edit, c.update) << c.name << column;
        EXPECT_TRUE(RecordController::fieldOf(stages(), QStringLiteral("F_QUOTA"))->Edit) << c.name;
        // The controllers belong to the fixture and outlive each form, so the unload must close
        // them or the next case would start with data already open.
        form->Form_Unload();
        form.reset();
        // Closing closed both controllers: the next opening reads everything again.
        EXPECT_FALSE(m_methods.isOpen()) << c.name;
        // An emptied member list makes the next form build it afresh.
        EXPECT_EQ(m_stages.MemberCount(), 0) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenTest, testing::Values(text::Language::English, text::Language::Chinese));

} // namespace
} // namespace qv::salesmethods::test
