// The records by category on a running data server: the account list's rows, GetValue's empty
// answers, landing on a category (the first of its rows, none: no move) without a server read on
// an open list; and the account browser over it in both languages: layout, bindings, editing off,
// Save 0, status words, and what unloading closes.
#include "categoriesfixture.h"

#include "clscategoriesrecords.h"
#include "frmcategoriesbrowser.h"

#include "grid.h"
#include "mdlprocessform.h"
#include "recordsheet.h"

#include <QApplication>

namespace qv::categories::test {
namespace {

using client::test::kRunner;

// Checks the records-by-category controller and the browser form over it against a live data
// server. This fixture adds two accounts, two categories and three links between them to what
// CategoriesTest sets up, and the tests read that small list back. The controller tests cover
// landing on a category, the number of reads and the field buttons. BrowserTest reuses the same
// rows for a loaded form, once per language, while the layout test needs no server at all.
class RecordsTest : public CategoriesTest {
protected:
    void SetUp() override
    {
        CategoriesTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so without this test
        // the inserts would run against a session that was not set up.
        if (HasFatalFailure())
            return;
        m_north = addAccount(QStringLiteral("North"), kRunner);
        m_south = addAccount(QStringLiteral("South"), kRunner);
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLCATEGORY (F_CATID, F_UID, F_ISPUBLIC, F_CATNAME, F_CATTYPEIDX) "
                                           "VALUES ('C-SIZE', 5, 1, 'Size', 2), ('C-REGION', 5, 1, 'Region', 2)")));
        // %1 is North and %2 is South, so North is in both categories and South in C-SIZE alone.
        // That gives a list of three rows, two of them for C-SIZE, which the landing test relies
        // on.
        ASSERT_TRUE(execute(QStringLiteral("INSERT INTO TBLRECCAT (F_HOSTRECID, F_CATID) VALUES ('%1', 'C-SIZE'), "
                                           "('%1', 'C-REGION'), ('%2', 'C-SIZE')")
                                .arg(m_north, m_south)));
    }
    void TearDown() override
    {
        // The list is closed before the base class ends the session it was read through.
        m_records.MyCloseRecordset();
        CategoriesTest::TearDown();
    }
    ClsCategoriesRecords m_records{ClsCategoriesRecords::Kind::Account};
    QString m_north, m_south;
};

// Counts the list's fetches.
struct Fetches : datasource::ClsRecordsetListener {
    // Counts both notifications, so a second read is noticed whether it arrives as an init or as a
    // refresh.
    int count = 0;
    void DataSourceInit() override { ++count; }
    void DataSourceRefresh() override { ++count; }
};

TEST_F(RecordsTest, TheListLandsOnACategoryWithoutReadingAgain)
{
    // Before the first opening there is no current row, and the key is empty.
    EXPECT_EQ(m_records.GetValue().displayText(), QString());
    Fetches fetches;
    // Added before the first opening so that its read is counted too.
    m_records.CategoryRecordset.addListener(&fetches);
    m_records.IDValue = Variant::fromString(QStringLiteral("C-REGION"));
    ASSERT_EQ(m_records.MyOpenRecordset(), 0);
    EXPECT_EQ(m_records.State, 1);
    ASSERT_EQ(m_records.CategoryRecordset.Rows(), 3);
    EXPECT_EQ(m_records.GetValue().displayText(), QStringLiteral("C-REGION"));
    // A category of several rows: the first of them in the list's order.
    m_records.IDValue = Variant::fromString(QStringLiteral("C-SIZE"));
    ASSERT_EQ(m_records.MyOpenRecordset(), 0);
    EXPECT_EQ(m_records.GetValue().displayText(), QStringLiteral("C-SIZE"));
    // Finds the expected row independently of the controller. Rows count from 1, so 0 can mean not
    // found yet and the loop stops at the first match.
    qint32 first = 0;
    for (qint32 row = 1; row <= m_records.CategoryRecordset.Rows() && first == 0; ++row) {
        if (RecordController::valueOf(m_records.CategoryRecordset, QStringLiteral("F_CATID"), row).displayText()
            == QLatin1String("C-SIZE"))
            first = row;
    }
    EXPECT_EQ(m_records.CategoryRecordset.AbsolutePosition(), first);
    // A category the list lacks, and an empty one: no move.
    const qint32 at = m_records.CategoryRecordset.AbsolutePosition();
    // The position is still the first C-SIZE row from the step before, so any move by either key
    // would show.
    for (const char* key : {"C-NONE", ""}) {
        m_records.IDValue = Variant::fromString(QLatin1String(key));
        ASSERT_EQ(m_records.MyOpenRecordset(), 0);
        EXPECT_EQ(m_records.CategoryRecordset.AbsolutePosition(), at) << key;
    }
    // One read for all the openings.
    EXPECT_EQ(fetches.count, 1);
    // In query mode there is no current key.
    ASSERT_FALSE(m_records.CategoryRecordset.NewQuery());
    EXPECT_EQ(m_records.GetValue().displayText(), QString());
    (void)m_records.CategoryRecordset.CancelQuery();
    // The listener is a local while m_records lives on into TearDown, so it must be taken off
    // before the test body ends.
    m_records.CategoryRecordset.removeListener(&fetches);
    // Closed: the next opening reads again; an empty list answers "".
    m_records.MyCloseRecordset();
    EXPECT_EQ(m_records.State, 0);
    // The links are deleted while the list is closed. A count of 0 after the next opening
    // therefore proves a new read, as the old rows would still count 3.
    ASSERT_TRUE(execute(QStringLiteral("DELETE FROM TBLRECCAT")));
    ASSERT_EQ(m_records.MyOpenRecordset(), 0);
    EXPECT_EQ(m_records.CategoryRecordset.Rows(), 0);
    EXPECT_EQ(m_records.GetValue().displayText(), QString());
    // The child-row pop-ups find the list by its member name.
    EXPECT_EQ(m_records.memberDataSource(QStringLiteral("CategoryRecordset")), &m_records.CategoryRecordset);
}

// The field buttons' guards, by what opens: on a row every button; in query mode the category
// picker, and none of the guarded ones.
TEST_F(RecordsTest, TheFieldButtonsOpenOnlyWhatTheRowAllows)
{
    accounts::ClsAddress address;
    accounts::ClsSalesTeam team;
    installPopups(address, team);
    // The destructor runs on every way out, including the return inside a failed ASSERT. Being
    // declared after address and team, it is destroyed first, so the pop-ups are uninstalled while
    // both still exist.
    struct Uninstall {
        ~Uninstall() { uninstallPopups(); }
    } uninstall;
    controls::Rect rect{1500, 1500, 4500, 1800};
    // Presses one field button and gives the class name of the last open pop-up without its
    // namespaces, or an empty string when nothing opened. It then hides the pop-ups and resets the
    // shared list, so one press cannot influence the next.
    auto opened = [&](const char* name) {
        m_records.ButtonEvents(QLatin1String(name), rect, nullptr);
        QApplication::processEvents();
        const QList<QWidget*> pops = screens::MdlProcessForm::PopFrms();
        const QString kind = pops.isEmpty() ? QString() : QString::fromLatin1(pops.last()->metaObject()->className());
        for (QWidget* form : pops)
            form->hide();
        screens::MdlProcessForm::resetForTests();
        return kind.section(QStringLiteral("::"), -1);
    };
    ASSERT_EQ(m_records.MyOpenRecordset(), 0);
    ASSERT_GT(m_records.CategoryRecordset.Rows(), 0);
    EXPECT_EQ(opened("CAT_NAME"), QStringLiteral("FrmPopPickNew"));
    // Only that something opens is checked here, not which pop-up.
    EXPECT_FALSE(opened("F_CATVALUE").isEmpty());
    EXPECT_EQ(opened("F_COMMENTS"), QStringLiteral("FrmPopText"));
    EXPECT_EQ(opened("F_ACCTYPE"), QStringLiteral("FrmPopListText"));
    EXPECT_EQ(opened("M_ADDR_DETAIL"), QStringLiteral("FrmPopNewDelete"));

    ASSERT_FALSE(m_records.CategoryRecordset.NewQuery());
    EXPECT_EQ(opened("CAT_NAME"), QStringLiteral("FrmPopPickNew"));
    // These buttons must stay without effect in query mode, so each press has to leave the pop-up
    // list empty.
    for (const char* field : {"F_CATVALUE", "M_ADDR_DETAIL", "M_IND_NAME", "PRIM_LOGINNAME"})
        EXPECT_EQ(opened(field), QString()) << "in query mode: " << field;
    (void)m_records.CategoryRecordset.CancelQuery();
}

TEST(FrmCategoriesBrowserLayout, TheGridTakesTwoThirdsAndTheSheetTheRest)
{
    const auto l = FrmCategoriesBrowser::layoutOf(10170, 6330, 15, 15);
    ASSERT_TRUE(l);
    // Margins of 5 pixels are 75 twips, so the width is 10170 - 150 = 10020 and the height to
    // share is 6330 - 225 = 6105, split into 4070 and 2035.
    EXPECT_EQ(l->grid, QRectF(75, 75, 10020, 4070));
    EXPECT_EQ(l->sheet, QRectF(75, 4220, 10020, 2035));
    // 750 twips are exactly 50 pixels, which checks that the limit itself already gives no layout,
    // first for the width and then for the height.
    EXPECT_FALSE(FrmCategoriesBrowser::layoutOf(750, 6330, 15, 15));
    EXPECT_FALSE(FrmCategoriesBrowser::layoutOf(10170, 750, 15, 15));
    for (const char* form : {"FrmCategoriesOpportunity", "FrmCategoriesAccount", "FrmCategoriesContact"}) {
        const FrmCategoriesBrowser::Kind* k = FrmCategoriesBrowser::kindOf(QLatin1String(form));
        ASSERT_NE(k, nullptr) << form;
        EXPECT_EQ(k->validates, QLatin1String(form) == QLatin1String("FrmCategoriesOpportunity")) << form;
    }
}

// Puts the language parameter of the screen tests on top of the rows that RecordsTest prepares.
class BrowserTest : public accounts::test::ScreensTest<RecordsTest> {};

TEST_P(BrowserTest, ShowsTheRowsInGridAndSheetForBrowsingOnly)
{
    auto form = std::make_unique<FrmCategoriesBrowser>(*FrmCategoriesBrowser::kindOf(QStringLiteral("FrmCategoriesAccount")),
                                                       &m_records);
    // Nothing is bound before loading, so the command is off whatever has the focus.
    EXPECT_EQ(form->GetControlStatus(QStringLiteral("Select All")), 0);
    // 678 x 422 pixels are the account design size, 10170 x 6330 twips, at 15 twips per pixel.
    accounts::test::showLoaded(*form, QSize(678, 422));
    ASSERT_TRUE(form->isLoaded());
    // Grid and sheet must show the very same recordset object, the controller's own, not two with
    // equal rows.
    EXPECT_EQ(form->Grid1()->GridRecordset(), &m_records.CategoryRecordset);
    ASSERT_NE(form->Sheet(), nullptr);
    EXPECT_EQ(form->Sheet()->SheetRecordset(), &m_records.CategoryRecordset);
    for (bool edit : {form->Grid1()->EditModify(), form->Grid1()->EditAddNew(), form->Grid1()->EditCopy(),
                      form->Grid1()->EditDelete(), form->Sheet()->EditModify(), form->Sheet()->EditAddNew()})
        EXPECT_FALSE(edit);
    EXPECT_EQ(form->Save(), 0);
    accounts::test::grab(*form, QStringLiteral("accountbrowser") + suffix());
    form->Grid1()->setFocus();
    QApplication::processEvents();
    // The status depends on the focused control, and a platform may not grant the focus. Without
    // an active control these checks are skipped rather than failed.
    if (form->activeControl()) {
        EXPECT_EQ(form->GetControlStatus(QStringLiteral("Select All")), 1);
        ASSERT_FALSE(m_records.CategoryRecordset.NewQuery());
        // The same control and command answer 1 on a row and 0 in query mode, so the state of the
        // recordset decides here, not the focus.
        EXPECT_EQ(form->GetControlStatus(QStringLiteral("Select All")), 0);
        (void)m_records.CategoryRecordset.CancelQuery();
    }
    // Unloading closes the list.
    bool cancel = false;
    form->Form_QueryUnload(cancel);
    EXPECT_FALSE(cancel);
    form->Form_Unload();
    // State 0 shows that unloading reached the controller's MyCloseRecordset, before TearDown
    // closes the list itself.
    EXPECT_EQ(m_records.State, 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, BrowserTest, testing::Values(text::Language::English, text::Language::Chinese));

} // namespace
} // namespace qv::categories::test
