// The category set-up screen: its layout, the rights it gives the two grids, the type column of the
// user's language, a close refused while a row cannot be saved, the selection words in query mode,
// and what unloading leaves open, in both languages.
#include "categoriesfixture.h"

#include "frmcategoriespersonalcategories.h"

#include "clsgridtitles.h"
#include "grid.h"

namespace qv::categories::test {
namespace {

using accounts::test::FakeRights;

// The rectangles add up as follows: three gaps of 75 leave 6000 - 225 = 5775 in height, of which
// two thirds is 3850 and one third 1925. The values start at 75 + 3850 + 75 = 4000 and end 75
// above the bottom edge.
TEST(FrmCategoriesLayout, TheCategoriesTakeTwoThirdsAndTheValuesTheRest)
{
    const auto l = FrmCategoriesPersonalCategories::layoutOf(9600, 6000, 15, 15);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->categories, QRectF(75, 75, 9450, 3850));
    EXPECT_EQ(l->values, QRectF(75, 4000, 9450, 1925));
    // Fifty pixels or fewer either way: nothing moves.
    EXPECT_FALSE(FrmCategoriesPersonalCategories::layoutOf(750, 6000, 15, 15));
    EXPECT_FALSE(FrmCategoriesPersonalCategories::layoutOf(9600, 750, 15, 15));
    // 765 / 15 is 51 pixels, the smallest whole size that still yields a layout, so this pins the
    // limit from the other side.
    EXPECT_TRUE(FrmCategoriesPersonalCategories::layoutOf(765, 765, 15, 15));
}

class SetUpScreenTest : public accounts::test::ScreensTest<CategoriesTest> {
protected:
    void SetUp() override
    {
        accounts::test::ScreensTest<CategoriesTest>::SetUp();
        // A fatal assertion in the base set-up returns from that function alone, so without this
        // check the inserts below would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        popups::setPopupRights(&m_rights);
        // The two categories differ in type, and Size is given values while Role gets none, so a
        // count of two in the values grid shows that it follows the current category.
        ASSERT_TRUE(execute(QStringLiteral(
            "INSERT INTO TBLCATEGORY (F_CATID, F_UID, F_ISPUBLIC, F_CATNAME, F_CATTYPEIDX, F_CATCOMMENTS) VALUES "
            "('C-SIZE', 5, 1, 'Size', 2, 'How big'), ('C-ROLE', 5, 1, 'Role', 3, NULL)")));
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLCATVALUE (F_CVID, F_CATID, F_CATVALUE) VALUES "
                                           "('V-LARGE', 'C-SIZE', 'Large'), ('V-SMALL', 'C-SIZE', 'Small')")));
    }
    void TearDown() override
    {
        // The pointer set in SetUp refers to a member of this fixture, so it is taken back before
        // that member is destroyed.
        popups::setPopupRights(nullptr);
        accounts::test::ScreensTest<CategoriesTest>::TearDown();
    }
    FakeRights m_rights;
};

TEST_P(SetUpScreenTest, ShowsTheCategoriesWithTheTypeInTheUsersLanguageAndTheCurrentOnesValues)
{
    FrmCategoriesPersonalCategories form(&m_personal, &m_values);
    accounts::test::showLoaded(form, QSize(640, 400));
    ASSERT_TRUE(form.isLoaded());
    EXPECT_EQ(categories().Rows(), 2);
    const bool chinese = GetParam() == text::Language::Chinese;
    grid::ClsGridTitles& titles = form.Grid1()->GridTitles();
    // One of the two type columns is expected per language: the English run finds CATTYPE_ENAME
    // and lacks CATTYPE_CNAME, the Chinese run the reverse.
    EXPECT_EQ(bool(titles.Item(Variant::fromString(QStringLiteral("CATTYPE_ENAME")))), !chinese);
    EXPECT_EQ(bool(titles.Item(Variant::fromString(QStringLiteral("CATTYPE_CNAME")))), chinese);
    ASSERT_TRUE(moveTo(categories(), "F_CATNAME", QStringLiteral("Size")));
    EXPECT_EQ(values().Rows(), 2);
    accounts::test::grab(form, QStringLiteral("personalcategories") + suffix());
    // The grids sit in two thirds and a third of the form, 5 pixels apart.
    EXPECT_EQ(form.Grid1()->geometry().top(), 5);
    // QRect::bottom() is the last row inside the rectangle, hence + 1 to step past it before the
    // gap of 5.
    EXPECT_EQ(form.Grid2()->geometry().top(), form.Grid1()->geometry().bottom() + 1 + 5);
    const QRect before = form.Grid1()->geometry();
    // A width of 40 pixels is under the limit at which layoutOf gives a result, so both dimensions
    // must stay as they were although the height is unchanged at 400.
    form.resize(40, 400);
    QApplication::processEvents();
    EXPECT_EQ(form.Grid1()->geometry(), before);

    // Unloading closes the values; the categories are fetched again and stay open.
    form.Form_Unload();
    EXPECT_EQ(m_values.State, 0);
    EXPECT_EQ(m_personal.State, 1);
    EXPECT_EQ(categories().Rows(), 2);
}

TEST_P(SetUpScreenTest, TheRightsOfCategoriesGovernBothGrids)
{
    struct Case {
        const char* name;
        QStringList denied;
        bool addCategory, deleteCategory, update;
    };
    const Case cases[] = {
        {"every right", {}, true, true, true},
        {"no update", {QStringLiteral("9,5,5")}, true, true, false},
        {"no new", {QStringLiteral("9,5,2")}, false, true, true},
        {"no delete", {QStringLiteral("9,5,4")}, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The denials are set before the form is made and shown, and a new form is built per case,
        // so no flag is carried over from the previous case.
        m_rights.denied = c.denied;
        m_rights.asked.clear();
        auto form = std::make_unique<FrmCategoriesPersonalCategories>(&m_personal, &m_values);
        accounts::test::showLoaded(*form, QSize(640, 400));
        EXPECT_EQ(form->Grid1()->EditAddNew(), c.addCategory);
        // Copying goes with the right to add: in the "no new" case both are off while deleting and
        // modifying stay on.
        EXPECT_EQ(form->Grid1()->EditCopy(), c.addCategory);
        EXPECT_EQ(form->Grid1()->EditDelete(), c.deleteCategory);
        EXPECT_EQ(form->Grid1()->EditModify(), c.update);
        // The values may be changed only by a user who may update categories.
        EXPECT_EQ(form->Grid2()->EditAddNew(), c.update);
        // All four flags of the values grid follow the update right. With "no new" a value can
        // still be added, while with "no update" a category can be added but no value.
        EXPECT_EQ(form->Grid2()->EditCopy(), c.update);
        EXPECT_EQ(form->Grid2()->EditDelete(), c.update);
        EXPECT_EQ(form->Grid2()->EditModify(), c.update);
        form->Form_Unload();
        form.reset();
    }
}

TEST_P(SetUpScreenTest, AClosingWithADuplicateRowIsRefusedAndTheRowKept)
{
    auto form = std::make_unique<FrmCategoriesPersonalCategories>(&m_personal, &m_values);
    accounts::test::showLoaded(*form, QSize(640, 400));
    ASSERT_TRUE(form->isLoaded());
    ASSERT_FALSE(categories().NewRecord());
    ASSERT_TRUE(set(categories(), "F_CATNAME", Variant::fromString(QStringLiteral("Size"))));
    // The type completes the clash: Account is stored as type 2, the type of the existing Size, as
    // the final rows show.
    EXPECT_FALSE(typeInto("CATTYPE_ENAME", QStringLiteral("Account")));
    bool cancel = false;
    form->Form_QueryUnload(cancel);
    EXPECT_TRUE(cancel);
    // Comparing the whole list also proves that one message was shown. Its caption follows the
    // language, while its text is Chinese in both runs.
    EXPECT_EQ(shown, QStringList{QStringLiteral("info|") + (GetParam() == text::Language::Chinese ? QStringLiteral("错误") : QStringLiteral("Error"))
                                 + QStringLiteral("|相同类型的类别名称不允许重复。")});
    EXPECT_EQ(categories().EditStatus(), Enum_EditStatus::E_AddNew);
    EXPECT_EQ(RecordController::valueOf(categories(), QStringLiteral("F_CATNAME")).displayText(), QStringLiteral("Size"));
    // Renamed, it saves and the screen closes.
    ASSERT_TRUE(set(categories(), "F_CATNAME", Variant::fromString(QStringLiteral("Size band"))));
    // The refused call left the flag True, so it is reset before the second attempt.
    cancel = false;
    form->Form_QueryUnload(cancel);
    EXPECT_FALSE(cancel) << shown.join(u'\n').toStdString();
    form->Form_Unload();
    // The new row carries user 5 and True although the test typed neither.
    EXPECT_EQ(categoryRows(), QStringLiteral("Size/5/True/2,Size band/5/True/2,Role/5/True/3"));
}

TEST_P(SetUpScreenTest, SelectAllIsOffInQueryMode)
{
    FrmCategoriesPersonalCategories form(&m_personal, &m_values);
    accounts::test::showLoaded(form, QSize(640, 400));
    ASSERT_TRUE(form.isLoaded());
    form.Grid1()->setFocus();
    QApplication::processEvents();
    ASSERT_NE(form.activeControl(), nullptr);
    EXPECT_EQ(form.GetControlStatus(QStringLiteral("Select All")), 1);
    ASSERT_FALSE(categories().NewQuery());
    EXPECT_EQ(form.GetControlStatus(QStringLiteral("Select All")), 0);
    EXPECT_EQ(form.GetControlStatus(QStringLiteral("Invert Selection")), 0);
    // Save Query stays available here, which shows that query mode turns off the selection words
    // and not every command.
    EXPECT_EQ(form.GetControlStatus(QStringLiteral("Save Query")), 1);
    (void)categories().CancelQuery();
    form.Form_Unload();
}

// Each TEST_P above runs once per language, and GetParam() gives the language of the run.
INSTANTIATE_TEST_SUITE_P(Languages, SetUpScreenTest, testing::Values(text::Language::English, text::Language::Chinese));

} // namespace
} // namespace qv::categories::test
