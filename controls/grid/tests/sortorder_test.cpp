// The sort dialog over the grid fixture: showing the current keys, the levels opening in order, the
// repeat messages, what OK writes, and the refresh that only an accepted dialog brings.
#include "dialogscript.h"
#include "frmsortorder.h"
#include "gridfixture.h"
#include "gridmodulestate.h"

#include "language.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

using namespace qv::grid;
using namespace qv::datasource;
using gridtest::DialogScript;

// Counts the refreshes the recordset announces, which is how the tests see whether a closed dialog
// led to one. It answers each update with success, so it does not itself turn an edit down.
struct RefreshCounter : ClsRecordsetListener {
    void UserUpdateRecord(Enum_EditRecord& Update_Succeed) override { Update_Succeed = Enum_EditRecord::E_Succeed; }
    void DataSourceRefreshUser(const QString&, const QString&) override { ++refreshes; }
    int refreshes = 0;
};

class SortOrderTest : public gridtest::GridFixture {
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        // Registered after the base set-up. TearDown removes it again before the base is torn
        // down, because counter is destroyed before the base class's rs, which would otherwise
        // keep a pointer to it.
        rs.addListener(&counter);
    }
    void TearDown() override
    {
        rs.removeListener(&counter);
        qv::text::setLanguageOverride(std::nullopt);
        GridFixture::TearDown();
    }
    // Runs the dialog's loading step without showing it. Titles and recordset must be set first,
    // since Form_Load fills the lists and the current keys from them.
    void load(FrmSortOrder& d)
    {
        d.FrmTitles = &grid->GridTitles();
        d.FrmRecordset = &rs;
        ASSERT_TRUE(d.Form_Load());
    }
    // Puts the three keys on one line, each field followed by + for ascending or - for descending.
    // "F_NAME- - -" means F_NAME descending and two blank keys whose directions are descending.
    QString keys() const
    {
        const auto dir = [](Enum_Ascending a) { return a == Enum_Ascending::Ascending ? "+" : "-"; };
        return QStringLiteral("%1%2 %3%4 %5%6")
            .arg(rs.OrderByField1, dir(rs.OrderByAscending1), rs.OrderByField2, dir(rs.OrderByAscending2),
                 rs.OrderByField3, dir(rs.OrderByAscending3));
    }

    RefreshCounter counter;
    DialogScript script;
};

TEST_F(SortOrderTest, ABlankFirstKeyClosesTheLowerLevelsAndOkClearsEveryKey)
{
    // Blanks alone count as no key. Level 2 holds a real field below it, which must be neither
    // shown nor kept.
    rs.OrderByField1 = QStringLiteral("  ");
    rs.OrderByField2 = QStringLiteral("F_QTY");
    rs.OrderByAscending2 = Enum_Ascending::Descending;
    FrmSortOrder d;
    load(d);
    // Index 0 is the empty entry; -1, used in other tests, means that nothing is selected.
    EXPECT_EQ(d.Combo[0]->currentIndex(), 0);
    EXPECT_FALSE(d.Combo[1]->isEnabled());
    EXPECT_FALSE(d.Combo[2]->isEnabled());
    EXPECT_FALSE(d.Ascending[0]->isEnabled());
    // Loading leaves the flag false, so it is true later only because OK was pressed.
    EXPECT_FALSE(gridModuleState().SortOrderAccepted);
    // The lists offer every title but the auto-coded ones, after the empty entry.
    EXPECT_EQ(d.Combo[2]->count(), 5);
    d.Command1->click();
    EXPECT_EQ(keys(), QStringLiteral("+ - +")); // directions stay as they were
    EXPECT_TRUE(gridModuleState().SortOrderAccepted);
}

TEST_F(SortOrderTest, AnAutoCodedOrUntitledFirstKeyIsLeftWithoutASelection)
{
    // Takes F_QTY out of the lists for both passes of the loop, which is why QTY is not found in
    // the F_SIGN pass either.
    rs.Item(QStringLiteral("F_QTY"))->FieldType = Enum_FieldType::F_AutoCoding;
    for (const char* key : {"F_QTY", "F_SIGN"}) {
        boxes.clear();
        rs.OrderByField1 = QString::fromLatin1(key);
        // Set again in each pass, because OK at the end of the pass before cleared it.
        rs.OrderByField2 = QStringLiteral("F_NAME");
        FrmSortOrder d;
        load(d);
        EXPECT_EQ(d.Combo[0]->currentIndex(), -1) << key;
        EXPECT_EQ(d.Combo[0]->findText(QStringLiteral("QTY")), -1) << key;
        EXPECT_FALSE(d.Combo[1]->isEnabled()) << key;
        // Only the key that no column carries is reported.
        EXPECT_EQ(boxes.titles(),
                  key == QByteArrayView("F_SIGN") ? QStringList{QStringLiteral("GetFieldDisplayName")} : QStringList())
            << key;
        d.Command1->click();
        // A first level without a selection is written as blank, and F_NAME at level 2 goes with
        // it, as that level was never opened.
        EXPECT_EQ(keys(), QStringLiteral("+ + +")) << key;
    }
}

TEST_F(SortOrderTest, CurrentKeysAreShownLevelByLevel)
{
    rs.OrderByField1 = QStringLiteral("f_name"); // names are matched without regard to case
    rs.OrderByAscending1 = Enum_Ascending::Descending;
    rs.OrderByField2 = QStringLiteral("F_QTY");
    FrmSortOrder d;
    load(d);
    EXPECT_EQ(d.Combo[0]->currentText(), QStringLiteral("NAME"));
    EXPECT_TRUE(d.Descending[0]->isChecked());
    EXPECT_EQ(d.Combo[1]->currentText(), QStringLiteral("QTY"));
    EXPECT_TRUE(d.Ascending[1]->isChecked());
    // A level opens as soon as the one above it has a field, even if it has no key of its own.
    EXPECT_TRUE(d.Combo[2]->isEnabled());
    EXPECT_EQ(d.Combo[2]->currentIndex(), -1); // open, nothing selected
    // Another field starts at Ascending again; emptying level 1 empties and closes level 2.
    d.Combo[0]->setCurrentIndex(d.Combo[0]->findText(QStringLiteral("DONE")));
    EXPECT_TRUE(d.Ascending[0]->isChecked());
    // Neither direction stays checked on a level without a field, so the direction marks can both
    // be off.
    d.Combo[0]->setCurrentIndex(0);
    EXPECT_FALSE(d.Ascending[0]->isChecked());
    EXPECT_FALSE(d.Descending[0]->isChecked());
    EXPECT_EQ(d.Combo[1]->currentIndex(), 0);
    EXPECT_FALSE(d.Combo[1]->isEnabled());
    EXPECT_FALSE(d.Combo[2]->isEnabled());
}

TEST_F(SortOrderTest, RepeatsAreRefusedWithTheirMessagesAndNothingIsWritten)
{
    struct Case {
        const char* name;
        qv::text::Language language;
        const char* one;
        const char* two;
        const char* three;
        const char* message;
    };
    // Chinese has two wordings, one for a repeat between levels 1 and 2 and one for a repeat that
    // involves level 3; English uses a single text for both.
    const Case cases[] = {
        {"levels 1 and 3", qv::text::Language::English, "NAME", "QTY", "NAME",
         "You can not select duplicate field name."},
        {"levels 2 and 3", qv::text::Language::Chinese, "NAME", "QTY", "QTY", "字段名不能重复！"},
        {"levels 1 and 2", qv::text::Language::Chinese, "QTY", "QTY", "", "字段名重复！"},
        {"levels 1 and 2, English", qv::text::Language::English, "QTY", "QTY", "",
         "You can not select duplicate field name."},
    };
    for (const Case& c : cases) {
        qv::text::setLanguageOverride(c.language);
        // A key that none of the cases picks at level 1, so any writing by the refused OK would
        // show in the recordset.
        rs.OrderByField1 = QStringLiteral("F_DONE");
        boxes.clear();
        FrmSortOrder d;
        load(d);
        const char* picks[3] = {c.one, c.two, c.three};
        // Picks from the top down, since a lower level is closed until the one above has a field.
        // An empty pick leaves its level as loaded.
        for (int i = 0; i < 3; ++i)
            if (*picks[i] != 0)
                d.Combo[i]->setCurrentIndex(d.Combo[i]->findText(QString::fromUtf8(picks[i])));
        d.Command1->click();
        ASSERT_EQ(boxes.records().size(), 1) << c.name;
        EXPECT_EQ(boxes.records().at(0).request.text, QString::fromUtf8(c.message)) << c.name;
        EXPECT_EQ(boxes.records().at(0).request.title, d.windowTitle()) << c.name;
        // Rejected is also the value a dialog has before it is closed, so this shows that OK did
        // not accept it.
        EXPECT_EQ(d.result(), QDialog::Rejected) << c.name; // still open
        EXPECT_EQ(rs.OrderByField1, QStringLiteral("F_DONE")) << c.name;
        EXPECT_FALSE(gridModuleState().SortOrderAccepted) << c.name;
    }
}

TEST_F(SortOrderTest, OnlyTheFirstLevelIsWrittenAndTheLowerDirectionsAreKept)
{
    rs.OrderByField1 = QStringLiteral("F_NAME");
    rs.OrderByField2 = QStringLiteral("F_QTY");
    rs.OrderByAscending2 = Enum_Ascending::Descending;
    rs.OrderByField3 = QStringLiteral("F_AMOUNT");
    rs.OrderByAscending3 = Enum_Ascending::Descending;
    // Only the difference counts, as the set-up may already have caused refreshes.
    const int before = counter.refreshes;
    // The script has to be in place before SortOrder is called, because that call does not return
    // until the dialog is closed.
    script.on<FrmSortOrder>([](FrmSortOrder& d) {
        EXPECT_EQ(d.Combo[2]->currentText(), QStringLiteral("AMOUNT"));
        d.Descending[0]->setChecked(true);
        // Emptying level 2 also empties level 3, so F_AMOUNT disappears without being touched,
        // while both lower directions stay descending.
        d.Combo[1]->setCurrentIndex(0);
        d.Command1->click();
    });
    grid->SortOrder();
    EXPECT_EQ(keys(), QStringLiteral("F_NAME- - -"));
    EXPECT_EQ(counter.refreshes, before + 1);

    script.on<FrmSortOrder>([](FrmSortOrder& d) {
        // A real change is made before Cancel, so the unchanged keys prove that picks stay in the
        // dialog until OK.
        d.Combo[0]->setCurrentIndex(d.Combo[0]->findText(QStringLiteral("QTY")));
        d.Command2->click();
    });
    grid->SortOrder();
    EXPECT_EQ(keys(), QStringLiteral("F_NAME- - -"));
    EXPECT_EQ(counter.refreshes, before + 1); // Cancel brings no refresh
    // Not loaded on purpose: the default button is already set once the dialog is constructed.
    FrmSortOrder d;
    EXPECT_TRUE(d.Command2->isDefault()); // Enter presses Cancel
}

} // namespace
